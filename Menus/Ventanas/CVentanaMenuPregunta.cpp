// The in-game menus' question in a row: asking, ending, the keys and the mouse.
#include "Menus/Ventanas/CVentanaMenuPregunta.h"

#include "Menus/CGraficosMenu.h"
#include "utils/Entrada/CEventoEntrada.h"

// Keeps the state of a yes/no question that takes the place of one menu button. PideConfirmacion
// shows yes and no and disables the column, the next Update takes the asking button out of the
// children, and AcabaConfirmacion undoes all of it. The derived window must call EnlazaBotones
// once its buttons exist and before any layout; the array stays the derived window's and holds
// numMenu menu buttons, then yes, then no. Notify and the key and mouse handlers turn input into
// the derived window's OnBoton, OnSi and Atras.
void CVentanaMenuPregunta::EnlazaBotones(CBotonImagen** botones, int32_t numMenu, int32_t salir, int32_t reiniciar,
                                         int32_t filaSalir, int32_t pagina, int32_t primerElemento) {
    m_botones = botones;
    m_numMenu = numMenu;
    m_si = botones[numMenu];
    m_no = botones[numMenu + 1];
    m_salir = salir;
    m_reiniciar = reiniciar;
    m_filaSalir = m_fila = filaSalir;
    m_pagina = pagina;
    m_primerElemento = primerElemento;
    m_bEmpezando = false;
    m_si->m_bVisible = m_no->m_bVisible = false;
}

void CVentanaMenuPregunta::Destroy() {
    // The asking button is not a child while the question is open: give it back to be deleted.
    if (m_botones && IsConfirmando() && !IsHijo(BotonDeFila())) AddHijo(BotonDeFila());
    // From here on Notify ignores clicks, and the null m_si below makes IsConfirmando false.
    m_botones = nullptr;
    m_si = m_no = nullptr;
    m_numMenu = 0;
    m_bEmpezando = false;
    CVentanaMenu::Destroy();
}

void CVentanaMenuPregunta::Update() {
    if (m_bEmpezando) {
        CBotonImagen* b = BotonDeFila();
        b->m_bVisible = false;
        // The button leaves the children but stays in m_botones, from where AcabaConfirmacion or
        // Destroy adds it back.
        RemoveHijo(b);
        m_bEmpezando = false;
    }
    CVentanaMenu::Update();
}

void CVentanaMenuPregunta::ActivaMenu(bool activo) {
    for (int32_t i = 0; i < m_numMenu; i++)
        m_botones[i]->m_bActivo = activo;
}

void CVentanaMenuPregunta::PideConfirmacion(int32_t fila) {
    m_fila = fila;
    m_si->m_bVisible = m_no->m_bVisible = true;
    m_bEmpezando = true;
    ClearNavegables();
    AddNavegable(m_si);
    AddNavegable(m_no);
    // The focus starts on no, so yes has to be chosen on purpose.
    SetFocoNavegable(m_no);
    ActivaMenu(false);
}

bool CVentanaMenuPregunta::AcabaConfirmacion() {
    // Cancels a pending removal even when no question is open; otherwise the next Update would
    // take away a button just given back.
    m_bEmpezando = false;
    if (!IsConfirmando()) return false;
    CBotonImagen* b = BotonDeFila();
    b->m_bVisible = true;
    // A question closed before its first Update never lost its button, and this check keeps it
    // from being added twice.
    if (!IsHijo(b)) AddHijo(b);
    m_si->m_bVisible = m_no->m_bVisible = false;
    ActivaMenu(true);
    // The list still holds yes and no, so it is rebuilt before the focus returns to the asking
    // button.
    Navegacion();
    SetFocoNavegable(b);
    return true;
}

void CVentanaMenuPregunta::ReiniciaConfirmacion() {
    AcabaConfirmacion();
    m_fila = m_filaSalir;
    ActivaMenu(true);
    Navegacion();
}

void CVentanaMenuPregunta::DisposicionPregunta(int32_t flashSi, int32_t flashNo) {
    m_si->SetRectCentro(300, m_fila, 225, 35);
    m_no->SetRectCentro(520, m_fila, 225, 35);
    CGraficosMenu* g = GetGraficosMenu();
    if (!g) return;
    // Yes and no take the elements after the menu's: with 7 buttons from element 58 they are 65
    // and 66, with 3 from 75 they are 78 and 79.
    g->SetElementoBoton(m_primerElemento + m_numMenu, m_pagina, m_si, 15, m_si->m_bVisible ? 39 : -1, flashSi, true,
                        300, m_fila, 100, 1.0f);
    g->SetElementoBoton(m_primerElemento + m_numMenu + 1, m_pagina, m_no, 15, m_no->m_bVisible ? 40 : -1, flashNo,
                        true, 520, m_fila, 100, 1.0f);
}

void CVentanaMenuPregunta::Notify(void* fuente, int32_t codigo, int32_t) {
    if (IsBloqueada() || codigo != NOTIFICA_CLIC || !m_botones) return;
    for (int32_t i = 0; i < m_numMenu + 2; i++) {
        if (fuente != m_botones[i]) continue;
        if (i < m_numMenu && (!m_botones[i]->m_bActivo || !m_botones[i]->m_bVisible)) return;
        if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(m_primerElemento + i);
        if (i < m_numMenu) {
            OnBoton(i);
        } else {
            const int32_t fila = m_fila;
            // The question is closed before the answer is acted on, so OnSi runs with the menu
            // idle again; for no, closing is all that happens.
            AcabaConfirmacion();
            if (fuente == m_si) OnSi(fila);
        }
        return;
    }
}

bool CVentanaMenuPregunta::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        return PulsaHijo();
    case 27:
        return Atras(true);
    case 37:
    case 39:
        if (!IsConfirmando()) return false;
        // Both side arrows send the same step, because the list holds just yes and no.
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

bool CVentanaMenuPregunta::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_BOTON2_ABAJO) {
        // The result is dropped: the right button counts as taken whatever Atras did.
        Atras(false);
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}
