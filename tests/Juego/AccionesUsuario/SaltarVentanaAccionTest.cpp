// The village house's upper room: the soldier ordered to jump through its street window walks to it, faces
// out and jumps, and ends on the street with a trace line of each step; the jump chosen for the plain
// jump order follows his abilities and the run flag; a unit on the house's front goes in through the
// upper east window into the room; leaning at the street window he looks out, stops looking, and from
// the lean leaves the window for the street; and he draws and holsters the rifle there.
#include "../Motores/Peaton/EntornoPueblo.h"

#include "Juego/AccionesUsuario/AUApuntarPorTransfer.h"
#include "Juego/AccionesUsuario/AUMirarPorTransfer.h"
#include "Juego/AccionesUsuario/AUSaltarPorTransfer.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

class SaltarVentanaAccion : public EntornoPueblo {
protected:
    void SetUp() override {
        EntornoPueblo::SetUp();
        ventana = Bicho("VENTANA_SALTO");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_TRUE(ventana && compor);
        accion = dynamic_cast<AUSaltarPorTransfer*>(compor->FindAccionTipo(29));
        ASSERT_NE(accion, nullptr);
        CMundo* mundo = GetMundo();
        casa = mundo->GetNumEscenario("CASA");
        ASSERT_GE(casa, 0);
        const float p[3] = {120.0f, 60.0f, 0.0f};
        soldado->SetPosicionYSector(casa, p, mundo->GetSectorBajo(casa, p));
        Tick(2);
    }
    void Ordena(int32_t verbo, CBicho* objetivo, uint8_t correr) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.Correr = correr;
        o.SetRef(0, objetivo);
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    }
    int32_t casa = -1;
    CBicho* ventana = nullptr;
    ComporUsuario* compor = nullptr;
    AUSaltarPorTransfer* accion = nullptr;
};

TEST_F(SaltarVentanaAccion, ElSoldadoVaALaVentanaSaltaYAcabaEnLaCalle) {
    trazas.clear();
    Ordena(V_SALTA_POR_TRANSFER, ventana, 1);
    Tick();
    ASSERT_TRUE(accion->IsActiva()) << Todo();
    int t = 0;
    for (; t < 800 && accion->IsActiva(); ++t)
        Tick();
    ASSERT_FALSE(accion->IsActiva()) << Todo();
    const CInfoVentana* info = GetInfoVentana(ventana);
    EXPECT_EQ(GetMundo()->GetNumEscenario("PUEBLO"), soldado->GetEscenario()) << Todo();
    EXPECT_NEAR(info->aterrizaje.pos[0], soldado->GetPosicion()[0], 0.5f);
    EXPECT_NEAR(info->aterrizaje.pos[1], soldado->GetPosicion()[1], 0.5f);
    EXPECT_EQ(1, soldado->GetPostura());
    for (const char* linea : {"Accion de SOLDADO_1: va a saltar por VENTANA_SALTO",
                              "Accion de SOLDADO_1: salta por VENTANA_SALTO con impulso",
                              "PEATON SOLDADO_1: toma impulso en VENTANA_SALTO",
                              "Accion de SOLDADO_1: aterriza tras saltar por VENTANA_SALTO"})
        EXPECT_EQ(1, Cuenta(linea)) << linea << "\n" << Todo();
}

TEST_F(SaltarVentanaAccion, AlCanalonCuelgaHastaEntrarPorLaVentanaOSoltarse) {
    CBicho* canalon = Bicho("VENTANA_CANALON");
    ASSERT_TRUE(canalon);
    const auto alCanalon = [&] {
        Ordena(V_SALTA_POR_TRANSFER, canalon, 0);
        for (int t = 0; t < 800 && accion->GetFase() != AUSaltarPorTransfer::FASE_CANALON && accion->IsActiva(); ++t)
            Tick();
        ASSERT_EQ(AUSaltarPorTransfer::FASE_CANALON, accion->GetFase()) << Todo();
        EXPECT_EQ(22, soldado->GetPostura());
        // Hanging, no other order takes him off.
        EXPECT_FALSE(accion->IsInterrumpible());
    };
    // In through the window beside him.
    alCanalon();
    Ordena(V_CUELATE_POR_TRANSFER_DESDE_CANALON, Bicho("VENTANA_ALTA_2"), 0);
    for (int t = 0; t < 100 && accion->IsActiva(); ++t)
        Tick();
    EXPECT_FALSE(accion->IsActiva()) << Todo();
    EXPECT_EQ(casa, soldado->GetEscenario());
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: entra por VENTANA_ALTA_2 desde el canalon")) << Todo();
    // Struck while hanging he lets go and falls to the street.
    trazas.clear();
    alCanalon();
    accion->RecibeMensaje(MSG_IMPACTO, nullptr);
    EXPECT_EQ(AUSaltarPorTransfer::FASE_SOLTANDO, accion->GetFase()) << Todo();
    for (int t = 0; t < 400 && accion->IsActiva(); ++t)
        Tick();
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(GetMundo()->GetNumEscenario("PUEBLO"), soldado->GetEscenario());
    EXPECT_NEAR(0.0f, soldado->GetPosicion()[2], 0.01f);
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: se suelta del canalon")) << Todo();
}

