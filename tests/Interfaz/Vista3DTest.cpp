// A view on a 3D scenario: the demo's cellar described as 3D is drawn through the view's own transform
// (its background colour and the units' models where the view projects them), its camera keeps to the
// limit box of the scenario's bounds, and a turn about the target keeps the target centred.
#include "MisionVisor.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "Juego/Animaciones/Animador.h"
#include "../Juego/FlujoPrueba.h"

#include <cmath>
#include <fstream>
#include <set>

namespace {

class Vista3D : public MisionVisor {
protected:
    // The demo with its cellar (scenario 1) described as a 3D scenario over a blue background.
    bool CargaSotano3D() {
        const std::string ruta = std::string(carpeta) + "/DATA/MISIONES/DEMO/DEMOBASE.MIS";
        std::ifstream f(ruta);
        std::string mis((std::istreambuf_iterator<char>(f)), {});
        const size_t interior = mis.find("\"INTERIOR\"");
        const size_t tipo = mis.find(".TIPO \"2D\"", interior);
        if (interior == std::string::npos || tipo == std::string::npos) return false;
        mis.replace(tipo, 10, ".TIPO \"3D\" .COLOR_FONDO ( 0 0 255 )");
        Escribe("DATA/MISIONES/DEMO/DEMOBASE.MIS", mis);
        return Carga();
    }
    // The screen point where a world point of the active view's scenario is drawn.
    bool EnPantalla(const float mundo[3], int32_t p[2]) { return Pantalla(mundo, p); }
};

TEST_F(Vista3D, ACellarDescribedAs3DIsDrawnThroughTheViewsTransformWithinItsLimits) {
    ASSERT_TRUE(CargaSotano3D());
    mision.Tick(true);
    CVentanaMundo* v = Vista();
    const float centro[3] = {150, 100, 0};
    v->CenterPunto(1, centro, -1, 1.0f);
    ASSERT_EQ(v->GetEscenario(), 1);
    ASSERT_TRUE(v->Is3D());
    ASSERT_NE(v->GetRenderer(), nullptr);
    EXPECT_EQ(v->GetCamara().GetTipoLimite(), CCamaraVisor::LIMITE_3D);
    int32_t yaw = -1, pitch = 0;
    v->GetProyeccion3D()->GetYaw(&yaw);
    v->GetProyeccion3D()->GetPitch(&pitch);
    EXPECT_EQ(yaw, 0);
    EXPECT_EQ(pitch, CVentanaMundo::INCLINACION_DEFECTO) << "the default tilt, 40 degrees";
    float c[3];
    v->GetCentro(c);
    EXPECT_NEAR(c[0], 150.0f, 1.0f) << "the view centres its point";
    EXPECT_NEAR(c[1], 100.0f, 1.0f);

    // The frame: the scenario's blue background with a unit's model where the view projects it.
    const std::vector<uint16_t> vacio = Fotograma();
    EXPECT_EQ(vacio[size_t(300) * kAncho + 400], 0x001F) << "the background colour fills the view";
    Animador unidad;
    ASSERT_EQ(unidad.InitConRadio(1, "SOLDADO.ANI", 12.0f, 50.0f, 1), 0);
    unidad.UpdatePose(nullptr, 0x20000000u, centro, 0);
    unidad.CalculaPose(0x20000000u, centro, nullptr, 0);
    const std::vector<uint16_t> con = Fotograma();
    int32_t p[2];
    ASSERT_TRUE(EnPantalla(centro, p));
    EXPECT_NEAR(p[0], 400, 2);
    size_t cerca = 0, lejos = 0;
    for (int32_t y = 0; y < kAlto; ++y)
        for (int32_t x = 0; x < kAncho; ++x) {
            const size_t i = size_t(y) * kAncho + x;
            if (vacio[i] == con[i]) continue;
            (std::abs(x - p[0]) < 40 && y > p[1] - 80 && y < p[1] + 10 ? cerca : lejos)++;
        }
    EXPECT_GT(cerca, 30u) << "the model is drawn at " << p[0] << "," << p[1];
    EXPECT_EQ(lejos, 0u);

    // Scrolling keeps to the limit box of the scenario's bounds.
    int32_t r[4];
    v->GetCamara().GetLimite3D().GetRect(r);
    ASSERT_GT(r[2], 0);
    for (int k = 0; k < 200; ++k) {
        v->ScrollDerecha(CVentanaMundo::PASO_SCROLL);
        v->UpdateCamara();
    }
    const float derecha = v->GetCamara().GetX() + float(v->GetRect().ancho) / v->GetZoom();
    EXPECT_LE(derecha, float(std::max(r[0] + r[2], r[0] + r[2] / 2 + v->GetRect().ancho / 2)) + 1.0f);

    // A turn of a quarter about the target keeps the target at the centre.
    const float objetivo[3] = {150, 100, 0};
    v->CenterPunto(1, objetivo, -1, 1.0f);
    v->Gira(0x40000000, CVentanaMundo::INCLINACION_DEFECTO);
    v->GetProyeccion3D()->GetYaw(&yaw);
    EXPECT_EQ(yaw, 0x40000000);
    v->GetCentro(c);
    EXPECT_NEAR(c[0], 150.0f, 1.5f);
    EXPECT_NEAR(c[1], 100.0f, 1.5f);
    // The saved block keeps the turn; the limits come back from the description.
    CFlujoPrueba escrito;
    ASSERT_EQ(v->Serialize(1, &escrito, Visor()), 0);
    CVentanaMundo copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura, Visor()), 0);
    EXPECT_TRUE(copia.Is3D());
    EXPECT_EQ(copia.GetGiro(), 0x40000000);
    EXPECT_EQ(copia.GetCamara().GetTipoLimite(), CCamaraVisor::LIMITE_3D);
    EXPECT_FLOAT_EQ(copia.GetCamara().GetX(), v->GetCamara().GetX());
    EXPECT_FLOAT_EQ(copia.GetZoom(), v->GetZoom());
    // Back to the picture scenario: its rules again.
    v->CenterPunto(0, objetivo, -1, 1.0f);
    EXPECT_FALSE(v->Is3D());
    EXPECT_NE(v->GetCamara().GetTipoLimite(), CCamaraVisor::LIMITE_3D);
}

