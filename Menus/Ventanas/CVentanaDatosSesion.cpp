// The settings window: the host's arrows over the mission and the rules, the players (a double click
// on one asks whether to send him away), the chat, and the host's start.
#include "Menus/Ventanas/CVentanaDatosSesion.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CVestibuloRed.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Textos/CTablaTextos.h"

#include <algorithm>
#include <string>

namespace {
// Both tables are indexed by the window's button constants, so their order must follow them. The
// mission buttons have no text code, since Init gives them "<" and ">".
constexpr const char* kTextos[CVentanaDatosSesion::NUM_BOTONES] = {"STAR", "MCCN", "", ""};
// The page elements that SetRect ties to the buttons and OnBoton flashes.
constexpr int32_t kElementos[CVentanaDatosSesion::NUM_BOTONES] = {131, 132, 134, 135};
constexpr int32_t kFilas = 7;

// Widens char by char with no change of encoding, which is enough for the ASCII digits and signs
// appended to the labels, such as ":15".
std::u16string Ancho(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}
// A code with no text gives an empty string, so callers can append to the result without a check.
std::u16string Texto(const char* codigo) {
    const char16_t* t = TextoGlobal(PackCodigo(codigo));
    return t ? t : u"";
}
// Where setting a's arrows and label lie: three on the left column, three on the right.
int32_t ColumnaX(int32_t a) {
    return a < 3 ? 88 : 438;
}
// Setting 4 is in the right column, second row: x 438, y 257 + 34 * 1 = 291.
int32_t FilaY(int32_t a) {
    return 257 + 34 * (a % 3);
}
} // namespace

// Creates the buttons once the base lobby window is ready; if that fails it returns 1 and none
// exist. SetRect must come last, because it places the buttons made here.
int32_t CVentanaDatosSesion::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                  const CRectangulo& rect) {
    if (InitVestibulo(dueno, tipoDueno, nombre, rect, true, "MFSR") != 0) return 1;
    SetPosicionChat(274, 450);
    for (int32_t i = 0; i < NUM_BOTONES; ++i)
        m_botones[i] = i == MISION_ANTERIOR || i == MISION_SIGUIENTE ? CreaBotonTexto(i == MISION_ANTERIOR ? u"<" : u">")
                                                                     : CreaBoton(kTextos[i], true);
    // The arrows go in pairs, back at 2 * a and forward at 2 * a + 1 for setting a. GetFlecha and
    // OnBoton rely on this order.
    for (int32_t i = 0; i < NUM_FLECHAS; ++i)
        m_flechas[i] = CreaBotonTexto(i % 2 ? u">" : u"<");
    SetRect(rect);
    return 0;
}

// Only clears the pointers and deletes no button itself. With m_botones[0] null, a later SetRect
// stops before touching the buttons.
void CVentanaDatosSesion::Destroy() {
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    for (CBotonImagen*& b : m_flechas)
        b = nullptr;
    CVentanaVestibulo::Destroy();
}

// Setting 4 forward is m_flechas[9]; a setting out of range gives null.
CBotonImagen* CVentanaDatosSesion::GetFlecha(int32_t ajuste, bool siguiente) const {
    if (ajuste < 0 || ajuste >= CAjustesVestibulo::NUM_AJUSTES) return nullptr;
    return m_flechas[2 * ajuste + (siguiente ? 1 : 0)];
}

