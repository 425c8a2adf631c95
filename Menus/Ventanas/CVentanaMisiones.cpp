// The mission list window: its rows, pages, keys, wheel and the start.
#include "Menus/Ventanas/CVentanaMisiones.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaLista.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Pages through the mission catalogue and starts the mission of the selected row. Init builds the
// child controls, OnAbrir returns to the first page, and Rellena rebuilds the rows from m_primero,
// the catalogue index of the page's first row. Keys, mouse and button notices lead to Pagina,
// which moves m_primero and refills, or to Empieza, which stores the row's mission id and asks the
// owner to start. Init must succeed before the window is opened, because Rellena uses the list and
// the arrows without testing them.
constexpr CRectangulo kRectLista{135, 240, 540, 184};
} // namespace

int32_t CVentanaMisiones::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                               const CRectangulo& rect) {
    // Starting with Destroy lets Init run again on a window that was already built.
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    m_jugar = CreaBoton("ELPJ", true);
    m_titulo = CreaEtiqueta(this, "SEMI", kColorTitulo);
    m_anterior = new CBotonImagen;
    m_anterior->Init();
    AddHijo(m_anterior);
    m_siguiente = new CBotonImagen;
    m_siguiente->Init();
    AddHijo(m_siguiente);
    m_etiquetaAnterior = CreaEtiqueta(this, "FIPR", kColorBoton);
    m_etiquetaSiguiente = CreaEtiqueta(this, "FDNE", kColorBoton);
    // The page labels stay hidden until Rellena knows whether there is a page on either side.
    m_etiquetaAnterior->m_bVisible = m_etiquetaSiguiente->m_bVisible = false;
    // The list is created last, so a non-null m_lista tells SetRect that the other controls exist
    // too.
    m_lista = new CVentanaLista;
    m_lista->Init(28, kRectLista);
    m_lista->m_separacion = 2;
    AddHijo(m_lista);
    ClearNavegables();
    return 0;
}

void CVentanaMisiones::Destroy() {
    // The pointers are dropped here, not deleted. A SetRect that comes after this finds m_lista
    // null and stops at the base class.
    m_jugar = m_anterior = m_siguiente = nullptr;
    m_titulo = m_etiquetaAnterior = m_etiquetaSiguiente = nullptr;
    m_lista = nullptr;
    CVentanaMenu::Destroy();
}

void CVentanaMisiones::OnAbrir() {
    if (g_pPerfiles)
        if (const CPerfil* p = g_pPerfiles->GetPerfilPorIndice(0); p && g_pPartidaJugador)
            g_pPartidaJugador->perfil = p->id;
    SetRect({0, 0, 800, 600});
    m_primero = 0;
    Rellena();
    // This second pass gives the list element the selection as it stands after Rellena.
    SetRect({0, 0, 800, 600});
    // -1 clears the earlier choice; Empieza sets a mission again once a row is accepted.
    if (g_pPartidaJugador) g_pPartidaJugador->SetMision(-1);
    const int32_t activo = GetPerfilActivoConfig();
    // The configured profile is used when it exists, otherwise 0: with 3 configured and no profile
    // 3, the game gets profile 0.
    if (g_pPartidaJugador)
        g_pPartidaJugador->perfil = g_pPerfiles && activo >= 0 && g_pPerfiles->GetPerfil(activo) ? activo : 0;
    plat::Traza("Menu: lista de misiones (%d)",
                g_pCatalogoMisiones ? g_pCatalogoMisiones->GetNumMisiones() : 0);
}

void CVentanaMisiones::SetRect(const CRectangulo& rect) {
    // The rectangle passed in goes to the base class alone; the children have fixed places on the
    // 800 by 600 screen.
    CVentanaMenu::SetRect(rect);
    if (!m_lista) return;
    m_lista->SetRect(kRectLista);
    m_jugar->SetRectCentro(412, 500, 225, 35);
    m_titulo->SetRect({320, 194, 226, 41});
    m_anterior->SetRectCentro(210, 441, 23, 37);
    m_siguiente->SetRectCentro(576, 441, 23, 37);
    m_etiquetaAnterior->SetPos(224, 426);
    m_etiquetaSiguiente->SetPos(510, 426);
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    g->SetElementoLista(80, kPagina, m_lista, 19, 44, 36, false, 135, 240, 100, 1.0f,
                        m_lista->GetSeleccion());
    g->SetElementoEtiqueta(81, kPagina, m_titulo, 14, -1, -1, true, -1, -1, 100, 1.0f);
    g->SetElementoBoton(82, kPagina, m_jugar, 15, 15, 32, true, 412, 500, 100, 1.0f);
    g->SetElementoBoton(83, kPagina, m_anterior, 4, -1, 5, false, -1, -1, 100, 1.0f);
    g->SetElementoBoton(84, kPagina, m_siguiente, 2, -1, 3, false, -1, -1, 100, 1.0f);
}

void CVentanaMisiones::Update() {
    CVentanaMenu::Update();
    // The list element is set again at each step so that its selection follows keys, wheel and
    // clicks.
    if (CGraficosMenu* g = GetGraficosMenu(); g && m_lista)
        g->SetElementoLista(80, kPagina, m_lista, 19, 44, 36, false, 135, 240, 100, 1.0f,
                            m_lista->GetSeleccion());
}

