// The enemy driver's crew: the soldiers riding with him, ordered out to where he saw a foe, waited for
// while they look round, called back in, freed to their own routines and taken back.
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/CInfoVehiculo.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/Tripulacion/ComporConductorAleman.h"
#include "Plataforma/Traza.h"

namespace {

// Leads the soldiers who ride with a driver through a cycle kept in m_estadoTropa: out of the
// vehicle, busy outside, called back, aboard. LlenaPuestos notes who sits where, and the other
// methods work on those places, reaching each soldier through his routine. OrdenaTropa starts the
// cycle, and UpdateTropa moves it on by polling the soldiers' seats and readiness. SueltaTropa
// suspends all this until RecuperaTropa takes the soldiers back.
ComporAlemanScript* Soldado(CBicho* b) {
    return b ? dynamic_cast<ComporAlemanScript*>(b->GetComportamiento()) : nullptr;
}

// No creature counts as out of combat, so callers can pass an empty place.
bool FueraDeCombate(const CBicho* b) {
    return !b || !b->EstaVivo() || (b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2));
}

// The soldier learns (or forgets) the vehicle and goes back to his routine: on board, seated.
void Ensena(CBicho* b, CBicho* vehiculo) {
    ComporAlemanScript* s = Soldado(b);
    if (!s) return;
    s->GetRutina().SetTransporte(vehiculo);
    const COcupacionAsiento* a = b->GetOcupacionAsiento();
    // Only a soldier seated in this very vehicle takes up the passenger's routine. One on foot, or
    // one told to forget the vehicle, goes back to his own activity.
    if (vehiculo && a && a->GetVehiculo() == vehiculo)
        s->GetRutina().StartPasajeroSubir(0);
    else
        s->RestoreActividad();
}

} // namespace

bool ComporConductorAleman::IsActivo(int32_t i) const {
    CBicho* b = GetPuesto(i);
    return b && Soldado(b) && !FueraDeCombate(b);
}

bool ComporConductorAleman::IsSentado(int32_t i) const {
    CBicho* b = GetPuesto(i);
    const COcupacionAsiento* a = b ? b->GetOcupacionAsiento() : nullptr;
    // The test for a null vehicle keeps a seat without one from matching an m_vehiculo that is
    // empty as well.
    return a && a->GetVehiculo() && a->GetVehiculo() == m_vehiculo.Get() && a->GetEstado() == 1;
}

bool ComporConductorAleman::IsListo(int32_t i) const {
    ComporAlemanScript* s = Soldado(GetPuesto(i));
    return s && s->GetRutina().IsPasajeroListo();
}

void ComporConductorAleman::LlenaPuestos() {
    CBicho* v = m_vehiculo.Get();
    const CDatosVehiculo* d = GetDatos();
    const COcupacionVehiculo* o = v ? v->GetOcupacionVehiculo() : nullptr;
    if (!d || !d->tropas || !o) return;
    // (first place, first seat, count) by the record's type code; a kind the table lacks rides as 21.
    int32_t puesto = 0, asiento = 1, n = NUM_PUESTOS;
    // Places and seats are numbered apart. Type 16 puts seats 1 and 2 in places 1 and 2, type 17
    // puts the same seats in places 0 and 1, and type 18 puts seats 2 to 5 in places 0 to 3.
    switch (d->tipo) {
    case 16:
        puesto = 1, asiento = 1, n = 2;
        break;
    case 17:
        puesto = 0, asiento = 1, n = 2;
        break;
    case 18:
        puesto = 0, asiento = 2, n = 4;
        break;
    default:
        break;
    }
    for (int32_t k = 0; k < n && puesto + k < NUM_PUESTOS; k++) {
        const COcupanteVehiculo* oc = o->GetOcupanteAsiento(asiento + k);
        CBicho* b = oc ? oc->unidad.Get() : nullptr;
        // A seat that is empty or held by someone without this soldier's behaviour is passed over,
        // and its place is left as it was.
        if (!Soldado(b)) continue;
        m_puestos[puesto + k].Set(b);
        Ensena(b, v);
        plat::Traza("ComporConductorAleman: %s lleva a %s en el asiento %d", m_pBicho->GetNombre(), b->GetNombre(),
                    asiento + k);
    }
    // In type 18 the man in seat 1 learns the vehicle but gets no place, so the orders and checks
    // here pass him by.
    if (d->tipo == 18)
        if (const COcupanteVehiculo* primero = o->GetOcupanteAsiento(1)) Ensena(primero->unidad.Get(), v);
}

void ComporConductorAleman::OrdenaTropa(const float* lugar, CSector* sector, int32_t prioridad) {
    // Launched only when the crew was at rest, so a new place given during the same outing does
    // not launch it again. It comes before the test of the place, so it goes out even without one.
    if (m_eventoMeParan && m_estadoTropa == TROPA_NADA) Lanza(m_eventoMeParan);
    if (!sector || !lugar) return;
    m_estadoTropa = TROPA_FUERA;
    int32_t espera = 0;
    for (int32_t i = 0; i < NUM_PUESTOS; i++) {
        ComporAlemanScript* s = Soldado(GetPuesto(i));
        if (!s) continue;
        COrdenPasajero orden;
        orden.comando = 1;
        for (int k = 0; k < 3; k++)
            orden.pos[k] = lugar[k];
        orden.sector = sector;
        orden.espera = espera;
        orden.prioridad = prioridad;
        s->GetRutina().SetOrdenPasajero(orden);
        // Spaces the exits 10 to 20 apart. With remainders 3 and 10, the first three soldiers wait
        // 0, 13 and 33; an empty place adds no delay.
        espera += 10 + int32_t(m_aleatorio.Next() % 11);
    }
    for (int k = 0; k < 3; k++)
        m_lugarTropa[k] = lugar[k];
    m_sectorTropa = sector;
}

