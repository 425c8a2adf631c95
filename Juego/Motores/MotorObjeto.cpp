// The object engine: turning on the spot with a building turning speed, placement, its save record.
#include "Juego/Motores/MotorObjeto.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {
// One degree, truncated: a nearer heading is already faced.
constexpr uint32_t UN_GRADO = 11930464;

bool IsModoValido(int32_t modo) {
    return modo >= MotorObjeto::MODO_REPOSO && modo <= MotorObjeto::MODO_FALLIDO && modo != 3;
}

const char* Nombre(const CBicho* bicho) {
    return bicho ? bicho->GetNombre() : "?";
}
} // namespace

bool MotorObjeto::IsSectorObjeto(const CSector* sector) {
    if (!sector) return false;
    const uint32_t flags = GetServiciosMundo()->GetFlagsSector(sector);
    return (flags & 0x1u) != 0 && (flags & 0x80000000u) == 0;
}

void MotorObjeto::ClearPropio() {
    m_modo = m_modoGuardado = MODO_REPOSO;
    m_registro = m_registroAnterior = CRegistroMovimiento{};
    m_anguloObjetivo = m_velAngularMax = m_velocidadGiro = m_aceleracionGiro = 0;
    SetAnguloGiro(PASO_GIRO_INICIAL);
}

void MotorObjeto::EntraModo(int32_t modo, int32_t estado) {
    m_modo = modo;
    m_estado = estado;
    if (modo == MODO_GIRANDO)
        m_flags |= FLAG_MOTOR_PASO;
    else
        m_flags &= ~FLAG_MOTOR_PASO;
    if (modo == MODO_CONGELADO) m_flags |= FLAG_MOTOR_CONGELADO;
}

int32_t MotorObjeto::Init(CNodoEtiqueta* config, CBicho* bicho) {
    Reset();
    ClearPropio();
    if (CMotor::Init(config, bicho) != 0) {
        CMotor::Reset();
        return 1;
    }
    // Degrees in the data; reduced to one turn before the conversion.
    const float velMax = config ? config->GetFloat("VELANGULARMAX", 45.0f) : 45.0f;
    const float acel = config ? config->GetFloat("ACELANGULAR", 5.0f) : 5.0f;
    m_velAngularMax = GradosAAnguloMotor(velMax);
    m_aceleracionGiro = GradosAAnguloMotor(acel);
    m_pBicho->SetPostura(POSTURA_DE_PIE);
    m_flags &= ~FLAG_MOTOR_PASO;
    m_modo = MODO_REPOSO;
    m_tipo = TIPO_MOTOR;
    // The same rule a loaded engine gets, so that a new and a restored engine answer alike.
    m_filtroSector = &IsSectorObjeto;
    return 0;
}

void MotorObjeto::CalculaPaso() {
    if (m_modo != MODO_GIRANDO || !m_pBicho) return;
    // Toward the turn step by the acceleration while more than 10 degrees away, then the step itself.
    uint32_t c = m_pasoGiro;
    if (GradosDeAngulo(AbsDiferenciaAngulos(m_pasoGiro, m_velocidadGiro)) > 10.0f)
        c = IsDiferenciaPositiva(m_pasoGiro, m_velocidadGiro) ? m_velocidadGiro + m_aceleracionGiro
                                                              : m_velocidadGiro - m_aceleracionGiro;
    m_registro.giro = c;
    const uint32_t rumbo = m_pBicho->GetAngulo();
    if (AbsDiferenciaAngulos(m_anguloObjetivo, rumbo) > c) {
        m_registro.angulo = IsDiferenciaPositiva(m_anguloObjetivo, rumbo) ? rumbo + c : rumbo - c;
    } else {
        // The last step lands on the target, and the turning speed falls back to rest.
        m_registro.angulo = m_anguloObjetivo;
        m_registro.giro = 0;
    }
}

