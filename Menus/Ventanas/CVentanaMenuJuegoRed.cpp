// The network in-game menu window: its three buttons, the yes/no question in a row, keys and actions.
#include "Menus/Ventanas/CVentanaMenuJuegoRed.h"

#include "Menus/CGraficosMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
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
        m_botones[i] = CreaBoton(kTextos[i], true);
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
    m_fila = kFilaSalir;
    m_bOcultarFila = false;
    Navegacion();
    Disposicion();
    return 0;
}

void CVentanaMenuJuegoRed::Destroy() {
    // The asking button is not a child while the question is open: give it back to be deleted.
    if (IsConfirmando() && !IsHijo(BotonDeFila())) AddHijo(BotonDeFila());
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    CVentanaMenu::Destroy();
}

void CVentanaMenuJuegoRed::Navegacion() {
    ClearNavegables();
    AddNavegable(m_botones[SALIR]);
    if (IsReinicioPermitido()) AddNavegable(m_botones[REINICIAR]);
    AddNavegable(m_botones[OPCIONES]);
}

void CVentanaMenuJuegoRed::Disposicion() {
    if (!m_botones[0]) return;
    for (int32_t i = 0; i < kNumMenu; i++)
        m_botones[i]->SetRectCentro(412, kFilas[i], 225, 35);
    m_botones[SI]->SetRectCentro(300, m_fila, 225, 35);
    m_botones[NO]->SetRectCentro(520, m_fila, 225, 35);
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    for (int32_t i = 0; i < kNumMenu; i++)
        g->SetElementoBoton(kPrimerElemento + i, kPagina, m_botones[i], 15, m_botones[i]->m_bActivo ? 38 : -1, 32,
                            true, 412, kFilas[i], 100, 1.0f);
    g->SetElementoBoton(kPrimerElemento + SI, kPagina, m_botones[SI], 15, m_botones[SI]->m_bVisible ? 39 : -1, 33,
                        true, 300, m_fila, 100, 1.0f);
    g->SetElementoBoton(kPrimerElemento + NO, kPagina, m_botones[NO], 15, m_botones[NO]->m_bVisible ? 40 : -1, 34,
                        true, 520, m_fila, 100, 1.0f);
}

void CVentanaMenuJuegoRed::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    Disposicion();
}

void CVentanaMenuJuegoRed::Update() {
    if (m_bOcultarFila) {
        // Taken away a frame after the question, so the click that asked it is not the question's.
        BotonDeFila()->m_bVisible = false;
        RemoveHijo(BotonDeFila());
        m_bOcultarFila = false;
    }
    CVentanaMenu::Update();
    Disposicion();
}

void CVentanaMenuJuegoRed::OnAbrir() {
    SetRect({0, 0, 800, 600});
    if (IsConfirmando() && !IsHijo(BotonDeFila())) {
        BotonDeFila()->m_bVisible = true;
        AddHijo(BotonDeFila());
    }
    Navegacion();
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
    m_fila = kFilaSalir;
    m_bOcultarFila = false;
    m_botones[SALIR]->m_bVisible = m_botones[OPCIONES]->m_bVisible = true;
    m_botones[REINICIAR]->m_bVisible = IsReinicioPermitido();
    for (int32_t i = 0; i < kNumMenu; i++)
        m_botones[i]->m_bActivo = true;
    SetFocoNavegable(m_botones[SALIR]);
    if (GetDueno()) GetDueno()->SetCursorDibujado(true);
    PlaySonidoMenu(PackCodigo("SMTM"));
    plat::Traza("Menu de la partida en red: abierto%s", IsReinicioPermitido() ? "" : " (sin reinicio)");
}

void CVentanaMenuJuegoRed::PideConfirmacion(int32_t fila) {
    m_fila = fila;
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = true;
    m_bOcultarFila = true;
    ClearNavegables();
    AddNavegable(m_botones[SI]);
    AddNavegable(m_botones[NO]);
    SetFocoNavegable(m_botones[NO]);
    for (int32_t i = 0; i < kNumMenu; i++)
        m_botones[i]->m_bActivo = false;
    Disposicion();
}

bool CVentanaMenuJuegoRed::CancelaConfirmacion() {
    if (m_bOcultarFila) {
        // Asked in this very frame: the row's button was never taken away.
        m_bOcultarFila = false;
        m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
        for (int32_t i = 0; i < kNumMenu; i++)
            m_botones[i]->m_bActivo = true;
        Navegacion();
        return false;
    }
    if (!IsConfirmando()) return false;
    CBotonImagen* b = BotonDeFila();
    b->m_bVisible = true;
    if (!IsHijo(b)) AddHijo(b);
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
    for (int32_t i = 0; i < kNumMenu; i++)
        m_botones[i]->m_bActivo = true;
    Navegacion();
    SetFocoNavegable(b);
    return true;
}

void CVentanaMenuJuegoRed::Vuelve() {
    if (GetDueno()) GetDueno()->VolverAlJuego();
}

void CVentanaMenuJuegoRed::Notify(void* fuente, int32_t codigo, int32_t) {
    if (IsBloqueada() || codigo != NOTIFICA_CLIC) return;
    IPantallaMenu* dueno = GetDueno();
    for (int32_t i = 0; i < NUM_BOTONES; i++) {
        if (fuente != m_botones[i]) continue;
        if (i < kNumMenu && (!m_botones[i]->m_bActivo || !m_botones[i]->m_bVisible)) return;
        if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(kPrimerElemento + i);
        switch (i) {
        case SALIR:
            PideConfirmacion(kFilaSalir);
            break;
        case REINICIAR:
            PideConfirmacion(kFilaReiniciar);
            break;
        case OPCIONES:
            if (dueno) dueno->AbrirVentanaJuego(IPantallaMenu::VJ_OPCIONES);
            break;
        case SI: {
            const int32_t fila = m_fila;
            CancelaConfirmacion();
            if (!dueno) break;
            if (fila == kFilaSalir)
                dueno->AbandonarPartida();
            else
                dueno->ReiniciarRed();
            break;
        }
        case NO:
            CancelaConfirmacion();
            break;
        }
        return;
    }
}

bool CVentanaMenuJuegoRed::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        return PulsaHijo();
    case 27:
        if (!CancelaConfirmacion()) Vuelve();
        return true;
    case 37:
    case 39:
        if (!IsConfirmando()) return false;
        MoverFoco(40);
        return true;
    case 38:
    case 40:
        if (IsConfirmando()) return false;
        MoverFoco(evento.teclaX);
        return true;
    default:
        return false;
    }
}

bool CVentanaMenuJuegoRed::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_BOTON2_ABAJO) {
        if (!CancelaConfirmacion()) Vuelve();
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}
