// The save window: slots, naming in place, preview, the save and the question before writing over.
#include "Menus/Ventanas/CVentanaGuardarPartida.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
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
#include "utils/Sistema.h"

namespace {
constexpr int32_t kElementoGuardar = 67, kElementoTitulo = 68, kElementoLista = 69;
constexpr int32_t kElementoAnterior = 70, kElementoSiguiente = 71, kElementoMarco = 72;
constexpr int32_t kElementoSi = 73, kElementoNo = 74;
constexpr CRectangulo kRectLista{204, 240, 398, 120};

// Null while there is no player's game, so each caller tests it before using the slots.
CPerfil* Perfil() {
    return g_pPartidaJugador ? g_pPartidaJugador->GetPerfil() : nullptr;
}

// The UTF-16 name as the trace shows it (ASCII kept, the rest as '?').
std::string ParaTraza(const std::u16string& s) {
    std::string r;
    // One mark for each UTF-16 unit: a character made of a surrogate pair appears as two '?'.
    for (char16_t c : s)
        r += c >= 0x20 && c < 0x7f ? char(c) : '?';
    return r;
}
} // namespace

int32_t CVentanaGuardarPartida::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                     const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    m_titulo = CreaEtiqueta(this, "STGA", kColorTitulo);
    m_botones[SI] = CreaBoton("MBSI", true);
    m_botones[NO] = CreaBoton("MBNO", true);
    m_botones[GUARDAR] = CreaBoton("SAVE", true);
    // The arrows carry no text of their own; the labels beside them do, and Notify takes a click
    // on either as the same order.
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
    // No button can be reached with the keys at first; PideConfirmacion adds the two answers while
    // its question is open and AcabaConfirmacion takes them out.
    ClearNavegables();
    for (int32_t i : {GUARDAR, SI, NO, ANTERIOR, SIGUIENTE})
        m_botones[i]->m_bVisible = false;
    m_etiquetaAnterior->m_bVisible = m_etiquetaSiguiente->m_bVisible = false;
    Disposicion();
    return 0;
}

void CVentanaGuardarPartida::Destroy() {
    // The save button leaves the children while the question is open: give it back to be deleted.
    if (m_botones[GUARDAR] && !IsHijo(m_botones[GUARDAR])) AddHijo(m_botones[GUARDAR]);
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    m_titulo = m_etiquetaAnterior = m_etiquetaSiguiente = nullptr;
    m_lista = nullptr;
    m_preview.clear();
    m_bPreview = false;
    m_nombreAnterior.clear();
    m_bNombreAnterior = m_bEligiendo = m_bSobrescribir = m_bRecargaPreview = m_bOcultaGuardarPendiente =
        false;
    m_primero = 0;
    m_fila = m_slot = -1;
    CVentanaMenu::Destroy();
}

void CVentanaGuardarPartida::Disposicion() {
    // The list is the last child Init makes, so once it exists all the buttons and labels used
    // below exist too.
    if (!m_lista) return;
    const bool anchos = IsBotonesAnchos();
    m_botones[GUARDAR]->SetRectCentro(395, 538, anchos ? 324 : 225, 35);
    m_botones[SI]->SetRectCentro(300, 538, 324, 35);
    m_botones[NO]->SetRectCentro(520, 538, 324, 35);
    m_botones[ANTERIOR]->SetRectCentro(215, 385, 23, 37);
    m_botones[SIGUIENTE]->SetRectCentro(576, 385, 23, 37);
    m_titulo->SetRect({286, 193, 226, 41});
    m_etiquetaAnterior->SetPos(229, 375);
    m_etiquetaSiguiente->SetPos(0, 375);
    // Aligned by its right edge, which stays at 558 whatever the language: a text 60 wide starts
    // at 498.
    m_etiquetaSiguiente->SetPos(558 - m_etiquetaSiguiente->GetRect().ancho, 375);
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    // The graphic elements are told of hidden buttons through the -1 values. Update runs this
    // method each frame, so elsewhere it is enough to change m_bVisible.
    const bool guardar = m_botones[GUARDAR]->m_bVisible;
    g->SetElementoBoton(kElementoGuardar, kPagina, m_botones[GUARDAR], anchos ? 18 : 15,
                        guardar ? (anchos ? 43 : 38) : -1, anchos ? 35 : 32, true, -1, -1, 100, 1.0f);
    g->SetElementoEtiqueta(kElementoTitulo, kPagina, m_titulo, 14, -1, -1, true, -1, -1, 100, 1.0f);
    // m_fila is set when a row is chosen and goes back to -1 when the list is refilled; until then
    // no row is passed as the marked one.
    g->SetElementoLista(kElementoLista, kPagina, m_lista, 17, m_fila >= 0 ? 41 : -1, m_fila >= 0 ? 33 : -1,
                        false, kRectLista.x, kRectLista.y, 100, 1.0f,
                        m_fila >= 0 ? m_lista->GetSeleccion() : -1);
    g->SetElementoBoton(kElementoAnterior, kPagina, m_botones[ANTERIOR], 4, -1, 5, false, -1, -1, 100, 1.0f);
    g->SetElementoBoton(kElementoSiguiente, kPagina, m_botones[SIGUIENTE], 2, -1, 3, false, -1, -1, 100,
                        1.0f);
    g->SetElementoFijo(kElementoMarco, kPagina, 47, -1, -1, true, 395, 439, 100, 1.0f);
    g->SetElementoBoton(kElementoSi, kPagina, m_botones[SI], 15, m_botones[SI]->m_bVisible ? 39 : -1, 32,
                        true, 300, 538, 100, 1.0f);
    g->SetElementoBoton(kElementoNo, kPagina, m_botones[NO], 15, m_botones[NO]->m_bVisible ? 40 : -1, 32,
                        true, 520, 538, 100, 1.0f);
}

