// The patrol soldier in the demo's field: the state each order kind puts him in, when a re-sent order
// starts again, the target orders' follow-ups, what every message code does to him, his falls and
// his way back to the column, his death, his patrol's going away and his saved record.
#include "EntornoPatrullero.h"

#include "EngineGrafico/Modelos/CModelo3D.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Motores/CMotor.h"

#include "Interfaz/FabricaPartesInterfaz.h"

#include "../../fuzz/MundoSentidosFuzz.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "tests/Juego/FlujoPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using P = ComporPatrullero;

class Patrullero : public EntornoPatrullero {
protected:
    void SetUp() override {
        EntornoPatrullero::SetUp();
        ASSERT_TRUE(CargaConPatrulleros());
        Tick(2);
        trazas.clear();
    }
    // Ticks until the soldier reaches the state, at most n; true when he did.
    bool Hasta(ComporPatrullero* s, int32_t estado, int n) {
        for (int i = 0; i < n && s->GetEstado() != estado; ++i)
            Tick();
        return s->GetEstado() == estado;
    }
    COrdenSoldado OrdenIr(float x, float y, int32_t tipo = 4) {
        const float p[3] = {x, y, 0.0f};
        CMundo* m = GetMundo();
        return COrdenSoldado(tipo, p, m->GetSectorBajo(m->GetNumEscenario("EXTERIOR"), p), 3.0f, 0, -1);
    }
    COrdenSoldado OrdenObjetivo(int32_t tipo, CBicho* b) {
        CRegistroEstimulo e;
        e.SetBicho(b);
        return COrdenSoldado(tipo, e, 5);
    }
    static void Impacto(CBicho* b, int32_t causa, int32_t valor, CBicho* fuente) {
        CDatosImpacto i;
        i.fuente = fuente;
        i.causa.Set(causa, valor, fuente);
        std::memcpy(i.pos, b->GetPosicion(), sizeof i.pos);
        i.sector = b->GetSector();
        b->RecibeMensaje(MSG_IMPACTO, &i);
    }
};

TEST_F(Patrullero, EachOrderKindStartsItsState) {
    struct Caso {
        int32_t tipo;
        int32_t estado; // -1: the state stays as it was
        bool hecha;     // done by the tick after it was given
    };
    const Caso casos[] = {
        {0, -1, true},  {1, P::E_CONDICION_FUERA, true}, {2, P::E_CONDICION_DENTRO, true},
        {3, P::E_PASO_PROPIO, false}, {9, P::E_ENFUNDADO, true},   {10, P::E_MIRADA, true},
        {11, P::E_GIRAR, false},      {13, P::E_MIRAR_MUERTO, false}, {15, P::E_POSTURA, false},
        {16, P::E_PARADO, true},      {18, P::E_DENTRO_LISTAS, true}, {25, P::E_BUSCAR, false},
        {29, -1, false},              {34, P::E_FLASHEO, true},   {35, -1, true},
        {36, -1, true},               {37, -1, false},            {39, P::E_ANIMACION, false},
    };
    for (const Caso& c : casos) {
        p2->SetOrden(COrdenSoldado(16));
        Tick();
        const int32_t antes = p2->GetEstado();
        COrdenSoldado o(c.tipo);
        if (c.tipo == 39) o.Param1 = -1;
        p2->SetOrden(o);
        EXPECT_EQ(p2->GetEstado(), c.estado < 0 ? antes : c.estado) << "kind " << c.tipo;
        Tick();
        if (c.hecha) {
            EXPECT_TRUE(p2->GetEstadoOrden() & CSoldadoPatrulla::ORDEN_HECHA) << "kind " << c.tipo;
        } else if (c.tipo == 3 || c.tipo == 29 || c.tipo == 37) {
            EXPECT_FALSE(p2->GetEstadoOrden() & CSoldadoPatrulla::ORDEN_HECHA) << "kind " << c.tipo;
        }
    }
    EXPECT_GE(Cuenta("orden 16: entra en el estado 35"), 1) << Lineas();
}

