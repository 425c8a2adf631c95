// The graphic scenario's operations on its renderers. The renderer's owner fills these in; until
// then a scenario has no renderers and its per-frame step covers its own data only.
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"

CElementoGrafico* CEscenarioGrafico::CreateElementoGrafico() {
    return nullptr;
}

void CEscenarioGrafico::DestroyElementoGrafico(CElementoGrafico* renderer) {
    m_renderers.Remove(renderer);
}

void CEscenarioGrafico::LiberaRenderers() {
    m_renderers.Clear();
    m_conos.Clear();
}

int32_t CEscenarioGrafico::MarcaFotogramaNuevo() {
    return int32_t(GetTipo());
}

void CEscenarioGrafico::CalculaOrdenRenderers(CCamaraEscenario**, int32_t*) {}

bool CEscenarioGrafico::HayRendererVisible() {
    return false;
}

void CEscenarioGrafico::DibujaDepuracion(int32_t, int32_t, int32_t, int32_t) {}

void CEscenarioGrafico::Update() {
    UpdateDatos();
}
