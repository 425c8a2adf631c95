// The lift's behaviour. Boarding and leaving run through the lift's vehicle occupancy, whose seat
// notices (32 and 35) the passenger list follows; the trips are orders to the point engine.
#include "Juego/Comportamientos/Objetos/ComporAscensor.h"

#include "Juego/Motores/Vehiculos/MotorPuntos.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {


// Takes a lift from its data to its trips. Load reads speeds and passenger places, SetBicho
// refuses a unit without seats or stops, and OnInsertaEnMundo finds out whether the stops span
// scenarios. After that, messages order trips, move passengers or break the lift, while Tick
// watches for a stuck trip, refreshes the flags in m_estado and decides the highlight. The last
// position seen is shared by the stuck test and the highlight, so their order within a tick
// matters.
int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

} // namespace

void ComporAscensor::LiberaPropio() {
    m_velSubida = m_velBajada = 0.0f;
    m_estado = CEstadoAscensor{};
    std::memset(m_posUltima, 0, sizeof(m_posUltima));
    m_anguloUltimo = 0;
    m_bEnServicio = m_bRetardo = m_bResaltado = m_bEstropeado = m_bInterescenario = 0;
    m_cuentaRetardo = 0;
    m_ticksAtascado = 0;
    m_pasajeros.Free();
}

// The kind follows m_bInterescenario, which comes either from comparing the points on world entry
// or from a saved record.
int32_t ComporAscensor::GetTipoDeclarado() const {
    return m_bInterescenario ? TPB_ASCENSOR_INTERESCENARIOS : TPB_ASCENSOR;
}

int32_t ComporAscensor::Load(CNodoEtiqueta* nodo) {
    LiberaPropio();
    if (CComportamiento::Load(nodo) != 0) return 1;
    // Kept apart from m_bEnServicio: a lift marked this way in the data still takes passengers,
    // but Viaja refuses to move it.
    m_bEstropeado = nodo && nodo->GetBool("ESTROPEADO", false) ? 1 : 0;
    CNodoEtiqueta* vel = nodo ? nodo->GetHijo("VEL") : nullptr;
    if (!vel) {
        plat::Traza("ComporAscensor: falta VEL");
        LiberaPropio();
        // A failed load wipes whatever was already read, so no half-filled lift remains.
        Reset();
        return 1;
    }
    m_velSubida = vel->GetFloat("SUBIDA", 0.0f);
    m_velBajada = vel->GetFloat("BAJADA", 0.0f);
    // A speed that is infinite or not a number becomes 0 before it can reach the engine.
    if (!std::isfinite(m_velSubida)) m_velSubida = 0.0f;
    if (!std::isfinite(m_velBajada)) m_velBajada = 0.0f;
    // The node can't be null here, since VEL was found in it.
    if (m_pasajeros.Load(nodo->GetHijo("GESTOR_PASAJEROS")) != 0) {
        plat::Traza("ComporAscensor: falta GESTOR_PASAJEROS");
        LiberaPropio();
        Reset();
        return 1;
    }
    // Service starts only once both required parts have been read.
    m_bEnServicio = 1;
    return 0;
}

// A lift needs its riders' seats and stops to ride between: one without either is refused here, by
// name, rather than standing in the world as a platform that never moves.
int32_t ComporAscensor::SetBicho(CBicho* bicho) {
    if (!bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_ASCENSOR, &m_estado);
    m_pasajeros.SetVehiculo(bicho);
    if (!bicho->GetOcupacionVehiculo()) {
        plat::Traza("ComporAscensor: %s no tiene HABITACULO", bicho->GetNombre());
        return 1;
    }
    auto* motor = dynamic_cast<MotorPuntos*>(bicho->GetMotor());
    // Points of passage don't count: three points with the middle one of passage make 2 stops. A
    // unit without a point engine counts 0 and is refused below.
    int32_t paradas = 0;
    for (int32_t i = 0; motor && i < motor->GetNumPuntos(); i++)
        if (const CPuntoAscensor* p = motor->GetPuntoAscensor(i); p && !p->bDePaso) paradas++;
    if (paradas == 0) {
        plat::Traza("ComporAscensor: %s no tiene plantas (ningun punto de MotorPuntos sin ES_DE_PASO)",
                    bicho->GetNombre());
        return 1;
    }
    return 0;
}

void ComporAscensor::ClearBicho() {
    // The unit must stop pointing at m_estado, which belongs to this object, and that is done
    // while m_pBicho is still at hand.
    if (m_pBicho) m_pBicho->SetTipoObjeto(0, nullptr);
    m_pasajeros.SetVehiculo(nullptr);
    CComportamiento::ClearBicho();
}

