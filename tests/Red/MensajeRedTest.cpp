// The network message: its kind table against the protocol's table of kinds, the sizes and fields of
// new messages, and images from elsewhere that are refused before any field is read.
#include "Red/CMensajeRed.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

TEST(MensajeRed, TheKindTableMatchesTheProtocolsTableRowByRow) {
    std::ifstream f(std::string(ZELMAR_FIXTURES) + "/red/TIPOS.txt");
    ASSERT_TRUE(f) << "fixture missing";
    std::string linea;
    int32_t filas = 0;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '#') continue;
        std::istringstream l(linea);
        int32_t tipo = -1, flag = -1;
        std::string nombre, tam;
        l >> tipo >> nombre >> flag >> tam;
        SCOPED_TRACE(linea);
        const CMensajeRed::CFilaTipo* fila = CMensajeRed::GetFila(tipo);
        ASSERT_NE(fila, nullptr);
        EXPECT_EQ(fila->tipo, tipo);
        EXPECT_STREQ(fila->nombre, nombre.c_str());
        EXPECT_EQ(fila->flags, flag);
        const bool variable = tam.find("+n") != std::string::npos;
        EXPECT_EQ(fila->variable != 0, variable);
        EXPECT_EQ(fila->tam, std::stoi(tam));
        EXPECT_EQ(CMensajeRed::GetTamano(tipo, 7), uint32_t(std::stoi(tam) + (variable ? 7 : 0)));
        CMensajeRed m;
        ASSERT_EQ(m.SetTipo(tipo), 0);
        EXPECT_STREQ(m.GetNombreTipo(), nombre.c_str());
        EXPECT_EQ(m.GetFlagsTipo(), flag);
        ++filas;
    }
    EXPECT_EQ(filas, CMensajeRed::NUM_TIPOS);
    EXPECT_EQ(CMensajeRed::GetFila(50), nullptr);
    EXPECT_EQ(CMensajeRed::GetFila(-1), nullptr);
}

TEST(MensajeRed, SizesOfVariableKindsAndKindsOutsideTheTable) {
    EXPECT_EQ(CMensajeRed::GetTamano(CMensajeRed::ORDENES_USUARIO, 0), 14u);
    EXPECT_EQ(CMensajeRed::GetTamano(CMensajeRed::PAQUETE_COMPACTADO, 100), 113u);
    EXPECT_EQ(CMensajeRed::GetTamano(CMensajeRed::CHAT, 10), 15u);
    EXPECT_EQ(CMensajeRed::GetTamano(50, 0), 5u);
    EXPECT_EQ(CMensajeRed::GetTamano(-1, 0), 5u);
    CMensajeRed m;
    EXPECT_EQ(m.SetTipo(50), 1);
    EXPECT_TRUE(m.IsVacio());
    EXPECT_EQ(m.SetTipo(CMensajeRed::CHAT, 0, 0, CMensajeRed::TAM_MAXIMO), 1) << "no image above the largest";
}

TEST(MensajeRed, ANewMessageIsZeroedUnstampedAndOfItsKindsFullSize) {
    CMensajeRed m;
    ASSERT_EQ(m.SetTipo(CMensajeRed::SET_DATOS_PARTIDA_CVSCVSA), 0);
    EXPECT_EQ(m.GetTam(), 218u);
    EXPECT_EQ(m.GetTurno(), -1);
    EXPECT_EQ(m.GetImagen()[0], 8);
    for (uint32_t i = 5; i < m.GetTam(); ++i)
        ASSERT_EQ(m.GetImagen()[i], 0) << i;
    m.SetTurno(0x01020304);
    EXPECT_EQ(m.GetImagen()[1], 4);
    EXPECT_EQ(m.GetTurno(), 0x01020304);
    // Fields outside the image read 0 and write nothing.
    m.SetI32(216, 7);
    EXPECT_EQ(m.GetI32(216), 0);
    EXPECT_EQ(m.GetU8(218), 0);
    // A text is cut to its field and stays terminated.
    CMensajeRed r;
    r.SetTipo(CMensajeRed::RESTART_MISION);
    r.SetTexto(6, 30, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ");
    char t[64];
    r.GetTexto(6, 30, t, sizeof(t));
    EXPECT_EQ(std::string(t).size(), 30u);
    EXPECT_EQ(r.GetU8(36), 0);
}

TEST(MensajeRed, ImagesFromElsewhereAreRefusedUnlessKindAndSizeAgree) {
    struct Caso {
        std::vector<uint8_t> bytes;
        bool bueno;
    };
    const std::vector<uint8_t> cabeza{1, 0xff, 0xff, 0xff, 0xff};
    std::vector<uint8_t> orden(14, 0);
    orden[0] = 29;
    std::vector<uint8_t> lote(13 + 3, 0);
    lote[0] = 49;
    lote[5] = 3;
    std::vector<uint8_t> loteMal = lote;
    loteMal[5] = 4;
    const Caso casos[] = {
        {cabeza, true},
        {{1, 0, 0, 0}, false},                      // shorter than a header
        {{50, 0, 0, 0, 0}, false},                  // kind outside the table
        {{0xff, 0, 0, 0, 0}, false},                // negative kind
        {{17, 0, 0, 0, 0}, false},                  // a fixed kind one byte short
        {{17, 0, 0, 0, 0, 1, 2}, false},            // and one byte long
        {orden, true},                              // a variable kind at its fixed size
        {{29, 0, 0, 0, 0, 0, 0, 0, 0}, false},      // below it
        {lote, true},                               // a batch whose packed length is its own
        {loteMal, false},                           // and one whose is not
        {std::vector<uint8_t>(CMensajeRed::TAM_MAXIMO + 1, 0), false}, // a chat above the largest image
    };
    for (const Caso& c : casos) {
        CMensajeRed m;
        EXPECT_EQ(m.SetBytes(c.bytes.data(), uint32_t(c.bytes.size()), 7, 1), c.bueno ? 0 : 1)
            << int(c.bytes.empty() ? -1 : c.bytes[0]) << " " << c.bytes.size();
        EXPECT_EQ(m.IsVacio(), !c.bueno);
        if (c.bueno) {
            EXPECT_EQ(m.GetRemitente(), 7);
            EXPECT_EQ(m.GetDestino(), 1);
        }
    }
    // An order message whose count claims more orders than it has bytes.
    CMensajeRed o;
    o.SetTipo(CMensajeRed::ORDENES_USUARIO, 0, 0, 3);
    o.SetI32(9, 4);
    EXPECT_EQ(o.GetNumOrdenes(), -1);
    o.SetI32(9, 3);
    EXPECT_EQ(o.GetNumOrdenes(), 3);
}
