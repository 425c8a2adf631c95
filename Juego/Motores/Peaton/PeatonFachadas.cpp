// Climbing a facade: taking hold at its foot (turn to the wall, then the climb on, or settling at once),
// hanging still, the moves up, down and sideways, the straight change onto the next facade and the turn
// round a corner, and the exit of the facade kind. Every hanging position lies 12 units out of the wall.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {
// A climber moves this far a tick.
constexpr float VEL_FACHADA = 0.81f;
// The climb-on animation ends this much higher than it started.
constexpr float SUBIDA_PEGARSE = 21.32f;
// Outline value of a hanging creature; the one it had before is kept in `m_valorContornoGuardado`.
constexpr float CONTORNO_COLGADO = 12.0f;
// Movement animations on a facade and the idle mode of a hanging creature.
constexpr int32_t AVANCE_ARRIBA = 47, AVANCE_ABAJO = 48, AVANCE_DERECHA = 49, AVANCE_IZQUIERDA = 50;
// Also given as the idle mode when LeaveTipoFachada stops the creature, so it goes on hanging.
constexpr int32_t QUIETO_FACHADA = 26;
// The corner posture lasts only for the animated turn; finishing it or going back sets the facade
// posture again.
constexpr int32_t POSTURA_FACHADA = 37, POSTURA_ESQUINA = 36;
// Within this squared distance a target counts as reached.
constexpr float LLEGADA2 = 4.0f;

// Squared, so limits compared with it are squared too: LLEGADA2 stands for 2 units.
float Dist2(const float* a, const float* b) {
    return Distancia2_3D(a, b);
}

// The step passes the target: beyond it in plan and, in height, the target lies between the two ends.
bool PasaObjetivo(const float* paso, const float* objetivo, const float* desde) {
    // Positive once the step lies beyond the target. From (0, 0) to a target at (10, 0), a step to
    // (10.5, 0) gives 0.5 * 10.5, while one to (9.5, 0) gives -0.5 * 9.5.
    const float pl = (paso[0] - objetivo[0]) * (paso[0] - desde[0]) + (paso[1] - objetivo[1]) * (paso[1] - desde[1]);
    // Zero or negative when the target's height lies between both ends or equals one of them, so a
    // level move passes this test.
    const float alto = (objetivo[2] - paso[2]) * (objetivo[2] - desde[2]);
    // A purely vertical move has no direction in plan, so only the height can tell whether the
    // target was passed.
    const bool vertical = std::fabs(paso[0] - desde[0]) + std::fabs(paso[1] - desde[1]) < 1e-6f;
    if (vertical) return alto <= 0.0f;
    return pl >= 0.0f && alto <= 0.0f;
}

} // namespace

// The facade is held as an index into the world's list, and -1 means none. Callers must be ready
// for null.
CInfoFachada* MotorPeaton::GetFachada() const {
    return m_fachada >= 0 ? GetFachadaMundo(m_fachada) : nullptr;
}

// The facade being moved to. It is not occupied yet: that happens in AgarraFachada, when the
// creature really arrives.
CInfoFachada* MotorPeaton::GetFachadaDestino() const {
    return m_fachadaDestino >= 0 ? GetFachadaMundo(m_fachadaDestino) : nullptr;
}

// Finds the sector under a point, in the facade's scenario or, without a facade, in the
// creature's. Returns null without a world or a point.
CSector* MotorPeaton::SectorBajoFachada(const float* p, const CInfoFachada* f) const {
    CServiciosMundo* mundo = GetServiciosMundo();
    if (!mundo || !p) return nullptr;
    const int32_t esc = f ? f->escenario : (m_pBicho ? m_pBicho->GetEscenario() : -1);
    // The search begins 15 units above the point, so that a point lying right on a floor, such as
    // the foot of the wall, is not already below it.
    const float alto[3] = {p[0], p[1], p[2] + 15.0f};
    return mundo->GetSectorBajo(esc, alto);
}

// Makes this facade the held one and frees the place on the previous one, so the creature does not
// occupy two. Null releases the old facade and holds none.
void MotorPeaton::AgarraFachada(CInfoFachada* f) {
    CInfoFachada* vieja = GetFachada();
    if (vieja && vieja != f) vieja->ClearOcupante(m_pBicho);
    m_fachada = f ? GetIndiceFachadaMundo(f) : -1;
    if (!f) return;
    f->SetOcupante(m_pBicho);
    float d[2] = {1.0f, 0.0f};
    f->GetDireccionBase2D(d);
    m_direccionFachada[0] = d[0];
    m_direccionFachada[1] = d[1];
    // Sideways moves follow this direction, and the zero keeps them level.
    m_direccionFachada[2] = 0.0f;
}

// Gives up only the occupant's place and the index. State, posture and outline are left to the
// caller, and calling it twice does no harm.
void MotorPeaton::SueltaFachada() {
    if (CInfoFachada* f = GetFachada()) f->ClearOcupante(m_pBicho);
    m_fachada = -1;
}

// Leaves `m_estado` alone; a caller for whom this ends an order has to set ESTADO_MOTOR_LLEGADO
// itself.
void MotorPeaton::QuietoEnFachada() {
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(QUIETO_FACHADA);
    SetEstado(EP_QUIETO_FACHADA);
    SetPosturaUnidad(POSTURA_FACHADA);
}

