// Handling points: the TIPO texts, the keys of each type and the saved form.
#include "../FlujoPrueba.h"
#include "../Geometria/NodoPrueba.h"

#include "Juego/Movimiento/CPuntoManejo.h"
#include "Plataforma/Traza.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks CPuntoManejo along the two ways it is filled: from a text block, through ParseTipo and
// Load, and from a byte stream, through Serialize. The fixture turns block text into a node and
// hands back Load's own result, where 0 is success and 1 a refusal. The tests go from the bare
// type name to the keys a type requires, and then to the saved bytes, which are also damaged on
// purpose. A point counts as loaded after a successful parse and stays unloaded after a refused
// one.
class PuntoManejo : public ::testing::Test {
protected:
    // An empty callback swallows the trace while a test runs; TearDown takes it out again so that
    // it does not stay set for later tests.
    void SetUp() override {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    }
    void TearDown() override { plat::SetCapturaTraza(nullptr, nullptr); }
    int32_t Carga(CPuntoManejo& p, const std::string& texto) {
        auto nodo = prueba::Nodo(texto.c_str());
        return p.Load(nodo.get());
    }
};

} // namespace

TEST_F(PuntoManejo, EveryTipoTextNamesItsTypeExactly) {
    const struct {
        const char* texto;
        int32_t tipo;
    } tipos[] = {{"SOLIDO_SIMPLE", 1},
                 {"SOLIDO_SIMPLE_CON_ALTURA", 2},
                 {"SOLIDO_SIMPLE_ASEGURA_LLEGADA", 3},
                 {"SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO", 4},
                 {"SOLIDO_SIMPLE_FLOTANTE_AGUA", 5},
                 {"APROXIMACION_A_PELO", 6},
                 {"APROXIMACION", 7},
                 {"ZODIAC", 8},
                 {"PRECONFIGURADO", 9},
                 {"PRECONFIGURADO_HABITACULO", 10},
                 {"ASCENSOR", 11},
                 {"ESCONDITE", 12},
                 {"ESCALA_DESENROLLABLE", 13},
                 {"GANCHO", 14},
                 {"VENTANA", 15},
                 {"ESCALA_AUTOMATICA", 16},
                 {"PRECONFIGURADO_3D", 17}};
    for (const auto& t : tipos) {
        CPuntoManejo p;
        EXPECT_EQ(p.ParseTipo(t.texto), 0) << t.texto;
        EXPECT_EQ(p.GetTipo(), t.tipo) << t.texto;
        EXPECT_TRUE(p.IsCargado());
        EXPECT_STREQ(CPuntoManejo::TextoDeTipo(t.tipo), t.texto);
    }
    // Near misses: wrong case, a bare prefix, a trailing space. The match covers the whole text,
    // with no trimming.
    for (const char* no : {"solido_simple", "DESCONOCIDO", "SOLIDO", "ZODIAC ", ""}) {
        CPuntoManejo p;
        EXPECT_EQ(p.ParseTipo(no), 1) << no;
        EXPECT_FALSE(p.IsCargado());
    }
}

