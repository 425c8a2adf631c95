// The lift engine: reading the point list, the orders, the walk from point to point with its slow start
// and slow arrival, the jump between scenarios, and the save record.
#include "Juego/Motores/Vehiculos/MotorPuntos.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Motores/RanurasColision.h"
#include "Juego/Motores/RegistroBicho.h"
#include "Juego/Motores/Vehiculos/ColisionPuntoForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// This is above the default top speed of 7, so SetVelocidad cuts it down; in effect an order asks
// for full speed unless VELMAX is 8 or more.
constexpr float VELOCIDAD_ORDEN = 8.0f;
constexpr float DISTANCIA_LLEGADA = 2.0f;
constexpr float ALTURA_RAMPA = 100.0f;
constexpr float FACTOR_MINIMO = 0.03f;
// The slope takes the factor from 0.03 at height 0 to 0.03 + 0.97 = 1 at ALTURA_RAMPA. The minimum
// must stay above zero, or a lift standing at its starting height would get a step of zero and
// stay there.
constexpr float PENDIENTE_RAMPA = 0.009699321f;
// The look a point keeps when its data names none: the unit's own set stays loaded.
constexpr const char* ABI_NINGUNO = "Unknown";

// An empty list counts as finite, which IsCargaValida needs when the engine has no plain points.
bool IsFinito(const float* v, int n) {
    for (int i = 0; i < n; i++)
        if (!std::isfinite(v[i])) return false;
    return true;
}
// Looks for the closing zero within the 32 bytes of a name, so that names read from a save can be
// given to string functions.
bool HasFin(const char* s) {
    return std::memchr(s, 0, 32) != nullptr;
}
int32_t SerializeBytes(int32_t e, void* p, int32_t n, CFlujoGrabacion* f) {
    uint8_t* b = static_cast<uint8_t*>(p);
    int32_t r = 0;
    for (int32_t i = 0; i < n && !r; i++)
        r = SerializeU8(e, &b[i], f);
    return r;
}
// Padding is written as zeros and dropped when read. The buffer limits n to 4.
int32_t SerializeRelleno(int32_t e, int32_t n, CFlujoGrabacion* f) {
    uint8_t cero[4] = {};
    return SerializeBytes(e, cero, n, f);
}

} // namespace

// One routine for both directions: it stops at the first error, and the order of the calls is the
// layout of the record. When writing, the checks at the end are skipped.
int32_t SerializePuntoAscensor(int32_t e, CPuntoAscensor* p, CFlujoGrabacion* f) {
    int32_t r = SerializeF32s(e, p->pos, 3, f);
    if (!r) r = SerializeU32(e, &p->angulo, f);
    if (!r) r = SerializeI32(e, &p->escenario, f);
    if (!r) r = SerializeU8(e, &p->bCambioEscenario, f);
    if (!r) r = SerializeU8(e, &p->bDePaso, f);
    if (!r) r = SerializeRelleno(e, 2, f);
    if (!r) r = SerializeF32s(e, p->posAcceso, 3, f);
    if (!r) r = SerializeU32(e, &p->anguloAcceso, f);
    if (!r) r = SerializeBytes(e, p->abi, 32, f);
    if (!r) r = SerializeI32(e, &p->zbias, f);
    if (!r) r = SerializeF32(e, &p->factorVolumen, f);
    if (!r) r = SerializeU8(e, &p->bVisible, f);
    if (r || e) return r;
    // A loaded point must have finite numbers, a scenario that is not negative, a closed name and
    // flags of 0 or 1, since the walk uses these values later without checking them again.
    const bool ok = IsFinito(p->pos, 3) && IsFinito(p->posAcceso, 3) && std::isfinite(p->factorVolumen) &&
                    p->escenario >= 0 && HasFin(p->abi) && p->bCambioEscenario <= 1 && p->bDePaso <= 1 &&
                    p->bVisible <= 1;
    return ok ? 0 : 1;
}

MotorPuntos::~MotorPuntos() {
    MotorPuntos::Reset();
}

void MotorPuntos::ClearPropio() {
    m_estadoPuntos = ESTADO_REPOSO;
    m_registro = m_registroInicio = CRegistroMovimiento{};
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_puntoActual = 0.0f;
    // The top speed and acceleration are the same defaults that Init uses when the configuration
    // does not give them.
    m_velMax = 7.0f;
    m_rapidez = 0.0f;
    m_acel = 0.1f;
    m_dz = 0.0f;
    std::memset(m_abi, 0, sizeof(m_abi));
    m_zbias = 0;
    m_empuje[0] = m_empuje[1] = 0.0f;
    m_numEmpujes = 0;
    m_objetivo = m_siguiente = m_inicio = 0;
    m_factorVolumen = 1.0f;
    m_numPlanos = 0;
    m_escenario = -1;
    m_bMovido = 0;
    m_planos.clear();
    m_puntos.clear();
    m_modo = MODO_INTERESCENARIO;
    m_limiteAltura1 = m_limiteAltura2 = 1e8f;
}

