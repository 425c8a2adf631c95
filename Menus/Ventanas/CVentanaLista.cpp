// The list box: items, selection, paging, mouse, drawing and in-place editing.
#include "Menus/Ventanas/CVentanaLista.h"

#include <algorithm>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Menus/Ventanas/CCampoTexto.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "utils/Entrada/CEventoEntrada.h"

// Keeps the rows it owns with one selected, and maps paging, the mouse and drawing onto the run of
// rows that begins at m_primeraVisible. Init leaves the number of visible rows at 0, so SetRect
// has to follow it before a row can be drawn or hit. During an edit m_editado points at one row,
// and adding, removing, selecting and the mouse are refused. Input then goes through EditInput to
// that row's text field; its answer does not close the edit, which the caller ends with Editar.
CItemLista::~CItemLista() = default;

int32_t CItemLista::Init() {
    m_campo.reset();
    m_bDesactivado = false;
    m_bInicializado = true;
    return 0;
}

void CItemLista::Free() {
    if (!m_bInicializado) return;
    m_campo.reset();
    m_bInicializado = false;
}

void CItemLista::SetEdicion(bool empieza, bool ime) {
    // Dropping the old field first makes a second start begin again from GetTexto, and ending an
    // edit that had no answer of 1 discards what was typed.
    m_campo.reset();
    if (!empieza) return;
    m_campo = std::make_unique<CCampoTexto>();
    const int32_t ancho = GetAnchoMax();
    m_campo->Init(GetFuente(), 0, 0, uint32_t(std::max(GetMaxCaracteres(), 0)),
                  ancho < 0 ? 0xffffffffu : uint32_t(ancho), GetTexto() ? GetTexto() : u"", 0x0000ffff, ime,
                  0);
}

void CItemLista::DrawCampo(const CFuente* fuente, CSuperficieDibujo* superficie, int32_t x, int32_t y) {
    if (m_campo) m_campo->DrawEn(fuente, superficie, x, y);
}

int32_t CItemLista::EditInput(const CEventoEntrada& evento) {
    if (!m_campo) return 2;
    const int32_t r = m_campo->OnInput(evento);
    if (r == 1) {
        const std::u16string texto = m_campo->GetTexto();
        // Empty or all-blank text leaves the row's old text in place, yet the caller still
        // receives 1 and cannot tell the two cases apart by the answer.
        if (texto.find_first_not_of(u' ') != std::u16string::npos) SetTexto(texto.c_str());
    }
    return r;
}

int32_t CVentanaLista::Init(int32_t altoFila, const CRectangulo& rect) {
    Destroy();
    const int32_t r = Create(0, nullptr, &rect);
    if (r != 0) return r;
    m_editado = nullptr;
    m_seleccionado = m_primeraVisible = m_ultimaFilaEncima = -1;
    // A row is at least one pixel high: the row arithmetic divides by it.
    m_altoFila = std::max(altoFila, 1);
    m_filasVisibles = m_separacion = 0;
    m_sonidoEncima = m_sonidoSeleccion = 0;
    m_bSonidoEncima = false;
    m_bActiva = true;
    return 0;
}

void CVentanaLista::Destroy() {
    m_editado = nullptr;
    m_items.clear();
    m_seleccionado = -1;
    V_Ventana::Destroy();
}

void CVentanaLista::SetRect(const CRectangulo& rect) {
    V_Ventana::SetRect(rect);
    // Whole rows count: a height of 90 with rows of 20 gives 4, and a negative height gives 0.
    m_filasVisibles = std::max(rect.alto, 0) / m_altoFila;
}

void CVentanaLista::AddItem(CItemLista* item) {
    std::unique_ptr<CItemLista> propio(item);
    if (!item || m_editado) return;
    m_items.push_back(std::move(propio));
    if (m_seleccionado == -1) m_seleccionado = 0;
    if (m_primeraVisible == -1) m_primeraVisible = 0;
}

void CVentanaLista::Vaciar(bool forzar) {
    if (m_editado && !forzar) return;
    m_editado = nullptr;
    m_items.clear();
    m_seleccionado = -1;
}

void CVentanaLista::RemoveSeleccionado() {
    if (m_editado || !GetSeleccionado()) return;
    m_items.erase(m_items.begin() + m_seleccionado);
    // The index stays and so falls on the row that followed; after the last of three is removed,
    // index 2 becomes 1, and a list left empty gives -1.
    if (m_seleccionado >= GetNumItems()) m_seleccionado = GetNumItems() - 1;
}

CItemLista* CVentanaLista::GetSeleccionado() const {
    return GetItem(m_seleccionado);
}

CItemLista* CVentanaLista::GetItem(int32_t i) const {
    return i >= 0 && i < GetNumItems() ? m_items[size_t(i)].get() : nullptr;
}

void CVentanaLista::AjustaVisible() {
    if (m_seleccionado < m_primeraVisible) m_primeraVisible = m_seleccionado;
    // Scrolls by the least that brings the selection into view: with four visible rows from 0,
    // selecting 5 gives 5 - 4 + 1 = 2, so rows 2 to 5 show.
    if (m_seleccionado >= m_primeraVisible + m_filasVisibles)
        m_primeraVisible = m_seleccionado - m_filasVisibles + 1;
    m_primeraVisible = std::max(m_primeraVisible, 0);
}

