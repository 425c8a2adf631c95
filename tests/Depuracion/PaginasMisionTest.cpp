// The debug pages over the running demo mission: switching every page on and off while the mission
// plays leaves its ticks' hashes as they are, and three pages draw the frames they drew before.
#include "../Interfaz/MisionVisor.h"
#include "Depuracion/Paginas/BusquedaCercanos.h"
#include "Depuracion/Paginas/CListaPaginasVista.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/PaginasGuardadas.h"
#include "Depuracion/Teclas/CTablaTeclasDebug.h"
#include "Depuracion/Poligonos/CListaPoligonos3D.h"
#include "Depuracion/Poligonos/CacheGeometriaSectores.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/VolumenesCirculo.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "DosSectores.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Sonido/CLienzoDebug.h"

#include <algorithm>
#include <cstdio>

namespace {

class PaginasMision : public MisionVisor {
protected:
    void SetUp() override {
        GetEstadoPaginasDebug().Reset();
        MisionVisor::SetUp();
    }
    void TearDown() override {
        MisionVisor::TearDown();
        GetEstadoPaginasDebug().Reset();
    }

    // 200 ticks, a frame drawn after each; the soldier walks from tick 5. With pages, every page is
    // switched on in turn (three at a time stay on) and their option bits flipped.
    std::vector<uint64_t> Juega(bool paginas) {
        std::vector<uint64_t> hashes;
        if (!Carga()) return hashes;
        CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
        for (int32_t tick = 0; tick < 200; ++tick) {
            if (tick == 5 && soldado) Ordena(soldado, 250.0f, 50.0f);
            if (paginas) {
                ConmutaPaginaDebug(&mision, tick % NUM_PAGINAS_DEBUG);
                if (tick >= 3) ConmutaPaginaDebug(&mision, (tick - 3) % NUM_PAGINAS_DEBUG);
                ToggleOpcionDebug(&mision, tick % 6, 0);
                mision.ScrollPaginasGlobales(tick % 3 - 1, tick % 5);
            }
            mision.Tick(true);
            Fotograma();
            hashes.push_back(GetMundo()->GetHash());
        }
        mision.Free();
        return hashes;
    }

    // One page drawn over the first view as text and shape counts.
    CLienzoTexto Dibuja(int32_t pagina) {
        CLienzoTexto lienzo;
        CContextoPagina c;
        c.lienzo = &lienzo;
        c.vista = Visor()->GetVista(0);
        c.mision = &mision;
        c.pagina = pagina;
        c.ancho = c.vista ? c.vista->GetRect().ancho : 0;
        c.alto = c.vista ? c.vista->GetRect().alto : 0;
        GetRutinaPagina(pagina)(c);
        return lienzo;
    }

    // A second body of the unit's, enabled, standing dx units east of him in his sector; not yet
    // registered with the world.
    static CDummy* SegundoCuerpo(CBicho* bicho, float dx) {
        auto* dummy = new CDummy;
        SetDummyBicho(bicho, dummy);
        dummy->bicho = bicho;
        dummy->activo = 1;
        dummy->sector = bicho->GetSector();
        for (int k = 0; k < 3; ++k)
            dummy->pos[k] = bicho->GetPosicion()[k] + (k == 0 ? dx : 0.0f);
        return dummy;
    }

