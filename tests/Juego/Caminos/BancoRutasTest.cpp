// The route bank's cursor switching: by name, by the route's follow-on, by code, by index and to a
// route outside the bank; the values each step kind keeps and their saved form.
#include "../FlujoPrueba.h"

#include "Juego/Caminos/RutasPasos.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A four-character code, its first character in the top byte.
uint32_t Codigo(const char* t) {
    // Each byte goes through uint8_t first, so a character above 0x7F cannot sign-extend over its
    // neighbours. "NORT" gives 0x4E4F5254.
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 |
           uint8_t(t[3]);
}

// Builds the text of one looping route with two waiting steps, so step 1 is a real place to park a
// cursor on. The extra tags are spliced in ahead of the steps.
std::string Ruta(const char* nombre, const std::string& extra = "") {
    return std::string("[ .NOMBRE ") + nombre + " .TIPO LOOP " + extra +
           " .ESCALAS ( ( ESPERAR [ .TIEMPO 5 ] ) ( ESPERAR [ .TIEMPO 6 ] ) ) ]";
}

// Each test gets its own parser, bank and cursor. Carga overwrites doc, and TearDown releases just
// the last document stored there, so a test may call Carga once; a test that needs several
// documents parses and releases them itself.
class BancoRutas : public ::testing::Test {
protected:
    void SetUp() override { parser.Init(); }
    void TearDown() override {
        if (doc) parser.Release(doc);
    }
    // Returns the bank's own load result, 0 on success. A failed parse is recorded without
    // stopping the test, and the bank is then given a null root.
    int32_t Carga(const std::string& texto) {
        doc = parser.ParseTexto(texto.c_str(), nullptr);
        EXPECT_NE(doc, nullptr) << texto;
        return banco.Load(doc ? doc->GetRaiz() : nullptr, &cursor);
    }
    CGestorParser parser;
    CFicheroEtiquetas* doc = nullptr;
    CBancoRutas banco;
    // Load receives this cursor too and leaves it on the default route, which the first test
    // checks before it switches anything.
    CCursorRuta cursor;
};