// ---- Getting on ----
void MotorPeaton::ClimbFachada(CInfoFachada* f, bool directo, bool desdeAgua) {
    // A frozen creature ignores the order without reporting a failure.
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    if (!f || !b || !b->GetSector()) return;
    // A facade without its map has no foot to take hold of.
    if (!f->GetMapa() || !f->GetMapa()->IsValido()) {
        FallaOrden("ClimbFachada", "fachada sin geometria");
        return;
    }
    // Only noted as the destination here. The creature takes its place on the wall in
    // UpdateGiroAFachada, after the turn.
    m_fachadaDestino = GetIndiceFachadaMundo(f);
    float pie[3];
    f->AjustaABase(b->GetPosicion(), pie, true);
    CSector* s = SectorBajoFachada(pie, f);
    // Water at the foot is accepted only when the creature comes from the water; otherwise there
    // must be ground it can walk on.
    if (!s || !(Transitable(s) || (desdeAgua && IsMedioAgua(s->medio)))) {
        FallaOrden("ClimbFachada", desdeAgua ? "sin agua ni suelo al pie" : "sin suelo al pie");
        return;
    }
    pie[2] = s->GetAltura(pie[0], pie[1]);
    // The creature is put at the foot at once, before the turn, so the turn and the climb on both
    // start from the right spot.
    SetPosicionSector(pie, s);
    Copia3(m_paso.pos, pie);
    m_paso.sector = s;
    m_contactosActivos = 0;
    // Targets left from an earlier facade must go, or UpdateObjetivoFachada would take them as
    // still valid and steer to the old wall.
    m_objetivoVerticalValido = m_objetivoLateralValido = m_llegaElemento = m_llegaConexion = 0;
    m_anguloObjetivo = f->GetAnguloFrente();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    m_velGiro = m_velAngularMax;
    // Both states are run by UpdateGiroAFachada. The direct one skips the climb-on animation and
    // the height it gains.
    SetEstado(directo ? EP_GIRO_A_FACHADA_DIRECTO : EP_GIRO_A_FACHADA);
    StartGiroEnSitio(m_anguloObjetivo);
    plat::Traza("PEATON %s: va a la fachada %d en (%.1f, %.1f)", b->GetNombre(), int(f->numero), double(pie[0]),
                double(pie[1]));
}

void MotorPeaton::UpdateGiroAFachada() {
    // Nothing is taken hold of until the turn to the wall has ended.
    if (!GiraAntesDeManiobra()) return;
    CInfoFachada* f = GetFachadaDestino();
    // Looked up again by index, since several ticks may have passed since the order.
    if (!f) {
        FallaOrden("ClimbFachada", "fachada perdida");
        return;
    }
    AgarraFachada(f);
    // The state still tells how the climb was ordered, so it has to be read before it is replaced.
    if (m_estadoPeaton == EP_GIRO_A_FACHADA) {
        SetEstado(EP_PEGARSE_FACHADA);
        SetPosturaUnidad(POSTURA_FACHADA);
        const int32_t anim = IdAnimPeaton(AP_FACHADA_PEGARSE);
        if (!m_congelado) m_peticion.PlayAnimacion(anim);
        m_ticksAnimacion = FramesAnim(anim);
    } else {
        // Has no animation to wait for: UpdatePegadoFachada settles the creature on its next call.
        SetEstado(EP_PEGADO_FACHADA);
        SetPosturaUnidad(POSTURA_FACHADA);
        m_peticion.SetQuieto(QUIETO_FACHADA);
        m_pBicho->ClearPosRefAnimacion();
        SetFormaPostura(50.0f, 50.0f, 20.0f, false);
    }
}

// Turns the end of getting on into hanging still. `subida` adds the height the climb-on animation
// has shown: a creature that began with its foot at 0 hangs at 21.32.
void MotorPeaton::AsientaEnFachada(bool subida) {
    CBicho* b = m_pBicho;
    if (subida) m_paso.pos[2] += SUBIDA_PEGARSE;
    m_paso.angulo = b->GetAngulo();
    ApplyPasoYGiro();
    float v = 0.0f;
    // The outline must be saved before the next line changes it, or letting go would later restore
    // the hanging value. If the creature reports none, the previously saved one stays.
    m_valorContornoGuardado = b->GetValorContorno(&v) ? v : m_valorContornoGuardado;
    b->SetValorContorno(CONTORNO_COLGADO);
    if (!m_congelado) m_peticion.StopAnimacion();
    QuietoEnFachada();
    m_estado = ESTADO_MOTOR_LLEGADO;
    const CInfoFachada* f = GetFachada();
    plat::Traza("PEATON %s: colgado de la fachada %d a altura %.1f", b->GetNombre(), f ? int(f->numero) : -1,
                double(m_paso.pos[2]));
}

void MotorPeaton::UpdatePegarseFachada() {
    // A count above MAX_TICKS_ANIMACION is treated as finished, so the creature cannot wait on it
    // endlessly.
    if (m_ticksAnimacion > 1 && m_ticksAnimacion <= MAX_TICKS_ANIMACION) {
        m_ticksAnimacion--;
        return;
    }
    m_ticksAnimacion = 0;
    AsientaEnFachada(true);
}

void MotorPeaton::UpdatePegadoFachada() {
    // No height is added, because no climb-on animation was played.
    AsientaEnFachada(false);
}

