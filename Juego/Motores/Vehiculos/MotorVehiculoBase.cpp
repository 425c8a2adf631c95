// The driven vehicles' shared engine operations: stopping, freezing, pausing, placing, turning on the
// spot, applying and testing a step, and the shared parts of the saved record.
#include "Juego/Motores/Vehiculos/MotorVehiculoBase.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Motores/RanurasColision.h"
#include "Juego/Motores/RegistroBicho.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {

bool FiltroPropio(CSector* s, void* motor) {
    auto* m = static_cast<MotorVehiculoBase*>(motor);
    return m->m_filtroSector && m->m_filtroSector(s);
}

} // namespace

// Angles are unsigned fractions of a turn, 2^32 to the full circle, so sums and differences wrap
// by themselves. Scaling by 2^31 / pi turns (0, 1) into about 0x40000000, a quarter turn, and (0,
// -1) into about 0xC0000000. Two zeros give heading 0.
uint32_t MotorVehiculoBase::Rumbo(float dx, float dy) {
    const double a = std::atan2(double(dy), double(dx));
    // The step through int64_t lets a negative angle wrap to the upper half; a negative double
    // cast straight to uint32_t is undefined.
    return uint32_t(int64_t(double(float(a)) * 2147483648.0 * 0.31830987f));
}

void MotorVehiculoBase::ClearComun() {
    m_modo = m_modoGuardado = MODO_REPOSO;
    m_bControlDirecto = 0;
    m_registro = m_registroPrevio = CRegistroMovimiento{};
    m_anguloObjetivo = m_velAngularMax = m_pasoGiro = m_velocidadGiro = m_aceleracionGiro = 0;
    for (float& v : m_objetivo)
        v = 0.0f;
    m_velocidad[0] = m_velocidad[1] = m_empuje[0] = m_empuje[1] = 0.0f;
    m_velMax = m_velocidadDeseada = m_acel = 0.0f;
    m_bMezcla = 0;
    m_numEmpujes = 0;
    m_bMovido = 0;
    m_transferPendiente = nullptr;
    m_bTransferArmado = 1;
}

// The state is written after SetModo because an engine's SetModo may write it too. Stop reports an
// arrival and kills the turn; Detener reports no state and leaves the turning speed alone.
void MotorVehiculoBase::Stop() {
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_registro.giro = 0;
    m_velocidadGiro = 0;
    SetModo(MODO_REPOSO);
    m_estado = ESTADO_MOTOR_LLEGADO;
}

void MotorVehiculoBase::Detener() {
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    SetModo(MODO_REPOSO);
    m_estado = ESTADO_MOTOR_NINGUNO;
}

void MotorVehiculoBase::Congela() {
    m_flags |= FLAG_MOTOR_CONGELADO;
    SetModo(MODO_CONGELADO);
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// The record is filled before the tests because both read it. On a refusal the unit stays where it
// was, but m_registro keeps the refused place and the mode becomes the failed one; with comprueba
// at 0 the unit is placed untested.
bool MotorVehiculoBase::Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                                       int32_t) {
    if (!m_pBicho || !pos || m_modo == MODO_CONGELADO) return false;
    m_registroPrevio = m_registro;
    for (int i = 0; i < 3; i++)
        m_registro.pos[i] = pos[i];
    m_registro.sector = sector;
    m_registro.angulo = angulo;
    if (comprueba && (!IsPosicionLibre(&m_registro) || TestColisionBichos(&m_registro))) {
        SetModo(m_perfil.modoFallido);
        return false;
    }
    SetModo(m_perfil.modoLlegado);
    m_bMovido = 1;
    m_pBicho->SetPosicion(pos, sector, angulo);
    return true;
}

void MotorVehiculoBase::GirarA(uint32_t rumbo) {
    if (!m_pBicho || m_modo == MODO_CONGELADO) return;
    if (AbsDiferenciaAngulos(rumbo, m_pBicho->GetAngulo()) > m_perfil.toleranciaGiro) {
        m_anguloObjetivo = rumbo;
        for (int i = 0; i < 3; i++)
            m_registro.pos[i] = m_pBicho->GetPosicion()[i];
        m_registro.sector = m_pBicho->GetSector();
        SetModo(m_perfil.modoGira);
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
    } else {
        SetModo(m_perfil.modoLlegado);
    }
}