void ComporAscensor::OnInsertaEnMundo() {
    m_bInterescenario = 0;
    MotorPuntos* m = Motor();
    if (!m || !m_pBicho) return;
    const CPuntoAscensor* primero = m->GetPuntoAscensor(0);
    for (int32_t i = 1; primero && i < m->GetNumPuntos(); i++)
        if (m->GetPuntoAscensor(i)->escenario != primero->escenario) {
            // One point in another scenario than the first is enough to change the kind, so the
            // search ends here.
            m_bInterescenario = 1;
            m_pBicho->SetTipoObjeto(TPB_ASCENSOR_INTERESCENARIOS, &m_estado);
            break;
        }
    // Gives the first Tick a position to compare with, so that simply entering the world is not
    // taken for movement.
    std::memcpy(m_posUltima, m_pBicho->GetPosicion(), sizeof(m_posUltima));
    m_anguloUltimo = m_pBicho->GetAngulo();
}

MotorPuntos* ComporAscensor::Motor() const {
    return m_pBicho ? dynamic_cast<MotorPuntos*>(m_pBicho->GetMotor()) : nullptr;
}

// Returns the index of the nearest stop in that direction, skipping points of passage, or -1 for
// none. With points 0 to 3 and point 1 of passage, going up from 0 gives 2.
int32_t ComporAscensor::FindParada(bool arriba) const {
    MotorPuntos* m = Motor();
    if (!m) return -1;
    const int32_t n = m->GetNumPuntos();
    // The engine's position may lie between points and is rounded to the nearest: 1.4 counts as
    // point 1, so up starts looking at 2 and down at 0.
    const int32_t p = int32_t(std::floor(m->GetPosicionPuntos() + 0.5f));
    const auto parada = [m](int32_t i) {
        const CPuntoAscensor* r = m->GetPuntoAscensor(i);
        return r && !r->bDePaso;
    };
    if (arriba) {
        for (int32_t i = std::max(p + 1, 0); i < n; i++)
            if (parada(i)) return i;
    } else {
        for (int32_t i = std::min(p - 1, n - 1); i >= 0; i--)
            if (parada(i)) return i;
    }
    return -1;
}

void ComporAscensor::Viaja(bool arriba) {
    MotorPuntos* m = Motor();
    // An order given during a trip is dropped, not kept for later.
    if (!m_bEnServicio || m_bEstropeado || !m || m->IsMoviendose()) return;
    const int32_t destino = FindParada(arriba);
    if (destino < 0) {
        plat::Traza("ComporAscensor: %s no tiene parada %s", m_pBicho->GetNombre(), arriba ? "arriba" : "abajo");
        return;
    }
    // The trip down takes the up speed too: the down speed is read and kept, no trip uses it.
    m->SetVelocidad(m_velSubida);
    m->IrAPuntoIndice(destino);
    plat::Traza("ComporAscensor: %s %s a la parada %d", m_pBicho->GetNombre(), arriba ? "sube" : "baja",
                destino);
}

void ComporAscensor::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    switch (codigo) {
    case MSG_IMPACTO:
        // Once out of service, further impacts change nothing.
        if (m_bEnServicio) Romper();
        return;
    case MSG_ASCENSOR_SUBE:
    case MSG_ASCENSOR_BAJA:
        Viaja(codigo == MSG_ASCENSOR_SUBE);
        return;
    case MSG_VEHICULO_MONTA:
        // A lift out of service takes no new passengers, but the case below still handles those
        // who get off.
        if (m_bEnServicio) {
            const auto* m = static_cast<const MensajeMontaVehiculo*>(datos);
            m_pasajeros.ColocaPasajero(m ? m->ocupante : nullptr);
        }
        return;
    case MSG_VEHICULO_DESMONTA:
        if (const auto* m = static_cast<const MensajeDesmontaVehiculo*>(datos))
            m_pasajeros.SacaPasajero(m->unidad, m->asiento);
        return;
    default:
        return;
    }
}

void ComporAscensor::Romper() {
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    // For a side with the game flag, the lift breaks only when its occupancy exists and is empty.
    // For other sides it breaks even with people aboard.
    if (IsBandoConFlagJuego(m_pBicho) && (!o || o->GetNumOcupantes() > 0)) return;
    // From here on Viaja refuses trips and Tick only looks after the highlight.
    m_bEnServicio = 0;
    if (o) o->SetDestruido();
    m_pBicho->Flags(11) |= EST_INACTIVO;
    if (CMotor* m = m_pBicho->GetMotor()) m->Congela();
    if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pBicho, CMundo::CAT_SELE | CMundo::CAT_VISI);
    m_pBicho->SetBandoActual(BANDO_NEUTRAL);
    plat::Traza("ComporAscensor: %s fuera de servicio", m_pBicho->GetNombre());
}

// Counts ticks in a row in which the engine says it is moving but the position stays the same. Any
// movement, or the end of the trip, starts the count again.
void ComporAscensor::TestAtasco(MotorPuntos* motor, bool movido) {
    if (!motor || !motor->IsMoviendose() || movido) {
        m_ticksAtascado = 0;
        return;
    }
    // The trip is given up on the tick that reaches the limit, and the count returns to 0. It
    // therefore stays below MAX_TICKS_ATASCADO, as SerializePropio demands.
    if (++m_ticksAtascado < MAX_TICKS_ATASCADO) return;
    m_ticksAtascado = 0;
    motor->Stop();
    plat::Traza("ComporAscensor: %s atascado en el punto %.2f, deja el viaje", m_pBicho->GetNombre(),
                double(motor->GetPosicionPuntos()));
}