// The lists are emptied here when the engine is attached to a unit. ClearPropio empties them in
// any case, which is why Init calls both.
int32_t MotorPuntos::Reset() {
    if (m_bEnganchado) {
        m_planos.clear();
        m_puntos.clear();
        m_numPlanos = 0;
    }
    return CMotor::Reset();
}

void MotorPuntos::SetEstadoPuntos(int32_t estado) {
    m_estadoPuntos = estado;
    // Stopping clears the speeds and the record's displacement, but the record's position stays.
    // Freezing does not go through here and so keeps the speeds.
    const auto para = [this] {
        m_rapidez = 0.0f;
        m_velocidad[0] = m_velocidad[1] = 0.0f;
        m_registro.dx = m_registro.dy = 0.0f;
    };
    switch (estado) {
    case ESTADO_REPOSO:
        // Unlike arriving or failing, resting does not touch m_estado. Callers that want the order
        // reported as finished set it themselves after this call.
        para();
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case ESTADO_CONGELADO:
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case ESTADO_ANDANDO:
    case ESTADO_EMPUJADO:
        m_flags |= FLAG_MOTOR_PASO;
        break;
    case ESTADO_LLEGADO:
        para();
        m_estado = ESTADO_MOTOR_LLEGADO;
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    case ESTADO_FALLIDO:
        para();
        m_estado = ESTADO_MOTOR_FALLIDO;
        m_flags &= ~FLAG_MOTOR_PASO;
        break;
    default:
        break;
    }
}

// Reads one of two kinds of list, and PUNTOS wins if both are present. One bad entry refuses the
// whole list with 1; the entries already stored are then removed by Init.
int32_t MotorPuntos::LeePuntos(CNodoEtiqueta* config) {
    CServiciosMundo* s = GetServiciosMundo();
    if (CNodoEtiqueta* planos = config->GetHijo("PUNTOS")) {
        // Plain points, all in the engine's one scenario.
        m_modo = MODO_PLANO;
        const int n = planos->GetNumItems();
        if (n <= 0 || n > MAX_PUNTOS) return 1;
        for (int i = 0; i < n; i++) {
            CNodoEtiqueta* item = planos->GetItem(i);
            if (!item || item->GetNumItems() != 3) return 1;
            float p[3];
            item->ToVector3(p);
            if (!IsFinito(p, 3)) return 1;
            // Coordinates are stored flat, three floats to a point, so point 2 starts at index 6.
            // PosPunto and Serialize count on this.
            m_planos.insert(m_planos.end(), p, p + 3);
        }
        m_numPlanos = n;
        return 0;
    }
    m_modo = MODO_INTERESCENARIO;
    CNodoEtiqueta* lista = config->GetHijo("PUNTOS_INTERESCENARIO");
    const int n = lista ? lista->GetNumItems() : 0;
    if (n <= 0 || n > MAX_PUNTOS) return 1;
    m_puntos.reserve(size_t(n));
    for (int i = 0; i < n; i++) {
        CNodoEtiqueta* item = lista->GetItem(i);
        if (!item || !item->GetHijo("XYZ")) return 1;
        CPuntoAscensor p;
        item->GetVector3("XYZ", p.pos, 0, 0, 0);
        // With no world services the scenario is -1, and the point is refused on the next line.
        p.escenario = s ? s->GetNumEscenario(item->GetCadenaPtr("ESC", ABI_NINGUNO)) : -1;
        if (p.escenario < 0 || !IsFinito(p.pos, 3)) return 1;
        p.angulo = GradosAAnguloMotor(item->GetFloat("ANG", 0.0f));
        p.bDePaso = item->GetBool("ES_DE_PASO", true) ? 1 : 0;
        // The access position and angle are read just for points where the lift does not merely
        // pass through.
        if (!p.bDePaso) {
            p.anguloAcceso = GradosAAnguloMotor(item->GetFloat("ANGULO_ACCESO", 0.0f));
            item->GetVector3("XYZ_ACCESO", p.posAcceso, 0, 0, 0);
        }
        p.bVisible = item->GetBool("VISIBLE_HASTA_SIGUIENTE_NODO_ASCENDENTE", true) ? 1 : 0;
        item->GetNombre32("ABI", p.abi, ABI_NINGUNO);
        // Makes sure the name is closed, as the later string comparisons require.
        p.abi[31] = 0;
        p.zbias = item->GetInt("ZBIAS", 0);
        p.factorVolumen = item->GetFloat("FACTOR_VOL", 1.0f);
        if (!std::isfinite(p.factorVolumen)) p.factorVolumen = 1.0f;
        // Both sides of a change of scenario are marked. With scenarios 3, 3, 5, 5, the second and
        // third points get the flag. The new point must be marked before it is copied into the
        // list.
        if (!m_puntos.empty() && m_puntos.back().escenario != p.escenario)
            m_puntos.back().bCambioEscenario = p.bCambioEscenario = 1;
        m_puntos.push_back(p);
    }
    return 0;
}