    static uint64_t Huella(const std::vector<uint16_t>& px) {
        uint64_t h = 1469598103934665603ull;
        for (uint16_t p : px)
            h = (h ^ p) * 1099511628211ull;
        return h;
    }
};

TEST_F(PaginasMision, EveryPageOnAndOffLeavesTheTicksHashesAsTheyWere) {
    const std::vector<uint64_t> sin = Juega(false);
    ASSERT_EQ(sin.size(), 200u);
    const std::vector<uint64_t> con = Juega(true);
    ASSERT_EQ(con.size(), 200u);
    for (size_t i = 0; i < sin.size(); ++i)
        ASSERT_EQ(sin[i], con[i]) << "tick " << i;
    // The walk ran: the hashes changed along the run.
    EXPECT_NE(sin.front(), sin.back());
}

// The entities, names and key list pages over the demo's first frame. A change in what they draw
// shows as a new print here: look at the frame before taking its value.
TEST_F(PaginasMision, ThreePagesDrawTheirGoldenFrames) {
    ASSERT_TRUE(Carga());
    // The behaviours give the units their kinds in the first tick.
    mision.Tick(true);
    const uint64_t limpio = Huella(Fotograma());
    const struct {
        int32_t pagina;
        uint64_t huella;
    } casos[] = {{10, 0xeb69c5bbf69ef567ull}, {22, 0xad86009ba795f0a7ull}, {65, 0x69cf2aec84fa21cfull}};
    // The names page's filter lives for the whole run: its option 1 brings it back to the living units.
    GetEstadoPaginasDebug().OpcionesVista(22) = 1;
    for (const auto& caso : casos) {
        ConmutaPaginaDebug(&mision, caso.pagina);
        const uint64_t h = Huella(Fotograma());
        ConmutaPaginaDebug(&mision, caso.pagina);
        EXPECT_NE(h, limpio) << "page " << caso.pagina << " drew nothing";
        EXPECT_EQ(h, caso.huella) << "page " << caso.pagina << std::hex << " print 0x" << h;
    }
    // Switched off, the frame is the clean one again.
    EXPECT_EQ(Huella(Fotograma()), limpio);
}

// The grid pages show what the world filed this tick; the velocity page draws only what moves: the
// soldier walking straight ahead adds a cyan and a red arrow (three strokes each), no blue one.
TEST_F(PaginasMision, TheGridAndVelocityPagesShowTheTicksUnits) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    const auto cuenta = [](const CLienzoTexto& l, int32_t y) {
        const std::string fila = l.GetFila(y);
        return std::atoi(fila.c_str() + fila.find(':') + 1);
    };
    // The world zeroes the vision grid's counts after the units' step, so only its cells show.
    const CLienzoTexto vision = Dibuja(27);
    EXPECT_EQ(vision.GetFila(15), "NumBichos:         0");
    EXPECT_GT(vision.m_numLineas, 0) << "the grid's cells are outlined";
    EXPECT_GT(cuenta(Dibuja(26), 15), 0);
    // Ten ticks later, with and without the soldier's walk: the patrols move in both runs, and the
    // soldier standing adds nothing.
    int32_t lineas[2] = {};
    for (const bool anda : {false, true}) {
        mision.Free();
        ASSERT_TRUE(Carga());
        CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
        ASSERT_NE(soldado, nullptr);
        if (anda) Ordena(soldado, 250.0f, 50.0f);
        for (int32_t i = 0; i < 10; ++i)
            mision.Tick(true);
        lineas[anda] = Dibuja(28).m_numLineas;
    }
    EXPECT_EQ(lineas[1] - lineas[0], 6);
}

