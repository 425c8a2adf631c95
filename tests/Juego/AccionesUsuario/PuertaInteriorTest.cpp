// The cellar's interior door: the hand opens and closes it from the room, its doorway sector is shut to
// walking and sight while it is closed; its messages (shock, events, forcing, unlocking, shutting to
// all) as a table; a key-locked door is unlocked on the way for a side that plays without keys; the
// door and the action each round-trip mid-move and every cut of their saved forms fails.
#include "EntornoManos.h"

#include "../FlujoPrueba.h"
#include "Juego/AccionesUsuario/AUAbrirPuertaInterior.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"

namespace {

constexpr uint64_t kCerrado = FlagSector::HASTA_TECHO | FlagSector::OCLUSOR;

class PuertaInterior : public EntornoManos {
protected:
    bool Carga(const char* flags = "") {
        if (!CargaVariante("[ .TOKEN PUERTA_TRASTERO .FLAGS ( ) ]",
                           std::string("[ .TOKEN PUERTA_TRASTERO .FLAGS ( ") + flags + " ) ]"))
            return false;
        bicho = Bicho("PUERTA_TRASTERO");
        puerta = bicho ? dynamic_cast<ComporPuertaSector*>(bicho->GetComportamiento()) : nullptr;
        if (!puerta) return false;
        // The soldier stands in the cellar, in the room north of the door.
        CMundo* mundo = GetMundo();
        const int32_t interior = mundo->GetNumEscenario("INTERIOR");
        const float p[3] = {150, 140, 0};
        soldado->SetPosicionYSector(interior, p, mundo->GetSectorBajo(interior, p));
        Tick(2);
        return true;
    }
    const CSector* Hueco() const { return bicho->GetSector(); }
    AUAbrirPuertaInterior* Accion() const {
        return dynamic_cast<AUAbrirPuertaInterior*>(compor->FindAccionDeTipo(52));
    }
    bool HastaEstado(int32_t estado) {
        return TickHasta([&] { return puerta->GetEstado() == estado; });
    }
    // The door's saved form reads back into a fresh door to the same bytes, every cut fails, and the
    // entity gets its own door's record back.
    void CompruebaGrabacionPuerta() {
        CFlujoPrueba f;
        ASSERT_EQ(puerta->Serialize(1, &f), 0);
        {
            ComporPuertaSector leida;
            CFlujoPrueba l(f.Datos());
            ASSERT_EQ(leida.Serialize(0, &l), 0);
            EXPECT_EQ(l.Quedan(), 0u);
            CFlujoPrueba g;
            ASSERT_EQ(leida.Serialize(1, &g), 0);
            EXPECT_EQ(g.Datos(), f.Datos());
        }
        for (size_t n = 0; n < f.Datos().size(); n++) {
            ComporPuertaSector c;
            CFlujoPrueba corto(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(n)));
            EXPECT_NE(c.Serialize(0, &corto), 0) << "cut at " << n;
        }
        CFlujoPrueba otra(f.Datos());
        ASSERT_EQ(puerta->Serialize(0, &otra), 0);
    }

    CBicho* bicho = nullptr;
    ComporPuertaSector* puerta = nullptr;
};

} // namespace

TEST_F(PuertaInterior, TheHandOpensAndClosesTheDoorAndItsDoorwayFollows) {
    ASSERT_TRUE(Carga());
    const CDatosPuertaSector& d = puerta->GetDatos();
    // Shut at the start: the doorway is closed to walking and to sight; its two sides lie in the room
    // and in the store room.
    EXPECT_EQ(puerta->GetEstado(), ComporPuertaSector::ESTADO_CERRADA);
    EXPECT_FALSE(Hueco()->HasFlags(FlagSector::TRANSITABLE));
    EXPECT_EQ(Hueco()->GetFlags() & kCerrado, kCerrado);
    ASSERT_NE(d.ladoA.sector, nullptr);
    ASSERT_NE(d.ladoB.sector, nullptr);
    EXPECT_LT(d.ladoA.pos[1], 200.0f);
    EXPECT_GT(d.ladoB.pos[1], 210.0f);
    // The hand is offered the door, and may open it.
    CObjetivoMano o;
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(bicho, soldado, &o));
    EXPECT_TRUE(o.usarObjeto);
    EXPECT_TRUE(o.puedeAbrir);

    trazas.clear();
    ASSERT_EQ(Ordena(V_ABRE_CIERRA_PUERTA_INTERIOR, bicho), 0);
    Tick(2);
    AUAbrirPuertaInterior* a = Accion();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->IsActiva()) << Trazas();
    EXPECT_TRUE(a->IsAbriendo());
    CompruebaGrabacion(*a);
    ASSERT_TRUE(HastaEstado(ComporPuertaSector::ESTADO_ABRIENDO)) << Trazas();
    CompruebaGrabacionPuerta();
    ASSERT_TRUE(HastaEstado(ComporPuertaSector::ESTADO_ABIERTA)) << Trazas();
    EXPECT_TRUE(d.abierta);
    EXPECT_TRUE(Hueco()->HasFlags(FlagSector::TRANSITABLE));
    EXPECT_EQ(Hueco()->GetFlags() & kCerrado, 0u);
    EXPECT_EQ(Cuenta("AUAbrirPuertaInterior: SOLDADO_1 abre PUERTA_TRASTERO"), 1) << Trazas();
    EXPECT_EQ(Cuenta("PuertaSector PUERTA_TRASTERO: abierta"), 1) << Trazas();

    // Closing: the doorway shuts as the leaf starts to turn.
    ASSERT_EQ(Ordena(V_ABRE_CIERRA_PUERTA_INTERIOR, bicho), 0);
    ASSERT_TRUE(HastaEstado(ComporPuertaSector::ESTADO_CERRANDO)) << Trazas();
    EXPECT_FALSE(Hueco()->HasFlags(FlagSector::TRANSITABLE));
    ASSERT_TRUE(HastaEstado(ComporPuertaSector::ESTADO_CERRADA)) << Trazas();
    EXPECT_EQ(d.anguloHoja, 0u) << "back on its closed angle";
    EXPECT_EQ(Cuenta("AUAbrirPuertaInterior: SOLDADO_1 cierra PUERTA_TRASTERO"), 1) << Trazas();
    EXPECT_FALSE(a->IsActiva());
}

