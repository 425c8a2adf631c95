// The sight cone: loading and its defaults, the cone and band tests against the demo's walls, the
// defined answers at the geometry's edges, the seen lists over ticks and the marks they leave, and the
// saved form.
#include "EntornoSentidos.h"

#include "utils/Grabacion/CFlujoMemoria.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

class ConoVista : public EntornoSentidos {
protected:
    void SetUp() override {
        EntornoSentidos::SetUp();
        Carga(Guardia("GUARDIA", 50, 150, 0) + " " + Jugador("INTRUSO", 750, 450));
        guardia = Bicho("GUARDIA");
        intruso = Bicho("INTRUSO");
        cono = Cono(guardia);
        ASSERT_NE(cono, nullptr);
        Reconocible(intruso);
    }
    CBicho* guardia = nullptr;
    CBicho* intruso = nullptr;
    VistaTriangular* cono = nullptr;
};

} // namespace

TEST_F(ConoVista, LoadGivesItsDefaultsAndSpreadsScansByName) {
    VistaTriangular v;
    EXPECT_EQ(v.Load(nullptr, nullptr), 1) << "no creature";
    ASSERT_EQ(v.Load(nullptr, guardia), 0);
    EXPECT_EQ(v.GetAmplitud(), AnguloDeGrados(60));
    EXPECT_EQ(v.GetVelocidadCabeza(), 0u);
    EXPECT_EQ(v.GetTipo(), 0);
    EXPECT_FLOAT_EQ(v.GetLongitud(), 700.0f);
    EXPECT_EQ(v.GetAmplitudCercana(), AnguloDeGrados(120));
    EXPECT_FLOAT_EQ(v.GetRadioCercano(), 20.0f);
    EXPECT_FLOAT_EQ(v.GetBandaCercana(), 350.0f * 350.0f);
    EXPECT_EQ(AnguloDeGrados(90), 0x40000000u);
    v.SetTipo(4);
    EXPECT_EQ(v.GetTipo(), 0);
    // "GUARDIA": 0*71 + 1*85 + 2*65 + 3*82 + 4*68 + 5*73 + 6*65 = 1498, even: parity 1.
    EXPECT_EQ(v.GetParidad(), 1);
    // A head within its step of the target snaps to it; the pitch goes back to 0.
    v.SetInclinacion(5);
    const float* p = guardia->GetPosicion();
    const float delante[3] = {p[0] + 10, p[1], p[2]};
    v.LookAtPunto(delante);
    EXPECT_EQ(v.GetDireccionCabeza(), 0u);
}

// Points around a guard at (50, 150) looking east with a 60-degree cone and a 700-unit range: the
// far band reaches 700, the close band 350.
TEST_F(ConoVista, ConeAndBandsDecideWhatIsSeen) {
    struct Caso {
        const char* que;
        float x, y;
        int32_t modo; // the target's movement situation
        bool oscuro;  // the target's sector hides enemies (flag bit 15)
        bool visto;
    };
    const Caso casos[] = {
        {"ahead, near", 390, 150, 1, false, true},
        {"ahead, beyond the close band", 450, 150, 1, false, true},
        {"behind", 20, 150, 1, false, false},
        {"to the side", 60, 190, 1, false, false},
        {"just inside the edge", 450, 140, 1, false, true},
        {"lying, close", 390, 150, 11, false, true},
        {"lying, beyond the close band", 450, 150, 11, false, false},
        {"in the dark, close", 390, 150, 1, true, true},
        {"in the dark, beyond the close band", 450, 150, 1, true, false},
    };
    for (const Caso& c : casos) {
        Coloca(intruso, c.x, c.y);
        intruso->m_modoMovimiento = c.modo;
        CSector* s = intruso->GetSector();
        const uint64_t antes = s->GetFlags();
        if (c.oscuro) s->SetFlags(uint64_t(1) << 15);
        EXPECT_EQ(cono->PuedeVerBicho(intruso), c.visto) << c.que;
        s->ReemplazaFlags(antes);
    }
    intruso->m_modoMovimiento = 1;
    // A friendly uniform hides a player's unit.
    intruso->SetBandoActual(guardia->GetBando());
    Coloca(intruso, 390, 150);
    EXPECT_FALSE(cono->PuedeVerBicho(intruso));
}

TEST_F(ConoVista, WallsHideWhatTheConeCovers) {
    struct Caso {
        float gx, tx;
        bool visto;
    };
    // Looking north across y = 200..300: a stone wall at x 300..400, the house's open room at 200..300.
    for (const Caso& c : {Caso{350, 350, false}, Caso{250, 250, true}}) {
        Coloca(guardia, c.gx, 150, 0x40000000);
        Coloca(intruso, c.tx, 350);
        CPosOjos ojos;
        cono->GetPosOjos(&ojos);
        cono->CalculaGeometria(ojos);
        uint8_t cerca = 0, enCono = 0;
        EXPECT_EQ(cono->PuedeVerBichoDesde(intruso, ojos, &cerca, &enCono), c.visto) << c.gx;
        EXPECT_EQ(enCono, 1) << "inside the cone either way";
        EXPECT_EQ(cerca, 1);
    }
}