TEST_F(BancoRutas, CursorSwitchesByNameFollowOnCodeAndIndex) {
    // The routes land at indices 0 ESTE, 1 OESTE, 2 NORT and 3 OESTE, so 4 is the first index past
    // the end. The repeated name is there to show which of two equal names a lookup takes.
    ASSERT_EQ(Carga("[ .RUTA_POR_DEFECTO NADIE .RUTAS ( " +
                    Ruta("ESTE", ".BUCLE [ .ITERACIONES 2 .RUTA_AL_FINAL OESTE ]") + " " + Ruta("OESTE") +
                    " " + Ruta("NORT") + " " + Ruta("OESTE") + " ) ]"),
              0);
    CRutaPasos* este = banco.GetPorDefecto(); // a default naming no route falls to the first
    ASSERT_NE(este, nullptr);
    EXPECT_STREQ(este->GetNombre(), "ESTE");
    EXPECT_EQ(cursor.ruta, este);

    // Captures by reference, so each call names the route the cursor is on at that moment.
    const auto nombreActual = [&] { return std::string(cursor.ruta ? cursor.ruta->GetNombre() : ""); };
    // The rows share one cursor and depend on their order: a row that fails expects the route left
    // by the row before it. The unknown code, for instance, still expects NORT.
    struct Caso {
        const char* que;
        std::function<int32_t()> cambia;
        int32_t resultado;
        const char* ruta;
    };
    const Caso casos[] = {
        {"the follow-on of ESTE", [&] { return banco.SetCursorRutaAlFinal(&cursor); }, 0, "OESTE"},
        {"a four-character name is a code",
         [&] { return banco.SetCursorRutaCodigo(Codigo("NORT"), &cursor); }, 0, "NORT"},
        {"an unknown code", [&] { return banco.SetCursorRutaCodigo(Codigo("SUR_"), &cursor); }, 1, "NORT"},
        {"by name, the first of two", [&] { return banco.SetCursorRutaNombre("OESTE", &cursor); }, 0,
         "OESTE"},
        {"a name in another case", [&] { return banco.SetCursorRutaNombre("oeste", &cursor); }, 1, "OESTE"},
        {"by index", [&] { return banco.SetCursorRutaIndice(0, &cursor); }, 0, "ESTE"},
        {"an index past the end", [&] { return banco.SetCursorRutaIndice(4, &cursor); }, 1, "ESTE"},
        {"a negative index", [&] { return banco.SetCursorRutaIndice(-1, &cursor); }, 1, "ESTE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        cursor.paso = 1; // a lookup that fails leaves the cursor as it was
        EXPECT_EQ(c.cambia(), c.resultado);
        EXPECT_EQ(nombreActual(), c.ruta);
        // A successful switch puts the cursor before the first step, at -1; a failed one must
        // leave the 1 set above.
        EXPECT_EQ(cursor.paso, c.resultado == 0 ? -1 : 1);
        if (c.resultado == 0) cursor.paso = 1;
    }

    CCursorRuta segunda;
    // Index 1 pins down the first OESTE. The two cursors are compared by route pointer, since the
    // name alone cannot tell index 1 from index 3.
    ASSERT_EQ(banco.SetCursorRutaIndice(1, &segunda), 0);
    ASSERT_EQ(banco.SetCursorRutaNombre("OESTE", &cursor), 0);
    EXPECT_EQ(cursor.ruta, segunda.ruta) << "the first of the two routes named OESTE";

    // The route the cursor already follows keeps its place.
    cursor = CCursorRuta{este, 1, -1, 3};
    // Success does not imply a restart here: step 1, direction -1 and iteration 3 all survive,
    // whereas the switches in the table reset the step to -1.
    EXPECT_EQ(banco.SetCursorRutaNombre("ESTE", &cursor), 0);
    EXPECT_EQ(cursor.paso, 1);
    EXPECT_EQ(cursor.sentido, -1);
    EXPECT_EQ(cursor.iteracion, 3);

    // An outside route is always taken from its start, and marks the bank until the default comes back.
    CRutaPasos fuera;
    // The cursor is already on the outside route at step 1, the situation in which a lookup by
    // name keeps its place. The -1 expected below shows that this call restarts regardless.
    cursor = CCursorRuta{&fuera, 1, 1, 1};
    banco.SetCursorRutaExterna(&fuera, &cursor);
    EXPECT_EQ(cursor.paso, -1);
    EXPECT_TRUE(banco.IsExterna());
    banco.GetCursorPorDefecto(&cursor);
    EXPECT_FALSE(banco.IsExterna());
    EXPECT_EQ(cursor.ruta, este);
}

TEST_F(BancoRutas, EachStepKindKeepsItsValuesAndTheRouteSavesAndReadsBackAlike) {
    // No default is named, so the single route becomes the default. Its nine steps are checked
    // below by position; adding or moving one here shifts those indices.
    ASSERT_EQ(Carga("[ .RUTAS ( [ .NOMBRE TODO .TIPO LOOP .VEL 3 .ESCALAS ( ( ENCARARSE [ .ANGULO 90 ] )"
                    " ( IR_A_TRANSFER [ .MODO CORRIENDO .IDA PUERTA_A .VUELTA PUERTA_B ] )"
                    " ( ENLAZAR_CON_RUTA [ .RUTA OESTE ] ) ( POSE_REPETIDA [ .ANIMACION NINGUNA .REPETICIONES 3 ] )"
                    " ( FUMAR [ ] ) ( FUMAR [ .TIEMPO_FUMANDO 40 ] )"
                    " ( PON_VARIACION_ANDAR [ .VARIACION variacion_andar_linterna ] ) ( ENCORVARSE [ ] )"
                    " ( POSE_COSTUMBRISTA [ .XYZ ( 5 6 0 ) .POSES ( [ .XYZ ( 1 2 3 ) .ANGULO 45 .ANIMACION1 NINGUNA"
                    " .PORCENTAJEANIM2 0.5 ] [ ] ) ] ) ) ] ) ]"),
              0);
    CRutaPasos* r = banco.GetPorDefecto();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->GetNumPasos(), 9);
    const std::vector<CPasoRuta>& p = r->m_pasos;
    // A full turn is 2^32, so 90 degrees is a quarter of it, 0x40000000, and the 45 degrees of the
    // pose further down is 0x20000000.
    EXPECT_EQ(p[0].angulo, 0x40000000u) << "90 degrees as a binary angle";
    EXPECT_EQ(p[1].modo, 1);
    EXPECT_EQ(p[1].velocidad, 3.0f) << "no VEL: the route's";
    EXPECT_STREQ(p[1].nombreIda, "PUERTA_A");
    EXPECT_STREQ(p[1].nombreVuelta, "PUERTA_B");
    EXPECT_EQ(TransferDelPaso(p[1], 1), nullptr) << "no world holds it";
    EXPECT_STREQ(p[2].ruta, "OESTE");
    EXPECT_EQ(p[3].animacion, -1) << "an animation no table knows";
    EXPECT_EQ(p[3].repeticiones, 3);
    // The empty FUMAR step takes the default of 100, and the next one overrides it with 40.
    EXPECT_EQ(p[4].tiempoFumando, 100);
    EXPECT_EQ(p[5].tiempoFumando, 40);
    EXPECT_EQ(p[6].variacion, 1);
    EXPECT_EQ(p[7].tipo, 4);
    EXPECT_EQ(p[8].pos[1], 6.0f);
    // The empty brackets still count as a pose, hence two.
    ASSERT_EQ(p[8].poses.size(), 2u);
    EXPECT_EQ(p[8].poses[0].pos[2], 3.0f);
    EXPECT_EQ(p[8].poses[0].angulo, 0x20000000u);
    EXPECT_EQ(p[8].poses[0].animacion1, -1);
    EXPECT_EQ(p[8].poses[0].porcentaje2, 0.5f);
    EXPECT_EQ(p[8].poses[1].animacion2, -1) << "a pose without keys takes the defaults";

    // Serialize takes 1 to write and 0 to read. Comparing the bytes of a second write with the
    // first catches a difference in any value the format carries, including those not checked one
    // by one.
    CFlujoPrueba escrito;
    ASSERT_EQ(r->Serialize(1, &escrito), 0);
    CRutaPasos leida;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leida.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leida.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    EXPECT_STREQ(leida.m_pasos[1].nombreVuelta, "PUERTA_B");
    EXPECT_EQ(leida.m_pasos[6].variacion, 1);
    ASSERT_EQ(leida.m_pasos[8].poses.size(), 2u);
    EXPECT_EQ(leida.m_pasos[8].poses[0].angulo, 0x20000000u);
    // Every proper prefix of the save, from zero bytes to one short of the full length, must be
    // refused.
    for (size_t n = 0; n < escrito.Datos().size(); ++n) {
        CRutaPasos corta;
        CFlujoPrueba l(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + std::ptrdiff_t(n)));
        EXPECT_NE(corta.Serialize(0, &l), 0) << n;
    }
    // A saved animation or walk variation outside its table is a damaged save, not an index to follow.
    for (int caso = 0; caso < 3; ++caso) {
        // Starts from a good save and spoils one index per case, so a refusal can only come from
        // that value.
        CRutaPasos mala;
        CFlujoPrueba l(escrito.Datos());
        ASSERT_EQ(mala.Serialize(0, &l), 0);
        if (caso == 0) mala.m_pasos[3].animacion = 1 << 20;
        else if (caso == 1) mala.m_pasos[6].variacion = 11;
        else mala.m_pasos[8].poses[1].animacion2 = 1 << 20;
        CFlujoPrueba e;
        // Writing does not check the index and succeeds; the refusal is expected from the read
        // that follows.
        ASSERT_EQ(mala.Serialize(1, &e), 0);
        CRutaPasos otra;
        CFlujoPrueba r2(e.Datos());
        EXPECT_NE(otra.Serialize(0, &r2), 0) << caso;
    }
}

