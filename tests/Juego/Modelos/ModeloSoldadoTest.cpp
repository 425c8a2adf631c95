// The human model's joint control against poses computed by hand from the quaternion rules, its request
// exclusions, and its saved block.
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Modelos/ModelosPrueba.h"

#include <cmath>

#include "Juego/Modelos/SOLDADO.h"

namespace {

constexpr float PI = 3.14159265f;
// Integer angles divide a whole turn into 2^32 parts, so 0x20000000 is one eighth of a turn. As
// the type is signed, values run from -180 degrees to just under 180.
constexpr int32_t GRADOS_45 = 0x20000000;

// Compares component by component, so the sign counts: q and -q are the same rotation, yet only
// one of them passes.
void EsperaCuaternion(const float* q, float x, float y, float z, float w) {
    EXPECT_NEAR(q[0], x, 1e-5f);
    EXPECT_NEAR(q[1], y, 1e-5f);
    EXPECT_NEAR(q[2], z, 1e-5f);
    EXPECT_NEAR(q[3], w, 1e-5f);
}

// Builds a node whose world rotation and matrix agree with its local rotation, so it can stand as
// a parent or as the bone being posed. The local translation stays zero; pos goes only into the
// world position.
CTransformNodo Nodo(const float* rot, const float* pos) {
    CTransformNodo t{};
    SetCuaternion(t.rotacionLocal, rot[0], rot[1], rot[2], rot[3]);
    memcpy(t.rotacionMundo, t.rotacionLocal, sizeof(t.rotacionMundo));
    CuaternionAMatriz(t.matriz, t.rotacionMundo);
    memcpy(t.posicionMundo, pos, sizeof(t.posicionMundo));
    return t;
}

// Init with no figure still creates the controller, which the tests then drive directly, bone by
// bone. c() dereferences the controller, so it is valid only once Init has succeeded; if SetUp
// fails, the test body does not run.
class Soldado : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(s.Init(nullptr), 0); }
    CControlArticulaciones& c() { return *s.GetControl(); }
    SOLDADO s;
    const float identidad[4] = {0, 0, 0, 1};
};

TEST_F(Soldado, TorsoTurnIsAnAbsoluteOrientationClampedToThreeQuartersOfPi) {
    s.SetGiroTorso(true, GRADOS_45);
    ASSERT_TRUE(c().IsHuesoControlado(5));
    // Parent turned a quarter about z: the torso still ends at Z(-45 degrees) in model space.
    const float qz90[4] = {0, 0, 0.70710678f, 0.70710678f}, pos[3] = {0, 0, 13}, r[3] = {0, 0, 13},
                o[3] = {0, 0, 14};
    // A turn added to the parent's would end at 90 - 45 = +45 degrees. The expected z of -sin(22.5
    // degrees) shows that the parent's rotation is cancelled out.
    CTransformNodo padre = Nodo(qz90, pos), t = Nodo(identidad, pos);
    c().CalculaHueso(5, &t, &padre, r, o);
    EsperaCuaternion(t.rotacionMundo, 0, 0, -0.38268343f, 0.92387953f);
    // 170 degrees is held at 135.
    s.SetGiroTorso(true, int32_t(0x78E38E38));
    // CalculaHueso writes its result into the node, so each measurement starts from a fresh one.
    t = Nodo(identidad, pos);
    c().CalculaHueso(5, &t, &padre, r, o);
    EsperaCuaternion(t.rotacionMundo, 0, 0, -std::sin(3 * PI / 8), std::cos(3 * PI / 8));
}

TEST_F(Soldado, AimBendIsRelativeToTheAnimation) {
    s.SetAnguloArticulacion(0.3f);
    // With Y on the left the product's z is -sin(0.15) x sin(0.1) = -0.0149; the other order would
    // make it positive, so the sign of z fixes the order of the turns.
    const float x02[4] = {0.09983342f, 0, 0, 0.99500417f}, cero[3] = {0, 0, 0}, o[3] = {0, 0, 9};
    CTransformNodo t = Nodo(x02, cero);
    c().CalculaHueso(0, &t, nullptr, cero, o);
    // Y(0.3) x X(0.2) by the Hamilton product, worked by hand.
    EsperaCuaternion(t.rotacionLocal, 0.0987122f, 0.1486914f, -0.0149189f, 0.9838307f);
    EXPECT_FLOAT_EQ(t.posicionMundo[2], 9.0f);
}

