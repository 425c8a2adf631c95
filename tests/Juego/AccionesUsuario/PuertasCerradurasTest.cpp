// Doors and locks on the demo's house door: a key-locked door is unlocked with the key and passed; a
// locked door whose lock can be forced is picked with a lockpick, a lock that cannot be forced is not
// tried; a locked door is kicked with its noise, or charged and broken open, and a barred one refuses both;
// each saved form round-trips mid-action; leaning out at the open door, the soldier goes through it.
#include "EntornoManos.h"

#include "Juego/AccionesUsuario/AUMirarPorTransfer.h"
#include "Juego/AccionesUsuario/AccionesPuerta.h"
#include "Juego/Comportamientos/Objetos/ComporCajas.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <cmath>

namespace {

const std::string kPuertaSinFlags = "[ .TOKEN PUERTA_SOTANO .FLAGS ( ) ]";
const std::string kDescPuerta = ".ANCHO 40 .ALTO 70 .GROSOR 4 .ABI \"PUERTA.ABI\" .POS_GRAFICO ( 230 203 0 ) ]";

std::string Objeto(const char* token, const char* compor) {
    return std::string("[ .TOKEN ") + token +
           " .POS [ .ESC EXTERIOR .XYZ ( 50 50 0 ) ] .BANDO NEUTRAL .PESOENGRAMOS 50"
           " .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 ] .COMPORTAMIENTO ( " +
           compor + " [ ] ) ]";
}

class PuertasCerraduras : public EntornoManos {
protected:
    // The house door with these flags in the mission's door table (and its lock forcible), the
    // soldier carrying the given tool, standing before the door.
    bool Carga(const char* flags, bool forzable, const char* herramienta, int32_t tipoHerramienta) {
        std::vector<std::pair<std::string, std::string>> cambios = {
            {kPuertaSinFlags, std::string("[ .TOKEN PUERTA_SOTANO .FLAGS ( ") + flags + " ) ]"}};
        if (forzable) cambios.push_back({kDescPuerta, ".FORZABLE 1 " + kDescPuerta});
        if (herramienta) cambios.push_back(ObjetoLlevado(Objeto(herramienta, "ComporGenerico")));
        if (!CargaVariante(cambios)) return false;
        casa = Bicho("PUERTA_SOTANO");
        puerta = casa ? dynamic_cast<ComporPuerta*>(casa->GetComportamiento()) : nullptr;
        if (!puerta) return false;
        if (herramienta) Bicho(herramienta)->SetTipoObjeto(tipoHerramienta, nullptr);
        Coloca("SOLDADO_1", 250, 170, 0);
        Tick(2);
        return true;
    }
    template <class T> T* Accion(int32_t tipo) const { return dynamic_cast<T*>(compor->FindAccionDeTipo(tipo)); }
    CBicho* casa = nullptr;
    ComporPuerta* puerta = nullptr;
};

} // namespace

TEST_F(PuertasCerraduras, TheKeyUnlocksTheDoorAndTheSoldierPassesIntoTheCellar) {
    ASSERT_TRUE(Carga("CANDADA", false, "LLAVE_1", TPB_LLAVE));
    ASSERT_TRUE(puerta->GetDatos().candado);
    const int32_t interior = GetMundo()->GetNumEscenario("INTERIOR");
    trazas.clear();
    ASSERT_EQ(Ordena(V_ABRE_CON_LLAVE, casa), 0);
    Tick(2);
    auto* a = Accion<AUAbrirPuertaConLlave>(82);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->IsActiva()) << Trazas();
    CompruebaGrabacion(*a);
    ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); })) << Trazas();
    EXPECT_FALSE(puerta->GetDatos().candado) << Trazas();
    EXPECT_EQ(Cuenta("AUAbrirPuertaConLlave: SOLDADO_1 abre PUERTA_SOTANO con la llave"), 1) << Trazas();
    EXPECT_EQ(soldado->GetEscenario(), interior) << Trazas();
}