void CVentanaDatosSesion::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    // Before Init has created the buttons there is nothing to place; Init calls SetRect again
    // afterwards.
    if (!m_botones[0]) return;
    ColocaTitulo(111, kPagina);
    m_botones[CONFIRMA]->SetRectCentro(280, 410, 225, 25);
    m_botones[CANCELA]->SetRectCentro(520, 410, 225, 25);
    m_botones[MISION_ANTERIOR]->SetRectCentro(235, 372, 23, 37);
    m_botones[MISION_SIGUIENTE]->SetRectCentro(565, 372, 23, 37);
    for (int32_t a = 0; a < CAjustesVestibulo::NUM_AJUSTES; ++a) {
        GetFlecha(a, false)->SetRectCentro(ColumnaX(a), FilaY(a), 16, 25);
        GetFlecha(a, true)->SetRectCentro(ColumnaX(a) + 269, FilaY(a), 16, 25);
    }
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    // The centres repeat those given to SetRectCentro above; move both together or the picture and
    // the clickable area part.
    g->SetElementoBoton(kElementos[CONFIRMA], kPagina, m_botones[CONFIRMA], 15, 39, 32, true, 280, 410, 100, 1.0f);
    g->SetElementoBoton(kElementos[CANCELA], kPagina, m_botones[CANCELA], 15, 40, 32, true, 520, 410, 100, 1.0f);
    g->SetElementoBoton(kElementos[MISION_ANTERIOR], kPagina, m_botones[MISION_ANTERIOR], 4, -1, 5, true, 235, 372,
                        100, 1.0f);
    g->SetElementoBoton(kElementos[MISION_SIGUIENTE], kPagina, m_botones[MISION_SIGUIENTE], 2, -1, 3, true, 565,
                        372, 100, 1.0f);
    // Each setting takes its arrow elements in steps of three: 113 and 114 for setting 0, 128 and
    // 129 for setting 5. OnBoton works out the same numbers to flash them.
    for (int32_t a = 0; a < CAjustesVestibulo::NUM_AJUSTES; ++a) {
        g->SetElementoBoton(113 + 3 * a, kPagina, GetFlecha(a, false), 8, -1, 9, true, ColumnaX(a), FilaY(a), 100,
                            1.0f);
        g->SetElementoBoton(114 + 3 * a, kPagina, GetFlecha(a, true), 6, -1, 7, true, ColumnaX(a) + 269, FilaY(a),
                            100, 1.0f);
    }
}

// Prefers the catalogue's title, and falls back to the mission's plain name when it has no title
// code or the title is empty. An unknown id, or no catalogue, shows "?".
std::u16string CVentanaDatosSesion::GetNombreMision(int32_t id) {
    const CMisionCatalogo* m = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(id) : nullptr;
    if (!m) return u"?";
    if (m->codigoTitulo != 0 && !m->titulo.empty()) return m->titulo;
    return std::u16string(m->nombre.begin(), m->nombre.end());
}

// Looks for the nearest TM_SINGLE_PRINCIPAL mission on the asked side of id, skipping other types.
// It does not wrap: at either end the same id comes back, so the arrow changes nothing.
int32_t CVentanaDatosSesion::SiguienteMision(int32_t id, bool adelante) {
    const CCatalogoMisiones* c = g_pCatalogoMisiones;
    if (!c || c->GetNumMisiones() == 0) return id;
    // An id that is not in the catalogue starts just outside it, so the search forward begins at
    // index 0 and the one backward at the last.
    int32_t actual = adelante ? -1 : c->GetNumMisiones();
    for (int32_t i = 0; i < c->GetNumMisiones(); ++i)
        if (c->GetMisionPorIndice(i)->id == id) actual = i;
    for (int32_t i = actual + (adelante ? 1 : -1); i >= 0 && i < c->GetNumMisiones(); i += adelante ? 1 : -1) {
        const CMisionCatalogo* m = c->GetMisionPorIndice(i);
        if (m && m->tipo == TM_SINGLE_PRINCIPAL) return m->id;
    }
    return id;
}

std::u16string CVentanaDatosSesion::GetTextoAjuste(int32_t a) const {
    const CAjustesVestibulo& s = Vestibulo().GetAjustes();
    const int32_t v = s.Get(a);
    static constexpr const char* kModos[3] = {"MMO1", "MMO2", "MMO3"};
    static constexpr const char* kFines[3] = {"MFI1", "MFI3", "MFI4"};
    static constexpr int32_t kMinutos[4] = {5, 10, 15, 30};
    switch (a) {
    case CAjustesVestibulo::MODO:
        return Texto(kModos[std::clamp(v, 0, 2)]);
    case CAjustesVestibulo::VARIANTE:
        return Texto(v ? "MTJ2" : "MTJ1");
    case CAjustesVestibulo::EQUIPOS:
        return Texto(v ? "MDI2" : "MDI1");
    case CAjustesVestibulo::FIN:
        // Values 3 to 6 are time limits: 5 takes kMinutos[2] and shows the "MFI2" text with ":15".
        // This test must precede the clamp, which would turn them all into "MFI4".
        if (v >= 3 && v <= 6) return Texto("MFI2") + Ancho(":" + std::to_string(kMinutos[v - 3]));
        return Texto(kFines[std::clamp(v, 0, 2)]);
    case CAjustesVestibulo::JUGADORES:
        // Players in the list against the setting's value, as in ":3/8".
        return Texto("MPS2") + Ancho(":" + std::to_string(GetPartidaRed().GetNumJugadoresLista()) + "/" +
                                      std::to_string(v));
    case CAjustesVestibulo::BANDOS:
        return Texto("MPS1") + Ancho(":" + std::to_string(v));
    default:
        return {};
    }
}

