// The developer's hot keys, their commands and the key list page.
#include "Depuracion/Teclas/CTablaTeclasDebug.h"

#include "Depuracion/CDepuracionMision.h"
#include "Depuracion/Paginas/CListaPaginasVista.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Juego/Mundo/CMundo.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Sonido/CLienzoDebug.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Turns key events into debug commands through two static tables, and draws the page that lists
// the first of them. OnTeclaDebug tests an event against every row with Coincide and calls the
// handler of each match with the mission and the row's two numbers. The handlers reach the
// application, the interface, the viewer or the mission's pages from that mission pointer, and do
// nothing when the part they need is absent. The page selector, its countdown and the list's
// scroll position are file-level state shared by handlers and drawing code.
constexpr int32_t VK_PGUP = 33, VK_PGDOWN = 34, VK_FIN = 35, VK_INICIO = 36, VK_INSERT = 45, VK_F1 = 0x70,
                  VK_SNAPSHOT = 44, VK_MENOS = 189;

// Handlers share one signature so that a table row can hold any of them; the two numbers are the
// row's p1 and p2, unused here.
void Ciego(CMision* m, int32_t, int32_t) {
    IAplicacionMision* app = m ? m->GetAplicacion() : nullptr;
    if (!app) return;
    // In a network game every machine toggles it in the same turn: the switch goes as a request.
    if (app->IsPartidaRed())
        GetPartidaRed().PideSwitch(2, 2);
    else
        app->ToggleSwitch(2);
}

void Invulnerable(CMision*, int32_t, int32_t) {}

// The selected unit (or units) jump to the point under the cursor, through the controller that takes
// the player's orders, so the order is checked and queued like any other.
void Teletransportacion(CMision* m, int32_t, int32_t) {
    // Each step yields null if the one before did, so a mission without this kind of interface
    // ends at the test below.
    auto* interfaz = m ? dynamic_cast<CSupraInterfaz*>(m->GetInterfaz()) : nullptr;
    const CSeleccionMundo* pick = interfaz ? interfaz->GetPick() : nullptr;
    CControladorInterfaz* activo = interfaz ? interfaz->GetControladorOrden() : nullptr;
    // An order needs both a picked point under the cursor and a controller able to receive it.
    if (!pick || pick->IsVacia() || !activo) return;
    COrdenBicho orden;
    orden.Verbo = V_TELETRANSPORTATE_A_PUNTO;
    AccionInterfaz::SetPuntoPick(&orden, *pick);
    activo->RecibeOrden(orden, false);
}

// Null for a missing mission or another kind of viewer; the toggling functions below accept that
// null.
CVisorMundo* Visor(CMision* m) {
    return m ? dynamic_cast<CVisorMundo*>(m->GetVisor()) : nullptr;
}

void TrazaSectores(CMision* m, int32_t pagina, int32_t) {
    TogglePaginaVisor(Visor(m), pagina);
}

void MisionCompleta(CMision* m, int32_t, int32_t) {
    IAplicacionMision* app = m ? m->GetAplicacion() : nullptr;
    // Refused in a network game, where this handler would end the mission on one machine alone.
    if (!app || app->IsPartidaRed()) return;
    // A script that names its completion event ends the mission its own way (its end rules, texts
    // and score); without one the mission is taken as won.
    CMundo* mundo = GetMundo();
    auto* script = mundo ? dynamic_cast<CSeccionesScript*>(mundo->GetScript()) : nullptr;
    if (script && script->HasEventoCheat()) {
        plat::Traza("Depuracion: mision completa por tecla: evento del guion");
        script->SendEvento(script->GetEventoCheat());
        // Leaves here so that the script's own ending and the jump to the next mission never both
        // run.
        return;
    }
    plat::Traza("Depuracion: mision completa por tecla");
    app->GoSiguienteMisionOMenu();
}

void EscenarioNext(CMision* m, int32_t, int32_t) {
    if (CVisorMundo* visor = Visor(m)) visor->EscenarioSiguiente();
}

