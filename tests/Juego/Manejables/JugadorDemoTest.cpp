// The demo mission's player soldier takes walk orders through the mission's order queue: it walks and
// runs to the point, leaves a trace line when it takes each order and one when it ends, refuses what
// does not exist, and a save taken mid-walk reloads into the same walk.
#include "EntornoJugador.h"

#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"

#include <algorithm>
#include <cmath>

namespace {

uint64_t Hash(const std::vector<uint8_t>& bytes, const CBicho& b) {
    uint64_t h = 1469598103934665603ull;
    auto mezcla = [&h](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
    };
    mezcla(bytes.data(), bytes.size());
    mezcla(b.GetPosicion(), 3 * sizeof(float));
    // The sector by its number: a reloaded mission has its sectors elsewhere in memory.
    const int32_t s = b.GetSector() ? b.GetSector()->numero : -1;
    mezcla(&s, sizeof(s));
    return h;
}

} // namespace

namespace {
// Every soldier of the mission leaves his shared-vision group.
void SinVistaCompartida() {
    const CLista<CBicho*>& bichos = GetMundo()->GetBichos().GetElementos();
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        auto* s = dynamic_cast<ComporAlemanScript*>(b->GetComportamiento());
        if (s && s->GetSentidos()) s->GetSentidos()->DejaVistaCompartida();
    }
}
} // namespace

TEST_F(EntornoJugador, TheSoldierLoadsAsThePlayersUnitWithItsGoToPistolKnifeDoorAndVehicleActions) {
    // The first list's five, then the hands of the second: take, drop, key, lockpick, kick, body, object;
    // then the throwers, the silent kills, the stun and gag, the syringe, the explosives, the push, the
    // narcotics and the tobacco; then the swim, the dive and the fence jump; last the interior door, the
    // wire cutters, the detonator, the shadowing, the sniper rifle, the heavy gun, the flamethrower, the
    // switch, the machine gun, short rifle and submachine gun, the radio, the window
    // squeeze, the look through a door or window, the ladder and the examination.
    ASSERT_EQ(compor->GetAcciones().size(), 42u);
    EXPECT_EQ(compor->GetAcciones()[39]->GetTipo(), 27);
    EXPECT_EQ(compor->GetAcciones()[40]->GetTipo(), 12);
    EXPECT_EQ(compor->GetAcciones()[41]->GetTipo(), 21);
    for (size_t i = 0; const int32_t tipo : {52, 36, 83, 56, 38, 84, 37, 63, 64, 67, 68, 54, 40})
        EXPECT_EQ(compor->GetAcciones()[26 + i++]->GetTipo(), tipo);
    for (size_t i = 0; const int32_t tipo : {6, 10, 82, 43, 74, 13, 62})
        EXPECT_EQ(compor->GetAcciones()[5 + i++]->GetTipo(), tipo);
    EXPECT_EQ(compor->GetAcciones()[0]->GetTipo(), 1);
    EXPECT_EQ(compor->GetAcciones()[1]->GetTipo(), 3);
    EXPECT_EQ(compor->GetAcciones()[2]->GetTipo(), 2) << "the knife";
    EXPECT_EQ(compor->GetAcciones()[3]->GetTipo(), 5) << "the door action";
    EXPECT_EQ(compor->GetAcciones()[4]->GetTipo(), 4) << "the vehicle action";
    EXPECT_NE(compor->GetGestorMovimiento(), nullptr);
    EXPECT_EQ(soldado->GetTipoObjeto(), TPB_MANEJABLE);
    EXPECT_EQ(compor->GetTeclaRapida(), '1');
    EXPECT_FLOAT_EQ(compor->GetVelocidad(CComportamiento::PASO_CORRER), 7.0f);
    Tick();
    EXPECT_EQ(compor->GetEstado(), ComporUsuario::ESTADO_NORMAL);
}

