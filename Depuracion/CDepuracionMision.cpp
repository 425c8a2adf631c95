// The debug tools of a running mission.
#include "Depuracion/CDepuracionMision.h"

#include "Depuracion/Paginas/CListaPaginasVista.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Depuracion/Poligonos/CacheGeometriaSectores.h"
#include "Depuracion/Teclas/CSecuenciaTeclas.h"
#include "Depuracion/Teclas/CTablaTeclasDebug.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Visor/CAtajoEscenarios.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Contratos/SistemaVentanas.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "Sonido/CLienzoDebug.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// One matcher for the whole program: a code begun in one mission can be finished in the next.
CSecuenciaTeclas g_secuencia;

// The counter as it stood at the last call, -1 before the first. The first frame therefore only
// leaves a mark, and both figures stay at 0 until a second one comes.
int64_t g_ultimoContador = -1;
float g_fps = 0.0f, g_msFotograma = 0.0f;

// Called once per DrawPaginasGlobales, so what it times is the gap between two draws, whatever the
// game did in between.
void MideFotograma() {
    const int64_t ahora = plat::GetContador(), frecuencia = plat::GetFrecuenciaContador();
    if (g_ultimoContador >= 0 && frecuencia > 0 && ahora > g_ultimoContador) {
        // With a frequency of 10,000,000 and 166,667 ticks gone by this gives about 16.67 ms,
        // which is 60 frames a second. The test above asks for a counter that has moved on, so the
        // division by g_msFotograma below never meets a zero.
        g_msFotograma = float(double(ahora - g_ultimoContador) * 1000.0 / double(frecuencia));
        // A running mean over about a second, so the figure can be read.
        const float fps = 1000.0f / g_msFotograma;
        // The first sample is taken whole, and each later one moves the mean by a 25th of the
        // difference: a mean of 60 and a frame at 35 give 59. The milliseconds are not smoothed.
        g_fps = g_fps <= 0.0f ? fps : g_fps + (fps - g_fps) / 25.0f;
    }
    // Stored even when nothing was measured, so that the next interval starts from this frame.
    g_ultimoContador = ahora;
}

// Writes the selector's line with the chosen page and its state. Pages are numbered in one run:
// those below PRIMERA_PAGINA_GLOBAL belong to the active world view, the rest to the mission,
// which counts them from 0.
void DrawSelector(CLienzoDebug& lienzo, CMision& mision) {
    if (ConsumeFotogramaSelector() <= 0) return;
    const int32_t p = GetPaginaElegida();
    bool on = false;
    if (p >= PRIMERA_PAGINA_GLOBAL) {
        on = mision.HasPaginaDebug(p - PRIMERA_PAGINA_GLOBAL);
    } else if (auto* visor = dynamic_cast<CVisorMundo*>(mision.GetVisor())) {
        // With no world view active the page reads as off.
        const CVentanaMundo* v = visor->GetVistaActiva();
        on = v && v->GetPaginasDebug().HasPagina(p);
    }
    PrintfColores(&lienzo, 10, 4, ColorDebug(255, 255, 255),
                  "\t990Pagina %d\t999 (%s) %s  \t090CTRL+PGUP/PGDOWN elige, CTRL+INSERT conmuta", p,
                  GetNombrePagina(p), on ? "[ON]" : "[OFF]");
}