// ---- Moving ----
// The leg's movement animation from the creature to a point, in the facade's own coordinates.
int32_t MotorPeaton::AvanceHacia(const float* hasta) const {
    const CInfoFachada* f = GetFachada();
    float a[2] = {}, c[2] = {};
    if (f && f->GetMapa()) {
        // In the facade's coordinates the first value runs along the wall and the second up it, so
        // one comparison works for a wall facing any way.
        f->GetMapa()->GetPuntoMasCercanoBase(m_pBicho->GetPosicion(), a);
        f->GetMapa()->GetPuntoMasCercanoBase(hasta, c);
    }
    const float du = c[0] - a[0], dv = c[1] - a[1];
    // Turns radians into a 32-bit angle in which 2147483648 is 180 degrees. The step through a
    // 64-bit integer lets negative angles wrap correctly.
    const uint32_t ang = uint32_t(int64_t(double(std::atan2(dv, du)) * 2147483648.0 / 3.14159265358979323846));
    const float grados = std::fabs(float(double(int32_t(ang)) * 180.0 / 2147483648.0));
    // Steep legs use the up or down animation, the rest a sideways one. A leg 1 along and 2 up is
    // about 63 degrees and climbs; 2 along and 1 up is about 27 and goes right. With no map both
    // differences are 0 and the result is left.
    if (grados > 45.0f && grados < 135.0f) return dv > 0 ? AVANCE_ARRIBA : AVANCE_ABAJO;
    return du > 0 ? AVANCE_DERECHA : AVANCE_IZQUIERDA;
}

// Starts a climb to the end of the free stretch above or below. The end is worked out once, and
// UpdateVerticalFachada then moves towards it tick by tick.
void MotorPeaton::ClimbVerticalFachada(bool arriba) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CInfoFachada* f = GetFachada();
    if (!f || m_tipoEstado != TEP_FACHADA) {
        FallaOrden(arriba ? "SubirFachada" : "BajarFachada", "no esta en una fachada");
        return;
    }
    SetVelocidad(VEL_FACHADA);
    int32_t tipo = 0;
    void* objeto = nullptr;
    bool suelo = false;
    float fin[3];
    // Zero means a stretch was found. Only a downward move asks whether it ends at the floor, and
    // only an upward one keeps the element found.
    if (f->GetDesplazamientoVertical(m_pBicho, m_pBicho->GetPosicion(), arriba, fin, &tipo, &objeto,
                                     arriba ? nullptr : &suelo, nullptr) != 0) {
        FallaOrden(arriba ? "SubirFachada" : "BajarFachada", "sin tramo");
        return;
    }
    Copia3(m_destino, fin);
    m_tipoRefObjetivo = arriba ? tipo : 0;
    // These two flags decide in LlegaFinTramo what happens at the end: an exit over the top, a
    // drop to the floor, or just a stop.
    m_llegaElemento = arriba && tipo != 0 ? 1 : 0;
    m_llegaBase = !arriba && suelo ? 1 : 0;
    if (Dist2(m_pBicho->GetPosicion(), m_destino) > LLEGADA2) {
        m_peticion.SetQuieto(0);
        m_peticion.SetAvance(arriba ? AVANCE_ARRIBA : AVANCE_ABAJO);
        SetEstado(arriba ? EP_SUBIR_A_ELEMENTO : EP_BAJAR_FACHADA);
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        plat::Traza("PEATON %s: %s por la fachada hasta altura %.1f", m_pBicho->GetNombre(),
                    arriba ? "sube" : "baja", double(m_destino[2]));
        return;
    }
    // Less than 2 units away there is nothing to climb, so the end is dealt with at once.
    LlegaFinTramo(arriba);
}