// Two 10-unit squares at the first view's centre share a border; the right one's floor is set per case.
// What the left one adds: its floor and the step to the right one, once per pair of twin borders.
TEST_F(PaginasMision, TheSectorPageAddsAStepOnlyWhereTheFloorsPartByAUnit) {
    ASSERT_TRUE(Carga());
    CVentanaMundo* vista = Visor()->GetVista(0);
    ASSERT_NE(vista, nullptr);
    CLienzoTexto lienzo;
    CContextoPagina c;
    c.lienzo = &lienzo;
    c.vista = vista;
    c.ancho = vista->GetRect().ancho;
    c.alto = vista->GetRect().alto;
    float o[3];
    vista->GetCentro(o);
    const struct {
        float inicio, fin; // the right floor at the shared border's two ends, above the left one's 0
        bool reciproco;    // the right border names the left one back
        uint16_t numeroIzq;
        float lejos; // both squares moved this far off
        int32_t items, puntosPared, itemsDer;
    } casos[] = {
        {0.5f, 0.98f, true, 0, 0, 1, 0, 1},  {2.0f, 0.5f, true, 0, 0, 2, 3, 1},
        {0.5f, 2.0f, true, 0, 0, 2, 3, 1},   {2.0f, 3.0f, true, 0, 0, 2, 4, 1},
        {-2.0f, -3.0f, true, 0, 0, 2, 4, 1}, {2.0f, 3.0f, true, 5, 0, 1, 0, 2},
        {2.0f, 3.0f, false, 0, 0, 2, 4, 1},  {2.0f, 3.0f, true, 0, 1.0e6f, 0, 0, 0},
    };
    for (const auto& k : casos) {
        const float x = o[0] + k.lejos, y = o[1];
        CDosSectores d(x, y, k.reciproco);
        CSector(&s)[2] = d.s;
        s[0].numero = k.numeroIzq;
        s[0].c = o[2];
        s[0].ReemplazaFlags(FlagSector::PLANO);
        // The right floor runs from `inicio` at y to `fin` at y + 10.
        s[1].b = (k.fin - k.inicio) / 10.0f;
        s[1].c = o[2] + k.inicio - s[1].b * y;
        CGeometriaSector g[2];
        g[0].Init(&s[0]);
        g[1].Init(&s[1]);
        const COpcionesSector3D opciones{3, false, 0, 0xFF808080u, true, 0, false};
        CListaPoligonos3D izq, der;
        izq.Init([&c](const float m[3], float p[2]) { return c.Proyecta(m, p); }, 0, 0);
        der.Init([&c](const float m[3], float p[2]) { return c.Proyecta(m, p); }, 0, 0);
        AddPoligonosSector(izq, c, s[0], g[0], opciones);
        AddPoligonosSector(der, c, s[1], g[1], opciones);
        const std::string caso = std::to_string(k.inicio) + " " + std::to_string(k.fin);
        ASSERT_EQ(izq.GetNum(), k.items) << caso;
        EXPECT_EQ(der.GetNum(), k.itemsDer) << caso;
        if (k.items == 2) {
            EXPECT_EQ(izq.Get(1)->numPuntos, k.puntosPared) << caso;
            EXPECT_EQ(izq.Get(1)->relleno, 0xFFA0A0A0u);
        }
    }
}

// Over the demo's first view the sector page fills the floor's polygons, and an empty-handed world
// (no scenario at the view's index) draws nothing.
TEST_F(PaginasMision, TheSectorAndCellPagesDrawTheDemosScenario) {
    ASSERT_TRUE(Carga());
    for (const int32_t pagina : {7, 31}) {
        const CLienzoTexto lienzo = Dibuja(pagina);
        EXPECT_GT(lienzo.m_numLineas, 0) << pagina;
        if (pagina == 7) {
            EXPECT_FALSE(lienzo.m_rellenos.empty());
        }
    }
}

// The sector trace paints the same floors as the sector page, flat on page 2; with only "highlighted
// alone" chosen and no kind picked nothing is painted. A strategic position of the view's scenario
// shows its circle and heading, and with option 1 its dashed riser and its name.
TEST_F(PaginasMision, TheSectorTraceAndThePositionsPagesDrawTheView) {
    ASSERT_TRUE(Carga());
    CVentanaMundo* vista = Visor()->GetVista(0);
    const size_t sectores = Dibuja(7).m_rellenos.size();
    EXPECT_EQ(Dibuja(3).m_rellenos.size(), sectores);
    EXPECT_GT(Dibuja(2).m_rellenos.size(), 0u);
    EXPECT_LE(Dibuja(2).m_rellenos.size(), sectores);
    GetEstadoPaginasDebug().OpcionesVista(2) = 1;
    EXPECT_TRUE(Dibuja(2).m_rellenos.empty());

    // Measured over what the mission's own bank draws (the house guard's window post).
    CPosicionEstrategica p;
    p.escenario = vista->GetEscenario() + 1;
    vista->GetCentro(p.pos);
    p.SetNombre("POSTE");
    const CLienzoTexto base = Dibuja(41);
    GetEstadoPaginasDebug().OpcionesVista(41) = 1;
    const CLienzoTexto baseNombrada = Dibuja(41);
    GetEstadoPaginasDebug().OpcionesVista(41) = 0;
    p.escenario = vista->GetEscenario();
    const CLienzoTexto sola = Dibuja(41);
    EXPECT_EQ(sola.m_numLineas, base.m_numLineas + 20 + 1);
    EXPECT_TRUE(sola.GetLineas().empty());
    GetEstadoPaginasDebug().OpcionesVista(41) = 1;
    const CLienzoTexto nombrada = Dibuja(41);
    EXPECT_EQ(nombrada.m_numLineas, baseNombrada.m_numLineas + 20 + 1 + 8);
    ASSERT_EQ(nombrada.GetLineas().size(), baseNombrada.GetLineas().size() + 1);
    EXPECT_TRUE(std::any_of(nombrada.GetLineas().begin(), nombrada.GetLineas().end(),
                            [](const auto& l) { return l.texto == "POSTE"; }));
    p.escenario = vista->GetEscenario() + 1;
    EXPECT_EQ(Dibuja(41).m_numLineas, baseNombrada.m_numLineas);
}

