// The followed target's sightings and prediction on the demo's field, and the movement-noise table's
// rows by suit with the footstep the movement manager takes from the unit's own behaviour.
#include "../Intendencia/EntornoGuion.h"

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/Comportamientos/Utiles/CSeguimientoBlanco.h"
#include "Juego/Comportamientos/Utiles/CTablaRuidosMovimiento.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Sonido/CGestorDatosSonido.h"

namespace {

// Loads the demo world for each test and keeps the index of its EXTERIOR scenario and two of its
// soldiers. A failed load stops SetUp at the ASSERT, so the pointers then stay null.
class SeguimientoBlanco : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        exterior = GetMundo()->GetNumEscenario("EXTERIOR");
        unidad = Bicho("SOLDADO_1");
        otra = Bicho("SOLDADO_2");
    }
    // Builds a sighting by hand. The height of 1000 serves only for the sector lookup; afterwards
    // it gives way to the sector's own height at x, y, or to 0 when no sector is found.
    CRegistroEstimulo Visto(CBicho* b, float x, float y) const {
        CRegistroEstimulo e;
        e.bicho.Set(b);
        e.posBicho[0] = x, e.posBicho[1] = y, e.posBicho[2] = 1000.0f;
        e.sectorBicho = GetMundo()->GetSectorBajo(exterior, e.posBicho);
        e.posBicho[2] = e.sectorBicho ? e.sectorBicho->GetAltura(x, y) : 0.0f;
        return e;
    }
    int32_t exterior = -1;
    CBicho* unidad = nullptr;
    CBicho* otra = nullptr;
};

} // namespace

TEST_F(SeguimientoBlanco, ItAimsTwentyTicksAheadOfAUnitSeenOnConsecutiveTicks) {
    struct Caso {
        const char* que;
        int32_t tickSegundo;
        bool mismaUnidad;
        float esperadaX;
    };
    // Seen at x 100 then x 102: ahead by 20 x 2 on the next tick, not after a gap or for another unit;
    // a second sighting within one tick leaves the first standing.
    for (const Caso& k : {Caso{"next tick", 11, true, 142.0f}, Caso{"same tick", 10, true, 100.0f},
                          Caso{"a tick missed", 12, true, 102.0f}, Caso{"another unit", 11, false, 102.0f}}) {
        // A new tracker per case, so no sighting carries over from the row before.
        CSeguimientoBlanco s;
        s.Update(Visto(unidad, 100, 100), 10);
        // One tick and 2 units after the first sighting gives 102 + 20 x 2 = 142. At tick 10 again
        // the answer stays 100, and at tick 12 or for the other soldier it is the bare 102.
        s.Update(Visto(k.mismaUnidad ? unidad : otra, 102, 100), k.tickSegundo);
        float p[3];
        CSector* sector = nullptr;
        s.GetPosPrevista(p, &sector);
        EXPECT_FLOAT_EQ(p[0], k.esperadaX) << k.que;
        EXPECT_FLOAT_EQ(p[1], 100.0f) << k.que;
        EXPECT_NE(sector, nullptr) << k.que;
    }
}

TEST_F(SeguimientoBlanco, AFirstSightingPredictsItsOwnPlace) {
    CSeguimientoBlanco s;
    // At tick 0 the tracker's initial state must not count as a sighting of the same tick, which
    // would discard this one.
    s.Update(Visto(unidad, 120, 80), 0);
    float p[3];
    CSector* sector = nullptr;
    s.GetPosPrevista(p, &sector);
    EXPECT_FLOAT_EQ(p[0], 120.0f);
    EXPECT_FLOAT_EQ(p[1], 80.0f);
    EXPECT_EQ(sector, s.sectorUltima);
}

