// The debug tools of a running mission.
#include "Depuracion/CDepuracionMision.h"

#include "Depuracion/Paginas/CListaPaginasVista.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Depuracion/Poligonos/CacheGeometriaSectores.h"
#include "Depuracion/Teclas/CSecuenciaTeclas.h"
#include "Depuracion/Teclas/CTablaTeclasDebug.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "Sonido/CLienzoDebug.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// One matcher for the whole program: a code begun in one mission can be finished in the next.
CSecuenciaTeclas g_secuencia;

int64_t g_ultimoContador = -1;
float g_fps = 0.0f, g_msFotograma = 0.0f;

void MideFotograma() {
    const int64_t ahora = plat::GetContador(), frecuencia = plat::GetFrecuenciaContador();
    if (g_ultimoContador >= 0 && frecuencia > 0 && ahora > g_ultimoContador) {
        g_msFotograma = float(double(ahora - g_ultimoContador) * 1000.0 / double(frecuencia));
        // A running mean over about a second, so the figure can be read.
        const float fps = 1000.0f / g_msFotograma;
        g_fps = g_fps <= 0.0f ? fps : g_fps + (fps - g_fps) / 25.0f;
    }
    g_ultimoContador = ahora;
}

void DrawSelector(CLienzoDebug& lienzo, CMision& mision) {
    if (ConsumeFotogramaSelector() <= 0) return;
    const int32_t p = GetPaginaElegida();
    bool on = false;
    if (p >= PRIMERA_PAGINA_GLOBAL) {
        on = mision.HasPaginaDebug(p - PRIMERA_PAGINA_GLOBAL);
    } else if (auto* visor = dynamic_cast<CVisorMundo*>(mision.GetVisor())) {
        const CVentanaMundo* v = visor->GetVistaActiva();
        on = v && v->GetPaginasDebug().HasPagina(p);
    }
    PrintfColores(&lienzo, 10, 4, ColorDebug(255, 255, 255),
                  "\t990Pagina %d\t999 (%s) %s  \t090CTRL+PGUP/PGDOWN elige, CTRL+INSERT conmuta", p,
                  GetNombrePagina(p), on ? "[ON]" : "[OFF]");
}

} // namespace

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
    if (!g_secuencia.IsIniciada()) g_secuencia.Init(mision.GetCodigoDebug());
    // The access code is only listened to when the developer asked for the debug tools, never in a
    // network game.
    if (evento.codigo == EV_TECLA_ARRIBA && estado.IsDebugPermitido() && !mision.IsPartidaRed() &&
        g_secuencia.AddTecla(uint8_t(evento.teclaX & 0xFF)) && !estado.IsDebugActivo()) {
        estado.SetDebugActivo(true);
        plat::Traza("Depuracion: teclas de depuracion activas");
    }
    return OnTeclaDebug(&mision, evento);
}

void CDepuracionMision::DrawPaginasGlobales(CMision& mision, CSuperficieDibujo* superficie) {
    MideFotograma();
    if (!superficie) return;
    CLienzoSuperficie lienzo(superficie);
    CContextoPagina c;
    c.lienzo = &lienzo;
    c.superficie = superficie;
    c.mision = &mision;
    c.ancho = superficie->GetClip().ancho;
    c.alto = superficie->GetClip().alto;
    const std::vector<int32_t> paginas = mision.GetPaginasDebug();
    for (int32_t k : paginas) {
        c.pagina = k;
        DrawPaginaGlobal(c);
    }
    if (!paginas.empty() && GetEstadoPaginasDebug().GetUltimoTipoPagina() == TIPO_PAGINA_GLOBAL)
        DrawAyudaPaginaGlobal(c, paginas.back(), GetAltoPantallaPaginas());
    DrawSelector(lienzo, mision);
}

std::unique_ptr<IDepuracionMision> CreaDepuracionMision() {
    return std::make_unique<CDepuracionMision>();
}

void OnRuedaPaginas(int32_t rueda, int32_t modificadores) {
    // The event carries 120 a notch.
    const int32_t pasos = rueda / 120 != 0 ? rueda / 120 : (rueda > 0) - (rueda < 0);
    CMision* mision = g_pMision;
    if (!mision) return;
    if (mision->HasPaginaDebug(7)) ScrollPaginaTeclas(pasos);
    mision->ScrollPaginasGlobales(pasos, modificadores);
}

float GetFpsDebug() {
    return g_fps;
}
float GetMsFotogramaDebug() {
    return g_msFotograma;
}