// The order matters: the base attaches the unit, the speeds are checked, the scenario is found,
// the points are read, and the unit is then placed on its first point. A failure on the way leaves
// the engine empty and returns 1.
int32_t MotorPuntos::Init(CNodoEtiqueta* config, CBicho* bicho) {
    Reset();
    ClearPropio();
    // The unit may still be missing when this runs, so the trace falls back to a question mark.
    const auto falla = [this](const char* porque) {
        plat::Traza("MotorPuntos %s: %s", m_pBicho ? m_pBicho->GetNombre() : "?", porque);
        Reset();
        ClearPropio();
        return 1;
    };
    if (CMotor::Init(config, bicho) != 0) return falla("sin unidad");
    if (!config) return falla("sin configuracion");
    m_velMax = config->GetFloat("VELMAX", 7.0f);
    m_acel = config->GetFloat("ACEL", 0.1f);
    // A lift that cannot move would hold its walk forever: refused here rather than left stuck.
    if (!std::isfinite(m_velMax) || m_velMax <= 0.0f) return falla("VELMAX no positiva");
    if (!std::isfinite(m_acel)) m_acel = 0.1f;
    CServiciosMundo* s = GetServiciosMundo();
    m_escenario = s ? s->GetNumEscenario(config->GetCadenaPtr("ESC", ABI_NINGUNO)) : -1;
    if (m_escenario < 0) return falla("escenario desconocido");
    if (LeePuntos(config) != 0) return falla("lista de puntos vacia o incompleta");
    const int32_t n = NumPuntosModo();
    const bool conInicial = config->GetHijo("PUNTOINICIAL") != nullptr;
    int32_t inicial = config->GetInt("PUNTOINICIAL", 0);
    // LeePuntos has guaranteed at least one point, so n - 1 is a valid index. In a list of four, a
    // start of 9 becomes 3.
    if (inicial >= n) inicial = n - 1;
    // A negative start would index before the list.
    if (inicial < 0) inicial = 0;
    m_puntoActual = float(inicial);
    if (m_modo == MODO_INTERESCENARIO) {
        const CPuntoAscensor& p = m_puntos[size_t(inicial)];
        // The configured scenario stays in force unless a starting point was named, in which case
        // the point's own scenario replaces it.
        if (conInicial) m_escenario = p.escenario;
        m_pBicho->SetPintable(p.bVisible);
        ColocaEnPunto(p, false);
    } else {
        CSector* sector = s ? s->GetSectorBajo(m_escenario, PosPunto(inicial)) : nullptr;
        // If no sector lies under the point, the unit stays where it was and the engine still
        // starts.
        if (sector) m_pBicho->SetPosicion(PosPunto(inicial), sector, m_pBicho->GetAngulo());
    }
    m_rapidez = 0.0f;
    m_pBicho->SetPostura(1);
    SetEstadoPuntos(ESTADO_REPOSO);
    m_tipo = TIPO_MOTOR;
    m_filtroSector = &AceptaSector;
    return 0;
}

// The index is not checked here; callers must pass one that lies within the list in use.
const float* MotorPuntos::PosPunto(int32_t n) const {
    if (m_modo == MODO_INTERESCENARIO) return m_puntos[size_t(n)].pos;
    return &m_planos[size_t(n) * 3];
}

// Puts the unit on a point with that point's angle. It looks for a sector below and, when asked,
// above as well. If none is found it returns false and the unit has not moved.
bool MotorPuntos::ColocaEnPunto(const CPuntoAscensor& p, bool tambienEncima) {
    CServiciosMundo* s = GetServiciosMundo();
    if (!s || !m_pBicho) return false;
    CSector* sector = s->GetSectorBajo(p.escenario, p.pos);
    if (!sector && tambienEncima) sector = s->GetSectorEncima(p.escenario, p.pos);
    if (!sector) return false;
    m_pBicho->SetPosicion(p.pos, sector, p.angulo);
    m_flags |= 0x2000;
    return true;
}

void MotorPuntos::SetVelocidad(float v) {
    if (m_estadoPuntos == ESTADO_CONGELADO || !std::isfinite(v)) return;
    // The speed is kept between -m_velMax and m_velMax; with the default limit an order of 8
    // becomes 7. The sign tells the direction along the list, while the steps use the absolute
    // value.
    m_rapidez = v > m_velMax ? m_velMax : v < -m_velMax ? -m_velMax : v;
}