// Builds one page of rows. With 14 missions and m_primero 6 it lists indices 6 to 11 and shows
// both arrows; at 12 it lists 12 and 13 and, as 18 is not below 14, hides the next arrow. Without
// a catalogue the list is empty and both arrows are hidden.
void CVentanaMisiones::Rellena() {
    m_lista->Vaciar(true);
    const CCatalogoMisiones* c = g_pCatalogoMisiones;
    const int32_t n = c ? c->GetNumMisiones() : 0;
    for (int32_t i = m_primero; i < n && i < m_primero + kPorPagina; i++) {
        const CMisionCatalogo* m = c->GetMisionPorIndice(i);
        if (!m) continue;
        // The row carries the mission's id, not its index, and Empieza passes that id on.
        auto* item = new CItemMision(g_pFuentes[FUENTE_MENU], m->id);
        if (!ExisteFicheroMision(m->id)) {
            item->m_bFalta = true;
            plat::Traza("Menu: misiones: falta el fichero de la mision %s (%s)", m->nombre.c_str(),
                        m->mis.c_str());
        }
        m_lista->AddItem(item);
    }
    m_siguiente->m_bVisible = m_etiquetaSiguiente->m_bVisible = m_primero + kPorPagina < n;
    m_anterior->m_bVisible = m_etiquetaAnterior->m_bVisible = m_primero > 5;
}

bool CVentanaMisiones::Empieza() {
    // The cast gives null when nothing is selected or the row is of another type, and then nothing
    // starts.
    const auto* item =
        dynamic_cast<const CItemMision*>(m_lista ? m_lista->GetSeleccionado() : nullptr);
    if (!item) return false;
    if (item->m_bFalta) {
        plat::Traza("Menu: misiones: la mision %d no esta instalada; no se empieza", item->GetValor());
        ShowMsgBox(CVentanaMsgBox::UN_BOTON, PackCodigo("NOMS"), kPeticionFalta, 0,
                   int32_t(PackCodigo("MBOK")));
        return false;
    }
    // The mission is stored before StartMision, which is not given the id.
    if (g_pPartidaJugador) g_pPartidaJugador->SetMision(item->GetValor());
    plat::Traza("Menu: misiones: empieza la mision %d", item->GetValor());
    if (GetDueno() && GetTipoDueno() == 0) GetDueno()->StartMision(false);
    return true;
}

// Only the lower end is clamped here, so a caller should step forward only while m_siguiente is
// visible, as OnTecla does.
void CVentanaMisiones::Pagina(int32_t paso) {
    m_primero += paso;
    if (m_primero < 0) m_primero = 0;
    Rellena();
}

void CVentanaMisiones::Notify(void* fuente, int32_t codigo, int32_t) {
    // Tested before the block, so a notice carrying the window itself restores the focus even
    // while the window is blocked.
    if (fuente == this) {
        RestoreFoco();
        return;
    }
    if (IsBloqueada()) return;
    if ((fuente == m_jugar && codigo == NOTIFICA_CLIC) ||
        (fuente == m_lista && codigo == NOTIFICA_DOBLE_CLIC_FILA)) {
        if (fuente == m_lista)
            if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(80);
        Empieza();
    } else if (codigo == NOTIFICA_CLIC && (fuente == m_siguiente || fuente == m_etiquetaSiguiente)) {
        Pagina(kPorPagina);
    } else if (codigo == NOTIFICA_CLIC && (fuente == m_anterior || fuente == m_etiquetaAnterior)) {
        Pagina(-kPorPagina);
    }
}

bool CVentanaMisiones::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        Empieza();
        return true;
    case 27:
        if (GetDueno()) GetDueno()->AbrirMenuPrincipal();
        return true;
    // Page Up and Page Down move within the list, while Left and Right below turn the catalogue
    // page. Those two return false even when the page has turned.
    case 33:
        m_lista->PaginaAnterior();
        return true;
    case 34:
        m_lista->PaginaSiguiente();
        return true;
    case 38:
        m_lista->SelectAnterior();
        return true;
    case 40:
        m_lista->SelectSiguiente();
        return true;
    case 37:
        if (m_anterior->m_bVisible) Pagina(-kPorPagina);
        return false;
    case 39:
        if (m_siguiente->m_bVisible) Pagina(kPorPagina);
        return false;
    default:
        return false;
    }
}

bool CVentanaMisiones::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_BOTON2_ABAJO) {
        if (GetDueno()) GetDueno()->AbrirMenuPrincipal();
        return true;
    }
    if (evento.codigo == EV_RUEDA) {
        // One wheel notch is 120, so 240 moves two rows up, or sixteen with Shift, and -120 one
        // row down. A turn smaller than a notch gives 0 rows. The event then still goes to the
        // base class.
        int32_t filas = evento.rueda / 120;
        if (evento.modificadores == MOD_SHIFT) filas *= 8;
        for (int32_t i = 0; i < (filas < 0 ? -filas : filas); ++i)
            filas > 0 ? m_lista->SelectAnterior() : m_lista->SelectSiguiente();
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}