void CVentanaDatosSesion::OnAbrir() {
    AbreVestibulo();
    m_filaEncima = -1;
    m_expulsion = -1;
    m_scrollJugadores = 0;
    CVestibuloRed& v = Vestibulo();
    m_host = v.IsHost();
    if (m_host) {
        // The host starts from the player's current mission, else the catalogue's first.
        CamposRed::CSesion d = v.GetDatos();
        const int32_t actual = g_pPartidaJugador ? g_pPartidaJugador->GetMision() : -1;
        d.mision = actual >= 0 && g_pCatalogoMisiones && g_pCatalogoMisiones->FindMision(actual)
                       ? actual
                       : SiguienteMision(-1);
        // SiguienteMision hands back the -1 it was given when no mission fits; the session data
        // gets 0 instead of a negative id.
        if (d.mision < 0) d.mision = 0;
        v.SetDatos(d);
    }
    // A client's focus goes to cancel, because Update hides the start button from him.
    SetFocoNavegable(m_host ? m_botones[CONFIRMA] : m_botones[CANCELA]);
    plat::Traza("Vestibulo: ventana de datos (%s)", m_host ? "anfitrion" : "cliente");
}

void CVentanaDatosSesion::Update() {
    if (!Bombea()) return;
    CVestibuloRed& v = Vestibulo();
    // Read again on each update, so the buttons and the checks in OnBoton follow a change of host.
    m_host = v.IsHost();
    // Only the host has the start and the arrows; the others see the values.
    m_botones[CONFIRMA]->m_bVisible = m_botones[MISION_ANTERIOR]->m_bVisible = m_botones[MISION_SIGUIENTE]->m_bVisible =
        m_host;
    for (CBotonImagen* f : m_flechas)
        f->m_bVisible = m_host;
    // The lobby has passed to choosing units: the unit type, 0 to 2, picks the next window.
    // Nothing more is updated here after the switch.
    if (v.GetFase() == CVestibuloRed::UNIDADES && GetDueno()) {
        static constexpr int32_t kSiguiente[3] = {IPantallaMenu::VM_UNO_POR_EQUIPO, VM_EQUIPOS, VM_CHUSMAS};
        GetDueno()->AbrirVentana(kSiguiente[v.GetTipoUnidades()]);
        return;
    }
    const int32_t n = GetPartidaRed().GetNumJugadoresLista();
    // Only the colour changes with too few or too many players. The button still answers, and
    // OnBoton then tells the host why the game cannot start.
    m_botones[CONFIRMA]->SetColor(n <= 1 || n > v.GetDatos().maxJugadores ? kColorInactivo : kColorBoton);
    CVentanaMenu::Update();
}

int32_t CVentanaDatosSesion::PasoFilas() const {
    // The names are drawn in the menu font: a row is its line's height.
    const CFuente* f = FuenteMenu();
    // At least 10 even without a font, which also keeps FilaBajo's division away from zero.
    return std::max(10, f ? f->GetAltoLinea() : 10);
}

// Gives the visible row, 0 to 6, or -1 outside the list; callers add m_scrollJugadores to reach
// the player. The row may have nobody in it, so GetJugador's result has to be checked.
int32_t CVentanaDatosSesion::FilaBajo(int32_t x, int32_t y) const {
    if (x < kJugadoresX + 1 || x > kJugadoresFin) return -1;
    const int32_t fila = (y - kJugadoresY) / PasoFilas();
    if (y < kJugadoresY - PasoFilas() || fila >= kFilas) return -1;
    // The names are drawn 10 pixels above their row's y, so a point up to one row height above
    // kJugadoresY still counts as row 0.
    return std::max(fila, 0);
}