void CVentanaLista::SelectAnterior() {
    if (m_editado) return;
    if (m_seleccionado > 0) m_seleccionado--;
    AjustaVisible();
}

void CVentanaLista::SelectSiguiente() {
    if (m_editado) return;
    if (m_seleccionado < GetNumItems() - 1) m_seleccionado++;
    AjustaVisible();
}

void CVentanaLista::SetSeleccionado(int32_t i) {
    if (m_editado) return;
    if (i >= 0 && i < GetNumItems()) m_seleccionado = i;
    AjustaVisible();
}

void CVentanaLista::SelectUltimo() {
    if (m_editado) return;
    if (!m_items.empty()) m_seleccionado = GetNumItems() - 1;
    AjustaVisible();
}

void CVentanaLista::PaginaAnterior() {
    if (m_editado) return;
    m_seleccionado = std::max(m_primeraVisible - m_filasVisibles, 0);
    m_primeraVisible = m_seleccionado;
}

void CVentanaLista::PaginaSiguiente() {
    if (m_editado) return;
    const int32_t n = GetNumItems();
    // With 10 items and 4 visible rows the first row goes from 0 to 4 and then to 8, which is
    // pulled back to 6 so that the last page is full; a list shorter than a page ends at 0.
    m_primeraVisible += m_filasVisibles;
    if (m_primeraVisible >= n && m_primeraVisible > 0) m_primeraVisible = n - 1;
    if (m_primeraVisible + m_filasVisibles >= n) m_primeraVisible = n - m_filasVisibles;
    m_primeraVisible = std::max(m_primeraVisible, 0);
    m_seleccionado = m_primeraVisible;
}

void CVentanaLista::Editar(bool empieza, bool ime) {
    if (m_editado) {
        m_editado->SetEdicion(false, ime);
        m_editado = nullptr;
    }
    if (!empieza) return;
    if (CItemLista* item = GetSeleccionado()) {
        m_editado = item;
        item->SetEdicion(true, ime);
    }
}

int32_t CVentanaLista::EditInput(const CEventoEntrada& evento) {
    return m_editado ? m_editado->EditInput(evento) : 2;
}

int32_t CVentanaLista::FilaEnPunto(int32_t y) const {
    const int32_t dy = y - m_rect.y;
    if (dy < 0 || m_primeraVisible < 0) return -1;
    // For rows 20 high and a point 45 below the top, fila is 2 and desplazamiento 5; the row may
    // still refuse that offset through AceptaClick.
    const int32_t fila = dy / m_altoFila, desplazamiento = dy % m_altoFila;
    if (fila >= m_filasVisibles || m_primeraVisible + fila >= GetNumItems()) return -1;
    const CItemLista* item = GetItem(m_primeraVisible + fila);
    return item && item->AceptaClick(desplazamiento) ? m_primeraVisible + fila : -1;
}

bool CVentanaLista::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (!m_bActiva || m_editado) return false;
    const int32_t i = FilaEnPunto(evento.repeticionY);
    const CItemLista* item = GetItem(i);
    const bool valida = item && !item->m_bDesactivado;
    if (evento.codigo == EV_BOTON1_ABAJO && valida) {
        // The selection is set before the parent is told, so a parent that asks for the selected
        // row while handling the notice gets the clicked one.
        m_seleccionado = i;
        NotificaPadre(this, NOTIFICA_CLIC_FILA, 0);
        PlaySonidoMenu(m_sonidoSeleccion);
    }
    V_Ventana::OnMouse(contexto, evento);
    if (evento.codigo == EV_BOTON1_DOBLE && valida) {
        m_seleccionado = i;
        NotificaPadre(this, NOTIFICA_DOBLE_CLIC_FILA, 0);
    }
    if (evento.codigo == EV_BOTON2_ABAJO) NotificaPadre(this, NOTIFICA_DERECHO_LISTA, 0);
    if (evento.codigo == EV_RATON_MOVER && m_sonidoEncima && valida) {
        // The row is counted from the top of the view and remembered even while m_bSonidoEncima is
        // off, so the sound marks a change of row and not each movement.
        const int32_t fila = i - m_primeraVisible;
        if (fila != m_ultimaFilaEncima && m_bSonidoEncima) PlaySonidoMenu(m_sonidoEncima);
        m_ultimaFilaEncima = fila;
    }
    return true;
}

void CVentanaLista::Draw(CSuperficieDibujo* superficie) {
    DrawHijos(superficie);
    if (!superficie || m_primeraVisible < 0) return;
    CSuperficieDibujo sub;
    if (!ClipSuperficie(sub, *superficie)) return;
    for (int32_t k = 0; k < m_filasVisibles && m_primeraVisible + k < GetNumItems(); k++) {
        CItemLista* item = GetItem(m_primeraVisible + k);
        // Positions are relative to the clipped surface: with rows 20 high and a gap of 4, the
        // first two start at 4 and 28.
        const int32_t y = m_separacion + k * (m_altoFila + m_separacion);
        item->Draw(&sub, m_rect.ancho / 2, y, m_primeraVisible + k == m_seleccionado, item == m_editado);
        if (item == m_editado) item->DrawCampo(item->GetFuente(), &sub, 10, y);
    }
}