// The courtyard drawn by the device: its scene goes through the projection alone, wherever the camera's
// corner stands, and a click must take the ground the frame shows under the pointer.
class Patio3DDispositivo : public Vista3D {
protected:
    void SetUp() override {
        Vista3D::SetUp();
        dispositivo.reset();
        dispositivo = std::make_unique<CDispositivoEscenaDemo>(true, kAncho, kAlto);
        ASSERT_TRUE(dispositivo->IsCreado());
    }
    bool CargaPatio() {
        std::ifstream f(std::string(carpeta) + "/DATA/MISIONES/DEMO/PATIO3D.MIS");
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", std::string((std::istreambuf_iterator<char>(f)), {}));
        return Carga(7);
    }
    // Where the last frame drew a world point: the renderer's projection, then its framing.
    static void Dibujado(const CVentanaMundo& v, const float mundo[3], int32_t salida[2]) {
        float imagen[2], pantalla[2];
        v.GetRenderer()->GetProyeccion()->TransformPunto2D(imagen, mundo);
        v.GetRenderer()->GetEncuadre()->ImagenAPantalla(pantalla, imagen);
        salida[0] = v.GetRect().x + int32_t(std::lround(pantalla[0]));
        salida[1] = v.GetRect().y + int32_t(std::lround(pantalla[1]));
    }
};

TEST_F(Patio3DDispositivo, AClickTakesTheGroundTheFrameDrawsUnderThePointer) {
    ASSERT_TRUE(CargaPatio());
    mision.Tick(true);
    Fotograma();
    CVentanaMundo* v = Vista();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->Is3D());
    ASSERT_NE(v->GetProyeccion3D()->GetMatrizVista(), nullptr) << "the device's perspective";
    // The scene's middle, the soldier's feet, the way out behind the pane and the ground east of the middle.
    const float puntos[][3] = {{0, 0, 0}, {-100, -150, 0}, {100, 320, 0}, {250, -100, 0}};
    for (const auto& w : puntos) {
        SCOPED_TRACE(testing::Message() << "world point " << w[0] << "," << w[1]);
        int32_t s[2];
        Dibujado(*v, w, s);
        ASSERT_TRUE(v->HitTest(s[0], s[1])) << s[0] << "," << s[1];
        CSeleccionMundo pick;
        ASSERT_TRUE(v->PickPantalla(&pick, s[0], s[1]));
        ASSERT_NE(pick.sector, nullptr);
        EXPECT_NEAR(pick.mundo[0], w[0], 4.0f);
        EXPECT_NEAR(pick.mundo[1], w[1], 4.0f);
        // The overlays drawn over the scene and the box corners go by the same framing.
        float mapa[2], pantalla[2];
        ASSERT_TRUE(v->ProyectaMundo(w, mapa));
        v->MapaAPantalla(mapa, pantalla);
        EXPECT_NEAR(v->GetRect().x + pantalla[0], s[0], 1.0f);
        EXPECT_NEAR(v->GetRect().y + pantalla[1], s[1], 1.0f);
    }
    // A click carries that pick to the command interface; on the soldier it takes him.
    int32_t pie[2];
    const float soldado[3] = {-100, -150, 20};
    Dibujado(*v, soldado, pie);
    ASSERT_TRUE(Ventanas()->OnMouse(Raton(EV_BOTON1_ABAJO, pie[0], pie[1])));
    ASSERT_FALSE(interfaz.entradas.empty());
    const CSeleccionMundo& clic = interfaz.entradas.back().second;
    ASSERT_NE(clic.bicho, nullptr);
    EXPECT_STREQ(clic.bicho->GetNombre(), "SOLDADO_1");
    // A right-button box drawn round him gathers him.
    Ventanas()->OnMouse(Raton(EV_BOTON2_ABAJO, pie[0] - 30, pie[1] - 40));
    Ventanas()->OnMouse(Raton(EV_RATON_MOVER, pie[0] + 30, pie[1] + 40));
    Ventanas()->OnMouse(Raton(EV_BOTON2_ARRIBA, pie[0] + 30, pie[1] + 40));
    ASSERT_EQ(interfaz.cajas.size(), 1u);
    ASSERT_EQ(interfaz.cajas[0].size(), 1u);
    EXPECT_STREQ(interfaz.cajas[0][0]->GetNombre(), "SOLDADO_1");
}

} // namespace

