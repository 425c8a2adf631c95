// The session list window: its rows, the refresh, creating and joining.
#include "Menus/Ventanas/CVentanaSesiones.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CPerfiles.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CVestibuloRed.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <cstdio>

namespace {
// Shows the network sessions found by the lobby and lets the player create one, join one or leave.
// Update runs the lobby and asks for a fresh list at intervals, while the rows are read from the
// lobby's session object each time they are drawn, so no copy is kept here. Keys, mouse and
// buttons all end in Crear, Unir or Sale. These open the next window on success, or show a notice
// and stay when the lobby reports a failure.
constexpr const char* kTextos[CVentanaSesiones::NUM_BOTONES] = {"CREA", "UNIR", "REFR", "MCCN"};
// Same order as kTextos and the buttons; OnBoton flashes the element that SetRect registered under
// this number.
constexpr int32_t kElementos[CVentanaSesiones::NUM_BOTONES] = {107, 108, 110, 109};
constexpr int32_t kListaX = 200, kListaY = 250, kAltoFila = 22;

// The active profile's name, or JUGADOR when there is no such profile or its name is empty, so the
// lobby is not given an empty name.
std::u16string NombrePerfil() {
    const int32_t id = AsientaPerfilActivo();
    const CPerfil* p = g_pPerfiles ? g_pPerfiles->GetPerfil(id) : nullptr;
    return p && !p->nombre.empty() ? p->nombre : std::u16string(u"JUGADOR");
}
} // namespace

int32_t CVentanaSesiones::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                               const CRectangulo& rect) {
    if (InitVestibulo(dueno, tipoDueno, nombre, rect, false, "MSES") != 0) return 1;
    for (int32_t i = 0; i < NUM_BOTONES; ++i)
        m_botones[i] = CreaBoton(kTextos[i], true);
    // Placed again once the buttons exist, because SetRect stops after the base's part while the
    // first one is null.
    SetRect(rect);
    return 0;
}

void CVentanaSesiones::Destroy() {
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    CVentanaVestibulo::Destroy();
}

void CVentanaSesiones::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    if (!m_botones[0]) return;
    ColocaTitulo(105, kPagina);
    const int32_t x[NUM_BOTONES] = {250, 550, 250, 550};
    const int32_t y[NUM_BOTONES] = {480, 480, 530, 530};
    CGraficosMenu* g = GetGraficosMenu();
    for (int32_t i = 0; i < NUM_BOTONES; ++i) {
        m_botones[i]->SetRectCentro(x[i], y[i], 225, 35);
        if (g)
            g->SetElementoBoton(kElementos[i], kPagina, m_botones[i], 15, 38, 32, true, x[i], y[i], 100,
                                1.0f);
    }
}

int32_t CVentanaSesiones::GetNumFilas() const {
    // Sessions beyond kFilas are neither drawn nor selectable.
    return std::min(Vestibulo().GetNumSesiones(), kFilas);
}

void CVentanaSesiones::SetSeleccion(int32_t n) {
    const int32_t filas = GetNumFilas();
    // The empty list is handled apart because std::clamp needs its upper bound not below the
    // lower, and filas - 1 would be -1. With 3 rows, 5 becomes 2 and -1 becomes 0.
    m_seleccion = filas == 0 ? 0 : std::clamp(n, 0, filas - 1);
}

// Gives the name followed by players and maximum, as in "Name 2/4". A bad index, no session object
// or a failed read gives an empty text.
std::u16string CVentanaSesiones::GetTextoFila(int32_t n) const {
    CSesionDirectPlay::CSesionRegistro r;
    const CVestibuloRed& v = Vestibulo();
    if (n < 0 || n >= GetNumFilas() || !v.GetSesion() || v.GetSesion()->GetSesion(n, &r) != 0) return {};
    // The name is outside text: it is shown as it is, never used as a format.
    std::u16string t = r.nombre;
    char cuenta[32];
    std::snprintf(cuenta, sizeof(cuenta), " %d/%d", r.jugadores, r.maxJugadores);
    // Digits, a space and a slash are plain ASCII, so each char widens directly.
    for (const char* c = cuenta; *c; ++c)
        t.push_back(char16_t(*c));
    return t;
}

