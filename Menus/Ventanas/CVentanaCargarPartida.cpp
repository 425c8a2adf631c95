// The load window: the joined list, choosing, the preview, loading, deleting and paging.
#include "Menus/Ventanas/CVentanaCargarPartida.h"

#include <algorithm>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Partidas/FilasPartida.h"
#include "Menus/Partidas/MiniaturaPartida.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaLista.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// These are the element ids for the main page. Elemento() adds 42 to them when m_bFin is set, so
// 48 becomes 90 on the end-of-mission screen; pass ids through it and not straight to the
// graphics.
constexpr int32_t kElementoCargar = 48, kElementoTitulo = 47, kElementoLista = 49, kElementoAnterior = 50;
constexpr int32_t kElementoSiguiente = 51, kElementoMarco = 52, kElementoBorrar = 53, kElementoSi = 54;
constexpr int32_t kElementoNo = 55;
// Shared by Init, SetRect and the list's element in Disposicion, so the rows and the graphics
// behind them stay aligned.
constexpr CRectangulo kRectLista{204, 240, 398, 120};

// Null when there is no player game. Callers take that as a profile with no missions and no slots,
// so the window still opens, with an empty list.
CPerfil* Perfil() {
    return g_pPartidaJugador ? g_pPartidaJugador->GetPerfil() : nullptr;
}
} // namespace

// Destroy comes first so that a second Init starts from null pointers. Returns 1 if the base
// window can't be set up, with no controls made, and 0 once they have all been created and laid
// out.
int32_t CVentanaCargarPartida::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                    const CRectangulo& rect, bool fin) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    // Set before the first Disposicion, because it decides the page and the element ids used
    // there.
    m_bFin = fin;
    m_botones[SI] = CreaBoton("MBSI", false);
    m_botones[NO] = CreaBoton("MBNO", true);
    m_titulo = CreaEtiqueta(this, "CLPP", kColorTitulo);
    m_botones[CARGAR] = CreaBoton("ELPJ", true);
    m_botones[BORRAR] = CreaBoton("DELE", true);
    for (int32_t i : {ANTERIOR, SIGUIENTE}) {
        m_botones[i] = new CBotonImagen;
        m_botones[i]->Init();
        AddHijo(m_botones[i]);
    }
    m_etiquetaAnterior = CreaEtiqueta(this, "FIPR", kColorBoton);
    m_etiquetaSiguiente = CreaEtiqueta(this, "FDNE", kColorBoton);
    m_lista = new CVentanaLista;
    m_lista->Init(28, kRectLista);
    m_lista->m_separacion = 2;
    m_lista->SetSonidos(0, PackCodigo("SMCB"));
    AddHijo(m_lista);
    // The list of controls that take the keyboard focus starts empty. EmpiezaBorrado fills it with
    // the two answers and AcabaConfirmacion empties it again.
    ClearNavegables();
    for (int32_t i : {CARGAR, BORRAR, SI, NO})
        m_botones[i]->m_bVisible = false;
    Disposicion();
    return 0;
}

void CVentanaCargarPartida::Destroy() {
    // Taken out of the children while the question is open: given back to be deleted.
    for (V_Ventana* v :
         {static_cast<V_Ventana*>(m_botones[BORRAR]), static_cast<V_Ventana*>(m_botones[ANTERIOR]),
          static_cast<V_Ventana*>(m_botones[SIGUIENTE]), static_cast<V_Ventana*>(m_etiquetaAnterior),
          static_cast<V_Ventana*>(m_etiquetaSiguiente)})
        if (v && !IsHijo(v)) AddHijo(v);
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    m_titulo = m_etiquetaAnterior = m_etiquetaSiguiente = nullptr;
    m_lista = nullptr;
    m_preview.clear();
    m_bPreview = m_bOcultaPendiente = false;
    m_primero = 0;
    m_fila = m_slotPreview = -1;
    CVentanaMenu::Destroy();
}

int32_t CVentanaCargarPartida::GetNumAlcanzadas() const {
    const CPerfil* p = Perfil();
    return p ? int32_t(p->disponibles.size()) : 0;
}