TEST_F(EntornoJugador, AWalkOrderThroughTheQueueWalksOrRunsToThePointAndTracesItsStartAndEnd) {
    for (bool correr : {false, true}) {
        SCOPED_TRACE(correr ? "corriendo" : "andando");
        const float x = correr ? 450.0f : 350.0f, y = 150.0f;
        trazas.clear();
        motor->e.pasosCorriendo = 0;
        ASSERT_EQ(Ordena(OrdenPunto(V_VETE_A_PUNTO, x, y, correr)), 0);
        // The order was delivered at once as message 4 and the action reported it under way.
        ASSERT_NE(compor->GetAccionActual(), nullptr) << Todo();
        EXPECT_EQ(Lineas("VOZ SOLDADO_1: MOVIMIENTO").size(), 1u);
        const int ticks = TickHastaQuieto();
        EXPECT_LT(ticks, 500);
        EXPECT_LE(DistanciaA(x, y), 2.0f);
        EXPECT_EQ(compor->GetGestorMovimiento()->GetEstado(), GESTOR_CUMPLIDO);
        EXPECT_EQ(compor->GetGestorMovimiento()->GetPathTool()->GetEstado(), PATHTOOL_LLEGADO);
        EXPECT_EQ(correr, motor->e.pasosCorriendo > 0);
        // The soldier jumps fences and cliffs when it runs: its path search says so.
        EXPECT_EQ(Lineas(correr ? "flags 0x135A" : "flags 0x114A").size(), 1u) << Todo();
        EXPECT_FALSE(compor->IsOcupado());
        const std::vector<std::string> toma = Lineas("ORDEN SOLDADO_1: toma V_VETE_A_PUNTO a (");
        ASSERT_EQ(toma.size(), 1u);
        EXPECT_NE(toma[0].find(correr ? "corriendo" : "sector 1"), std::string::npos) << toma[0];
        const std::vector<std::string> fin = Lineas("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada (2)");
        ASSERT_EQ(fin.size(), 1u) << (trazas.empty() ? "" : trazas.back());
        EXPECT_NE(fin[0].find("tras " + std::to_string(ticks) + " ticks"), std::string::npos) << fin[0];
        if (correr) {
            EXPECT_EQ(ticks, 10) << "from the first walk's end, 100 units at 10 a tick";
        }
    }
    // The result the action handed over reached the interface record once.
    EXPECT_EQ(compor->GetInfo().codigoAccion, 1);
}

TEST_F(EntornoJugador, AnUnreachablePointEndsTheOrderFailedWithATraceAndTheUnitStands) {
    const CPunto3D antes = soldado->GetPunto();
    // Barbed wire is closed to the soldier.
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 550.0f, 450.0f, false));
    TickHastaQuieto();
    EXPECT_EQ(compor->GetAccionActual(), nullptr);
    const std::vector<std::string> fin = Lineas("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO");
    ASSERT_EQ(fin.size(), 1u);
    EXPECT_NE(fin[0].find("(4)"), std::string::npos) << fin[0];
    EXPECT_FLOAT_EQ(soldado->GetPunto().x, antes.x);
    EXPECT_FLOAT_EQ(soldado->GetPunto().y, antes.y);
    EXPECT_EQ(motor->e.estado, 0) << "the engine holds no walk";
}

