// The demo mission's rail graph: the road's track is read with the mission, its nodes laid on the
// ground, and a rail unit placed on it drives along the road through the middle node to its end. The
// graph reader's refusals and its stop at an empty block.
#include "../Intendencia/EntornoGuion.h"

#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Motores/Vehiculos/MotorRailes.h"
#include "tests/Juego/Geometria/NodoPrueba.h"

#include <string>

namespace {

// The first test loads the demo mission through the fixture, looks up the EXTERIOR graph and moves
// a unit by calling its engine's Update in bounded loops, checking which edge it is on between
// goals. The order there matters: the engine is attached to the unit, then placed on the graph,
// then given one goal after another. The second test needs no mission: it hands text blocks to
// CRedCarreteras::Load, with the two helper functions below acting as the scenario lookup and the
// geometry lookup.
class RailesDemo : public EntornoGuion {};

// CAMPO gives 3 and other names give -1. The third block below is also CAMPO, so its scenario
// would become 3 if it were read; finding -1 there shows that reading stopped earlier.
int32_t Indice(const char* nombre) {
    return std::string(nombre) == "CAMPO" ? 3 : -1;
}
CEscenario* SinGeometria(int32_t) {
    return nullptr;
}

} // namespace

TEST_F(RailesDemo, TheRoadsTrackIsReadAndARailUnitDrivesAlongIt) {
    ASSERT_TRUE(CargaDemo());
    CMundo* m = GetMundo();
    const int32_t exterior = m->GetNumEscenario("EXTERIOR");
    CGrafoCarreteras* g = FindGrafoEscenario(exterior);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->nodos.size(), 3u);
    ASSERT_EQ(g->aristas.size(), 2u);
    for (const CNodoCarretera& n : g->nodos)
        EXPECT_NEAR(n.posicion[2], 0.1f, 1e-4f) << "laid on the road " << n.id;
    EXPECT_NEAR(g->FindAristaId(10)->longitud, 150.0f, 0.1f);
    EXPECT_NEAR(g->FindAristaId(20)->longitud, 120.0f, 0.1f);
    // Node 2 belongs to both edges, which is what lets the unit pass from edge 10 to edge 20
    // below.
    EXPECT_EQ(g->FindNodoId(2)->aristas.size(), 2u);
    EXPECT_EQ(Cuenta("RAILES_NUEVOS: escenario EXTERIOR"), 1);

    CBicho vagon;
    vagon.Init("VAGON", "NEUTRAL", "");
    MotorRailes motor;
    ASSERT_EQ(motor.Init(nullptr, &vagon), 0);
    vagon.SetMotor(&motor);
    // The point lies 2 units beside the track (y 172 against 170), so the check on y shows that
    // placing the unit moved it onto the track.
    const float p[3] = {215.0f, 172.0f, 0.0f};
    motor.ColocaEnGrafo(reinterpret_cast<intptr_t>(p), reinterpret_cast<intptr_t>(m->GetSectorBajo(exterior, p)), 0);
    ASSERT_EQ(motor.GetPosicionGrafo().arista, g->FindAristaId(10));
    EXPECT_NEAR(vagon.GetPosicion()[1], 170.0f, 0.01f) << "on the track";
    motor.GoToParametroArista(ArgReal(1.0f), ArgReal(6.0f), 1);
    // The limit of 200 updates keeps a stuck engine from hanging the run; the assertion on the
    // current edge further down then fails instead.
    for (int i = 0; i < 200 && motor.GetPosicionGrafo().t < 0.99f; i++)
        motor.Update();
    motor.GoToAristaSiguiente(reinterpret_cast<intptr_t>(g->FindNodoId(2)),
                              reinterpret_cast<intptr_t>(g->FindAristaId(20)), ArgReal(6.0f));
    for (int i = 0; i < 200 && motor.GetPosicionGrafo().arista != g->FindAristaId(20); i++)
        motor.Update();
    ASSERT_EQ(motor.GetPosicionGrafo().arista, g->FindAristaId(20)) << "crossed the middle node";
    motor.GoToParametroArista(ArgReal(1.0f), ArgReal(6.0f), 0);
    for (int i = 0; i < 200 && motor.GetEstado() != ESTADO_MOTOR_LLEGADO; i++)
        motor.Update();
    EXPECT_GT(vagon.GetPosicion()[0], 440.0f);
    EXPECT_NEAR(vagon.GetPosicion()[1], 170.0f, 0.01f);
    EXPECT_NE(vagon.GetSector(), nullptr);
    // The engine was declared after the unit and is destroyed first, so it is detached to keep the
    // unit from holding a pointer to a dead object.
    vagon.SetMotor(nullptr);
}

