// The passenger handling of a driven vehicle and its saved form.
#include "Juego/Vehiculos/CPasajerosVehiculo.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

namespace {

// An animation of -1 passes because it marks a seat without a sequence; seat numbers run from 0 to
// 63.
bool SeatOk(int32_t asiento, int32_t animacion) {
    return asiento >= 0 && asiento < CPasajerosVehiculo::MAX_PASAJEROS && animacion >= -1 &&
           animacion < NUM_ANIMACIONES;
}

// Gives 0 both for a missing unit and for one without a seat record, so callers can treat 0 as "in
// no seat" without testing for null first.
int32_t EstadoAsiento(const CBicho* u) {
    const COcupacionAsiento* a = u ? u->GetOcupacionAsiento() : nullptr;
    return a ? a->GetEstado() : 0;
}

// Seat record states: 1 seated, 3 getting out.
constexpr int32_t SENTADO = 1, SALIENDO = 3;

} // namespace

int32_t SerializePasajeroEntrando(int32_t e, CPasajeroEntrando* p, CFlujoGrabacion* f) {
    int32_t r = SerializeEtiqueta(e, "PASA", f);
    if (!r) r = SerializeRefBichoReferencia(e, &p->unidad, f);
    if (!r) r = SerializeRefBichoReferencia(e, &p->vehiculo, f);
    if (!r)
        r = SerializeI32(e, &p->asiento, f) | SerializeI32(e, &p->animacion, f) | SerializeI32(e, &p->conductor, f) |
            SerializeI32(e, &p->restantes, f);
    if (!r) r = SerializeEtiqueta(e, "PASA", f);
    // The range test runs on writing as well as on reading. Ticks left without a sequence are
    // refused: restantes 12 with animacion -1 fails, while 0 with -1 passes. ColocaPasajero keeps
    // to this by counting frames only when the seat has an entry sequence.
    return r || !SeatOk(p->asiento, p->animacion) || p->conductor < 0 || p->conductor > 1 || p->restantes < 0 ||
                   p->restantes > CPasajerosVehiculo::MAX_TICKS_ENTRADA || (p->restantes > 0 && p->animacion < 0)
               ? 1
               : 0;
}

int32_t SerializePasajeroSaliendo(int32_t e, CPasajeroSaliendo* p, CFlujoGrabacion* f) {
    int32_t r = SerializeEtiqueta(e, "PASA", f);
    if (!r) r = SerializeRefBichoReferencia(e, &p->unidad, f);
    if (!r)
        r = SerializeF32s(e, p->punto, 3, f) | SerializeU32(e, &p->angulo, f) | SerializeI32(e, &p->asiento, f) |
            SerializeI32(e, &p->animacion, f) | SerializeI32(e, &p->reservado, f);
    if (!r) r = SerializeEtiqueta(e, "PASA", f);
    if (r || !SeatOk(p->asiento, p->animacion)) return 1;
    // A NaN or infinite coordinate rejects the record; angulo and reservado are taken as they
    // come.
    for (float v : p->punto)
        if (!std::isfinite(v)) return 1;
    return 0;
}

// Free also drops the vehicle reference, so SetVehiculo has to be called after Load, not before.
// With a null node the object stays unloaded, and ColocaPasajero and SacaPasajero then hold
// nobody.
int32_t CPasajerosVehiculo::Load(CNodoEtiqueta* nodo) {
    Free();
    if (!nodo) return 1;
    m_bCargado = 1;
    return 0;
}

void CPasajerosVehiculo::SetVehiculo(CBicho* vehiculo) {
    m_vehiculo.Set(vehiculo);
}

void CPasajerosVehiculo::Free() {
    m_bCargado = 0;
    m_reservadoPalabra = 0;
    m_vehiculo.Set(nullptr);
    m_entrando.clear();
    m_saliendo.clear();
    for (uint8_t& b : m_reservado)
        b = 0;
}

bool CPasajerosVehiculo::HasPasajero(const CBicho* unidad) const {
    // Without this test a null argument would match an entry whose reference no longer resolves to
    // a unit.
    if (!unidad) return false;
    const auto suyo = [&](const auto& p) { return p.unidad.Get() == unidad; };
    return std::any_of(m_entrando.begin(), m_entrando.end(), suyo) ||
           std::any_of(m_saliendo.begin(), m_saliendo.end(), suyo);
}

// False does not mean that nothing was recorded: a unit without a sequence to play is still added,
// with restantes 0, and Update holds it until its seat record says SENTADO. A unit is refused when
// it is already in either list, already seated, or when 64 are boarding.
bool CPasajerosVehiculo::ColocaPasajero(const COcupanteVehiculo* o, bool animado) {
    CBicho* u = o ? o->unidad.Get() : nullptr;
    if (!m_bCargado || !u || !o->pAsiento || HasPasajero(u) || EstadoAsiento(u) == SENTADO ||
        int32_t(m_entrando.size()) >= MAX_PASAJEROS)
        return false;
    CPasajeroEntrando& p = m_entrando.emplace_back();
    p.unidad.Set(u);
    p.vehiculo.Set(m_vehiculo.Get());
    p.asiento = o->numAsiento;
    p.animacion = o->pAsiento->hayEntrada ? o->pAsiento->secEntrada : -1;
    p.conductor = o->pAsiento->conductor ? 1 : 0;
    const int32_t frames = animado && p.animacion >= 0 ? u->GetNumFrames(p.animacion) : 0;
    // Keeps the count within what SerializePasajeroEntrando accepts: 40 frames give 40 ticks, and
    // a negative count gives 0, which plays nothing.
    p.restantes = std::clamp(frames, 0, MAX_TICKS_ENTRADA);
    if (p.restantes > 0) u->PlayAnimacion(p.animacion, -1.0f, 1.0f);
    plat::Traza("Pasajeros: %s espera a que %s suba (%d ticks)", m_vehiculo.Get() ? m_vehiculo.Get()->GetNombre() : "",
                u->GetNombre(), p.restantes);
    return p.restantes > 0;
}

