// The mouse wheel through the running mission's command interface to the world view's zoom.
#include "InterfazDemo.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Interfaz/Mando/CGestosCamara.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Contratos/EntradaAplicacion.h"

namespace prueba {
namespace {

// The application's window holds the keyboard focus, as the viewer's camera step asks.
struct EntradaConFoco : IEntradaAplicacion {
    bool IsFoco() const override { return true; }
};

class RuedaVisor : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        SetEntradaAplicacion(&entrada);
        mision.SetFabrica(GetFabricaPartesInterfaz());
        ASSERT_TRUE(Carga());
        auto* visor = dynamic_cast<CVisorMundo*>(mision.GetVisor());
        ASSERT_NE(visor, nullptr);
        vista = visor->GetVistaActiva();
        ASSERT_NE(vista, nullptr);
        RuedaCamara::Vacia();
    }
    void TearDown() override {
        SetEntradaAplicacion(nullptr);
        InterfazDemo::TearDown();
    }
    // The steps of one wheel event, as the input mapper hands them in, then the frames after it.
    float Rueda(int32_t pasos) {
        CSupraInterfaz::AddPasosRueda(pasos);
        for (int i = 0; i < 20; ++i)
            mision.Tick(true);
        return vista->GetZoom();
    }
    EntradaConFoco entrada;
    CVentanaMundo* vista = nullptr;
};

// While the free-camera action (the middle button in the demo's key map) is held, each wheel step
// zooms the view one level, in or out by its sign; without it the steps are the interface's turn of
// the view, which switches a picture's fixed camera (the demo's has one) and leaves the zoom. Either
// way the queue is emptied.
TEST_F(RuedaVisor, WheelStepsZoomTheViewWhileTheFreeCameraIsHeld) {
    for (int i = 0; i < 20; ++i)
        mision.Tick(true);
    ASSERT_FLOAT_EQ(vista->GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(Rueda(1), 1.0f);
    EXPECT_EQ(RuedaCamara::GetNum(), 0);
    acciones.activas = {ACCION_CAMARA_LIBRE};
    EXPECT_FLOAT_EQ(Rueda(1), 1.4f);
    EXPECT_FLOAT_EQ(Rueda(-1), 1.0f);
    EXPECT_FLOAT_EQ(Rueda(-1), 0.7f);
    EXPECT_EQ(RuedaCamara::GetNum(), 0);
    // A zoom starts the frames since the last zoom again.
    CSupraInterfaz::AddPasosRueda(1);
    mision.Tick(true);
    EXPECT_LE(interfaz->GetTicksDesdeZoom(), 1);
}

} // namespace
} // namespace prueba

namespace prueba {

// The selected soldier's kept zoom eases the active view out from 4.0 to 1.0 frame by frame; ending
// it leaves the zoom where it got to.
TEST_F(RuedaVisor, TheKeptZoomEasesTheActiveViewOutFromFourToOne) {
    for (int i = 0; i < 20; ++i)
        mision.Tick(true);
    CBicho* s1 = Bicho("SOLDADO_1");
    ASSERT_TRUE(interfaz->SeleccionaBicho(s1));
    CControladorMochila* c = interfaz->FindControlador(s1);
    c->EmpiezaZoom();
    EXPECT_EQ(c->GetIdVistaZoom(), 0);
    ASSERT_TRUE(vista->IsAnimandoZoom());
    float antes = vista->GetZoom();
    EXPECT_GT(antes, 1.0f);
    for (int i = 0; i < 5; ++i) {
        mision.Tick(true);
        EXPECT_LT(vista->GetZoom(), antes);
        antes = vista->GetZoom();
    }
    for (int i = 0; i < 40; ++i)
        mision.Tick(true);
    EXPECT_FALSE(vista->IsAnimandoZoom());
    EXPECT_FLOAT_EQ(vista->GetZoom(), 1.0f);

    c->EmpiezaZoom();
    for (int i = 0; i < 3; ++i)
        mision.Tick(true);
    c->TerminaZoom();
    EXPECT_FALSE(vista->IsAnimandoZoom());
    const float parada = vista->GetZoom();
    mision.Tick(true);
    EXPECT_FLOAT_EQ(vista->GetZoom(), parada);
    EXPECT_GT(parada, 1.0f);
}

} // namespace prueba
