// Saved forms of a vehicle's description and occupancy and of a unit's seat record, written field by
// field; every count, seat number, mode and state read back is checked before use.
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <new>

namespace {

// No description has more seats than this; a bigger count is a corrupt record.
constexpr uint32_t MAX_ASIENTOS = 64;
// Bounds both the reservation counter of a single seat and the vehicle's list of reservations.
constexpr uint32_t MAX_RESERVAS = 256;

// Carries a reference through a plain pointer. The reference is set only after a successful read,
// so a failure leaves it as it was.
int32_t Ref(int32_t e, CRefBicho* ref, CFlujoGrabacion* f) {
    CBicho* b = ref->Get();
    if (SerializeRefBicho(e, &b, f) != 0) return 1;
    if (!e) ref->Set(b);
    return 0;
}

// Accepts -1 as well as the indices from 0 to NUM_ANIMACIONES - 1, when writing and when reading
// alike.
int32_t Animacion(int32_t e, int32_t* anim, CFlujoGrabacion* f) {
    if (SerializeI32(e, anim, f) != 0) return 1;
    return *anim < -1 || *anim >= NUM_ANIMACIONES ? 1 : 0;
}

// A byte that holds 0 or 1.
int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

// Position, sector reference and angle travel together; only a failure of the stream is reported,
// as the values themselves are not checked here.
int32_t Lugar(int32_t e, CLugarOcupante* l, CFlujoGrabacion* f) {
    return SerializeF32s(e, l->pos, 3, f) | SerializeRefEnte(e, &l->sector, f) |
           SerializeU32(e, &l->angulo, f);
}

// Covers the seat's description and its use, but not its pOcupante link, which
// COcupacionVehiculo::Serialize() builds again from the occupant records. The seat's number is
// left for the caller to compare with its place in the array.
int32_t Asiento(int32_t e, CAsientoVehiculo* a, CFlujoGrabacion* f) {
    int32_t r = Flag(e, &a->hayEntrada, f) | Animacion(e, &a->secEntrada, f) |
                Flag(e, &a->hayPostEntrada, f) | Animacion(e, &a->secPostEntrada, f) |
                Animacion(e, &a->animDentro, f) | Flag(e, &a->haySalida, f) | Animacion(e, &a->secSalida, f) |
                Flag(e, &a->exterior, f) | SerializeF32s(e, a->posFuera, 3, f) |
                SerializeU32(e, &a->anguloFuera, f) | SerializeI32(e, &a->numero, f) |
                Flag(e, &a->pintado, f) | Flag(e, &a->conductor, f) | Flag(e, &a->artilleroPreferente, f) |
                SerializeTextoFijo(e, a->interior, sizeof(a->interior), f) | Flag(e, &a->ocupado, f) |
                Flag(e, &a->conducido, f) | SerializeI32(e, &a->reservas, f);
    if (r) return 1;
    return a->reservas < 0 || a->reservas > int32_t(MAX_RESERVAS) ? 1 : 0;
}

} // namespace