// Aiming at a position: the weapon comes out, then is held aimed there without a shot.
TEST_F(Patrullero, AnAimOrderDrawsThenHoldsTheWeaponOnItsPosition) {
    // Bound again by a patrol whose figure carries a pistol.
    struct PatrullaArmada : PatrullaEspia {
        const char* GetAnimMiembro(const CBicho*) const override { return "XP.ANI"; }
        const char* GetAspectoMiembro(const CBicho*) const override { return "Cabo"; }
    } armada;
    armada.lider = lider;
    std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/UNIFORME_CABO.MAC");
    Escribe("DATA/MACROS/UNIFORME_CABO.MAC", std::string(std::istreambuf_iterator<char>(f), {}));
    ASSERT_EQ(p2->BindPatrulla(&armada), 0) << Lineas();
    ASSERT_TRUE(uno->TieneItemDeTipo(TPB_PISTOLA));
    const COrdenSoldado o = OrdenIr(uno->GetPosicion()[0] + 80.0f, uno->GetPosicion()[1] + 40.0f, 14);
    p2->SetOrden(o);
    EXPECT_EQ(p2->GetEstado(), P::E_APUNTAR_POSICION);
    int t = 0;
    while (t < 100 && !(p2->GetEstadoOrden() & CSoldadoPatrulla::ORDEN_HECHA)) {
        Tick();
        ++t;
    }
    ASSERT_LT(t, 100) << Lineas();
    const CComponenteDisparo& d = p2->GetDisparo();
    EXPECT_TRUE(d.IsDesenfundada());
    EXPECT_EQ(d.GetEstado(), CComponenteDisparo::OBJETIVO_PERDIDO);
    EXPECT_EQ(d.GetTipoObjetivo(), CComponenteDisparo::POSICION);
    EXPECT_EQ(d.GetPose().GetModo(), CControlEnganchePared::MANTENIENDO);
    EXPECT_EQ(Cuenta("dispara"), 0) << Lineas();
    p2->SetPatrulla(&patrulla);
}

TEST_F(Patrullero, MovementOrdersWalkAndReportArrival) {
    struct Caso {
        int32_t tipo;
        int32_t estado;
    };
    // The ordered gait reaches his engine on the walks that keep it, the engine's own on the others.
    COrdenSoldado paso(36);
    paso.Param2 = 7;
    p2->SetOrden(paso);
    for (const Caso c : {Caso{4, P::E_IR}, Caso{7, P::E_COLUMNA}, Caso{8, P::E_IR_Y_GIRAR}}) {
        const float* antes = uno->GetPosicion();
        const float x0 = antes[0];
        p2->SetOrden(OrdenIr(x0 + 30.0f, uno->GetPosicion()[1], c.tipo));
        EXPECT_EQ(p2->GetEstado(), c.estado) << c.tipo;
        EXPECT_EQ(uno->GetMotor()->GetModoMovimiento(), c.tipo == 8 ? 0 : 7) << c.tipo;
        int t = 0;
        while (t < 400 && !(p2->GetEstadoOrden() & (CSoldadoPatrulla::ORDEN_HECHA | CSoldadoPatrulla::ORDEN_FALLIDA))) {
            Tick();
            ++t;
        }
        EXPECT_TRUE(p2->GetEstadoOrden() & CSoldadoPatrulla::ORDEN_HECHA) << c.tipo << "\n" << Lineas();
        EXPECT_NEAR(uno->GetPosicion()[0], x0 + 30.0f, 12.0f) << c.tipo;
    }
}

// Only the column's head widens his paths, and only on the walking kinds.
TEST_F(Patrullero, TheLeaderWalksWithThePatrolsPathClearance) {
    struct Caso {
        int32_t tipo;
        bool holgura;
    };
    const char* linea = "jefe de la patrulla: holgura de camino 33";
    for (const Caso c : {Caso{4, true}, Caso{5, true}, Caso{6, true}, Caso{7, true}, Caso{8, true}, Caso{11, false},
                         Caso{16, false}}) {
        for (ComporPatrullero* p : {p1, p2}) {
            p->SetOrden(COrdenSoldado(16));
            Tick();
            const int antes = Cuenta(linea);
            p->SetOrden(c.tipo == 6 ? COrdenSoldado(6) : OrdenIr(560.0f, 260.0f, c.tipo));
            EXPECT_EQ(Cuenta(linea) - antes, (c.holgura && p == p1) ? 1 : 0) << c.tipo << "\n" << Lineas();
        }
    }
}