// What a vertical climb does on reaching its end.
void MotorPeaton::LlegaFinTramo(bool arriba) {
    if (arriba && m_llegaElemento) {
        ExitPorElemento();
        return;
    }
    // Going down, the creature lets go only if the stretch ended at the base and the floor there
    // is free. In other cases it stays hanging.
    if (!arriba) {
        CSector* s = SectorBajoFachada(m_pBicho->GetPosicion(), GetFachada());
        if (SueloLibre(s) && m_llegaBase) {
            StartSaltoDesdeFachada();
            return;
        }
    }
    // UpdatePararFachada turns this state into hanging still.
    SetEstado(EP_PARAR_FACHADA);
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// Prepares one step straight towards the point and says whether it may be taken. It only fills
// `m_paso`; the caller must call ApplyPaso to move the creature.
bool MotorPeaton::PasoHaciaFachada(const float* objetivo) {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    float d[3] = {objetivo[0] - p[0], objetivo[1] - p[1], objetivo[2] - p[2]};
    const float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const float v = m_velocidadPedida > 0.0f ? m_velocidadPedida : VEL_FACHADA;
    // On the target itself the length is 0, and the step stays in place instead of dividing by
    // zero.
    const float k = l > 0.0f ? v / l : 0.0f;
    for (int i = 0; i < 3; ++i)
        m_paso.pos[i] = p[i] + d[i] * k;
    // Snaps to the target within about 1.41 units. From 3 units away at 0.81 a tick, 2.19 are
    // left, then 1.38, whose square of 1.90 is below 2, so the second step lands exactly.
    if (Dist2(m_paso.pos, objetivo) < 2.0f) Copia3(m_paso.pos, objetivo);
    // The speeds come from the finished step, so they also match a step shortened or lengthened by
    // the snap.
    m_paso.dx = m_paso.pos[0] - p[0];
    m_paso.dy = m_paso.pos[1] - p[1];
    m_velVertical = m_paso.pos[2] - p[2];
    m_paso.sector = SectorBajoFachada(m_paso.pos, GetFachada());
    m_paso.angulo = b->GetAngulo();
    return IsPasoPermitido(&m_paso) && !TestColisionPaso(&m_paso, 0);
}

void MotorPeaton::UpdateVerticalFachada() {
    const bool arriba = m_estadoPeaton == EP_SUBIR_A_ELEMENTO;
    float antes[3];
    // Copied because the creature's position changes in ApplyPaso, and PasaObjetivo needs where
    // the step began.
    Copia3(antes, m_pBicho->GetPosicion());
    if (!PasoHaciaFachada(m_destino)) {
        FallaOrden(arriba ? "SubirFachada" : "BajarFachada", "paso bloqueado");
        return;
    }
    // Comes before LlegaFinTramo, which reads the creature's own position to look for the floor or
    // to start the exit.
    ApplyPaso();
    // The second test catches a fast step that jumps over the circle of 2 units round the target.
    if (Dist2(m_paso.pos, m_destino) < LLEGADA2 || PasaObjetivo(m_paso.pos, m_destino, antes)) LlegaFinTramo(arriba);
}

void MotorPeaton::UpdatePararFachada() {
    QuietoEnFachada();
}

// Takes a direction for direct control. One call lasts one update, so the order must be repeated
// for as long as the creature is to keep moving.
void MotorPeaton::MoveDirectoFachada(bool vertical, bool positivo) {
    if (m_congelado) return;
    // Down from the gutter the creature takes the wall below it again.
    if (m_estadoPeaton == EP_SUJETO_A_CANALON && vertical && !positivo) VuelveDeCanalon();
    if (m_tipoEstado != TEP_FACHADA) return;
    const int32_t m = vertical ? (positivo ? AVANCE_ARRIBA : AVANCE_ABAJO) : (positivo ? AVANCE_DERECHA : AVANCE_IZQUIERDA);
    // Only resting, moving or failed states accept the order. A corner turn, a climb on or an exit
    // reaches the default case and is not interrupted.
    switch (m_estadoPeaton) {
    case EP_QUIETO_FACHADA:
    case EP_MOVER_FACHADA:
    case EP_SUBIR_A_ELEMENTO:
    case EP_BAJAR_FACHADA:
    case EP_PARAR_FACHADA:
    case EP_LIBRE:
    case EP_ORDEN_FALLIDA:
        SetVelocidad(VEL_FACHADA);
        SetEstado(EP_MOVER_DIRECTO_FACHADA);
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        break;
    case EP_MOVER_DIRECTO_FACHADA:
        break;
    default:
        return;
    }
    m_paradaPedida = 0;
    m_peticion.SetQuieto(0);
    m_peticion.SetAvance(m);
    // UpdateMoverDirectoFachada uses this up; if it finds it at 0, the creature goes back to
    // hanging still.
    m_direccionRenovada = 1;
    m_movimientoVertical = vertical ? 1 : 0;
    m_movimientoPositivo = positivo ? 1 : 0;
    UpdateObjetivoFachada();
}

// Works out where the present direction ends and keeps the result until the axis or the sense
// changes, so the facade is not searched every tick.
void MotorPeaton::UpdateObjetivoFachada() {
    CInfoFachada* f = GetFachada();
    if (!f) return;
    const uint8_t sentido = m_movimientoPositivo;
    bool yaEsta = false;
    if (m_movimientoVertical) {
        // `m_sentidoObjetivo` serves both axes. That works because each axis marks the other's
        // target invalid, so a change of axis forces a new search.
        if (!m_objetivoVerticalValido || sentido != m_sentidoObjetivo) {
            m_llegaElemento = 0;
            int32_t tipo = 0;
            void* objeto = nullptr;
            bool suelo = false;
            float fin[3];
            if (f->GetDesplazamientoVertical(m_pBicho, m_pBicho->GetPosicion(), sentido != 0, fin, &tipo, &objeto,
                                             sentido ? nullptr : &suelo, nullptr) == 0) {
                Copia3(m_destino, fin);
                m_tipoRefObjetivo = sentido ? tipo : 0;
                m_llegaElemento = sentido && tipo ? 1 : 0;
                m_llegaBase = !sentido && suelo ? 1 : 0;
                // Going up, the creature may already be at or above the end of the stretch; it is
                // then set exactly on it below.
                yaEsta = sentido && m_pBicho->GetPosicion()[2] >= fin[2];
            } else {
                // With no stretch the target is the creature's own place. A first step of 0.81 is
                // then within 2 units of it, so UpdateMoverDirectoFachada counts it as arrived and
                // does not apply it.
                Copia3(m_destino, m_pBicho->GetPosicion());
            }
            // Set after a failed search too, which keeps it from being repeated while the same
            // direction is held.
            m_objetivoVerticalValido = 1;
            m_sentidoObjetivo = sentido;
        }
        m_objetivoLateralValido = 0;
    } else {
        if (!m_objetivoLateralValido || sentido != m_sentidoObjetivo) {
            m_llegaConexion = 0;
            float fin[3], fin2[3];
            CInfoFachada* sig = nullptr;
            bool esquina = false, detras = false;
            if (f->GetDesplazamientoLateral(m_pBicho, m_pBicho->GetPosicion(), sentido != 0, fin, fin2, &sig,
                                            &esquina, &detras) == 0) {
                Copia3(m_destino, fin);
                // Without a neighbour the index is -1, and the sideways move simply stops at the
                // edge.
                m_fachadaDestino = sig ? GetIndiceFachadaMundo(sig) : -1;
                if (sig) {
                    // A straight continuation lands where the move stops, on the next facade's face.
                    if (!esquina) sig->GetPuntoDelante(fin, fin2);
                    // For a corner this is the point the search itself gave on the next facade.
                    Copia3(m_destinoFachadaSiguiente, fin2);
                }
                // Tells StartCambioFachada whether to play the turn or to change over straight.
                m_esquinaAnimada = esquina ? 1 : 0;
                m_llegaConexion = sig ? 1 : 0;
                yaEsta = detras;
            } else {
                Copia3(m_destino, m_pBicho->GetPosicion());
            }
            m_objetivoLateralValido = 1;
            m_sentidoObjetivo = sentido;
        }
        m_objetivoVerticalValido = 0;
    }
    if (yaEsta) {
        // The creature is moved only if there is a sector below the target; otherwise it stays
        // where it is.
        CSector* s = SectorBajoFachada(m_destino, f);
        if (s) SetPosicionSector(m_destino, s);
    }
}

void MotorPeaton::UpdateMoverDirectoFachada() {
    // No order has come since the last update, so the creature stops moving and hangs still.
    if (!m_direccionRenovada) {
        QuietoEnFachada();
        return;
    }
    const bool vertical = m_movimientoVertical != 0, positivo = m_movimientoPositivo != 0;
    float antes[3];
    Copia3(antes, m_pBicho->GetPosicion());
    // The length of one step with its sign: positive is up or along the facade's base direction.
    // `m_sentidoInvertido` reverses it.
    const float s = (positivo ? VEL_FACHADA : -VEL_FACHADA) * (m_sentidoInvertido ? -1.0f : 1.0f);
    Copia3(m_paso.pos, antes);
    if (vertical) {
        m_paso.pos[2] += s;
        m_paso.dx = m_paso.dy = 0.0f;
        m_velVertical = s;
    } else {
        m_paso.pos[0] += m_direccionFachada[0] * s;
        m_paso.pos[1] += m_direccionFachada[1] * s;
        m_paso.pos[2] += m_direccionFachada[2] * s;
        m_paso.dx = m_direccionFachada[0] * s;
        m_paso.dy = m_direccionFachada[1] * s;
        m_velVertical = 0.0f;
    }
    m_paso.sector = SectorBajoFachada(m_paso.pos, GetFachada());
    m_paso.angulo = m_pBicho->GetAngulo();
    // The order is used up here as well, and the failure is reported instead of pushing against
    // the obstacle.
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        m_direccionRenovada = 0;
        FallaOrden("MoverFachada", "paso bloqueado");
        return;
    }
    // On arrival the last step is not applied: the creature stays where it was, and the exit, the
    // drop or the change of facade starts from there.
    const bool cerca = Dist2(m_paso.pos, m_destino) < LLEGADA2;
    if (!cerca && !PasaObjetivo(m_paso.pos, m_destino, antes)) {
        ApplyPaso();
        m_direccionRenovada = 0;
        return;
    }
    m_direccionRenovada = 0;
    // What the move reached decides what follows: a connection sideways, an element at the top,
    // the floor at the bottom. With none of them the creature just stays.
    if (!vertical && m_llegaConexion) {
        if (GetFachadaDestino()) StartCambioFachada();
    } else if (vertical && positivo && m_llegaElemento) {
        ExitPorElemento();
    } else if (vertical && !positivo && m_llegaBase) {
        if (SueloLibre(SectorBajoFachada(m_pBicho->GetPosicion(), GetFachada()))) StartSaltoDesdeFachada();
    }
}