void EscenarioPrev(CMision* m, int32_t, int32_t) {
    if (CVisorMundo* visor = Visor(m)) visor->EscenarioAnterior();
}

// One handler serves two rows: p1 of 1 generates the shortcut, 0 switches it.
void Atajo(CMision* m, int32_t genera, int32_t) {
    auto* d = m ? dynamic_cast<CDepuracionMision*>(m->GetDepuracion()) : nullptr;
    if (!d) return;
    if (genera)
        d->GeneraAtajo(*m);
    else
        d->ConmutaAtajo(*m);
}

// Here k already counts within the mission's own pages, while Conmuta takes the overall page
// number and lets ConmutaPaginaDebug convert it.
void TrazaFps(CMision* m, int32_t k, int32_t) {
    if (m) m->TogglePaginaDebug(k);
}

void Conmuta(CMision* m, int32_t pagina, int32_t) {
    ConmutaPaginaDebug(m, pagina);
}

int32_t g_paginaElegida = 10;
// Set to the full count by each selector key and run down by ConsumeFotogramaSelector.
int32_t g_fotogramasSelector = 0;
constexpr int32_t kFotogramasSelector = 75;

void ElegirPagina(CMision*, int32_t paso, int32_t) {
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: from page 0 a step of -1 gives -1, then the last page.
    g_paginaElegida = ((g_paginaElegida + paso) % NUM_PAGINAS_DEBUG + NUM_PAGINAS_DEBUG) % NUM_PAGINAS_DEBUG;
    g_fotogramasSelector = kFotogramasSelector;
}

// Switches the chosen page and restarts the countdown, as stepping does.
void ConmutaElegida(CMision* m, int32_t, int32_t) {
    ConmutaPaginaDebug(m, g_paginaElegida);
    g_fotogramasSelector = kFotogramasSelector;
}

// The ten commands of the developer's key table, in its order: the key list page shows these.
std::vector<CTeclaDebug> CreaTabla() {
    // A row starts with its modifier bits (4 Alt, 2 Control, 1 Shift), its key, its name, its
    // handler and the handler's two numbers. Modifiers must match exactly, which lets key 118
    // appear three times with different pages.
    return {
        {2, 'V', "Ciego ", Ciego, -1, -1, false, false},
        {2, 'I', "Invulnerable", Invulnerable, -1, -1, false, false},
        {1, 'X', "Teletransportacion", Teletransportacion, -1, -1, true, false},
        {2, 118, "Traza Sectores 3d", TrazaSectores, 2, -1, false, false},
        {1, 118, "Traza Sectores", TrazaSectores, 0, -1, false, false},
        {4, 118, "Traza Sectores 3d", TrazaSectores, 3, -1, false, false},
        {3, 'N', "Mision Completa", MisionCompleta, -1, -1, false, false},
        {0, VK_FIN, "Escenario Next", EscenarioNext, -1, -1, false, false},
        {0, VK_INICIO, "Escenario Prev", EscenarioPrev, -1, -1, false, false},
        {2, VK_MENOS, "Traza Fps", TrazaFps, 0, -1, false, false},
    };
}