TEST_F(Patrullero, AWaitIsDoneInTheStepAfterItsCountdownAndAResentOrderRunsOnlyOnceDone) {
    p2->SetOrden(COrdenSoldado::ConNumero(24, 3));
    ASSERT_EQ(p2->GetEstado(), P::E_ESPERAR);
    for (int i = 0; i < 3; ++i) {
        Tick();
        EXPECT_FALSE(p2->GetEstadoOrden() & CSoldadoPatrulla::ORDEN_HECHA) << i;
    }
    Tick();
    EXPECT_TRUE(p2->GetEstadoOrden() & CSoldadoPatrulla::ORDEN_HECHA);
    // A walk re-sent while it runs is not started again; once done it is.
    const COrdenSoldado ir = OrdenIr(uno->GetPosicion()[0] + 20.0f, uno->GetPosicion()[1]);
    trazas.clear();
    for (int i = 0; i < 5; ++i) {
        p2->SetOrden(ir);
        Tick();
    }
    EXPECT_EQ(Cuenta("orden 4: entra"), 1) << Lineas();
    ASSERT_TRUE(Hasta(p2, P::E_IR, 1));
    int t = 0;
    while (t < 300 && !(p2->GetEstadoOrden() & CSoldadoPatrulla::ORDEN_HECHA)) {
        Tick();
        ++t;
    }
    p2->SetOrden(ir);
    EXPECT_EQ(Cuenta("orden 4: entra"), 2) << Lineas();
}

TEST_F(Patrullero, TargetOrdersMarkTheChangeAndEndWhenTheTargetIsNoLongerOne) {
    CBicho* objetivo = Bicho("SOLDADO_1");
    p2->SetOrden(OrdenObjetivo(22, objetivo));
    EXPECT_TRUE(p2->GetEstadoOrden() & CSoldadoPatrulla::OCUPADO);
    EXPECT_TRUE(p2->GetEstadoOrden() & CSoldadoPatrulla::OBJETIVO_CAMBIADO);
    EXPECT_EQ(p2->GetEstado(), P::E_VIGILAR_FUEGO);
    EXPECT_EQ(p2->GetObjetivoActual(), objetivo);
    EXPECT_TRUE(p2->TieneObjetivoVivo());
    Tick();
    // The same creature again: busy, but no change of target, and the running order goes on.
    p2->SetOrden(OrdenObjetivo(22, objetivo));
    EXPECT_TRUE(p2->GetEstadoOrden() & CSoldadoPatrulla::OCUPADO);
    EXPECT_FALSE(p2->GetEstadoOrden() & CSoldadoPatrulla::OBJETIVO_CAMBIADO);
    // An unconscious target is no target: the order is done at the next step.
    objetivo->Flags(1) |= 0x1000u;
    Tick();
    EXPECT_FALSE(p2->TieneObjetivoVivo());
    EXPECT_TRUE(p2->GetEstadoOrden() & CSoldadoPatrulla::ORDEN_HECHA) << Lineas();
    objetivo->Flags(1) &= ~0x1000u;
    // A watch (21) counts its time down, then watches; with the creature out of sight it turns and chases.
    p2->SetOrden(OrdenObjetivo(21, objetivo));
    EXPECT_EQ(p2->GetEstado(), P::E_VIGILAR_TIEMPO);
    EXPECT_TRUE(Hasta(p2, P::E_VIGILAR, 10)) << Lineas();
}

TEST_F(Patrullero, FetchingACreatureWalksToItAndPutsItBehindTheLeader) {
    p2->SetOrden(OrdenObjetivo(23, lider));
    EXPECT_EQ(p2->GetEstado(), P::E_RECOGER_BICHO);
    int t = 0;
    while (t < 200 && !(p2->GetEstadoOrden() & CSoldadoPatrulla::ORDEN_HECHA)) {
        Tick();
        ++t;
    }
    ASSERT_EQ(patrulla.insertados.size(), 1u) << Lineas();
    EXPECT_EQ(patrulla.insertados[0], lider);
}