// The turn and tilt keys of a 3D view: a held key gathers speed up to its step and a released one glides
// to a stop; the tilt stops at the game's bound; the normal-zoom key stands the view up again.
TEST_F(Patio3DDispositivo, TheTurnAndTiltKeysTurnTheViewSmoothlyWithinTheTiltBounds) {
    ASSERT_TRUE(CargaPatio());
    mision.Tick(true);
    CVentanaMundo* v = Vista();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->Is3D());
    const auto gira = [&](int ticks) {
        std::vector<int32_t> pasos;
        for (int i = 0; i < ticks; ++i) {
            const uint32_t antes = uint32_t(v->GetGiro());
            mision.Tick(true);
            pasos.push_back(int32_t(uint32_t(v->GetGiro()) - antes));
        }
        return pasos;
    };
    entrada.acciones[CVisorMundo::CAMARA_RIGHT] = true;
    const std::vector<int32_t> apretada = gira(12);
    for (size_t i = 1; i < apretada.size(); ++i)
        EXPECT_GT(apretada[i], apretada[i - 1]) << i;
    EXPECT_GT(apretada.back(), (1 << 26) * 9 / 10);
    EXPECT_LE(apretada.back(), 1 << 26);
    entrada.acciones[CVisorMundo::CAMARA_RIGHT] = false;
    const std::vector<int32_t> suelta = gira(120);
    EXPECT_GT(suelta[0], 0);
    EXPECT_LT(suelta[0], apretada.back());
    EXPECT_EQ(suelta.back(), 0) << "a released key glides to a stop";
    entrada.acciones[CVisorMundo::CAMARA_LEFT] = true;
    EXPECT_LT(gira(3).back(), 0);
    entrada.acciones[CVisorMundo::CAMARA_LEFT] = false;
    gira(120);

    const auto grados = [&] { return double(v->GetInclinacion()) * 180.0 / 2147483648.0; };
    entrada.acciones[CVisorMundo::CAMARA_UP] = true;
    for (int i = 0; i < 200; ++i)
        mision.Tick(true);
    entrada.acciones[CVisorMundo::CAMARA_UP] = false;
    for (int i = 0; i < 120; ++i)
        mision.Tick(true);
    EXPECT_GE(grados(), 70.0);
    EXPECT_LT(grados(), 76.0) << "the glide passes the bound by a few steps at most";
    entrada.acciones[CVisorMundo::CAMARA_DOWN] = true;
    for (int i = 0; i < 300; ++i)
        mision.Tick(true);
    entrada.acciones[CVisorMundo::CAMARA_DOWN] = false;
    for (int i = 0; i < 120; ++i)
        mision.Tick(true);
    EXPECT_LE(grados(), 25.0);
    EXPECT_GT(grados(), 19.0);
    entrada.acciones[CVisorMundo::ZOOM_NORMAL] = true;
    mision.Tick(true);
    entrada.acciones[CVisorMundo::ZOOM_NORMAL] = false;
    EXPECT_EQ(v->GetInclinacion(), CVentanaMundo::INCLINACION_DEFECTO);
}
