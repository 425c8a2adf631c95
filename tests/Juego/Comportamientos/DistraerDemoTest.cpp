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

TEST_F(DistraerDemo, TheGuardListensToTheUnitLooksAndWalksWherePointedAndGoesBackWhenLeftAlone) {
    ComporAlemanScript* s = Soldado("CENTINELA");
    CActividadesSoldado& a = s->GetActividades();
    accion.SetModoDistraccion(2);
    Ordena(V_DISTRAE_A_BICHO, guardia);
    Lleva();
    Tick(30);
    EXPECT_EQ(Cuenta("Soldado CENTINELA: modo 2 actividad 3: distraido por SOLDADO_1"), 1) << Todo();
    EXPECT_EQ(s->GetActividad(), CActividadesSoldado::ACT_MIRAR_DISTRAIDO) << "he listens while the unit talks";
    EXPECT_EQ(a.GetPasoDistraido(), 2);

    const float punto[3] = {520.0f, 120.0f, 0.0f};
    Ordena(V_ORDENA_MIRAR, nullptr, punto);
    EXPECT_EQ(accion.GetFase(), AUDistraerAleman::FASE_GIRANDO);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: manda mirar"), 0);
    Lleva();
    Tick();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: manda mirar a CENTINELA"), 1);
    EXPECT_EQ(Cuenta("Soldado CENTINELA: modo 2 actividad 3: mira el punto (520 120)"), 1) << Todo();
    EXPECT_EQ(Frases().back(), "ESVA");

    const float cerca[3] = {470.0f, 170.0f, 0.0f};
    Ordena(V_ORDENA_IR_A_PUNTO, nullptr, cerca);
    Lleva();
    Tick();
    EXPECT_EQ(Frases().back(), "ESMA");
    EXPECT_EQ(Cuenta("Soldado CENTINELA: modo 2 actividad 3: va al punto (470 170)"), 1) << Todo();
    EXPECT_EQ(a.GetPasoDistraido(), 1) << "walking";
    EXPECT_EQ(compor->GetDistraido(), guardia);
    // The guard at work saves and loads byte for byte; every cut fails.
    CFlujoPrueba f;
    ASSERT_EQ(s->Serialize(1, &f), 0);
    const std::vector<uint8_t> bytes = f.Datos();
    CFlujoPrueba l(bytes);
    ASSERT_EQ(s->Serialize(0, &l), 0);
    CFlujoPrueba g;
    ASSERT_EQ(s->Serialize(1, &g), 0);
    EXPECT_EQ(g.Datos(), bytes);
    for (size_t k : {bytes.size() - 1, bytes.size() - 30}) {
        ComporAlemanScript otro;
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(k)));
        EXPECT_NE(otro.Serialize(0, &corto), 0) << k;
    }
    // A look request while he walks stops the walk first.
    Ordena(V_ORDENA_MIRAR, nullptr, punto);
    Lleva();
    Tick();
    EXPECT_EQ(a.GetPasoDistraido(), 2);
    EXPECT_NE(s->GetGestorMovimiento()->GetEstado(), GESTOR_EN_MARCHA);

    // Left alone, he looks where he was told a while, then goes back to his post and says so to no one.
    Ordena(V_DEJA_DE_DISTRAER);
    int t = 0;
    while (t < 400 && s->GetActividad() == CActividadesSoldado::ACT_MIRAR_DISTRAIDO) {
        Tick();
        ++t;
    }
    EXPECT_GT(t, 50) << "the look's countdown runs first";
    EXPECT_NE(s->GetActividad(), CActividadesSoldado::ACT_MIRAR_DISTRAIDO) << Todo();
    EXPECT_EQ(Cuenta("Soldado CENTINELA: modo 2 actividad 3: se cansa de mirar"), 1) << Todo();

    // A guard who will not be addressed any more ends the distraction, with or without an action.
    compor->SetDistraido(guardia);
    compor->RecibeMensaje(MSG_DISTRACCION_RECHAZADA, nullptr);
    EXPECT_EQ(compor->GetDistraido(), nullptr);
}

TEST_F(DistraerDemo, AUnitThatGivesItselfAwayIsInvestigatedAndABusyGuardRefuses) {
    ComporAlemanScript* s = Soldado("CENTINELA");
    Ordena(V_DISTRAE_A_BICHO, guardia);
    Lleva();
    Tick();
    ASSERT_EQ(s->GetActividad(), CActividadesSoldado::ACT_MIRAR_DISTRAIDO) << Todo();
    soldado->Flags(1) |= 1u << 1;
    Tick();
    EXPECT_EQ(Cuenta("Soldado CENTINELA: modo 2 actividad 3: sospecha de SOLDADO_1"), 1) << Todo();
    EXPECT_EQ(s->GetActividad(), CActividadesSoldado::ACT_INVESTIGAR);
    EXPECT_EQ(compor->GetDistraido(), nullptr) << "leaving the look tells the unit";
    // About something of his own, he refuses to be addressed.
    soldado->Flags(1) &= ~(1u << 1);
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
