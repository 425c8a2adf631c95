/*
 * Checks that a save written to memory survives the trip through a file, and that bad files and
 * failed writes are reported. Bytes go from Write through SaveFichero into a file held in memory,
 * then from LoadFichero back out through Read. The container is four letters, a 32-bit
 * little-endian length and the payload. Saving and loading share the file's position, so it has to
 * be rewound in between.
 */
#include "FicheroMemoria.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;
}

TEST(FlujoMemoria, ContainerHoldsTheLettersTheLengthAndThePayload) {
    CFlujoMemoriaEscritura w(1 << 20, 1 << 19);
    ASSERT_EQ(w.Write("0123456789", 10), 10);
    ASSERT_EQ(w.Write(nullptr, 0), 0) << "an empty record adds nothing";
    CFicheroMemoria f;
    ASSERT_EQ(w.SaveFichero(&f), 0);
    Bytes esperado = {'S', 'A', 'V', 'T', 10, 0, 0, 0, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(f.m_datos, esperado);
    EXPECT_EQ(w.SaveFichero(nullptr), 1);

    f.m_pos = 0;
    CFlujoMemoriaLectura r;
    ASSERT_EQ(r.LoadFichero(&f), 0);
    char buf[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    ASSERT_EQ(r.Read(buf, 5), 5);
    // 5 bytes left: a read of 8 delivers them and leaves the rest of the destination alone.
    EXPECT_EQ(r.Read(buf, 8), 5);
    EXPECT_EQ(std::string(buf, 8), "56789xxx");
    EXPECT_EQ(r.Read(buf, 4), 0);
}

TEST(FlujoMemoria, GrowsInWholeSteps) {
    // Growth follows the size of the write, rounded up to whole steps and added to the current
    // capacity: 1200000 / 524288 is 2.29, so three steps go on top of 1048576. A write that fills
    // the buffer exactly adds none.
    struct {
        size_t escrito, capacidad;
    } casos[] = {{600000, 1 << 20}, {1200000, (1 << 20) + 3 * (1 << 19)}, {1 << 20, 1 << 20}};
    for (auto c : casos) {
        CFlujoMemoriaEscritura w(1 << 20, 1 << 19);
        Bytes datos(c.escrito, 7);
        ASSERT_EQ(w.Write(datos.data(), int32_t(datos.size())), int32_t(datos.size()));
        EXPECT_EQ(w.GetCapacidad(), c.capacidad) << c.escrito;
        EXPECT_EQ(w.GetTamano(), c.escrito);
    }
    // Small writes keep everything already written when the buffer moves.
    CFlujoMemoriaEscritura w(4, 4);
    for (uint8_t i = 0; i < 10; i++) ASSERT_EQ(w.Write(&i, 1), 1);
    // From 4 bytes, the fifth write grows the buffer to 8 and the ninth to 12.
    EXPECT_EQ(w.GetCapacidad(), 12u);
    EXPECT_EQ(Bytes(w.GetDatos(), w.GetDatos() + 10), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(FlujoMemoria, BadContainersFailToLoad) {
    CCapturaTraza traza;
    struct {
        const char* nombre;
        Bytes fichero;
    } casos[] = {
        {"empty file", {}},
        {"other letters", {'S', 'A', 'V', 'E', 1, 0, 0, 0, 9}},
        {"no payload", {'S', 'A', 'V', 'T', 0, 0, 0, 0}},
        {"payload longer than the file", {'S', 'A', 'V', 'T', 2, 0, 0, 0, 9}},
        {"huge length", {'S', 'A', 'V', 'T', 0xFF, 0xFF, 0xFF, 0xFF, 9}},
        {"cut header", {'S', 'A', 'V', 'T', 1}},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CFicheroMemoria f(c.fichero);
        CFlujoMemoriaLectura r;
        EXPECT_EQ(r.LoadFichero(&f), 1);
        // The pattern shows that a read after a failed load leaves the destination untouched.
        uint32_t v = 0xAABBCCDD;
        EXPECT_EQ(r.Read(&v, 4), 0);
        EXPECT_EQ(v, 0xAABBCCDDu);
    }
    // The trace gathers the lines of all the cases, so this proves only that at least one of them
    // gave this message.
    EXPECT_NE(traza.texto.find("not a saved game"), std::string::npos);
    CFlujoMemoriaLectura r;
    EXPECT_EQ(r.LoadFichero(nullptr), 1);
}

TEST(FlujoMemoria, AFailedFileWriteIsReported) {
    CCapturaTraza traza;
    CFlujoMemoriaEscritura w(16, 16);
    ASSERT_EQ(w.Write("payload", 7), 7);
    // The whole container is 8 + 7 = 15 bytes: the limits stop it at the start, right after the
    // header and one byte short of the end.
    for (size_t limite : {size_t(0), size_t(8), size_t(14)}) {
        CFicheroMemoria f;
        f.m_limite = limite;
        EXPECT_EQ(w.SaveFichero(&f), 1) << limite;
    }
    EXPECT_NE(traza.texto.find("cannot write"), std::string::npos);
}