void MotorPuntos::Stop() {
    if (m_estadoPuntos == ESTADO_CONGELADO) return;
    SetEstadoPuntos(ESTADO_REPOSO);
    // This must come after the state change, because resting leaves m_estado alone and whoever
    // waits for the lift would not see it finish.
    m_estado = ESTADO_MOTOR_LLEGADO;
}

void MotorPuntos::Congela() {
    if (m_estadoPuntos == ESTADO_CONGELADO) return;
    m_flags |= FLAG_MOTOR_CONGELADO;
    SetEstadoPuntos(ESTADO_CONGELADO);
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// Starts a walk to a point of the list. An index outside it fails the engine, even during a walk.
// The point already held finishes at once. A valid order for another point is ignored while a walk
// is under way, so a lift is not redirected between points.
void MotorPuntos::IrAPuntoIndice(intptr_t arg) {
    if (!m_pBicho || m_estadoPuntos == ESTADO_CONGELADO) return;
    const char* nombre = m_pBicho->GetNombre();
    if (arg < 0 || arg >= NumPuntosModo()) {
        plat::Traza("MotorPuntos %s: punto %ld fuera de la lista", nombre, long(arg));
        SetEstadoPuntos(ESTADO_FALLIDO);
        return;
    }
    const int32_t punto = int32_t(arg);
    // During a walk between scenarios m_puntoActual is the last point reached, so an order for
    // that same point ends the walk there.
    if (float(punto) == m_puntoActual) {
        plat::Traza("MotorPuntos %s: ya en el punto %d", nombre, punto);
        SetEstadoPuntos(ESTADO_REPOSO);
        m_estado = ESTADO_MOTOR_LLEGADO;
        return;
    }
    if (m_estadoPuntos == ESTADO_ANDANDO) return;
    m_inicio = int32_t(m_puntoActual);
    m_objetivo = punto;
    const float base = std::floor(m_puntoActual);
    // From point 2, an order for 5 makes 3 the next point, and an order for 0 makes 1 the next.
    m_siguiente = float(punto) >= m_puntoActual ? int32_t(base) + 1 : int32_t(base) - 1;
    // In a plain list a half marks the stretch between two points: leaving 2 upwards gives 2.5,
    // which matches no index, until PasoPlano reaches the next point and stores a whole number.
    if (m_modo == MODO_PLANO) m_puntoActual += float(punto) >= m_puntoActual ? 0.5f : -0.5f;
    SetEstadoPuntos(ESTADO_ANDANDO);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("MotorPuntos %s: del punto %d al %d", nombre, m_inicio, punto);
}

float MotorPuntos::GetVelocidadActual() {
    return std::sqrt(m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1]);
}

// Writes two floats into the caller's array. A negative speed gives a vector pointing backwards,
// and without a unit the angle is taken as 0.
float* MotorPuntos::GetVelocidadFrontal(float* salida) {
    const double a = double(m_pBicho ? m_pBicho->GetAngulo() : 0u) * (3.14159265358979323846 / 2147483648.0);
    salida[0] = m_rapidez * float(std::cos(a));
    salida[1] = m_rapidez * float(std::sin(a));
    return salida;
}

void MotorPuntos::AplicaImpulso(intptr_t arg) {
    const auto* i = reinterpret_cast<const CImpulsoMotor*>(arg);
    if (!i || !m_pBicho || m_estadoPuntos == ESTADO_CONGELADO) return;
    m_numEmpujes++;
    const double a = double(m_pBicho->GetAngulo()) * (3.14159265358979323846 / 2147483648.0);
    const float hx = float(std::cos(a)), hy = float(std::sin(a));
    const float m2 = i->dx * i->dx + i->dy * i->dy;
    // Turns the impulse into a push along the lift's heading. With heading 0 and an impulse of
    // (10, 0), k is 10 / 100 = 0.1 and the push is (10, 0).
    float k = m2 > 0.0f ? (i->dx * hx + i->dy * hy) / m2 : 0.0f;
    if (!std::isfinite(k)) k = 0.0f;
    // An impulse square to the heading gives k = 0; this test keeps it from being used as a
    // divisor.
    if (std::fabs(k) > 0.09f) {
        m_empuje[0] += hx / k;
        m_empuje[1] += hy / k;
    }
    SetEstadoPuntos(ESTADO_EMPUJADO);
}

void MotorPuntos::ResetAcumulado() {
    m_numEmpujes = 0;
    m_empuje[0] = m_empuje[1] = 0.0f;
}