TEST_F(EntornoJugador, OrdersNamingWhatTheWorldDoesNotHoldAreRefusedWithATraceAndNeverDelivered) {
    CBicho ajena;
    ajena.Init("AJENA", "ALIADO", "");
    CSector sectorAjeno;
    struct Caso {
        const char* nombre;
        CBicho* unidad;
        COrdenBicho orden;
        const char* traza;
    };
    COrdenBicho conSectorAjeno = OrdenPunto(V_VETE_A_PUNTO, 350, 150, false);
    conSectorAjeno.SetRef(3, &sectorAjeno);
    COrdenBicho puntoNoFinito = OrdenPunto(V_VETE_A_PUNTO, 350, 150, false);
    puntoNoFinito.SetReal(0, std::nanf(""));
    COrdenBicho objetivoAjeno;
    objetivoAjeno.Verbo = V_ACUCHILLA;
    objetivoAjeno.SetRef(0, &ajena);
    COrdenBicho verboFuera;
    verboFuera.Verbo = 328;
    const Caso casos[] = {
        {"unidad ajena", &ajena, OrdenPunto(V_VETE_A_PUNTO, 350, 150, false),
         "ORDEN ?: rechazada V_VETE_A_PUNTO: unidad inexistente"},
        {"sin unidad", nullptr, OrdenPunto(V_VETE_A_PUNTO, 350, 150, false),
         "ORDEN ?: rechazada V_VETE_A_PUNTO: unidad inexistente"},
        {"sector ajeno", soldado, conSectorAjeno,
         "ORDEN SOLDADO_1: rechazada V_VETE_A_PUNTO: sector inexistente"},
        {"punto no finito", soldado, puntoNoFinito,
         "ORDEN SOLDADO_1: rechazada V_VETE_A_PUNTO: punto invalido"},
        {"objetivo ajeno", soldado, objetivoAjeno,
         "ORDEN SOLDADO_1: rechazada V_ACUCHILLA: objetivo inexistente"},
        {"verbo fuera", soldado, verboFuera, "ORDEN SOLDADO_1: rechazada V_DESCONOCIDO: verbo desconocido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        EXPECT_EQ(mision.AddOrden(c.unidad, c.orden), 1);
        EXPECT_EQ(Lineas(c.traza).size(), 1u) << (trazas.empty() ? "" : trazas[0]);
        EXPECT_EQ(compor->GetAccionActual(), nullptr);
        EXPECT_TRUE(Lineas("toma").empty());
    }
}

TEST_F(EntornoJugador, ASecondClickReTargetsTheWalkAndAStopOrderBrakesIt) {
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 350, 150, false));
    Tick(5);
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 250, 150, false));
    EXPECT_EQ(Lineas("VOZ SOLDADO_1: MOVIMIENTO").size(), 2u);
    EXPECT_EQ(Lineas("fin V_VETE_A_PUNTO sustituida").size(), 1u);
    TickHastaQuieto();
    EXPECT_LE(DistanciaA(250, 150), 2.0f);

    trazas.clear();
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 450, 150, false));
    Tick(3);
    COrdenBicho para;
    para.Verbo = V_DEJA_DE_IR;
    Ordena(para);
    EXPECT_EQ(static_cast<AUGoTo*>(compor->GetAccionActual())->GetFase(), AUGoTo::FASE_FRENANDO);
    TickHastaQuieto();
    EXPECT_GT(DistanciaA(450, 150), 100.0f) << "the brake ended the walk short";
    EXPECT_EQ(Lineas("fin V_DEJA_DE_IR terminada (2)").size(), 1u);
}

