// The demo mission's soldiers in the world view's frame: they stand as posed models on both devices
// (golden frames compared with a tolerance), a walking soldier shows another pose a few ticks later, and
// drawing the frames never changes the animation the simulation steps.
#include "MisionVisor.h"

#include <set>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CCapaAgua.h"
#include "Juego/Animaciones/AnimadorHumano.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "tests/EngineGrafico/GoldenBMP.h"
#include "tests/Juego/FlujoPrueba.h"

namespace {

constexpr const char* kSoldados[] = {"SOLDADO_1", "SOLDADO_2", "CENTINELA"};

// The part of the frame the golden images keep: the field where the three soldiers stand (the picture,
// 500 high, is drawn in the middle of the 600 high view).
constexpr int32_t kX0 = 0, kY0 = 350, kAnchoRecorte = 512, kAltoRecorte = 200;

class FigurasVisor : public MisionVisor {
protected:
    // Loads the demo, lets the view settle and frames the field with the soldiers.
    bool Prepara() {
        // The pond's ripple starts from the same phases whatever ran before.
        CCapaAgua::SetSemilla(0);
        if (!Carga()) return false;
        for (int i = 0; i < 4; ++i)
            mision.Tick(true);
        if (!Vista()) return false;
        Encuadra();
        return true;
    }
    // The picture's left edge at the screen's, at zoom 1 (the view keeps the picture's height centred).
    void Encuadra() { Vista()->GetCamara().SetPosicion(0, 0, 1.0f); }
    std::vector<uint16_t> Recorte(const std::vector<uint16_t>& f, int32_t x0, int32_t y0, int32_t ancho,
                                  int32_t alto) const {
        std::vector<uint16_t> r(size_t(ancho) * size_t(alto), 0);
        for (int32_t y = 0; y < alto; ++y)
            for (int32_t x = 0; x < ancho; ++x)
                if (x0 + x >= 0 && x0 + x < kAncho && y0 + y >= 0 && y0 + y < kAlto)
                    r[size_t(y) * ancho + x] = f[size_t(y0 + y) * kAncho + (x0 + x)];
        return r;
    }
    static CDescBMP Desc(const std::vector<uint16_t>& px, int32_t ancho, int32_t alto) {
        return {nullptr, px.data(), nullptr, ancho, alto, 16, 0};
    }
    // Pixels that differ between two frames in a box around a screen point.
    static size_t Distintos(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b,
                            const int32_t p[2], int32_t radio) {
        size_t n = 0;
        for (int32_t y = std::max(p[1] - 2 * radio, 0); y < std::min(p[1] + radio / 2, kAlto); ++y)
            for (int32_t x = std::max(p[0] - radio, 0); x < std::min(p[0] + radio, kAncho); ++x)
                n += a[size_t(y) * kAncho + x] != b[size_t(y) * kAncho + x];
        return n;
    }
    // Pixels around a screen point that are darker in a than in b (the sum of their 565 channels).
    static size_t Oscurecidos(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b,
                              const int32_t p[2], int32_t radio) {
        auto brillo = [](uint16_t c) { return (c >> 11) + ((c >> 5) & 63) / 2 + (c & 31); };
        size_t n = 0;
        for (int32_t y = std::max(p[1] - radio, 0); y < std::min(p[1] + radio, kAlto); ++y)
            for (int32_t x = std::max(p[0] - radio, 0); x < std::min(p[0] + radio, kAncho); ++x)
                n += brillo(a[size_t(y) * kAncho + x]) + 2 < brillo(b[size_t(y) * kAncho + x]);
        return n;
    }
    // Pixels around a screen point that a turned black where b was not: a translucent shadow keeps the
    // ground it darkens.
    static size_t Ennegrecidos(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b,
                               const int32_t p[2], int32_t radio) {
        size_t n = 0;
        for (int32_t y = std::max(p[1] - radio, 0); y < std::min(p[1] + radio, kAlto); ++y)
            for (int32_t x = std::max(p[0] - radio, 0); x < std::min(p[0] + radio, kAncho); ++x)
                n += a[size_t(y) * kAncho + x] == 0 && b[size_t(y) * kAncho + x] != 0;
        return n;
    }
    CBicho* Bicho(const char* nombre) const { return GetMundo()->FindBicho(nombre); }
};

// The soldiers are seen in the frame (each one's place changes when he is hidden), each casts a shadow at
// his feet that darkens the ground without hiding it, and the frame matches its golden image on both devices.
TEST_F(FigurasVisor, TheDemoSoldiersStandAsPosedModelsOnBothDevices) {
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        if (dispositivo) {
            mision.Free();
            this->dispositivo.reset();
            this->dispositivo = std::make_unique<CDispositivoEscenaDemo>(true, kAncho, kAlto);
            ASSERT_TRUE(this->dispositivo->IsCreado());
        }
        ASSERT_TRUE(Prepara());
        const std::vector<uint16_t> con = Fotograma();
        for (const char* n : kSoldados)
            Bicho(n)->GetAnimador()->SetVisible(false);
        const std::vector<uint16_t> sin = Fotograma();
        for (const char* n : kSoldados) {
            Bicho(n)->GetAnimador()->SetVisible(true);
            int32_t p[2];
            ASSERT_TRUE(Pantalla(Bicho(n)->GetPosicion(), p));
            EXPECT_GE(p[0], kX0 + 20);
            EXPECT_LT(p[0], kX0 + kAnchoRecorte - 20);
            EXPECT_GE(p[1], kY0 + 50);
            EXPECT_LT(p[1], kY0 + kAltoRecorte);
            // A standing 50-unit soldier covers a few hundred pixels of the field.
            EXPECT_GT(Distintos(con, sin, p, 25), 150u) << n << " not drawn at " << p[0] << "," << p[1];
        }
        // Each soldier casts a shadow on the ground at his feet: without it those pixels are lighter.
        auto sombra = [&](const char* n, bool on) {
            Animador* a = Bicho(n)->GetAnimador();
            a->GetInstancia()->SetSuprimeSombra(!on);
            a->PreparaPoseModelo(); // a separate shadow's model takes the change now, not next tick
        };
        for (const char* n : kSoldados)
            sombra(n, false);
        const std::vector<uint16_t> sinSombra = Fotograma();
        for (const char* n : kSoldados) {
            sombra(n, true);
            int32_t p[2];
            ASSERT_TRUE(Pantalla(Bicho(n)->GetPosicion(), p));
            EXPECT_GT(Oscurecidos(con, sinSombra, p, 12), 15u) << n << " casts no shadow";
            EXPECT_EQ(0u, Ennegrecidos(con, sinSombra, p, 12)) << n << "'s shadow is opaque";
        }
        const std::vector<uint16_t> r = Recorte(con, kX0, kY0, kAnchoRecorte, kAltoRecorte);
        ComparaGoldenBMPTolerancia(Desc(r, kAnchoRecorte, kAltoRecorte),
                                   dispositivo ? "figuras/soldados_dispositivo" : "figuras/soldados_software",
                                   24, 0.01);
    }
}

