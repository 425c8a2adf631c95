// The world viewer in the running demo mission: its frame shows the scenario and the units as models, the
// camera scrolls within the picture and zooms by levels, and the sound listener follows the view.
#include "MisionVisor.h"
#include "AccesoSupraInterfaz.h"
#include "AplicacionPrueba.h"
#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/ControlTerminal/CElementoTerminal.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "../utils/FicheroMemoria.h"
#include "utils/Grabacion/CFlujoGrabacion.h"
#include "utils/Textos/CTablaTextos.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/CSistemaParticulas.h"
#include "Juego/Efectos/ObjetosAgua.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Sonido/CGestorSonidosFisicos.h"

#include <algorithm>
#include <cstring>
#include <set>
#include "EngineGrafico/Engine/CDibujable.h"

namespace {

size_t Distintos(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int32_t ancho, int32_t cx,
                 int32_t cy, int32_t radio) {
    size_t n = 0;
    for (int32_t y = std::max(cy - radio, 0); y < std::min<int32_t>(cy + radio, int32_t(a.size()) / ancho);
         ++y)
        for (int32_t x = std::max(cx - radio, 0); x < std::min(cx + radio, ancho); ++x)
            n += a[size_t(y) * ancho + x] != b[size_t(y) * ancho + x];
    return n;
}

} // namespace

TEST_F(MisionVisor, TheFrameShowsTheScenarioAndAUnitModelWhereTheViewProjectsIt) {
    ASSERT_TRUE(Carga());
    ASSERT_NE(Vista(), nullptr);
    ASSERT_NE(Vista()->GetRenderer(), nullptr) << "the demo scenario's graphics did not load";
    EXPECT_EQ(Vista()->GetPadre(), Ventanas()->GetRaiz());
    mision.Tick(true);
    Vista()->GetCamara().SetPosicion(0, 0, 1.0f);
    const std::vector<uint16_t> vacio = Fotograma();
    EXPECT_GT(std::set<uint16_t>(vacio.begin(), vacio.end()).size(), 50u)
        << "the scenario's picture is not drawn";
    // Each frame poses the mission's units in the shown scenario where they stand.
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    ASSERT_NE(soldado->GetAnimador(), nullptr);
    ASSERT_NE(soldado->GetAnimador()->GetDibujable(), nullptr);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(soldado->GetAnimador()->GetDibujable()->m_posDibujo[k], soldado->GetPosicion()[k]);
    // A unit of the demo soldier's figure in the mission's scenario is drawn where the view projects it.
    Animador unidad;
    ASSERT_EQ(unidad.InitConRadio(0, "SOLDADO.ANI", 12.0f, 50.0f, 1), 0);
    const float pos[3] = {200.0f, 200.0f, 0.0f};
    unidad.UpdatePose(nullptr, 0x20000000u, pos, 0);
    unidad.CalculaPose(0x20000000u, pos, nullptr, 0);
    const std::vector<uint16_t> con = Fotograma();
    int32_t p[2];
    ASSERT_TRUE(Pantalla(pos, p));
    EXPECT_GT(Distintos(vacio, con, kAncho, p[0], p[1] - 20, 25), 30u)
        << "no model at " << p[0] << "," << p[1];
    EXPECT_EQ(Distintos(vacio, con, kAncho, 600, 100, 50), 0u);
}