TEST_F(EntornoJugador, ASaveTakenMidWalkReloadsByteIdenticallyAndGoesOnTheSame) {
    // Only the behaviours are read back here: the world's shared-vision groups, which a whole-game load
    // brings back, are left out of the play on both sides.
    SinVistaCompartida();
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 450, 150, true));
    Tick(6);
    ASSERT_NE(compor->GetAccionActual(), nullptr);
    const std::vector<uint8_t> guardado = Guarda();
    const MotorPruebaJugador::CEstado motorAntes = motor->e;
    const CPunto3D pos = soldado->GetPunto();
    const int32_t numSector = soldado->GetSector()->numero;
    const int32_t numSectorMotor = motor->e.sector ? motor->e.sector->numero : -1;
    std::vector<uint64_t> antes;
    for (int i = 0; i < 200; ++i) {
        Tick();
        antes.push_back(Hash(Guarda(), *soldado));
    }
    EXPECT_EQ(compor->GetAccionActual(), nullptr) << "the walk ended within the 200 ticks";

    // The mission loaded again and brought to the same tick; the unit's place and engine as they
    // were saved, and its behaviour read from the save.
    mision.Free();
    ASSERT_TRUE(CargaDemo());
    PreparaSoldado();
    SinVistaCompartida();
    Tick(6);
    const float p[3] = {pos.x, pos.y, pos.z};
    soldado->SetPosicion(p, soldado->GetSector()->escenario->GetSectorPorIndice(uint32_t(numSector)),
                         soldado->GetAngulo());
    motor->e = motorAntes;
    if (numSectorMotor >= 0)
        motor->e.sector = soldado->GetSector()->escenario->GetSectorPorIndice(uint32_t(numSectorMotor));
    // A saved path tool goes back into its own slot, and freeing a tool moves the last live one into
    // the gap: as a whole-game load does, every other unit's behaviour (the second player unit, the
    // guard with his movement manager) goes out with this one before any comes back.
    std::vector<std::pair<CComportamiento*, std::vector<uint8_t>>> otros;
    const CLista<CBicho*>& bichos = GetMundo()->GetBichos().GetElementos();
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        CComportamiento* c = static_cast<const CNodoLista<CBicho*>*>(n)->m_item->GetComportamiento();
        if (!c || c == compor) continue;
        CFlujoPrueba f;
        ASSERT_EQ(c->Serialize(1, &f), 0);
        otros.emplace_back(c, f.Datos());
    }
    ASSERT_GE(otros.size(), 2u);
    for (auto& o : otros)
        o.first->Reset();
    compor->Reset();
    EXPECT_EQ(GetNumPathTools(), 0) << "every tool went with its unit";
    CFlujoPrueba lectura(guardado);
    ASSERT_EQ(compor->Serialize(0, &lectura), 0) << Todo();
    EXPECT_EQ(lectura.Quedan(), 0u);
    for (auto& o : otros) {
        CFlujoPrueba otroLectura(o.second);
        ASSERT_EQ(o.first->Serialize(0, &otroLectura), 0) << Todo();
    }
    EXPECT_EQ(Guarda(), guardado);
    ASSERT_NE(compor->GetAccionActual(), nullptr);
    std::vector<uint64_t> despues;
    for (int i = 0; i < 200; ++i) {
        Tick();
        despues.push_back(Hash(Guarda(), *soldado));
    }
    EXPECT_EQ(antes, despues);
}

TEST_F(EntornoJugador, ACutOrCorruptSaveFailsTheLoadAndLeavesTheBehaviourEmpty) {
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 450, 150, false));
    Tick(3);
    const std::vector<uint8_t> guardado = Guarda();
    for (size_t corte : {size_t(1), size_t(40), guardado.size() / 2, guardado.size() - 1}) {
        SCOPED_TRACE(corte);
        CFlujoPrueba lectura(std::vector<uint8_t>(guardado.begin(), guardado.begin() + long(corte)));
        EXPECT_EQ(compor->Serialize(0, &lectura), 1);
        EXPECT_FALSE(compor->IsCargado());
        EXPECT_TRUE(compor->GetAcciones().empty());
    }
    // The unit's name spoiled: a reference the world does not hold.
    std::vector<uint8_t> malo = guardado;
    malo[5] = 'X';
    CFlujoPrueba lectura(malo);
    EXPECT_EQ(compor->Serialize(0, &lectura), 1);
}

// The record's tail keeps the animation the behaviour plays and the posture it is changing to: a cut
// anywhere in it fails, and a change flag that is no flag is refused.
TEST_F(EntornoJugador, ASaveCutInItsAnimationAndPostureTailOrWithABadChangeFlagFails) {
    Ordena(OrdenPunto(V_VETE_A_PUNTO, 450, 150, false));
    Tick(2);
    const std::vector<uint8_t> guardado = Guarda();
    for (size_t quita = 1; quita <= 48; ++quita) {
        SCOPED_TRACE(quita);
        CFlujoPrueba lectura(std::vector<uint8_t>(guardado.begin(), guardado.end() - long(quita)));
        EXPECT_EQ(compor->Serialize(0, &lectura), 1);
        EXPECT_FALSE(compor->IsCargado());
    }
    std::vector<uint8_t> malo = guardado;
    malo.back() = 2;
    CFlujoPrueba lectura(malo);
    EXPECT_EQ(compor->Serialize(0, &lectura), 1);
    EXPECT_FALSE(compor->IsCargado());
}