// ---- Changing facade ----
void MotorPeaton::StartCambioFachada() {
    CBicho* b = m_pBicho;
    CInfoFachada* vieja = GetFachada();
    CInfoFachada* nueva = GetFachadaDestino();
    if (!nueva || !vieja) {
        FallaOrden("CambioFachada", "sin fachada siguiente");
        return;
    }
    const CInfoFachada::CConexion* con = nullptr;
    // Looks through the right connections first, then the left ones, and stops at the first that
    // leads to the next facade by its number.
    for (int lado = 0; lado < 2 && !con; ++lado) {
        const int32_t n = lado == 0 ? vieja->GetNumConexionesDer() : vieja->GetNumConexionesIzq();
        for (int32_t i = 0; i < n && !con; ++i) {
            const CInfoFachada::CConexion& c =
                lado == 0 ? vieja->GetConexionDerecha(i) : vieja->GetConexionIzquierda(i);
            if (c.fachada && c.fachada->numero == nueva->numero) con = &c;
        }
    }
    // A corner needs its connection record; without one the change goes straight.
    if (!m_esquinaAnimada || !con) {
        // The sector is checked before anything is taken over, so on failure the creature still
        // holds the old facade.
        CSector* s = SectorBajoFachada(m_destinoFachadaSiguiente, nueva);
        if (!s) {
            FallaOrden("CambioFachada", "sin sector en la fachada siguiente");
            return;
        }
        // Without a corner there is no animation: the creature changes occupant, place and heading
        // in this one tick.
        AgarraFachada(nueva);
        Copia3(m_paso.pos, m_destinoFachadaSiguiente);
        m_paso.sector = s;
        m_paso.angulo = nueva->GetAnguloFrente();
        b->SetPosicion(m_paso.pos, s, m_paso.angulo);
        // Targets and arrival flags belonged to the old facade and must be worked out anew on this
        // one.
        m_contactosActivos = m_objetivoVerticalValido = m_objetivoLateralValido = m_llegaConexion = m_llegaElemento = 0;
        SetEstado(EP_PARAR_FACHADA);
        m_estado = ESTADO_MOTOR_LLEGADO;
        plat::Traza("PEATON %s: pasa a la fachada %d", b->GetNombre(), int(nueva->numero));
        return;
    }
    const bool derecha = vieja->IsConectadaDerecha(nueva);
    const bool tipo1 = con->interior == 0;
    const AnimPeaton cual = derecha ? (tipo1 ? AP_FACHADA_CAMBIO_FACHADA_DRH : AP_FACHADA_CAMBIO_FACHADA2_DRH)
                                    : (tipo1 ? AP_FACHADA_CAMBIO_FACHADA_IZQ : AP_FACHADA_CAMBIO_FACHADA2_IZQ);
    const int32_t anim = IdAnimPeaton(cual);
    m_peticion.SetAvance(0);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_ticksAnimacion = FramesAnim(anim);
    // At least 1, because the turn and the orbit are divided by it.
    m_ticksEsquina = int32_t(m_ticksAnimacion > 0 ? m_ticksAnimacion : 1);
    const Angulos& g = GetAngulos();
    // Subtracting unsigned angles and reading the result as signed gives the short way round: from
    // 350 to 80 degrees it is +90, not -270.
    const int32_t d = int32_t(nueva->GetAnguloFrente() - vieja->GetAnguloFrente());
    // A quarter turn is taken off or added, and the rest is spread over the ticks. Right with
    // `interior` 0 and a difference of 90 degrees leaves nothing to turn; a difference of 120
    // leaves 30, or 1 degree a tick over 30 ticks.
    const int32_t giro = derecha ? (tipo1 ? d - int32_t(g.g90) : d + int32_t(g.g90))
                                 : (tipo1 ? d + int32_t(g.g90) : d - int32_t(g.g90));
    // The whole-number division may lose a little, which does no harm, as TerminaCambioFachada
    // sets the exact heading at the end.
    m_pasoGiroEsquina = uint32_t(giro / m_ticksEsquina);
    m_giroEsquinaAcumulado = m_orbitaEsquinaAcumulada = 0;
    // The start is kept both for turning about the pivot and for VuelveInicioEsquina, which
    // returns the creature to it.
    Copia3(m_posInicioEsquina, b->GetPosicion());
    m_anguloInicioEsquina = b->GetAngulo();
    m_sectorInicioEsquina = b->GetSector();
    const float h = AnguloARadianesPeaton(b->GetAngulo() + (derecha ? uint32_t(0) - g.g45 : g.g45));
    // The root of 288 is the diagonal of a square of side 12, the distance of a hanging creature
    // from the wall. At 45 degrees the pivot is thus 12 ahead and 12 to the side: from (0, 0) with
    // heading 0, a right turn has it at (12, -12).
    const float r = std::sqrt(288.0f);
    m_pivoteEsquina[0] = m_posInicioEsquina[0] + r * std::cos(h);
    m_pivoteEsquina[1] = m_posInicioEsquina[1] + r * std::sin(h);
    m_pivoteEsquina[2] = m_posInicioEsquina[2];
    const float ax = m_posInicioEsquina[0] - m_pivoteEsquina[0], ay = m_posInicioEsquina[1] - m_pivoteEsquina[1];
    const float bx = m_destinoFachadaSiguiente[0] - m_pivoteEsquina[0],
                by = m_destinoFachadaSiguiente[1] - m_pivoteEsquina[1];
    const uint32_t a = AnguloDesdeDireccion(ax, ay), bb = AnguloDesdeDireccion(bx, by);
    const uint32_t dd = AbsDiferenciaAngulos(bb, a);
    // The sign of the cross product tells on which side of the start the destination lies, seen
    // from the pivot.
    const float cruz = ax * by - ay * bx;
    const float gb = GradosDeAnguloCompleto(bb), ga = GradosDeAnguloCompleto(a);
    const float e = 360.0f - std::fabs(gb - ga);
    // The side of the change fixes the sense of the orbit, even if that is the long way. Over 30
    // ticks to the right, from 90 to 180 degrees is 90, or 3 a tick; from 180 to 90 is 360 - 90 =
    // 270, or 9 a tick.
    if (derecha)
        m_pasoOrbitaEsquina = cruz >= 0.0f ? uint32_t(int32_t(dd) / m_ticksEsquina)
                                           : AngulosPeaton::Grados(e / float(m_ticksEsquina));
    else
        m_pasoOrbitaEsquina = cruz < 0.0f ? uint32_t(-(int32_t(dd) / m_ticksEsquina))
                                          : uint32_t(0) - AngulosPeaton::Grados(e / float(m_ticksEsquina));
    SetEstado(EP_CAMBIO_FACHADA);
    SetPosturaUnidad(POSTURA_ESQUINA);
    // Only the animation is moved during the turn; the creature's real position remains the start
    // until the turn is finished.
    b->SetPosOrdAnimacion(m_posInicioEsquina);
    b->SetAnguloAnimacion(m_anguloInicioEsquina);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: dobla la esquina hacia la fachada %d", b->GetNombre(), int(nueva->numero));
}

