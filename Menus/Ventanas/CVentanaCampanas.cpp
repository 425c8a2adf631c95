// The campaign window: its list, the carousel, the confirmation and the start.
#include "Menus/Ventanas/CVentanaCampanas.h"

#include <cmath>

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
// Lets the player pick one of four options from a list, shows them as a turning ring of pictures
// and starts the chosen one. The option number is the shared index of these tables, kMisiones, the
// list rows and m_carrusel. Mouse and keyboard set m_elegido through Elige, and m_bTeclado records
// which of them was used last. Showing the play button freezes the choice against mouse movement;
// Empieza then starts a countdown in Update, which ends in Arranca. Update also turns the ring
// while no start is pending.
constexpr const char* kTextos[CVentanaCampanas::kNumOpciones] = {"TUTO", "CAST", "CATR", "CAOM"};
constexpr float kAngulos[CVentanaCampanas::kNumOpciones] = {0.0f, 90.0f, 180.0f, 270.0f};
constexpr int32_t kElementos[CVentanaCampanas::kNumOpciones] = {41, 42, 43, 44};
constexpr int32_t kImagenes[CVentanaCampanas::kNumOpciones] = {51, 49, 50, 48};
constexpr int32_t kElementoTitulo = 40, kElementoJugar = 45, kElementoLista = 46;
// The height holds four rows of 28 with three gaps of 2, 118 in total. GetFrente and Elige divide
// by that pitch of 30, so a change to the row height or gap in Init has to reach them too.
constexpr CRectangulo kRectLista{200, 234, 398, 118};
constexpr double kPi = 3.14159265358979323846;
} // namespace

int32_t CVentanaCampanas::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                               const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    m_titulo = CreaEtiqueta(this, "SECA", kColorTitulo);
    m_jugar = CreaBoton("ELPJ", true);
    m_jugar->SetSonidos(0, PackCodigo("SMCB"));
    m_jugar->m_bVisible = false;
    m_lista = new CVentanaLista;
    m_lista->Init(28, kRectLista);
    m_lista->m_separacion = 2;
    m_lista->SetSonidos(PackCodigo("SMEB"), PackCodigo("SMCB"));
    m_lista->m_bSonidoEncima = true;
    AddHijo(m_lista);
    m_elegido = -1;
    Disposicion();
    return 0;
}

void CVentanaCampanas::Destroy() {
    m_titulo = nullptr;
    m_jugar = nullptr;
    m_lista = nullptr;
    // Drops a start still counting down, so the next opening does not inherit it.
    m_bEmpezando = false;
    CVentanaMenu::Destroy();
}

void CVentanaCampanas::Rellena() {
    m_lista->Vaciar(true);
    for (int32_t i = 0; i < kNumOpciones; i++) {
        auto* item = new CItemTextoCentrado(g_pFuentes[FUENTE_MENU], TextoGlobal(PackCodigo(kTextos[i])), i);
        const int32_t id = BuscaMisionPorNombre(kMisiones[i]);
        // The row is marked but still added, which keeps row numbers equal to option numbers.
        // Arranca repeats this test and shows the message if the mission is still absent.
        if (id == -1 || !ExisteFicheroMision(id)) {
            item->m_bFalta = true;
            plat::Traza("Menu: campanas: falta la mision %s; la opcion se muestra apagada", kMisiones[i]);
        }
        m_lista->AddItem(item);
    }
}

void CVentanaCampanas::OnAbrir() {
    SetRect({0, 0, 800, 600});
    PlaySonidoMenu(PackCodigo("SMTM"));
    m_jugar->m_bVisible = false;
    Rellena();
    for (int32_t i = 0; i < kNumOpciones; i++) {
        m_carrusel[i] = CItemCarrusel{};
        m_carrusel[i].anguloBase = kAngulos[i];
        m_carrusel[i].elemento = kElementos[i];
        m_carrusel[i].imagen = kImagenes[i];
    }
    m_angulo = m_objetivo = 0.0f;
    m_cuenta = 0;
    m_bEmpezando = false;
    // Makes GetFrente follow m_elegido instead of a mouse row left from an earlier opening.
    m_bTeclado = true;
    m_elegido = 0;
    m_lista->SetSeleccionado(0);
    if (GetDueno()) {
        GetDueno()->SetMusicaMenu(true);
        GetDueno()->SetCursorDibujado(true);
    }
    // Runs after the base angles are filled in and the choice is reset, so the pictures have
    // positions before the first Update.
    PasoCarrusel();
    SetRect({0, 0, 800, 600});
    plat::Traza("Menu: campanas abierta");
}