// Writes m_modo directly, since SetModo would apply the side effects of a mode change. A second
// pause is ignored: it would save the paused mode over the real one, and Reanuda could not leave
// it.
void MotorVehiculoBase::Pausa() {
    if (m_modo == MODO_CONGELADO || m_modo == m_perfil.modoPausado) return;
    m_modoGuardado = m_modo;
    m_modo = m_perfil.modoPausado;
}

void MotorVehiculoBase::Reanuda() {
    if (m_modo == m_perfil.modoPausado) m_modo = m_modoGuardado;
}

bool MotorVehiculoBase::StopControlDirecto() {
    if (m_modo == MODO_CONGELADO) return false;
    const bool r = CMotor::StopControlDirecto();
    m_bControlDirecto = 0;
    return r;
}

float* MotorVehiculoBase::GetVelocidadFrontal(float* salida) {
    const float v = GetVelocidad();
    const double r = m_pBicho ? double(m_pBicho->GetAngulo()) * kRad : 0.0;
    salida[0] = float(v * std::cos(r));
    salida[1] = float(v * std::sin(r));
    return salida;
}

void MotorVehiculoBase::ResincronizaRegistro() {
    TomaRegistroDelBicho(m_registro, *m_pBicho);
    m_registro.giro = 0;
    m_registro.dx = m_registro.dy = m_registro.longitud = 0.0f;
    m_velocidadGiro = 0;
    m_registroPrevio = m_registro;
}

// The latest push replaces the one before while the count still grows: (4, 0) then (0, 2) leaves
// (0, 2) and a count of 2.
void MotorVehiculoBase::TomaImpulso(intptr_t impulso, int32_t modoEmpujado) {
    const auto* i = reinterpret_cast<const CImpulsoMotor*>(impulso);
    if (!i || m_modo == MODO_CONGELADO) return;
    m_numEmpujes++;
    m_empuje[0] = i->dx;
    m_empuje[1] = i->dy;
    m_giroEmpuje = i->giro;
    m_bMezcla = 0;
    SetModo(modoEmpujado);
}

void MotorVehiculoBase::BorraEmpujes() {
    m_empuje[0] = m_empuje[1] = 0.0f;
    m_numEmpujes = 0;
    m_giroEmpuje = 0;
}

void MotorVehiculoBase::ResincronizaEnTierra() {
    if (!m_pBicho) return;
    ResincronizaRegistro();
    m_pBicho->SetPostura(1);
}

void MotorVehiculoBase::ResincronizaFlotante() {
    if (!m_bEnganchado || !m_pBicho) return;
    ResincronizaRegistro();
    const CSector* s = m_pBicho->GetSector();
    m_pBicho->SetPostura(s && s->medio >= MEDIO_AGUA && s->medio <= MEDIO_SUBMARINO ? POSTURA_NADANDO
                                                                                    : POSTURA_DE_PIE);
}

void MotorVehiculoBase::AplicaRumbo(CRegistroMovimiento* r) {
    if (!m_pBicho || !r) return;
    m_velocidadGiro = r->giro;
    m_pBicho->SetAngulo(r->angulo);
}

void MotorVehiculoBase::AplicaPosicion(CRegistroMovimiento* r) {
    if (!m_pBicho || !r) return;
    m_velocidad[0] = r->dx;
    m_velocidad[1] = r->dy;
    m_pBicho->SetPosicion(r->pos, r->sector, m_pBicho->GetAngulo());
}

