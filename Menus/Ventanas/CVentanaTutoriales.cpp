// The tutorial list window: its rows, pages, choice and start.
#include "Menus/Ventanas/CVentanaTutoriales.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaLista.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Shows the tutorials a page at a time and moves between two states, told apart by whether m_jugar
// is visible. While browsing, Rellena builds the page that begins at m_primero and decides which
// arrows show. Elige switches to the chosen state, with the title and play button up and the
// arrows hidden, and Deshace goes back. Empieza then starts the mission for the chosen row. Keys,
// mouse and Notify all lead to these same methods, and Disposicion passes the result to the menu
// graphics on each update.
constexpr CRectangulo kRectLista{200, 240, 398, 60};
// Empieza indexes this table with the position among all tutorials, m_primero plus the selected
// row, so the order of the entries decides which mission a row starts.
constexpr const char* kMisiones[CVentanaTutoriales::kPorPagina] = {"TUT1", "TUT2"};

// The catalogue's n-th tutorial, counted over the tutorials only (a catalogue may list other missions
// first).
const CMisionCatalogo* Tutorial(int32_t n) {
    const CCatalogoMisiones* c = g_pCatalogoMisiones;
    // k advances only for indices that yield a tutorial, because the null test comes before k++.
    // If indices 0 and 2 give null and 1 and 3 give tutorials, n = 1 compares 0 at index 1, then 1
    // at index 3, and returns that one. A missing catalogue, a negative n or one past the end
    // gives null.
    for (int32_t i = 0, k = 0; c && i < c->GetNumMisiones(); ++i)
        if (const CMisionCatalogo* m = c->GetTutorialPorIndice(i); m && k++ == n) return m;
    return nullptr;
}
} // namespace

// Builds the children once the base window is ready. Returns 1 with none created if InitMenu
// fails, and 0 otherwise.
int32_t CVentanaTutoriales::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                 const CRectangulo& rect) {
    // Clears what an earlier Init left, so the window can be initialised again.
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    m_anterior = new CBotonImagen;
    m_anterior->Init();
    AddHijo(m_anterior);
    m_siguiente = new CBotonImagen;
    m_siguiente->Init();
    AddHijo(m_siguiente);
    // The arrows stay hidden until Rellena knows whether there is another page.
    m_anterior->m_bVisible = m_siguiente->m_bVisible = false;
    m_titulo = CreaEtiqueta(this, "SEPT", kColorTitulo);
    m_etiquetaAnterior = CreaEtiqueta(this, "FIPR", kColorBoton);
    m_etiquetaSiguiente = CreaEtiqueta(this, "FDNE", kColorBoton);
    m_etiquetaAnterior->m_bVisible = m_etiquetaSiguiente->m_bVisible = false;
    m_elegido = CreaEtiqueta(this, nullptr, kColorTitulo);
    m_elegido->m_bVisible = false;
    m_jugar = CreaBoton("ELPJ", true);
    m_jugar->m_bVisible = false;
    // The list is created last, so a non-null m_lista means every other child exists too.
    // Disposicion relies on this with its single test.
    m_lista = new CVentanaLista;
    m_lista->Init(28, kRectLista);
    m_lista->m_separacion = 2;
    AddHijo(m_lista);
    Disposicion();
    return 0;
}

// Only forgets the pointers, without deleting anything here; the children were handed over with
// AddHijo. A null m_lista also turns later SetRect and Update calls into harmless ones for the
// layout.
void CVentanaTutoriales::Destroy() {
    m_anterior = m_siguiente = m_jugar = nullptr;
    m_titulo = m_etiquetaAnterior = m_etiquetaSiguiente = m_elegido = nullptr;
    m_lista = nullptr;
    CVentanaMenu::Destroy();
}