TEST_F(Patrullero, EveryMessageCodeIsHandledOrPassedOnWithATraceLine) {
    // Codes he does not handle go to the patrol.
    uno->RecibeMensaje(300, nullptr);
    ASSERT_EQ(patrulla.mensajes.size(), 1u);
    EXPECT_EQ(patrulla.mensajes[0], 300);
    // 97 and 98: the knife holder.
    uno->RecibeMensaje(97, lider);
    EXPECT_EQ(p2->GetPortadorCuchillo(), lider);
    uno->RecibeMensaje(98, nullptr);
    EXPECT_EQ(p2->GetPortadorCuchillo(), nullptr);
    // 145 outside a knock-down ties nobody.
    uno->RecibeMensaje(145, lider);
    EXPECT_NE(p2->GetEstado(), P::E_ATADO);
    EXPECT_EQ(Cuenta("mensaje 145 descartado"), 1) << Lineas();
    // 144 knocks him down and out of the column; then what he does not handle is dropped.
    uno->RecibeMensaje(144, nullptr);
    EXPECT_EQ(p2->GetEstado(), P::E_ATONTADO);
    EXPECT_FALSE(p2->IsEnColumna());
    ASSERT_EQ(patrulla.bajas.size(), 1u);
    EXPECT_EQ(patrulla.bajas[0], uno);
    uno->RecibeMensaje(301, nullptr);
    EXPECT_EQ(patrulla.mensajes.size(), 1u);
    EXPECT_EQ(Cuenta("mensaje 301 descartado: fuera de combate"), 1) << Lineas();
    // 145 while down ties him; 144, 151 and 249 are then ignored.
    Tick(3);
    uno->RecibeMensaje(145, lider);
    EXPECT_EQ(p2->GetEstado(), P::E_ATADO);
    for (int32_t c : {144, 151, 249}) {
        uno->RecibeMensaje(c, nullptr);
        EXPECT_EQ(p2->GetEstado(), P::E_ATADO) << c;
    }
    // Nobody frees him: he stays tied in phase 2.
    Tick(200);
    EXPECT_EQ(p2->GetEstado(), P::E_ATADO);
    EXPECT_EQ(p2->GetFaseAtado(), 2);
    // 146 frees him; he gets up and runs back to his leader.
    uno->RecibeMensaje(146, lider);
    EXPECT_TRUE(Hasta(p2, P::E_VOLVER_AL_LIDER, 400)) << Lineas();
}

TEST_F(Patrullero, ARopeTripThrowsAWalkingSoldierDownOnceAndThePatrolHearsNothing) {
    uno->RecibeMensaje(245, nullptr);
    EXPECT_EQ(p2->GetEstado(), P::E_CAYENDO);
    uno->RecibeMensaje(245, nullptr); // the rope trips him again the next tick
    EXPECT_EQ(p2->GetEstado(), P::E_CAYENDO);
    EXPECT_EQ(Cuenta("tropieza con una cuerda"), 1) << Lineas();
    EXPECT_TRUE(patrulla.mensajes.empty());
}

TEST_F(Patrullero, TheOtherMessageCodes) {
    CBicho* enemigo = Bicho("SOLDADO_1");
    // 38 (a touch) goes on to the patrol, but not the knife holder's touch.
    uno->RecibeMensaje(38, enemigo);
    uno->RecibeMensaje(97, lider);
    uno->RecibeMensaje(38, lider);
    EXPECT_EQ(patrulla.mensajes, (std::vector<int32_t>{38}));
    // 81: nothing to tell without a stimulus; with a target order, his target and its kind by state.
    CRespuestaBicho r;
    r.codigo = -1;
    uno->RecibeMensaje(81, &r);
    EXPECT_EQ(r.codigo, -1);
    p2->SetOrden(OrdenObjetivo(22, enemigo));
    uno->RecibeMensaje(81, &r);
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.estimulo.bicho.Get(), enemigo);
    // 148 with an object that is neither a uniform nor a weapon does nothing.
    uno->RecibeMensaje(148, Bicho("CENTINELA"));
    EXPECT_EQ(Cuenta("mensaje 148 descartado"), 1) << Lineas();
    // 196 and 197: carried and put down.
    uno->RecibeMensaje(196, lider);
    uno->RecibeMensaje(197, nullptr);
    EXPECT_EQ(Cuenta("le cargan"), 1) << Lineas();
    EXPECT_EQ(Cuenta("le dejan en el suelo"), 1) << Lineas();
    // 158: he steps aside, and once there takes his order again.
    p2->SetOrden(COrdenSoldado(16));
    float punto[3] = {uno->GetPosicion()[0] + 25.0f, uno->GetPosicion()[1], 0.0f};
    uno->RecibeMensaje(158, punto);
    EXPECT_TRUE(p2->GetFlags() & P::FL_APARTANDOSE);
    int t = 0;
    while (t < 200 && (p2->GetFlags() & P::FL_APARTANDOSE)) {
        Tick();
        ++t;
    }
    EXPECT_FALSE(p2->GetFlags() & P::FL_APARTANDOSE) << Lineas();
    EXPECT_EQ(Cuenta("acaba de apartarse"), 1) << Lineas();
    // 185: a fall, then down as from a blow.
    uno->RecibeMensaje(185, nullptr);
    EXPECT_EQ(p2->GetEstado(), P::E_CAYENDO);
    // His engine's own fall: he is down as from a blow once it is over.
    EXPECT_EQ(uno->GetMotor()->GetEstado(), 1);
    EXPECT_TRUE(Hasta(p2, P::E_ATONTADO, 200)) << Lineas();
    // 179 (removed) while down: hidden for good; the patrol already dropped him when he fell.
    const size_t bajas = patrulla.bajas.size();
    uno->RecibeMensaje(179, nullptr);
    EXPECT_EQ(p2->GetEstado(), P::E_MUERTO);
    EXPECT_FALSE(uno->m_bPintable);
    EXPECT_EQ(patrulla.bajas.size(), bajas);
    EXPECT_EQ(p2->GetPatrulla(), nullptr);
    // 2 on the leader, in the column: the patrol drops him.
    lider->RecibeMensaje(2, nullptr);
    EXPECT_EQ(patrulla.bajas.back(), lider);
}

