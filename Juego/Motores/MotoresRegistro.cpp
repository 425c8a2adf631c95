// Save record and small operations of the mine engine.
#include "Juego/Motores/MotoresRegistro.h"

#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

void MotorMina::ClearPropio() {
    m_estadoMina = m_reservado = 0;
    for (int i = 0; i < 3; i++)
        m_objetivo[i] = m_velocidad[i] = 0.0f;
    m_velocidadDeseada = 0.0f;
    m_registro = m_registroInicio = CRegistroMovimiento{};
}

int32_t MotorMina::Init(CNodoEtiqueta* config, CBicho* bicho) {
    ClearPropio();
    m_tipo = 7;
    m_limiteAltura1 = 1e8f;
    m_limiteAltura2 = 0.9f;
    return CMotor::Init(config, bicho);
}

// Horizontal speed only: a velocity of (3, 4, 12) gives 5.
float MotorMina::GetVelocidadActual() {
    return std::sqrt(m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1]);
}

// Returns 0 on success and 1 on failure. A load clears the own fields first, so an engine that is
// not attached ends with defaults and reads nothing beyond the base part.
int32_t MotorMina::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) ClearPropio();
    if (CMotor::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bEnganchado) return 0;
    // Reading and writing share this chain, so its order is the saved layout; the first failure
    // skips the rest.
    const bool ok = SerializeI32(bEscribe, &m_estadoMina, flujo) == 0 &&
                    SerializeI32(bEscribe, &m_reservado, flujo) == 0 &&
                    SerializeF32s(bEscribe, m_objetivo, 3, flujo) == 0 &&
                    SerializeF32s(bEscribe, m_velocidad, 3, flujo) == 0 &&
                    SerializeF32(bEscribe, &m_velocidadDeseada, flujo) == 0 &&
                    SerializeRegistroMovimiento(bEscribe, &m_registro, flujo) == 0 &&
                    SerializeRegistroMovimiento(bEscribe, &m_registroInicio, flujo) == 0;
    if (ok) return 0;
    // A failed write also ends here, leaving the mine's own fields cleared and the engine reset.
    ClearPropio();
    Reset();
    return 1;
}