// The shortcuts' ties to the running mission: its active view, its root window, the screen and the
// configuration that keeps the divisor and each mission's first row.
CAtajoEscenarios::CEntorno EntornoAtajo(CMision& mision) {
    // The callbacks outlive this call inside the shortcut object, and those that use `mision` hold
    // it by reference, so the mission must live longer than m_atajo. The configuration is looked
    // up again at each call and may be null.
    CAtajoEscenarios::CEntorno e;
    e.elegir = [&mision](int32_t escenario) {
        auto* visor = dynamic_cast<CVisorMundo*>(mision.GetVisor());
        CVentanaMundo* vista = visor ? visor->GetVistaActiva() : nullptr;
        float centro[3] = {};
        // The view changes scenario only when a first sector is found, as `centro` is taken from
        // that search.
        if (vista && GetMundo() && GetMundo()->GetPrimerSector(escenario, centro))
            vista->SetEscenario(escenario, centro, 0);
    };
    e.pantalla = [](int32_t* ancho, int32_t* alto) {
        // Without a configuration the caller's two values stay as they were.
        if (!g_pConfiguracionJuego) return;
        *ancho = g_pConfiguracionJuego->GetAnchoPantalla();
        *alto = g_pConfiguracionJuego->GetAltoPantalla();
    };
    e.raiz = [&mision]() -> V_Ventana* {
        return mision.GetVentanas() ? mision.GetVentanas()->GetRaiz() : nullptr;
    };
    e.divisor = [] { return g_pConfiguracionJuego ? g_pConfiguracionJuego->m_zoomOutAtajoEscenarios : 2; };
    e.guardaDivisor = [](int32_t g) {
        if (g_pConfiguracionJuego) g_pConfiguracionJuego->SetZoomOutAtajo(g);
    };
    e.fila = [](const char* m) {
        return g_pConfiguracionJuego ? g_pConfiguracionJuego->GetLineaMision(m) : 0;
    };
    e.guardaFila = [](const char* m, int32_t fila) {
        if (g_pConfiguracionJuego) g_pConfiguracionJuego->SetUltimaPosMision(m, fila);
    };
    return e;
}

// The mission's folder name, which names its .ATE file too.
std::string NombreMision(const CMision& mision) {
    // No catalogue, or a mission that is not in it, gives an empty name, which GeneraAtajo takes
    // as a reason to stop.
    const CMisionCatalogo* r =
        g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(mision.GetId()) : nullptr;
    return r ? r->dir : std::string();
}

std::vector<std::string> Escenarios() {
    std::vector<std::string> v;
    CMundo* mundo = GetMundo();
    for (int32_t i = 0; mundo && i < mundo->GetNumEscenarios(); ++i) {
        const char* n = mundo->GetNombreEscenario(i);
        // A scenario without a name still adds an empty string, so position i in the list remains
        // scenario i.
        v.emplace_back(n ? n : "");
    }
    return v;
}

} // namespace

// Constructor and destructor are defined here, where CAtajoEscenarios is a complete type, because
// unique_ptr needs that to delete it.
CDepuracionMision::CDepuracionMision() = default;

void CDepuracionMision::GeneraAtajo(CMision& mision) {
    const std::string m = NombreMision(mision);
    if (m.empty()) return;
    // No artists' renders come with the game: each scenario gets a blank picture under its name.
    std::vector<CMiniaturaEscenario> miniaturas;
    for (const std::string& n : Escenarios()) {
        CMiniaturaEscenario t;
        t.corto = t.nombre = n;
        t.paleta[0] = 0xFFFF;
        miniaturas.push_back(std::move(t));
    }
    // Any earlier shortcut object is destroyed here, whatever it was showing. The environment goes
    // in before the object is filled, the same order as in ConmutaAtajo.
    m_atajo = std::make_unique<CAtajoEscenarios>();
    m_atajo->SetEntorno(EntornoAtajo(mision));
    m_atajo->Init(std::move(miniaturas), m.c_str());
    m_atajo->WriteATE();
}

// The file is read into a local object that replaces m_atajo only when LoadATE returns 0. A failed
// read leaves the member as it was and toggles nothing.
void CDepuracionMision::ConmutaAtajo(CMision& mision) {
    if (!m_atajo || !m_atajo->IsCargado()) {
        auto atajo = std::make_unique<CAtajoEscenarios>();
        atajo->SetEntorno(EntornoAtajo(mision));
        if (atajo->LoadATE(NombreMision(mision).c_str(), Escenarios()) != 0) return;
        m_atajo = std::move(atajo);
    }
    m_atajo->Toggle();
    plat::Traza("Atajo: ventana de escenarios %s", m_atajo->IsVisible() ? "abierta" : "cerrada");
}

