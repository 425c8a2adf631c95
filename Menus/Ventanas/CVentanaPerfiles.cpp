// The profile list window: paging, choosing, the delete question and its answer.
#include "Menus/Ventanas/CVentanaPerfiles.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaLista.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Lists the saved profiles a page at a time, lets one be made active, and deletes one after a
// yes/no question. Rellena rebuilds the rows from g_pPerfiles starting at m_primero, and
// Disposicion places the widgets and registers them with the menu graphics again on every Update.
// Clicks arrive through Notify and keys through OnTecla; both lead to the same few actions.
// EmpiezaBorrado opens the question, the next Update takes the choose and delete buttons out of
// the window, and AcabaConfirmacion puts everything back. Init has to succeed before the window is
// opened, because OnAbrir uses the buttons without checking them.
constexpr const char* kTextos[4] = {"LOAD", "DELE", "MBSI", "MBNO"};
constexpr int32_t kElementoLista = 29;
// These numbers register the page buttons in Disposicion and make them flash in Pagina, so both
// uses must agree. The literals 30 and 22 are paired in the same way for choose and delete.
constexpr int32_t kElementoAnterior = 56, kElementoSiguiente = 57;
} // namespace

// Returns 0 when built and 1 when the base window could not be set up. Widgets come first and
// Disposicion last, because it uses all of them once m_lista is set.
int32_t CVentanaPerfiles::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                               const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    // kTextos follows the order of the first four values of Boton, so the index serves for both
    // the text and the button.
    for (int32_t i = 0; i < 4; i++)
        m_botones[i] = CreaBoton(kTextos[i], true);
    for (int32_t i : {ANTERIOR, SIGUIENTE}) {
        m_botones[i] = new CBotonImagen;
        m_botones[i]->Init();
        AddHijo(m_botones[i]);
    }
    m_lista = new CVentanaLista;
    m_lista->Init(31, {207, 283, 385, 124});
    m_lista->m_separacion = 2;
    m_lista->SetSonidos(0, PackCodigo("SMCB"));
    AddHijo(m_lista);
    m_etiquetaAnterior = CreaEtiqueta(this, "FIPR", kColorBoton);
    m_etiquetaSiguiente = CreaEtiqueta(this, "FDNE", kColorBoton);
    // Hidden until Rellena knows how many profiles there are.
    m_etiquetaAnterior->m_bVisible = m_etiquetaSiguiente->m_bVisible = false;
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
    // The focus moves between choose and delete here, and between yes and no during the question.
    ClearNavegables();
    AddNavegable(m_botones[ELEGIR]);
    AddNavegable(m_botones[BORRAR]);
    Disposicion();
    return 0;
}

void CVentanaPerfiles::Destroy() {
    // Choose and delete are children only while no question is asked: give them back to be deleted.
    if (m_bConfirmando || m_bEmpezandoBorrado)
        for (int32_t i : {ELEGIR, BORRAR})
            if (m_botones[i] && !IsHijo(m_botones[i])) AddHijo(m_botones[i]);
    // The array and the other pointers are only cleared here; the base's Destroy deletes the
    // children.
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    m_lista = nullptr;
    m_etiquetaAnterior = m_etiquetaSiguiente = nullptr;
    m_bConfirmando = m_bEmpezandoBorrado = false;
    CVentanaMenu::Destroy();
}

// Safe to repeat: it sets absolute positions and registers the same element numbers each time.
// Choose shares its place with no, and delete with yes, so visibility decides which of each pair
// is seen.
void CVentanaPerfiles::Disposicion() {
    // The list is made after the buttons in Init, so a null list also covers a call that comes
    // before the widgets exist.
    if (!m_lista) return;
    m_botones[ELEGIR]->SetRectCentro(508, 470, 225, 25);
    m_botones[BORRAR]->SetRectCentro(290, 470, 225, 25);
    m_botones[SI]->SetRectCentro(290, 470, 225, 25);
    m_botones[NO]->SetRectCentro(508, 470, 225, 25);
    m_botones[ANTERIOR]->SetRectCentro(219, 430, 23, 37);
    m_botones[SIGUIENTE]->SetRectCentro(580, 430, 23, 37);
    m_etiquetaAnterior->SetPos(233, 420);
    m_etiquetaSiguiente->SetPos(0, 420);
    // The label is measured first and then placed so that its right edge falls at x 558: a width
    // of 60 puts it at 498.
    const CRectangulo r = m_etiquetaSiguiente->GetRect();
    m_etiquetaSiguiente->SetPos(558 - r.ancho, 420);
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    // The fifth argument drops to -1 while the button is hidden, which is why the registration
    // must be repeated after visibility changes.
    g->SetElementoBoton(30, kPagina, m_botones[ELEGIR], 15, m_botones[ELEGIR]->m_bVisible ? 40 : -1, 32, true,
                        -1, -1, 100, 1.0f);
    g->SetElementoBoton(22, kPagina, m_botones[BORRAR], 15, m_botones[BORRAR]->m_bVisible ? 39 : -1, 32, true,
                        -1, -1, 100, 1.0f);
    g->SetElementoLista(kElementoLista, kPagina, m_lista, 17, 41, 33, false, 207, 283, 100, 1.0f,
                        m_lista->GetSeleccion());
    g->SetElementoBoton(32, kPagina, m_botones[SI], 15, m_botones[SI]->m_bVisible ? 39 : -1, 32, true, 290,
                        470, 100, 1.0f);
    g->SetElementoBoton(33, kPagina, m_botones[NO], 15, m_botones[NO]->m_bVisible ? 40 : -1, 32, true, 508,
                        470, 100, 1.0f);
    g->SetElementoBoton(kElementoAnterior, kPagina, m_botones[ANTERIOR], 4, -1, 5, false, -1, -1, 100, 1.0f);
    g->SetElementoBoton(kElementoSiguiente, kPagina, m_botones[SIGUIENTE], 2, -1, 3, false, -1, -1, 100,
                        1.0f);
}