// Turns the starting point about the pivot and keeps its height. With start (0, 0) and pivot (12,
// -12), an angle of 0 gives the start and 90 degrees gives (0, -24).
void MotorPeaton::RotaEnEsquina(uint32_t giro, float* salida) const {
    const float t = AnguloARadianesPeaton(giro);
    const float x = m_posInicioEsquina[0] - m_pivoteEsquina[0], y = m_posInicioEsquina[1] - m_pivoteEsquina[1];
    salida[0] = m_pivoteEsquina[0] + std::cos(t) * x - std::sin(t) * y;
    salida[1] = m_pivoteEsquina[1] + std::sin(t) * x + std::cos(t) * y;
    salida[2] = m_posInicioEsquina[2];
}

void MotorPeaton::UpdateCambioFachada() {
    CBicho* b = m_pBicho;
    if (m_ticksAnimacion > 1 && m_ticksAnimacion <= MAX_TICKS_ANIMACION) {
        m_ticksAnimacion--;
        float p[3];
        // The animation's position and heading follow the body's turn, while its reference point
        // below follows the orbit. Both are drawn before the angles grow, so the first tick shows
        // the start.
        RotaEnEsquina(m_giroEsquinaAcumulado, p);
        b->SetPosOrdAnimacion(p);
        b->SetAnguloAnimacion(m_anguloInicioEsquina + m_giroEsquinaAcumulado);
        RotaEnEsquina(m_orbitaEsquinaAcumulada, p);
        b->SetPosRefAnimacion(p);
        m_giroEsquinaAcumulado += m_pasoGiroEsquina;
        m_orbitaEsquinaAcumulada += m_pasoOrbitaEsquina;
        return;
    }
    m_ticksAnimacion = 0;
    if (!m_congelado) m_peticion.StopAnimacion();
    if (!TerminaCambioFachada()) {
        FallaOrden("CambioFachada", "sin sector tras la esquina");
        return;
    }
    SetEstado(EP_PARAR_FACHADA);
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// Completes a corner, whether it ran to its end or was cut short. On false the creature has not
// moved and still holds the old facade, so the caller can fail or go back.
bool MotorPeaton::TerminaCambioFachada() {
    CBicho* b = m_pBicho;
    CInfoFachada* nueva = GetFachadaDestino();
    // The animation's anchors are cleared before the test for a sector, so they do not outlive the
    // turn even when it fails.
    b->ClearPosOrdAnimacion();
    b->ClearAnguloAnimacion();
    b->ClearPosRefAnimacion();
    CSector* s = nueva ? SectorBajoFachada(m_destinoFachadaSiguiente, nueva) : nullptr;
    if (!s) return false;
    AgarraFachada(nueva);
    Copia3(m_paso.pos, m_destinoFachadaSiguiente);
    m_paso.sector = s;
    m_paso.angulo = nueva->GetAnguloFrente();
    b->SetPosicion(m_paso.pos, s, m_paso.angulo);
    SetPosturaUnidad(POSTURA_FACHADA);
    m_objetivoVerticalValido = m_objetivoLateralValido = m_llegaConexion = m_llegaElemento = 0;
    plat::Traza("PEATON %s: en la fachada %d tras la esquina", b->GetNombre(), int(nueva->numero));
    return true;
}

// Undoes an unfinished turn. The old facade was never released during it, so position, posture and
// animation are all there is to restore.
void MotorPeaton::VuelveInicioEsquina() {
    CBicho* b = m_pBicho;
    Copia3(m_paso.pos, m_posInicioEsquina);
    m_paso.sector = m_sectorInicioEsquina;
    m_paso.angulo = m_anguloInicioEsquina;
    if (m_sectorInicioEsquina) b->SetPosicion(m_posInicioEsquina, m_sectorInicioEsquina, m_anguloInicioEsquina);
    SetPosturaUnidad(POSTURA_FACHADA);
    b->ClearPosOrdAnimacion();
    b->ClearAnguloAnimacion();
    b->ClearPosRefAnimacion();
    if (!m_congelado) m_peticion.StopAnimacion();
}

// Cancelling goes back to the start however far the turn had got; SettleCambioFachada instead
// chooses the nearer end.
void MotorPeaton::CancelCambioFachada() {
    if (m_estadoPeaton == EP_CAMBIO_FACHADA) VuelveInicioEsquina();
}

// Jumps to the end of the turn without waiting for the animation.
void MotorPeaton::EndCambioFachada() {
    if (m_estadoPeaton != EP_CAMBIO_FACHADA) return;
    if (!m_congelado) m_peticion.StopAnimacion();
    TerminaCambioFachada();
}

void MotorPeaton::SettleCambioFachada() {
    if (m_estadoPeaton != EP_CAMBIO_FACHADA) return;
    // Past half the turn the creature is on the next facade; before it, back where it started.
    if (int32_t(m_ticksAnimacion) > m_ticksEsquina / 2) {
        // The count runs downwards: of 30 ticks, 16 or more left means going back, 15 or fewer
        // means going on.
        VuelveInicioEsquina();
        return;
    }
    if (!m_congelado) m_peticion.StopAnimacion();
    // If the next facade has no sector at the destination, the start is still a valid place to
    // hang.
    if (!TerminaCambioFachada()) VuelveInicioEsquina();
}

// Ends all movement but releases neither the facade nor its occupant's place.
bool MotorPeaton::LeaveTipoFachada() {
    SetVelocidad(0.0f);
    m_velVertical = 0.0f;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_paso.dx = m_paso.dy = 0.0f;
    m_deltaGiro = 0;
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(QUIETO_FACHADA);
    // Comes before EP_LIBRE is set, because settling works only while the state is still the
    // corner turn.
    SettleCambioFachada();
    // The hanging creature stays on the facade: its rest is the hanging still.
    SetEstado(EP_LIBRE);
    return true;
}

// ---- Climbing a route: to a point of the facade, to a connection and on ----
// The first straight-line waypoint from a point towards `m_destino`, round the facade's rectangles, and
// the movement animation of that leg; false when the facade gives none.
bool MotorPeaton::TramoFachadaHacia(const float* desde) {
    const CInfoFachada* f = GetFachada();
    // Zero means a waypoint was found and written to `m_puntoIntermedio`, the point
    // UpdateMoverFachada heads for.
    if (!f || f->RodeaHacia(desde, m_destino, m_puntoIntermedio) != 0) return false;
    m_peticion.SetAvance(AvanceHacia(m_puntoIntermedio));
    return true;
}

void MotorPeaton::GoToPuntoFachada(const float* punto) {
    if (m_congelado || !punto || !m_pBicho) return;
    m_paradaPedida = 0;
    if (!GetFachada() || m_tipoEstado != TEP_FACHADA) {
        FallaOrden("GoToPuntoFachada", "no esta en una fachada");
        return;
    }
    SetVelocidad(VEL_FACHADA);
    m_pBicho->ClearPosOrdAnimacion();
    m_pBicho->ClearAnguloAnimacion();
    m_pBicho->ClearPosRefAnimacion();
    // A move to a point has no facade to go on to, so one left from an earlier order must not
    // stay.
    m_fachadaDestino = -1;
    // Already within 2 units, so the order ends as arrived without any step.
    if (Dist2(m_pBicho->GetPosicion(), punto) <= LLEGADA2) {
        SetEstado(EP_PARAR_FACHADA);
        m_estado = ESTADO_MOTOR_LLEGADO;
        return;
    }
    Copia3(m_destino, punto);
    if (!m_congelado) m_peticion.StopAnimacion();
    m_peticion.SetQuieto(0);
    if (!TramoFachadaHacia(m_pBicho->GetPosicion())) {
        FallaOrden("GoToPuntoFachada", "sin camino por la fachada");
        return;
    }
    SetEstado(EP_MOVER_FACHADA);
    SetPosturaUnidad(POSTURA_FACHADA);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: trepa por la fachada hasta (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), double(punto[0]),
                double(punto[1]), double(punto[2]));
}