void MotorObjeto::Update() {
    if (m_flags & FLAG_MOTOR_PASO) {
        if (!m_pBicho || m_pBicho->GetPadre()) {
            // Riding in another unit: the turn stops where it is, its order state unchanged.
            m_flags &= ~FLAG_MOTOR_PASO;
        } else {
            CalculaPaso();
            if (!IsPosicionLibre(&m_registro) || TestColision(&m_registro, nullptr)) {
                if (m_modo == MODO_GIRANDO) EntraModo(MODO_FALLIDO, ESTADO_MOTOR_FALLIDO);
            } else if (m_modo == MODO_GIRANDO) {
                if (GradosDeAngulo(AbsDiferenciaAngulos(m_anguloObjetivo, m_registro.angulo)) < 1.0f)
                    EntraModo(MODO_HECHO, ESTADO_MOTOR_LLEGADO);
                AplicaRumbo(&m_registro);
            }
        }
    }
    CMotor::Update();
}

void MotorObjeto::Stop() {
    if (m_modo == MODO_CONGELADO) return;
    plat::Traza("MotorObjeto %s: Stop", Nombre(m_pBicho));
    EntraModo(MODO_REPOSO, ESTADO_MOTOR_LLEGADO);
}

void MotorObjeto::Detener() {
    if (m_modo == MODO_CONGELADO) return;
    plat::Traza("MotorObjeto %s: Detener", Nombre(m_pBicho));
    EntraModo(MODO_REPOSO, ESTADO_MOTOR_NINGUNO);
}

void MotorObjeto::Congela() {
    if (m_modo == MODO_CONGELADO) return;
    plat::Traza("MotorObjeto %s: Congela", Nombre(m_pBicho));
    EntraModo(MODO_CONGELADO, ESTADO_MOTOR_LLEGADO);
}

void MotorObjeto::Pausa() {
    if (m_modo == MODO_CONGELADO || m_modo == MODO_PAUSADO) return;
    plat::Traza("MotorObjeto %s: Pausa", Nombre(m_pBicho));
    // The stepping bit stays: a paused turn is still built and tested, only not applied.
    m_modoGuardado = m_modo;
    m_modo = MODO_PAUSADO;
}

void MotorObjeto::Reanuda() {
    if (m_modo != MODO_PAUSADO) return;
    plat::Traza("MotorObjeto %s: Reanuda", Nombre(m_pBicho));
    m_modo = m_modoGuardado;
}

void MotorObjeto::GirarA(uint32_t rumbo) {
    if (!m_bEnganchado || !m_pBicho || m_modo == MODO_CONGELADO) return;
    plat::Traza("MotorObjeto %s: gira a 0x%08X", Nombre(m_pBicho), rumbo);
    if (AbsDiferenciaAngulos(rumbo, m_pBicho->GetAngulo()) >= UN_GRADO) {
        // The turn is tested where the unit stands: after a refused placement the record still
        // holds the refused place, which would fail every later turn.
        for (int i = 0; i < 3; i++)
            m_registro.pos[i] = m_pBicho->GetPosicion()[i];
        m_registro.sector = m_pBicho->GetSector();
        m_anguloObjetivo = rumbo;
        EntraModo(MODO_GIRANDO, ESTADO_MOTOR_MOVIENDOSE);
        return;
    }
    // Already facing it: done at once, the heading left as it is.
    m_pBicho->SetPostura(POSTURA_DE_PIE);
    EntraModo(MODO_HECHO, ESTADO_MOTOR_LLEGADO);
}

bool MotorObjeto::Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                                 int32_t) {
    if (!m_bEnganchado || !m_pBicho || !pos || m_modo == MODO_CONGELADO) return false;
    plat::Traza("MotorObjeto %s: se coloca en ( %.1f %.1f %.1f )", Nombre(m_pBicho), double(pos[0]),
                double(pos[1]), double(pos[2]));
    for (int i = 0; i < 3; i++)
        m_registro.pos[i] = pos[i];
    m_registro.sector = sector;
    m_registro.angulo = angulo;
    if (comprueba && !IsPosicionLibre(&m_registro)) {
        // The record keeps the refused place; the unit stays where it was.
        EntraModo(MODO_FALLIDO, ESTADO_MOTOR_FALLIDO);
        return false;
    }
    EntraModo(MODO_HECHO, ESTADO_MOTOR_LLEGADO);
    m_pBicho->SetPosicion(pos, sector, angulo);
    return true;
}