TEST_F(EntornoJugador, TheMissionScriptStillSeesTheSoldierReachTheExit) {
    Tick(5);
    Coloca("SOLDADO_1", 750, 150, 60);
    Tick();
    const int32_t flag = Guion()->GetFlags().FindFlag("SALIDA_ALCANZADA");
    EXPECT_EQ(Guion()->GetFlags().GetValor(flag), 1);
}

// The same walk on the soldier's own engine: the follower's legs go to the pedestrian engine as
// walks within a sector and over borders, and the soldier arrives.
class EntornoJugadorPeaton : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        ASSERT_NE(soldado, nullptr);
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
    }
    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
};

TEST_F(EntornoJugadorPeaton, TheSoldierWalksAndRunsToTheClickedPointOnItsOwnEngine) {
    for (bool correr : {false, true}) {
        SCOPED_TRACE(correr ? "corriendo" : "andando");
        const float x = correr ? 100.0f : 350.0f, y = correr ? 60.0f : 150.0f;
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        o.Correr = correr ? 1 : 0;
        CMundo* mundo = GetMundo();
        const float p[3] = {x, y, 0.0f};
        CSector* s = mundo->GetSectorBajo(mundo->GetNumEscenario("EXTERIOR"), p);
        ASSERT_NE(s, nullptr);
        o.SetPunto(0, {x, y, mundo->GetAlturaPlano(s, x, y)});
        o.SetRef(3, s);
        trazas.clear();
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        int t = 0;
        while (t < 1500 && compor->GetAccionActual()) {
            Tick();
            ++t;
        }
        std::string todo;
        for (const std::string& l : trazas)
            todo += l + "\n";
        EXPECT_LT(t, 1500) << todo;
        const float* q = soldado->GetPosicion();
        // A run the engine reports arrived short of the point ends with a walked last stretch.
        EXPECT_LE(std::hypot(q[0] - x, q[1] - y), 2.0f) << todo;
        EXPECT_EQ(compor->GetGestorMovimiento()->GetEstado(), GESTOR_CUMPLIDO) << todo;
        EXPECT_EQ(Cuenta("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada (2)"), 1) << todo;
    }
}

// The soldier crosses the demo's river: the route jumps him in off the south bank, he swims, and comes
// out standing on the north shore.
TEST_F(EntornoJugadorPeaton, TheSoldierJumpsIntoTheRiverSwimsAndComesOutStanding) {
    CMundo* mundo = GetMundo();
    const int32_t exterior = mundo->GetNumEscenario("EXTERIOR");
    auto ordena = [&](float x, float y) {
        const float p[3] = {x, y, 200.0f};
        CSector* s = mundo->GetSectorBajo(exterior, p);
        ASSERT_NE(s, nullptr);
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        o.Correr = 1;
        o.SetPunto(0, {x, y, mundo->GetAlturaPlano(s, x, y)});
        o.SetRef(3, s);
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        for (int t = 0; t < 600 && (t == 0 || compor->GetAccionActual()); ++t)
            Tick();
    };
    auto todo = [&]() {
        std::string t;
        for (const std::string& l : trazas)
            t += l + "\n";
        return t;
    };
    trazas.clear();
    ordena(650, 40);
    ordena(650, 260);
    // The route jumps in off the field's bank, and the soldier swims to the north shore.
    EXPECT_EQ(Cuenta("PEATON SOLDADO_1: salta abajo"), 1) << todo();
    EXPECT_EQ(Cuenta("PEATON SOLDADO_1: cae al agua"), 1) << todo();
    EXPECT_EQ(Cuenta("PEATON SOLDADO_1: sale del agua"), 1) << todo();
    EXPECT_EQ(Cuenta("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada (2)"), 2) << todo();
    EXPECT_EQ(1, soldado->GetPostura());
    EXPECT_GT(soldado->GetPosicion()[1], 200.0f) << todo();
}