// The view is placed on the mission's start point before it has a size; when the viewer's layout
// gives it its size it stays centred there, kept within the picture before any frame is drawn, so the
// first frame shows what the later ones show (it kept its corner, and drew the start point in the
// window's top left corner until the picture's limits moved it).
TEST_F(MisionVisor, TheFirstFrameIsCentredOnTheStartPoint) {
    ASSERT_TRUE(Carga());
    CVentanaMundo* v = Vista();
    ASSERT_NE(v, nullptr);
    const CCamaraVisor& c = v->GetCamara();
    ASSERT_EQ(v->GetRect().ancho, kAncho);
    const float inicio[3] = {400.0f, 250.0f, 0.0f}; // the demo's VISOR_POR_DEFECTO
    float mapa[2], centro[2];
    ASSERT_TRUE(v->ProyectaMundo(inicio, mapa));
    c.GetCentro(centro);
    EXPECT_NEAR(centro[0], mapa[0], 0.5f);
    // The picture (800 x 500) shows whole in the middle of the 800 x 600 view, before the first frame
    // as in every later one.
    const float x0 = c.GetX(), y0 = c.GetY();
    EXPECT_NEAR(y0, -50.25f, 0.01f);
    Fotograma();
    EXPECT_EQ(c.GetX(), x0);
    EXPECT_EQ(c.GetY(), y0);
    for (int i = 0; i < 10; ++i)
        mision.Tick(true);
    Fotograma();
    EXPECT_EQ(c.GetX(), x0);
    EXPECT_EQ(c.GetY(), y0);
}

// The load ends with the mission drawn once where nobody sees it, so that the device and the background
// view have what the first frame needs. That rehearsal must leave the first shown frame as it would be
// without it (centred on the start point, the picture's tiles drawn), and the frame is timed from it.
TEST_F(MisionVisor, TheRehearsalAtTheLoadsEndLeavesTheFirstFrameAsItWas) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    const std::vector<uint16_t> sinEnsayo = Fotograma();
    const float x0 = Vista()->GetCamara().GetX(), y0 = Vista()->GetCamara().GetY();
    mision.Free();

    ASSERT_TRUE(Carga());
    CCapturaTraza traza;
    std::vector<uint16_t> ensayo;
    DibujaFotogramaCon(kAncho, kAlto, dispositivo->Get(), buffer, ensayo,
                       [&](CSuperficieDibujo* s) { mision.EnsayaDibujo(s); });
    EXPECT_EQ(traza.texto.find("primer fotograma"), std::string::npos) << "the rehearsal is not a shown frame";
    EXPECT_GT(std::set<uint16_t>(ensayo.begin(), ensayo.end()).size(), 50u)
        << "the rehearsal took the picture's tiles in and drew them";
    const CCamaraVisor& c = Vista()->GetCamara();
    mision.Tick(true);
    const std::vector<uint16_t>& conEnsayo = Fotograma();
    EXPECT_EQ(c.GetX(), x0);
    EXPECT_EQ(c.GetY(), y0);
    EXPECT_EQ(conEnsayo, sinEnsayo);
    EXPECT_NE(traza.texto.find("Mision: primer fotograma dibujado"), std::string::npos);
}

// A game saved after a drawn frame holds its shown scenarios; the rehearsal that ends its load must leave
// them so, or the first tick after the load would not step the showers the original stepped, and a save
// taken at once would differ from the one loaded.
TEST_F(MisionVisor, TheRehearsalKeepsWhichScenariosTheLastFrameShowed) {
    ASSERT_TRUE(Carga());
    CDescripcionEscenario* d = GetMundo()->GetDescEscenarios()->GetDescripcion(0);
    ASSERT_NE(d, nullptr);
    for (bool antes : {true, false}) {
        d->m_bMostrado = antes;
        std::vector<uint16_t> ensayo;
        DibujaFotogramaCon(kAncho, kAlto, dispositivo->Get(), buffer, ensayo,
                           [&](CSuperficieDibujo* s) { mision.EnsayaDibujo(s); });
        EXPECT_EQ(d->m_bMostrado, antes);
    }
}