// Places the children in the 800 by 600 menu space and registers them again with the menu
// graphics. It has no state of its own, so it can run as often as needed.
void CVentanaTutoriales::Disposicion() {
    if (!m_lista) return;
    m_anterior->SetRectCentro(210, 441, 23, 37);
    m_siguiente->SetRectCentro(576, 441, 23, 37);
    m_titulo->SetRect({281, 196, 226, 41});
    m_etiquetaAnterior->SetPos(224, 426);
    m_etiquetaSiguiente->SetPos(510, 426);
    m_elegido->SetRect({281, 490, 225, 35});
    m_jugar->SetRectCentro(390, 540, 225, 35);
    CGraficosMenu* g = GetGraficosMenu();
    // The positions above are set even without menu graphics; only the registration of the
    // elements is skipped.
    if (!g) return;
    g->SetSiempreIluminado(35, m_jugar->m_bVisible);
    g->SetElementoEtiqueta(34, kPagina, m_titulo, 14, -1, -1, true, -1, -1, 100, 1.0f);
    // The play button's third graphic is 38 while it is visible and -1 while hidden, so a change
    // made by Elige or Deshace shows at the next layout.
    g->SetElementoBoton(35, kPagina, m_jugar, 15, m_jugar->m_bVisible ? 38 : -1, 32, true, -1, -1, 100, 1.0f);
    g->SetElementoLista(39, kPagina, m_lista, 17, 41, 33, false, 200, 240, 100, 1.0f,
                        m_lista->GetSeleccion());
    g->SetElementoBoton(37, kPagina, m_anterior, 4, -1, 5, false, -1, -1, 100, 1.0f);
    g->SetElementoBoton(38, kPagina, m_siguiente, 2, -1, 3, false, -1, -1, 100, 1.0f);
    g->SetElementoEtiqueta(36, kPagina, m_elegido, 16, -1, -1, false, -1, -1, 100, 1.0f);
}

// Laying out on every update carries visibility and selection changes to the graphics, so the
// methods that make them need not call Disposicion.
void CVentanaTutoriales::Update() {
    CVentanaMenu::Update();
    Disposicion();
}

void CVentanaTutoriales::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    if (m_lista) m_lista->SetRect(kRectLista);
    Disposicion();
}

// Each opening starts browsing from the first page, whatever was chosen the last time.
void CVentanaTutoriales::OnAbrir() {
    SetRect({0, 0, 800, 600});
    m_jugar->m_bVisible = m_elegido->m_bVisible = false;
    m_primero = 0;
    Rellena();
    // Laid out a second time because Rellena has just changed the rows and arrows that Disposicion
    // hands on.
    SetRect({0, 0, 800, 600});
    plat::Traza("Menu: tutoriales (%d)", g_pCatalogoMisiones ? g_pCatalogoMisiones->GetNumTutoriales() : 0);
}

// Rebuilds the rows of the current page from the catalogue. Deshace and Pagina call it too, so it
// empties the list first and sets the arrows last.
void CVentanaTutoriales::Rellena() {
    m_lista->Vaciar(true);
    const int32_t n = g_pCatalogoMisiones ? g_pCatalogoMisiones->GetNumTutoriales() : 0;
    const bool perfil = g_pPartidaJugador && g_pPartidaJugador->GetPerfil();
    for (int32_t i = m_primero; i < n && i < m_primero + kPorPagina; i++) {
        const CMisionCatalogo* m = Tutorial(i);
        // Without a profile no row is added, though the arrows below still follow the catalogue's
        // count.
        if (!m || !perfil) continue;
        // An entry without a title shows its name instead, widened character by character, which
        // suits plain ASCII names.
        auto* item = new CItemTextoCentrado(
            g_pFuentes[FUENTE_MENU],
            m->titulo.empty() ? std::u16string(m->nombre.begin(), m->nombre.end()) : m->titulo, i);
        // A tutorial whose file is absent keeps its row, only marked, so the rows still line up
        // with the positions Empieza computes.
        if (!ExisteFicheroMision(m->id)) {
            item->m_bFalta = true;
            plat::Traza("Menu: tutoriales: falta el fichero de la mision %s", m->nombre.c_str());
        }
        m_lista->AddItem(item);
    }
    // With 3 tutorials and 2 per page, the first page gives 0 + 2 < 3, so the next arrow shows; on
    // the second, 2 + 2 < 3 fails and 2 > 1 shows the previous arrow.
    m_siguiente->m_bVisible = m_etiquetaSiguiente->m_bVisible = m_primero + kPorPagina < n;
    m_anterior->m_bVisible = m_etiquetaAnterior->m_bVisible = m_primero > 1;
}

// Enters the chosen state for the selected row. With no selection nothing changes.
void CVentanaTutoriales::Elige() {
    const int32_t sel = m_lista->GetSeleccion();
    if (sel < 0) return;
    const CMisionCatalogo* m = Tutorial(m_primero + sel);
    SetTextoEtiqueta(m_elegido, m ? m->titulo.c_str() : u"");
    m_jugar->m_bVisible = true;
    // Paging is closed while a tutorial is chosen: m_primero must not move, or Empieza would
    // compute another position than the one whose title is shown.
    m_anterior->m_bVisible = m_siguiente->m_bVisible = false;
    m_etiquetaAnterior->m_bVisible = m_etiquetaSiguiente->m_bVisible = false;
    m_elegido->m_bVisible = true;
    if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(39);
}

