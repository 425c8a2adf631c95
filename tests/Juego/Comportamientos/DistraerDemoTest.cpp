// Distracting the demo's guard: the unit walks up or turns, tells the guard, keeps him as its
// distracted soldier and, by rank, says the distraction lines in turn; pointing orders him to look or
// go; a walk away keeps a seduction but ends a distraction by rank; the action is saved mid-way.
#include "EntornoEnemigo.h"

#include "IdaYVueltaAccion.h"
#include "../FlujoPrueba.h"
#include "Juego/AccionesUsuario/AUDistraerAleman.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Contratos/MensajesDistraccion.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <string>
#include <vector>

namespace {

class DistraerDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemo());
        SinNino();
        soldado = Bicho("SOLDADO_1");
        guardia = Bicho("CENTINELA");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        accion.Load(nullptr);
        ASSERT_EQ(accion.Attach(soldado, compor), 0);
        Coloca("SOLDADO_1", 450.0f, 200.0f, 0.0f);
        Tick(2);
        trazas.clear();
    }
    void TearDown() override {
        accion.End(FIN_PROPIO);
        compor->SetDistraido(nullptr);
        EntornoEnemigo::TearDown();
    }
    // The action is not in the demo unit's list: it is driven here as its owner would.
    void Ordena(int32_t verbo, CBicho* objetivo = nullptr, const float* punto = nullptr) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, objetivo);
        if (punto) {
            // The sector a click there would pick.
            CMundo* mundo = GetMundo();
            o.SetPunto(0, {punto[0], punto[1], punto[2]});
            o.SetRef(3, mundo->GetSectorBajo(mundo->GetNumEscenario("EXTERIOR"), punto));
        }
        accion.Start(&o);
    }
    int Lleva(int limite = 300) {
        int t = 0;
        for (; t < limite && accion.IsActiva(); ++t) {
            Tick();
            accion.Tick();
        }
        return t;
    }
    std::vector<std::string> Frases() const {
        std::vector<std::string> r;
        for (const std::string& l : trazas)
            if (auto p = l.find("Accion de SOLDADO_1: dice "); p != std::string::npos) r.push_back(l.substr(p + 26, 4));
        return r;
    }

    CBicho* soldado = nullptr;
    CBicho* guardia = nullptr;
    ComporUsuario* compor = nullptr;
    AUDistraerAleman accion;
};

TEST_F(DistraerDemo, DistractionInTurn) {
    struct Caso {
        int32_t modo;
        std::vector<std::string> frases;
    };
    const Caso casos[] = {
        {0, {}},
        {1, {}},
        {2, {"ESE1", "ESE2", "ESE3", "ESE1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        trazas.clear();
        accion.SetModoDistraccion(c.modo);
        for (int i = 0; i < 4; ++i) {
            Ordena(V_DISTRAE_A_BICHO, guardia);
            Lleva();
            ASSERT_FALSE(accion.IsActiva());
            EXPECT_EQ(compor->GetDistraido(), guardia);
            EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_ENLAZADO);
        }
        EXPECT_EQ(Cuenta("Accion de SOLDADO_1: distrae a CENTINELA"), 4);
        EXPECT_EQ(Frases(), c.frases);
        Ordena(V_DEJA_DE_DISTRAER);
        EXPECT_EQ(compor->GetDistraido(), nullptr);
        EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_NORMAL);
    }
}

TEST_F(DistraerDemo, TheGuardListensAndTheUnitPointsHimToLookOrGo) {
    accion.SetModoDistraccion(2);
    Ordena(V_DISTRAE_A_BICHO, guardia);
    Lleva();
    Tick();
    EXPECT_EQ(Cuenta("Soldado CENTINELA: modo 2 actividad 3: distraido por SOLDADO_1"), 1) << Todo();

    // The demo unit is recognised at a glance (no disguise), so the guard soon turns on it; the
    // pointing orders are the unit's side.
    const float punto[3] = {520.0f, 120.0f, 0.0f};
    compor->SetDistraido(guardia);
    Ordena(V_ORDENA_MIRAR, nullptr, punto);
    EXPECT_EQ(accion.GetFase(), AUDistraerAleman::FASE_GIRANDO);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: manda mirar"), 0);
    Lleva();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: manda mirar a CENTINELA"), 1);
    EXPECT_EQ(Frases().back(), "ESVA");
    compor->SetDistraido(guardia);
    Ordena(V_ORDENA_IR_A_PUNTO, nullptr, punto);
    Lleva();
    EXPECT_EQ(Frases().back(), "ESMA");

    // A guard who will not be addressed any more ends the distraction, with or without an action.
    compor->SetDistraido(guardia);
    compor->RecibeMensaje(MSG_DISTRACCION_RECHAZADA, nullptr);
    EXPECT_EQ(compor->GetDistraido(), nullptr);
}