// Runs after every Update, so other methods just change m_bVisible, m_bActivo or m_fila and the
// graphics follow on the next pass. The list is made last in Init, so testing it alone shows that
// the buttons and labels exist too.
void CVentanaCargarPartida::Disposicion() {
    if (!m_lista) return;
    const bool anchos = IsBotonesAnchos();
    m_botones[CARGAR]->SetRectCentro(395, 538, anchos ? 324 : 225, 35);
    m_botones[BORRAR]->SetRectCentro(395, 384, 225, 35);
    m_botones[SI]->SetRectCentro(290, 384, 324, 35);
    m_botones[NO]->SetRectCentro(507, 384, 324, 35);
    m_botones[ANTERIOR]->SetRectCentro(215, 385, 23, 37);
    m_botones[SIGUIENTE]->SetRectCentro(576, 385, 23, 37);
    m_titulo->SetRect({286, 193, 226, 41});
    m_etiquetaAnterior->SetPos(229, 375);
    m_etiquetaSiguiente->SetPos(0, 375);
    // On the main page the label is aligned by its right edge, at 558: a label 60 wide starts at
    // 498. The end-of-mission page uses a fixed 508.
    m_etiquetaSiguiente->SetPos(m_bFin ? 508 : 558 - m_etiquetaSiguiente->GetRect().ancho, 375);
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    const int32_t pag = Pagina();
    const CBotonImagen* cargar = m_botones[CARGAR];
    // During the delete question the load button stays visible but inactive, so testing both flags
    // gives its element -1 in place of 38 or 43.
    const bool ilumCargar = cargar->m_bVisible && cargar->m_bActivo;
    g->SetElementoBoton(Elemento(kElementoCargar), pag, cargar, anchos ? 18 : 15,
                        ilumCargar ? (anchos ? 43 : 38) : -1, anchos ? 35 : 32, true, -1, -1, 100, 1.0f);
    g->SetElementoEtiqueta(Elemento(kElementoTitulo), pag, m_titulo, 14, -1, -1, true, -1, -1, 100, 1.0f);
    g->SetElementoLista(Elemento(kElementoLista), pag, m_lista, 17, m_fila >= 0 ? 41 : -1,
                        m_fila >= 0 ? 33 : -1, false, kRectLista.x, kRectLista.y, 100, 1.0f, m_fila);
    g->SetElementoBoton(Elemento(kElementoAnterior), pag, m_botones[ANTERIOR], 4, -1, 5, false, -1, -1, 100,
                        1.0f);
    g->SetElementoBoton(Elemento(kElementoSiguiente), pag, m_botones[SIGUIENTE], 2, -1, 3, false, -1, -1, 100,
                        1.0f);
    g->SetElementoFijo(Elemento(kElementoMarco), pag, 47, -1, -1, true, 395, 456, 100, 1.0f);
    g->SetElementoBoton(Elemento(kElementoBorrar), pag, m_botones[BORRAR], 15,
                        m_botones[BORRAR]->m_bVisible ? 38 : -1, 32, true, -1, -1, 100, 1.0f);
    g->SetElementoBoton(Elemento(kElementoSi), pag, m_botones[SI], 15, m_botones[SI]->m_bVisible ? 39 : -1,
                        32, true, 290, 384, 100, 1.0f);
    g->SetElementoBoton(Elemento(kElementoNo), pag, m_botones[NO], 15, m_botones[NO]->m_bVisible ? 40 : -1,
                        32, true, 507, 384, 100, 1.0f);
}

void CVentanaCargarPartida::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    Disposicion();
    // The list keeps its fixed rectangle whatever rectangle the window is given.
    if (m_lista) m_lista->SetRect(kRectLista);
}