void MotorObjeto::Resincroniza() {
    if (!m_bEnganchado || !m_pBicho) return;
    m_registro.sector = m_pBicho->GetSector();
    m_registro.angulo = m_pBicho->GetAngulo();
    m_registro.giro = 0;
    m_velocidadGiro = 0;
    m_registroAnterior = m_registro;
}

void MotorObjeto::AplicaRumbo(CRegistroMovimiento*) {
    // Always the engine's own record, whatever the caller hands over.
    if (!m_pBicho) return;
    m_velocidadGiro = m_registro.giro;
    m_pBicho->SetAngulo(m_registro.angulo);
}

bool MotorObjeto::IsPosicionLibre(CRegistroMovimiento*) {
    // The callers always hand the current record; its sector is the one that counts.
    return IsSectorObjeto(m_registro.sector);
}

bool MotorObjeto::TestColisionBicho(CRegistroMovimiento* r, CBicho* otro, const float* pos, uint32_t angulo) {
    if (!r || !otro || !pos || !m_pBicho) return false;
    CForma* formaOtro = otro->GetVolumenColision();
    if (!formaOtro || !otro->GetSector() || !m_pBicho->GetSector()) return false;
    CServiciosMundo* mundo = GetServiciosMundo();
    if (mundo->GetEscenarioSector(otro->GetSector()) != mundo->GetEscenarioSector(m_pBicho->GetSector()))
        return false;
    // Only a heavier unit blocks an object.
    if (otro->m_tipoColision >= m_pBicho->m_tipoColision) return false;
    if (!CForma::ContainsPunto({r->pos[0], r->pos[1]}, formaOtro, {pos[0], pos[1], pos[2]}, angulo))
        return false;
    const CForma* propia = m_pBicho->GetVolumenColision();
    const float alturaPropia = propia ? propia->altura : 0.0f;
    return pos[2] + formaOtro->altura >= r->pos[2] && r->pos[2] + alturaPropia >= pos[2];
}

bool MotorObjeto::TestColisionCon(CRegistroMovimiento* registro, CBicho* otro) {
    return otro && TestColisionBicho(registro, otro, otro->GetPosicion(), otro->GetAngulo());
}

int32_t MotorObjeto::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) ClearPropio();
    if (CMotor::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bEnganchado) return 0;
    bool ok = SerializeI32(bEscribe, &m_modo, flujo) == 0 &&
              SerializeI32(bEscribe, &m_modoGuardado, flujo) == 0 &&
              SerializeRegistroMovimiento(bEscribe, &m_registro, flujo) == 0 &&
              SerializeRegistroMovimiento(bEscribe, &m_registroAnterior, flujo) == 0 &&
              SerializeU32(bEscribe, &m_anguloObjetivo, flujo) == 0 &&
              SerializeU32(bEscribe, &m_velAngularMax, flujo) == 0 &&
              SerializeU32(bEscribe, &m_pasoGiro, flujo) == 0 &&
              SerializeU32(bEscribe, &m_velocidadGiro, flujo) == 0 &&
              SerializeU32(bEscribe, &m_aceleracionGiro, flujo) == 0;
    if (ok && !bEscribe && !(IsModoValido(m_modo) && IsModoValido(m_modoGuardado))) {
        plat::Traza("MotorObjeto: modo %d (guardado %d) desconocido en la partida", m_modo, m_modoGuardado);
        ok = false;
    }
    if (ok) {
        if (!bEscribe) m_filtroSector = &IsSectorObjeto;
        return 0;
    }
    ClearPropio();
    CMotor::Reset();
    return 1;
}