// A description that is not loaded is saved as one flag. Otherwise the general fields and two seat
// counts come first, then the seats. A read frees the old description at the start and sets
// m_bCargado only after the last seat has passed.
int32_t CInfoVehiculo::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Free();
    uint8_t cargado = m_bCargado;
    if (Flag(e, &cargado, f) != 0) return 1;
    if (!cargado) return 0;
    if (SerializeEtiqueta(e, "HABI", f) != 0) return 1;
    int32_t r = SerializeI32(e, &m_tipo, f) | SerializeU32(e, &m_capacidades, f);
    for (uint8_t* b : {&m_bMontableConEnemigos, &m_bSeparableSuelo, &m_bSalidaPuntoManejo, &m_bSalidaFueraHab,
                       &m_bObviaBandos, &m_bSiempreContiene, &m_bEnganchaAvance})
        r |= Flag(e, b, f);
    for (uint8_t& p : m_permiteBando)
        r |= Flag(e, &p, f);
    for (int32_t& a : m_animConducir)
        r |= Animacion(e, &a, f);
    // The counts are read into locals and reach the members only once the array exists, so
    // m_numLeidos does not promise seats that were never allocated.
    uint32_t leidos = m_numLeidos, asientos = m_numAsientos;
    r |= SerializeU32(e, &leidos, f) | SerializeU32(e, &asientos, f);
    // At least one seat is required, and m_numAsientos may not exceed the seats read: with leidos
    // 4, an asientos of 3 passes and 5 fails.
    if (r || leidos == 0 || leidos > MAX_ASIENTOS || asientos > leidos || m_tipo < TIPOV_NINGUNO ||
        m_tipo >= NUM_TIPOS_VEHICULO)
        return 1;
    if (!e) {
        m_pAsientos = new (std::nothrow) CAsientoVehiculo[leidos];
        if (!m_pAsientos) return 1;
        m_numLeidos = leidos;
        m_numAsientos = asientos;
        // The identifier is not in the record; it is taken again from the name of the vehicle that
        // owns this description.
        m_id.Set(m_pVehiculo ? m_pVehiculo->GetNombre() : nullptr);
    }
    // A seat's number must equal its index. Occupant records rely on this when they find their
    // seat with m_pAsientos[numAsiento].
    for (uint32_t i = 0; i < m_numLeidos; i++)
        if (Asiento(e, &m_pAsientos[i], f) != 0 || m_pAsientos[i].numero != int32_t(i)) {
            if (!e) Free();
            return 1;
        }
    if (!e) {
        m_bCargado = 1;
        TestInterior();
    }
    return 0;
}

// The description goes first, since its seat count limits all seat numbers that follow; without
// one the record ends there. Occupants, reservations and the remaining state come after it, closed
// by a tag.
int32_t COcupacionVehiculo::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Free();
    if (m_info.Serialize(e, f) != 0) return 1;
    if (!m_info.IsCargado()) return 0;
    int32_t r = 0;
    uint32_t n = uint32_t(m_ocupantes.size());
    r |= SerializeU32(e, &n, f);
    // There can be no more occupant records than seats read.
    if (r || n > m_info.m_numLeidos) return 1;
    for (uint32_t i = 0; i < n; i++) {
        if (!e) {
            // Each record is allocated on its own, so its address stays the same while the list
            // grows. The seat's pOcupante, set below, depends on that.
            auto o = std::unique_ptr<COcupanteVehiculo>(new (std::nothrow) COcupanteVehiculo);
            if (!o) return 1;
            m_ocupantes.push_back(std::move(o));
        }
        COcupanteVehiculo& o = *m_ocupantes[i];
        r |= Flag(e, &o.activo, f) | SerializeU8(e, &o.estado, f) | SerializeI32(e, &o.numAsiento, f) |
             Flag(e, &o.tomoReservado, f) | Ref(e, &o.unidad, f) | Flag(e, &o.haySalida, f) |
             Lugar(e, &o.salida, f) | Lugar(e, &o.entrada, f);
        // The seat number must be valid even for an inactive record, and this is tested before it
        // is used as an index.
        if (r || o.numAsiento < 0 || uint32_t(o.numAsiento) >= m_info.m_numLeidos) return 1;
        if (!e && o.activo) {
            // Each record finds its seat again by number.
            o.pAsiento = &m_info.m_pAsientos[o.numAsiento];
            // The seat points back to its record only if the unit reference leads to a unit; an
            // active record without one still keeps its pAsiento.
            if (o.unidad.Get()) o.pAsiento->pOcupante = &o;
        }
    }
    uint32_t nr = uint32_t(m_reservas.size());
    r |= SerializeU32(e, &nr, f);
    if (r || nr > MAX_RESERVAS) return 1;
    for (uint32_t i = 0; i < nr; i++) {
        if (!e) {
            auto res = std::unique_ptr<CReservaAsiento>(new (std::nothrow) CReservaAsiento);
            if (!res) return 1;
            m_reservas.push_back(std::move(res));
        }
        CReservaAsiento& res = *m_reservas[i];
        r |= Ref(e, &res.unidad, f) | SerializeI32(e, &res.asiento, f) | SerializeU8(e, &res.reserva, f);
        if (r || res.asiento < 0 || uint32_t(res.asiento) >= m_info.m_numLeidos) return 1;
    }
    // The generator's state goes through a local and is handed back with SetEstado() only when the
    // whole record has been read.
    uint32_t estadoAzar = m_azar.GetEstado();
    // The offers belong to the vehicle when there is one and to this object otherwise, so the
    // value saved is taken from whichever applies.
    uint32_t ofertas = GetVehiculo() ? GetVehiculo()->m_ofertasVehiculo : m_ofertasSinVehiculo;
    r |= Flag(e, &m_bAtropellado, f) | SerializeI32(e, &m_bandoCache, f) | Flag(e, &m_bDestruido, f) |
         Flag(e, &m_bDescripcionValida, f) | Flag(e, &m_bHabilitado, f) |
         SerializeI32(e, &m_contadorCambios, f) | SerializeF32s(e, m_posUltima, 3, f) |
         SerializeU32(e, &m_anguloUltimo, f) | SerializeU32(e, &m_ofertasGuardadas, f) |
         Flag(e, &m_bOfertasRetenidas, f) | SerializeU32(e, &ofertas, f) | SerializeU32(e, &estadoAzar, f) |
         SerializeEtiqueta(e, "HABI", f);
    if (r) return 1;
    if (!e) {
        m_azar.SetEstado(estadoAzar);
        Ofertas() = ofertas;
    }
    return 0;
}