TEST_F(PuertaInterior, MessagesShockForceUnlockAndShutTheDoor) {
    ASSERT_TRUE(Carga("ELECTRIFICABLE ELECTRIFICADA CANDADA"));
    CDatosPuertaSector& d = puerta->GetDatos();
    ASSERT_TRUE(d.electrificada);
    ASSERT_TRUE(d.cerrada);
    // An electrified door shocks the unit that pulls it and stays shut.
    bicho->RecibeMensaje(MSG_PUERTA_SECTOR_ABRIR, soldado);
    Tick();
    EXPECT_EQ(puerta->GetEstado(), ComporPuertaSector::ESTADO_CERRADA);
    EXPECT_EQ(Cuenta("PuertaSector PUERTA_TRASTERO: electrificada: descarga"), 1);
    // Switched off (225) it opens; 221 takes the key lock off.
    bicho->RecibeMensaje(225, nullptr);
    bicho->RecibeMensaje(221, nullptr);
    EXPECT_FALSE(d.electrificada);
    EXPECT_FALSE(d.cerrada);
    bicho->RecibeMensaje(MSG_PUERTA_SECTOR_ABRIR, soldado);
    ASSERT_TRUE(HastaEstado(ComporPuertaSector::ESTADO_ABIERTA));
    // Shut to all (142): it closes and no one may open it; 143 lets them again.
    bicho->RecibeMensaje(MSG_PUERTA_SECTOR_CERRAR_A_TODOS, nullptr);
    EXPECT_EQ(puerta->GetEstado(), ComporPuertaSector::ESTADO_CERRANDO);
    EXPECT_TRUE(d.atrancada);
    CObjetivoMano o;
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(bicho, soldado, &o));
    EXPECT_TRUE(o.barra);
    EXPECT_FALSE(o.puedeAbrir);
    bicho->RecibeMensaje(MSG_PUERTA_SECTOR_ABRIR_A_TODOS, nullptr);
    EXPECT_FALSE(d.atrancada);
    ASSERT_TRUE(HastaEstado(ComporPuertaSector::ESTADO_CERRADA));
    // Forcing lowers the steps of every later move by two, each time, and leaves it ajar.
    for (int32_t pasos : {10, 8}) {
        bicho->RecibeMensaje(129, nullptr);
        EXPECT_EQ(puerta->GetPasos(), pasos);
        ASSERT_TRUE(HastaEstado(ComporPuertaSector::ESTADO_CERRADA));
    }
    EXPECT_NE(d.anguloHoja, 0u) << "ajar";
}

TEST_F(PuertaInterior, AKeyLockedDoorIsUnlockedOnTheWayOnlyWhereTheSidePlaysWithoutKeys) {
    ASSERT_TRUE(Carga("CANDADA"));
    trazas.clear();
    ASSERT_EQ(Ordena(V_ABRE_CIERRA_PUERTA_INTERIOR, bicho), 0);
    ASSERT_TRUE(HastaEstado(ComporPuertaSector::ESTADO_ABIERTA)) << Trazas();
    EXPECT_FALSE(puerta->GetDatos().cerrada) << "unlocked before it was opened";
    EXPECT_EQ(Cuenta("PuertaSector PUERTA_TRASTERO: desbloqueada"), 1) << Trazas();
}

TEST_F(PuertaInterior, AnOrderForAnOpenDoorGoneFromTheWorldEndsTheAction) {
    ASSERT_TRUE(Carga());
    ASSERT_EQ(Ordena(V_ABRE_CIERRA_PUERTA_INTERIOR, bicho), 0);
    Tick(2);
    AUAbrirPuertaInterior* a = Accion();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->IsActiva());
    GetMundo()->RemoveBicho(bicho);
    ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); })) << Trazas();
    EXPECT_EQ(Cuenta("AUAbrirPuertaInterior: SOLDADO_1 deja la puerta (ya no esta)"), 1) << Trazas();
}

TEST_F(PuertaInterior, TheLockpickForcesALockedDoorFromTheSoldiersSide) {
    ASSERT_TRUE(Carga());
    puerta->GetDatos().bloqueada = 1;
    // The soldier's knife stands in for a lockpick.
    Bicho("CUCHILLO_1")->SetTipoObjeto(TPB_GANZUA, nullptr);
    trazas.clear();
    ASSERT_EQ(Ordena(V_FUERZA_CERRADURA, bicho), 0);
    ASSERT_TRUE(TickHasta([&] { return !puerta->GetDatos().bloqueada; }, 400)) << Trazas();
    EXPECT_EQ(puerta->GetEstado(), ComporPuertaSector::ESTADO_FORZADA);
    EXPECT_EQ(Cuenta("AUForzarCerradura: SOLDADO_1 fuerza PUERTA_TRASTERO"), 1) << Trazas();
    // He picked it from the room he stood in, north of the door.
    EXPECT_LT(soldado->GetPosicion()[1], 205.0f);
}