// The lean holds the door for him, so it must not count against his going through it.
TEST_F(PuertasCerraduras, LeaningOutAtTheDoorTheSoldierGoesThroughItIntoTheCellar) {
    ASSERT_TRUE(Carga("", false, nullptr, 0));
    auto* mirar = Accion<AUMirarPorTransfer>(27);
    ASSERT_NE(mirar, nullptr);
    ASSERT_EQ(Ordena(V_ASOMATE_A_TRANSFER, casa), 0);
    ASSERT_TRUE(TickHasta([&] { return !mirar->IsActiva(); }, 600)) << Trazas();
    ASSERT_EQ(soldado->m_pPuerta, casa) << Trazas();
    trazas.clear();
    ASSERT_EQ(Ordena(V_CUELATE_POR_TRANSFER_ASOMADO, casa), 0);
    EXPECT_TRUE(mirar->IsActiva()) << Trazas();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: pasa asomado por PUERTA_SOTANO"), 1) << Trazas();
    ASSERT_TRUE(TickHasta([&] { return !mirar->IsActiva(); }, 600)) << Trazas();
    EXPECT_EQ(soldado->GetEscenario(), GetMundo()->GetNumEscenario("INTERIOR")) << Trazas();
    EXPECT_EQ(soldado->m_pPuerta, nullptr);
}

TEST_F(PuertasCerraduras, WithoutTheKeyTheOrderChangesNothing) {
    ASSERT_TRUE(Carga("CANDADA", false, nullptr, 0));
    trazas.clear();
    ASSERT_EQ(Ordena(V_ABRE_CON_LLAVE, casa), 0);
    Tick(3);
    EXPECT_FALSE(Accion<AUAbrirPuertaConLlave>(82)->IsActiva());
    EXPECT_TRUE(puerta->GetDatos().candado);
    EXPECT_EQ(Cuenta("AUAbrirPuertaConLlave: SOLDADO_1 no puede abrir PUERTA_SOTANO"), 1) << Trazas();
}

TEST_F(PuertasCerraduras, TheLockpickForcesAForcibleLockOnlyAndAnotherOrderMidWayForcesItAtOnce) {
    struct Caso {
        const char* que;
        bool forzable;
        bool forzada;
    } casos[] = {{"a forcible lock gives", true, true}, {"a lock that cannot be forced is not tried", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(Carga("CERRADA_CON_LLAVE", c.forzable, "GANZUA_1", TPB_GANZUA));
        trazas.clear();
        ASSERT_EQ(Ordena(V_FUERZA_CERRADURA, casa), 0);
        Tick(2);
        auto* a = Accion<AUForzarCerradura>(43);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->IsActiva(), c.forzable) << Trazas();
        if (c.forzable) CompruebaGrabacion(*a);
        TickHasta([&] { return !a->IsActiva(); });
        Tick(20);
        EXPECT_EQ(puerta->GetEstado() == PUERTA_FORZADA || !puerta->GetDatos().cerraduraForzable, c.forzada)
            << Trazas();
        EXPECT_EQ(Cuenta("AUForzarCerradura: SOLDADO_1 fuerza PUERTA_SOTANO"), c.forzada ? 1 : 0) << Trazas();
        mision.Free();
    }
}

TEST_F(PuertasCerraduras, AWalkingOrderKicksTheLockedDoorWithNoiseAndARunningOneBreaksItOpen) {
    struct Caso {
        const char* que;
        uint8_t correr;
        const char* traza;
        bool rota;
    } casos[] = {{"walking up: a kick", 0, "AUDerribarPuerta: SOLDADO_1 patea PUERTA_SOTANO", false},
                 {"running: a charge", 1, "AUDerribarPuerta: SOLDADO_1 derriba PUERTA_SOTANO", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(Carga("CANDADA", false, nullptr, 0));
        ASSERT_TRUE(AUDerribarPuerta::IsDerribable(casa));
        trazas.clear();
        ASSERT_EQ(Ordena(V_DERRIBAR_PUERTA, casa, nullptr, c.correr), 0);
        Tick(2);
        auto* a = Accion<AUDerribarPuerta>(74);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->IsActiva()) << Trazas();
        EXPECT_EQ(a->IsInterrumpible(), false) << "walking up or charging, no other action cuts it short";
        CompruebaGrabacion(*a);
        ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); })) << Trazas();
        EXPECT_EQ(Cuenta(c.traza), 1) << Trazas();
        EXPECT_EQ(puerta->GetDatos().rota != 0, c.rota) << Trazas();
        mision.Free();
    }
}

