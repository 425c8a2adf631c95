// The pick under the mouse through a fixed camera of the demo mission, the routing of mouse events to the
// command interface with the pick of the last frame, the right-button box, and the viewer's saved block.
#include "MisionVisor.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/VolumenesBasicos.h"
#include "../Juego/FlujoPrueba.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace {

// A door's area over a screen box of the view's picture points.
class PuertaPrueba : public CAreaBase {
public:
    int32_t caja[4] = {};
    bool Test(const CProyeccion&, const int32_t* p) override {
        return p[0] >= caja[0] && p[0] < caja[0] + caja[2] && p[1] >= caja[1] && p[1] < caja[1] + caja[3];
    }
    bool GetPuntoAccion(const int32_t*, const CProyeccion&, float* pos, CSector**) override {
        pos[0] = pos[1] = pos[2] = 0;
        return false;
    }
};

} // namespace

class SeleccionVisor : public MisionVisor {
protected:
    void SetUp() override {
        MisionVisor::SetUp();
        ASSERT_TRUE(Carga());
        Fotograma();
        mision.Tick(true);
        // The picture (800 x 500) is lower than the view: the camera settles centred on it.
        Vista()->GetCamara().SetPosicion(0, 0, 1.0f);
        mision.Tick(true);
    }
    // The pick the viewer hands the command interface with the mouse at (x, y) for a frame.
    CSeleccionMundo PickEn(int32_t x, int32_t y) {
        entrada.dentro = true;
        entrada.x = x;
        entrada.y = y;
        interfaz.selecciones.clear();
        mision.Tick(true);
        CSeleccionMundo s;
        Visor()->GetSeleccion(&s, nullptr);
        return interfaz.selecciones.empty() ? CSeleccionMundo{} : s;
    }
    // Where a unit's selection zone is centred on the screen.
    int32_t PantallaDe(const char* bicho, int32_t p[2]) {
        CBicho* b = GetMundo()->FindBicho(bicho);
        CVolumenEspecial* z = b ? b->GetZonaSeleccion() : nullptr;
        if (!z || !Vista()->GetProyeccion3D()) return 0;
        z->ProyectaCentro(p, *Vista()->GetProyeccion3D());
        p[0] = int32_t(float(p[0]) - Vista()->GetCamara().GetX());
        p[1] = int32_t(float(p[1]) - Vista()->GetCamara().GetY());
        return 1;
    }
};