void CVentanaCargarPartida::OnAbrir() {
    PlaySonidoMenu(PackCodigo("SMTM"));
    // The window may have been closed with the question still open. This must come before the loop
    // that hides SI, since IsConfirmando reads that button's visibility; otherwise the detached
    // controls would not be put back.
    if (IsConfirmando()) AcabaConfirmacion();
    m_primero = 0;
    m_fila = -1;
    m_bOcultaPendiente = false;
    for (int32_t i : {CARGAR, BORRAR, SI, NO})
        m_botones[i]->m_bVisible = false;
    SetRect({0, 0, 800, 600});
    m_preview.assign(size_t(kPixelsMiniatura), 0);
    m_bPreview = false;
    Rellena();
    // Rellena may just have loaded the first row's picture. Forgetting its slot keeps the picture
    // on show but makes the next PreparaPreview for that slot read the file again.
    m_slotPreview = -1;
    const CPerfil* p = Perfil();
    plat::Traza("Cargar partida: %d misiones alcanzadas, %d ranuras", GetNumAlcanzadas(),
                p ? int32_t(p->slots.size()) : 0);
}

void CVentanaCargarPartida::OnCerrar() {
    // Draw checks the buffer's size, so an emptied buffer is not drawn. OnAbrir sizes it again.
    m_preview.clear();
    m_bPreview = false;
    m_slotPreview = -1;
    SetFoco(nullptr);
}

// Positions run through the reached missions and then the slots, free ones included. With 6
// missions and 10 slots the total is 16, so a page starting at 12 has no next page (12 + 4 is not
// below 16). While the question is open both arrows and their labels are hidden.
void CVentanaCargarPartida::ActualizaPaginas() {
    const CPerfil* p = Perfil();
    const int32_t total = p ? int32_t(p->slots.size()) + GetNumAlcanzadas() : 0;
    const bool confirmando = IsConfirmando();
    m_botones[SIGUIENTE]->m_bVisible = m_etiquetaSiguiente->m_bVisible =
        !confirmando && m_primero + kPorPagina < total;
    m_botones[ANTERIOR]->m_bVisible = m_etiquetaAnterior->m_bVisible =
        !confirmando && m_primero >= kPorPagina;
}

// Rebuilds the list from m_primero, a position in the joined order and not a row number. With 6
// missions, a page starting at 0 gets six mission rows and slots 0 to 3; one starting at 4 gets
// two mission rows and the same slots; one starting at 8 gets slots 2 to 5. The old choice and
// preview are dropped first, so without a profile the list is left empty.
void CVentanaCargarPartida::Rellena() {
    m_lista->Vaciar(true);
    m_fila = -1;
    m_slotPreview = -1;
    m_bPreview = false;
    const CPerfil* p = Perfil();
    if (!p) return;
    const int32_t alcanzadas = GetNumAlcanzadas();
    const int32_t filasMision = std::max(0, alcanzadas - m_primero);
    // The reached missions, newest first, from the page's first position on.
    for (int32_t k = m_primero; k < alcanzadas; k++) {
        // Reads the array from its end: with 6 missions, position 0 takes index 5.
        const int32_t id = p->disponibles[size_t(alcanzadas - 1 - k)];
        const CMisionCatalogo* m = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(id) : nullptr;
        // A mission that is not in the catalogue gets no row, so later rows move up. Row numbers
        // and positions can then differ, which is why the item stores its position k.
        if (!m) continue;
        std::u16string texto =
            m->titulo.empty() ? std::u16string(m->nombre.begin(), m->nombre.end()) : m->titulo;
        m_lista->AddItem(new CItemPartidaGuardada(g_pFuentes[FUENTE_MENU], texto, true, id, k));
    }
    // Then the saved games, up to four after the missions.
    const int32_t n = int32_t(p->slots.size());
    // m_primero + filasMision is the larger of m_primero and alcanzadas, so the slot index pos -
    // alcanzadas can't be negative.
    for (int32_t pos = m_primero + filasMision;
         pos - alcanzadas < n && pos < m_primero + filasMision + kPorPagina; pos++) {
        const CSlotPerfil& s = p->slots[size_t(pos - alcanzadas)];
        const bool libre = s.nombre.empty();
        auto* item = new CItemPartidaGuardada(
            g_pFuentes[FUENTE_MENU], libre ? std::u16string(TextoGlobal(PackCodigo("UNUS"))) : s.nombre, true,
            -1, pos);
        // A free slot keeps its row, so the positions still match the slots, but it can't be
        // chosen.
        item->m_bDesactivado = libre;
        m_lista->AddItem(item);
    }
    // The first row that can be chosen is chosen; the load button waits for the player.
    for (int32_t i = 0; i < m_lista->GetNumItems() && i < kPorPagina; i++)
        if (const CItemPartidaGuardada* item = GetItem(i); item && !item->m_bDesactivado) {
            m_lista->SetSeleccionado(i);
            m_fila = i;
            break;
        }
    // Needs the m_fila set just above. If none of the first four rows can be chosen it is still
    // -1.
    PreparaPreview();
    ActualizaPaginas();
    m_botones[CARGAR]->m_bVisible = m_botones[BORRAR]->m_bVisible = false;
}