TEST(RedCarreteras, ReadsBlocksUntilAnEmptyOneAndRefusesOversizedLists) {
    auto n = prueba::Nodo(R"(( [ .ESCENARIO CAMPO .NODOS ( [ .ID 4 .POS ( 1 2 3 ) ] [ .ID 5 .POS ( 9 2 3 ) ] )
                                 .ARISTAS ( [ .TIPO NORMAL .ID 7 .NODO0 4 .NODO1 5 .SENTIDO_UNICO 1 .R1 ( 8 0 ) .R4 ( 8 0 ) ]
                                            [ .ID 8 .NODO0 4 .NODO1 5 ] ) ]
                               [ .ESCENARIO OTRO .NODOS ( [ .ID 1 ] ) .ARISTAS ( ) ]
                               [ .ESCENARIO CAMPO .NODOS ( [ .ID 1 ] ) .ARISTAS ( [ .TIPO NORMAL .ID 1 ] ) ] ))");
    CRedCarreteras red;
    ASSERT_EQ(red.Load(n.get(), Indice, SinGeometria), 0);
    // There is an entry for each of the three blocks, including those left unread after the empty
    // one.
    ASSERT_EQ(red.grafos.size(), 3u);
    const CGrafoCarreteras& g = red.grafos[0];
    EXPECT_EQ(g.escenario, 3);
    EXPECT_EQ(g.nodos[0].posicion[2], 3.0f) << "no ground to lay it on";
    const CAristaCarretera& a = g.aristas[0];
    EXPECT_TRUE(a.IsCompleta());
    EXPECT_TRUE(a.sentidoUnico);
    // Nodes 4 and 5 lie at x 1 and 9 with the same y and z, so a straight edge measures 9 - 1 = 8.
    EXPECT_NEAR(a.longitud, 8.0f, 1e-3f);
    // An edge of no stated kind is inert: no nodes, no length.
    EXPECT_FALSE(g.aristas[1].IsCompleta());
    EXPECT_EQ(g.aristas[1].longitud, CAristaCarretera::LONGITUD_INFINITA);
    // The block without edges ends the reading: it and the next stay empty, in no scenario.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(red.grafos[i].escenario, -1);
        EXPECT_TRUE(red.grafos[i].nodos.empty());
    }

    std::string muchos = "( [ .ESCENARIO CAMPO .ARISTAS ( [ .TIPO NORMAL ] ) .NODOS ( ";
    // Counting up to and including MAX_ELEMENTOS gives one node too many. The block also has an
    // edge, so it cannot pass for the empty block that ends reading with success.
    for (int i = 0; i <= CRedCarreteras::MAX_ELEMENTOS; i++)
        muchos += "[ .ID " + std::to_string(i) + " ] ";
    muchos += ") ] )";
    auto grande = prueba::Nodo(muchos.c_str());
    // The same network still holds the three graphs read before, so the refusal must also discard
    // those.
    EXPECT_EQ(red.Load(grande.get(), Indice, SinGeometria), 1);
    EXPECT_TRUE(red.grafos.empty());
    // A null node is not an error: it gives an empty network and 0, where the oversized list gave
    // 1.
    EXPECT_EQ(red.Load(nullptr, Indice, SinGeometria), 0);
    EXPECT_TRUE(red.grafos.empty());
}
