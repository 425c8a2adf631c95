// The locomotive's placements, its collision tests and its save record.
#include "Juego/Motores/Vehiculos/MotorMaquinaTren.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/RegistroBicho.h"
#include "Juego/Motores/Vehiculos/ColisionPuntoForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

// Keeps the books for a unit that is placed from outside and has no step of its own here.
// TeletransportaSimple measures the displacement against m_registro, overwrites that record and
// moves the bicho only once the place is accepted; GetVelocidad later reads the displacement back
// as the speed. Resincroniza goes the other way and refills the record from the bicho. The
// destructor lets go of the base engine only while m_bEnganchado is set.
MotorMaquinaTren::~MotorMaquinaTren() {
    if (m_bEnganchado) CMotor::Reset();
}

void MotorMaquinaTren::ClearPropio() {
    m_estadoTren = ESTADO_REPOSO;
    m_reservado = 0;
    m_desplazamiento[0] = m_desplazamiento[1] = 0.0f;
    m_registro = m_registroInicio = CRegistroMovimiento{};
}

int32_t MotorMaquinaTren::Reset() {
    return m_bEnganchado ? CMotor::Reset() : 0;
}

int32_t MotorMaquinaTren::Init(CNodoEtiqueta* config, CBicho* bicho) {
    Reset();
    ClearPropio();
    if (CMotor::Init(config, bicho) != 0) {
        CMotor::Reset();
        return 1;
    }
    m_pBicho->SetPostura(POSTURA_DE_PIE);
    m_tipo = TIPO_MOTOR;
    return 0;
}

bool MotorMaquinaTren::TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                                            int32_t comprueba) {
    if (!m_pBicho || !pos) return false;
    // The displacement must be taken before the record is overwritten below. From a record at
    // (100, 50) to a position of (103, 54) it is (3, 4), which GetVelocidad reports as 5; height
    // takes no part.
    m_desplazamiento[0] = pos[0] - m_registro.pos[0];
    m_desplazamiento[1] = pos[1] - m_registro.pos[1];
    for (int i = 0; i < 3; i++)
        m_registro.pos[i] = pos[i];
    m_registro.sector = sector;
    m_registro.angulo = angulo;
    if (comprueba && !IsPosicionLibre(&m_registro)) {
        m_estadoTren = ESTADO_FALLIDO;
        m_estado = ESTADO_MOTOR_FALLIDO;
        m_flags &= ~FLAG_MOTOR_PASO;
        plat::Traza("MotorMaquinaTren %s: no cabe en (%.0f, %.0f)", m_pBicho->GetNombre(), double(pos[0]),
                    double(pos[1]));
        return false;
    }
    m_pBicho->SetPosicion(pos, sector, angulo);
    return true;
}

float MotorMaquinaTren::GetVelocidad() {
    return std::sqrt(m_desplazamiento[0] * m_desplazamiento[0] + m_desplazamiento[1] * m_desplazamiento[1]);
}

void MotorMaquinaTren::Resincroniza() {
    if (!m_bEnganchado || !m_pBicho) return;
    // Taking the record from the bicho makes the next placement measure its displacement from
    // where the unit really stands.
    TomaRegistroDelBicho(m_registro, *m_pBicho);
    m_registro.giro = 0;
    m_estadoTren = ESTADO_REPOSO;
    m_registroInicio = m_registro;
    m_flags &= ~FLAG_MOTOR_PASO;
}

// Equal types do not stop each other either: for a unit of type 3, others of type 3 or 5 are
// ignored and one of type 2 is tested by shape.
bool MotorMaquinaTren::TestColisionBicho(CRegistroMovimiento* r, CBicho* otro, const float* pos,
                                         uint32_t angulo) {
    // A train is stopped only by what outweighs it: a lower collision type is a heavier unit.
    if (!m_pBicho || !otro || otro->m_tipoColision >= m_pBicho->m_tipoColision) return false;
    return IsPuntoEnForma(m_pBicho, r, otro, pos, angulo);
}

bool MotorMaquinaTren::TestColisionCon(CRegistroMovimiento* r, CBicho* otro) {
    return otro && TestColisionBicho(r, otro, otro->GetPosicion(), otro->GetAngulo());
}

bool MotorMaquinaTren::TestColision(CRegistroMovimiento* r, CBicho*) {
    return TestColisionBichos(r);
}

// Only the record's own sector is looked at, not the ground under the whole body; a null record or
// sector counts as not free.
bool MotorMaquinaTren::IsPosicionLibre(CRegistroMovimiento* r) {
    return r && r->sector && r->sector->HasFlags(FlagSector::TRANSITABLE);
}

int32_t MotorMaquinaTren::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) ClearPropio();
    if (CMotor::Serialize(e, f) != 0) return 1;
    if (!m_bEnganchado) return 0;
    // The order of these calls is the layout of the save, the same for writing and reading. Both
    // integers are always attempted, and each later block runs only if all before it succeeded.
    int32_t r = SerializeI32(e, &m_estadoTren, f) | SerializeI32(e, &m_reservado, f);
    if (!r) r = SerializeF32s(e, m_desplazamiento, 2, f);
    if (!r) r = SerializeRegistroMovimiento(e, &m_registro, f);
    if (!r) r = SerializeRegistroMovimiento(e, &m_registroInicio, f);
    bool ok = r == 0;
    // Only a load is checked. A state of 1 is refused because it lies between the two known
    // values, and a displacement that is not finite would carry on into GetVelocidad.
    if (ok && !e &&
        ((m_estadoTren != ESTADO_REPOSO && m_estadoTren != ESTADO_FALLIDO) || !std::isfinite(m_desplazamiento[0]) ||
         !std::isfinite(m_desplazamiento[1]))) {
        plat::Traza("MotorMaquinaTren: estado %d fuera de rango en la partida", m_estadoTren);
        ok = false;
    }
    if (ok) return 0;
    ClearPropio();
    CMotor::Reset();
    return 1;
}