// The keys that reach the other pages and their options, answered after the table and kept out of
// its list: a selector stepped with Control+PgUp/PgDown and switched with Control+Insert, the pages
// used most on Control+F keys, the scenario shortcut, and Alt and a digit for an option of the page
// switched on last (Alt and Shift for a view page, whose help shows with both held).
std::vector<CTeclaDebug> CreaTeclasPaginas() {
    // The number given to Conmuta is an overall page number, covering view pages and mission pages
    // alike.
    std::vector<CTeclaDebug> t = {
        {3, 'E', "Atajo Escenarios Genera", Atajo, 1, -1, false, false},
        {2, 'E', "Atajo Escenarios", Atajo, 0, -1, false, false},
        {2, VK_PGDOWN, "Pagina Siguiente", ElegirPagina, 1, -1, true, false},
        {2, VK_PGUP, "Pagina Anterior", ElegirPagina, -1, -1, true, false},
        {2, VK_INSERT, "Pagina Conmuta", ConmutaElegida, -1, -1, false, false},
        {2, VK_F1 + 0, "Pagina Bichos", Conmuta, 10, -1, false, false},
        {2, VK_F1 + 1, "Pagina Cursor", Conmuta, 59, -1, false, false},
        {2, VK_F1 + 2, "Pagina Memoria", Conmuta, 60, -1, false, false},
        {2, VK_F1 + 3, "Pagina Caminos", Conmuta, 25, -1, false, false},
        {2, VK_F1 + 4, "Pagina Zonas", Conmuta, 6, -1, false, false},
        {2, VK_F1 + 5, "Pagina Conectividad", Conmuta, 47, -1, false, false},
        {2, VK_F1 + 9, "Pagina Ruidos", Conmuta, 23, -1, false, false},
        {2, VK_F1 + 10, "Pagina Nombres", Conmuta, 22, -1, false, false},
        {2, VK_F1 + 11, "Pagina Teclas", Conmuta, 65, -1, false, false},
        {3, VK_F1 + 9, "Pagina Sonidos", Conmuta, 24, -1, false, false},
        {3, VK_F1 + 10, "Pagina Escenarios", Conmuta, 73, -1, false, false},
    };
    static const char* const kOpciones[6] = {"Opcion 1", "Opcion 2", "Opcion 3",
                                             "Opcion 4", "Opcion 5", "Opcion 6"};
    // Key '1' stands for option bit 0 and '6' for bit 5. Two rows are needed per option because a
    // row for Alt alone does not match when Shift is held too.
    for (int32_t i = 0; i < 6; ++i) {
        t.push_back({4, '1' + i, kOpciones[i], ToggleOpcionDebug, i, -1, false, false});
        t.push_back({5, '1' + i, kOpciones[i], ToggleOpcionDebug, i, -1, false, false});
    }
    return t;
}

// A row answers only while debugging is active, unless it is marked siempre, and only with a
// handler.
bool Coincide(const CTeclaDebug& t, const CEventoEntrada& e, bool activo, bool repetida) {
    if (!(activo || t.siempre) || t.tecla != e.teclaX || !t.manejador) return false;
    // Masking with 7 ignores other modifier bits, but the three kept must be equal:
    // Control+Shift+E carries 3 and does not set off the row for Control+E.
    if ((e.modificadores & 7) != t.modificadores) return false;
    // A held key repeats only for rows that ask for it, with the snapshot key as the exception.
    return !repetida || t.repeticion || t.tecla == VK_SNAPSHOT;
}

// The two display orders of the key list, built on first use.
std::vector<int32_t> g_porTecla, g_porNombre;
// First row shown, counting the opening marker as row 0.
int32_t g_scrollTeclas = 0;

void Ordena() {
    // The filled order doubles as the sign that the work is done. The indexes stay right because
    // the table is never changed after it is built.
    if (!g_porTecla.empty()) return;
    const std::vector<CTeclaDebug>& t = GetTablaTeclasDebug();
    for (int32_t i = 0; i < int32_t(t.size()); ++i) {
        g_porTecla.push_back(i);
        g_porNombre.push_back(i);
    }
    // Groups by modifiers first, then by key code within each group.
    std::stable_sort(g_porTecla.begin(), g_porTecla.end(), [&](int32_t a, int32_t b) {
        if (t[a].modificadores != t[b].modificadores) return t[a].modificadores < t[b].modificadores;
        return t[a].tecla < t[b].tecla;
    });
    // Case is ignored, and the stable sort keeps rows of the same name, such as the two "Traza
    // Sectores 3d", in table order.
    std::stable_sort(g_porNombre.begin(), g_porNombre.end(),
                     [&](int32_t a, int32_t b) { return strcasecmp(t[a].nombre, t[b].nombre) < 0; });
}

// Rows are 20 units high, the same step PaginaTeclas draws with, and one is left spare: a height
// of 600 gives 29. The minimum of 1 keeps tiny screens from yielding zero.
int32_t FilasQueCaben() {
    return std::max(1, GetAltoPantallaPaginas() / 20 - 1);
}

} // namespace

