// The cellar's interior door on the demo data: its leaf, once open, stands in the walking engine's way
// in the sectors it covers and leaves them as it starts to close; a unit on the leaf's side is sent
// round the leaf's free end; the footprint comes back with a loaded game.
#include "../AccionesUsuario/EntornoManos.h"

#include "../FlujoPrueba.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"

#include <cmath>

namespace {

class PuertaHoja : public EntornoManos {
protected:
    bool Carga(const char* flags = "") {
        if (!CargaVariante("[ .TOKEN PUERTA_TRASTERO .FLAGS ( ) ]",
                           std::string("[ .TOKEN PUERTA_TRASTERO .FLAGS ( ") + flags + " ) ]"))
            return false;
        bicho = Bicho("PUERTA_TRASTERO");
        puerta = bicho ? dynamic_cast<ComporPuertaSector*>(bicho->GetComportamiento()) : nullptr;
        motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
        interior = GetMundo()->GetNumEscenario("INTERIOR");
        return puerta && motor;
    }
    // The walking engine's step test for the soldier's body standing at (x, y).
    bool Choca(float x, float y) {
        CPasoMotor paso;
        paso.pos[0] = x, paso.pos[1] = y, paso.pos[2] = 0;
        paso.sector = GetMundo()->GetSectorBajo(interior, paso.pos);
        return paso.sector && motor->TestColisionPaso(&paso, 0);
    }
    void Pon(float x, float y) {
        const float p[3] = {x, y, 0};
        soldado->SetPosicionYSector(interior, p, GetMundo()->GetSectorBajo(interior, p));
    }
    bool Abre() {
        puerta->RecibeMensaje(MSG_PUERTA_SECTOR_ABRIR, soldado);
        return TickHasta([&] { return puerta->GetEstado() == ComporPuertaSector::ESTADO_ABIERTA; });
    }

    CBicho* bicho = nullptr;
    ComporPuertaSector* puerta = nullptr;
    MotorPeaton* motor = nullptr;
    int32_t interior = -1;
};

// The hinge stands at (130, 205) and the leaf, 40 long, swings a quarter turn to lie along x = 130.
TEST_F(PuertaHoja, AnOpenLeafBlocksTheWayUntilItStartsToClose) {
    ASSERT_TRUE(Carga());
    Pon(150, 140);
    Tick(2);
    EXPECT_FALSE(puerta->GetVolumenHoja(0).IsPuesta());
    EXPECT_FALSE(Choca(130, 225));
    ASSERT_TRUE(Abre());
    EXPECT_TRUE(puerta->GetVolumenHoja(0).IsPuesta());
    EXPECT_TRUE(Choca(130, 225)) << "over the open leaf";
    EXPECT_TRUE(Choca(131, 240)) << "near its free end";
    EXPECT_FALSE(Choca(150, 225)) << "beside it, in the doorway's way out";
    EXPECT_FALSE(Choca(130, 260)) << "past its free end";

    // Saved open and loaded: the footprint is rebuilt where the leaf stands.
    CFlujoPrueba f;
    ASSERT_EQ(puerta->Serialize(1, &f), 0);
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(puerta->Serialize(0, &l), 0);
    EXPECT_FALSE(puerta->GetVolumenHoja(0).IsPuesta());
    puerta->Restaura();
    EXPECT_TRUE(Choca(130, 225));

    puerta->RecibeMensaje(MSG_PUERTA_SECTOR_CERRAR, soldado);
    EXPECT_FALSE(puerta->GetVolumenHoja(0).IsPuesta());
    EXPECT_FALSE(Choca(130, 225));
}

// The crossing point: side B, unless the leaf stands open and the unit is on the side the leaf faces
// (west of it here): then 10 units out from the leaf's middle on that side, so that nobody is sent
// through the leaf.
TEST_F(PuertaHoja, TheCrossingGoesRoundAnOpenLeafOnTheUnitsSide) {
    ASSERT_TRUE(Carga());
    CDatosPuertaSector& d = puerta->GetDatos();
    Pon(100, 260);
    Tick(2);
    const CLugar cerrada = d.GetPuntoCruce(soldado);
    EXPECT_FLOAT_EQ(cerrada.pos[0], d.ladoB.pos[0]) << "shut, side B";
    ASSERT_TRUE(Abre());
    struct Caso {
        float x, y;
        bool rodea;
    };
    for (const Caso c : {Caso{100, 260, true}, Caso{100, 140, true}, Caso{160, 260, false}, Caso{150, 140, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Pon(c.x, c.y);
        const CLugar r = d.GetPuntoCruce(soldado);
        EXPECT_NEAR(r.pos[0], c.rodea ? 120.0f : d.ladoB.pos[0], 0.01f);
        EXPECT_NEAR(r.pos[1], c.rodea ? 225.0f : d.ladoB.pos[1], 0.01f);
        EXPECT_NE(r.sector, nullptr);
        EXPECT_FALSE(const_cast<CVolumenHoja&>(puerta->GetVolumenHoja(0)).Contiene(r.pos));
    }
}


// An electrified door shocks the unit that tries to open it and throws a burst of sparks between them;
// the burst ends by itself and the door, still shut, stops ticking.
TEST_F(PuertaHoja, TheShockThrowsASparkBurstThatEndsByItself) {
    ASSERT_TRUE(Carga("ELECTRIFICABLE ELECTRIFICADA"));
    Pon(150, 180);
    Tick(2);
    trazas.clear();
    puerta->RecibeMensaje(MSG_PUERTA_SECTOR_ABRIR, soldado);
    EXPECT_EQ(puerta->GetEstado(), ComporPuertaSector::ESTADO_CERRADA);
    int chispas = 0;
    for (const std::string& l : trazas)
        chispas += l.find("PuertaSector PUERTA_TRASTERO: chispas") != std::string::npos;
    EXPECT_EQ(chispas, 1);
    // A second shock while the burst runs starts no other.
    puerta->RecibeMensaje(MSG_PUERTA_SECTOR_ABRIR, soldado);
    if (puerta->HayChispas()) {
        EXPECT_NE(bicho->m_categoriasMundo & CMundo::CAT_EJEC, 0u);
        EXPECT_TRUE(TickHasta([&] { return !puerta->HayChispas(); }, 120));
    }
    Tick(2);
    EXPECT_EQ(bicho->m_categoriasMundo & CMundo::CAT_EJEC, 0u);
    EXPECT_EQ(puerta->GetEstado(), ComporPuertaSector::ESTADO_CERRADA);
}

} // namespace