void CVentanaDatosSesion::DrawTextos(CSuperficieDibujo* superficie) {
    const CVestibuloRed& v = Vestibulo();
    // While still joining, dots take the place of the settings, the mission and the players.
    if (v.GetFase() == CVestibuloRed::UNIENDO) {
        DrawTexto(superficie, 150, 230, kColorBoton, u"...");
        return;
    }
    for (int32_t a = 0; a < CAjustesVestibulo::NUM_AJUSTES; ++a)
        DrawTexto(superficie, (a < 3 ? 110 : 460) + 10, FilaY(a) - 10, kColorBoton, GetTextoAjuste(a).c_str());
    DrawTexto(superficie, 250, 362, kColorBoton, GetNombreMision(v.GetDatos().mision).c_str());
    const CPartidaRed& p = GetPartidaRed();
    const int32_t paso = PasoFilas();
    // Rows beyond the end of the list get no player and stay blank; names are cut to 15
    // characters.
    for (int32_t i = 0; i < kFilas; ++i)
        if (const CPartidaRed::CJugadorLista* j = p.GetJugador(i + m_scrollJugadores))
            DrawTexto(superficie, kJugadoresX, kJugadoresY + i * paso - 10, i == m_filaEncima ? 0xffffffffu : kColorBoton,
                      j->nombre.substr(0, 15).c_str());
}

bool CVentanaDatosSesion::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    // Done before the blocked check, so the highlighted row follows the mouse even then.
    m_filaEncima = FilaBajo(evento.teclaX, evento.repeticionY);
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_BOTON1_DOBLE && m_filaEncima >= 0) {
        const CPartidaRed::CJugadorLista* j = GetPartidaRed().GetJugador(m_filaEncima + m_scrollJugadores);
        CVestibuloRed& v = Vestibulo();
        // Only the host may send a player away, and never himself. For anyone else the double
        // click on a row is taken without effect.
        if (v.IsHost() && j && v.GetSesion() && j->id != v.GetSesion()->GetJugadorLocal()) {
            // The id is kept, not the row, so the answer still names the same player if the list
            // shifts meanwhile.
            m_expulsion = j->id;
            plat::Traza("Vestibulo: se pregunta si expulsar al jugador %d", j->id);
            ShowMsgBox(CVentanaMsgBox::SI_NO, PackCodigo("MCWK"), kPeticionExpulsa, CVentanaMsgBox::RES_DERECHO);
        }
        return true;
    }
    return CVentanaVestibulo::OnMouse(contexto, evento);
}

void CVentanaDatosSesion::Notify(void* fuente, int32_t codigo, int32_t valor) {
    if (fuente == this && codigo == kPeticionExpulsa) {
        // The left answer confirms. Either answer then clears the pending id, so it cannot be used
        // for a later question.
        if (m_resultadoMsgBox == CVentanaMsgBox::RES_IZQUIERDO && m_expulsion != -1) Vestibulo().Expulsa(m_expulsion);
        if (m_resultadoMsgBox == CVentanaMsgBox::RES_IZQUIERDO || m_resultadoMsgBox == CVentanaMsgBox::RES_DERECHO)
            m_expulsion = -1;
        RestoreFoco();
        return;
    }
    CVentanaVestibulo::Notify(fuente, codigo, valor);
}

void CVentanaDatosSesion::OnBoton(void* fuente) {
    CVestibuloRed& v = Vestibulo();
    // Arrow 7 is setting 3 forward: 7 / 2 = 3, 7 % 2 = 1, and its element is 113 + 9 + 1 = 123.
    for (int32_t a = 0; a < NUM_FLECHAS; ++a)
        if (fuente == m_flechas[a]) {
            if (!m_host) return;
            Destella(113 + 3 * (a / 2) + a % 2);
            v.CambiaAjuste(a / 2, a % 2 == 1);
            return;
        }
    for (int32_t i = 0; i < NUM_BOTONES; ++i) {
        if (fuente != m_botones[i]) continue;
        // Cancel is the one button that also works for clients.
        if (i != CANCELA && !m_host) return;
        Destella(kElementos[i]);
        // A copy: a new mission takes effect only through SetDatos.
        CamposRed::CSesion d = v.GetDatos();
        switch (i) {
        case MISION_ANTERIOR:
        case MISION_SIGUIENTE:
            d.mision = SiguienteMision(d.mision, i == MISION_SIGUIENTE);
            v.SetDatos(d);
            break;
        case CONFIRMA:
            // The two refusals get a notice. Any other result shows nothing here; Update opens the
            // next window when the lobby's phase changes.
            switch (v.ConfirmaDatos()) {
            case CVestibuloRed::SOLO:
                Avisa("MCWM");
                break;
            case CVestibuloRed::DEMASIADOS:
                Avisa("MCWN");
                break;
            default:
                break;
            }
            break;
        case CANCELA:
            Sale();
            break;
        }
        return;
    }
}