// The demo's house door takes the soldier into the cellar: a run order to a point of the second
// scenario finds no way without doors, searches again with them, and the soldier walks to the door,
// waits while it opens for him, is put beyond it and walks on to the point; the door closes behind him.
TEST_F(EntornoJugadorPeaton, ARunOrderIntoTheCellarCrossesTheHouseDoorAndArrives) {
    CMundo* mundo = GetMundo();
    const int32_t interior = mundo->GetNumEscenario("INTERIOR");
    ASSERT_GE(interior, 0);
    const float x = 250.0f, y = 150.0f;
    const float p[3] = {x, y, 0.0f};
    CSector* s = mundo->GetSectorBajo(interior, p);
    ASSERT_NE(s, nullptr);
    COrdenBicho o;
    o.Verbo = V_VETE_A_PUNTO;
    o.Correr = 1;
    o.SetPunto(0, {x, y, mundo->GetAlturaPlano(s, x, y)});
    o.SetRef(3, s);
    trazas.clear();
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    int t = 0;
    while (t < 1500 && compor->GetAccionActual()) {
        Tick();
        ++t;
    }
    std::string todo;
    for (const std::string& l : trazas)
        todo += l + "\n";
    EXPECT_LT(t, 1500) << todo;
    EXPECT_EQ(soldado->GetEscenario(), interior) << todo;
    EXPECT_EQ(Cuenta("flags 0x135A"), 1) << todo;
    const float* q = soldado->GetPosicion();
    // The engine reports a run arrived up to a step past the point; the action walks the rest.
    EXPECT_LE(std::hypot(q[0] - x, q[1] - y), 2.0f) << todo;
    EXPECT_EQ(compor->GetGestorMovimiento()->GetEstado(), GESTOR_CUMPLIDO) << todo;
    EXPECT_EQ(compor->GetGestorMovimiento()->GetPathTool()->GetEstado(), PATHTOOL_LLEGADO) << todo;
    EXPECT_EQ(Cuenta("fin V_VETE_A_PUNTO terminada (2) en (2"), 1) << todo;
    EXPECT_EQ(Cuenta("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada (2)"), 1) << todo;
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: MOVIMIENTO"), 1) << todo;
    EXPECT_EQ(Cuenta("Seguidor: SOLDADO_1 espera a que se abra PUERTA_SOTANO"), 1) << todo;
    // Through the door by his own move: he faces it, passes and stands beyond it.
    EXPECT_EQ(Cuenta("Seguidor: SOLDADO_1 pasa por PUERTA_SOTANO"), 1) << todo;
    EXPECT_EQ(Cuenta("PEATON SOLDADO_1: al otro lado de PUERTA_SOTANO"), 1) << todo;
    EXPECT_EQ(Cuenta("Puerta PUERTA_SOTANO: se abre"), 1) << todo;
    EXPECT_EQ(Cuenta("Puerta PUERTA_SOTANO: abierta"), 1) << todo;
    Tick(30);
    todo.clear();
    for (const std::string& l : trazas)
        todo += l + "\n";
    EXPECT_EQ(Cuenta("Puerta PUERTA_SOTANO: se cierra"), 1) << todo;
    EXPECT_EQ(Cuenta("Puerta PUERTA_SOTANO: cerrada"), 1) << todo;
    int32_t uso = 0;
    EXPECT_EQ(soldado->GetObjetoEnUso(&uso), nullptr) << "he no longer uses the door once through";
}