TEST_F(BancoRutas, APingPongRouteCrossesItsTransfersTheOtherWayBack) {
    // Walks A, through the door, to B and C: back from C the door is crossed from its far side.
    ASSERT_EQ(Carga("[ .RUTAS ( [ .NOMBRE PP .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 1 0 0 ) ] )"
                    " ( IR_A_TRANSFER [ .IDA PUERTA_A .VUELTA PUERTA_B ] ) ( IR_A_PUNTO [ .XYZ ( 2 0 0 ) ] )"
                    " ( IR_A_PUNTO [ .XYZ ( 3 0 0 ) ] ) ) ] ) ]"),
              0);
    const std::vector<CPasoRuta>& p = banco.GetPorDefecto()->m_pasos;
    // The four steps are unrolled to six: after the last, the inner ones are appended in reverse,
    // (2 0 0) and then the door with its two names swapped. The end points (1 0 0) and (3 0 0) are
    // not repeated.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[4].tipo, CPasoRuta::IR_A_PUNTO);
    EXPECT_EQ(p[4].pos[0], 2.0f);
    ASSERT_EQ(p[5].tipo, CPasoRuta::IR_A_TRANSFER);
    EXPECT_STREQ(p[5].nombreIda, "PUERTA_B");
    EXPECT_STREQ(p[5].nombreVuelta, "PUERTA_A");
}

} // namespace

TEST_F(BancoRutas, AStepAngleThatIsNoAngleRefusesTheRoute) {
    // Beyond the float's range the text reads as infinite; the others are finite but wider than any turn.
    for (const char* angulo : {"1e39", "-1e39", "1e30", "400000"}) {
        // The same angle is tried in a facing step and inside a pose, as both must refuse it.
        for (const std::string& paso : {"( ENCARARSE [ .ANGULO " + std::string(angulo) + " ] )",
                                        "( POSE_COSTUMBRISTA [ .POSES ( [ .ANGULO " + std::string(angulo) + " ] ) ] )"}) {
            CFicheroEtiquetas* d = parser.ParseTexto(("[ .NOMBRE R .ESCALAS ( " + paso + " ) ]").c_str(), nullptr);
            ASSERT_NE(d, nullptr);
            CRutaPasos ruta;
            // One bad angle fails the load of the whole route.
            EXPECT_EQ(ruta.Load(d->GetRaiz()), 1) << paso;
            parser.Release(d);
        }
    }
    // Neither a negative sign nor more than one turn is a reason to refuse: -720 loads, while
    // 400000, over 1111 turns, does not.
    CFicheroEtiquetas* d = parser.ParseTexto("[ .NOMBRE R .ESCALAS ( ( ENCARARSE [ .ANGULO -720 ] ) ) ]", nullptr);
    ASSERT_NE(d, nullptr);
    CRutaPasos ruta;
    EXPECT_EQ(ruta.Load(d->GetRaiz()), 0) << "two turns back is an angle";
    parser.Release(d);
}