// Built on the first call and kept until the program ends, so references and row indexes remain
// good.
const std::vector<CTeclaDebug>& GetTablaTeclasDebug() {
    static const std::vector<CTeclaDebug> tabla = CreaTabla();
    return tabla;
}

const std::vector<CTeclaDebug>& GetTeclasPaginasDebug() {
    static const std::vector<CTeclaDebug> tabla = CreaTeclasPaginas();
    return tabla;
}

bool OnTeclaDebug(CMision* mision, const CEventoEntrada& e) {
    const bool abajo = e.codigo == EV_TECLA_ABAJO;
    // Presses count; releases are dropped except for the snapshot key, which is taken on either.
    if (!abajo && !(e.codigo == EV_TECLA_ARRIBA && e.teclaX == VK_SNAPSHOT)) return false;
    // Read once before any handler runs, so a handler that changes the state does not affect the
    // remaining rows of this event.
    const bool activo = GetEstadoPaginasDebug().IsDebugActivo();
    const bool repetida = e.GetRepeticion() != 0;
    bool hecho = false;
    // The search does not stop at a match: every fitting row in both tables runs. True means that
    // some handler was called, even if it found nothing to do.
    for (const std::vector<CTeclaDebug>* tabla : {&GetTablaTeclasDebug(), &GetTeclasPaginasDebug()})
        for (const CTeclaDebug& t : *tabla) {
            if (!Coincide(t, e, activo, repetida)) continue;
            plat::Traza("Depuracion: tecla \"%s\"", t.nombre);
            t.manejador(mision, t.p1, t.p2);
            hecho = true;
        }
    return hecho;
}

// Writes modifiers, then the key: a row with 3 and 'N' becomes "CTRL+SHIFT+N".
void FormatTecla(const CTeclaDebug& t, char* buffer, int32_t tam) {
    if (!buffer || tam <= 0) return;
    std::string s;
    if (t.modificadores & 4) s += "ALT+";
    if (t.modificadores & 2) s += "CTRL+";
    if (t.modificadores & 1) s += "SHIFT+";
    const int32_t k = t.tecla;
    // Only F1 to F9 fit the single digit made here, as 118 - 0x70 = 6 gives F7; F10 to F12 come
    // from the name list.
    if (k >= 0x70 && k <= 0x78) {
        s += 'F';
        s += char('1' + (k - 0x70));
    } else if (k >= 0x60 && k <= 0x69) {
        s += "NUMPAD";
        s += char('0' + (k - 0x60));
    } else {
        static const struct {
            int32_t tecla;
            const char* nombre;
        } kNombres[] = {{12, "CLEAR"}, {13, "ENTER"},  {19, "PAUSE"}, {27, "ESC"},      {32, "SPACE"},
                        {33, "PGUP"},  {34, "PGDOWN"}, {35, "END"},   {36, "HOME"},     {37, "LEFT"},
                        {38, "UP"},    {39, "RIGHT"},  {40, "DOWN"},  {44, "SNAPSHOT"}, {45, "INSERT"},
                        {46, "DEL"},   {121, "F10"},   {122, "F11"},  {123, "F12"},     {145, "SCROLLLOC"},
                        {189, "-"},    {220, "\\"}};
        const char* nombre = nullptr;
        // Names are looked up before the code is used as a character, because codes 33 to 40 would
        // otherwise print as punctuation instead of PGUP, LEFT and the rest.
        for (const auto& n : kNombres)
            if (n.tecla == k) nombre = n.nombre;
        if (nombre)
            s += nombre;
        else if (k >= 0x21 && k <= 0x60)
            s += char(k);
        else
            s += "<DESCONOCIDA>";
    }
    // Text too long for the buffer is cut, leaving room for the closing zero; a buffer of one byte
    // receives an empty string.
    const size_t n = std::min(s.size(), size_t(tam - 1));
    std::memcpy(buffer, s.data(), n);
    buffer[n] = 0;
}

