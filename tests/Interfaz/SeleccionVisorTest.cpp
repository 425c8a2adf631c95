// The pick under the mouse through a fixed camera of the demo mission, the routing of mouse events to the
// command interface with the pick of the last frame, the right-button box, and the viewer's saved block.
#include "MisionVisor.h"

#include "Interfaz/Visor/CGestorDramaticas.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/VolumenesBasicos.h"
#include "../Juego/FlujoPrueba.h"
#include "../utils/FicheroMemoria.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"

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

// The dramatic window lies over the views: with the mouse over it the pick kept is its own (the view
// beneath shows other ground there), and a click in it goes to the command interface with that pick
// while the active view stays the one it was.
TEST_F(SeleccionVisor, TheDramaticWindowPicksUnderTheMouseAndTakesItsClicks) {
    CBicho* centinela = GetMundo()->FindBicho("CENTINELA");
    ASSERT_NE(centinela, nullptr);
    // A camera view of the sentry, queued as a soldier's script queues one: the manager shows it each tick.
    CGestorDramaticas* gestor = Visor()->GetGestorDramaticas();
    ASSERT_NE(gestor, nullptr);
    const int32_t id = gestor->AddVistaDesde(nullptr, centinela->GetPosicion(), centinela->GetSector(),
                                             Vista()->GetEscenario(), 0, 0, 1.0f);
    ASSERT_GE(id, 0);
    mision.Tick(true);
    CVentanaMundo* d = Visor()->GetDramatica();
    ASSERT_NE(d, nullptr);
    float mapa[2];
    const float pecho[3] = {centinela->GetPosicion()[0], centinela->GetPosicion()[1], centinela->GetPosicion()[2] + 25};
    ASSERT_TRUE(d->ProyectaMundo(pecho, mapa));
    const int32_t x = d->GetRect().x + int32_t((mapa[0] - d->GetCamara().GetX()) * d->GetZoom());
    const int32_t y = d->GetRect().y + int32_t((mapa[1] - d->GetCamara().GetY()) * d->GetZoom());
    ASSERT_TRUE(d->HitTest(x, y)) << x << "," << y;
    CSeleccionMundo debajo;
    ASSERT_TRUE(Vista()->PickPantalla(&debajo, x, y));
    ASSERT_NE(debajo.bicho, centinela) << "the view beneath shows him at the same point";

    const CSeleccionMundo s = PickEn(x, y);
    ASSERT_EQ(Visor()->GetDramatica(), d) << "the view stays shown while queued";
    ASSERT_EQ(s.bicho, centinela);
    EXPECT_EQ(s.serieVista, d->GetSerie());
    CVentanaMundo* activa = Visor()->GetVistaActiva();
    interfaz.entradas.clear();
    Ventanas()->OnMouse(Raton(EV_BOTON1_ABAJO, x, y));
    EXPECT_EQ(Visor()->GetVistaActiva(), activa);
    ASSERT_FALSE(interfaz.entradas.empty()) << "the click was taken to make the dramatic window active";
    EXPECT_EQ(interfaz.entradas.back().first, EV_BOTON1_ABAJO);
    EXPECT_EQ(interfaz.entradas.back().second.bicho, centinela);
    gestor->RemoveVista(id);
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

// The world cursor marks each pick six units above its point, in the pick's scenario, and is drawn there;
// its sign changes picture every second frame; the kind a tool asks for waits for the pick, the kind
// given outright shows at once, and both come back from a saved game.
TEST_F(SeleccionVisor, TheWorldCursorMarksThePickAndKeepsItsKindsThroughASave) {
    const CCursorMundo* cursor = Visor()->GetCursorMundo();
    ASSERT_NE(cursor, nullptr) << "CURSORMUNDO.AN2 did not open";
    ASSERT_NE(cursor->GetAnimacion(), nullptr);
    const CSeleccionMundo s = PickEn(400, 300);
    ASSERT_TRUE(s.IsAlgo());
    EXPECT_EQ(cursor->GetEscenario(), Vista()->GetEscenario());
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(cursor->GetPosicion()[k], s.mundo[k]);
    EXPECT_FLOAT_EQ(cursor->GetAnimacion()->GetPosicion()[2], s.mundo[2] + CCursorMundo::ALTURA_SOBRE_PUNTO);
    // The same frame with the sign hidden (the viewer's pause hides it) and shown.
    Visor()->SetPausaCursor(true);
    const std::vector<uint16_t> sin = Fotograma();
    Visor()->SetPausaCursor(false);
    const std::vector<uint16_t> con = Fotograma();
    size_t distintos = 0, lejos = 0;
    for (int32_t y = 0; y < kAlto; ++y)
        for (int32_t x = 0; x < kAncho; ++x) {
            const bool cambia = sin[size_t(y) * kAncho + x] != con[size_t(y) * kAncho + x];
            const bool cerca = std::abs(x - 400) < 30 && std::abs(y - 300) < 45;
            (cerca ? distintos : lejos) += cambia;
        }
    EXPECT_GT(distintos, 40u) << "no sign drawn at the pick";
    EXPECT_EQ(lejos, 0u);
    // One picture change every second drawn frame.
    std::vector<int32_t> cuadros;
    for (int i = 0; i < 4; ++i) {
        Fotograma();
        cuadros.push_back(cursor->GetFrame());
    }
    EXPECT_TRUE((cuadros[0] == cuadros[1]) != (cuadros[1] == cuadros[2])) << cuadros[0] << cuadros[1] << cuadros[2];
    EXPECT_NE(cuadros[0], cuadros[2]);

    // Asked for without applying, the cable sign waits; given outright, it shows.
    EXPECT_FALSE(Visor()->SetTipoCursor(CCursorMundo::TIPO_CABLE, false));
    EXPECT_EQ(Visor()->GetModoCursor(), CCursorMundo::TIPO_CABLE);
    EXPECT_EQ(cursor->GetTipoMostrado(), CCursorMundo::TIPO_MUNDO);
    CCapturaTraza traza;
    Visor()->SetValorCursor(CCursorMundo::TIPO_CABLE);
    EXPECT_EQ(cursor->GetTipoMostrado(), CCursorMundo::TIPO_CABLE);
    EXPECT_NE(traza.texto.find("Cursor del mundo: muestra CURSOR_CABLE"), std::string::npos) << traza.texto;
    EXPECT_EQ(cursor->GetAnimacion()->GetCapa(), 5);

    CFlujoPrueba escrito;
    ASSERT_EQ(Visor()->Serialize(1, &escrito), 0);
    CVisorMundo copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    ASSERT_NE(copia.GetCursorMundo(), nullptr);
    EXPECT_EQ(copia.GetModoCursor(), CCursorMundo::TIPO_CABLE);
    EXPECT_EQ(copia.GetCursorMundo()->GetTipoMostrado(), CCursorMundo::TIPO_CABLE);
    CFlujoPrueba otra;
    ASSERT_EQ(copia.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.Datos(), escrito.Datos());
    copia.Free();

    // No pick finds a cable: the next pick shows the ordinary sign again.
    PickEn(420, 310);
    EXPECT_EQ(cursor->GetTipoMostrado(), CCursorMundo::TIPO_MUNDO);
    EXPECT_EQ(cursor->GetAnimacion()->GetCapa(), 1);

    // Freed twice, the second release does nothing.
    CCursorMundo suelto;
    ASSERT_EQ(suelto.Init(0), 0);
    suelto.Free();
    suelto.Free();
    EXPECT_FALSE(suelto.IsInicializado());
    EXPECT_EQ(suelto.GetAnimacion(), nullptr);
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

// In every layout, the free one too, with the dramatic window shown or not, the viewer's block reads
// back to a viewer that writes the same bytes and shows the same views where they were; cut short
// anywhere, it fails and leaves nothing.
TEST_F(SeleccionVisor, EveryLayoutSavesAndReloadsToTheSameBytesAndEveryCutFails) {
    const int32_t libre[4] = {40, 30, 320, 200};
    const float punto[3] = {200.0f, 200.0f, 0.0f};
    std::vector<uint8_t> conDramatica;
    for (int32_t formato = 0; formato < NUM_FORMATOS_VISOR; ++formato)
        for (bool dramatica : {false, true}) {
            SCOPED_TRACE(testing::Message() << "layout " << formato << (dramatica ? " with" : " without")
                                            << " the dramatic window");
            Visor()->SetFormato(formato, true, libre);
            ASSERT_EQ(Visor()->GetFormato(), formato);
            if (dramatica)
                Visor()->ShowDramatica(Vista()->GetEscenario(), 0, punto, false, 1.0f, -1, 0, 0, 0.0f);
            else
                Visor()->HideDramatica();
            CFlujoPrueba escrito;
            ASSERT_EQ(Visor()->Serialize(1, &escrito), 0);
            CVisorMundo copia;
            CFlujoPrueba lectura(escrito.Datos());
            ASSERT_EQ(copia.Serialize(0, &lectura), 0);
            EXPECT_EQ(lectura.Quedan(), 0u);
            EXPECT_EQ(copia.GetFormato(), formato);
            EXPECT_EQ(copia.GetNumVistas(), Visor()->GetNumVistas());
            EXPECT_EQ(copia.IsDramaticaMostrada(), dramatica);
            for (int32_t i = 0; i < copia.GetNumVistas(); ++i) {
                const CRectangulo a = copia.GetVista(i)->GetRect(), b = Visor()->GetVista(i)->GetRect();
                EXPECT_TRUE(a.x == b.x && a.y == b.y && a.ancho == b.ancho && a.alto == b.alto) << i;
            }
            CFlujoPrueba otra;
            ASSERT_EQ(copia.Serialize(1, &otra), 0);
            EXPECT_EQ(otra.Datos(), escrito.Datos());
            copia.Free();
            if (formato == 3 && dramatica) conDramatica = escrito.Datos();
        }
    Visor()->HideDramatica();
    Visor()->SetFormato(0, true);
    ASSERT_FALSE(conDramatica.empty());
    for (size_t n = 0; n < conDramatica.size(); ++n) {
        CVisorMundo v;
        CFlujoPrueba f(std::vector<uint8_t>(conDramatica.begin(), conDramatica.begin() + std::ptrdiff_t(n)));
        ASSERT_NE(v.Serialize(0, &f), 0) << "cut at " << n;
        EXPECT_FALSE(v.IsInicializado());
    }
    // A block whose label is another's, or whose layout's first view is marked absent, is refused: the
    // free layout would come back with no view, and the next save would fail.
    Visor()->SetFormato(FORMATO_LIBRE, true, libre);
    CFlujoPrueba libreEscrito;
    ASSERT_EQ(Visor()->Serialize(1, &libreEscrito), 0);
    Visor()->SetFormato(0, true);
    const size_t kEtiqueta = 1, kPrimeraPresente = 1 + 4 + 1 + 4 + 4;
    for (size_t pos : {kEtiqueta, kPrimeraPresente}) {
        std::vector<uint8_t> d = libreEscrito.Datos();
        ASSERT_GT(d.size(), pos + 4);
        if (pos == kEtiqueta)
            d[pos] = 'V';
        else
            std::fill(d.begin() + std::ptrdiff_t(pos), d.begin() + std::ptrdiff_t(pos + 4), uint8_t(0));
        CVisorMundo v;
        CFlujoPrueba f(d);
        EXPECT_NE(v.Serialize(0, &f), 0) << "changed at " << pos;
        EXPECT_FALSE(v.IsInicializado());
    }
}