// The demo's guards look out over the first view: their cones are outlined, and with option 1 only the
// bands along their lines of sight stay, green for the player's side and red for the others.
TEST_F(PaginasMision, TheSightConesPageOutlinesTheGuardsCones) {
    ASSERT_TRUE(Carga());
    for (int32_t i = 0; i < 20; ++i)
        mision.Tick(true);
    const CLienzoTexto conos = Dibuja(18);
    EXPECT_EQ(conos.GetFila(0), "Traz.Vis");
    EXPECT_GT(conos.m_numLineas, 0);
    GetEstadoPaginasDebug().OpcionesVista(18) = 1;
    const CLienzoTexto bandas = Dibuja(18);
    EXPECT_EQ(bandas.m_numLineas, 0);
    EXPECT_EQ(bandas.m_rellenos.size(), conos.m_rellenos.size());
    for (const CLienzoTexto::CRelleno& r : bandas.m_rellenos) {
        EXPECT_TRUE(r.color == 0xFF00C000u || r.color == 0xFFC00000u);
        EXPECT_EQ(r.modo, 3);
    }
}

// The demo's rail has two edges, 150 and 120 units long: each shows its two node circles and ids, one
// segment per unit of chord and one to its far node, and its id; the second frame reads the kept floor
// and draws the same.
TEST_F(PaginasMision, TheRoadPageLaysTheRailsCurvesOnTheFloor) {
    ASSERT_TRUE(Carga());
    for (int32_t vez = 0; vez < 2; ++vez) {
        const CLienzoTexto l = Dibuja(34);
        EXPECT_EQ(l.m_numLineas, (40 + 151) + (40 + 121)) << vez;
        std::vector<std::string> textos;
        for (const CLienzoTexto::CLinea& t : l.GetLineas())
            textos.push_back(t.texto);
        EXPECT_EQ(textos, (std::vector<std::string>{"1", "2", "10", "2", "3", "20"})) << vez;
    }
}

// The first mission's invasion map has one edge between two nodes, never walked at the start: one white line,
// its recency at its middle and each node's token.
TEST_F(PaginasMision, TheRouteGraphPageDrawsTheMissionsInvasionMap) {
    ASSERT_TRUE(Carga());
    const CLienzoTexto l = Dibuja(35);
    EXPECT_EQ(l.m_numLineas, 1);
    std::vector<std::string> textos;
    for (const CLienzoTexto::CLinea& t : l.GetLineas())
        textos.push_back(t.texto);
    EXPECT_EQ(textos, (std::vector<std::string>{"0", "RONDA_ESTE_A", "RONDA_ESTE_B"}));
}

// The demo's car stands still: both its warning zones are drawn, each a box of four top, four bottom and
// four upright edges.
TEST_F(PaginasMision, TheSteeringPageBoxesAStandingCarsZonesAheadAndBehind) {
    ASSERT_TRUE(Carga());
    EXPECT_EQ(Dibuja(43).m_numLineas, 24);
}