TEST_F(MisionVisor, ArrowKeysAndEdgesScrollWithinThePicture) {
    ASSERT_TRUE(Carga());
    CVentanaMundo* v = Vista();
    const CCamaraVisor& c = v->GetCamara();
    // The picture's size comes with the first frame's background; at 1.4 it is wider than the view.
    Fotograma();
    mision.Tick(true);
    ASSERT_GT(c.GetAnchoLimite(), 0);
    v->SetZoomLimitado(1.4f);
    struct Caso {
        const char* que;
        int32_t accion;
        int32_t raton[2];
        float dx, dy; // the sign of the move expected
    } casos[] = {
        {"key left", CVisorMundo::SCROLL_LEFT, {400, 300}, -1, 0},
        {"key right", CVisorMundo::SCROLL_RIGHT, {400, 300}, 1, 0},
        {"left edge", -1, {0, 300}, -1, 0},
        {"right edge", -1, {kAncho - 2, 300}, 1, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        // The last case's motion dies down first.
        entrada.dentro = false;
        for (int i = 0; i < 30; ++i)
            mision.Tick(true);
        const float centro[2] = {float(c.GetAnchoLimite()) / 2, float(c.GetAltoLimite()) / 2};
        v->CentraEnMapa(centro);
        const float x0 = c.GetX();
        entrada.dentro = true;
        entrada.x = k.raton[0];
        entrada.y = k.raton[1];
        if (k.accion >= 0) entrada.acciones[k.accion] = true;
        for (int i = 0; i < 5; ++i)
            mision.Tick(true);
        if (k.accion >= 0) entrada.acciones[k.accion] = false;
        EXPECT_EQ(c.GetX() > x0, k.dx > 0) << c.GetX() << " from " << x0;
        EXPECT_EQ(c.GetX() < x0, k.dx < 0) << c.GetX() << " from " << x0;
    }
    // Held long enough, scrolling stops at the picture's edge.
    entrada.x = 400;
    entrada.acciones[CVisorMundo::SCROLL_RIGHT] = true;
    for (int i = 0; i < 400; ++i)
        mision.Tick(true);
    EXPECT_FLOAT_EQ(c.GetX(), float(c.GetAnchoLimite()) - (kAncho / c.GetZoom() + 0.5f));
    // Without the keyboard focus the keys move nothing.
    entrada.acciones[CVisorMundo::SCROLL_RIGHT] = false;
    entrada.acciones[CVisorMundo::SCROLL_LEFT] = true;
    entrada.foco = false;
    const float x = c.GetX();
    for (int i = 0; i < 5; ++i)
        mision.Tick(true);
    EXPECT_EQ(c.GetX(), x);
}

TEST_F(MisionVisor, ZoomStepsBetweenLevelsAndChangesTheFrame) {
    ASSERT_TRUE(Carga());
    CVentanaMundo* v = Vista();
    const std::vector<uint16_t> antes = Fotograma();
    mision.Tick(true);
    EXPECT_FLOAT_EQ(v->GetZoom(), 1.0f);
    entrada.acciones[CVisorMundo::ZOOM_IN] = true;
    mision.Tick(true);
    entrada.acciones[CVisorMundo::ZOOM_IN] = false;
    for (int i = 0; i < 10; ++i)
        mision.Tick(true);
    EXPECT_FLOAT_EQ(v->GetZoom(), 1.4f);
    EXPECT_GT(Distintos(antes, Fotograma(), kAncho, 400, 300, 300), 10000u);
    // Out again: the picture (800 x 500) refuses a level that would show more than it holds.
    for (int k = 0; k < 4; ++k) {
        entrada.acciones[CVisorMundo::ZOOM_OUT] = true;
        mision.Tick(true);
        entrada.acciones[CVisorMundo::ZOOM_OUT] = false;
        for (int i = 0; i < 15; ++i)
            mision.Tick(true);
    }
    EXPECT_FLOAT_EQ(v->GetZoom(), 1.0f);
    EXPECT_TRUE(std::isfinite(v->GetCamara().GetX()) && std::isfinite(v->GetCamara().GetY()));
}

TEST_F(MisionVisor, TheSoundListenersFollowTheActiveAndTheDramaticViews) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CGestorSonidosFisicos* sonidos = GetMundo()->GetGestorSonidos();
    ASSERT_NE(sonidos, nullptr);
    const COyenteSonido& o = sonidos->GetOyente(0);
    EXPECT_EQ(o.activo, 1);
    EXPECT_EQ(o.escenario, Vista()->GetEscenario());
    EXPECT_EQ(o.ancho, kAncho);
    EXPECT_FLOAT_EQ(o.zoom, Vista()->GetZoom());
    // The sounds measure from the view's centre: the viewer's camera moves with it.
    const float x0 = mision.GetVisor()->GetCamara()->x;
    Vista()->SetZoomLimitado(1.4f);
    const float lejos[2] = {100.0f, 250.0f};
    Vista()->CentraEnMapa(lejos);
    mision.Tick(true);
    EXPECT_NE(mision.GetVisor()->GetCamara()->x, x0);
    // The dramatic view hears through the second listener while it shows.
    EXPECT_EQ(sonidos->GetOyente(1).activo, 0);
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    CGestorDramaticas* g = Visor()->GetGestorDramaticas();
    ASSERT_NE(g, nullptr);
    const int32_t id = g->AddVista(soldado, CPeticionDramatica::BICHO);
    mision.Tick(true);
    ASSERT_TRUE(Visor()->IsDramaticaMostrada());
    const COyenteSonido& d = sonidos->GetOyente(1);
    EXPECT_EQ(d.activo, 1);
    EXPECT_EQ(d.x, Visor()->GetDramatica()->GetRect().x);
    EXPECT_EQ(d.ancho, Visor()->GetDramatica()->GetRect().ancho);
    EXPECT_EQ(d.escenario, soldado->GetEscenario());
    g->RemoveVista(id);
    mision.Tick(true);
    EXPECT_FALSE(Visor()->IsDramaticaMostrada());
    EXPECT_EQ(sonidos->GetOyente(1).activo, 0);
}