TEST_F(SeguimientoBlanco, ThePredictionStopsWhereTheWayStops) {
    const CEscenario* e = GetMundo()->GetEscenario(exterior);
    CSeguimientoBlanco s;
    s.Update(Visto(unidad, e->minX + 30, 100), 5);
    // Ten units towards the edge in one tick would put the aim 200 further on, at minX - 180,
    // outside the scenario.
    s.Update(Visto(unidad, e->minX + 20, 100), 6);
    float p[3];
    CSector* sector = nullptr;
    s.GetPosPrevista(p, &sector);
    ASSERT_NE(sector, nullptr);
    EXPECT_GE(p[0], e->minX) << "not past the scenario's edge";
    // Still short of the last sighting, so the prediction was cut along the way and not dropped.
    EXPECT_LT(p[0], e->minX + 20);
    // Without a sector for the earlier place there is nothing to go by.
    CSeguimientoBlanco sin;
    CRegistroEstimulo fuera = Visto(unidad, 100, 100);
    fuera.sectorBicho = nullptr;
    sin.Update(fuera, 5);
    // With a usable first sector this pair would aim at 110 + 20 x 10 = 310.
    sin.Update(Visto(unidad, 110, 100), 6);
    sin.GetPosPrevista(p, &sector);
    EXPECT_FLOAT_EQ(p[0], 110.0f);
}

TEST(TablaRuidosMovimiento, TheWornSuitPicksTheRow) {
    uint32_t filas[4][5];
    // Each cell spells its own place, ten times the row plus the column, so 12 can only be row 1,
    // column 2.
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 5; ++c)
            filas[f][c] = uint32_t(10 * f + c);
    const CTablaRuidosMovimiento tabla(filas);
    struct Caso {
        int32_t tipo;
        uint32_t andar;
    };
    CDatosTrajeMapa traje;
    // Several suits share the first row, while types 6 and -1 have no row and must give SIN_RUIDO
    // instead of an index outside the table.
    for (const Caso& k : {Caso{CDatosTrajeMapa::NIEVE, 0}, Caso{CDatosTrajeMapa::BUZO, 20}, Caso{CDatosTrajeMapa::PRESO, 0},
                          Caso{CDatosTrajeMapa::UNIFORME, 10}, Caso{CDatosTrajeMapa::NIEVE_ALIADA, 0},
                          Caso{CDatosTrajeMapa::NINGUNO, 0}, Caso{6, CTablaRuidosMovimiento::SIN_RUIDO},
                          Caso{-1, CTablaRuidosMovimiento::SIN_RUIDO}}) {
        traje.tipoTraje = k.tipo;
        EXPECT_EQ(tabla.GetAndar(&traje), k.andar) << k.tipo;
    }
    EXPECT_EQ(tabla.GetAndar(nullptr), 0u) << "no suit: the first row";
    // UNIFORME reads row 1, so the remaining getters must return its columns 1 to 4 in turn.
    traje.tipoTraje = CDatosTrajeMapa::UNIFORME;
    EXPECT_EQ(tabla.GetAndarRapido(&traje), 11u);
    EXPECT_EQ(tabla.GetNadar(&traje), 12u);
    EXPECT_EQ(tabla.GetNadarRapido(&traje), 13u);
    EXPECT_EQ(tabla.GetArrastrarse(&traje), 14u);
    // Without a table even the missing suit, which otherwise falls back to the first row, gives
    // SIN_RUIDO.
    EXPECT_EQ(CTablaRuidosMovimiento(nullptr).GetAndar(nullptr), CTablaRuidosMovimiento::SIN_RUIDO);
}

TEST_F(SeguimientoBlanco, ASoldiersFootstepsComeFromHisOwnTable) {
    auto* compor = dynamic_cast<ComporUsuario*>(unidad->GetComportamiento());
    ASSERT_TRUE(compor && compor->GetGestorMovimiento());
    // The posture is pinned first because the checks below compare with the walking column.
    ASSERT_EQ(unidad->GetPostura(), 1);
    const CTablaRuidosMovimiento tabla(compor->GetSonidosPaso());
    EXPECT_EQ(compor->GetGestorMovimiento()->GetCodigoRuidoComportamiento(), tabla.GetAndar(nullptr));
    // The check above only shows that both sides agree; this one fixes the code itself, so a table
    // wrong on both sides still fails.
    EXPECT_EQ(compor->GetGestorMovimiento()->GetCodigoRuidoComportamiento(), CodigoSonido("AN10"))
        << "a noise kind of the world's noise table";
}