// A door barred while the soldier waits at it fails his route, and the walk with it: it ends on this
// side instead of waiting for ever.
TEST_F(EntornoJugadorPeaton, ADoorBarredWhileTheSoldierWaitsAtItFailsTheRoute) {
    CMundo* mundo = GetMundo();
    const int32_t interior = mundo->GetNumEscenario("INTERIOR");
    const float p[3] = {250.0f, 150.0f, 0.0f};
    CSector* s = mundo->GetSectorBajo(interior, p);
    ASSERT_NE(s, nullptr);
    COrdenBicho o;
    o.Verbo = V_VETE_A_PUNTO;
    o.Correr = 1;
    o.SetPunto(0, {p[0], p[1], mundo->GetAlturaPlano(s, p[0], p[1])});
    o.SetRef(3, s);
    trazas.clear();
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    for (int t = 0; t < 1500 && !Cuenta("espera a que se abra PUERTA_SOTANO"); ++t)
        Tick();
    ASSERT_EQ(Cuenta("Seguidor: SOLDADO_1 espera a que se abra PUERTA_SOTANO"), 1);
    auto* puerta = dynamic_cast<ComporPuerta*>(Bicho("PUERTA_SOTANO")->GetComportamiento());
    ASSERT_NE(puerta, nullptr);
    const_cast<CDatosPuerta&>(puerta->GetDatos()).bloqueada = 1;
    puerta->Restaura();
    int t = 0;
    while (t < 300 && compor->GetAccionActual()) {
        Tick();
        ++t;
    }
    std::string todo;
    for (const std::string& l : trazas)
        todo += l + "\n";
    EXPECT_LT(t, 300) << todo;
    EXPECT_EQ(Cuenta("Seguidor: SOLDADO_1 no sigue la ruta: la puerta ya no se puede pasar"), 1) << todo;
    EXPECT_EQ(compor->GetGestorMovimiento()->GetPathTool()->GetEstado(), PATHTOOL_FALLADO) << todo;
    EXPECT_NE(soldado->GetEscenario(), interior) << todo;
    int32_t uso = 0;
    EXPECT_EQ(soldado->GetObjetoEnUso(&uso), nullptr) << "the door he held is let go";
}

// A walk across the field east of the bridge meets the crate standing in its way: the soldier goes
// round it by the opening it leaves on the fields' border and arrives, never stepping into its footprint.
TEST_F(EntornoJugadorPeaton, AWalkAcrossTheFieldGoesRoundTheCrateInItsWay) {
    CBicho* caja = Bicho("CAJA_2");
    ASSERT_NE(caja, nullptr);
    CMundo* mundo = GetMundo();
    const int32_t exterior = mundo->GetNumEscenario("EXTERIOR");
    const float a[3] = {420.0f, 74.0f, 0.0f}, b[3] = {520.0f, 70.0f, 0.0f};
    soldado->SetPosicion(a, mundo->GetSectorBajo(exterior, a), 0);
    CSector* s = mundo->GetSectorBajo(exterior, b);
    ASSERT_NE(s, nullptr);
    COrdenBicho o;
    o.Verbo = V_VETE_A_PUNTO;
    o.SetPunto(0, {b[0], b[1], 0.0f});
    o.SetRef(3, s);
    trazas.clear();
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    float cerca = 1e9f, cruce = -1.0f;
    int t = 0;
    while (t < 600 && compor->GetAccionActual()) {
        const float antes = soldado->GetPosicion()[0];
        Tick();
        ++t;
        const float* q = soldado->GetPosicion();
        cerca = std::min(cerca, std::hypot(q[0] - caja->GetPosicion()[0], q[1] - caja->GetPosicion()[1]));
        if (antes < 500.0f && q[0] >= 500.0f) cruce = q[1];
    }
    std::string todo;
    for (const std::string& l : trazas)
        todo += l + "\n";
    EXPECT_LT(t, 600) << todo;
    // The crate stands across the border of the two fields: the route crosses it beside the crate,
    // through the opening the crate's footprint leaves, not through the footprint.
    EXPECT_EQ(Cuenta("Seguidor: SOLDADO_1 cruza junto a CAJA_2"), 1) << todo;
    EXPECT_TRUE(cruce < 57.0f || cruce > 87.0f) << cruce << "\n" << todo;
    EXPECT_EQ(Cuenta("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada (2)"), 1) << todo;
    EXPECT_GT(cerca, 15.0f) << todo;
    // Within the last step of a walk.
    EXPECT_LE(std::hypot(soldado->GetPosicion()[0] - b[0], soldado->GetPosicion()[1] - b[1]), 3.5f) << todo;
}