// A second body in the world is filed in its scenario's vision grid each tick, and the vision-grid page
// draws it: a shapeless one as a small cylinder.
TEST_F(PaginasMision, TheVisionGridPageDrawsTheSecondBodiesTheTickFiled) {
    ASSERT_TRUE(Carga());
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    ASSERT_NE(soldado->GetSector(), nullptr);
    mision.Tick(true);
    EXPECT_EQ(Dibuja(39).m_numLineas, 0);
    CDummy* dummy = SegundoCuerpo(soldado, 20.0f);
    ASSERT_EQ(GetMundo()->RegistraDummy(dummy), 0);
    ASSERT_EQ(GetMundo()->AddDummyMundo(dummy), 0);
    mision.Tick(true);
    CRejillaCeldasVision& rejilla = soldado->GetSector()->escenario->rejillaVision;
    int32_t columna = 0, fila = 0;
    rejilla.GetCelda(dummy->pos[0], dummy->pos[1], &columna, &fila);
    void* archivados[4] = {};
    ASSERT_EQ(GetItemsCelda(rejilla.GetCeldaPtr(columna, fila)->objetos, archivados, 4), 1);
    EXPECT_EQ(archivados[0], dummy);
    // Without a footprint: the small yellow cylinder, translucent, and no heading.
    ASSERT_EQ(dummy->volumen, nullptr);
    const CLienzoTexto l = Dibuja(39);
    ASSERT_EQ(l.m_cilindros.size(), 1u);
    EXPECT_EQ(l.m_cilindros[0].color, ColorDebug(224, 224, 0));
    EXPECT_EQ(l.m_cilindros[0].modo, 3);
    EXPECT_EQ(l.m_numLineas, 0);
}

// The engine-probe page marks each unit whose engine stands idle, ahead by the engine's probe distance,
// with its probe circle; a moving engine is left out.
TEST_F(PaginasMision, TheEngineProbePageMarksIdleEnginesAndTheirCircles) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_TRUE(soldado && soldado->GetMotor());
    CMotor* motor = soldado->GetMotor();
    ASSERT_EQ(motor->m_estado, 0);
    const int32_t base = Dibuja(44).m_numLineas;
    ASSERT_GT(base, 0);
    EXPECT_EQ(base % 2, 0);
    motor->m_distanciaSonda = 40.0f;
    motor->m_radioSonda = 10.0f;
    EXPECT_EQ(Dibuja(44).m_numLineas, base + 20) << "a circle of 20 chords";
    motor->m_estado = 1;
    EXPECT_EQ(Dibuja(44).m_numLineas, base - 2);
    motor->m_estado = 0;
    motor->m_distanciaSonda = motor->m_radioSonda = 0.0f;
}

// The demo's selectable units outline their pick volumes; option 1 only darkens the hidden ones, option 2
// adds each one's pick circle of 20 chords, and options 1 and 2 together a 5-sided dot at each corner.
TEST_F(PaginasMision, TheVolumesPageOutlinesThePickVolumesAndTheirCircles) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    int32_t lineas[4] = {};
    for (uint32_t opciones = 0; opciones < 4; ++opciones) {
        GetEstadoPaginasDebug().OpcionesVista(8) = opciones;
        lineas[opciones] = Dibuja(8).m_numLineas;
    }
    ASSERT_GT(lineas[0], 0);
    EXPECT_EQ(lineas[1], lineas[0]);
    EXPECT_GT(lineas[2], lineas[0]);
    EXPECT_EQ((lineas[2] - lineas[0]) % 20, 0);
    EXPECT_GT(lineas[3], lineas[2]);
    EXPECT_EQ((lineas[3] - lineas[2]) % 5, 0);
}

// A second body in the world is outlined by its pick volume in the scenario of the sector it stands in;
// out of the world, or standing in another scenario, it is not.
TEST_F(PaginasMision, TheVolumesPageOutlinesTheSecondBodiesOfTheViewsScenario) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_TRUE(soldado && soldado->GetSector());
    const int32_t base = Dibuja(8).m_numLineas;
    CDummy* dummy = SegundoCuerpo(soldado, 30.0f);
    dummy->SetSeleccionPorTipo(CDummy::SELECCION_CILINDRO);
    auto* cilindro = dynamic_cast<VolumenCilindro*>(dummy->seleccion);
    ASSERT_NE(cilindro, nullptr);
    cilindro->SetDimensiones(12.0f, 40.0f);
    cilindro->SetPosicion(dummy->pos);
    cilindro->SetEscenario(soldado->GetEscenario());
    ASSERT_EQ(GetMundo()->RegistraDummy(dummy), 0);
    EXPECT_EQ(Dibuja(8).m_numLineas, base) << "registered, not yet in the world";
    ASSERT_EQ(GetMundo()->AddDummyMundo(dummy), 0);
    const int32_t con = Dibuja(8).m_numLineas;
    EXPECT_GT(con, base);
    CSector* otro = nullptr;
    for (int32_t e = 0; e < GetMundo()->GetNumEscenarios() && !otro; ++e)
        if (e != soldado->GetEscenario() && GetMundo()->GetEscenario(e))
            otro = GetMundo()->GetEscenario(e)->GetSectorPorIndice(0);
    ASSERT_NE(otro, nullptr);
    dummy->sector = otro;
    EXPECT_EQ(Dibuja(8).m_numLineas, base);
    dummy->sector = soldado->GetSector();
}