CItemPartidaGuardada* CVentanaCargarPartida::GetItem(int32_t fila) const {
    return m_lista ? dynamic_cast<CItemPartidaGuardada*>(m_lista->GetItem(fila)) : nullptr;
}

// Only the lower end is limited here. The callers check that the arrow is visible first, and
// ActualizaPaginas shows the next arrow only when more positions follow.
void CVentanaCargarPartida::CambiaPagina(int32_t paso) {
    m_primero = std::max(0, m_primero + paso);
    Rellena();
}

// Brings the picture into line with m_fila. Mission rows and invalid rows clear it, and a saved
// game loads it from the slot's file.
void CVentanaCargarPartida::PreparaPreview() {
    const CItemPartidaGuardada* item = GetItem(m_fila);
    if (!item || !item->IsValida()) {
        m_slotPreview = -1;
        m_bPreview = false;
        return;
    }
    if (item->GetMision() != -1) {
        // A reached mission restarts from its beginning: it has no saved picture.
        m_slotPreview = -1;
        m_bPreview = false;
        return;
    }
    // Turns the joined position into a slot: position 8 with 6 reached missions is slot 2.
    const int32_t slot = item->GetPosicion() - GetNumAlcanzadas();
    // Choosing the same row again doesn't read the file again. Rellena resets m_slotPreview, so a
    // rebuilt list does load it.
    if (slot == m_slotPreview) return;
    m_slotPreview = slot;
    char fichero[260] = "";
    if (g_pPartidaJugador) g_pPartidaJugador->GetFicheroPartida(slot, fichero, sizeof(fichero));
    // Clears the last picture before loading. If the load fails, m_bPreview is false and Draw
    // shows no picture.
    m_preview.assign(size_t(kPixelsMiniatura), 0);
    m_bPreview = LoadMiniatura(fichero, m_preview.data());
}

// Choosing a row is what brings up the load button, and the delete button for a saved game. A
// disabled row leaves the choice and the buttons as they were, though the list still flashes.
void CVentanaCargarPartida::Elige(int32_t fila) {
    const CItemPartidaGuardada* item = GetItem(fila);
    if (item && !item->m_bDesactivado) {
        m_fila = fila;
        m_lista->SetSeleccionado(fila);
        m_botones[CARGAR]->m_bVisible = true;
        m_botones[BORRAR]->m_bVisible = item->GetMision() == -1;
        PreparaPreview();
    }
    if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(Elemento(kElementoLista));
}

// Steps over disabled rows and stops at the ends without wrapping; if no row can be chosen in that
// direction, nothing changes.
void CVentanaCargarPartida::MueveEleccion(int32_t paso) {
    if (IsConfirmando() || m_lista->GetSeleccion() < 0) return;
    for (int32_t i = m_fila + paso; i >= 0 && i < m_lista->GetNumItems(); i += paso) {
        const CItemPartidaGuardada* item = GetItem(i);
        if (!item || item->m_bDesactivado) continue;
        m_fila = i;
        m_lista->SetSeleccionado(i);
        // The new row has not been confirmed yet, so the buttons go away until Elige runs for it.
        if (m_botones[CARGAR]->m_bVisible)
            m_botones[CARGAR]->m_bVisible = m_botones[BORRAR]->m_bVisible = false;
        PreparaPreview();
        return;
    }
}