TEST_F(PuntoManejo, EachTypeReadsItsKeysAndFailsWithoutTheRequiredOnes) {
    const struct {
        const char* bloque;
        int32_t resultado;
    } casos[] = {
        {"[ .X 1 ]", 1}, // no TIPO: "DESCONOCIDO"
        {"[ .TIPO solido_simple ]", 1},
        {"[ .TIPO SOLIDO_SIMPLE_CON_ALTURA ]", 1},
        {"[ .TIPO SOLIDO_SIMPLE_CON_ALTURA .ALTURA_Z 2.5 ]", 0},
        {"[ .TIPO SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO ]", 1},
        {"[ .TIPO ZODIAC ]", 1},
        {"[ .TIPO ZODIAC .PUNTOS ( ) ]", 1},
        {"[ .TIPO ASCENSOR .POS_ABAJO ( 1 2 3 ) ]", 1},
        {"[ .TIPO ASCENSOR .POS_ABAJO ( 1 2 3 ) .POS_ARRIBA ( 1 2 9 ) ]", 0},
        {"[ .TIPO ESCONDITE ]", 0},
    };
    // Load's result and IsCargado must agree. An empty PUNTOS list is refused like a missing one,
    // ASCENSOR needs both ends, and ESCONDITE needs no further key.
    for (const auto& c : casos) {
        CPuntoManejo p;
        EXPECT_EQ(Carga(p, c.bloque), c.resultado) << c.bloque;
        EXPECT_EQ(p.IsCargado(), c.resultado == 0) << c.bloque;
    }
    CPuntoManejo p;
    ASSERT_EQ(
        Carga(p, "[ .TIPO PRECONFIGURADO_HABITACULO .PUNTOS ( [ .POS ( 1 2 3 ) .ASIENTO 4 ] [ .ASIENTO 2 ] "
                 "[ .POS ( 1 2 ) ] ) ]"),
        0);
    // A point without a usable POS is kept, not dropped, so the indices still follow the order in
    // the text.
    ASSERT_EQ(p.GetNumPuntos(), 3);
    EXPECT_FLOAT_EQ(p.GetPunto(0)->pos[2], 3.0f);
    EXPECT_EQ(p.GetPunto(0)->asiento, 4);
    EXPECT_FLOAT_EQ(p.GetPunto(1)->pos[0], 0.0f) << "no POS: the origin";
    EXPECT_EQ(p.GetPunto(2)->asiento, 0);
    EXPECT_FLOAT_EQ(p.GetPunto(2)->pos[0], 0.0f) << "a POS of two numbers: the origin";
    CPuntoManejo e;
    ASSERT_EQ(Carga(e, "[ .TIPO ESCONDITE .DISTANCIA_RECALCULO 3 ]"), 0);
    // The distance is kept squared: 3 in the text gives 9 here.
    EXPECT_FLOAT_EQ(e.GetDistanciaRecalculo2(), 9.0f);
}

TEST_F(PuntoManejo, TheSavedFormRoundTripsAndRefusesCorruptCountsAndPresence) {
    CPuntoManejo a;
    ASSERT_EQ(
        Carga(a, "[ .TIPO ZODIAC .PUNTOS ( [ .POS ( 1 2 3 ) .ASIENTO 0 ] [ .POS ( 4 5 6 ) .ASIENTO 1 ] ) ]"),
        0);
    CPuntoManejo b;
    bool igual = false;
    const std::vector<uint8_t> datos = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    // 85 bytes: one leading byte, three 4-byte words (type at 1, count at 5, presence at 9), 16
    // bytes for each of the two points, and 40 more. The damaged copies below rely on these
    // offsets.
    ASSERT_EQ(datos.size(), 1u + 12 + 2 * 16 + 40);
    EXPECT_EQ(datos[9], 1) << "the points pointer is saved as the presence word 1";
    EXPECT_EQ(b.GetPunto(1)->asiento, 1);

    // Reads the bytes into a point that already holds the default type, so a refused read can be
    // seen to leave that type in place.
    auto Lee = [&](std::vector<uint8_t> d) {
        CPuntoManejo c;
        c.SetDefecto();
        CFlujoPrueba f(std::move(d));
        const int32_t r = c.Serialize(0, &f);
        EXPECT_TRUE(r != 0 ? c.GetTipo() == PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA : true) << "left as it was";
        return r;
    };
    std::vector<uint8_t> d = datos;
    // The count becomes 127, which would need 2032 bytes of points where 72 are left.
    d[5] = 0x7F; // a count the data cannot hold
    EXPECT_NE(Lee(d), 0);
    d = datos;
    d[9] = 0; // points follow although absent
    EXPECT_NE(Lee(d), 0);
    d = datos;
    d[1] = 18; // no such type
    EXPECT_NE(Lee(d), 0);
    // Cuts the save after every byte from the first on: a partial read must report failure
    // wherever it stops.
    for (size_t n = 1; n < datos.size(); n++)
        EXPECT_NE(Lee(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n))), 0) << n;
    EXPECT_EQ(Lee(datos), 0);
}