void MotorPuntos::AplicaAjustesPunto(const CPuntoAscensor& p) {
    // This runs on every step, so the animations are loaded when the name changes and not each
    // tick. The volume changes together with the name, whereas the drawing bias is taken every
    // time.
    if (std::strncmp(p.abi, m_abi, sizeof(m_abi)) != 0) {
        std::memcpy(m_abi, p.abi, sizeof(m_abi));
        if (std::strcmp(p.abi, ABI_NINGUNO) != 0) m_pBicho->SetAnimaciones(p.abi, nullptr);
        m_factorVolumen = p.factorVolumen;
    }
    m_zbias = p.zbias;
}

// Gives the share of full speed from heights alone, ignoring horizontal distance. Leaving the
// start, 50 units up gives 0.03 + 0.485 = 0.515; arriving, 20 units from the last point gives
// about 0.224. When both ramps apply, the arrival one wins.
float MotorPuntos::FactorVelocidad(const CPuntoAscensor& n) const {
    const float z = m_pBicho->GetPosicion()[2];
    const float hInicio = std::fabs(z - m_puntos[size_t(m_inicio)].pos[2]);
    const auto lejos = [&] {
        if (std::fabs(m_puntoActual - float(m_inicio)) > 1.0f || hInicio > ALTURA_RAMPA) return 1.0f;
        return FACTOR_MINIMO + PENDIENTE_RAMPA * hInicio;
    };
    // With two or more points still to go, the next point is one to pass through, so there is no
    // slowing down for it. The limit sits just under 2 to allow for rounding.
    if (std::fabs(float(m_objetivo) - m_puntoActual) > 1.999f) return lejos();
    const float hSiguiente = std::fabs(z - n.pos[2]);
    return hSiguiente <= ALTURA_RAMPA ? FACTOR_MINIMO + PENDIENTE_RAMPA * hSiguiente : lejos();
}

// Moves the record one step towards the neighbouring point and updates m_puntoActual on reaching
// it. The next point is derived from m_puntoActual on each call, not from m_siguiente.
void MotorPuntos::PasoInterescenario(CRegistroMovimiento* r) {
    CServiciosMundo* s = GetServiciosMundo();
    const int32_t actual = int32_t(m_puntoActual);
    const bool sube = float(m_objetivo) >= m_puntoActual;
    const int32_t sig = sube ? actual + 1 : actual - 1;
    // Both indices are checked before use, so a walk that would leave the list fails instead of
    // reading outside it.
    if (actual < 0 || actual >= int32_t(m_puntos.size()) || sig < 0 || sig >= int32_t(m_puntos.size())) {
        SetEstadoPuntos(ESTADO_FALLIDO);
        return;
    }
    const CPuntoAscensor& p = m_puntos[size_t(actual)];
    const CPuntoAscensor& n = m_puntos[size_t(sig)];
    AplicaAjustesPunto(p);
    SetVelocidad(sube ? VELOCIDAD_ORDEN : -VELOCIDAD_ORDEN);
    r->angulo = p.angulo;
    m_pBicho->SetAngulo(p.angulo);
    const float f = FactorVelocidad(n);
    const float* u = m_pBicho->GetPosicion();
    float d[3] = {n.pos[0] - u[0], n.pos[1] - u[1], n.pos[2] - u[2]};
    const float largo = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // A unit already on the next point has no direction left: it stays and takes the point below.
    const float escala = largo > 1e-6f ? std::fabs(m_rapidez) * f / largo : 0.0f;
    for (float& c : d)
        c *= escala;
    // Pushes act on the horizontal step; the vertical one is kept apart in m_dz and is not
    // affected by them.
    r->dx = d[0] + m_empuje[0];
    r->dy = d[1] + m_empuje[1];
    m_dz = d[2];
    r->pos[0] = u[0] + r->dx;
    r->pos[1] = u[1] + r->dy;
    r->pos[2] = u[2] + m_dz;
    const int32_t escUnidad = s ? s->GetEscenarioSector(m_pBicho->GetSector()) : -1;
    // Between two marked points in different scenarios there is no way to walk, so the next point
    // counts as reached at once.
    const bool salto = p.bCambioEscenario && n.bCambioEscenario && p.escenario != n.escenario;
    const bool alcanzado =
        salto || largo <= 1e-6f ||
        (escUnidad == n.escenario && (sube ? r->pos[2] >= n.pos[2] : r->pos[2] <= n.pos[2]));
    if (alcanzado) {
        // The exact point replaces the computed position, so an overshoot does not build up from
        // point to point.
        std::memcpy(r->pos, n.pos, sizeof(r->pos));
        m_puntoActual = float(sig);
        if (n.bCambioEscenario) {
            if (ColocaEnPunto(n, true)) {
                m_escenario = n.escenario;
                plat::Traza("MotorPuntos %s: pasa al escenario %d en el punto %d", m_pBicho->GetNombre(),
                            n.escenario, sig);
            }
            // ColocaEnPunto has already moved the unit, so its own sector is the one for the new
            // scenario.
            r->sector = m_pBicho->GetSector();
            r->angulo = n.angulo;
        } else if (s) {
            CSector* sector = s->GetSectorBajo(n.escenario, n.pos);
            r->sector = sector ? sector : s->GetSectorEncima(n.escenario, n.pos);
        }
    } else if (s) {
        CSector* sector = s->GetSectorBajo(escUnidad < 0 ? m_escenario : escUnidad, r->pos);
        // With no sector below, the unit's present one is kept; Update does not accept a record
        // without a sector.
        r->sector = sector ? sector : m_pBicho->GetSector();
    }
    // The settings are applied a second time because m_puntoActual may just have moved on to
    // another point.
    const CPuntoAscensor& nuevo = m_puntos[size_t(int32_t(m_puntoActual))];
    AplicaAjustesPunto(nuevo);
    m_pBicho->SetPintable(nuevo.bVisible);
}