void CVentanaCargarPartida::Carga() {
    const CItemPartidaGuardada* item = GetItem(m_lista->GetSeleccion());
    IPantallaMenu* dueno = GetDueno();
    if (!item || !dueno || !g_pPartidaJugador) return;
    if (item->GetMision() == -1) {
        const int32_t slot = item->GetPosicion() - GetNumAlcanzadas();
        plat::Traza("Cargar partida: ranura %d", slot);
        if (!dueno->CargarPartida(slot)) plat::Traza("Cargar partida: la ranura %d no tiene fichero", slot);
        return;
    }
    plat::Traza("Cargar partida: mision %d desde su principio", item->GetMision());
    // The mission must be set before StartMision, which is not told which one to start.
    g_pPartidaJugador->SetMision(item->GetMision());
    dueno->StartMision(true);
}

// Opens the yes/no question. The click of the delete button itself leads here, so the children are
// not removed now; m_bOcultaPendiente leaves that to the next Update.
void CVentanaCargarPartida::EmpiezaBorrado() {
    if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(Elemento(kElementoBorrar));
    // SI must be visible before ActualizaPaginas runs, because IsConfirmando reads it and the
    // arrows are hidden on its answer.
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = true;
    m_bOcultaPendiente = true;
    ActualizaPaginas();
    m_lista->m_bActiva = false;
    for (int32_t i : {CARGAR, BORRAR, ANTERIOR, SIGUIENTE})
        m_botones[i]->m_bActivo = false;
    ClearNavegables();
    AddNavegable(m_botones[SI]);
    AddNavegable(m_botones[NO]);
    // The focus starts on the answer that deletes nothing.
    SetFocoNavegable(m_botones[NO]);
}

// Undoes EmpiezaBorrado for either answer, for going back and for reopening the window. SI is
// hidden first so that ActualizaPaginas no longer sees a question. If no Update has run since the
// question opened, the controls are still children and the IsHijo test keeps them from being added
// twice.
void CVentanaCargarPartida::AcabaConfirmacion() {
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
    m_bOcultaPendiente = false;
    for (V_Ventana* v :
         {static_cast<V_Ventana*>(m_botones[BORRAR]), static_cast<V_Ventana*>(m_botones[ANTERIOR]),
          static_cast<V_Ventana*>(m_botones[SIGUIENTE]), static_cast<V_Ventana*>(m_etiquetaAnterior),
          static_cast<V_Ventana*>(m_etiquetaSiguiente)})
        if (!IsHijo(v)) AddHijo(v);
    const CItemPartidaGuardada* item = GetItem(m_fila);
    m_botones[BORRAR]->m_bVisible = m_botones[CARGAR]->m_bVisible && item && item->GetMision() == -1;
    ActualizaPaginas();
    m_lista->m_bActiva = true;
    for (CBotonImagen* b : m_botones)
        b->m_bActivo = true;
    ClearNavegables();
}

// With the question open, going back just closes it; a second call leaves the window.
void CVentanaCargarPartida::Volver() {
    if (IsConfirmando()) {
        AcabaConfirmacion();
        return;
    }
    if (GetDueno()) GetDueno()->VolverVentana();
}