TEST_F(Patrullero, AKnockDownLiesForTheStunTimeAndEndsBackInTheColumn) {
    uno->RecibeMensaje(144, nullptr);
    ASSERT_EQ(p2->GetEstado(), P::E_ATONTADO);
    EXPECT_TRUE(uno->GetFlags(1) & (1u << 20));
    int t = 0;
    while (t < 300 && p2->GetFaseAtontado() != 4) {
        Tick();
        ++t;
    }
    ASSERT_EQ(p2->GetFaseAtontado(), 4);
    // A second blow while he lies restarts the lying time without a second fall.
    const int32_t cuenta = p2->GetCuentaAtontado();
    Tick(5);
    uno->RecibeMensaje(144, nullptr);
    EXPECT_EQ(p2->GetFaseAtontado(), 3);
    Tick();
    EXPECT_EQ(p2->GetFaseAtontado(), 4);
    EXPECT_GE(p2->GetCuentaAtontado(), cuenta - 1);
    // He wakes, scans, runs back to the leader and the patrol takes him back.
    ASSERT_TRUE(Hasta(p2, P::E_VOLVER_AL_LIDER, 3000)) << Lineas();
    t = 0;
    while (t < 600 && patrulla.vueltas.empty() && patrulla.vueltasAlerta.empty()) {
        Tick();
        ++t;
    }
    EXPECT_TRUE(p2->IsEnColumna()) << Lineas();
    EXPECT_EQ(patrulla.vueltas.size() + patrulla.vueltasAlerta.size(), 1u);
}

TEST_F(Patrullero, PoisonStaggersThenFellsThenKills) {
    uno->RecibeMensaje(214, nullptr);
    EXPECT_EQ(p2->GetEstado(), P::E_ENVENENADO);
    EXPECT_EQ(p2->GetDosisVeneno(), 1);
    uno->RecibeMensaje(214, nullptr);
    EXPECT_EQ(p2->GetEstado(), P::E_ATONTADO);
    EXPECT_EQ(p2->GetDosisVeneno(), 2);
    uno->RecibeMensaje(214, nullptr);
    EXPECT_EQ(p2->GetDosisVeneno(), 2);
    EXPECT_EQ(Cuenta("tercera dosis"), 1) << Lineas();
    EXPECT_TRUE(p2->GetFlags() & P::FL_IMPACTO);
}

TEST_F(Patrullero, APistolShotWithinTenTicksOfAnotherIsIgnored) {
    CBicho* tirador = Bicho("SOLDADO_1");
    Impacto(uno, 1, 1, tirador);
    EXPECT_EQ(p2->GetGraciaImpacto(), 10);
    ASSERT_EQ(patrulla.estimulos.size(), 1u);
    EXPECT_EQ(patrulla.estimulos[0], tirador);
    Impacto(uno, 1, 1, tirador);
    EXPECT_EQ(Cuenta("impacto de pistola descartado"), 1) << Lineas();
    // The knife on the column's last man is kept from the patrol.
    patrulla.retaguardia = uno;
    Impacto(uno, 2, 1, tirador);
    EXPECT_EQ(patrulla.estimulos.size(), 1u);
}