// The plain walk aims at m_siguiente, stays in one scenario and moves at constant speed, without
// the slow start and arrival.
void MotorPuntos::PasoPlano(CRegistroMovimiento* r) {
    CServiciosMundo* s = GetServiciosMundo();
    if (m_siguiente < 0 || m_siguiente >= m_numPlanos) {
        SetEstadoPuntos(ESTADO_FALLIDO);
        return;
    }
    const float* n = PosPunto(m_siguiente);
    SetVelocidad(m_objetivo >= m_siguiente ? VELOCIDAD_ORDEN : -VELOCIDAD_ORDEN);
    const float* u = m_pBicho->GetPosicion();
    float d[3] = {n[0] - u[0], n[1] - u[1], n[2] - u[2]};
    const float largo = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const float escala = largo > 1e-6f ? std::fabs(m_rapidez) / largo : 0.0f;
    for (float& c : d)
        c *= escala;
    r->dx = d[0] + m_empuje[0];
    r->dy = d[1] + m_empuje[1];
    m_dz = d[2];
    r->pos[0] = u[0] + r->dx;
    r->pos[1] = u[1] + r->dy;
    r->pos[2] = u[2] + m_dz;
    bool pasado = false;
    // Crossing the point on any axis counts as passing it. From height 95 with the point at 100, a
    // step of 7 reaches 102, and the record is then set back to 100.
    for (int i = 0; i < 3; i++)
        if ((u[i] < n[i] && r->pos[i] > n[i]) || (u[i] > n[i] && r->pos[i] < n[i])) pasado = true;
    float resto[3] = {n[0] - r->pos[0], n[1] - r->pos[1], n[2] - r->pos[2]};
    if (pasado || resto[0] * resto[0] + resto[1] * resto[1] + resto[2] * resto[2] <
                      DISTANCIA_LLEGADA * DISTANCIA_LLEGADA) {
        std::memcpy(r->pos, n, sizeof(r->pos));
        m_puntoActual = float(m_siguiente);
        // On the last point m_siguiente stays equal to the target, so it does not run past the end
        // of the list.
        if (m_siguiente != m_objetivo) m_siguiente += m_objetivo > m_siguiente ? 1 : -1;
    }
    CSector* sector = s ? s->GetSectorBajo(m_escenario, r->pos) : nullptr;
    r->sector = sector ? sector : m_pBicho->GetSector();
}

void MotorPuntos::Paso(CRegistroMovimiento* r) {
    // In any other state the record is left as it stands, so a pushed lift is tested with its
    // previous record.
    if (m_estadoPuntos != ESTADO_ANDANDO || !m_pBicho) return;
    if (m_modo == MODO_INTERESCENARIO)
        PasoInterescenario(r);
    else
        PasoPlano(r);
}

