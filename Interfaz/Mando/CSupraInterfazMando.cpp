// The command interface's game pad: the camera stick over the viewer's active view.
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/CVistaMandoVisor.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Mision/CMision.h"
#include "utils/Configuracion/CParametrosGlobales.h"

void CSupraInterfaz::UpdateMando() {
    // The camera is the local player's own: nothing of it reaches the units.
    if (!g_pParametrosGlobales || !g_pParametrosGlobales->m_bInterfazConsolas) return;
    CRegistro32 estado;
    if (!GetEntradaAplicacion().GetEstadoMando(&estado)) return;
    auto* visor = g_pMision ? dynamic_cast<CVisorMundo*>(g_pMision->GetVisor()) : nullptr;
    CVentanaMundo* activa = visor ? visor->GetVistaActiva() : nullptr;
    if (!activa) return;
    CVistaMandoVisor vista(activa);
    m_ayudaMando.Update(true, estado, &vista);
}