// A new mission brings back the screen's pages and the first view's, not a second view's.
TEST_F(PaginasMision, TheFirstViewsAndTheScreensPagesComeBackOnTheNextMission) {
    ASSERT_TRUE(Carga());
    ConmutaPaginaDebug(&mision, 10);
    ConmutaPaginaDebug(&mision, 22);
    ConmutaPaginaDebug(&mision, 59);
    if (CVentanaMundo* otra = Visor()->GetVista(1)) otra->GetPaginasDebug().AddPagina(25);
    const CPaginasGuardadas guardadas = GuardaPaginas(&mision);
    EXPECT_EQ(guardadas.vista, (std::vector<int32_t>{10, 22}));
    EXPECT_EQ(guardadas.globales, (std::vector<int32_t>{1}));
    mision.Free();
    ASSERT_TRUE(Carga());
    EXPECT_TRUE(mision.GetPaginasDebug().empty());
    RestauraPaginas(&mision, guardadas);
    EXPECT_EQ(Visor()->GetVista(0)->GetPaginasDebug().GetPaginas(), (std::vector<int32_t>{10, 22}));
    EXPECT_EQ(mision.GetPaginasDebug(), (std::vector<int32_t>{1}));
    if (CVentanaMundo* otra = Visor()->GetVista(1)) {
        EXPECT_TRUE(otra->GetPaginasDebug().IsVacia());
    }
}

} // namespace

// The demo's house front is facade 1, the river's south bank facade 3: page 29 labels each with its group,
// by its id alone with option 1, and with option 2 leaves only the labels. With the cursor off every facade
// the plan page draws nothing.
TEST_F(PaginasMision, TheFacadePageLabelsTheHouseFrontAndThePlanWaitsForTheCursor) {
    ASSERT_TRUE(Carga());
    const auto etiquetas = [](const CLienzoTexto& l) {
        std::vector<std::string> t;
        for (const CLienzoTexto::CLinea& x : l.GetLineas())
            t.push_back(x.texto);
        return t;
    };
    const CLienzoTexto completa = Dibuja(29);
    ASSERT_EQ(etiquetas(completa).size(), 2u);
    EXPECT_EQ(etiquetas(completa)[0].rfind("Id/Id Grupo 1/", 0), 0u) << etiquetas(completa)[0];
    EXPECT_EQ(etiquetas(completa)[1].rfind("Id/Id Grupo 3/", 0), 0u) << etiquetas(completa)[1];
    // Two base crosses and lines, two heading marks, two rectangles' sides, the spans the door blocks.
    EXPECT_GE(completa.m_numLineas, 6 + 8);
    GetEstadoPaginasDebug().OpcionesVista(29) = 1;
    EXPECT_EQ(etiquetas(Dibuja(29)), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Dibuja(29).m_numLineas, completa.m_numLineas);
    GetEstadoPaginasDebug().OpcionesVista(29) = 3;
    EXPECT_EQ(Dibuja(29).m_numLineas, 0);
    EXPECT_EQ(etiquetas(Dibuja(29)), (std::vector<std::string>{"1", "3"}));

    const CLienzoTexto plano = Dibuja(30);
    EXPECT_EQ(plano.m_numLineas, 0);
    EXPECT_TRUE(plano.m_rellenos.empty());
    EXPECT_TRUE(plano.GetLineas().empty());
}