TEST_F(Soldado, DominantYawNarrowsThePitchRange) {
    s.SetAngulosArticulacion(3 * PI / 8, 6.0f); // yaw half of its limit, pitch past the narrowed range
    const float cero[3] = {0, 0, 0};
    CTransformNodo t = Nodo(identidad, cero);
    c().CalculaHueso(0, &t, nullptr, cero, cero);
    // The setter takes yaw first, but the record holds pitch in angulo[0] and yaw in angulo[1].
    // The pointer refers to the live record, so the later checks see the second request without
    // fetching it again.
    const CArticulacion* a = c().GetArticulacion(0);
    EXPECT_NEAR(a->angulo[1], 3 * PI / 8, 1e-6f);
    // The 6.0 asked for is below a whole turn (6.283), but 0.85 of that turn is 5.341, so the
    // narrowed limit is what holds it.
    EXPECT_NEAR(a->angulo[0], 2 * PI * 0.85f, 1e-5f);
    s.SetAngulosArticulacion(3.0f, 0.5f);
    c().CalculaHueso(0, &t, nullptr, cero, cero);
    EXPECT_NEAR(a->angulo[1], 3 * PI / 4, 1e-6f) << "the yaw is held at 3/4 pi";
    EXPECT_NEAR(a->angulo[0], 0.5f, 1e-6f);
}

TEST_F(Soldado, CarriedRootSitsAtTheAnchorOnlyInCarrierMode) {
    CPuntosPortador p;
    const float c0[3] = {1, 2, 0}, a0[3] = {10, 20, 5};
    memcpy(p.origen, c0, sizeof(c0));
    memcpy(p.ancla, a0, sizeof(a0));
    s.SetPortador(&p);
    EXPECT_TRUE(s.HasPortador());
    const float cero[3] = {0, 0, 0}, o[3] = {0, 0, 9};
    s.SetAnguloArticulacion(0.1f);
    CTransformNodo t = Nodo(identidad, cero);
    c().CalculaHueso(0, &t, nullptr, cero, o);
    EXPECT_FLOAT_EQ(t.posicionMundo[0], 0.0f) << "a bend alone ignores the carrier";
    // Yaw a quarter: M v = (-vz, vy, vx); W - C = (-1, -2, 9) -> A + (-9, -2, -1).
    s.SetAngulosArticulacion(PI / 2, 0.0f);
    t = Nodo(identidad, cero);
    // The local translation is zero, so the bone's own place W is its rest origin (0, 0, 9). The
    // carrier's C is then moved onto its anchor A: (10, 20, 5) + (-9, -2, -1) = (1, 18, 4).
    c().CalculaHueso(0, &t, nullptr, cero, o);
    EXPECT_NEAR(t.posicionMundo[0], 1.0f, 1e-5f);
    EXPECT_NEAR(t.posicionMundo[1], 18.0f, 1e-5f);
    EXPECT_NEAR(t.posicionMundo[2], 4.0f, 1e-5f);
    EsperaCuaternion(t.rotacionMundo, 0, 0.70710678f, 0, 0.70710678f);
    EXPECT_EQ(c().IsActivo(), 1);
    s.QuitaPortador();
    EXPECT_FALSE(s.HasPortador());
}

TEST_F(Soldado, RootWithTheActiveFlagClearKeepsItsTransform) {
    const float cero[3] = {0, 0, 0}, pos[3] = {3, 4, 5};
    CTransformNodo t = Nodo(identidad, pos);
    c().SetActivo(false);
    // The qualified name skips the override and runs the base class's version. The origin passed
    // is zero, so an x still at 3 shows that the position was not rewritten.
    c().CControlHuesos::CalculaHueso(0, &t, nullptr, cero, cero);
    EXPECT_FLOAT_EQ(t.posicionMundo[0], 3.0f);
}