// Orders only those still able to fight and leaves m_estadoTropa alone; its callers set
// TROPA_VUELVE first.
void ComporConductorAleman::OrdenaSubir() {
    int32_t espera = 0;
    for (int32_t i = 0; i < NUM_PUESTOS; i++) {
        ComporAlemanScript* s = Soldado(GetPuesto(i));
        if (!s || FueraDeCombate(GetPuesto(i))) continue;
        COrdenPasajero orden;
        orden.comando = 2;
        orden.espera = espera;
        s->GetRutina().SetOrdenPasajero(orden);
        // The gap is 20 to 30 here: remainders 4 and 10 give waits of 0, 24 and 54.
        espera += 20 + int32_t(m_aleatorio.Next() % 11);
    }
    plat::Traza("ComporConductorAleman: %s llama a su tropa a subir", m_pBicho->GetNombre());
}

void ComporConductorAleman::UpdateTropa() {
    if (m_bLiberados) return;
    bool alguno = false;
    // Place 0 is not counted, so a soldier active there alone does not keep the cycle going.
    for (int32_t i = 1; i < NUM_PUESTOS; i++)
        alguno = alguno || IsActivo(i);
    const CDatosVehiculo* d = GetDatos();
    if (!alguno) {
        if (d && d->tropas2) {
            VistaActiva(false);
        } else if (m_estadoTropa != TROPA_NADA) {
            // Putting the state back to TROPA_NADA makes Reanuda run once, not on each later call.
            m_estadoTropa = TROPA_NADA;
            Reanuda();
        }
        return;
    }
    // Skips empty places and soldiers out of combat, so a fallen man does not hold up the rest.
    // Past the return above at least one active soldier remains, so the answer never rests on an
    // empty crew.
    auto todos = [&](auto cumple) {
        for (int32_t i = 0; i < NUM_PUESTOS; i++)
            if (GetPuesto(i) && !FueraDeCombate(GetPuesto(i)) && !cumple(i)) return false;
        return true;
    };
    if (d && d->tropas2 && m_estadoTropa != TROPA_NADA)
        for (int32_t i = 0; i < NUM_PUESTOS; i++)
            if (GetPuesto(i) && FueraDeCombate(GetPuesto(i))) m_estadoTropa = TROPA_PERDIDA;
    switch (m_estadoTropa) {
    case TROPA_FUERA:
        // Readiness is asked about only after the last able soldier has left his seat.
        if (todos([&](int32_t i) { return !IsSentado(i); })) {
            m_estadoTropa = TROPA_LUCHA;
            plat::Traza("ComporConductorAleman: %s tiene a su tropa fuera", m_pBicho->GetNombre());
        }
        break;
    case TROPA_LUCHA:
        if (todos([&](int32_t i) { return IsListo(i); })) {
            m_estadoTropa = TROPA_VUELVE;
            OrdenaSubir();
        }
        break;
    case TROPA_VUELVE:
        if (todos([&](int32_t i) { return IsSentado(i); })) {
            m_estadoTropa = TROPA_NADA;
            // Sight comes back with the crew unless m_bSinVista keeps it off.
            if (!m_bSinVista) VistaActiva(true);
            plat::Traza("ComporConductorAleman: %s tiene a su tropa a bordo", m_pBicho->GetNombre());
            // A driver in ESPERANDO_PASAJEROS stays in that state even though his crew is aboard.
            if (m_estado != ESPERANDO_PASAJEROS) Reanuda();
        }
        break;
    case TROPA_PERDIDA:
        if (todos([&](int32_t i) { return IsSentado(i); }) || !alguno) {
            m_estadoTropa = TROPA_VUELVE;
            OrdenaSubir();
        }
        break;
    default:
        break;
    }
}

// The places keep their soldiers, so RecuperaTropa can find them again. The mark set at the end
// stops UpdateTropa and makes a second release do nothing.
void ComporConductorAleman::SueltaTropa() {
    if (m_bLiberados) return;
    for (int32_t i = 0; i < NUM_PUESTOS; i++)
        if (CBicho* b = GetPuesto(i)) Ensena(b, nullptr);
    m_bLiberados = 1;
}

void ComporConductorAleman::RecuperaTropa() {
    if (!m_bLiberados) return;
    CBicho* v = m_vehiculo.Get();
    // Each soldier gets his transport back before the order to board, since SueltaTropa had taken
    // it from him.
    for (int32_t i = 0; i < NUM_PUESTOS; i++)
        if (CBicho* b = GetPuesto(i)) Ensena(b, v);
    m_bLiberados = 0;
    // Joins the cycle at the return leg, so UpdateTropa waits until all able soldiers are seated.
    m_estadoTropa = TROPA_VUELVE;
    OrdenaSubir();
}
