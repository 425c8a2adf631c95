// The world views' picture buttons and frame overlays in the demo mission: which click on which button
// does what, how a button is drawn in its states, and a gun-sight frame drawn over the view.
#include "MisionVisor.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "tools/EscritorGRL.h"
#include "../EngineGrafico/AyudaLibrerias.h"
#include "../Juego/FlujoPrueba.h"

#include <sstream>

namespace {

// The demo mission with a picture-library factory, so that the mission's interface pictures (the
// buttons') and the frame libraries load as they do in the game.
class BotonesVisor : public MisionVisor {
protected:
    void SetUp() override {
        MisionVisor::SetUp();
        factoria.Init();
        g_pFactoriaGRL = &factoria;
    }
    void TearDown() override {
        mision.Free();
        g_pFactoriaGRL = nullptr;
        factoria.Free();
        MisionVisor::TearDown();
    }
    // Presses button 1 at one point and releases it at another, through the window system.
    void Clic(int32_t x, int32_t y, int32_t xSuelta, int32_t ySuelta) {
        Ventanas()->OnMouse(Raton(EV_RATON_MOVER, x, y));
        Ventanas()->OnMouse(Raton(EV_BOTON1_ABAJO, x, y));
        Ventanas()->OnMouse(Raton(EV_BOTON1_ARRIBA, xSuelta, ySuelta));
    }
    CFactoriaGRL factoria;
};

TEST_F(BotonesVisor, EachButtonsClickHasItsEffectAndOnlyOverItsPicture) {
    ASSERT_TRUE(Carga());
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    mision.Tick(true);
    // The demo's picture shows whole in the main view, which within its limits centres nowhere else.
    Vista()->GetCamara().SetLimitesActivos(false);
    enum Efecto { SIGUE_Y_PASA, DEJA_DE_SEGUIR, OCULTA, CENTRA_Y_OCULTA, NADA };
    struct Caso {
        const char* que;
        int32_t tipo;   // the button clicked
        bool botones;   // the dramatic window shows its buttons
        int32_t sx, sy; // release offset from the press point
        Efecto efecto;
    };
    for (const Caso& c : {
             Caso{"camera button: stop following", CBotonVisor::CAMARA, true, 0, 0, DEJA_DE_SEGUIR},
             Caso{"camera button released outside", CBotonVisor::CAMARA, true, 40, -40, NADA},
             Caso{"close button", CBotonVisor::CERRAR, true, 0, 0, OCULTA},
             Caso{"close released off its picture", CBotonVisor::CERRAR, true, 0, -30, NADA},
             Caso{"go button", CBotonVisor::IR, true, 1, 1, CENTRA_Y_OCULTA},
             Caso{"a hidden close button leaves the click to the view", CBotonVisor::CERRAR, false, 0, 0,
                  SIGUE_Y_PASA},
         }) {
        SCOPED_TRACE(c.que);
        CVentanaMundo* activa = Vista();
        activa->GetCamara().SetPosicion(0, 0, 1.0f);
        activa->FollowBicho(soldado);
        const float punto[3] = {300, 200, 0};
        Visor()->ShowDramatica(0, 0, punto, c.botones, 1.0f, -1, 0, 0, 0.0f);
        CVentanaMundo* d = Visor()->GetDramatica();
        ASSERT_NE(d, nullptr);
        CVentanaMundo* dueno = c.tipo == CBotonVisor::CAMARA ? activa : d;
        CBotonVisor* b = dueno->GetBoton(c.tipo);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->GetImagen(), nullptr) << "the button's picture is in TERMINAL.GRL";
        EXPECT_EQ(b->IsVisible(), c.botones || c.tipo == CBotonVisor::CAMARA);
        // Buttons sit at the bottom-left corner of their view; go right of close.
        const CRectangulo& r = b->GetRect();
        EXPECT_EQ(r.y + r.alto, dueno->GetRect().y + dueno->GetRect().alto);
        EXPECT_EQ(r.x,
                  dueno->GetRect().x + (c.tipo == CBotonVisor::IR ? d->GetBoton(1)->GetRect().ancho : 0));
        float centroDramatica[3];
        d->GetCentro(centroDramatica);
        interfaz.entradas.clear();
        const int32_t x = r.x + r.ancho / 2, y = r.y + r.alto / 2;
        Clic(x, y, x + c.sx, y + c.sy);
        EXPECT_FALSE(b->IsPulsado());
        EXPECT_EQ(Ventanas()->GetCaptura(), nullptr);
        // A close asked from the window's own button waits for the viewer's next step.
        const bool mostrada = !Visor()->IsOcultarDramaticaPedido();
        EXPECT_TRUE(Visor()->IsDramaticaMostrada());
        Visor()->Update();
        if (!mostrada) {
            EXPECT_FALSE(Visor()->IsDramaticaMostrada());
        }
        const bool sigue = activa->GetSeguido() == soldado;
        switch (c.efecto) {
        case DEJA_DE_SEGUIR:
            EXPECT_FALSE(sigue);
            EXPECT_EQ(Visor()->GetVistaActiva(), activa);
            EXPECT_TRUE(mostrada);
            EXPECT_FALSE(activa->GetBoton(CBotonVisor::CAMARA)->IsVisible()) << "shown only while following";
            break;
        case OCULTA:
            EXPECT_FALSE(mostrada);
            EXPECT_TRUE(sigue);
            break;
        case CENTRA_Y_OCULTA: {
            EXPECT_FALSE(mostrada);
            float centro[3];
            activa->GetCentro(centro);
            EXPECT_NEAR(centro[0], centroDramatica[0], 2.0f);
            EXPECT_NEAR(centro[1], centroDramatica[1], 2.0f);
            break;
        }
        case SIGUE_Y_PASA:
            EXPECT_TRUE(mostrada);
            EXPECT_TRUE(sigue);
            EXPECT_FALSE(interfaz.entradas.empty()) << "the view handed the click on";
            break;
        case NADA:
            EXPECT_TRUE(mostrada);
            EXPECT_TRUE(sigue);
            EXPECT_TRUE(interfaz.entradas.empty());
            break;
        }
        activa->FollowBicho(nullptr);
        Visor()->HideDramatica();
        EXPECT_EQ(Visor()->GetVistaActiva(), activa) << "the dramatic window never stays the active view";
    }
}