void MotorPeaton::GoToConexionFachada(const float* punto, CInfoFachada* siguiente, const float* punto2, bool esquina) {
    if (m_congelado || !punto || !punto2 || !m_pBicho) return;
    m_paradaPedida = 0;
    if (!GetFachada() || m_tipoEstado != TEP_FACHADA) {
        FallaOrden("GoToConexionFachada", "no esta en una fachada");
        return;
    }
    SetVelocidad(VEL_FACHADA);
    m_esquinaAnimada = esquina ? 1 : 0;
    Copia3(m_destino, punto);
    // An inactive facade counts as none. The climb to the connection still takes place, and the
    // order fails on arriving there.
    m_fachadaDestino = siguiente && siguiente->activa ? GetIndiceFachadaMundo(siguiente) : -1;
    Copia3(m_destinoFachadaSiguiente, punto2);
    m_pBicho->ClearPosOrdAnimacion();
    m_pBicho->ClearAnguloAnimacion();
    m_pBicho->ClearPosRefAnimacion();
    // Already at the connection, so the change starts at once.
    if (Dist2(m_pBicho->GetPosicion(), punto) <= LLEGADA2) {
        if (GetFachadaDestino())
            StartCambioFachada();
        else
            FallaOrden("GoToConexionFachada", "sin fachada siguiente");
        return;
    }
    if (!m_congelado) m_peticion.StopAnimacion();
    m_peticion.SetQuieto(0);
    if (!TramoFachadaHacia(m_pBicho->GetPosicion())) {
        FallaOrden("GoToConexionFachada", "sin camino por la fachada");
        return;
    }
    SetEstado(EP_MOVER_A_CONEXION);
    SetPosturaUnidad(POSTURA_FACHADA);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: trepa hacia la fachada %d", m_pBicho->GetNombre(),
                GetFachadaDestino() ? int(GetFachadaDestino()->numero) : -1);
}

