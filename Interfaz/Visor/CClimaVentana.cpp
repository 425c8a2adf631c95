// The world view's weather bound to the world.
#include "Interfaz/Visor/CClimaVentana.h"

#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Mundo/CMeteo.h"
#include "Juego/Mundo/FachadaSonido.h"

#include <cstring>

// Reads the lightning counter from the scenario's weather clock, with a fixed initial value when
// there is no scenario or clock, and forwards thunder to the world's sound facade.
int32_t CClimaVentana::GetContadorRayos() const {
    const IRelojMeteo* meteo = m_escenario ? m_escenario->GetMeteo() : nullptr;
    return meteo ? meteo->GetRayo() : CMeteo::RAYO_INICIAL;
}

void CClimaVentana::PlaySonidoEx(const char* codigo, int32_t escenario, int32_t grupo, float volumen,
                                 float /*factor*/) {
    // Null or codes under four characters are dropped before CodigoSonido sees them.
    if (!codigo || std::strlen(codigo) < 4) return;
    ::PlaySonidoEx(CodigoSonido(codigo), escenario, grupo, volumen, nullptr);
}