void CVentanaGuardarPartida::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    Disposicion();
    // The list keeps its own fixed rectangle, whatever rectangle the window receives.
    if (m_lista) m_lista->SetRect(kRectLista);
}

void CVentanaGuardarPartida::OnAbrir() {
    PlaySonidoMenu(PackCodigo("SMTM"));
    for (int32_t i : {GUARDAR, SI, NO})
        m_botones[i]->m_bVisible = false;
    // If the window was closed with the question open, the save button may still be out of the
    // children; it must be back before a row can be named.
    if (!IsHijo(m_botones[GUARDAR])) AddHijo(m_botones[GUARDAR]);
    m_fila = m_slot = -1;
    m_primero = 0;
    m_bEligiendo = m_bSobrescribir = m_bOcultaGuardarPendiente = m_bRecargaPreview = false;
    m_bNombreAnterior = false;
    m_lista->m_bActiva = true;
    // There is always a free slot to save into: one more when every slot holds a game.
    if (CPerfil* p = Perfil()) {
        // Looks for the first slot without a name. With three slots all named, i ends at 3, equal
        // to the size, and a fourth is added. This comes before Rellena so that the new slot is
        // listed.
        size_t i = 0;
        while (i < p->slots.size() && !p->slots[i].nombre.empty())
            i++;
        if (i == p->slots.size()) p->AddSlot(u"", "", "");
    }
    Rellena();
    m_preview.assign(size_t(kPixelsMiniatura), 0);
    m_bPreview = false;
    SetRect({0, 0, 800, 600});
    plat::Traza("Guardar partida: %d ranuras", Perfil() ? int32_t(Perfil()->slots.size()) : 0);
}

void CVentanaGuardarPartida::OnCerrar() {
    // Closing in the middle of typing drops the edit; the name has not reached the profile yet, so
    // there is nothing to undo there.
    if (m_lista && m_lista->IsEditando()) m_lista->Editar(false, false);
    m_preview.clear();
    m_bPreview = false;
    SetFoco(nullptr);
}

void CVentanaGuardarPartida::ActualizaPaginas() {
    const CPerfil* p = Perfil();
    const int32_t n = p ? int32_t(p->slots.size()) : 0;
    // There is a next page when some slot lies beyond this one: a page that ends exactly at the
    // last slot has none.
    const bool siguiente = m_primero + kPorPagina < n, anterior = m_primero >= kPorPagina;
    m_botones[SIGUIENTE]->m_bVisible = m_etiquetaSiguiente->m_bVisible = siguiente;
    m_botones[ANTERIOR]->m_bVisible = m_etiquetaAnterior->m_bVisible = anterior;
}

void CVentanaGuardarPartida::Rellena() {
    m_lista->Vaciar(true);
    const CPerfil* p = Perfil();
    if (p) {
        const int32_t n = int32_t(p->slots.size());
        for (int32_t i = m_primero; i < n && i < m_primero + kPorPagina; i++) {
            const CSlotPerfil& s = p->slots[size_t(i)];
            // The flag goes with the row because its text cannot tell: a free slot shows the
            // "UNUS" text. EligeFila reads it to know whether saving would write over a game.
            const bool conNombre = !s.nombre.empty();
            // The row keeps i, the slot's index in the whole profile and not its place on the
            // page, so GetSlot stays right on later pages.
            m_lista->AddItem(new CItemRanuraGuardar(g_pFuentes[FUENTE_MENU],
                                                    conNombre ? s.nombre : TextoGlobal(PackCodigo("UNUS")),
                                                    conNombre, i));
        }
    }
    ActualizaPaginas();
    // The chosen row is gone after a refill, so the save button, which acts on it, is hidden as
    // well.
    m_fila = -1;
    m_botones[GUARDAR]->m_bVisible = false;
}

