// Frame timing of the application object: its frame limiter runs at the end of every paint, and the
// end of a performance test stores the detail level it found and goes back to the main menu.
#include "Main/Aplicacion/CGestorAplicacion.h"

#include "Main/Entrada/CGestorEventosEntrada.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

namespace {
// The frame rate without a running mission.
constexpr float kFotogramasSinMision = 25.0f;
} // namespace

void CGestorAplicacion::LimitaFotograma() {
    CEntradaLimitador entrada;
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    entrada.hayDespachador = ge != nullptr;
    if (ge) {
        entrada.reproduciendo = ge->GetModo() == CGestorEventosEntrada::MODO_REPRODUCCION;
        entrada.rapido = ge->IsReproduccionRapida();
        entrada.contador = ge->GetContadorReproduccionPtr();
    }
    if (!m_limitador.LimitaFotograma(kFotogramasSinMision, entrada)) return;
    int clase = m_limitador.GetClaseDetalle();
    if (CConfiguracionJuego* c = g_pConfiguracionJuego) {
        c->SetNivel(clase == CLimitadorFotogramas::CLASE_LENTA ? 0 : 1);
        c->SetClaseCPU(clase);
        c->Save();
    }
    PostCambioPantalla(3, nullptr);
}

void CGestorAplicacion::UpdateEstadisticas() {
    m_limitador.UpdateEstadisticas();
}

float CGestorAplicacion::GetDuracionFotograma() const {
    return m_limitador.GetDuracionFotograma();
}

void CGestorAplicacion::StartPruebaRendimiento() {
    m_limitador.StartPruebaRendimiento();
}