void CPasajerosVehiculo::Sienta(CBicho* u, int32_t asiento) {
    CBicho* v = m_vehiculo.Get();
    const COcupacionVehiculo* o = v ? v->GetOcupacionVehiculo() : nullptr;
    // Vehicle, occupancy or seat may be missing by the time the sequence ends; the unit then keeps
    // the animation it has.
    const CAsientoVehiculo* a = o ? o->GetInfo().GetAsiento(asiento) : nullptr;
    if (a && a->animDentro >= 0) u->PlayAnimacion(a->animDentro, -1.0f, 1.0f);
    plat::Traza("Pasajeros: %s: %s dentro", v ? v->GetNombre() : "", u->GetNombre());
}

void CPasajerosVehiculo::SacaPasajero(CBicho* unidad, int32_t asiento) {
    // Dropped from boarding first, so a unit that leaves halfway through its entry is never in
    // both lists, and the HasPasajero test below can only find it among those leaving.
    m_entrando.erase(std::remove_if(m_entrando.begin(), m_entrando.end(),
                                    [&](const CPasajeroEntrando& p) { return p.unidad.Get() == unidad; }),
                     m_entrando.end());
    if (!m_bCargado || !unidad || HasPasajero(unidad) || EstadoAsiento(unidad) != SALIENDO ||
        int32_t(m_saliendo.size()) >= MAX_PASAJEROS)
        return;
    CPasajeroSaliendo& p = m_saliendo.emplace_back();
    p.unidad.Set(unidad);
    for (int i = 0; i < 3; i++)
        p.punto[i] = unidad->GetPosicion()[i];
    p.angulo = unidad->GetAngulo();
    // A seat out of range is stored as 0, since SeatOk would otherwise fail the whole record when
    // it is saved.
    p.asiento = asiento >= 0 && asiento < MAX_PASAJEROS ? asiento : 0;
    plat::Traza("Pasajeros: %s espera a que %s baje", m_vehiculo.Get() ? m_vehiculo.Get()->GetNombre() : "",
                unidad->GetNombre());
}

void CPasajerosVehiculo::Update() {
    // A unit gone from the world or out of the seat leaves the list; so does a seated one, once its
    // entry sequence has played through.
    for (size_t i = 0; i < m_entrando.size();) {
        CPasajeroEntrando& p = m_entrando[i];
        CBicho* u = p.unidad.Get();
        const bool fuera = !u || EstadoAsiento(u) == 0;
        const bool animada = p.restantes > 0;
        // While a sequence plays, only the tick count decides, whatever the nonzero seat state.
        // With restantes 3, two calls leave 2 and 1 and keep the unit; the third reaches 0 and
        // lets it go.
        if (!fuera && (animada ? --p.restantes > 0 : EstadoAsiento(u) != SENTADO)) {
            i++;
            continue;
        }
        // Copied before the erase, which invalidates p. The index stays put afterwards because the
        // next entry moves into this slot.
        const int32_t asiento = p.asiento;
        m_entrando.erase(m_entrando.begin() + std::ptrdiff_t(i));
        if (!fuera && animada) Sienta(u, asiento);
    }
    // Any state other than SALIENDO ends the wait, so a unit seated again is released too.
    m_saliendo.erase(std::remove_if(m_saliendo.begin(), m_saliendo.end(),
                                    [](const CPasajeroSaliendo& p) {
                                        return !p.unidad.Get() || EstadoAsiento(p.unidad.Get()) != SALIENDO;
                                    }),
                     m_saliendo.end());
}

int32_t CPasajerosVehiculo::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Free();
    // A failed read leaves the object empty and unloaded instead of half filled; a failed write
    // leaves it untouched.
    auto falla = [&] {
        if (!e) Free();
        return 1;
    };
    uint8_t cargado = m_bCargado;
    if (SerializeU8(e, &cargado, f) != 0 || cargado > 1) return falla();
    // An unloaded object is saved as this single byte.
    if (!cargado) return 0;
    if (SerializeI32(e, &m_reservadoPalabra, f) != 0 || SerializeRefBichoReferencia(e, &m_vehiculo, f) != 0) return falla();
    int32_t n = int32_t(m_entrando.size());
    // The count is checked before the resize, so a corrupt number cannot size the list.
    if (SerializeI32(e, &n, f) != 0 || n < 0 || n > MAX_PASAJEROS) return falla();
    // Reading makes default entries first, so the same loop fills them on reading and writes the
    // existing ones on saving.
    if (!e) m_entrando.resize(size_t(n));
    for (CPasajeroEntrando& p : m_entrando)
        if (SerializePasajeroEntrando(e, &p, f) != 0) return falla();
    n = int32_t(m_saliendo.size());
    if (SerializeI32(e, &n, f) != 0 || n < 0 || n > MAX_PASAJEROS) return falla();
    if (!e) m_saliendo.resize(size_t(n));
    for (CPasajeroSaliendo& p : m_saliendo)
        if (SerializePasajeroSaliendo(e, &p, f) != 0) return falla();
    for (uint8_t& b : m_reservado)
        if (SerializeU8(e, &b, f) != 0) return falla();
    // Set last, once every part has been read; Free cleared it at the start.
    if (!e) m_bCargado = 1;
    return 0;
}