// A half amplitude of a quarter turn or more, a target on the eye and a level pitch of a quarter turn:
// every answer is defined.
TEST_F(ConoVista, GeometryEdgesGiveDefinedAnswers) {
    struct Caso {
        float grados;
        float x, y;
        bool visto;
    };
    const Caso casos[] = {
        {180, 55, 190, true},  // the whole half-plane ahead
        {180, 20, 150, false}, // behind
        {270, 20, 190, true},  // 127 degrees off the axis, inside a reflex cone
        {270, 10, 150, false}, // straight behind stays out
        {0, 390, 150, true},   // a cone of no width still holds its axis
        {0, 390, 160, false},
    };
    for (const Caso& c : casos) {
        cono->SetAmplitud(AnguloDeGrados(c.grados));
        cono->RecalculaCono();
        Coloca(intruso, c.x, c.y);
        EXPECT_EQ(cono->PuedeVerBicho(intruso), c.visto) << c.grados << " " << c.x << " " << c.y;
    }
    cono->SetAmplitud(AnguloDeGrados(60));
    // The target on the eye's point.
    CPosOjos ojos;
    cono->GetPosOjos(&ojos);
    cono->CalculaGeometria(ojos);
    EXPECT_TRUE(cono->IsEnCono(ojos.pos, ojos));
    float d2 = -1, lejos = -1, cerca = -1;
    uint8_t ext = 0;
    Coloca(intruso, 50, 150);
    cono->GetBandas(ojos, intruso, &d2, &lejos, &cerca, &ext);
    EXPECT_EQ(d2, 0.0f);
    EXPECT_TRUE(std::isfinite(cono->GetLongitudEfectiva()));
    cono->LookAtPunto(guardia->GetPosicion());
    EXPECT_EQ(cono->GetDireccionCabeza(), 0u);
    // Looking straight up: no band.
    cono->SetInclinacion(int32_t(AnguloDeGrados(90)));
    cono->CalculaBandas();
    EXPECT_EQ(cono->GetBandaLejana(), 0.0f);
    Coloca(intruso, 390, 150);
    EXPECT_FALSE(cono->PuedeVerBicho(intruso));
}

TEST_F(ConoVista, SeenListsKeepATargetThreeUpdatesAfterItHidesAndListWallHiddenOnesInTheCone) {
    Coloca(intruso, 390, 150);
    Ticks(2); // one of the two scans
    ASSERT_EQ(cono->GetVistos().size(), 1u);
    EXPECT_EQ(cono->GetVistos()[0].objetivo.Get(), intruso);
    // Seen by the guard's side this tick, or last tick once the intruder's own step has turned it over.
    EXPECT_NE(intruso->m_avistamientos & (0x21u << (8 + guardia->GetBando())), 0u);
    Coloca(intruso, 750, 450); // out of the cone
    std::vector<size_t> tam;
    for (int i = 0; i < 4; ++i) {
        Ticks(1);
        tam.push_back(cono->GetVistos().size());
    }
    // The last scan may have come in the tick before: three more updates keep the record.
    EXPECT_EQ(tam.back(), 0u);
    EXPECT_EQ(tam[1], 1u);
    // Out of every list, the marks the guard's side left on him go with the next turn of his own step.
    Ticks(1);
    const int32_t s = guardia->GetBando();
    EXPECT_EQ(intruso->m_avistamientos & ((1u << (8 + s)) | (1u << (13 + s)) | (1u << (18 + s))), 0u);
    EXPECT_FALSE(intruso->EsVisibleParaBandos());
    // Behind a wall but in the cone.
    Coloca(guardia, 350, 150, 0x40000000);
    Coloca(intruso, 350, 350);
    Ticks(2);
    EXPECT_TRUE(cono->GetVistos().empty());
    ASSERT_EQ(cono->GetEnCono().size(), 1u);
    EXPECT_EQ(cono->GetEnCono()[0].objetivo.Get(), intruso);
    cono->AddVisto(intruso);
    cono->AddVisto(intruso);
    EXPECT_EQ(cono->GetVistos().size(), 1u);
}

TEST_F(ConoVista, SavedConeRoundTripsAndEveryCutFails) {
    Coloca(intruso, 390, 150);
    Ticks(3);
    CFlujoMemoriaEscritura f(256, 256);
    ASSERT_EQ(cono->Serialize(1, &f), 0);
    const std::vector<uint8_t> a(f.GetDatos(), f.GetDatos() + f.GetTamano());
    VistaTriangular leida;
    CFlujoBytes l(a);
    ASSERT_EQ(leida.Serialize(0, &l), 0);
    CFlujoMemoriaEscritura f2(256, 256);
    ASSERT_EQ(leida.Serialize(1, &f2), 0);
    EXPECT_EQ(std::vector<uint8_t>(f2.GetDatos(), f2.GetDatos() + f2.GetTamano()), a);
    EXPECT_EQ(leida.GetVistos().size(), cono->GetVistos().size());
    EXPECT_EQ(leida.GetMascaraInteres(), cono->GetMascaraInteres());
    for (size_t n = 0; n < a.size(); ++n) {
        CFlujoBytes corto(std::vector<uint8_t>(a.begin(), a.begin() + std::ptrdiff_t(n)));
        VistaTriangular v;
        ASSERT_NE(v.Serialize(0, &corto), 0) << n;
    }
}