// The bridge's railing runs from (205, 98) to (295, 98) and may be jumped from its right only. A unit
// below it facing it finds it with the points 12 units either side; facing away, or too far off, it
// does not. The searched region reaches 200 units ahead and only 20 to the sides.
TEST_F(PaginasMision, TheNearbySearchFindsTheRailingOnlyAheadOfTheUnit) {
    ASSERT_TRUE(Carga());
    const uint32_t norte = 0x40000000u, sur = 0xC0000000u, este = 0;
    const struct {
        float x, y;
        uint32_t angulo;
        bool halla;
    } casos[] = {{250, 60, norte, true},  {250, 60, sur, false},  {250, -110, norte, false},
                 {250, -90, norte, true}, {160, 98, este, true},  {250, 80, este, true},
                 {250, 40, este, false},  {250, 130, sur, true}};
    for (const auto& k : casos) {
        const float p[3] = {k.x, k.y, 0};
        const std::vector<CCercano> r = FindVallasCercanas(0, p, k.angulo, 200.0f);
        ASSERT_EQ(r.size(), k.halla ? 1u : 0u) << k.x << " " << k.y << " " << k.angulo;
    }
    const float p[3] = {250, 60, 0};
    const std::vector<CCercano> r = FindVallasCercanas(0, p, norte, 200.0f);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FLOAT_EQ(r[0].punto1[0], 250.0f);
    EXPECT_FLOAT_EQ(r[0].punto1[1], 110.0f);
    EXPECT_FLOAT_EQ(r[0].punto2[1], 86.0f);
    EXPECT_EQ(r[0].lado1, 0);
    EXPECT_EQ(r[0].lado2, 1);
    EXPECT_TRUE(FindVallasCercanas(1, p, norte, 200.0f).empty()) << "another scenario";
}

// With the mouse over the house front's area, page 29 marks where the sight line meets the base and the
// point in front of it, each with its coordinates, and page 30 darkens the corner of the view and draws
// the facade's plan there.
TEST_F(PaginasMision, TheFacadePagesFollowTheMouseOverTheHouseFront) {
    ASSERT_TRUE(Carga());
    CVentanaMundo* vista = Visor()->GetVista(0);
    const CProyeccion* camara = vista->GetProyeccion3D();
    ASSERT_NE(camara, nullptr);
    Fachada* area = nullptr;
    for (const auto& a : GetMapaMundo().areas)
        if (auto* f = dynamic_cast<Fachada*>(a.get()); f && f->GetInfoFachada() && f->GetInfoFachada()->numero == 1)
            area = f;
    ASSERT_NE(area, nullptr);
    CSeleccionMundo sel;
    bool hallado = false;
    const float zoom = vista->GetCamara().GetZoom();
    for (int32_t y = 0; y < vista->GetRect().alto && !hallado; y += 2)
        for (int32_t x = 0; x < vista->GetRect().ancho && !hallado; x += 2) {
            sel.mapa[0] = vista->GetCamara().GetX() + float(x) / zoom;
            sel.mapa[1] = vista->GetCamara().GetY() + float(y) / zoom;
            const int32_t punto[2] = {int32_t(sel.mapa[0]), int32_t(sel.mapa[1])};
            hallado = area->Test(*camara, punto);
        }
    ASSERT_TRUE(hallado) << "no point of the view is over the facade";
    // The view's own pick finds the map's facade there.
    vista->Pick(&sel, int32_t((sel.mapa[0] - vista->GetCamara().GetX()) * zoom + 0.5f),
                int32_t((sel.mapa[1] - vista->GetCamara().GetY()) * zoom + 0.5f));
    ASSERT_EQ(sel.area, area);
    Visor()->SetSeleccion(sel, vista->GetEscenario());
    const CLienzoTexto sin = Dibuja(29);
    EXPECT_EQ(sin.GetLineas().size(), 4u) << "the two facades' labels and two points' coordinates";
    const CLienzoTexto plano = Dibuja(30);
    ASSERT_EQ(plano.m_rellenos.size(), 1u);
    EXPECT_EQ(plano.m_rellenos[0].modo, 3);
    EXPECT_GT(plano.m_numLineas, 4);
    EXPECT_EQ(plano.GetLineas().size(), 2u);
}
