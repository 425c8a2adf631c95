// The debug pages of a world view.
#include "Depuracion/Paginas/CListaPaginasVista.h"

#include "Depuracion/Paginas/PaginasDebug.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Juego/Mision/CMision.h"
#include "Sonido/CLienzoDebug.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

#include <algorithm>

// Keeps the debug pages switched on in one view and draws them over it. Its records run parallel
// to the view-kind items of the page-kind stack in the shared state, so adding or removing a
// record must do the same there. That stack tells which kind of page was switched on last, which
// decides whether this list answers option keys and shows its help text. Page numbers out of range
// are ignored.
void CListaPaginasVista::AddPagina(int32_t pagina, std::unique_ptr<CParametroPagina> parametro) {
    if (pagina < 0 || pagina >= NUM_PAGINAS_VISTA) return;
    m_registros.push_back({pagina, std::move(parametro)});
    GetEstadoPaginasDebug().PushTipoPagina(TIPO_PAGINA_VISTA);
}

void CListaPaginasVista::RemovePagina(int32_t pagina) {
    int32_t conservados = 0;
    for (auto it = m_registros.begin(); it != m_registros.end();) {
        if (it->pagina != pagina) {
            ++conservados;
            ++it;
            continue;
        }
        // The count of records kept so far is this record's place among those left. Removing 3
        // from 3, 5, 3, 7 passes 0 and then 1, since the first 3 is already gone.
        GetEstadoPaginasDebug().RemoveTipoPagina(TIPO_PAGINA_VISTA, conservados);
        it = m_registros.erase(it);
    }
}

bool CListaPaginasVista::HasPagina(int32_t pagina) const {
    return std::any_of(m_registros.begin(), m_registros.end(),
                       [pagina](const CRegistro& r) { return r.pagina == pagina; });
}

// Switching off drops every duplicate of the page, while switching on adds a single record.
void CListaPaginasVista::TogglePagina(int32_t pagina) {
    if (HasPagina(pagina))
        RemovePagina(pagina);
    else
        AddPagina(pagina);
}

void CListaPaginasVista::ToggleOpcionPagina(int32_t bit) {
    CEstadoPaginasDebug& estado = GetEstadoPaginasDebug();
    // The empty test must come first, as back() needs a record.
    if (m_registros.empty() || estado.GetUltimoTipoPagina() != TIPO_PAGINA_VISTA) return;
    // The options are held by page number in the shared state, not in the record. The mask keeps
    // the shift below 32: bit 33 flips bit 1.
    estado.OpcionesVista(m_registros.back().pagina) ^= 1u << (uint32_t(bit) & 31u);
}

void CListaPaginasVista::DrawPaginas(CSuperficieDibujo* superficie, CVentanaMundo* vista) const {
    if (!superficie || m_registros.empty()) return;
    CLienzoSuperficie lienzo(superficie);
    CContextoPagina c;
    c.lienzo = &lienzo;
    c.superficie = superficie;
    c.vista = vista;
    c.mision = g_pMision;
    c.ancho = superficie->GetClip().ancho;
    c.alto = superficie->GetClip().alto;
    // One context serves every page, with only the number changing; a page recorded twice is drawn
    // twice.
    for (const CRegistro& r : m_registros) {
        c.pagina = r.pagina;
        DrawPaginaDebug(c);
    }
    if (GetEstadoPaginasDebug().GetUltimoTipoPagina() == TIPO_PAGINA_VISTA)
        DrawAyudaPagina(c, m_registros.back().pagina, GetAltoPantallaPaginas());
}

std::vector<int32_t> CListaPaginasVista::GetPaginas() const {
    std::vector<int32_t> paginas;
    for (const CRegistro& r : m_registros)
        paginas.push_back(r.pagina);
    return paginas;
}

int32_t GetAltoPantallaPaginas() {
    return g_pConfiguracionJuego ? g_pConfiguracionJuego->GetAltoPantalla() : 600;
}