TEST_F(SeleccionVisor, PickTableThroughAFixedCamera) {
    PuertaPrueba puerta;
    puerta.SetNombre("PUERTA");
    puerta.caja[0] = 600, puerta.caja[1] = 100, puerta.caja[2] = 40, puerta.caja[3] = 60;
    std::vector<CAreaBase*> areas{&puerta};
    Visor()->SetAreas(&areas);
    int32_t s1[2], s2[2], centinela[2];
    ASSERT_TRUE(PantallaDe("SOLDADO_1", s1) && PantallaDe("SOLDADO_2", s2));
    ASSERT_TRUE(Pantalla(GetMundo()->FindBicho("CENTINELA")->GetPosicion(), centinela));
    const float suelo[3] = {300.0f, 350.0f, 0.0f};
    int32_t ps[2];
    ASSERT_TRUE(Pantalla(suelo, ps));
    struct Caso {
        const char* que;
        int32_t x, y;
        const char* bicho; // null: none
        bool area;
        bool sector;
    } casos[] = {
        {"soldier 1", s1[0], s1[1], "SOLDADO_1", false, true},
        {"soldier 2", s2[0] + 2, s2[1], "SOLDADO_2", false, true},
        // The sentry is picked too (a weapon tool aims at him), with the ground under him.
        {"the sentry", centinela[0], centinela[1], "CENTINELA", false, true},
        {"open ground", ps[0], ps[1], nullptr, false, true},
        {"the door", 620 - int32_t(Vista()->GetCamara().GetX()), 130 - int32_t(Vista()->GetCamara().GetY()),
         nullptr, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The same tabulated pick on every frame.
        for (int frame = 0; frame < 2; ++frame) {
            const CSeleccionMundo s = PickEn(c.x, c.y);
            EXPECT_EQ(s.bicho ? std::string(s.bicho->GetNombre()) : std::string(), c.bicho ? c.bicho : "");
            EXPECT_EQ(s.area == &puerta, c.area);
            EXPECT_EQ(s.sector != nullptr, c.sector);
            EXPECT_EQ(s.escenario, Vista()->GetEscenario());
            EXPECT_EQ(s.serieVista, Vista()->GetSerie());
        }
    }
    // The ground pick is the world point the view projects to that pixel.
    const CSeleccionMundo s = PickEn(ps[0], ps[1]);
    EXPECT_NEAR(s.mundo[0], suelo[0], 2.0f);
    EXPECT_NEAR(s.mundo[1], suelo[1], 2.0f);
    Visor()->SetAreas(nullptr);
}

// The selection zone covers the drawn soldier: a point in the middle of his figure (taken from the frame,
// the pixels his figure adds) picks him; a point well above his head does not.
TEST_F(SeleccionVisor, TheSoldierIsPickedWhereHisFigureIsDrawn) {
    for (const char* nombre : {"SOLDADO_1", "SOLDADO_2"}) {
        SCOPED_TRACE(nombre);
        Animador* a = GetMundo()->FindBicho(nombre)->GetAnimador();
        const std::vector<uint16_t> con = Fotograma();
        a->SetVisible(false);
        const std::vector<uint16_t> sin = Fotograma();
        a->SetVisible(true);
        int32_t pie[2];
        ASSERT_TRUE(Pantalla(GetMundo()->FindBicho(nombre)->GetPosicion(), pie));
        // The figure's rows: those above his feet where his picture changes the frame (not his shadow).
        int32_t arriba = kAlto, abajo = -1;
        for (int32_t y = std::max(pie[1] - 100, 0); y < pie[1]; ++y)
            for (int32_t x = std::max(pie[0] - 15, 0); x < std::min(pie[0] + 15, kAncho); ++x)
                if (con[size_t(y) * kAncho + x] != sin[size_t(y) * kAncho + x]) {
                    arriba = std::min(arriba, y);
                    abajo = std::max(abajo, y);
                }
        ASSERT_GT(abajo - arriba, 20) << "his figure is not drawn above his feet";
        const CSeleccionMundo cuerpo = PickEn(pie[0], (arriba + abajo) / 2);
        ASSERT_NE(cuerpo.bicho, nullptr) << "a click on his body at y " << (arriba + abajo) / 2;
        EXPECT_STREQ(cuerpo.bicho->GetNombre(), nombre);
        // Well above his head he is not picked (behind the second soldier stands the wall's breach).
        EXPECT_NE(PickEn(pie[0], arriba - 25).bicho, GetMundo()->FindBicho(nombre))
            << "well above his head, at y " << arriba - 25;
    }
}

TEST_F(SeleccionVisor, ClicksCarryTheLastFramesPickAndSmallRightDragsPassOn) {
    int32_t s1[2];
    ASSERT_TRUE(PantallaDe("SOLDADO_1", s1));
    PickEn(s1[0], s1[1]);
    // The click comes with no motion: it carries the pick of the last frame, the soldier.
    ASSERT_TRUE(Ventanas()->OnMouse(Raton(EV_BOTON1_ABAJO, s1[0], s1[1])));
    ASSERT_FALSE(interfaz.entradas.empty());
    EXPECT_EQ(interfaz.entradas.back().first, EV_BOTON1_ABAJO);
    ASSERT_NE(interfaz.entradas.back().second.bicho, nullptr);
    EXPECT_STREQ(interfaz.entradas.back().second.bicho->GetNombre(), "SOLDADO_1");

    struct Caso {
        int32_t lado;
        bool caja;
    } casos[] = {{3, false}, {40, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lado);
        interfaz.entradas.clear();
        interfaz.cajas.clear();
        const int32_t x0 = s1[0] - 20, y0 = s1[1] - 20;
        Ventanas()->OnMouse(Raton(EV_BOTON2_ABAJO, x0, y0));
        EXPECT_EQ(Ventanas()->GetCaptura(), Vista());
        Ventanas()->OnMouse(Raton(EV_RATON_MOVER, x0 + c.lado, y0 + c.lado));
        Ventanas()->OnMouse(Raton(EV_BOTON2_ARRIBA, x0 + c.lado, y0 + c.lado));
        EXPECT_EQ(Ventanas()->GetCaptura(), nullptr);
        bool soltado = false;
        for (auto& e : interfaz.entradas)
            soltado |= e.first == EV_BOTON2_ARRIBA;
        EXPECT_EQ(soltado, !c.caja);
        ASSERT_EQ(interfaz.cajas.size(), c.caja ? 1u : 0u);
        if (c.caja) {
            ASSERT_EQ(interfaz.cajas[0].size(), 1u);
            EXPECT_STREQ(interfaz.cajas[0][0]->GetNombre(), "SOLDADO_1");
        }
    }
}

// The right-button box takes every unit the player commands inside it, the selected one too: the
// command interface refuses the selected unit as a pick target (a click on him is his tool's), and a
// second box over both soldiers must still hand both.
TEST_F(SeleccionVisor, ABoxHandsEveryCommandedUnitInsideItTheSelectedOneToo) {
    struct CInterfazSeleccionado : CInterfazPrueba {
        CBicho* seleccionado = nullptr;
        bool AceptaBicho(CBicho* b) override { return b != seleccionado; }
    } conSeleccion;
    conSeleccion.seleccionado = GetMundo()->FindBicho("SOLDADO_1");
    Visor()->SetInterfazMundo(&conSeleccion);
    int32_t p1[2], p2[2];
    ASSERT_TRUE(PantallaDe("SOLDADO_1", p1) && PantallaDe("SOLDADO_2", p2));
    const int32_t x0 = std::min(p1[0], p2[0]) - 30, x1 = std::max(p1[0], p2[0]) + 30;
    const int32_t y0 = std::min(p1[1], p2[1]) - 40, y1 = std::max(p1[1], p2[1]) + 40;
    Ventanas()->OnMouse(Raton(EV_BOTON2_ABAJO, x0, y0));
    Ventanas()->OnMouse(Raton(EV_RATON_MOVER, x1, y1));
    Ventanas()->OnMouse(Raton(EV_BOTON2_ARRIBA, x1, y1));
    Visor()->SetInterfazMundo(&interfaz);
    ASSERT_EQ(conSeleccion.cajas.size(), 1u);
    std::vector<std::string> nombres;
    for (CBicho* b : conSeleccion.cajas[0])
        nombres.emplace_back(b->GetNombre());
    std::sort(nombres.begin(), nombres.end());
    EXPECT_EQ(nombres, (std::vector<std::string>{"SOLDADO_1", "SOLDADO_2"}));
}

TEST_F(SeleccionVisor, AClickInAnotherViewMakesItActiveAndIsConsumed) {
    Visor()->SetFormato(1, false);
    CVentanaMundo* derecha = Visor()->GetVista(1);
    ASSERT_EQ(derecha->GetPadre(), Ventanas()->GetRaiz());
    ASSERT_NE(Visor()->GetVistaActiva(), derecha);
    interfaz.entradas.clear();
    Ventanas()->OnMouse(Raton(EV_BOTON1_ABAJO, 600, 300));
    EXPECT_EQ(Visor()->GetVistaActiva(), derecha);
    EXPECT_TRUE(interfaz.entradas.empty());
    EXPECT_EQ(derecha->GetRecencia(), 0);
    EXPECT_EQ(Visor()->GetVista(0)->GetRecencia(), 1);
}

// The free layout shows the first view alone on the rectangle it is given, whichever view was active, and
// the views it hides leave the window; without a rectangle the view is empty.
TEST_F(SeleccionVisor, TheFreeLayoutShowsTheFirstViewAloneOnItsRectangle) {
    Visor()->SetFormato(3, false);
    Visor()->SetVistaActiva(Visor()->GetVista(2));
    const int32_t rect[4] = {40, 30, 320, 200};
    Visor()->SetFormato(FORMATO_LIBRE, false, rect);
    EXPECT_EQ(Visor()->GetFormato(), FORMATO_LIBRE);
    EXPECT_EQ(Visor()->GetNumVistas(), 1);
    CVentanaMundo* primera = Visor()->GetVista(0);
    EXPECT_EQ(Visor()->GetVistaActiva(), primera);
    EXPECT_EQ(primera->GetPadre(), Ventanas()->GetRaiz());
    for (int i = 1; i < MAX_VISTAS; ++i) {
        CVentanaMundo* v = Visor()->GetVista(i);
        EXPECT_TRUE(!v || !v->GetPadre()) << "view " << i;
    }
    const CRectangulo r = primera->GetRect();
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.y, 30);
    EXPECT_EQ(r.ancho, 320);
    EXPECT_EQ(r.alto, 200);
    Visor()->SetFormato(FORMATO_LIBRE, false);
    EXPECT_EQ(primera->GetRect().ancho, 0);
    EXPECT_EQ(primera->GetPadre(), Ventanas()->GetRaiz());
}