TEST_F(Patrullero, ADeadSoldierLeavesThePatrolAndFadesWhenTold) {
    Impacto(uno, 12, 500, nullptr);
    ASSERT_TRUE(Hasta(p2, P::E_MUERTO, 400)) << Lineas();
    ASSERT_EQ(patrulla.bajas.size(), 1u);
    EXPECT_EQ(p2->GetPatrulla(), nullptr);
    int32_t ticks = 3;
    uno->RecibeMensaje(262, &ticks);
    EXPECT_EQ(uno->GetFlags(1), 0u);
    Tick(3);
    EXPECT_TRUE(uno->m_bPintable);
    // His model's opacity went down with the ticks left: 255, 170, 85, then hidden.
    EXPECT_EQ(Cuenta("el cuerpo se desvanece (opacidad 255)"), 1) << Lineas();
    if (CModelo3D* m = uno->GetAnimador() ? uno->GetAnimador()->GetModelo() : nullptr) {
        EXPECT_EQ(m->m_alfa, 85);
    }
    Tick(2);
    EXPECT_FALSE(uno->m_bPintable);
}

TEST_F(Patrullero, AStrippedSoldierTellsThreeAskersWhereHisUniformWent) {
    uno->RecibeMensaje(147, nullptr);
    CBicho* askers[4] = {Bicho("SOLDADO_1"), Bicho("CENTINELA"), Bicho("CENTINELA_2"), lider};
    for (int i = 0; i < 4; ++i) {
        ComporPatrullero::CPreguntaTraje q;
        q.quien = askers[i];
        ComporPatrullero::EnviarMensaje(uno, &q);
        EXPECT_EQ(q.resultado, i < 3 ? 3 : 2) << i;
    }
    ComporPatrullero::CPreguntaTraje otra;
    otra.quien = askers[0];
    ComporPatrullero::EnviarMensaje(uno, &otra);
    EXPECT_EQ(otra.resultado, 2) << "the same creature is answered once";
    // Stripped, he is no longer fit: knocked out, he wakes and leaves the area.
    uno->RecibeMensaje(144, nullptr);
    EXPECT_TRUE(Hasta(p2, P::E_HUIDA, 3000)) << Lineas();
}

TEST_F(Patrullero, AFreedPatrolLeavesItsSoldiersAtTheNearestPost) {
    auto suelta = std::make_unique<PatrullaEspia>();
    p2->SetPatrulla(suelta.get());
    suelta.reset();
    Tick();
    EXPECT_EQ(p2->GetPatrulla(), nullptr);
    EXPECT_EQ(Cuenta("sin patrulla: queda como soldado suelto en el puesto PUESTO_PRUEBA"), 1) << Lineas();
    Tick(200);
    EXPECT_NEAR(uno->GetPosicion()[0], 560.0f, 15.0f);
    EXPECT_NEAR(uno->GetPosicion()[1], 260.0f, 15.0f);
}

TEST_F(Patrullero, SoldiersReportEveryTickAndTheirTipTextNamesTheirPlace) {
    const int antes = patrulla.informes;
    Tick(10);
    EXPECT_GE(patrulla.informes - antes, 20);
    EXPECT_EQ(lider->m_codigoTexto, uint32_t('J') << 24 | uint32_t('E') << 16 | uint32_t('P') << 8 | 'A');
    EXPECT_EQ(uno->m_codigoTexto, uint32_t('P') << 24 | uint32_t('A') << 16 | uint32_t('T') << 8 | 'U');
    // What can be done to them follows their patrol's state.
    patrulla.flagsEstado = 0x1800E;
    Tick(1);
    EXPECT_EQ(uno->m_palabrasPatrulla.estado, 0x1800Eu);
    EXPECT_EQ(FindMascarasBicho(uno).mascaras[0], 0x1800Eu);
}