void CVentanaGuardarPartida::Pagina(int32_t paso) {
    // Only the lower end is limited here. Callers ask for the next page while its arrow is
    // visible, which ActualizaPaginas allows just when there are more slots.
    m_primero = std::max(0, m_primero + paso);
    Rellena();
}

CItemRanuraGuardar* CVentanaGuardarPartida::GetItem() const {
    // Null without a selected row or when the row is of another type; the methods that use the row
    // test for it.
    return m_lista ? dynamic_cast<CItemRanuraGuardar*>(m_lista->GetSeleccionado()) : nullptr;
}

void CVentanaGuardarPartida::LeePreview(int32_t slot) {
    char fichero[260] = "";
    if (g_pPartidaJugador) g_pPartidaJugador->GetFicheroPartida(slot, fichero, sizeof(fichero));
    // Blanked before loading, so a file that cannot be read leaves no trace of the slot seen
    // before; m_bPreview then keeps Draw from painting it.
    m_preview.assign(size_t(kPixelsMiniatura), 0);
    m_bPreview = LoadMiniatura(fichero, m_preview.data());
}

void CVentanaGuardarPartida::EligeFila() {
    CItemRanuraGuardar* item = GetItem();
    CGraficosMenu* g = GetGraficosMenu();
    if (!item) {
        if (g) g->Destello(kElementoLista);
        return;
    }
    m_fila = m_lista->GetSeleccion();
    m_lista->Editar(true, false);
    // While this is set, Notify ignores other rows and the page arrows: turning the page would
    // empty the list under the editor.
    m_bEligiendo = true;
    m_botones[ANTERIOR]->m_bVisible = m_botones[SIGUIENTE]->m_bVisible = false;
    m_etiquetaAnterior->m_bVisible = m_etiquetaSiguiente->m_bVisible = false;
    // Kept so that RestauraNombre can put the row back. For a free slot this is the "UNUS" text
    // and not a name; m_bSobrescribir tells the two cases apart.
    m_nombreAnterior = item->GetTextoMostrado();
    m_bNombreAnterior = true;
    // Also decides what the save button does later: ask first when the slot holds a game, save at
    // once when it was free.
    m_bSobrescribir = item->IsConNombre();
    if (m_bSobrescribir) {
        m_slot = item->GetSlot();
        LeePreview(m_slot);
    } else {
        m_preview.assign(size_t(kPixelsMiniatura), 0);
        m_bPreview = false;
    }
    if (g) g->Destello(kElementoLista);
}

void CVentanaGuardarPartida::AcabaEdicion(int32_t respuesta) {
    CItemRanuraGuardar* item = GetItem();
    m_lista->Editar(false, false);
    m_bEligiendo = false;
    // Answer 1 accepts the name. With any other answer, or with no row selected, the edit ends
    // with the profile untouched and the page arrows come back.
    if (respuesta != 1 || !item) {
        ActualizaPaginas();
        return;
    }
    // The row's text may be null; it is then judged as an empty name.
    const std::u16string nombre = item->GetTexto() ? item->GetTexto() : u"";
    if (!IsNombrePartidaValido(nombre)) {
        // A name that could not be a save's is refused: the slot keeps what it had.
        plat::Traza("Guardar partida: nombre rechazado (%s)", ParaTraza(nombre).c_str());
        item->SetTextoMostrado(m_nombreAnterior, m_bSobrescribir);
        ActualizaPaginas();
        return;
    }
    char hora[16], fecha[16];
    GetHoraTexto(hora);
    GetFechaTexto(fecha);
    // The name, date and time enter the profile now, before anything is saved. That is why going
    // back from here must pass through RestauraNombre.
    if (g_pPartidaJugador)
        g_pPartidaJugador->SetPartidaEnPerfil(item->GetSlot(), nombre.c_str(), fecha, hora);
    // The visible button marks the step between naming and saving: Notify takes no row clicks
    // meanwhile, and Volver undoes the name instead of leaving. The page arrows stay hidden too.
    m_botones[GUARDAR]->m_bVisible = true;
    plat::Traza("Guardar partida: ranura %d se llama '%s'", item->GetSlot(), ParaTraza(nombre).c_str());
}