void ComporAscensor::Tick() {
    if (!m_pBicho) return;
    if (m_bEnServicio) {
        MotorPuntos* m = Motor();
        // Must run before UpdateResaltado, which overwrites m_posUltima with the current position.
        // The other way round the two would always match and every long enough trip would be
        // stopped as stuck.
        TestAtasco(m, std::memcmp(m_pBicho->GetPosicion(), m_posUltima, sizeof(m_posUltima)) != 0);
        m_estado.bMoviendose = m && m->IsMoviendose() ? 1 : 0;
        if (m_estado.bMoviendose || !m) {
            m_estado.bPuedeSubir = m_estado.bPuedeBajar = 0;
        } else {
            const float x = m->GetPosicionPuntos();
            // Positions are in points: with 4 of them up is offered at 2.5 but not at 3, and down
            // is offered from 1. Points of passage count here, so Viaja may still find no stop.
            m_estado.bPuedeSubir = float(m->GetNumPuntos() - 1) > x ? 1 : 0;
            m_estado.bPuedeBajar = x >= 1.0f ? 1 : 0;
        }
        m_pasajeros.Update();
    }
    UpdateResaltado();
}

void ComporAscensor::UpdateResaltado() {
    const float* p = m_pBicho->GetPosicion();
    const COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    // Ready means that since the last tick the lift has neither moved nor turned, its passengers
    // are quiet and nobody is aboard.
    const bool listo = std::memcmp(p, m_posUltima, sizeof(m_posUltima)) == 0 &&
                       m_pBicho->GetAngulo() == m_anguloUltimo && m_pasajeros.IsQuieto() &&
                       (!o || o->GetNumOcupantes() == 0);
    // Stored only after the comparison above, as the reference for the next tick.
    std::memcpy(m_posUltima, p, sizeof(m_posUltima));
    m_anguloUltimo = m_pBicho->GetAngulo();
    bool luz;
    if (!m_bRetardo) {
        // Becoming ready doesn't light the lift at once: it starts a delay, and losing readiness
        // during it cancels the wait.
        if (listo && !m_bResaltado) {
            m_bRetardo = 1;
            m_cuentaRetardo = RETARDO_RESALTADO;
            luz = false;
        } else {
            // No delay is running, so a lit lift stays lit while ready and goes dark on the first
            // tick it isn't.
            luz = listo;
        }
    } else if (!listo) {
        m_bRetardo = 0;
        luz = false;
    } else {
        // The count is tested before it drops. Starting from 2, the next ticks see 2, 1 and 0, so
        // the light comes on at the third and the count is left at -1.
        luz = m_cuentaRetardo-- == 0;
        if (luz) m_bRetardo = 0;
    }
    // The unit is told only when the light changes, not on every tick.
    if (luz != (m_bResaltado != 0)) m_pBicho->SetResaltado(luz);
    m_bResaltado = luz ? 1 : 0;
}

int32_t ComporAscensor::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    if (SerializeEtiqueta(e, "ASCE", f) != 0) return 1;
    int32_t r = SerializeF32(e, &m_velSubida, f) | SerializeF32(e, &m_velBajada, f) | SerializeHueco(e, 1, f) |
                Flag(e, &m_estado.bMoviendose, f) | Flag(e, &m_estado.bPuedeSubir, f) |
                Flag(e, &m_estado.bPuedeBajar, f) | SerializeHueco(e, 4, f) | SerializeF32s(e, m_posUltima, 3, f) |
                SerializeU32(e, &m_anguloUltimo, f) | Flag(e, &m_bEnServicio, f) | Flag(e, &m_bRetardo, f) |
                SerializeI32(e, &m_cuentaRetardo, f) | Flag(e, &m_bResaltado, f) | Flag(e, &m_bEstropeado, f) |
                Flag(e, &m_bInterescenario, f) | SerializeI32(e, &m_ticksAtascado, f);
    // The delay may be -1 because that is what a finished countdown leaves behind; anything lower,
    // or above the starting value, is refused.
    if (r || m_cuentaRetardo < -1 || m_cuentaRetardo > RETARDO_RESALTADO || m_ticksAtascado < 0 ||
        m_ticksAtascado >= MAX_TICKS_ATASCADO)
        return 1;
    bool hay = m_pasajeros.IsCargado();
    if (SerializePresencia(e, &hay, f) != 0) return 1;
    // When the record says passenger data is present, it must also leave the list loaded, or the
    // whole read fails.
    if (hay && (m_pasajeros.Serialize(e, f) != 0 || !m_pasajeros.IsCargado())) return 1;
    // After a read the list is tied to the unit again if one is attached; otherwise SetBicho does
    // it.
    if (!e && m_pBicho) m_pasajeros.SetVehiculo(m_pBicho);
    return SerializeEtiqueta(e, "ASCE", f);
}