// The record alone, in the small world of the fuzz target (his movement manager's path tool holds a
// slot of the live world, so a lone record is read where there is none): knocked down and held at
// knife point, it reads back to the same bytes, and every cut of it fails.
TEST(PatrulleroRegistro, TheSavedRecordRoundTripsAndRefusesEveryTruncation) {
    CMundoSentidosFuzz mundo;
    SetServiciosMundo(&mundo);
    ComporPatrullero p;
    ASSERT_EQ(p.Load(nullptr), 0);
    ASSERT_EQ(p.SetBicho(&mundo.a), 0);
    p.RecibeMensaje(144, nullptr);
    for (int i = 0; i < 5; ++i)
        p.Tick();
    p.RecibeMensaje(97, &mundo.b);
    CFlujoPrueba escrito;
    ASSERT_EQ(p.Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& bytes = escrito.Datos();
    ComporPatrullero copia;
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba otra;
    ASSERT_EQ(copia.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.Datos(), bytes);
    EXPECT_EQ(copia.GetEstado(), P::E_ATONTADO);
    EXPECT_EQ(copia.GetFaseAtontado(), p.GetFaseAtontado());
    EXPECT_EQ(copia.GetPortadorCuchillo(), &mundo.b);
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        ComporPatrullero c;
        EXPECT_NE(c.Serialize(0, &corto), 0) << n << " bytes";
    }
    copia.ClearBicho();
    p.ClearBicho();
    SetServiciosMundo(nullptr);
}

// The soldiers walk their column orders; the game saved then reloads to the same bytes and plays on
// alike (the patrol binds its soldiers again after loading).
TEST_F(EntornoPatrullero, AGameSavedMidColumnReloadsAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaConPatrulleros());
    Tick(2);
    const float destino[3] = {600.0f, 250.0f, 0.0f};
    CSector* sector = GetMundo()->GetSectorBajo(GetMundo()->GetNumEscenario("EXTERIOR"), destino);
    p1->SetOrden(COrdenSoldado(7, destino, sector, 2.0f, 0, -1));
    p2->SetOrden(COrdenSoldado(7, destino, sector, 2.0f, 0, -1));
    Tick(10);
    ASSERT_EQ(p2->GetEstado(), ComporPatrullero::E_COLUMNA) << Lineas();
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::vector<uint8_t> primera;
    ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
    std::vector<uint64_t> antes;
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        antes.push_back(GetMundo()->GetHash());
    }
    const float xAntes = Bicho("PATRULLERO_2")->GetPosicion()[0];
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0) << Lineas();
    patrulla.lider = Bicho("PATRULLERO_1");
    for (const char* n : {"PATRULLERO_1", "PATRULLERO_2"})
        Compor(Bicho(n))->SetPatrulla(&patrulla);
    std::vector<uint8_t> segunda;
    ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
    EXPECT_EQ(segunda, primera);
    std::vector<uint64_t> despues;
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        despues.push_back(GetMundo()->GetHash());
    }
    EXPECT_EQ(despues, antes);
    EXPECT_FLOAT_EQ(Bicho("PATRULLERO_2")->GetPosicion()[0], xAntes);
}

} // namespace

// The picture over his head stays its row's time: a glance (order 10) a moment, the daze of a blow for
// as long as it lasts, long past the moment.
TEST_F(Patrullero, TheIndicatorStaysItsRowsTime) {
    auto Tipo = [](const CBicho* b) {
        return b->GetAnimador() ? b->GetAnimador()->m_tipoIndicador
                                : b->GetAnimador2d() ? b->GetAnimador2d()->m_tipoIndicador : -1;
    };
    p2->SetOrden(COrdenSoldado(10));
    ASSERT_EQ(Tipo(uno), 2);
    Tick(10);
    EXPECT_EQ(Tipo(uno), 2);
    Tick();
    EXPECT_EQ(Tipo(uno), 0) << "taken down on the eleventh tick";

    // The daze shows once he lies, and stays until he gets up.
    uno->RecibeMensaje(144, nullptr);
    int t = 0;
    while (t < 300 && Tipo(uno) != 4) {
        Tick();
        ++t;
    }
    ASSERT_EQ(Tipo(uno), 4);
    int arriba = 0;
    while (arriba < 400 && Tipo(uno) == 4) {
        Tick();
        ++arriba;
    }
    EXPECT_GT(arriba, 100) << Lineas();
    EXPECT_NE(p2->GetFaseAtontado(), 4) << "taken down when he got up, not by the timer";
}