void CVentanaGuardarPartida::Guarda() {
    CItemRanuraGuardar* item = GetItem();
    if (!item || !g_pPartidaJugador) return;
    m_slot = item->GetSlot();
    char fichero[260];
    g_pPartidaJugador->GetFicheroPartida(m_slot, fichero, sizeof(fichero));
    plat::Traza("Guardar partida: ranura %d en %s", m_slot, fichero);
    g_pPartidaJugador->SavePartida(m_slot);
    // The picture is read again at the next Update and not here.
    m_bRecargaPreview = true;
    // The slot holds a game from now on.
    m_bSobrescribir = true;
    m_botones[GUARDAR]->m_bVisible = false;
    ActualizaPaginas();
    // The new name is now final. Without this, a later RestauraNombre, such as the one in Volver,
    // would put the old name over the game just saved.
    m_bNombreAnterior = false;
}

void CVentanaGuardarPartida::PideConfirmacion() {
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = true;
    // This runs inside the save button's own notification, so the button is hidden and taken out
    // of the children at the next Update.
    m_bOcultaGuardarPendiente = true;
    // The list, arrows and labels are made inactive for as long as the question lasts;
    // AcabaConfirmacion must turn on again each one turned off here.
    m_lista->m_bActiva = false;
    for (int32_t i : {ANTERIOR, SIGUIENTE})
        m_botones[i]->m_bActivo = false;
    m_etiquetaAnterior->m_bActivo = m_etiquetaSiguiente->m_bActivo = false;
    ClearNavegables();
    AddNavegable(m_botones[SI]);
    AddNavegable(m_botones[NO]);
    // The focus starts on the refusal, so a hasty Enter does not write over a game.
    SetFocoNavegable(m_botones[NO]);
}

void CVentanaGuardarPartida::RestauraNombre() {
    // Nothing is pending before a name is given or after Guarda, and a second call does nothing
    // either.
    if (!m_bNombreAnterior) return;
    if (CItemRanuraGuardar* item = GetItem()) {
        // A slot with game "A" renamed "B" gets "A" back. A free slot named "B" gets an empty name
        // in the profile, so it counts as free again, while its row shows the "UNUS" text.
        if (g_pPartidaJugador)
            g_pPartidaJugador->SetPartidaEnPerfil(
                item->GetSlot(), m_bSobrescribir ? m_nombreAnterior.c_str() : u"", nullptr, nullptr);
        item->SetTextoMostrado(m_nombreAnterior, m_bSobrescribir);
    }
    m_bNombreAnterior = false;
}

void CVentanaGuardarPartida::AcabaConfirmacion() {
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
    // The answer may come before the next Update: the pending removal is cancelled, or the button
    // would be taken out again after the question had ended.
    m_bOcultaGuardarPendiente = false;
    m_botones[GUARDAR]->m_bVisible = false;
    // Update has usually taken the button out by now; it returns to the children hidden, ready for
    // the next name.
    if (!IsHijo(m_botones[GUARDAR])) AddHijo(m_botones[GUARDAR]);
    ActualizaPaginas();
    m_lista->m_bActiva = true;
    for (int32_t i : {ANTERIOR, SIGUIENTE})
        m_botones[i]->m_bActivo = true;
    m_etiquetaAnterior->m_bActivo = m_etiquetaSiguiente->m_bActivo = true;
    ClearNavegables();
}

void CVentanaGuardarPartida::Volver() {
    // Goes back one step at a time: the question, then the given name, then the window. The
    // question is tested first because the save button can still be visible until the next Update.
    if (IsConfirmando()) {
        RestauraNombre();
        AcabaConfirmacion();
        return;
    }
    if (m_botones[GUARDAR]->m_bVisible) {
        RestauraNombre();
        m_botones[GUARDAR]->m_bVisible = false;
        ActualizaPaginas();
        return;
    }
    if (GetDueno()) GetDueno()->VolverVentana();
}