void CVentanaCargarPartida::Notify(void* fuente, int32_t codigo, int32_t) {
    if (IsBloqueada()) return;
    CGraficosMenu* g = GetGraficosMenu();
    if (fuente == m_lista) {
        if (codigo == NOTIFICA_CLIC_FILA) Elige(m_lista->GetSeleccion());
        return;
    }
    if (codigo != NOTIFICA_CLIC) return;
    if (fuente == m_botones[CARGAR] && m_botones[CARGAR]->m_bVisible && m_botones[CARGAR]->m_bActivo) {
        Carga();
    } else if (fuente == m_botones[BORRAR] && m_botones[BORRAR]->m_bVisible && m_botones[BORRAR]->m_bActivo) {
        EmpiezaBorrado();
    } else if (fuente == m_botones[SI] && IsConfirmando()) {
        if (g) g->Destello(Elemento(kElementoSi));
        const CItemPartidaGuardada* item = GetItem(m_lista->GetSeleccion());
        CPerfil* p = Perfil();
        // The slot is worked out before the list is rebuilt. A mission row gives a negative
        // number, such as position 2 with 6 missions giving -4, and the test below rejects it
        // along with empty slots.
        const int32_t slot = item ? item->GetPosicion() - GetNumAlcanzadas() : -1;
        const bool borrada =
            p && slot >= 0 && slot < int32_t(p->slots.size()) && !p->slots[size_t(slot)].nombre.empty();
        AcabaConfirmacion();
        if (borrada) {
            // The slot is emptied in the profile; its file stays on disk.
            p->ClearSlot(slot);
            if (g_pPerfiles) g_pPerfiles->Save();
            plat::Traza("Cargar partida: ranura %d vaciada", slot);
            // m_primero is unchanged, so the player stays on the same page, where the slot now
            // appears as free.
            Rellena();
        }
        // AcabaConfirmacion may have shown the delete button again; it is hidden even when nothing
        // was deleted.
        m_botones[BORRAR]->m_bVisible = false;
    } else if (fuente == m_botones[NO] && IsConfirmando()) {
        if (g) g->Destello(Elemento(kElementoNo));
        AcabaConfirmacion();
    } else if ((fuente == m_botones[SIGUIENTE] || fuente == m_etiquetaSiguiente) &&
               m_botones[SIGUIENTE]->m_bVisible) {
        CambiaPagina(kPorPagina);
        if (g) g->Destello(Elemento(kElementoSiguiente));
    } else if ((fuente == m_botones[ANTERIOR] || fuente == m_etiquetaAnterior) &&
               m_botones[ANTERIOR]->m_bVisible) {
        CambiaPagina(-kPorPagina);
        if (g) g->Destello(Elemento(kElementoAnterior));
    }
}

bool CVentanaCargarPartida::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        // The first press chooses the highlighted row. Once the load button is visible, or while
        // the question is open, the key goes to PulsaHijo.
        if (!IsConfirmando() && !m_botones[CARGAR]->m_bVisible && m_lista->GetSeleccion() >= 0) {
            Elige(m_lista->GetSeleccion());
            return true;
        }
        return PulsaHijo();
    case 27:
        Volver();
        return true;
    case 38:
    case 40:
        MueveEleccion(evento.teclaX == 40 ? 1 : -1);
        return true;
    case 37:
    case 39: {
        const int32_t boton = evento.teclaX == 39 ? SIGUIENTE : ANTERIOR;
        if (m_botones[boton]->m_bVisible)
            CambiaPagina(boton == SIGUIENTE ? kPorPagina : -kPorPagina);
        else if (IsConfirmando())
            MoverFoco(40);
        return true;
    }
    default:
        return false;
    }
}

bool CVentanaCargarPartida::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_BOTON2_ABAJO) {
        Volver();
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}

// Detaches the controls that the question replaces, once, before the base class updates the
// children. Their pointers are kept because Disposicion still uses them and AcabaConfirmacion or
// Destroy adds them back.
void CVentanaCargarPartida::Update() {
    if (m_bOcultaPendiente) {
        m_bOcultaPendiente = false;
        m_botones[BORRAR]->m_bVisible = false;
        for (V_Ventana* v :
             {static_cast<V_Ventana*>(m_botones[BORRAR]), static_cast<V_Ventana*>(m_botones[ANTERIOR]),
              static_cast<V_Ventana*>(m_botones[SIGUIENTE]), static_cast<V_Ventana*>(m_etiquetaAnterior),
              static_cast<V_Ventana*>(m_etiquetaSiguiente)})
            RemoveHijo(v);
    }
    CVentanaMenu::Update();
    Disposicion();
}

void CVentanaCargarPartida::Draw(CSuperficieDibujo* superficie) {
    // The picture goes down before the base class draws, so the window's controls come out on top
    // of it.
    if (superficie && m_fila >= 0 && m_bPreview && m_preview.size() == size_t(kPixelsMiniatura))
        DrawImagenHardware(*superficie, m_preview.data(), kAnchoMiniatura, kAltoMiniatura, kPreviewX,
                           kPreviewY, 0xffffffff);
    CVentanaMenu::Draw(superficie);
}