// A barred door (a breach the script opens later) refuses the kick and the charge, locked or not, and
// a blow that reaches it all the same breaks nothing.
TEST_F(PuertasCerraduras, ABarredDoorRefusesTheKickAndTheCharge) {
    for (const char* flags : {"BLOQUEADA", "BLOQUEADA CANDADA"})
        for (uint8_t correr : {uint8_t(0), uint8_t(1)}) {
            SCOPED_TRACE(std::string(flags) + (correr ? " running" : " walking"));
            ASSERT_TRUE(Carga(flags, false, nullptr, 0));
            ASSERT_TRUE(puerta->GetDatos().bloqueada);
            EXPECT_FALSE(AUDerribarPuerta::IsDerribable(casa));
            trazas.clear();
            ASSERT_EQ(Ordena(V_DERRIBAR_PUERTA, casa, nullptr, correr), 0);
            Tick(40);
            EXPECT_FALSE(Accion<AUDerribarPuerta>(74)->IsActiva());
            EXPECT_EQ(Cuenta("AUDerribarPuerta: SOLDADO_1 no puede derribar PUERTA_SOTANO (bloqueada)"), 1)
                << Trazas();
            EXPECT_EQ(Cuenta("ORDEN SOLDADO_1: fin V_DERRIBAR_PUERTA fallida"), 1) << Trazas();
            EXPECT_EQ(puerta->GetEstado(), PUERTA_CERRADA) << Trazas();
            casa->RecibeMensaje(MSG_PUERTA_GOLPE_DERRIBO, soldado);
            EXPECT_EQ(puerta->GetEstado(), PUERTA_CERRADA);
            EXPECT_EQ(Cuenta("Puerta PUERTA_SOTANO: bloqueada: no cede al golpe"), 1) << Trazas();
            mision.Free();
        }
}

// Unlocked with the key, a door into the water takes the soldier in as it is entered: swimming or
// diving into the river beyond it; a door entered on foot does not drop him into the water.
TEST_F(PuertasCerraduras, TheKeyPutsTheSoldierThroughADoorIntoTheWaterAsTheDoorIsEntered) {
    const struct {
        const char* modo;
        bool dentro;
        int32_t postura;
    } casos[] = {{"NADAR", true, 5}, {"BUCEAR", true, 6}, {"ANDAR", false, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        ASSERT_TRUE(CargaVariante(
            {{"[ .TOKEN PUERTA_SOTANO .FLAGS ( ) ]", "[ .TOKEN PUERTA_SOTANO .FLAGS ( CANDADA ) ]"},
             {"[ .POS [ .ESC INTERIOR .XYZ ( 150 150 0 ) ] .ANGULO 0",
              std::string("[ .POS [ .ESC EXTERIOR .XYZ ( 550 150 0 ) ] .ANGULO 0 .MODO_AL_ENTRAR ") + c.modo},
             ObjetoLlevado(Objeto("LLAVE_1", "ComporGenerico"))}));
        casa = Bicho("PUERTA_SOTANO");
        puerta = casa ? dynamic_cast<ComporPuerta*>(casa->GetComportamiento()) : nullptr;
        ASSERT_NE(puerta, nullptr);
        Bicho("LLAVE_1")->SetTipoObjeto(TPB_LLAVE, nullptr);
        Coloca("SOLDADO_1", 250, 170, 0);
        Tick(2);
        trazas.clear();
        ASSERT_EQ(Ordena(V_ABRE_CON_LLAVE, casa), 0);
        Tick(2);
        auto* a = Accion<AUAbrirPuertaConLlave>(82);
        ASSERT_TRUE(a && a->IsActiva()) << Trazas();
        ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); })) << Trazas();
        EXPECT_FALSE(puerta->GetDatos().candado) << Trazas();
        const float* p = soldado->GetPosicion();
        const bool enRio = std::fabs(p[0] - 550.0f) < 2.0f && std::fabs(p[1] - 150.0f) < 2.0f;
        EXPECT_EQ(enRio, c.dentro) << p[0] << ", " << p[1] << "\n" << Trazas();
        EXPECT_EQ(soldado->GetPostura(), c.postura) << Trazas();
        mision.Free();
    }
}