// The crate is in the world but not in its visible list: it is still posed each frame and drawn where
// it stands, and nothing of it is left at the world's origin (the window's left edge), where the
// graphics of an entity never posed stand.
TEST_F(FigurasVisor, TheCrateOutsideTheVisibleListIsDrawnWhereItStands) {
    ASSERT_TRUE(Prepara());
    CBicho* caja = Bicho("CAJA_1");
    ASSERT_NE(caja, nullptr);
    ASSERT_FALSE(GetMundo()->GetLista(CMundo::CAT_VISI).Contiene(caja));
    const std::vector<uint16_t> con = Fotograma();
    caja->GetAnimador()->SetVisible(false);
    const std::vector<uint16_t> sin = Fotograma();
    caja->GetAnimador()->SetVisible(true);
    int32_t donde[2], origen[2];
    ASSERT_TRUE(Pantalla(caja->GetPosicion(), donde));
    const float cero[3] = {};
    ASSERT_TRUE(Pantalla(cero, origen));
    EXPECT_GT(Distintos(con, sin, donde, 25), 100u)
        << "the crate is not drawn at " << donde[0] << "," << donde[1];
    EXPECT_EQ(Distintos(con, sin, origen, 40), 0u) << "the crate is drawn at the origin";
}

// Every item of the demo shows its own model wherever it lies: the grenade left on the grass is drawn
// where it lies, and so is the one SOLDADO_1 carried once he drops it beside him.
TEST_F(FigurasVisor, ItemsLyingOnTheGroundAreDrawnWithTheirModels) {
    ASSERT_TRUE(Prepara());
    for (const char* n : {"PISTOLA_1", "CARGADOR_1", "CUCHILLO_1", "RIFLE_1", "LANZALLAMAS_1", "GRANADA_1",
                          "GRANADA_2", "GRANADA_3", "BOMBA_1", "BOTIQUIN_1"}) {
        CBicho* item = Bicho(n);
        ASSERT_NE(item, nullptr) << n;
        ASSERT_NE(item->GetAnimador(), nullptr) << n << " has no model to lie on the ground with";
        EXPECT_NE(item->GetAnimador()->GetModelo(), nullptr) << n;
    }
    auto dibujado = [&](CBicho* item) {
        const std::vector<uint16_t> con = Fotograma();
        item->SetPintable(0);
        const std::vector<uint16_t> sin = Fotograma();
        item->SetPintable(1);
        int32_t p[2];
        EXPECT_TRUE(Pantalla(item->GetPosicion(), p));
        return Distintos(con, sin, p, 12);
    };
    EXPECT_GT(dibujado(Bicho("GRANADA_3")), 15u);
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* granada = Bicho("GRANADA_2");
    ASSERT_EQ(granada->GetPortador(), soldado);
    const float junto[3] = {soldado->GetPosicion()[0] + 30.0f, soldado->GetPosicion()[1], 0.0f};
    soldado->DropItemEn(granada, junto, GetMundo()->GetSectorBajo(soldado->GetEscenario(), junto),
                        soldado->GetEscenario());
    ASSERT_EQ(granada->GetPortador(), nullptr);
    mision.Tick(true);
    EXPECT_GT(dibujado(granada), 15u);
}

