// The house's hinged doors on the demo data: an open leaf stands in the walking engine's way in the
// sectors it covers and leaves them as the door starts to close; a leaf that would cover the place where
// units stand to use its door is left out, so the crossing goes on both ways; the footprint comes back
// with a loaded game.
#include "../AccionesUsuario/EntornoManos.h"

#include "../FlujoPrueba.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"

namespace {

class PuertaCasaHoja : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        ASSERT_TRUE(CargaVariante());
        motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
        ASSERT_NE(motor, nullptr);
    }
    ComporPuerta* Puerta(const char* nombre) {
        CBicho* b = Bicho(nombre);
        return b ? dynamic_cast<ComporPuerta*>(b->GetComportamiento()) : nullptr;
    }
    // The walking engine's step test for the soldier's body standing at (x, y) of the scenario.
    bool Choca(int32_t esc, float x, float y) {
        CPasoMotor paso;
        paso.pos[0] = x, paso.pos[1] = y, paso.pos[2] = 0;
        paso.sector = GetMundo()->GetSectorBajo(esc, paso.pos);
        return paso.sector && motor->TestColisionPaso(&paso, 0);
    }
    // Orders the soldier through the door; the scenario he ends in after at most 1500 ticks, once his
    // engine has ended the move that took him there (he passes the door by a move of his own).
    int32_t Cruza(const char* nombre, int32_t hacia) {
        if (Ordena(V_USA_TRANSFER, Bicho(nombre)) != 0) return -1;
        TickHasta([&] { return soldado->GetEscenario() == hacia && soldado->GetMotor()->GetEstado() != 1; },
                  1500);
        return soldado->GetEscenario();
    }

    MotorPeaton* motor = nullptr;
};

} // namespace

// The house door's hinge stands at (230, 203): open, its 40-unit leaf lies along x = 230 into the room,
// clear of the door's place at (250, 205). The cellar door's leaf, open, would lie over its own place at
// (50, 160): it is left out, else nobody could come back up.
TEST_F(PuertaCasaHoja, AnOpenLeafBlocksTheRoomAndTheCrossingGoesOnBothWays) {
    const int32_t fuera = soldado->GetEscenario();
    const int32_t dentro = GetMundo()->GetNumEscenario("INTERIOR");
    ComporPuerta* sotano = Puerta("PUERTA_SOTANO");
    ComporPuerta* subida = Puerta("PUERTA_SUBIDA");
    ASSERT_TRUE(sotano && subida);
    EXPECT_FALSE(sotano->GetVolumenHoja(0).IsPuesta());
    EXPECT_FALSE(Choca(fuera, 230, 225));

    // The soldier at the door, using it: it opens, and both leaves of the pair swing.
    const float ante[3] = {250, 193, 0};
    soldado->SetPosicionYSector(fuera, ante, GetMundo()->GetSectorBajo(fuera, ante));
    soldado->SetObjetoEnUso(Bicho("PUERTA_SOTANO"), 1);
    trazas.clear();
    ASSERT_TRUE(TickHasta([&] { return sotano->GetEstado() == PUERTA_ABIERTA; }, 50)) << Trazas();
    soldado->SetObjetoEnUso(nullptr, 0);
    EXPECT_TRUE(sotano->GetVolumenHoja(0).IsPuesta());
    EXPECT_EQ(Cuenta("Puerta PUERTA_SOTANO: la hoja 0 abierta estorba el paso"), 1) << Trazas();
    struct Caso {
        float x, y;
        bool choca;
        const char* que;
    };
    for (const Caso c : {Caso{230, 225, true, "over the open leaf"}, Caso{231, 240, true, "near its free end"},
                         Caso{250, 225, false, "beside it, in the room"}, Caso{230, 260, false, "past its end"}})
        EXPECT_EQ(Choca(fuera, c.x, c.y), c.choca) << c.que;
    EXPECT_FALSE(subida->GetVolumenHoja(0).IsPuesta());
    EXPECT_EQ(Cuenta("Puerta PUERTA_SUBIDA: la hoja 0 abierta cubre el paso y no estorba"), 1) << Trazas();

    // Saved open and loaded: the footprint is rebuilt where the leaf stands.
    CFlujoPrueba f;
    ASSERT_EQ(sotano->Serialize(1, &f), 0);
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(sotano->Serialize(0, &l), 0);
    EXPECT_FALSE(sotano->GetVolumenHoja(0).IsPuesta());
    sotano->Restaura();
    EXPECT_TRUE(Choca(fuera, 230, 225));

    // The leaf leaves the room as the door closes.
    ASSERT_TRUE(TickHasta([&] { return sotano->GetEstado() != PUERTA_ABIERTA; }, 300)) << Trazas();
    EXPECT_FALSE(sotano->GetVolumenHoja(0).IsPuesta());
    EXPECT_FALSE(Choca(fuera, 230, 225));
    ASSERT_TRUE(TickHasta([&] { return sotano->GetEstado() == PUERTA_CERRADA; }, 300)) << Trazas();

    // Down through the house door and back up through the cellar's, each opening as the soldier comes.
    trazas.clear();
    ASSERT_EQ(Cruza("PUERTA_SOTANO", dentro), dentro) << Trazas();
    ASSERT_EQ(Cruza("PUERTA_SUBIDA", fuera), fuera) << Trazas();
    EXPECT_GE(Cuenta("Puerta PUERTA_SOTANO: la hoja 0 abierta estorba el paso"), 1) << Trazas();
}