// A seat record that is not linked is saved as one byte. On reading, the unit is remembered before
// Clear() so that it can serve as a fallback, and m_bEnlazado is set to 1 only after the mode,
// state and exit values have passed their limits.
int32_t COcupacionAsiento::Serialize(int32_t e, CFlujoGrabacion* f) {
    CBicho* const unidad = m_pUnidad;
    if (!e) Clear();
    uint8_t enlazado = m_bEnlazado;
    if (SerializeU8(e, &enlazado, f) != 0) return 1;
    if (!enlazado) return 0;
    CBicho* u = e ? m_pUnidad : unidad;
    int32_t r = Flag(e, &m_bArtillero, f) | SerializeRefBicho(e, &u, f);
    r |= SerializeU32(e, &m_mascaraQuitada, f) | SerializeU32(e, &m_mascaraFuera, f) |
         Flag(e, &m_bConductor, f) | Flag(e, &m_bSalidaPendiente, f) | Flag(e, &m_bMostrado, f) |
         SerializeI32(e, &m_posturaGuardada, f) | SerializeI32(e, &m_posturaSalida, f) |
         SerializeI32(e, &m_tipoMovSalida, f) | SerializeU32(e, &m_anguloDado, f) |
         Flag(e, &m_bHayAngulo, f) | SerializeI32(e, &m_modo, f) | SerializeI32(e, &m_estado, f) |
         Flag(e, &m_bHayAzar, f);
    uint32_t estadoAzar = m_azar.GetEstado();
    // The generator's state is present only if m_bHayAzar says so. That flag must therefore be
    // read before this line, or the rest of the record would be read out of step.
    if (m_bHayAzar) r |= SerializeU32(e, &estadoAzar, f);
    r |= SerializeI32(e, &m_framesRestantes, f) | Ref(e, &m_vehiculo, f) |
         SerializeI32(e, &m_asientoSalida, f);
    // The state runs from 0 to 3, the exit movement from 0 to 10 and the exit posture from 0 to
    // 46; writing is held to the same limits.
    if (r || m_modo < 0 || m_modo >= NUM_MODOS_ASIENTO || m_estado < 0 || m_estado > 3 ||
        m_framesRestantes < 0 || m_tipoMovSalida < 0 || m_tipoMovSalida > 10 || m_posturaSalida < 0 ||
        m_posturaSalida >= 47) {
        if (!e) m_bEnlazado = 0;
        return 1;
    }
    if (!e) {
        m_bEnlazado = 1;
        // If the saved reference gives no unit, the one this record had before loading stays in
        // place.
        m_pUnidad = u ? u : unidad;
        // When no generator state was saved, this hands back the value GetEstado() gave above.
        m_azar.SetEstado(estadoAzar);
    }
    return 0;
}