// SOLDADO_1 told to get down lies on the ground: his posture and animation change, and the figure drawn
// is as long as before but far lower.
TEST_F(FigurasVisor, ASoldierToldToGetDownIsDrawnLyingOnTheGround) {
    ASSERT_TRUE(Prepara());
    CBicho* s = Bicho("SOLDADO_1");
    int32_t p[2];
    ASSERT_TRUE(Pantalla(s->GetPosicion(), p));
    // The rows the soldier covers in the frame: the first and last that change when he is hidden.
    auto filas = [&] {
        const std::vector<uint16_t> con = Fotograma();
        s->GetAnimador()->SetVisible(false);
        const std::vector<uint16_t> sin = Fotograma();
        s->GetAnimador()->SetVisible(true);
        int32_t arriba = kAlto, abajo = -1;
        for (int32_t y = std::max(p[1] - 100, 0); y < std::min(p[1] + 100, kAlto); ++y)
            for (int32_t x = std::max(p[0] - 80, 0); x < std::min(p[0] + 80, kAncho); ++x)
                if (con[size_t(y) * kAncho + x] != sin[size_t(y) * kAncho + x]) {
                    arriba = std::min(arriba, y);
                    abajo = std::max(abajo, y);
                }
        return std::pair{arriba, abajo};
    };
    const auto [arribaDePie, abajoDePie] = filas();
    ASSERT_GE(abajoDePie, arribaDePie);
    COrdenBicho o;
    o.Verbo = V_AGACHATE;
    ASSERT_EQ(mision.AddOrden(s, o), 0);
    for (int i = 0; i < 30; ++i)
        mision.Tick(true);
    EXPECT_EQ(s->GetPostura(), 11);
    EXPECT_EQ(s->GetAnimador()->GetAnimacionActual(), ANIM_QUIETO_EN_TIERRA);
    const auto [arribaTumbado, abajoTumbado] = filas();
    ASSERT_GE(abajoTumbado, arribaTumbado) << "the soldier lying down is not drawn";
    EXPECT_GT(arribaTumbado, arribaDePie + 20) << "lying down, his head stands as high as before";
    EXPECT_LT(abajoTumbado - arribaTumbado, (abajoDePie - arribaDePie) / 2)
        << arribaDePie << ".." << abajoDePie << " standing, " << arribaTumbado << ".." << abajoTumbado << " lying";
}

