// The pad camera: the stick pans the view, and with the camera button held turns a free view, zooms,
// or steps a view of fixed cameras once when the stick comes back.
#include "Interfaz/Mando/CAyudaMando.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A view that writes down what the pad did to it.
struct VistaApuntada : IVistaMando {
    bool libre = false;
    // Calls are appended in order, each closed with a semicolon, so one string comparison checks
    // which calls came, their arguments, their order and that there were no others.
    std::string hecho;
    bool IsGiroLibre() const override { return libre; }
    bool Is3D() const override { return libre; }
    void Girar(int32_t a) override { hecho += "giro " + std::to_string(a) + ";"; }
    void ZoomIn() override { hecho += "acerca;"; }
    void ZoomOut() override { hecho += "aleja;"; }
    void Scroll(int32_t dx, int32_t dy, float v) override {
        // The speed is cut to a whole number, so an expected 16 accepts 16.0 up to just under 17.
        hecho += "scroll " + std::to_string(dx) + " " + std::to_string(dy) + " " + std::to_string(int(v)) + ";";
    }
    void PasaCamara(int32_t paso) override { hecho += "camara " + std::to_string(paso) + ";"; }
};

// One tick of the pad. The axes have no default, while a button left out counts as released.
struct Pulso {
    int32_t h, v;
    bool camara = false, interfaz = false;
};

CRegistro32 Estado(const Pulso& p) {
    CRegistro32 e;
    e.m_ejes[CAyudaMando::EJE_HORIZONTAL] = p.h;
    e.m_ejes[CAyudaMando::EJE_VERTICAL] = p.v;
    e.m_botones[CAyudaMando::BOTON_CAMARA] = p.camara;
    e.m_botones[CAyudaMando::BOTON_INTERFAZ] = p.interfaz;
    return e;
}

} // namespace

TEST(AyudaMando, TheStickMovesTheViewAsTheTableSays) {
    // 100/60 of a degree as a binary angle, and its opposite.
    const std::string derecha = std::to_string(int32_t(int64_t(100.0 / 60.0 * 4294967296.0 / 360.0)));
    // The negative value goes through int64_t before it wraps to 32 bits, because converting a
    // negative double straight to an unsigned type is undefined. The two turns come out as
    // 19884107 and -19884107.
    const std::string izquierda = std::to_string(int32_t(uint32_t(int64_t(-100.0 / 60.0 * 4294967296.0 / 360.0))));
    const struct {
        const char* que;
        bool consolas, libre;
        // Each entry is one Update on the same helper, so a push can be answered ticks later:
        // -100, -100 and -120 write nothing, the first 0 writes the step and the second 0 nothing
        // more. The values sit beside the thresholds: 99 does not step where 100 does, and 49 does
        // not pan where 50 does.
        std::vector<Pulso> pulsos;
        std::string esperado;
    } casos[] = {
        {"the console interface off", false, false, {{-100, 100, true}, {-100, 0}, {0, 0}}, ""},
        {"the interface button held", true, false, {{-100, 0, false, true}, {0, 100, true, true}}, ""},
        {"pan left and down", true, false, {{-50, 0}, {0, 49}, {20, 60}}, "scroll -1 0 16;scroll 0 1 16;"},
        {"pan both ways at once", true, false, {{80, -80}}, "scroll 1 -1 16;"},
        {"zoom with the camera button", true, false, {{0, -50, true}, {0, 50, true}, {0, 30, true}},
         "acerca;aleja;"},
        {"a full push left steps back once, on release", true, false,
         {{-100, 0, true}, {-100, 0, true}, {-120, 0, true}, {0, 0, true}, {0, 0, true}}, "camara -1;"},
        {"released with the button up too", true, false, {{100, 0, true}, {0, 0}}, "camara 1;"},
        {"a half push steps nothing", true, false, {{-99, 0, true}, {0, 0, true}}, ""},
        {"a free view turns each tick instead", true, true, {{100, 0, true}, {-100, 0, true}, {0, 0, true}},
         "giro " + derecha + ";giro " + izquierda + ";"},
        {"a push and zoom in one tick", true, false, {{100, -60, true}, {0, 0, true}}, "acerca;camara 1;"},
    };
    for (const auto& c : casos) {
        // A new helper for each case keeps a pending step from leaking into the next one.
        CAyudaMando ayuda;
        ayuda.Init();
        VistaApuntada vista;
        vista.libre = c.libre;
        for (const Pulso& p : c.pulsos)
            ayuda.Update(c.consolas, Estado(p), &vista);
        EXPECT_EQ(vista.hecho, c.esperado) << c.que;
    }
}

TEST(AyudaMando, AStepWaitsWhileTheStickIsHeldAndWithoutAView) {
    CAyudaMando ayuda;
    ayuda.Init();
    VistaApuntada vista;
    ayuda.Update(true, Estado({-100, 0, true}), &vista);
    EXPECT_TRUE(ayuda.IsPasoAtrasPendiente());
    // No view: the pending step stays for the view that comes.
    ayuda.Update(true, Estado({0, 0, true}), nullptr);
    EXPECT_TRUE(ayuda.IsPasoAtrasPendiente());
    ayuda.Update(true, Estado({0, 0, true}), &vista);
    EXPECT_FALSE(ayuda.IsPasoAtrasPendiente());
    // The step reaches the view once, although the stick was already centred in the tick that had
    // no view.
    EXPECT_EQ(vista.hecho, "camara -1;");
}