TEST_F(SaltarVentanaAccion, ElSaltoElegidoSigueSusCapacidadesYLaCarrera) {
    InfoManejable* info = &compor->GetInfo();
    // Next to the window, as the jump is judged once he has walked there.
    const float p[3] = {35.0f, 14.0f, 0.0f};
    soldado->SetPosicionYSector(casa, p, GetMundo()->GetSectorBajo(casa, p));
    Tick(2);
    const uint32_t capacidades = info->flagsEstado2;
    struct {
        uint32_t quita;
        bool correr;
        int32_t verbo;
    } casos[] = {
        {0, true, V_SALTA_POR_VENTANA_CON_IMPULSO},
        // Without the run flag the run-up comes last, and this window offers nothing else.
        {0, false, V_SALTA_POR_VENTANA_CON_IMPULSO},
        // Unable to jump with a run-up, he is offered no jump through this window.
        {0x20, true, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.verbo);
        info->flagsEstado2 = capacidades & ~c.quita;
        EXPECT_EQ(c.verbo, AUSaltarPorTransfer::SeleccionaSaltoVentana(soldado, ventana, c.correr));
    }
    // A window of the street is not one he can use from the room.
    info->flagsEstado2 = capacidades;
    EXPECT_EQ(0, AUSaltarPorTransfer::SeleccionaSaltoVentana(soldado, Bicho("VENTANA_ALTA_1"), true));
}

TEST_F(SaltarVentanaAccion, DesdeLaFachadaEntraPorLaVentanaAltaALaHabitacion) {
    Pon(255.0f, 180.0f);
    Agarrate();
    // Up to the upper window's height, then in.
    for (int i = 0; i < 200 && soldado->GetPosicion()[2] < 75.0f; ++i) {
        motor->MoverFachadaC(1, 1);
        Tick();
    }
    Hasta(100);
    trazas.clear();
    CBicho* alta = Bicho("VENTANA_ALTA_2");
    motor->EntrarVentanaFachada(reinterpret_cast<intptr_t>(alta));
    ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
    Hasta(400);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(casa, soldado->GetEscenario());
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: dentro por VENTANA_ALTA_2")) << Todo();
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_EQ(0, frente->GetNumOcupantes());
}

TEST_F(SaltarVentanaAccion, SeAsomaALaVentanaDejaDeMirarYSaleDeEllaALaCalle) {
    auto* mirar = dynamic_cast<AUMirarPorTransfer*>(compor->FindAccionTipo(27));
    ASSERT_NE(mirar, nullptr);
    CInfoVentana* info = GetInfoVentana(ventana);
    const auto asomate = [&] {
        trazas.clear();
        Ordena(V_ASOMATE_A_TRANSFER, ventana, 0);
        Tick();
        for (int t = 0; t < 600 && mirar->IsActiva(); ++t)
            Tick();
        ASSERT_FALSE(mirar->IsActiva()) << Todo();
        // Idle, but leaning at the window with the look open: the street lies in another scenario.
        EXPECT_TRUE(mirar->IsMirando()) << Todo();
        EXPECT_EQ(ventana, soldado->m_pVentana);
        EXPECT_TRUE(info->IsDisabled());
        EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: mira por VENTANA_SALTO en la vista -1")) << Todo();
    };
    asomate();
    Ordena(V_DEJA_DE_ASOMARTE, nullptr, 0);
    Tick(2);
    EXPECT_FALSE(mirar->IsMirando());
    EXPECT_EQ(nullptr, soldado->m_pVentana);
    EXPECT_FALSE(info->IsDisabled());
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: deja de mirar por VENTANA_SALTO")) << Todo();
    // Leaning again, and out of the window to the street with a run-up.
    asomate();
    Ordena(V_SAL_DE_VENTANA_A_SUELO, ventana, 0);
    Tick();
    for (int t = 0; t < 600 && mirar->IsActiva(); ++t)
        Tick();
    EXPECT_EQ(GetMundo()->GetNumEscenario("PUEBLO"), soldado->GetEscenario()) << Todo();
    EXPECT_NEAR(info->aterrizaje.pos[1], soldado->GetPosicion()[1], 0.5f);
    EXPECT_EQ(nullptr, soldado->m_pVentana);
    EXPECT_FALSE(info->IsDisabled());
}

TEST_F(SaltarVentanaAccion, SacaElRifleEnLaVentanaYLoGuarda) {
    auto* apuntar = dynamic_cast<AUApuntarPorTransfer*>(compor->FindAccionTipo(28));
    ASSERT_NE(apuntar, nullptr);
    trazas.clear();
    Ordena(V_APUNTA_RIFLE_POR_VENTANA, nullptr, 0);
    for (int t = 0; t < 100 && apuntar->GetFase() != AUApuntarPorTransfer::FASE_LISTO; ++t)
        Tick();
    ASSERT_EQ(AUApuntarPorTransfer::FASE_LISTO, apuntar->GetFase()) << Todo();
    Ordena(V_DEJA_DE_APUNTAR_POR_TRANSFER, nullptr, 0);
    for (int t = 0; t < 100 && apuntar->IsActiva(); ++t)
        Tick();
    EXPECT_FALSE(apuntar->IsActiva()) << Todo();
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: saca el rifle en la ventana"));
    EXPECT_EQ(1, Cuenta("Accion de SOLDADO_1: guarda el rifle")) << Todo();
}

} // namespace