CDepuracionMision::~CDepuracionMision() {
    FreeGeometriaSectores();
    FreeCacheCurvas();
}

void CDepuracionMision::OnEvento(CMision&, const CEventoEntrada& evento) {
    if (evento.IsTeclado() || evento.IsRaton())
        GetEstadoPaginasDebug().SetModificadores(evento.modificadores);
}

bool CDepuracionMision::OnTecla(CMision& mision, const CEventoEntrada& evento) {
    CEstadoPaginasDebug& estado = GetEstadoPaginasDebug();
    // The code to match comes from the mission that receives the first key; later missions find
    // the matcher started and do not set it again.
    if (!g_secuencia.IsIniciada()) g_secuencia.Init(mision.GetCodigoDebug());
    // The access code is only listened to when the developer asked for the debug tools, never in a
    // network game.
    if (evento.codigo == EV_TECLA_ARRIBA && estado.IsDebugPermitido() && !mision.IsPartidaRed() &&
        g_secuencia.AddTecla(uint8_t(evento.teclaX & 0xFF)) && !estado.IsDebugActivo()) {
        // AddTecla stands before the IsDebugActivo test, so the matcher goes on receiving keys
        // after the tools are on and just this switch is skipped.
        estado.SetDebugActivo(true);
        plat::Traza("Depuracion: teclas de depuracion activas");
    }
    // Every event goes on to the debug keys, including the one that completed the code, which by
    // then finds the tools active.
    return OnTeclaDebug(&mision, evento);
}

// Timing and shortcut update come before the surface check, so a frame with nothing to draw on
// still counts in the frame rate.
void CDepuracionMision::DrawPaginasGlobales(CMision& mision, CSuperficieDibujo* superficie) {
    MideFotograma();
    if (m_atajo) m_atajo->Update();
    if (!superficie) return;
    CLienzoSuperficie lienzo(superficie);
    CContextoPagina c;
    c.lienzo = &lienzo;
    c.superficie = superficie;
    c.mision = &mision;
    c.ancho = superficie->GetClip().ancho;
    c.alto = superficie->GetClip().alto;
    // A copy of the list: a page that changes the mission's pages while drawing does not disturb
    // this loop.
    const std::vector<int32_t> paginas = mision.GetPaginasDebug();
    for (int32_t k : paginas) {
        c.pagina = k;
        DrawPaginaGlobal(c);
    }
    // The help belongs to the last page of the list, and appears only if the page kind last used
    // was the global one.
    if (!paginas.empty() && GetEstadoPaginasDebug().GetUltimoTipoPagina() == TIPO_PAGINA_GLOBAL)
        DrawAyudaPaginaGlobal(c, paginas.back(), GetAltoPantallaPaginas());
    // Drawn last, so the selector's line lies over the pages.
    DrawSelector(lienzo, mision);
}

std::unique_ptr<IDepuracionMision> CreaDepuracionMision() {
    return std::make_unique<CDepuracionMision>();
}

// Turns the wheel's travel into whole steps: 240 gives 2 and -120 gives -1, while a travel under
// one notch, such as 30, still counts as one step in its direction. Only 0 gives 0.
void OnRuedaPaginas(int32_t rueda, int32_t modificadores) {
    // The event carries 120 a notch.
    const int32_t pasos = rueda / 120 != 0 ? rueda / 120 : (rueda > 0) - (rueda < 0);
    CMision* mision = g_pMision;
    if (!mision) return;
    // The key list moves only while global page 7 is on; the mission gets the same steps in either
    // case.
    if (mision->HasPaginaDebug(7)) ScrollPaginaTeclas(pasos);
    mision->ScrollPaginasGlobales(pasos, modificadores);
}

float GetFpsDebug() {
    return g_fps;
}
// The raw time of the last measured frame, so it jumps about more than the averaged rate beside
// it.
float GetMsFotogramaDebug() {
    return g_msFotograma;
}