void CVentanaCampanas::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    if (m_lista) m_lista->SetRect(kRectLista);
    Disposicion();
}

void CVentanaCampanas::Disposicion() {
    // SetRect can arrive before Init has finished. The list is created last of the three controls,
    // so testing it covers the title and the play button too.
    if (!m_lista) return;
    m_titulo->SetRect({284, 188, 226, 41});
    const bool anchos = IsBotonesAnchos();
    m_jugar->SetRectCentro(400, 554, anchos ? 324 : 225, 35);
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    g->SetSiempreIluminado(kElementoJugar, m_jugar->m_bVisible);
    g->SetElementoEtiqueta(kElementoTitulo, kPagina, m_titulo, 14, -1, -1, true, -1, -1, 100, 1.0f);
    g->SetElementoLista(kElementoLista, kPagina, m_lista, 17, 41, 33, false, 200, 234, 100, 1.0f,
                        GetFrente());
    g->SetElementoBoton(kElementoJugar, kPagina, m_jugar, anchos ? 18 : 15,
                        m_jugar->m_bVisible ? (anchos ? 43 : 38) : -1, anchos ? 35 : 32, true, -1, -1, 100,
                        1.0f);
}

int32_t CVentanaCampanas::GetFrente() const {
    // The chosen option stays in front while the play button shows or the keyboard leads;
    // otherwise it is the row under the mouse, so y = 300 gives 66 / 30 = 2. The result is then
    // kept within the table.
    int32_t f = (m_jugar && m_jugar->m_bVisible) || m_bTeclado ? m_elegido : (m_ultimaY - kRectLista.y) / 30;
    if (f < 0) f = 0;
    if (f >= kNumOpciones) f = kNumOpciones - 1;
    const CItemLista* item = m_lista ? m_lista->GetItem(f) : nullptr;
    // A disabled row does not come to the front; the current choice takes its place, or option 0
    // when the choice is not 1 to 3.
    if (item && item->m_bDesactivado) return m_elegido >= 1 && m_elegido <= 3 ? m_elegido : 0;
    return f;
}

int32_t CVentanaCampanas::GetXCarrusel(int32_t opcion) const {
    return opcion >= 0 && opcion < kNumOpciones ? m_carrusel[opcion].x : 0;
}

float CVentanaCampanas::GetEscalaCarrusel(int32_t opcion) const {
    return opcion >= 0 && opcion < kNumOpciones ? m_carrusel[opcion].escala : 0.0f;
}

// Turns the ring by up to 30 degrees towards the front option, then recomputes the pictures'
// places. From angle 0 to option 3 the target 270 becomes -90 and is reached in three calls.
void CVentanaCampanas::PasoCarrusel() {
    const int32_t f = GetFrente();
    m_objetivo = m_carrusel[f].anguloBase;
    // The shorter way round.
    if (m_objetivo - m_angulo > 120.0f) m_objetivo -= 360.0f;
    if (m_objetivo - m_angulo < -120.0f) m_objetivo += 360.0f;
    // Set only on the call that reaches the target, so the flash below happens once per turn and
    // not while the ring rests.
    bool llega = false;
    if (m_angulo < m_objetivo) {
        m_angulo += 30.0f;
        if (m_angulo >= m_objetivo) m_angulo = m_objetivo, llega = true;
    } else if (m_angulo > m_objetivo) {
        m_angulo -= 30.0f;
        if (m_angulo <= m_objetivo) m_angulo = m_objetivo, llega = true;
    }
    CGraficosMenu* g = GetGraficosMenu();
    for (CItemCarrusel& c : m_carrusel) {
        if (g) g->SetSiempreIluminado(c.elemento, false);
        // Converting to 32 bits drops whole turns: 450 degrees becomes 90, and a negative angle
        // also lands within one turn. The step through int64_t is needed because converting an
        // out-of-range double straight to uint32_t is undefined.
        const double a = 360.0 - double(m_angulo) + double(c.anguloBase);
        // Through the binary angle, as the turn tables take it.
        const uint32_t binario = uint32_t(int64_t(a * 4294967296.0 / 360.0));
        const double rad = double(binario) * 2.0 * kPi / 4294967296.0;
        // An option whose base angle equals m_angulo gets sine 0 and cosine 1, so it sits at x =
        // 400 with scale 1.0. At 90 degrees it is at 600 with scale 0.675, and at the back it is
        // at 400 with 0.35.
        c.desplazamiento = float(200.0 * std::sin(rad));
        c.profundidad = float(0.325 * std::cos(rad));
        c.x = 400 + int32_t(std::lround(c.desplazamiento));
        c.y = 445;
        c.escala = c.profundidad + 0.675f;
    }
    // The positions are already stored here, so GetXCarrusel and GetEscalaCarrusel work without
    // graphics.
    if (!g) return;
    // The one in front is drawn last.
    for (int32_t k = 0; k < kNumOpciones; k++) {
        // The elements are drawing slots, not options. With f = 1 the slots take options 0, 3, 2
        // and 1, so the front one lands in the last slot, which is the one flashed and lit below.
        const CItemCarrusel& c = m_carrusel[(f + kNumOpciones - 1 - k + kNumOpciones) % kNumOpciones];
        g->SetElementoFijo(kElementos[k], kPagina, c.imagen, 42, 34, true, c.x, c.y, 100, c.escala);
    }
    if (llega) g->Destello(kElementos[kNumOpciones - 1]);
    g->SetSiempreIluminado(kElementos[kNumOpciones - 1], true);
}