// The scenario a frame shows stays flagged as shown until the next frame's views mark theirs, so the tick
// between them steps the demo's shower, which sprays only where a view looks (the flags were cleared
// right after the views set them, and no shower ever sprayed in play).
TEST_F(MisionVisor, AShownScenarioStaysFlaggedForTheNextTickSoItsShowerSprays) {
    ASSERT_TRUE(Carga());
    const CObjetoDucha* ducha = nullptr;
    for (const auto& e : GetMundo()->GetEfectos()->GetEspeciales())
        if (const auto* d = dynamic_cast<const CObjetoDucha*>(e.get())) ducha = d;
    ASSERT_NE(ducha, nullptr);
    ASSERT_NE(ducha->GetSistema(), nullptr);
    mision.Tick(true);
    const int32_t antes = ducha->GetSistema()->GetTick();
    for (int i = 0; i < 3; ++i) {
        Fotograma();
        EXPECT_TRUE(GetMundo()->GetDescEscenarios()->GetDescripcion(0)->m_bMostrado);
        mision.Tick(true);
    }
    EXPECT_EQ(ducha->GetSistema()->GetTick(), antes + 3);
}

// The network game's scenario buttons: shown in a network game only, they step the main view
// through the world's scenarios with ground, both ways and round again.
TEST_F(MisionVisor, TheScenarioButtonsStepTheMainViewThroughTheWorldsScenarios) {
    ASSERT_TRUE(Carga());
    CVentanaMundo* v = Vista();
    std::vector<int32_t> conSuelo;
    for (int32_t e = 0; e < GetMundo()->GetNumEscenarios(); ++e) {
        float p[3] = {};
        if (GetMundo()->GetPrimerSector(e, p)) conSuelo.push_back(e);
    }
    ASSERT_GE(conSuelo.size(), 2u);
    const size_t n = conSuelo.size();
    const size_t pos = size_t(std::find(conSuelo.begin(), conSuelo.end(), v->GetEscenario()) - conSuelo.begin());
    ASSERT_LT(pos, n);
    prueba::PulsaItemMision(mision, 0, ITEM_MP_NEXT_SCENARIO);
    EXPECT_EQ(v->GetEscenario(), conSuelo[(pos + 1) % n]);
    prueba::PulsaItemMision(mision, 0, ITEM_MP_PREV_SCENARIO);
    prueba::PulsaItemMision(mision, 0, ITEM_MP_PREV_SCENARIO);
    EXPECT_EQ(v->GetEscenario(), conSuelo[(pos + n - 1) % n]);

    CDescripcionInterfaz* terminal = prueba::GetTerminalMision(mision);
    const CElementoTerminal* siguiente = terminal ? terminal->FindElemento(0, ITEM_MP_NEXT_SCENARIO) : nullptr;
    ASSERT_NE(siguiente, nullptr);
    mision.Tick(true);
    EXPECT_FALSE(siguiente->IsPresente());
    prueba::AplicacionPrueba app;
    app.red = true;
    mision.SetAplicacion(&app);
    mision.Tick(true);
    EXPECT_TRUE(siguiente->IsPresente());
    mision.SetAplicacion(nullptr);
}