// Clearing comes first because it overwrites what the keys set. The filter must be in place before
// the first step, as IsPosicionLibre refuses a place without one. The values read are not checked
// here; MotorZodiac::Init tests its own afterwards.
int32_t MotorVehiculoBase::InitVehiculo(CNodoEtiqueta* config, CBicho* bicho, const Ajustes& a, int32_t tipo,
                                        bool (*filtro)(const CSector*)) {
    Reset();
    ClearPropio();
    if (CMotor::Init(config, bicho) != 0) {
        CMotor::Reset();
        return 1;
    }
    auto clave = [config](const char* k, float d) { return config ? config->GetFloat(k, d) : d; };
    m_velAngularMax = GradosAAnguloMotor(clave("VELANGULARMAX", a.velAngularMax));
    m_aceleracionGiro = GradosAAnguloMotor(clave("ACELANGULAR", a.acelAngular));
    m_velMax = clave("VELMAX", a.velMax);
    m_acel = clave("ACEL", a.acel);
    SetModo(MODO_REPOSO);
    m_tipo = tipo;
    m_filtroSector = filtro;
    return 0;
}

// With a step of 3 degrees, a tolerance of 4 and an acceleration of 0.15, a start from rest takes
// the 3 at once, while a reversal from -3 climbs for 14 ticks to -0.9 and then jumps to 3.
uint32_t MotorVehiculoBase::GiroControl(bool giroUsado, uint32_t tolerancia, float amortigua,
                                        uint32_t ultimo) const {
    // Scaled as a signed number: -8 with 0.75 becomes -6, where the unsigned value would be a huge
    // positive turn.
    if (!giroUsado) return uint32_t(int32_t(float(int32_t(ultimo)) * amortigua));
    if (AbsDiferenciaAngulos(m_velocidadGiro, m_pasoGiro) <= tolerancia) return m_pasoGiro;
    return IsDiferenciaPositiva(m_pasoGiro, m_velocidadGiro) ? m_velocidadGiro + m_aceleracionGiro
                                                             : m_velocidadGiro - m_aceleracionGiro;
}

// Cross motion is dropped by the projection, not turned into speed: at heading 0, velocity (0, 3)
// with a push of 0.8 and a top of 3.2 has length 3.1, is not cut, and gives (0.8, 0). Needs
// m_pBicho.
void MotorVehiculoBase::AvanceControl(float empuje, float tope, float* d) const {
    const double a = double(m_pBicho->GetAngulo()) * kRad;
    const float c = float(std::cos(a)), s = float(std::sin(a));
    float x = m_velocidad[0] + empuje * c, y = m_velocidad[1] + empuje * s;
    const float l = std::sqrt(x * x + y * y);
    if (l > tope && l > 0.0f) {
        x *= tope / l;
        y *= tope / l;
    }
    const float p = x * c + y * s;
    d[0] = p * c;
    d[1] = p * s;
}

// A missing record, sector or filter counts as not free. A unit without a collision shape is
// judged by the sector of its point alone.
bool MotorVehiculoBase::IsPosicionLibre(CRegistroMovimiento* r) {
    if (!r || !r->sector || !m_filtroSector) return false;
    CForma* forma = m_pBicho ? m_pBicho->GetVolumenColision() : nullptr;
    if (!forma) return m_filtroSector(r->sector);
    return GetSectoresBajoForma(forma, {r->pos[0], r->pos[1], r->pos[2]}, r->sector, r->angulo, &FiltroPropio,
                                this, m_perfil.margenForma, false);
}

bool MotorVehiculoBase::TestColisionBicho(CRegistroMovimiento* r, CBicho* otro, const float* pos, uint32_t) {
    if (!r || !otro || !pos || !m_pBicho || !otro->GetSector() || !m_pBicho->GetSector()) return false;
    if (otro->GetSector()->escenario != m_pBicho->GetSector()->escenario) return false;
    CForma* formaOtro = otro->GetVolumenColision();
    CForma* propia = m_pBicho->GetVolumenColision();
    if (!formaOtro || !propia) return false;
    // Footprints as circles: the vehicle's turns with it, the other stands where it is.
    const float dx = r->pos[0] - pos[0], dy = r->pos[1] - pos[1];
    // Squares are compared, sparing the root: radii 10 and 6 collide at an offset of (9, 12), 225
    // against 256. Exact contact does not count.
    const float suma = propia->GetRadio() + formaOtro->GetRadio();
    return dx * dx + dy * dy < suma * suma;
}

bool MotorVehiculoBase::TestColisionCon(CRegistroMovimiento* r, CBicho* otro) {
    return otro && TestColisionBicho(r, otro, otro->GetPosicion(), otro->GetAngulo());
}