void CVentanaCampanas::Update() {
    Disposicion();
    CVentanaMenu::Update();
    if (!m_bEmpezando) {
        PasoCarrusel();
        return;
    }
    if (--m_cuenta > 0) return;
    // Cleared before Arranca, so that if the mission turns out to be absent the page accepts keys
    // and clicks again.
    m_bEmpezando = false;
    if (GetDueno()) GetDueno()->SetMusicaMenu(false);
    Arranca();
}

void CVentanaCampanas::Elige(int32_t fila) {
    if (m_jugar->m_bVisible) return;
    // When the mouse leads, the argument is replaced by the row under m_ultimaY.
    if (!m_bTeclado) fila = (m_ultimaY - kRectLista.y) / 30;
    if (fila < 0) fila = 0;
    if (fila > kNumOpciones - 1) return;
    const CItemLista* item = m_lista->GetItem(fila);
    if (!item || item->m_bDesactivado) return;
    // Mouse movement calls this repeatedly, so the sound is kept for a real change of row.
    if (fila != m_elegido) PlaySonidoMenu(PackCodigo("SMCC"));
    m_lista->SetSeleccionado(fila);
    m_elegido = fila;
}

void CVentanaCampanas::MuestraJugar() {
    m_jugar->m_bVisible = true;
    // Moving over the rows no longer changes the choice while the button shows, so the list's
    // m_bSonidoEncima is off until OcultaJugar turns it back on.
    m_lista->m_bSonidoEncima = false;
}

void CVentanaCampanas::OcultaJugar() {
    m_jugar->m_bVisible = false;
    m_lista->m_bSonidoEncima = true;
}

// Does nothing without a choice or a mission catalogue. Otherwise it only arms the countdown;
// meanwhile Notify and OnTecla ignore starts, which keeps a second Enter from restarting it.
void CVentanaCampanas::Empieza() {
    if (m_elegido == -1 || !g_pCatalogoMisiones) return;
    if (GetDueno()) GetDueno()->SetMusicaMenu(false);
    m_bEmpezando = true;
    m_cuenta = kCuentaInicio;
    CGraficosMenu* g = GetGraficosMenu();
    if (g) {
        g->Destello(kElementoJugar);
        g->SetPagina(26);
    }
    plat::Traza("Menu: campanas: empieza la opcion %d", m_elegido);
}

void CVentanaCampanas::Arranca() {
    const int32_t id = BuscaMisionPorNombre(kMisiones[m_elegido]);
    if (id == -1 || !ExisteFicheroMision(id)) {
        // Back to the page, with the reason.
        plat::Traza("Menu: campanas: la mision %s no esta instalada; no se empieza", kMisiones[m_elegido]);
        // Undoes the page change made by Empieza; hiding the play button then lets Elige work
        // again.
        if (CGraficosMenu* g = GetGraficosMenu()) g->SetPagina(kPagina);
        OcultaJugar();
        ShowMsgBox(CVentanaMsgBox::UN_BOTON, PackCodigo("NOMS"), kPeticionFalta, 0,
                   int32_t(PackCodigo("MBOK")));
        return;
    }
    // Has to come before the briefing opens, because that window finds its campaign from the
    // player's current mission.
    if (g_pPartidaJugador) g_pPartidaJugador->SetMision(id);
    if (!GetDueno()) return;
    if (m_elegido == 0) {
        plat::Traza("Menu: campanas: empieza el tutorial");
        GetDueno()->StartMision(false);
    } else {
        plat::Traza("Menu: campanas: briefing de %s", kMisiones[m_elegido]);
        GetDueno()->AbrirVentana(IPantallaMenu::VM_BRIEFING);
    }
}