// One tick: an idle lift drops its pushes and returns early; otherwise Paso fills the record, the
// record is tested, and an accepted walk is applied or finished. Pushes live for a single tick,
// since both ways out of an attached engine clear them.
void MotorPuntos::Update() {
    m_bMovido = 0;
    if (!m_pBicho || !m_bEnganchado) {
        CMotor::Update();
        return;
    }
    if (!(m_flags & FLAG_MOTOR_PASO)) {
        if (m_numEmpujes > 0) SetEstadoPuntos(ESTADO_EMPUJADO);
        if (!(m_flags & FLAG_MOTOR_PASO)) {
            ResetAcumulado();
            CMotor::Update();
            return;
        }
    }
    m_registroInicio = m_registro;
    Paso(&m_registro);
    AvanzaPasadaColision();
    // A record needs a sector and no collision. If the first test fails, the movement by shape
    // gets a second try and its result is tested for collisions again.
    bool aceptado = m_registro.sector && !TestColision(&m_registro, nullptr);
    if (!aceptado) aceptado = TestMovimientoForma(&m_registro) && !TestColision(&m_registro, nullptr);
    if (aceptado) {
        m_bMovido = 1;
        if (m_estadoPuntos == ESTADO_ANDANDO) {
            const float* t = PosPunto(m_objetivo);
            const float dx = m_registro.pos[0] - t[0], dy = m_registro.pos[1] - t[1],
                        dz = m_registro.pos[2] - t[2];
            // Within 2 units of the target the walk ends. Between scenarios the unit is placed on
            // the point itself so that it takes the point's angle, which AplicaPosicion would not
            // give it.
            if (dx * dx + dy * dy + dz * dz >= DISTANCIA_LLEGADA * DISTANCIA_LLEGADA) {
                AplicaPosicion(&m_registro);
            } else {
                m_puntoActual = float(m_objetivo);
                if (m_modo == MODO_INTERESCENARIO)
                    ColocaEnPunto(m_puntos[size_t(m_objetivo)], false);
                else
                    AplicaPosicion(&m_registro);
                plat::Traza("MotorPuntos %s: llega al punto %d", m_pBicho->GetNombre(), m_objetivo);
                SetEstadoPuntos(ESTADO_REPOSO);
                m_estado = ESTADO_MOTOR_LLEGADO;
            }
        }
    } else if (m_estadoPuntos != ESTADO_ANDANDO) {
        SetEstadoPuntos(ESTADO_FALLIDO);
    }
    ResetAcumulado();
    CMotor::Update();
}

void MotorPuntos::AplicaPosicion(CRegistroMovimiento* r) {
    if (!m_pBicho || !r) return;
    // The unit keeps its own angle; the angle in the record is not used here.
    m_pBicho->SetPosicion(r->pos, r->sector, m_pBicho->GetAngulo());
    m_flags |= 0x2000;
    if (Animador* a = m_pBicho->GetAnimador()) a->UpdateTinteSector(r->sector);
    // The velocity is the displacement of the applied step, which is what GetVelocidadActual
    // measures.
    m_velocidad[0] = r->dx;
    m_velocidad[1] = r->dy;
}

// Rebuilds both records from where the unit really is, with no displacement or turn left over, so
// the next step does not start from an old position.
void MotorPuntos::Resincroniza() {
    if (!m_bEnganchado || !m_pBicho) return;
    TomaRegistroDelBicho(m_registro, *m_pBicho);
    m_registro.giro = 0;
    m_registro.dx = m_registro.dy = 0.0f;
    m_registroInicio = m_registro;
    if (Animador* a = m_pBicho->GetAnimador()) a->UpdateTinteSector(m_registro.sector);
    const int32_t actual = int32_t(m_puntoActual);
    if (m_modo == MODO_INTERESCENARIO && actual >= 0 && actual < int32_t(m_puntos.size())) {
        AplicaAjustesPunto(m_puntos[size_t(actual)]);
        // Between two points (a save mid-walk) the unit stays where it was saved.
        if (float(actual) == m_puntoActual) ColocaEnPunto(m_puntos[size_t(actual)], false);
    }
}

void MotorPuntos::RestauraTrasCarga() {
    // The animator keeps no drawing bias of its own yet; the bias stays with the engine.
}

bool MotorPuntos::TestColisionBicho(CRegistroMovimiento* r, CBicho* otro, const float* pos, uint32_t angulo) {
    return IsPuntoEnForma(m_pBicho, r, otro, pos, angulo);
}

bool MotorPuntos::TestColisionCon(CRegistroMovimiento* r, CBicho* otro) {
    return otro && TestColisionBicho(r, otro, otro->GetPosicion(), otro->GetAngulo());
}

// Checks a loaded record as a whole, because the steps use these values as indices and divisors
// without further tests. With four points, m_puntoActual must lie between 0 and 3.
bool MotorPuntos::IsCargaValida() const {
    const bool estado = m_estadoPuntos >= ESTADO_REPOSO && m_estadoPuntos <= ESTADO_FALLIDO;
    const bool modo = m_modo == MODO_PLANO || m_modo == MODO_INTERESCENARIO;
    if (!estado || !modo) return false;
    const float reales[] = {m_velocidad[0], m_velocidad[1], m_puntoActual, m_velMax,    m_rapidez,
                            m_acel,         m_dz,           m_empuje[0],   m_empuje[1], m_factorVolumen};
    if (!IsFinito(reales, int(sizeof(reales) / sizeof(reales[0])))) return false;
    // The same rules that Init and SetVelocidad keep: a positive top speed, and a present speed
    // within it.
    if (m_velMax <= 0.0f || std::fabs(m_rapidez) > m_velMax || !HasFin(m_abi)) return false;
    if (!IsFinito(m_planos.data(), int(m_planos.size()))) return false;
    const int32_t n = NumPuntosModo();
    if (n <= 0 || m_puntoActual < 0.0f || m_puntoActual > float(n - 1)) return false;
    const auto enLista = [n](int32_t i) { return i >= 0 && i < n; };
    // The walk's points are read whatever the state: a later order starts from them.
    return enLista(m_objetivo) && enLista(m_inicio) && m_siguiente >= -1 && m_siguiente <= n;
}