// The record's dx, dy and longitud hold the whole d while the point moves by d times factor: (3,
// 4) with 0.5 gives length 5 and a move of (1.5, 2). The point must be set before the sector, and
// the sector before the height. With no sector the unit's present height stays, and
// IsPosicionLibre then refuses the step.
void MotorVehiculoBase::Termina(CRegistroMovimiento* r, const float* d, const float* desde, float factor) {
    const float* pos = m_pBicho->GetPosicion();
    // Copied first because desde may point into r->pos, which is overwritten below.
    const float x = desde[0], y = desde[1];
    r->dx = d[0];
    r->dy = d[1];
    r->longitud = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    r->pos[0] = x + d[0] * factor;
    r->pos[1] = y + d[1] * factor;
    CSector* s = m_pBicho->GetSector();
    if (s && s->escenario) s = s->escenario->GetSectorRecorrido({pos[0], pos[1]}, {r->pos[0], r->pos[1]}, s);
    r->sector = s;
    r->pos[2] = s ? s->GetAltura(r->pos[0], r->pos[1]) : pos[2];
}

bool MotorVehiculoBase::PruebaPaso(const float* pos, float largoSonido) {
    if (IsPosicionLibre(&m_registro) && !TestColision(&m_registro, nullptr)) return true;
    // Measured before TestMovimientoForma, so the sound follows the step attempted. The volume is
    // 0.15 per unit of length, held between 0.5 and 1: a length of 4 gives 0.6, one of 10 gives 1.
    const float largo = std::sqrt(Distancia2(m_registro.pos, pos));
    if (!TestMovimientoForma(&m_registro)) return false;
    if (m_cuentaAtras <= 0 && largo > largoSonido) {
        PlaySonidoPos(CodigoSonido("SCHZ"), pos, m_pBicho->GetEscenario(), m_pBicho->GetNombre(),
                      std::fmin(1.0f, std::fmax(0.5f, largo * 0.15f)));
        m_cuentaAtras = 35;
    }
    return IsPosicionLibre(&m_registro) && !TestColision(&m_registro, nullptr);
}

// The unit has not been moved at this point. Under direct control the record's displacement is
// emptied as well, since a coasting tick such as MotorZodiac's starts from it and would press on
// against the obstacle.
void MotorVehiculoBase::Rechazado(const float* pos) {
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    if (m_modo == m_perfil.modoControl) {
        m_anguloObjetivo = m_pBicho->GetAngulo();
        m_registro.dx = m_registro.dy = 0.0f;
        m_velocidadGiro = 0;
        return;
    }
    plat::Traza("%s %s: paso rechazado en (%.0f, %.0f), orden fallida", m_perfil.nombre,
                m_pBicho->GetNombre(), double(pos[0]), double(pos[1]));
    SetModo(m_perfil.modoFallido);
}

// The order of this list is the saved layout. Failures are gathered by OR, and the remaining
// values are still processed after one.
int32_t MotorVehiculoBase::SerializeGiros(int32_t e, CFlujoGrabacion* f) {
    int32_t r = 0;
    for (uint32_t* a :
         {&m_anguloObjetivo, &m_velAngularMax, &m_pasoGiro, &m_velocidadGiro, &m_aceleracionGiro})
        r |= SerializeU32(e, a, f);
    return r;
}

// Ranges count on loading, where e is 0; both modes must be valid because Reanuda can bring the
// saved one back. The filter is a function pointer and not part of the record, so it is set again
// here. A failed save clears the engine as well.
int32_t MotorVehiculoBase::CierraSerialize(int32_t e, bool ok, bool enRango, bool (*filtro)(const CSector*)) {
    if (ok && !e && (!enRango || !IsModoValido(m_modo) || !IsModoValido(m_modoGuardado))) {
        plat::Traza("%s: registro fuera de rango en la partida", m_perfil.nombre);
        ok = false;
    }
    if (ok) {
        if (!e) m_filtroSector = filtro;
        return 0;
    }
    ClearPropio();
    CMotor::Reset();
    return 1;
}