void CVentanaCampanas::Notify(void* fuente, int32_t codigo, int32_t) {
    // Handled ahead of the blocked test, so focus is restored even while the page is blocked.
    if (fuente == this) {
        RestoreFoco();
        return;
    }
    if (m_bEmpezando || IsBloqueada()) return;
    // The first click on a row brings up the play button, and later clicks change the choice with
    // the button still showing. A selection of -1 keeps the previous choice.
    if (fuente == m_lista && codigo == NOTIFICA_CLIC_FILA) {
        if (m_jugar->m_bVisible)
            Elige(m_lista->GetSeleccion());
        else
            MuestraJugar();
        // The click's row is the choice.
        m_elegido = m_lista->GetSeleccion() >= 0 ? m_lista->GetSeleccion() : m_elegido;
        if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(kElementoLista);
    } else if (fuente == m_jugar && codigo == NOTIFICA_CLIC) {
        Empieza();
    }
}

bool CVentanaCampanas::OnTecla(int32_t contexto, const CEventoEntrada& evento) {
    if (m_bEmpezando || IsBloqueada()) return false;
    if (evento.codigo == EV_TECLA_ABAJO && evento.modificadores == 0) {
        switch (evento.teclaX) {
        case 13:
            // The first Enter shows the play button and gives it the focus; the second starts the
            // option.
            if (!m_jugar->m_bVisible) {
                MuestraJugar();
                SetFocoNavegable(m_jugar);
                if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(kElementoLista);
            } else {
                Empieza();
            }
            return false;
        case 27:
            // Escape goes back one step at a time: it hides the play button first and leaves the
            // page on the next press.
            if (m_jugar->m_bVisible)
                OcultaJugar();
            else if (GetDueno())
                GetDueno()->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
            return true;
        case 38:
        case 40: {
            const int32_t sel = m_lista->GetSeleccion();
            if (evento.teclaX == 38 ? sel <= 0 : sel >= kNumOpciones - 1) break;
            // The button must be hidden first, since Elige returns at once while it shows;
            // m_bTeclado then makes Elige use the row it is given.
            OcultaJugar();
            m_bTeclado = true;
            const int32_t paso = evento.teclaX == 38 ? -1 : 1;
            int32_t fila = sel + paso;
            // Skips disabled rows without leaving 0 to 3. Going down from 1 with row 2 disabled
            // lands on 3; if 3 is disabled as well, the selection stays at 1.
            while (fila > 0 && fila < kNumOpciones - 1 && m_lista->GetItem(fila)->m_bDesactivado)
                fila += paso;
            if (m_lista->GetItem(fila)->m_bDesactivado) fila = sel;
            Elige(fila);
            return true;
        }
        // No button leads to the difficulty or the decorations: their keys do.
        case 'D':
            if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_DIFICULTAD);
            return true;
        case 'C':
            if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_CONDECORACIONES);
            return true;
        default:
            break;
        }
    }
    return CVentanaMenu::OnTecla(contexto, evento);
}

bool CVentanaCampanas::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    // The right button steps back in the same way as Escape.
    if (evento.codigo == EV_BOTON2_ABAJO) {
        if (m_jugar->m_bVisible)
            OcultaJugar();
        else if (GetDueno())
            GetDueno()->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
        return true;
    }
    if (evento.codigo == EV_RATON_MOVER) {
        const int32_t x = evento.teclaX, y = evento.repeticionY;
        if (x >= kRectLista.x && x < kRectLista.x + kRectLista.ancho && y >= kRectLista.y &&
            y < kRectLista.y + kRectLista.alto) {
            // The row and m_bTeclado must be stored before Elige, which works out the row from
            // them; the 0 passed to it is not used.
            m_ultimaY = y;
            m_bTeclado = false;
            Elige(0);
        }
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}
