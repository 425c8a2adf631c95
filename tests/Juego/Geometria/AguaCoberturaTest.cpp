// Water entry points and cover spots on the hand-made scenario.
#include "EscenarioFijo.h"

#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/PuntosAguaYCobertura.h"

using namespace prueba;

namespace {

class AguaCobertura : public EscenarioFijo {
protected:
    std::vector<CPuntoAsomarse> Puntos(const CLista<CPuntoAsomarse>& lista) {
        std::vector<CPuntoAsomarse> v;
        for (const CNodoListaBase* x = lista.GetCabeza()->m_sig; x != lista.GetCabeza(); x = x->m_sig)
            v.push_back(static_cast<const CNodoLista<CPuntoAsomarse>*>(x)->m_item);
        return v;
    }
};

} // namespace

TEST_F(AguaCobertura, ShorePointNearAPointOfWater) {
    struct Caso {
        const char* que;
        int sector;
        uint8_t medio; // given to the sector first
        CPunto3D p;
        bool hay;
        CPunto3D punto;
    };
    const Caso casos[] = {
        {"10 units from the shore: 40 beyond the border on the line through the foot, 1.01 across", AGUA,
         MEDIO_AGUA, P(110, 250, -50), true, P(58.99f, 250, 0)},
        {"80 units away: the foot, 1.01 across", AGUA, MEDIO_AGUA, P(180, 250, -50), true, P(98.99f, 250, 0)},
        {"under water counts as water", AGUA, MEDIO_SUBMARINO, P(180, 250, -50), true, P(98.99f, 250, 0)},
        {"water without a shore border takes the nearest ring's first water sector", ALAMBRE, MEDIO_AGUA,
         P(250, 250, 0), true, P(98.99f, 250, 0)},
        {"a point on land", CAMPO2, MEDIO_TIERRA, P(350, 150, 0), false, P(0, 0, 0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        SetUp();
        S(c.sector)->medio = c.medio;
        CSector* orilla = S(CAMPO);
        CPunto3D punto = P(-1, -1, -1);
        uint32_t angulo = 77;
        EXPECT_EQ(GetPuntoEntradaAgua(c.p, S(c.sector), &orilla, &punto, &angulo), c.hay);
        if (!c.hay) {
            EXPECT_EQ(orilla, nullptr);
            EXPECT_EQ(angulo, 77u) << "outputs other than the sector stay";
            continue;
        }
        EXPECT_EQ(orilla, S(ORILLA));
        EXPECT_NEAR(punto.x, c.punto.x, 1e-3f);
        EXPECT_NEAR(punto.y, c.punto.y, 1e-3f);
        EXPECT_EQ(punto.z, c.punto.z);
        EXPECT_EQ(angulo, 0u) << "facing the point: the way there never leaves the water";
    }
}

TEST_F(AguaCobertura, WhereAUnitOnLandEntersTheWater) {
    struct Caso {
        const char* que;
        int sectorUnidad;
        CPunto3D unidad;
        uint8_t medioDestino;
        bool muroEsAgua;
        bool aguaAlNivel; // the water's floor at the shore's level: the shore walks in
        bool hay;
        int sector;
        CPunto3D punto;
        float grados;
    };
    ASSERT_EQ(CBuscadorCaminos::Init(64), 0);
    const Caso casos[] = {
        {"from the shore: the middle of the last land border, 1 unit back, facing across", ORILLA,
         P(50, 250, 0), MEDIO_AGUA, false, true, true, ORILLA, P(99, 250, 0), 0},
        {"from the shore with the water 50 below: the path jumps in, which is no entry", ORILLA,
         P(50, 250, 0), MEDIO_AGUA, false, false, false, -1, P(0, 0, 0), 0},
        {"off the bridge's open edge, water 30.2 beyond and below: the stop point, facing across", PUENTE,
         P(150, 50, 30), MEDIO_AGUA, true, false, true, PUENTE, P(150, 99.8f, 30), 90},
        {"round the wall block: the straight line meets the wall, the path goes by the shore", HIERBA,
         P(80, 120, 0), MEDIO_AGUA, false, true, true, ORILLA, P(99, 250, 0), 0},
        {"a target under water is refused", ORILLA, P(50, 250, 0), MEDIO_SUBMARINO, false, false, false, -1,
         P(0, 0, 0), 0},
        {"a unit in the water is refused", AGUA, P(120, 250, -50), MEDIO_AGUA, false, false, false, -1,
         P(0, 0, 0), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        SetUp();
        ClearCacheBusquedas();
        S(AGUA)->medio = c.medioDestino;
        if (c.muroEsAgua) S(MURO)->medio = MEDIO_AGUA;
        if (c.aguaAlNivel) S(AGUA)->SetAlturaPlana(0);
        CBicho u;
        const float pos[3] = {c.unidad.x, c.unidad.y, c.unidad.z};
        u.SetPosicion(pos, S(c.sectorUnidad), 0);
        CSector* s = S(CAMPO);
        CPunto3D p{};
        uint32_t angulo = 0;
        EXPECT_EQ(GetPuntoEntradaAguaHacia(&u, P(150, 250, -50), S(AGUA), &s, &p, &angulo, nullptr), c.hay);
        EXPECT_EQ(s, c.sector < 0 ? nullptr : S(c.sector));
        if (!c.hay) continue;
        EXPECT_NEAR(p.x, c.punto.x, 1e-3f);
        EXPECT_NEAR(p.y, c.punto.y, 1e-3f);
        EXPECT_NEAR(p.z, c.punto.z, 1e-3f);
        EXPECT_NEAR(Grados(angulo), c.grados, 1e-4f);
    }
}

TEST_F(AguaCobertura, AFenceIntoTheWaterGivesItsCrossingPoint) {
    // The water 50 below the shore: the shore does not walk in, a fence crossing from the shore does.
    ASSERT_EQ(CBuscadorCaminos::Init(64), 0);
    ClearCacheBusquedas();
    int valla = 0;
    CEnlaceValla otra;
    otra.a[0] = 50;
    otra.a[1] = 150;
    otra.b[0] = 50;
    otra.b[1] = 120;
    otra.lejano = S(HIERBA);
    otra.valla = &otra;
    CEnlaceValla enlace;
    enlace.a[0] = 90;
    enlace.a[1] = 240;
    enlace.b[0] = 110;
    enlace.b[1] = 260;
    enlace.b[2] = -50;
    enlace.lejano = S(AGUA);
    enlace.valla = &valla;
    GetPasosCamino().AddValla(S(ORILLA), otra);
    GetPasosCamino().AddValla(S(ORILLA), enlace);
    CBicho u;
    const float pos[3] = {80, 120, 0};
    u.SetPosicion(pos, S(HIERBA), 0);
    CSector* s = S(CAMPO);
    CPunto3D p{};
    uint32_t angulo = 0;
    void* objeto = nullptr;
    const bool hay = GetPuntoEntradaAguaHacia(&u, P(150, 250, -50), S(AGUA), &s, &p, &angulo, &objeto);
    GetPasosCamino().Clear();
    ASSERT_TRUE(hay);
    EXPECT_EQ(s, nullptr) << "the fence stands in for the sector";
    EXPECT_EQ(objeto, &valla);
    EXPECT_EQ(p.x, 90.0f);
    EXPECT_EQ(p.y, 240.0f);
    EXPECT_NEAR(Grados(angulo), 45.0f, 1e-4f) << "facing the far side of the crossing";
}

TEST_F(AguaCobertura, CoverSpotsBehindTheLedge) {
    // The east pad at the field's level: from behind the ledge's south-east corner a unit on the field
    // steps round it onto the field below the pad and sees the target on the west pad.
    S(PAD_E)->SetAlturaPlana(0);
    const CLugar objetivo{{50, 50, 30}, S(PAD_O)}, unidad{{350, 150, 0}, S(CAMPO2)};
    CLista<CPuntoAsomarse> lista;
    ASSERT_TRUE(BuscaPuntosAsomarse(objetivo, unidad, lista));
    std::vector<CPuntoAsomarse> v = Puntos(lista);
    // The pad's border along the ledge gives no spot at its west end: the target lies within 20 degrees
    // of that wall's line. The other ends are either open to the target, see nothing, or are a climb away.
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0].oculto[0], 301.2f, 1e-3f);
    EXPECT_NEAR(v[0].oculto[1], 112.0f, 1e-3f);
    EXPECT_EQ(v[0].oculto[2], 0.0f);
    EXPECT_EQ(v[0].sectorOculto, S(CAMPO2));
    EXPECT_EQ(v[0].asomado[0], 300.0f);
    EXPECT_EQ(v[0].asomado[1], 88.0f);
    EXPECT_EQ(v[0].sectorAsomado, S(CAMPO));
    EXPECT_EQ(v[0].flags, 0u) << "covered and seeing at standing height";

    // A second search appends and sorts the whole list, nearest hidden point first.
    CPuntoAsomarse lejano;
    lejano.oculto[0] = 1000;
    CLista<CPuntoAsomarse> otra;
    otra.Add(lejano);
    ASSERT_TRUE(BuscaPuntosAsomarse(objetivo, unidad, otra));
    v = Puntos(otra);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0].oculto[0], 301.2f, 1e-3f);
    EXPECT_EQ(v[1].oculto[0], 1000.0f);

    // A target right along the wall's line from that corner: no spot there.
    const CLugar alineado{{301, 20, 0}, S(CAMPO)};
    CLista<CPuntoAsomarse> ninguna;
    BuscaPuntosAsomarse(alineado, unidad, ninguna);
    for (const CPuntoAsomarse& x : Puntos(ninguna))
        EXPECT_FALSE(x.oculto[0] == 301.2f && x.oculto[1] == 112.0f);

    // A unit nowhere adds nothing.
    CLista<CPuntoAsomarse> vacia;
    EXPECT_FALSE(BuscaPuntosAsomarse(objetivo, CLugar{}, vacia));
    EXPECT_TRUE(vacia.IsVacia());
}
