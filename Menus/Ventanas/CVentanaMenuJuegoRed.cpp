// The network in-game menu window: its three buttons, the yes/no question in a row, keys and actions.
#include "Menus/Ventanas/CVentanaMenuJuegoRed.h"

#include "Menus/CGraficosMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Runs the three-button menu of a network game on top of the shared question window. Init creates
// the buttons and links them to the base, OnAbrir decides whether restart is offered, and the base
// calls OnBoton, OnSi and Atras for presses, answers and leaving. The texts follow the order of
// Boton, which puts yes and no straight after the menu buttons.
constexpr const char* kTextos[CVentanaMenuJuegoRed::NUM_BOTONES] = {"EXGA", "RSTA", "MOPT", "MBSI", "MBNO"};
} // namespace

int32_t CVentanaMenuJuegoRed::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                   const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) {
        CVentanaMenu::Destroy();
        return 1;
    }
    for (int32_t i : {SI, NO, SALIR, REINICIAR, OPCIONES})
        m_lista[i] = CreaBoton(kTextos[i], true);
    EnlazaBotones(m_lista, kNumMenu, SALIR, REINICIAR, kFilaSalir, kPagina, kPrimerElemento);
    Navegacion();
    Disposicion();
    return 0;
}

void CVentanaMenuJuegoRed::Destroy() {
    // Must precede the clearing below, as the base still reaches the buttons through this same
    // array.
    CVentanaMenuPregunta::Destroy();
    for (CBotonImagen*& b : m_lista)
        b = nullptr;
}

void CVentanaMenuJuegoRed::Navegacion() {
    ClearNavegables();
    AddNavegable(m_lista[SALIR]);
    // Keeps the arrow keys off a restart button that is not shown. With no owner the restart
    // counts as allowed.
    if (IsReinicioPermitido()) AddNavegable(m_lista[REINICIAR]);
    AddNavegable(m_lista[OPCIONES]);
}

void CVentanaMenuJuegoRed::Disposicion() {
    if (!m_lista[0]) return;
    for (int32_t i = 0; i < kNumMenu; i++)
        m_lista[i]->SetRectCentro(412, kFilas[i], 225, 35);
    if (CGraficosMenu* g = GetGraficosMenu())
        for (int32_t i = 0; i < kNumMenu; i++)
            g->SetElementoBoton(kPrimerElemento + i, kPagina, m_lista[i], 15, m_lista[i]->m_bActivo ? 38 : -1, 32,
                                true, 412, kFilas[i], 100, 1.0f);
    DisposicionPregunta(33, 34);
}

void CVentanaMenuJuegoRed::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    Disposicion();
}

void CVentanaMenuJuegoRed::Update() {
    CVentanaMenuPregunta::Update();
    Disposicion();
}

void CVentanaMenuJuegoRed::OnAbrir() {
    SetRect({0, 0, 800, 600});
    ReiniciaConfirmacion();
    m_lista[SALIR]->m_bVisible = m_lista[OPCIONES]->m_bVisible = true;
    // Has to come after ReiniciaConfirmacion: closing a restart question left open makes that
    // button visible again, even where restarting is not allowed.
    m_lista[REINICIAR]->m_bVisible = IsReinicioPermitido();
    SetFocoNavegable(m_lista[SALIR]);
    if (GetDueno()) GetDueno()->SetCursorDibujado(true);
    PlaySonidoMenu(PackCodigo("SMTM"));
    plat::Traza("Menu de la partida en red: abierto%s", IsReinicioPermitido() ? "" : " (sin reinicio)");
}

void CVentanaMenuJuegoRed::OnBoton(int32_t boton) {
    if (boton == SALIR || boton == REINICIAR) {
        PideConfirmacion(boton == SALIR ? kFilaSalir : kFilaReiniciar);
        // Moves yes and no to the new row now instead of at the next Update.
        Disposicion();
    } else if (boton == OPCIONES && GetDueno()) {
        GetDueno()->AbrirVentanaJuego(IPantallaMenu::VJ_OPCIONES);
    }
}

void CVentanaMenuJuegoRed::OnSi(int32_t fila) {
    IPantallaMenu* dueno = GetDueno();
    if (!dueno) return;
    // Only 261 and 302 are ever asked about, so any row but the first means restart for everyone.
    if (fila == kFilaSalir)
        dueno->AbandonarPartida();
    else
        dueno->ReiniciarRed();
}

bool CVentanaMenuJuegoRed::Atras(bool) {
    // A question opened in this very frame closes, and the key or button leaves the menu as well.
    const bool recien = m_bEmpezando;
    // The flag is copied first because AcabaConfirmacion clears it. A question that has been
    // through an Update just closes and the menu stays; with no question, or one asked since the
    // last Update, the game comes back.
    if ((!AcabaConfirmacion() || recien) && GetDueno()) GetDueno()->VolverAlJuego();
    return true;
}