TEST_F(DistraerDemo, ABusyGuardRefuses) {
    ComporAlemanScript* s = Soldado("CENTINELA");
    s->GetActividades().StartInvestigar([&] {
        CRegistroEstimulo e;
        e.SetBicho(Bicho("SOLDADO_2"));
        return e;
    }());
    trazas.clear();
    Ordena(V_DISTRAE_A_BICHO, guardia);
    Lleva();
    EXPECT_EQ(Cuenta("Soldado CENTINELA: no se deja distraer por SOLDADO_1"), 1) << Todo();
    EXPECT_EQ(compor->GetDistraido(), nullptr);
}

TEST_F(DistraerDemo, OrdersWithoutADistractedSoldierOrAPointFail) {
    const float punto[3] = {520.0f, 120.0f, 0.0f};
    for (int32_t verbo : {V_ORDENA_MIRAR, V_ORDENA_IR_A_PUNTO}) {
        trazas.clear();
        Ordena(verbo, nullptr, punto);
        EXPECT_FALSE(accion.IsActiva());
        EXPECT_EQ(accion.GetResultado(), CAccionUsuario::RESULTADO_FALLIDO);
        EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no distrae: nadie distraido"), 1);
    }
    Ordena(V_DISTRAE_A_BICHO, nullptr);
    EXPECT_EQ(accion.GetResultado(), CAccionUsuario::RESULTADO_FALLIDO);
    // The interrogation verbs reach this type but are not taken.
    COrdenBicho o;
    o.Verbo = V_PREGUNTA_A_BICHO;
    EXPECT_FALSE(accion.OnNuevaOrden(&o));
}

TEST_F(DistraerDemo, WalkingAwayKeepsASeductionButNotRank) {
    const float lejos[3] = {450.0f, 260.0f, 0.0f};
    for (int32_t modo : {1, 2}) {
        SCOPED_TRACE(modo);
        accion.SetModoDistraccion(modo);
        Coloca("SOLDADO_1", 450.0f, 200.0f, 0.0f);
        Ordena(V_DISTRAE_A_BICHO, guardia);
        Lleva();
        ASSERT_EQ(compor->GetDistraido(), guardia);
        Ordena(V_VETE_A_PUNTO_DISTRAYENDO, nullptr, lejos);
        ASSERT_EQ(accion.GetFase(), AUDistraerAleman::FASE_ALEJANDOSE) << Todo();
        EXPECT_EQ(compor->GetDistraido(), modo == 1 ? guardia : nullptr);
        Ordena(V_DEJA_DE_IR);
        EXPECT_EQ(accion.GetFase(), AUDistraerAleman::FASE_FRENANDO_ALEJAMIENTO);
        Lleva();
        EXPECT_FALSE(accion.IsActiva());
        compor->SetDistraido(nullptr);
    }
}

TEST_F(DistraerDemo, SavedMidWay) {
    // Nobody else sees the walk: the corporal would tell the sentry what he saw.
    SinGuardiaCasa();
    GetMundo()->RemoveBichoListas(Bicho("CENTINELA_2"), 0xFFFFu);
    Coloca("SOLDADO_1", 300.0f, 300.0f, 0.0f);
    Ordena(V_DISTRAE_A_BICHO, guardia);
    ASSERT_EQ(accion.GetFase(), AUDistraerAleman::FASE_ACERCANDOSE) << Todo();
    Tick();
    accion.Tick();
    CompruebaIdaYVueltaAccion(&accion);
    Lleva();
    EXPECT_EQ(compor->GetDistraido(), guardia);
    const float punto[3] = {520.0f, 120.0f, 0.0f};
    Ordena(V_ORDENA_IR_A_PUNTO, nullptr, punto);
    ASSERT_EQ(accion.GetFase(), AUDistraerAleman::FASE_GIRANDO);
    CompruebaIdaYVueltaAccion(&accion);
}

} // namespace