// Which joints each request leaves controlled, and the dirty flags it leaves.
TEST_F(Soldado, RequestsExcludeEachOther) {
    // Collects the controlled ids in ascending order, so each request can be checked against the
    // whole set, including the joints it must release.
    auto ids = [&] {
        std::vector<uint32_t> v;
        for (uint32_t i = 0; i < MAX_ID_ARTICULACION; ++i)
            if (c().IsHuesoControlado(i)) v.push_back(i);
        return v;
    };
    s.SetAngulosArticulacion(0.2f, 0.1f);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{0}));
    EXPECT_EQ(s.GetFlags(), SOLDADO_ANGULOS_APUNTE);
    // The order of the requests matters from here on: each one is made with the previous one still
    // in force, and the expected list shows what it displaces.
    s.SetFlexion(0, 0);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{1, 3})) << "a zero shared bend still holds the spine";
    EXPECT_EQ(s.GetFlags(), 0u);
    s.SetAnguloArticulacion(0.4f);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{0}));
    EXPECT_EQ(s.GetFlags(), SOLDADO_FLEXION_APUNTE);
    s.SetAnguloArticulacion(0);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{}));
    s.SetGirosArticulaciones(0.1f, 0.2f);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{7, 14, 17}));
    // The second turn is stored negated on joint 17.
    EXPECT_FLOAT_EQ(c().GetArticulacion(17)->angulo[2], -0.2f);
    s.ActivaControlManual(true);
    s.SetGiroTorso(true, GRADOS_45);
    EXPECT_FALSE(c().IsHuesoControlado(5)) << "manual control only releases the torso";
    s.ActivaControlManual(false);
    const float punto[3] = {1, 2, 3};
    s.SetMirada(true, punto);
    EXPECT_TRUE(c().IsHuesoControlado(5));
    // Switching the look off needs no point, so null is accepted here.
    s.SetMirada(false, nullptr);
    EXPECT_FALSE(c().IsHuesoControlado(5));
    EXPECT_FALSE(c().IsHuesoControlado(2)) << "ids without a record are never controlled";
    EXPECT_FALSE(c().IsHuesoControlado(25));
}

TEST_F(Soldado, SavedBlockRoundTripsAndRebuildsTheController) {
    const float punto[3] = {1, 2, 3}, pivote[3] = {4, 5, 6};
    s.SetMirada(true, punto);
    s.SetGiroTorso(true, GRADOS_45);
    s.SetAngulosArticulacion(0.25f, -0.5f);
    s.SetGirosArticulaciones(0.1f, 0.3f);
    s.SetPivoteArticulacion(pivote);
    s.SetAnguloPivoteArticulacion(GRADOS_45);
    // Init is not called on this model; loading alone has to create its controller.
    SOLDADO leido;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(s, leido, &igual);
    EXPECT_TRUE(igual);
    ASSERT_EQ(bytes.size(), 1u + TAM_BLOQUE_SOLDADO);
    // The 1 skips the leading presence byte; 5 is the offset inside the block.
    EXPECT_EQ(bytes[5 + 1], 0) << "padding after the manual byte is zero";
    ASSERT_NE(leido.GetControl(), nullptr);
    EXPECT_EQ(leido.GetControl()->m_mascara, c().m_mascara);
    for (uint32_t id : {0u, 5u, 7u, 14u, 17u})
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(leido.GetControl()->GetArticulacion(id)->angulo[k],
                            c().GetArticulacion(id)->angulo[k]);
    EXPECT_EQ(leido.GetControl()->GetArticulacion(0)->bPivote, 1);

    SOLDADO vacio, otro;
    EXPECT_EQ(IdaYVuelta(vacio, otro, &igual).size(), 1u);
    // The leading 1 announces a block, but just two bytes of it follow.
    CFlujoPrueba corto(std::vector<uint8_t>{1, 0, 0});
    EXPECT_EQ(otro.Serialize(0, &corto), 1) << "a short block fails";
}

// End to end through the mesh: the demo soldier standing, torso turned 45 degrees; the left shoulder
// (rest (-2.6, 0, 15), torso rest (0, 0, 14)) swings to (-1.8385, -1.8385, 15).
TEST_F(Soldado, TheMeshPoseAsksTheControllerForTheTorso) {

    CModeloABI abi;
    CFicheroMemoria f(ModeloDemo("SOLDADO"));
    ASSERT_EQ(abi.Load(&f, nullptr, false), 0);
    CEstadoMalla estado;
    // The state points into the model's own animation, so the model must stay loaded until the
    // pose has been computed.
    estado.animacion1 = &abi.animaciones[size_t(abi.FindAnimacion("QUIETO_DE_PIE"))].pistas;
    estado.longitud1 = 24;
    CPoseMalla pose;
    s.SetGiroTorso(true, GRADOS_45);
    ASSERT_EQ(abi.malla.CalcPose(&estado, &pose, s.GetControlHuesos(), 0, nullptr), 0);
    // The shoulder's offset from the torso is (-2.6, 0, 1). The matrices turn vectors the opposite
    // way from the textbook quaternion formula, so Z(-45) gives (-1.8385, -1.8385, 1), and z is 14
    // + 1 = 15.
    EXPECT_NEAR(pose.nodos[7].posicionMundo[0], -1.8384776f, 1e-4f);
    EXPECT_NEAR(pose.nodos[7].posicionMundo[1], -1.8384776f, 1e-4f);
    EXPECT_NEAR(pose.nodos[7].posicionMundo[2], 15.0f, 1e-4f);
    abi.Free();
    GetMaterialesCompartidos().Free();
}

} // namespace