void CVentanaPerfiles::Update() {
    CVentanaMenu::Update();
    if (m_bEmpezandoBorrado) {
        // Taken away a frame after the question, so the click that asked it is not theirs.
        for (int32_t i : {ELEGIR, BORRAR}) {
            m_botones[i]->m_bVisible = false;
            // From here m_botones holds the sole reference this window keeps to the button, until
            // AcabaConfirmacion or Destroy adds it as a child again.
            RemoveHijo(m_botones[i]);
        }
        m_bEmpezandoBorrado = false;
    }
    Disposicion();
}

void CVentanaPerfiles::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    Disposicion();
    // The list has its own fixed rectangle, the one Init gave it, whatever rect the window
    // receives.
    if (m_lista) m_lista->SetRect({207, 283, 385, 124});
}

void CVentanaPerfiles::OnAbrir() {
    SetRect({0, 0, 800, 600});
    // Closing does not end a pending question, so the window may reopen with one still set; it is
    // undone before the list is filled.
    if (m_bConfirmando) AcabaConfirmacion();
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
    PlaySonidoMenu(PackCodigo("SMTM"));
    m_primero = 0;
    Rellena();
    if (g_pPartidaJugador) g_pPartidaJugador->perfil = -1;
    SetFocoNavegable(m_botones[ELEGIR]);
    plat::Traza("Menu: perfiles (%d)", g_pPerfiles ? g_pPerfiles->GetNumPerfiles() : 0);
}

// Rebuilds the visible rows and the page buttons. The old items go with Vaciar, so a row pointer
// taken before this call must not be used after it.
void CVentanaPerfiles::Rellena() {
    if (!m_lista) return;
    m_lista->Vaciar(true);
    const int32_t n = g_pPerfiles ? g_pPerfiles->GetNumPerfiles() : 0;
    // Deleting the last row of the last page leaves m_primero past the end. With 9 profiles and
    // m_primero 8, a deletion gives n = 8, and m_primero steps back to 4.
    if (m_primero >= n && n > 3) m_primero -= kPorPagina;
    if (m_primero < 0) m_primero = 0;
    // Without g_pPerfiles n is 0, so the loop body is not reached; an index that yields no profile
    // adds no row.
    for (int32_t i = m_primero; i < n && i < m_primero + kPorPagina; i++)
        if (const CPerfil* p = g_pPerfiles->GetPerfilPorIndice(i))
            m_lista->AddItem(new CItemPerfil(g_pFuentes[FUENTE_MENU], p->id, p->nombre));
    // With 9 profiles, the page at 0 offers next alone, the page at 4 offers both, and the page at
    // 8 (12 is not below 9) offers previous alone.
    const bool siguiente = m_primero + kPorPagina<n, anterior = m_primero> 3;
    m_botones[SIGUIENTE]->m_bVisible = m_etiquetaSiguiente->m_bVisible = siguiente && !m_bConfirmando;
    m_botones[ANTERIOR]->m_bVisible = m_etiquetaAnterior->m_bVisible = anterior && !m_bConfirmando;
}

void CVentanaPerfiles::Elige() {
    // Null when nothing is selected; the button still flashes, but no window opens.
    auto* item = m_lista ? dynamic_cast<CItemPerfil*>(m_lista->GetSeleccionado()) : nullptr;
    if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(30);
    if (!item) return;
    SetPerfilActivo(item->GetId());
    plat::Traza("Menu: perfil %d elegido", item->GetId());
    if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
}