// Reads or writes with the same calls and stops at the first error. A load starts from cleared
// fields and is checked at the end; an engine without a unit ends after the base part.
int32_t MotorPuntos::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) ClearPropio();
    if (CMotor::Serialize(e, f) != 0) return 1;
    if (!m_bEnganchado) return 0;
    // These two fill reserved places in the record: zero when written, and not used after being
    // read.
    uint8_t reservado8 = 0;
    int32_t reservado32 = 0;
    int32_t r = SerializeI32(e, &m_estadoPuntos, f);
    if (!r) r = SerializeI32(e, &reservado32, f);
    if (!r) r = SerializeU8(e, &reservado8, f);
    if (!r) r = SerializeRegistroMovimiento(e, &m_registro, f);
    if (!r) r = SerializeRegistroMovimiento(e, &m_registroInicio, f);
    if (!r) r = SerializeF32s(e, m_velocidad, 2, f);
    for (float* v : {&m_puntoActual, &m_velMax, &m_rapidez, &m_acel, &m_dz})
        if (!r) r = SerializeF32(e, v, f);
    if (!r) r = SerializeBytes(e, m_abi, 32, f);
    if (!r) r = SerializeI32(e, &m_zbias, f);
    if (!r) r = SerializeU8(e, &reservado8, f);
    if (!r) r = SerializeRelleno(e, 3, f);
    if (!r) r = SerializeF32s(e, m_empuje, 2, f);
    if (!r) r = SerializeI32(e, &m_numEmpujes, f);
    for (int i = 0; i < 2 && !r; i++)
        r = SerializeI32(e, &reservado32, f);
    for (int32_t* v : {&m_objetivo, &m_siguiente, &m_inicio})
        if (!r) r = SerializeI32(e, v, f);
    if (!r) r = SerializeF32(e, &m_factorVolumen, f);
    if (!r) r = SerializeI32(e, &m_numPlanos, f);
    if (!r) r = SerializeI32(e, &m_escenario, f);
    if (!r) r = SerializeU8(e, &m_bMovido, f);
    int32_t hayPlanos = m_numPlanos > 0 ? 1 : 0;
    if (!r) r = SerializeI32(e, &hayPlanos, f);
    // A count out of range or a presence word that disagrees with it is refused before any reading.
    if (!r && !e && (m_numPlanos < 0 || m_numPlanos > MAX_PUNTOS || (hayPlanos != 0) != (m_numPlanos > 0)))
        r = 1;
    if (!r && m_numPlanos > 0) {
        // The list must have its full size before the floats are read into it, which is why the
        // count is checked above.
        if (!e) m_planos.assign(size_t(m_numPlanos) * 3, 0.0f);
        r = SerializeF32s(e, m_planos.data(), m_numPlanos * 3, f);
    }
    if (!r) r = SerializeI32(e, &m_modo, f);
    // The volume factor is stored twice and the copies must agree. Two values that are not numbers
    // compare as different, so that pair is let through here and refused later by IsCargaValida.
    float factorOtraVez = m_factorVolumen;
    if (!r) r = SerializeF32(e, &factorOtraVez, f);
    if (!r && !e && factorOtraVez != m_factorVolumen &&
        !(std::isnan(factorOtraVez) && std::isnan(m_factorVolumen)))
        r = 1;
    int32_t numPuntos = int32_t(m_puntos.size());
    if (!r) r = SerializeI32(e, &numPuntos, f);
    // Checked before the list is sized, so a damaged count cannot ask for a huge or negative
    // amount of memory.
    if (!r && !e && (numPuntos < 0 || numPuntos > MAX_PUNTOS)) r = 1;
    if (!r && !e) m_puntos.assign(size_t(numPuntos), CPuntoAscensor{});
    for (int32_t i = 0; i < numPuntos && !r; i++)
        r = SerializePuntoAscensor(e, &m_puntos[size_t(i)], f);
    if (r == 0 && (e || IsCargaValida())) {
        // The sector filter is a function pointer and not part of the record, so it has to be set
        // again after a load.
        if (!e) m_filtroSector = &AceptaSector;
        return 0;
    }
    plat::Traza("MotorPuntos: registro de la partida roto o fuera de rango");
    // A refused record leaves the engine empty, as after construction, instead of half filled.
    Reset();
    ClearPropio();
    return 1;
}