// Leaves the chosen state. Rellena rebuilds the same page, since m_primero is untouched, and
// brings back the arrows that apply.
void CVentanaTutoriales::Deshace() {
    m_jugar->m_bVisible = m_elegido->m_bVisible = false;
    Rellena();
}

void CVentanaTutoriales::Empieza() {
    if (m_lista->GetSeleccion() < 0) return;
    const int32_t indice = m_primero + m_lista->GetSeleccion();
    // Keeps the read of kMisiones in range: row 0 of the second page gives 2 + 0 = 2, which has no
    // entry, and nothing starts.
    if (indice >= kPorPagina) return;
    const int32_t id = BuscaMisionPorNombre(kMisiones[indice]);
    // The -1 for an unknown name is tested first, so ExisteFicheroMision is not asked about it.
    // Either failure shows the notice and leaves the window in the chosen state.
    if (id == -1 || !ExisteFicheroMision(id)) {
        plat::Traza("Menu: tutoriales: la mision %s no esta instalada; no se empieza", kMisiones[indice]);
        ShowMsgBox(CVentanaMsgBox::UN_BOTON, PackCodigo("NOMS"), kPeticionFalta, 0,
                   int32_t(PackCodigo("MBOK")));
        return;
    }
    // The mission is recorded before the owner is told to start.
    if (g_pPartidaJugador) g_pPartidaJugador->SetMision(id);
    plat::Traza("Menu: tutoriales: empieza %s", kMisiones[indice]);
    if (GetDueno()) GetDueno()->StartMision(false);
}

// Moves by paso tutorials and rebuilds the page. A step back from 0 gives -2 and is brought to 0;
// the upper end is not limited here but by the next arrow being shown only while tutorials remain.
void CVentanaTutoriales::Pagina(int32_t paso) {
    m_primero += paso;
    if (m_primero < 0) m_primero = 0;
    Rellena();
    if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(paso > 0 ? 38 : 37);
}

void CVentanaTutoriales::Notify(void* fuente, int32_t codigo, int32_t) {
    // Handled before the blocked test, so that the answer to the window's own notice still gives
    // the focus back.
    if (fuente == this) {
        RestoreFoco();
        return;
    }
    if (IsBloqueada()) return;
    // A click on a row chooses it at once, while the arrows and their labels act alike as page
    // buttons.
    if (fuente == m_lista && codigo == NOTIFICA_CLIC_FILA) {
        Elige();
    } else if (codigo == NOTIFICA_CLIC && (fuente == m_siguiente || fuente == m_etiquetaSiguiente)) {
        Pagina(kPorPagina);
    } else if (codigo == NOTIFICA_CLIC && (fuente == m_anterior || fuente == m_etiquetaAnterior)) {
        Pagina(-kPorPagina);
    } else if (codigo == NOTIFICA_CLIC && fuente == m_jugar && m_jugar->m_bVisible) {
        if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(35);
        Empieza();
    }
}

// Key 13 works in two steps, first choosing and then starting, and key 27 undoes them in reverse,
// from the chosen state to browsing and then to the single-player menu.
bool CVentanaTutoriales::OnTecla(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_TECLA_ABAJO && evento.modificadores == 0) {
        const bool jugar = m_jugar->m_bVisible;
        switch (evento.teclaX) {
        case 13:
            if (jugar) {
                if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(35);
                Empieza();
            } else {
                Elige();
                SetFocoNavegable(m_jugar);
            }
            return true;
        case 27:
            if (jugar)
                Deshace();
            else if (GetDueno())
                GetDueno()->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
            return true;
        case 33:
        case 34:
            // The selection stays fixed while the play button shows, because Empieza reads it
            // again when it starts the mission.
            if (jugar) return false;
            evento.teclaX == 33 ? m_lista->PaginaAnterior() : m_lista->PaginaSiguiente();
            return true;
        case 38:
        case 40:
            if (jugar) return false;
            evento.teclaX == 38 ? m_lista->SelectAnterior() : m_lista->SelectSiguiente();
            return true;
        case 37:
            // The arrow's visibility doubles as the test that there is a page on that side.
            if (!m_anterior->m_bVisible) return false;
            Pagina(-kPorPagina);
            return true;
        case 39:
            if (!m_siguiente->m_bVisible) return false;
            Pagina(kPorPagina);
            return true;
        default:
            break;
        }
    }
    return CVentanaMenu::OnTecla(contexto, evento);
}

bool CVentanaTutoriales::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    // The second button follows the same path back as key 27.
    if (evento.codigo == EV_BOTON2_ABAJO) {
        if (m_jugar->m_bVisible)
            Deshace();
        else if (GetDueno())
            GetDueno()->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}