// SOLDADO_1, sent east, plays ANDAR: a frame taken some ticks later shows him in another pose (his
// picture, taken around where he stands each time, changes) as well as elsewhere.
TEST_F(FigurasVisor, ALaterFrameShowsTheWalkingSoldierInAnotherPose) {
    ASSERT_TRUE(Prepara());
    CBicho* s = Bicho("SOLDADO_1");
    ASSERT_EQ(Ordena(s, 250.0f, 50.0f), 0);
    for (int i = 0; i < 8; ++i)
        mision.Tick(true);
    ASSERT_EQ(s->GetAnimador()->GetAnimacionActual(), IndexOfAnimacion("ANDAR"));
    auto foto = [&](float* frame) {
        Encuadra();
        int32_t p[2];
        EXPECT_TRUE(Pantalla(s->GetPosicion(), p));
        *frame = s->GetAnimador()->GetFrameActual();
        return Recorte(Fotograma(), p[0] - 30, p[1] - 70, 60, 80);
    };
    float f1, f2;
    const std::vector<uint16_t> antes = foto(&f1);
    for (int i = 0; i < 5; ++i)
        mision.Tick(true);
    const std::vector<uint16_t> despues = foto(&f2);
    EXPECT_NE(f1, f2);
    size_t distintos = 0;
    for (size_t i = 0; i < antes.size(); ++i)
        distintos += antes[i] != despues[i];
    EXPECT_GT(distintos, 40u) << "the soldier's pose did not change between frames " << f1 << " and " << f2;
    ComparaGoldenBMPTolerancia(Desc(despues, 60, 80), "figuras/soldado_andando", 24, 0.01);
}

// The human model type's joints bend the drawn figure: SOLDADO_2 turning his torso a quarter turn shows
// another picture where he stands, and releasing it gives the animation's picture back.
TEST_F(FigurasVisor, ATorsoTurnBendsTheDrawnSoldier) {
    ASSERT_TRUE(Prepara());
    CBicho* s = Bicho("SOLDADO_2");
    const std::vector<uint16_t> recto = Fotograma();
    int32_t p[2];
    ASSERT_TRUE(Pantalla(s->GetPosicion(), p));
    s->ModeloOp8(true, 0x40000000);
    const std::vector<uint16_t> girado = Fotograma();
    EXPECT_GT(Distintos(recto, girado, p, 25), 30u);
    s->ModeloOp8(false, 0);
    EXPECT_EQ(Distintos(recto, Fotograma(), p, 25), 0u);
}

// The same mission and orders, once with a frame drawn after every tick and once headless: every tick,
// every soldier's animator holds the same animation state.
TEST_F(FigurasVisor, DrawnAndHeadlessRunsStepTheSameAnimationPerTick) {
    auto corre = [&](bool dibuja) {
        std::vector<uint64_t> hashes;
        if (!Prepara()) return hashes;
        Ordena(Bicho("SOLDADO_1"), 250.0f, 50.0f);
        for (int tick = 0; tick < 60; ++tick) {
            mision.Tick(true);
            if (dibuja) Fotograma();
            uint64_t h = 1469598103934665603ull;
            auto mezcla = [&h](const void* p, size_t n) {
                for (size_t k = 0; k < n; ++k)
                    h = (h ^ static_cast<const uint8_t*>(p)[k]) * 1099511628211ull;
            };
            for (const char* n : kSoldados) {
                Animador* a = Bicho(n)->GetAnimador();
                CFlujoPrueba f;
                a->Serialize(1, &f);
                mezcla(f.Datos().data() + f.Datos().size() - TAM_BLOQUE_HUMANO, TAM_BLOQUE_HUMANO);
                const int32_t actual = a->GetAnimacionActual();
                const float frame = a->GetFrameActual();
                mezcla(&actual, sizeof actual);
                mezcla(&frame, sizeof frame);
                mezcla(Bicho(n)->GetPosicion(), 3 * sizeof(float));
            }
            hashes.push_back(h);
        }
        mision.Free();
        return hashes;
    };
    const std::vector<uint64_t> dibujado = corre(true), sinDibujo = corre(false);
    ASSERT_EQ(dibujado.size(), 60u);
    EXPECT_EQ(dibujado, sinDibujo);
    EXPECT_GT(std::set<uint64_t>(dibujado.begin(), dibujado.end()).size(), 50u)
        << "the walk changes every tick";
}

} // namespace
