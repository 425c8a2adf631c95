// The test screen: grey under its one window.
#include "Main/Aplicacion/CPantallaPrueba.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Ventana/CVentanaPrincipal.h"
#include "Menus/Ventanas/CVentanaPrueba.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

// Lays one test window over the whole video mode, paints grey beneath it and feeds it input
// through the window system. Init has to come first, as it builds the root window that drawing and
// input work on; it frees any earlier one, so it can be repeated.
int CPantallaPrueba::Init() {
    Free();
    m_sistema.Init();
    // These values stand when there is no main window to ask; a reported width or height of 0
    // falls back to 800 or 600 below.
    CDescModoVideo modo{800, 600, 16, 0};
    if (g_pVentanaPrincipal) g_pVentanaPrincipal->GetModoVideo(&modo);
    m_ventana = new CVentanaPrueba;
    m_ventana->Init(u"PANTALLAPRUEBA", {0, 0, modo.ancho > 0 ? modo.ancho : 800, modo.alto > 0 ? modo.alto : 600});
    m_sistema.SetRaiz(m_ventana);
    m_bInicializada = true;
    return 0;
}

void CPantallaPrueba::Free() {
    // The window system deletes its root.
    m_sistema.Free();
    // The pointer is only dropped here, since a delete would be the second one.
    m_ventana = nullptr;
    m_bInicializada = false;
}

void CPantallaPrueba::Enter() {
    plat::Traza("Prueba: pantalla de prueba");
}

void CPantallaPrueba::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    const CRectangulo& clip = superficie->GetClip();
    superficie->FillRect({0, 0, clip.ancho, clip.alto}, 0xff808080u, 1);
    m_sistema.Draw(superficie);
}

bool CPantallaPrueba::OnInput(const CEventoEntrada& evento) {
    if (evento.IsTeclado()) {
        if (evento.codigo == EV_TECLA_ABAJO && evento.teclaX == 13 && evento.modificadores == MOD_ALT) {
            if (CGestorAplicacion* app = g_pGestorAplicacion) app->SwitchPantallaCompleta();
            return true;
        }
        return m_sistema.OnTecla(kContexto, evento);
    }
    if (evento.IsRaton()) return m_sistema.OnMouse(kContexto, evento);
    // Events from neither keyboard nor mouse go straight to the root and are reported as not
    // taken, whatever it does with them.
    if (V_Ventana* raiz = m_sistema.GetRaiz()) raiz->OnEvento(kContexto, evento);
    return false;
}
