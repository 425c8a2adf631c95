// Placements and teleports: the creature put at once at a point of any scenario, as a door transfer
// or a script puts it. The order ends at once as arrived.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

namespace {

constexpr uint32_t BICHO_CANIJO = 0x200;

} // namespace

// Placement kinds 1 and 11 ask the checked sector to be dry walkable ground; kind 6 water; any other
// kind puts the creature on the floor under the point.
bool MotorPeaton::Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                                 int32_t modo) {
    if (!sector || !pos || !m_pBicho) return false;
    if (comprueba) {
        const bool transitable = sector->HasFlags(FlagSector::TRANSITABLE);
        const bool agua = sector->medio == MEDIO_AGUA || sector->medio == MEDIO_SUBMARINO;
        if ((modo == 1 || modo == 11) && (!transitable || agua)) return false;
        if (modo == 6 && (!transitable || !IsMedioAgua(sector->medio))) return false;
    }
    float p[3] = {pos[0], pos[1], pos[2]};
    if (modo != 1 && modo != 6 && modo != 11) {
        // The falls from a height belong to the jump family; the creature lands on the floor at once.
        p[2] = GetServiciosMundo()->GetAlturaPlano(sector, pos[0], pos[1]);
    }
    m_pBicho->SetPosicion(p, sector, angulo);
    m_primerTick = 0;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_estado = ESTADO_MOTOR_LLEGADO;
    return true;
}

bool MotorPeaton::TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                                       int32_t comprueba) {
    if (!sector || !pos || !m_pBicho) return false;
    if (comprueba &&
        (!sector->HasFlags(FlagSector::TRANSITABLE) ||
         (sector->HasFlags(FlagSector::SOLO_CANIJOS) && !(m_pBicho->GetFlags(1) & BICHO_CANIJO))))
        return false;
    m_primerTick = 0;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_pBicho->SetPosicion(pos, sector, angulo);
    if (!m_congelado && m_tipoEstado == TEP_LIBRE) {
        m_corriendo = 0;
        EnterLibre();
    }
    m_estado = ESTADO_MOTOR_LLEGADO;
    return true;
}