void ScrollPaginaTeclas(int32_t pasos) {
    const int32_t ultimo = int32_t(GetTablaTeclasDebug().size()) - 1;
    // Positive steps move towards the top. A step is one row less than a screenful, so a row stays
    // in sight. With 5 rows fitting and ten commands, steps of -1 go from 0 to 4, 8 and then 9,
    // the limit.
    g_scrollTeclas = std::clamp(g_scrollTeclas - pasos * (FilasQueCaben() - 1), 0, ultimo);
}

int32_t GetScrollPaginaTeclas() {
    return g_scrollTeclas;
}

void PaginaTeclas(const CContextoPagina& c) {
    // Must come first: both orders are empty until this has run.
    Ordena();
    const std::vector<CTeclaDebug>& t = GetTablaTeclasDebug();
    const std::vector<int32_t>& orden = c.IsOpcion(0) ? g_porTecla : g_porNombre;
    // Two marker rows frame the list. Ten commands make 12 rows: row 0 opens, row 11 closes, and
    // rows 1 to 10 read orden[fila - 1].
    const int32_t filas = int32_t(orden.size()) + 2, caben = FilasQueCaben();
    for (int32_t i = 0; i < caben && g_scrollTeclas + i < filas; ++i) {
        const int32_t fila = g_scrollTeclas + i, y = i * 20;
        if (fila == 0 || fila == filas - 1) {
            c.lienzo->Texto(210, y, ColorDebug(255, 0, 0),
                            fila == 0 ? "-----------principio---------" : "-------------final-----------");
            continue;
        }
        const CTeclaDebug& tecla = t[orden[fila - 1]];
        char nombre[64];
        FormatTecla(tecla, nombre, sizeof(nombre));
        c.lienzo->Texto(10, y, ColorDebug(255, 255, 255), nombre);
        c.lienzo->Texto(210, y, ColorDebug(0, 255, 255), tecla.nombre);
    }
}

// The active view and the dramatic one have separate page state, so both are switched; a dramatic
// view that is not being shown is left as it was.
void TogglePaginaVisor(CVisorMundo* visor, int32_t pagina) {
    if (!visor) return;
    if (CVentanaMundo* v = visor->GetVistaActiva()) v->GetPaginasDebug().TogglePagina(pagina);
    if (CVentanaMundo* d = visor->GetDramatica(); d && visor->IsDramaticaMostrada())
        d->GetPaginasDebug().TogglePagina(pagina);
}

void ToggleOpcionVisor(CVisorMundo* visor, int32_t bit) {
    if (!visor) return;
    if (CVentanaMundo* v = visor->GetVistaActiva()) v->GetPaginasDebug().ToggleOpcionPagina(bit);
    if (CVentanaMundo* d = visor->GetDramatica(); d && visor->IsDramaticaMostrada())
        d->GetPaginasDebug().ToggleOpcionPagina(bit);
}

// The option bit goes to the views and to the mission, since either may own the page it is meant
// for.
void ToggleOpcionDebug(CMision* mision, int32_t bit, int32_t) {
    if (!mision) return;
    ToggleOpcionVisor(Visor(mision), bit);
    mision->ToggleOpcionDebug(bit);
}

void ConmutaPaginaDebug(CMision* mision, int32_t pagina) {
    if (!mision || pagina < 0 || pagina >= NUM_PAGINAS_DEBUG) return;
    // View pages come first in the overall numbering. The rest are rebased, so the page numbered
    // PRIMERA_PAGINA_GLOBAL becomes the mission's page 0.
    if (pagina < NUM_PAGINAS_VISTA)
        TogglePaginaVisor(Visor(mision), pagina);
    else
        mision->TogglePaginaDebug(pagina - PRIMERA_PAGINA_GLOBAL);
}

int32_t GetPaginaElegida() {
    return g_paginaElegida;
}

// Reading also counts down, so it should be called once per frame. After a key sets 75 the first
// call returns 74 and the 75th returns 0, where it stays.
int32_t ConsumeFotogramaSelector() {
    if (g_fotogramasSelector > 0) --g_fotogramasSelector;
    return g_fotogramasSelector;
}