// Runs both kinds of route, which differ only at the end: a point stops the creature, a connection
// starts the change of facade.
void MotorPeaton::UpdateMoverFachada() {
    const bool conexion = m_estadoPeaton == EP_MOVER_A_CONEXION;
    const char* orden = conexion ? "GoToConexionFachada" : "GoToPuntoFachada";
    float antes[3];
    Copia3(antes, m_pBicho->GetPosicion());
    if (!PasoHaciaFachada(m_puntoIntermedio)) {
        FallaOrden(orden, "paso bloqueado");
        return;
    }
    const bool llega = Dist2(m_paso.pos, m_puntoIntermedio) < LLEGADA2 || PasaObjetivo(m_paso.pos, m_puntoIntermedio, antes);
    if (llega) {
        // The waypoint was a bend and not the destination, so the next leg is planned from it. The
        // present step is still applied at the bottom.
        if (Dist2(m_puntoIntermedio, m_destino) >= LLEGADA2) {
            if (!TramoFachadaHacia(m_puntoIntermedio)) {
                FallaOrden(orden, "sin camino por la fachada");
                return;
            }
        } else if (!conexion) {
            ApplyPaso();
            SetEstado(EP_PARAR_FACHADA);
            m_estado = ESTADO_MOTOR_LLEGADO;
            return;
        } else {
            // Applied before the change, because StartCambioFachada takes the creature's position
            // as the start of the turn.
            ApplyPaso();
            if (GetFachadaDestino())
                StartCambioFachada();
            else
                FallaOrden(orden, "sin fachada siguiente");
            return;
        }
    }
    ApplyPaso();
}

// The end of a facade route at an element of the top edge: the exit that element gives, from where the
// creature hangs under it.
void MotorPeaton::FinRutaPorElemento(int32_t tipo) {
    if (m_congelado || !m_pBicho) return;
    if (!GetFachada() || m_tipoEstado != TEP_FACHADA) {
        FallaOrden("FinRutaFachada", "no esta en una fachada");
        return;
    }
    m_tipoRefObjetivo = tipo;
    // Handles the element just as a direct climb reaching it would, since both set
    // `m_tipoRefObjetivo` first.
    ExitPorElemento();
    // An exit that has begun leaves the motor moving; any other state means that this kind of
    // element offered none.
    if (m_estado != ESTADO_MOTOR_MOVIENDOSE) FallaOrden("FinRutaFachada", "sin salida");
}