TEST_F(SeleccionVisor, SavedBlockRoundTripsAndABadOneFailsClean) {
    Visor()->SetFormato(3, false);
    Visor()->GetVista(0)->GetCamara().SetPosicion(100.0f, 40.0f, 1.4f);
    CFlujoPrueba escrito;
    ASSERT_EQ(Visor()->Serialize(1, &escrito), 0);
    CVisorMundo copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_EQ(copia.GetFormato(), 3);
    EXPECT_EQ(copia.GetNumVistas(), 3);
    const CCamaraVisor& c = copia.GetVista(0)->GetCamara();
    EXPECT_FLOAT_EQ(c.GetX(), 100.0f);
    EXPECT_FLOAT_EQ(c.GetY(), 40.0f);
    EXPECT_FLOAT_EQ(c.GetZoom(), 1.4f);
    EXPECT_EQ(copia.GetVista(0)->GetEscenario(), Vista()->GetEscenario());
    EXPECT_EQ(copia.GetVista(1)->GetRect().x, Visor()->GetVista(1)->GetRect().x);
    // Writing the copy gives the same bytes.
    CFlujoPrueba otra;
    ASSERT_EQ(copia.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.Datos(), escrito.Datos());
    copia.Free();

    // The fuzz target's seed is a block that reads.
    std::ifstream fs(std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_visor/una_vista",
                     std::ios::binary);
    CFlujoPrueba semilla(std::vector<uint8_t>((std::istreambuf_iterator<char>(fs)), {}));
    CVisorMundo desdeSemilla;
    EXPECT_EQ(desdeSemilla.Serialize(0, &semilla), 0);
    EXPECT_EQ(semilla.Quedan(), 0u);
    desdeSemilla.Free();

    // A view whose rectangle lies far off any screen is refused, not placed with overflowing edges.
    std::ifstream fr(std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_visor/rectangulo_desbordado",
                     std::ios::binary);
    CFlujoPrueba desbordado(std::vector<uint8_t>((std::istreambuf_iterator<char>(fr)), {}));
    CVisorMundo conDesborde;
    EXPECT_NE(conDesborde.Serialize(0, &desbordado), 0);
    conDesborde.Free();

    // Cut anywhere, or with a layout or a scenario out of range, the block fails and leaves nothing.
    std::vector<std::vector<uint8_t>> malos;
    for (size_t n : {size_t(1), size_t(12), escrito.Datos().size() / 2, escrito.Datos().size() - 1})
        malos.emplace_back(escrito.Datos().begin(), escrito.Datos().begin() + std::ptrdiff_t(n));
    std::vector<uint8_t> formato = escrito.Datos();
    formato[10] = 77; // the layout's low byte
    malos.push_back(formato);
    for (const auto& m : malos) {
        CVisorMundo v;
        CFlujoPrueba f(m);
        EXPECT_NE(v.Serialize(0, &f), 0);
        EXPECT_FALSE(v.IsInicializado());
        EXPECT_EQ(v.GetVista(0), nullptr);
    }
}

TEST_F(MisionVisor, AStartCameraOutOfRangeFailsTheMissionLoadWithItsName) {
    std::ifstream f(std::filesystem::path(ZELMAR_DEMO_DIR) / "DATA/MISIONES/DEMO/DEMO.MIS");
    std::string mis((std::istreambuf_iterator<char>(f)), {});
    const std::string clave = ".VISORES [ .ESC EXTERIOR .XYZ ( 400 250 0 ) .CAMARA 0";
    const size_t i = mis.find(clave);
    ASSERT_NE(i, std::string::npos);
    mis[i + clave.size() - 1] = '7';
    Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", mis);
    EXPECT_FALSE(Carga(7));
    EXPECT_TRUE(TrazaContiene("la camara 7 del escenario EXTERIOR no existe"));
    EXPECT_TRUE(TrazaContiene("el visor del mundo no arranca"));
}
