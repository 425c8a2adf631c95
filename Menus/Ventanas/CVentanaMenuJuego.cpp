// The in-game menu window: its buttons, the yes/no question, keys and actions.
#include "Menus/Ventanas/CVentanaMenuJuego.h"

#include "Juego/Mision/CPerfiles.h"
#include "Menus/CGraficosMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
constexpr const char* kTextos[CVentanaMenuJuego::NUM_BOTONES] = {"EXGA", "LSGS", "STGA", "RSTA", "LQSG",
                                                                 "SQSG", "MOPT", "MBSI", "MBNO"};
} // namespace

int32_t CVentanaMenuJuego::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) {
        CVentanaMenu::Destroy();
        return 1;
    }
    // Yes and no first: the order of the children is the order of creation.
    for (int32_t i : {SI, NO, SALIR, CARGAR, GUARDAR, REINICIAR, CARGA_RAPIDA, GRABACION_RAPIDA, OPCIONES})
        m_botones[i] = CreaBoton(kTextos[i], true);
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
    NavegacionMenu();
    Disposicion();
    return 0;
}

void CVentanaMenuJuego::Destroy() {
    // The asking button is not a child while the question is open: give it back to be deleted.
    if (IsConfirmando() && !IsHijo(BotonQuePregunta())) AddHijo(BotonQuePregunta());
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    m_filaConfirmacion = kFilaSalir;
    m_bEmpezandoConfirmacion = false;
    CVentanaMenu::Destroy();
}

void CVentanaMenuJuego::NavegacionMenu() {
    ClearNavegables();
    for (int32_t i = 0; i < kNumMenu; i++)
        AddNavegable(m_botones[i]);
}

void CVentanaMenuJuego::Disposicion() {
    if (!m_botones[0]) return;
    const bool anchos = IsBotonesAnchos();
    const int32_t w = anchos ? 324 : 225;
    for (int32_t i = 0; i < kNumMenu; i++)
        m_botones[i]->SetRectCentro(412, kFilas[i], w, 35);
    m_botones[SI]->SetRectCentro(300, m_filaConfirmacion, 225, 35);
    m_botones[NO]->SetRectCentro(520, m_filaConfirmacion, 225, 35);
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    const int32_t base = anchos ? 18 : 15, ilum = anchos ? 43 : 38, destello = anchos ? 35 : 32;
    for (int32_t i = 0; i < kNumMenu; i++) {
        const bool activo = m_botones[i]->m_bActivo && m_botones[i]->m_bVisible;
        g->SetElementoBoton(kPrimerElemento + i, kPagina, m_botones[i], base, activo ? ilum : -1, destello,
                            true, 412, kFilas[i], 100, 1.0f);
    }
    g->SetElementoBoton(kPrimerElemento + SI, kPagina, m_botones[SI], 15, m_botones[SI]->m_bVisible ? 39 : -1,
                        32, true, 300, m_filaConfirmacion, 100, 1.0f);
    g->SetElementoBoton(kPrimerElemento + NO, kPagina, m_botones[NO], 15, m_botones[NO]->m_bVisible ? 40 : -1,
                        32, true, 520, m_filaConfirmacion, 100, 1.0f);
}

void CVentanaMenuJuego::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    Disposicion();
}

void CVentanaMenuJuego::Update() {
    if (m_bEmpezandoConfirmacion) {
        // Taken away a frame after the question, so the click that asked it is not the question's.
        CBotonImagen* b = BotonQuePregunta();
        b->m_bVisible = false;
        RemoveHijo(b);
        m_bEmpezandoConfirmacion = false;
    }
    CVentanaMenu::Update();
    Disposicion();
}

void CVentanaMenuJuego::OnAbrir() {
    SetRect({0, 0, 800, 600});
    AcabaConfirmacion();
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
    m_filaConfirmacion = kFilaSalir;
    m_bEmpezandoConfirmacion = false;
    for (int32_t i = 0; i < kNumMenu; i++)
        m_botones[i]->m_bActivo = true;
    NavegacionMenu();
    SetFocoNavegable(m_botones[SALIR]);
    if (GetDueno()) GetDueno()->SetCursorDibujado(true);
    PlaySonidoMenu(PackCodigo("SMTM"));
    if (g_pPerfiles) g_pPerfiles->Save();
    plat::Traza("Menu del juego: abierto");
}

void CVentanaMenuJuego::PideConfirmacion(int32_t fila) {
    m_filaConfirmacion = fila;
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = true;
    m_bEmpezandoConfirmacion = true;
    ClearNavegables();
    AddNavegable(m_botones[SI]);
    AddNavegable(m_botones[NO]);
    SetFocoNavegable(m_botones[NO]);
    for (int32_t i = 0; i < kNumMenu; i++)
        m_botones[i]->m_bActivo = false;
    Disposicion();
}

bool CVentanaMenuJuego::AcabaConfirmacion() {
    m_bEmpezandoConfirmacion = false;
    if (!IsConfirmando()) return false;
    CBotonImagen* b = BotonQuePregunta();
    b->m_bVisible = true;
    if (!IsHijo(b)) AddHijo(b);
    m_botones[SI]->m_bVisible = m_botones[NO]->m_bVisible = false;
    for (int32_t i = 0; i < kNumMenu; i++)
        m_botones[i]->m_bActivo = true;
    NavegacionMenu();
    SetFocoNavegable(b);
    return true;
}

void CVentanaMenuJuego::Notify(void* fuente, int32_t codigo, int32_t) {
    if (IsBloqueada() || codigo != NOTIFICA_CLIC) return;
    IPantallaMenu* dueno = GetDueno();
    for (int32_t i = 0; i < NUM_BOTONES; i++) {
        if (fuente != m_botones[i]) continue;
        if (i < kNumMenu && !m_botones[i]->m_bActivo) return;
        if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(kPrimerElemento + i);
        switch (i) {
        case SALIR:
            PideConfirmacion(kFilaSalir);
            break;
        case REINICIAR:
            PideConfirmacion(kFilaReiniciar);
            break;
        case CARGAR:
            if (dueno) dueno->AbrirVentanaJuego(IPantallaMenu::VJ_CARGAR);
            break;
        case GUARDAR:
            if (dueno) dueno->AbrirVentanaJuego(IPantallaMenu::VJ_GUARDAR);
            break;
        case OPCIONES:
            if (dueno) dueno->AbrirVentanaJuego(IPantallaMenu::VJ_OPCIONES);
            break;
        case CARGA_RAPIDA:
            if (GetTipoDueno() == 1 && dueno && !dueno->LoadQuickSave())
                plat::Traza("Menu del juego: no hay partida rapida");
            break;
        case GRABACION_RAPIDA:
            if (dueno) dueno->SaveQuickSave();
            break;
        case SI: {
            const int32_t fila = m_filaConfirmacion;
            AcabaConfirmacion();
            if (!dueno) break;
            if (fila == kFilaSalir)
                dueno->SalirAlMenu();
            else
                dueno->Reiniciar();
            break;
        }
        case NO:
            AcabaConfirmacion();
            break;
        }
        return;
    }
}

bool CVentanaMenuJuego::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        return PulsaHijo();
    case 27:
        if (AcabaConfirmacion()) return false;
        if (GetDueno() && GetTipoDueno() == 1) GetDueno()->VolverAlJuego();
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

bool CVentanaMenuJuego::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_BOTON2_ABAJO) {
        if (!AcabaConfirmacion() && GetDueno() && GetTipoDueno() == 1) GetDueno()->VolverAlJuego();
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}