void CVentanaSesiones::OnAbrir() {
    SetRect({0, 0, 800, 600});
    // Makes the first Update ask for the list at once instead of waiting a full interval.
    m_cuenta = 0;
    SetFocoNavegable(m_botones[CREA]);
    const CVestibuloRed::EAviso a = Vestibulo().TomaAviso();
    plat::Traza("Vestibulo: lista de sesiones (aviso %d)", int32_t(a));
    // A session lost on the way here shows the connection-lost notice over the window (DrawLobby), not a box.
    if (a == CVestibuloRed::AVISO_UNION_FALLIDA)
        Avisa("ECON");
    else if (a == CVestibuloRed::AVISO_EXPULSADO)
        Avisa("MEXP");
    else if (a == CVestibuloRed::AVISO_TARDONES)
        Avisa("TARD");
}

void CVentanaSesiones::Update() {
    CVestibuloRed& v = Vestibulo();
    v.Update();
    // After a refresh the counter restarts at kRefresco, so the next one comes that many updates
    // later.
    if (--m_cuenta <= 0) {
        m_cuenta = kRefresco;
        v.Refresca();
    }
    // The list may have shrunk since the last update; this pulls the selection back onto an
    // existing row.
    SetSeleccion(m_seleccion);
    CVentanaMenu::Update();
}

void CVentanaSesiones::DrawTextos(CSuperficieDibujo* superficie) {
    for (int32_t i = 0; i < GetNumFilas(); ++i) {
        const std::u16string t = GetTextoFila(i);
        // Rows are 22 pixels apart: the third, i = 2, is at y 294. OnMouse reverses this sum, so
        // both must use the same constants.
        DrawTexto(superficie, kListaX, kListaY + i * kAltoFila, i == m_seleccion ? 0xffe7e7ce : kColorBoton,
                  t.c_str());
    }
}

void CVentanaSesiones::Crear() {
    if (Vestibulo().Crea(NombrePerfil()) != CVestibuloRed::OK) {
        Avisa("ECON");
        return;
    }
    if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_DATOS_SESION);
}

void CVentanaSesiones::Unir() {
    // With no rows m_seleccion is still 0, which would name a session that does not exist.
    if (GetNumFilas() == 0) return;
    const int32_t r = Vestibulo().Une(m_seleccion, NombrePerfil());
    // A version mismatch has its own notice; other failures share the connection one.
    if (r == CVestibuloRed::VERSION_DISTINTA)
        Avisa("VJUI");
    else if (r != CVestibuloRed::OK)
        Avisa("ECON");
    else if (GetDueno())
        GetDueno()->AbrirVentana(IPantallaMenu::VM_DATOS_SESION);
}

void CVentanaSesiones::Sale() {
    // The lobby is disconnected before the connection window opens.
    Vestibulo().Desconecta();
    if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_CONEXION);
}

bool CVentanaSesiones::OnTecla(int32_t contexto, const CEventoEntrada& evento) {
    (void)contexto;
    if (IsBloqueada()) return false;
    // Tested before the modifier check below, so a capital C typed with Shift works too.
    if (evento.codigo == EV_CARACTER && (evento.teclaX == 'c' || evento.teclaX == 'C')) {
        Crear();
        return true;
    }
    if (evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        Unir();
        return true;
    case 27:
        Sale();
        return true;
    case 38:
        // SetSeleccion limits the result, so the arrows stop at either end instead of wrapping
        // round.
        SetSeleccion(m_seleccion - 1);
        return true;
    case 40:
        SetSeleccion(m_seleccion + 1);
        return true;
    default:
        return false;
    }
}

bool CVentanaSesiones::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (!IsBloqueada() && (evento.codigo == EV_BOTON1_ABAJO || evento.codigo == EV_BOTON1_DOBLE)) {
        // For mouse events teclaX holds x and repeticionY holds y. At y 295 the row is 45 / 22 =
        // 2. Division truncates towards zero, so y 240 would also give row 0, hence the separate
        // test against kListaY.
        const int32_t fila = (evento.repeticionY - kListaY) / kAltoFila;
        if (evento.teclaX >= kListaX - 20 && evento.teclaX < 600 && evento.repeticionY >= kListaY &&
            fila < GetNumFilas()) {
            SetSeleccion(fila);
            // The row is selected first, so a double click joins the one under the pointer.
            if (evento.codigo == EV_BOTON1_DOBLE) Unir();
            return true;
        }
    }
    return CVentanaVestibulo::OnMouse(contexto, evento);
}

void CVentanaSesiones::OnBoton(void* fuente) {
    for (int32_t i = 0; i < NUM_BOTONES; ++i) {
        if (fuente != m_botones[i]) continue;
        // The flash comes before the action, which may open another window.
        Destella(kElementos[i]);
        switch (i) {
        case CREA:
            Crear();
            break;
        case UNIR:
            Unir();
            break;
        case REFR:
            Vestibulo().Refresca();
            break;
        case CANCELA:
            Sale();
            break;
        }
        return;
    }
}