TEST_F(BotonesVisor, AButtonIsDrawnLighterHoveredAndPressedAndAFrameOverItsView) {
    // A gun-sight frame: a 40 x 30 picture of a red edge, empty inside.
    std::ostringstream fuente;
    fuente << "COLORES M 255 0 0\nIMAGEN MIRILLA 0 40 30\n";
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x)
            fuente << (x == 0 || y == 0 || x == 39 || y == 29 ? "0 " : ". ");
        fuente << "\n";
    }
    std::istringstream entrada(fuente.str());
    grl::Fuente f;
    std::string error;
    ASSERT_TRUE(grl::LeeFuente(entrada, f, error)) << error;
    Escribe("DATA/INTERFAZ/MIRILLA.GRL", grl::EscribeGRL(f.imagenes, f.paletas, f.version));
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CVentanaMundo* v = Vista();
    v->GetCamara().SetPosicion(0, 0, 1.0f);
    const float punto[3] = {300, 200, 0};
    Visor()->ShowDramatica(0, 0, punto, true, 1.0f, -1, 0, 0, 0.0f);
    CVentanaMundo* d = Visor()->GetDramatica();
    ASSERT_NE(d, nullptr);
    CBotonVisor* b = d->GetBoton(CBotonVisor::CERRAR);
    ASSERT_NE(b, nullptr);
    const CRectangulo r = b->GetRect();
    ASSERT_GT(r.ancho, 0);
    // The camera button of a following view is on.
    v->FollowBicho(GetMundo()->FindBicho("SOLDADO_1"));
    EXPECT_EQ(v->GetBoton(CBotonVisor::CAMARA)->GetEstadoColor(), 1);
    v->FollowBicho(nullptr);
    // The pixels of the button's rectangle in each state.
    auto Zona = [&](const std::vector<uint16_t>& px) {
        std::vector<uint16_t> z;
        for (int32_t y = r.y; y < r.y + r.alto; ++y)
            for (int32_t x = r.x; x < r.x + r.ancho; ++x)
                z.push_back(px[size_t(y) * kAncho + x]);
        return z;
    };
    const std::vector<uint16_t> normal = Zona(Fotograma());
    b->OnMouseEnter();
    const std::vector<uint16_t> encima = Zona(Fotograma());
    b->SetActivo(true);
    const std::vector<uint16_t> pulsado = Zona(Fotograma());
    b->SetActivo(false);
    b->OnMouseLeave();
    d->SetBotones(false);
    const std::vector<uint16_t> oculto = Zona(Fotograma());
    // A saved dramatic window keeps its buttons.
    d->SetBotones(true);
    CFlujoPrueba escrito;
    ASSERT_EQ(d->Serialize(1, &escrito, Visor()), 0);
    CVentanaMundo copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura, Visor()), 0);
    ASSERT_NE(copia.GetBoton(CBotonVisor::IR), nullptr);
    EXPECT_TRUE(copia.GetBoton(CBotonVisor::IR)->IsVisible());
    Visor()->HideDramatica();
    EXPECT_NE(normal, oculto) << "the button is drawn over the view";
    EXPECT_NE(encima, normal) << "hovered is lighter";
    EXPECT_NE(pulsado, encima) << "pressed differs from hovered";
    EXPECT_GE(std::count(normal.begin(), normal.end(), normal[0]), 13 * 4) << "the picture's dark edge";
    EXPECT_NE(normal[0], oculto[0]);

    // The frame: its library held once while the kind stays, its picture at the view's origin.
    const std::vector<uint16_t> sin = Fotograma();
    const uint32_t librerias = factoria.GetNumLibrerias();
    v->SetTipoMarco(CMarcoVista::MIRILLA);
    v->SetTipoMarco(CMarcoVista::MIRILLA);
    ASSERT_NE(v->GetMarco().GetImagen(), nullptr);
    const std::vector<uint16_t> con = Fotograma();
    const int32_t x0 = v->GetRect().x, y0 = v->GetRect().y;
    EXPECT_EQ(con[size_t(y0 + 5) * kAncho + x0], 0xF800) << "the red edge at the view's corner";
    EXPECT_EQ(con[size_t(y0 + 5) * kAncho + x0 + 5], sin[size_t(y0 + 5) * kAncho + x0 + 5]) << "empty inside";
    v->SetTipoMarco(CMarcoVista::NINGUNO);
    EXPECT_EQ(v->GetMarco().GetImagen(), nullptr);
    EXPECT_EQ(factoria.GetNumLibrerias(), librerias) << "the frame's library went with its kind";
}

} // namespace