void CVentanaGuardarPartida::Notify(void* fuente, int32_t codigo, int32_t) {
    if (IsBloqueada()) return;
    CGraficosMenu* g = GetGraficosMenu();
    if (fuente == m_lista) {
        // A row can be chosen just when nothing else is under way: no name being typed, none
        // waiting to be saved and no question open.
        if (codigo == NOTIFICA_CLIC_FILA && !m_bEligiendo && !m_botones[GUARDAR]->m_bVisible &&
            !IsConfirmando())
            EligeFila();
        return;
    }
    if (codigo != NOTIFICA_CLIC) return;
    if (fuente == m_botones[GUARDAR] && m_botones[GUARDAR]->m_bVisible) {
        if (g) g->Destello(kElementoGuardar);
        if (m_bSobrescribir)
            PideConfirmacion();
        else
            Guarda();
    } else if (fuente == m_botones[SI] && IsConfirmando()) {
        if (g) g->Destello(kElementoSi);
        m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
        m_botones[GUARDAR]->m_bVisible = true;
        // Saves before the question is closed: Guarda needs the selected row and makes the new
        // name final, and AcabaConfirmacion then restores the list and the arrows.
        Guarda();
        AcabaConfirmacion();
    } else if (fuente == m_botones[NO] && IsConfirmando()) {
        if (g) g->Destello(kElementoNo);
        // With the question open, Volver restores the old name and closes the question; the window
        // itself stays.
        Volver();
    } else if ((fuente == m_botones[SIGUIENTE] || fuente == m_etiquetaSiguiente) &&
               m_botones[SIGUIENTE]->m_bVisible && !m_bEligiendo) {
        Pagina(kPorPagina);
        if (g) g->Destello(kElementoSiguiente);
    } else if ((fuente == m_botones[ANTERIOR] || fuente == m_etiquetaAnterior) &&
               m_botones[ANTERIOR]->m_bVisible && !m_bEligiendo) {
        Pagina(-kPorPagina);
        if (g) g->Destello(kElementoAnterior);
    }
}

bool CVentanaGuardarPartida::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    // While a name is typed every keyboard event is the editor's.
    if (m_lista && m_lista->IsEditando()) {
        // Answers other than 1 and 2 leave the edit open. The event counts as handled in every
        // case, so Escape while typing does not also reach Volver.
        const int32_t r = m_lista->EditInput(evento);
        if (r == 1 || r == 2) AcabaEdicion(r);
        return true;
    }
    if (evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        // Enter acts on the question alone; elsewhere it is left unhandled.
        return IsConfirmando() ? PulsaHijo() : false;
    case 27:
        Volver();
        return true;
    case 37:
    case 39: {
        const int32_t boton = evento.teclaX == 39 ? SIGUIENTE : ANTERIOR;
        // Left and right turn the page. During the question the page arrows are hidden, so the
        // same keys move the focus between the answers, both passing 40, the down arrow's code.
        if (m_botones[boton]->m_bVisible && !m_bEligiendo)
            Pagina(boton == SIGUIENTE ? kPorPagina : -kPorPagina);
        else if (IsConfirmando())
            MoverFoco(40);
        return true;
    }
    default:
        return false;
    }
}

bool CVentanaGuardarPartida::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_BOTON2_ABAJO && !(m_lista && m_lista->IsEditando())) {
        Volver();
        return true;
    }
    // While a name is typed, the second button drops the edit and stays in the window.
    // AcabaEdicion is not called, so the profile keeps its name and no save is offered.
    if (evento.codigo == EV_BOTON2_ABAJO && m_bEligiendo) {
        m_lista->Editar(false, false);
        m_bEligiendo = false;
        ActualizaPaginas();
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}

void CVentanaGuardarPartida::Update() {
    // Carries out what PideConfirmacion left pending. From here the button is no longer among the
    // children, which is why OnAbrir, AcabaConfirmacion and Destroy test for it and add it again.
    if (m_bOcultaGuardarPendiente) {
        m_botones[GUARDAR]->m_bVisible = false;
        RemoveHijo(m_botones[GUARDAR]);
        m_bOcultaGuardarPendiente = false;
    }
    if (m_bRecargaPreview) {
        // The save ran at the start of this frame: its file now carries the preview.
        m_bRecargaPreview = false;
        // No slot is chosen while m_slot is -1, so there is no file to read.
        if (m_slot >= 0) LeePreview(m_slot);
    }
    CVentanaMenu::Update();
    // Comes last so that whatever the events and the children's update changed reaches the graphic
    // elements in the same frame.
    Disposicion();
}

void CVentanaGuardarPartida::Draw(CSuperficieDibujo* superficie) {
    // The size is tested because OnCerrar empties the buffer, and drawing reads a whole picture
    // from it. The preview goes before the base's drawing, so the children are painted after it.
    if (superficie && m_bPreview && m_preview.size() == size_t(kPixelsMiniatura))
        DrawImagenHardware(*superficie, m_preview.data(), kAnchoMiniatura, kAltoMiniatura, kPreviewX,
                           kPreviewY, 0xffffffff);
    CVentanaMenu::Draw(superficie);
}