namespace {

struct FlujoBytes : CFlujoGrabacion {
    std::vector<uint8_t> bytes;
    size_t pos = 0;
    int32_t Read(void* b, int32_t n) override {
        const size_t k = std::min(size_t(n), bytes.size() - pos);
        std::memcpy(b, bytes.data() + pos, k);
        pos += k;
        return int32_t(k);
    }
    int32_t Write(const void* b, int32_t n) override {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(b), static_cast<const uint8_t*>(b) + n);
        return n;
    }
};

} // namespace

// A view that leaves a scenario and comes back shows it as it was left, not at the scenario's default
// place; the remembered views travel with the view's saved block, and a block naming a scenario twice,
// one the world does not have, or a validity byte that is neither 0 nor 1 is refused.
TEST_F(MisionVisor, AViewComesBackToAScenarioAsItLeftItAndItsBlockKeepsTheMemories) {
    ASSERT_TRUE(Carga());
    CVentanaMundo* v = Vista();
    CVisorMundo* visor = Visor();
    const int32_t inicio = v->GetEscenario();
    mision.Tick(true);
    const float lejos[3] = {520.0f, 380.0f, 0.0f};
    v->CentraEnPunto(lejos);
    const float x = v->GetCamara().GetX(), y = v->GetCamara().GetY(), zoom = v->GetZoom();
    visor->PasaEscenario(1);
    const int32_t otro = v->GetEscenario();
    ASSERT_NE(otro, inicio);
    ASSERT_EQ(v->GetMemoriasEscenario().size(), 1u);
    EXPECT_EQ(v->GetMemoriasEscenario()[0].escenario, inicio);
    CMemoriaEscenario defecto;
    v->GetMemoriaEscenario(otro, &defecto);
    EXPECT_FALSE(defecto.valido) << "the first visit takes the scenario's default place";
    visor->PasaEscenario(-1);
    ASSERT_EQ(v->GetEscenario(), inicio);
    EXPECT_NEAR(v->GetCamara().GetX(), x, 1.0f);
    EXPECT_NEAR(v->GetCamara().GetY(), y, 1.0f);
    EXPECT_FLOAT_EQ(v->GetZoom(), zoom);
    // Leaving again replaces the record: one per scenario.
    visor->PasaEscenario(1);
    visor->PasaEscenario(-1);
    ASSERT_EQ(v->GetMemoriasEscenario().size(), 2u);

    FlujoBytes escrito;
    ASSERT_EQ(v->Serialize(1, &escrito, visor), 0);
    {
        CVentanaMundo leida;
        FlujoBytes f;
        f.bytes = escrito.bytes;
        ASSERT_EQ(leida.Serialize(0, &f, visor), 0);
        ASSERT_EQ(leida.GetMemoriasEscenario().size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(leida.GetMemoriasEscenario()[i].escenario, v->GetMemoriasEscenario()[i].escenario);
            EXPECT_EQ(leida.GetMemoriasEscenario()[i].centro[0], v->GetMemoriasEscenario()[i].centro[0]);
            EXPECT_EQ(leida.GetMemoriasEscenario()[i].zoom, v->GetMemoriasEscenario()[i].zoom);
        }
        FlujoBytes otra;
        ASSERT_EQ(leida.Serialize(1, &otra, visor), 0);
        EXPECT_EQ(otra.bytes, escrito.bytes);
    }
    // The count word and the first record, found in the block.
    const CMemoriaEscenario& m0 = v->GetMemoriasEscenario()[0];
    std::vector<uint8_t> clave(4 + 36);
    const int32_t dos = 2;
    const uint8_t uno = 1;
    std::memcpy(clave.data(), &dos, 4);
    std::memcpy(clave.data() + 4, &m0.escenario, 4);
    std::memcpy(clave.data() + 8, m0.centro, 12);
    std::memcpy(clave.data() + 20, &m0.camara, 4);
    std::memcpy(clave.data() + 24, &m0.giro, 4);
    std::memcpy(clave.data() + 28, &m0.inclinacion, 4);
    std::memcpy(clave.data() + 32, &uno, 1);
    std::memcpy(clave.data() + 36, &m0.zoom, 4);
    auto it = std::search(escrito.bytes.begin(), escrito.bytes.end(), clave.begin(), clave.end());
    ASSERT_NE(it, escrito.bytes.end());
    const size_t segundo = size_t(it - escrito.bytes.begin()) + 4 + 36;
    struct Dano {
        size_t desplazamiento;
        int32_t valor;
    };
    for (const Dano& d : {Dano{0, v->GetMemoriasEscenario()[0].escenario},
                          Dano{0, GetMundo()->GetNumEscenarios()}, Dano{0, -1}, Dano{16, -2}, Dano{32, 0}}) {
        FlujoBytes f;
        f.bytes = escrito.bytes;
        std::memcpy(&f.bytes[segundo + d.desplazamiento], &d.valor, 4);
        CVentanaMundo leida;
        EXPECT_NE(leida.Serialize(0, &f, visor), 0) << d.desplazamiento << " " << d.valor;
    }
    FlujoBytes f;
    f.bytes = escrito.bytes;
    f.bytes[segundo + 28] = 2;
    CVentanaMundo leida;
    EXPECT_NE(leida.Serialize(0, &f, visor), 0) << "a validity byte of 2";
}

// The mouse resting on a unit shows his display name from the game's text table; on a unit with no name,
// or on bare ground, no tooltip.
TEST_F(MisionVisor, TheMouseOnAUnitShowsHisDisplayNameAsTheViewsTooltip) {
    CTablaTextos tabla;
    ASSERT_EQ(tabla.Load("DATA\\STR\\GLOBAL.STR"), 0);
    CTablaTextos* anterior = g_pTablaTextos;
    g_pTablaTextos = &tabla;
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    const auto ayudaSobre = [&](const float mundo[3]) -> std::u16string {
        Fotograma(); // a drawn frame drops the tooltip of the last one
        int32_t p[2];
        if (!Pantalla(mundo, p)) return u"<fuera>";
        entrada.x = p[0];
        entrada.y = p[1];
        entrada.dentro = true;
        mision.Tick(true);
        const std::u16string* t = Ventanas()->GetTextoAyuda();
        return t ? *t : u"";
    };
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    float pecho[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2] + 30.0f};
    EXPECT_EQ(ayudaSobre(pecho), u"Comando");
    const float suelo[3] = {600.0f, 420.0f, 0.0f};
    EXPECT_EQ(ayudaSobre(suelo), u"");
    g_pTablaTextos = anterior;
}