void CVentanaPerfiles::EmpiezaBorrado() {
    auto* item = m_lista ? dynamic_cast<CItemPerfil*>(m_lista->GetSeleccionado()) : nullptr;
    // Without a selected row, or on the configuration's active profile, the request is dropped
    // silently: no flash and no question.
    if (!item || item->GetId() == GetPerfilActivoConfig()) return;
    if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(22);
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = true;
    m_botones[ANTERIOR]->m_bVisible = m_botones[SIGUIENTE]->m_bVisible = false;
    m_etiquetaAnterior->m_bVisible = m_etiquetaSiguiente->m_bVisible = false;
    // m_bConfirmando lasts until the answer, m_bEmpezandoBorrado until the next Update. The
    // buttons are made inactive at once although they are still children.
    m_bEmpezandoBorrado = m_bConfirmando = true;
    for (int32_t i : {ELEGIR, BORRAR, ANTERIOR, SIGUIENTE})
        m_botones[i]->m_bActivo = false;
    m_lista->m_bActiva = false;
    ClearNavegables();
    AddNavegable(m_botones[SI]);
    AddNavegable(m_botones[NO]);
    // The focus starts on no, the answer that deletes nothing.
    SetFocoNavegable(m_botones[NO]);
}

// Undoes EmpiezaBorrado in full. It serves both answers, Volver, and a reopening with the question
// pending.
void CVentanaPerfiles::AcabaConfirmacion() {
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
    for (int32_t i : {ELEGIR, BORRAR}) {
        m_botones[i]->m_bVisible = true;
        // If the question ends before an Update has removed the buttons, they are still children
        // and must not be added twice.
        if (!IsHijo(m_botones[i])) AddHijo(m_botones[i]);
    }
    for (CBotonImagen* b : m_botones)
        b->m_bActivo = true;
    m_lista->m_bActiva = true;
    // Cleared before Rellena, which keeps the page buttons hidden while m_bConfirmando is set.
    m_bConfirmando = m_bEmpezandoBorrado = false;
    Rellena();
    ClearNavegables();
    AddNavegable(m_botones[ELEGIR]);
    AddNavegable(m_botones[BORRAR]);
    SetFocoNavegable(m_botones[ELEGIR]);
}

// Moves by paso rows, negative for back; Rellena brings a start below zero up to 0.
void CVentanaPerfiles::Pagina(int32_t paso) {
    m_primero += paso;
    Rellena();
    if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(paso > 0 ? kElementoSiguiente : kElementoAnterior);
}

void CVentanaPerfiles::Volver() {
    // The first step back cancels the question; another one leaves the window.
    if (m_bConfirmando) {
        AcabaConfirmacion();
        return;
    }
    if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
}

void CVentanaPerfiles::Notify(void* fuente, int32_t codigo, int32_t) {
    if (IsBloqueada()) return;
    if (fuente == m_lista) {
        if (codigo == NOTIFICA_CLIC_FILA) {
            if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(kElementoLista);
        } else if (codigo == NOTIFICA_DOBLE_CLIC_FILA) {
            Elige();
        }
        return;
    }
    if (codigo != NOTIFICA_CLIC) return;
    if (fuente == m_botones[ELEGIR]) {
        Elige();
    } else if (fuente == m_botones[BORRAR]) {
        EmpiezaBorrado();
    } else if (fuente == m_botones[NO]) {
        AcabaConfirmacion();
    } else if (fuente == m_botones[SI]) {
        auto* item = dynamic_cast<CItemPerfil*>(m_lista->GetSeleccionado());
        // The id is copied now because AcabaConfirmacion refills the list and the item does not
        // survive it. -1 means no row was selected.
        const int32_t id = item ? item->GetId() : -1;
        AcabaConfirmacion();
        if (id != -1 && g_pPerfiles) {
            plat::Traza("Menu: perfil %d borrado", id);
            g_pPerfiles->DeletePerfil(id);
        }
        // The refill inside AcabaConfirmacion ran before the deletion, so the list is read again
        // to drop the deleted row.
        Rellena();
    } else if (fuente == m_botones[SIGUIENTE] || fuente == m_etiquetaSiguiente) {
        Pagina(kPorPagina);
    } else if (fuente == m_botones[ANTERIOR] || fuente == m_etiquetaAnterior) {
        Pagina(-kPorPagina);
    }
}

bool CVentanaPerfiles::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        PulsaHijo();
        return true;
    case 27:
        Volver();
        return true;
    case 33:
        m_lista->PaginaAnterior();
        return true;
    case 34:
        m_lista->PaginaSiguiente();
        return true;
    case 37:
    case 39:
        // Both horizontal arrows pass the same code, so they move the focus in the same direction.
        MoverFoco(40);
        return true;
    case 38:
        // The row to delete is not stored but read from the list on yes, so the arrows must not
        // move the selection meanwhile.
        if (!m_bConfirmando) m_lista->SelectAnterior();
        return true;
    case 40:
        if (!m_bConfirmando) m_lista->SelectSiguiente();
        return true;
    default:
        return false;
    }
}

bool CVentanaPerfiles::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    // The second mouse button acts like Escape, and is taken before the base class sees it.
    if (evento.codigo == EV_BOTON2_ABAJO) {
        Volver();
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}
