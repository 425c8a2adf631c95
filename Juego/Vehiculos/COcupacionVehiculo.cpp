// The vehicle's occupancy: seats taken and reserved, boarding and leaving, offers, side and the
// occupied flag.
#include "Juego/Vehiculos/COcupacionVehiculo.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Contadores.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// Kinds whose occupants are drawn by the seat's "PINT" alone: nest, aircraft, lift, chairs, table, cage.
bool AcoplePorPintado(int32_t tipo) {
    // Acopla and Desmonta both ask this, so a unit is released by the same rule it was coupled by.
    // Kind 19 is not included, 20 and above are.
    return tipo == 7 || tipo == 10 || tipo == 15 || tipo == 16 || tipo == 17 || tipo == 18 || tipo > 19;
}

} // namespace

// Returns a reference, so writing through it changes the vehicle's own offers; the local word
// stands in when there is no vehicle.
uint32_t& COcupacionVehiculo::Ofertas() {
    CBicho* v = GetVehiculo();
    return v ? v->m_ofertasVehiculo : m_ofertasSinVehiculo;
}

// Starts from an empty state, so it can be called again on a loaded object. The seats have to be
// read before the offers, which are worked out from them. Answers 1 if the seats cannot be loaded.
int32_t COcupacionVehiculo::Load(CBicho* vehiculo, CNodoEtiqueta* nodo) {
    Free();
    m_bandoCache = vehiculo ? vehiculo->GetBandoActual() : 4;
    if (m_info.Load(vehiculo, nodo) != 0) return 1;
    m_azar.Set(vehiculo ? vehiculo->GetNombre() : "");
    m_bDescripcionValida = 1;
    UpdateOfertas();
    if (!m_info.m_bObviaBandos) UpdateOcupado(false);
    if (vehiculo) vehiculo->Flags(1) |= FV_CAMBIO_OCUPACION;
    return 0;
}

COcupacionVehiculo::~COcupacionVehiculo() {
    // Nobody rides a vehicle that is gone; a loaded game seats its units again after reading.
    CBicho* v = GetVehiculo();
    // Must run before Free empties the list. A unit that has since been given another parent keeps
    // it.
    for (const auto& o : m_ocupantes)
        if (CBicho* u = o->unidad.Get(); u && v && u->GetPadre() == v) u->SetPadre(nullptr);
    Free();
}

// Drops records and reservations without telling the units: their parent links and couplings stay
// as they are, and the destructor undoes the parents itself beforehand.
void COcupacionVehiculo::Free() {
    m_info.Free();
    m_ocupantes.clear();
    m_reservas.clear();
    m_bAtropellado = m_bDestruido = m_bDescripcionValida = m_bRecorriendo = m_bOfertasRetenidas = 0;
    m_bHabilitado = 1;
    m_contadorCambios = 0;
    m_cursor = 0;
    m_ofertasGuardadas = 0;
    m_anguloUltimo = 0x7FFFFFFF;
    for (float& p : m_posUltima)
        p = 0.0f;
}

// Takes the present pose as the last one seen, so the next Update does not treat the vehicle as
// moved and hold back its offers.
void COcupacionVehiculo::TestInterior() {
    m_info.TestInterior();
    if (CBicho* v = GetVehiculo()) {
        for (int i = 0; i < 3; i++)
            m_posUltima[i] = v->GetPosicion()[i];
        m_anguloUltimo = v->GetAngulo();
    }
}

// Needs both a vehicle with a driver's seat and a unit whose flags carry this vehicle's driving
// bit.
bool COcupacionVehiculo::PuedeConducir(const CBicho* unidad) const {
    return m_info.IsCargado() && unidad && m_info.Tiene(CAPV_CONDUCTOR) &&
           (unidad->GetFlags(4) & m_info.GetBitConduccion()) != 0;
}

// A unit that can drive is accepted without looking at the offers, and so is one whose side is
// outside 0 to 4. For the rest, the vehicle must offer the side and the unit must carry the same
// bit; while the offers are withheld they are refused.
bool COcupacionVehiculo::PuedeMontar(const CBicho* unidad) const {
    if (!m_info.IsCargado() || !unidad) return false;
    if (PuedeConducir(unidad)) return true;
    const int32_t s = unidad->GetBando();
    if (s < 0 || s > 4) return true;
    const CBicho* v = GetVehiculo();
    const uint32_t ofertas = v ? v->m_ofertasVehiculo : m_ofertasSinVehiculo;
    return (ofertas & BitBandoVehiculo(s)) && (unidad->GetFlags(4) & BitBandoVehiculo(s));
}

// Works out from the free seats which sides may board and whether a driver is wanted. It must
// follow each change of a seat's "ocupado", or units would go by old offers.
void COcupacionVehiculo::UpdateOfertas() {
    uint32_t& ofertas = Ofertas();
    const uint32_t bitConducir = m_info.GetBitConduccion();
    const int32_t n = int32_t(m_info.GetNumAsientos());
    // Sets or clears each side's bit, so an old offer does not survive, and leaves the other bits
    // of the word alone.
    auto lados = [this](uint32_t palabra, bool libre) {
        for (int32_t s = 0; s < 5; s++) {
            if (libre && m_info.PermiteBando(s))
                palabra |= BitBandoVehiculo(s);
            else
                palabra &= ~BitBandoVehiculo(s);
        }
        return palabra;
    };
    if (!m_bHabilitado) {
        ofertas &= ~(BITS_BANDOS_VEHICULO | bitConducir);
    } else if (m_info.Tiene(CAPV_CONDUCTOR)) {
        // Seat 0 is the driver's and is counted apart: with 4 seats and 3 passengers, 3 < 3 fails
        // and no side is offered, yet the driving bit stays on while seat 0 is free.
        int32_t pasajeros = 0;
        for (int32_t i = 1; i < n; i++)
            pasajeros += m_info.GetAsiento(i)->ocupado ? 1 : 0;
        ofertas = lados(ofertas, pasajeros < n - 1);
        const CAsientoVehiculo* a0 = m_info.GetAsiento(0);
        if (a0 && !a0->ocupado)
            ofertas |= bitConducir;
        else
            ofertas &= ~bitConducir;
    } else {
        // Without a driver's seat all seats are alike: one free seat is enough to offer both the
        // sides and the driving bit.
        int32_t k = 0;
        for (int32_t i = 0; i < n; i++)
            k += m_info.GetAsiento(i)->ocupado ? 1 : 0;
        if (k < n)
            ofertas = lados(ofertas | bitConducir, true);
        else
            ofertas &= ~(BITS_BANDOS_VEHICULO | bitConducir);
    }
    // While withheld, the new result goes to the store and the visible word stays 0; Update brings
    // it back when the vehicle is at rest.
    if (m_bOfertasRetenidas) {
        m_ofertasGuardadas = ofertas;
        ofertas = 0;
    }
}

bool COcupacionVehiculo::Presente(const COcupanteVehiculo& o) const {
    const CBicho* u = o.unidad.Get();
    return u && (u->GetFlags(1) & FV_PRESENTE);
}

// Keeps the vehicle's occupied flag. "entrando" is set when a unit has just taken a seat, which
// matters only for the truck and the lift.
void COcupacionVehiculo::UpdateOcupado(bool entrando) {
    CBicho* v = GetVehiculo();
    if (!v) return;
    uint32_t& estado = v->Flags(1);
    bool alguno = false;
    for (const auto& o : m_ocupantes)
        alguno |= Presente(*o);
    const int32_t tipo = m_info.GetTipo();
    if (tipo == TIPOV_CAMION || tipo == TIPOV_ASCENSOR) {
        // Boarding marks these two kinds as occupied at once only if a manageable, present
        // occupant is visible to the sides; on the lift it must also carry the vehicle condition
        // flag.
        if (entrando) {
            bool visto = false;
            for (const auto& o : m_ocupantes) {
                const CBicho* u = o->unidad.Get();
                if (u && Presente(*o) && u->EsVisibleParaBandos() && u->GetTipoObjeto() == TIPO_MANEJABLE &&
                    (tipo != TIPOV_ASCENSOR || (u->GetFlags(9) & CV_CONDICION_VEHICULO)))
                    visto = true;
            }
            if (visto) {
                for (const auto& o : m_ocupantes) {
                    CBicho* u = o->unidad.Get();
                    if (u && ((u->GetFlags(9) & CV_CONDICION_VEHICULO) || !Presente(*o)))
                        u->RecibeMensaje(MSG_VEHICULO_ATROPELLADO, v);
                }
                if (!m_bDestruido) estado |= FV_OCUPADO;
                return;
            }
        }
        // The lift stays occupied until its list is empty. A unit that has left still counts until
        // Update erases its record.
        if (tipo == TIPOV_ASCENSOR) {
            if (m_ocupantes.empty()) estado &= ~FV_OCUPADO;
            return;
        }
        // A truck with a driver counts as occupied only while that driver is present; passengers
        // alone count when there is no driver.
        const COcupanteVehiculo* c = GetConductor();
        if (alguno && (!c || Presente(*c)))
            estado |= FV_OCUPADO;
        else
            estado &= ~FV_OCUPADO;
        return;
    }
    // A destroyed vehicle is not marked as occupied again, but the flag still goes when nobody
    // present is left.
    if (alguno && !m_bDestruido)
        estado |= FV_OCUPADO;
    else if (!alguno)
        estado &= ~FV_OCUPADO;
}

// Takes the first free seat from "desde" on: with seats 0 and 1 taken, a start at 1 gives seat 2.
// It does not wrap round to earlier seats, and answers null if none is free.
COcupanteVehiculo* COcupacionVehiculo::OcupaAsiento(CBicho* unidad, int32_t desde, bool refresca) {
    const int32_t n = int32_t(m_info.GetNumAsientos());
    for (int32_t i = desde < 0 ? 0 : desde; i < n; i++) {
        CAsientoVehiculo* a = m_info.GetAsiento(i);
        if (a->ocupado) continue;
        // A walk over the occupants cannot see the list grow under it.
        if (m_bRecorriendo) return nullptr;
        auto o = std::unique_ptr<COcupanteVehiculo>(new (std::nothrow) COcupanteVehiculo);
        if (!o) return nullptr;
        o->numAsiento = i;
        o->pAsiento = a;
        o->unidad.Set(unidad);
        a->ocupado = 1;
        // The seat keeps a plain pointer to a record owned by m_ocupantes. The list holds
        // unique_ptr, so the record keeps its address when the list grows.
        a->pOcupante = o.get();
        // A unit that cannot drive may end up in seat 0 as a passenger, and the seat then does not
        // count as driven.
        if (m_info.Tiene(CAPV_CONDUCTOR) && i == 0 && PuedeConducir(unidad) && !a->conducido)
            a->conducido = 1;
        m_ocupantes.push_back(std::move(o));
        if (refresca && !m_info.m_bObviaBandos) UpdateOcupado(true);
        return m_ocupantes.back().get();
    }
    return nullptr;
}

// Chooses where the search for a seat starts. The reservation is used up whether or not a seat is
// found.
COcupanteVehiculo* COcupacionVehiculo::ElegirAsiento(CBicho* unidad, CReservaAsiento* reserva) {
    // Records of units that have left still count here until Update erases them.
    if (!m_info.IsCargado() || m_ocupantes.size() >= m_info.GetNumAsientos()) {
        RemoveReserva(unidad);
        return nullptr;
    }
    const int32_t reservado = reserva ? reserva->asiento : -1;
    COcupanteVehiculo* o = nullptr;
    const CAsientoVehiculo* r = m_info.GetAsiento(reservado);
    if (r && !r->ocupado && m_info.Tiene(CAPV_CONDUCTOR)) o = OcupaAsiento(unidad, reservado, true);
    if (!o) {
        if (!m_info.Tiene(CAPV_CONDUCTOR)) {
            o = OcupaAsiento(unidad, r && !r->ocupado ? reservado : 0, true);
        } else if (PuedeConducir(unidad)) {
            // Starts at the driver's seat unless it is already driven. If a passenger sits there,
            // OcupaAsiento simply goes on to the next free one.
            o = OcupaAsiento(unidad, m_info.GetAsiento(0)->conducido ? 1 : 0, true);
        } else {
            // A unit that cannot drive gets the driver's seat only when all the others are taken.
            o = OcupaAsiento(unidad, 1, true);
            if (!o) o = OcupaAsiento(unidad, 0, true);
        }
    }
    // 0 only when a reserved seat was missed: reserved 2 and seated in 3 gives 0, while no
    // reservation at all gives 1.
    if (o) o->tomoReservado = reservado >= 0 && reservado != o->numAsiento ? 0 : 1;
    RemoveReserva(unidad);
    return o;
}

// For the kinds that go by "pintado", an unpainted seat hides the unit and leaves it uncoupled;
// for the others the unit is always coupled.
void COcupacionVehiculo::Acopla(CBicho* unidad, CAsientoVehiculo* asiento) {
    if (AcoplePorPintado(m_info.GetTipo())) {
        unidad->m_bPintable = asiento->pintado;
        if (asiento->pintado) unidad->SetBichoAcoplado(GetVehiculo());
    } else {
        unidad->SetBichoAcoplado(GetVehiculo());
    }
}

// Boards a unit completely: seat, parent, coupling, flags, message and side. Refused, with null,
// while the vehicle moves or after SetDestruido.
COcupanteVehiculo* COcupacionVehiculo::Monta(CBicho* unidad, int32_t valor) {
    CBicho* v = GetVehiculo();
    if (!m_info.IsCargado() || !unidad || !m_bDescripcionValida) return nullptr;
    if (v && v->GetMotor() && v->GetMotor()->GetVelocidadActual() > 0.0f) return nullptr;
    if (!PuedeMontar(unidad)) return nullptr;
    CReservaAsiento* reserva = FindReserva(unidad);
    // Copied now because ElegirAsiento destroys the reservation before the message is built.
    const uint8_t byteReserva = reserva ? reserva->reserva : 0;
    COcupanteVehiculo* o = ElegirAsiento(unidad, reserva);
    if (!o || !o->unidad.Get()) return nullptr;
    m_contadorCambios = PasoCiclico(m_contadorCambios);
    o->estado = 0;
    // An inside seat takes the unit out of its sector but keeps its position and angle.
    if (!o->pAsiento->exterior) unidad->SetPosicion(unidad->GetPosicion(), nullptr, unidad->GetAngulo());
    unidad->SetPadre(v);
    Acopla(unidad, o->pAsiento);
    // Comes before the message, so whoever handles it already sees the new offers and flags.
    Actualiza();
    if (v) {
        MensajeMontaVehiculo m{o, valor, byteReserva};
        v->RecibeMensaje(MSG_VEHICULO_MONTA, &m);
        v->SetBandoActual(CalculaBando());
    }
    return o;
}

// Only fills the seat and updates the side: unlike Monta it sets no parent or coupling and sends
// no message. If the reserved seat has been taken, the reservation is lost and the answer is null.
COcupanteVehiculo* COcupacionVehiculo::OcupaAsientoReservado(CBicho* unidad) {
    if (!m_info.IsCargado() || !unidad || !m_bDescripcionValida || !PuedeMontar(unidad) ||
        m_ocupantes.size() >= m_info.GetNumAsientos())
        return nullptr;
    COcupanteVehiculo* o = nullptr;
    if (CReservaAsiento* r = FindReserva(unidad)) {
        const CAsientoVehiculo* a = m_info.GetAsiento(r->asiento);
        if (a && !a->ocupado) o = OcupaAsiento(unidad, r->asiento, false);
        RemoveReserva(unidad);
    } else {
        o = OcupaAsiento(unidad, 0, true);
    }
    if (CBicho* v = GetVehiculo()) v->SetBandoActual(CalculaBando());
    return o;
}

// Answers -1 for bad arguments, 1 when the exit is played as a sequence and 0 when it is not. pos
// and sector go together: both given or both null. pos also serves as input, the place to use when
// the sequence has no offset.
int32_t COcupacionVehiculo::GetPuntoSalida(const COcupanteVehiculo* o, int32_t modoSalida, float* pos,
                                           CSector** sector, uint32_t* angulo, int32_t* animacion) const {
    if (!o || modoSalida < 0 || modoSalida >= 47 || (pos == nullptr) != (sector == nullptr)) return -1;
    const CBicho* v = GetVehiculo();
    int32_t animada = 0;
    if (TieneSalidaAnimada(o, modoSalida)) {
        // The sequence ends at its own offset from the vehicle, turned by its own angle. A sequence
        // without an offset would end in the vehicle's middle, so it ends at the caller's point instead.
        animada = 1;
        // Cannot be null here: TieneSalidaAnimada has already checked the unit and the seat.
        const CBicho* u = o->unidad.Get();
        const int32_t sec = o->pAsiento->secSalida;
        float rel[3] = {};
        u->GetPosRelGenAnimacion(sec, rel);
        if (v && (rel[1] != 0.0f || rel[2] != 0.0f)) {
            uint32_t angRel = 0;
            // The first float carries the bits of an integer angle, so they are copied and not
            // converted. rel[1] is the distance along that angle and rel[2] the height.
            std::memcpy(&angRel, &rel[0], sizeof(angRel));
            // The sum wraps at a full turn: a vehicle at 0x40000000 with a relative angle of 0 and
            // a distance of 2 ends the unit 2 along +y.
            const double a = double(uint32_t(angRel + v->GetAngulo())) * (M_PI / 2147483648.0);
            if (pos) {
                pos[0] = v->GetPosicion()[0] + rel[1] * float(std::cos(a));
                pos[1] = v->GetPosicion()[1] + rel[1] * float(std::sin(a));
                pos[2] = v->GetPosicion()[2] + rel[2];
            }
            uint32_t angGen = 0;
            u->GetAngGenAnimacion(sec, &angGen);
            if (angulo) *angulo = v->GetAngulo() + angGen;
        }
        if (animacion) *animacion = sec;
    }
    // Drops the point to the floor found under the top of the vehicle's volume. With no floor
    // there the sequence is given up, although its number may already be in "animacion".
    if (pos && v) {
        float alto = v->GetVolumenColision() ? v->GetVolumenColision()->altura : 0.0f;
        const float p[3] = {pos[0], pos[1], v->GetPosicion()[2] + alto};
        CServiciosMundo* mundo = GetServiciosMundo();
        *sector = mundo->GetSectorBajo(v->GetEscenario(), p);
        if (*sector)
            pos[2] = mundo->GetAlturaPlano(*sector, pos[0], pos[1]);
        else
            animada = 0;
    }
    return animada;
}

// The seat must have an exit sequence and the unit's own animation must hold frames for it;
// otherwise the unit would wait on nothing.
bool COcupacionVehiculo::TieneSalidaAnimada(const COcupanteVehiculo* o, int32_t modoSalida) const {
    if (!o || !o->pAsiento || modoSalida < 0 || modoSalida >= 47 || !o->pAsiento->haySalida) return false;
    const CBicho* u = o->unidad.Get();
    return u && u->GetNumFrames(o->pAsiento->secSalida) > 0;
}

// Detaches the unit but leaves its record in the list with no unit, so pointers and loops over the
// list stay valid until Update erases it. With vaciaAsiento false the seat stays taken.
bool COcupacionVehiculo::BorraOcupante(CBicho* unidad, bool vaciaAsiento) {
    bool borrado = false;
    for (auto& o : m_ocupantes) {
        if (!o->unidad.Get() || o->unidad.Get() != unidad) continue;
        if (o->activo && o->pAsiento) {
            o->pAsiento->pOcupante = nullptr;
            if (vaciaAsiento) {
                o->pAsiento->ocupado = o->pAsiento->conducido = 0;
                o->pAsiento->reservas = 0;
            }
        }
        o->unidad.Set(nullptr);
        borrado = true;
        break;
    }
    // The run-over mark belongs to the units on board, so it ends when the last one goes.
    if (m_bAtropellado) {
        bool queda = false;
        for (const auto& o : m_ocupantes)
            queda |= o->unidad.Get() != nullptr;
        if (!queda) m_bAtropellado = 0;
    }
    return borrado;
}

// Removes the unit without a message or an exit point; the seat stays marked as taken until
// VaciaAsiento or LiberaAsiento.
bool COcupacionVehiculo::QuitaOcupante(CBicho* unidad) {
    if (!BorraOcupante(unidad, false)) return false;
    m_contadorCambios = PasoCiclico(m_contadorCambios);
    return true;
}

// First half of getting out: removes the occupant and tells the vehicle. The seat stays taken
// until LiberaAsiento, so nobody can sit in it while the unit is still leaving.
bool COcupacionVehiculo::Desmonta(CBicho* unidad, int32_t modoSalida, bool conAnimacion, bool* retenido,
                                  const float* fuera, uint32_t anguloFuera) {
    if (retenido) *retenido = false;
    COcupanteVehiculo* o = FindOcupante(unidad);
    if (!o || !m_info.IsCargado()) return false;
    CBicho* v = GetVehiculo();
    MensajeDesmontaVehiculo m{};
    // The message is filled before BorraOcupante, which clears the unit that GetPuntoSalida needs
    // to read its animation.
    m.unidad = unidad;
    m.asiento = o->numAsiento;
    m.estado = o->estado;
    m.conAnimacion = conAnimacion ? 1 : 0;
    for (int i = 0; i < 3; i++)
        m.pos[i] = fuera ? fuera[i] : unidad->GetPosicion()[i];
    m.angulo = fuera ? anguloFuera : unidad->GetAngulo();
    m.animSalida = -1;
    CSector* sector = nullptr;
    // Replaces the position and angle just stored if the seat's sequence ends at an offset of its
    // own.
    const int32_t animada = GetPuntoSalida(o, modoSalida, m.pos, &sector, &m.angulo, &m.animSalida);
    m.salidaAnimada = animada > 0 ? 1 : 0;
    CAsientoVehiculo* asiento = o->pAsiento;
    const bool pintado = asiento && asiento->pintado;
    if (AcoplePorPintado(m_info.GetTipo())) {
        // The coupling is kept for now if a sequence is going to play; a painted seat loses it
        // further down in any case.
        if (!(m.salidaAnimada && conAnimacion)) unidad->ReleaseBichoAcoplado();
        unidad->m_bPintable = 1;
    } else if (!pintado) {
        unidad->m_bPintable = 1;
        unidad->SetBichoAcoplado(v);
    }
    const CAsientoVehiculo* a0 = m_info.GetAsiento(0);
    m.conducido = a0 && a0->conducido ? 1 : 0;
    if (!BorraOcupante(unidad, false)) return false;
    m_contadorCambios = PasoCiclico(m_contadorCambios);
    if (AcoplePorPintado(m_info.GetTipo()) && pintado) unidad->ReleaseBichoAcoplado();
    Actualiza();
    if (v) v->RecibeMensaje(MSG_VEHICULO_DESMONTA, &m);
    // The handler of the message answers through this field whether it keeps the unit until its
    // exit sequence ends; Leave acts on it.
    if (retenido) *retenido = m.retenido != 0;
    return true;
}

// Second half of getting out, after Desmonta. A null unit just empties the seat; an invalid seat
// number leaves the unit untouched as well.
void COcupacionVehiculo::LiberaAsiento(CBicho* unidad, int32_t numero) {
    CAsientoVehiculo* a = m_info.GetAsiento(numero);
    if (!a) return;
    if (unidad) {
        unidad->ReleaseBichoAcoplado();
        unidad->SetPadre(nullptr);
    }
    VaciaAsiento(numero);
    if (m_info.IsCargado()) Actualiza();
}

CAsientoVehiculo* COcupacionVehiculo::VaciaAsiento(int32_t numero) {
    CAsientoVehiculo* a = m_info.GetAsiento(numero);
    if (!a) return nullptr;
    a->ocupado = a->conducido = 0;
    a->pOcupante = nullptr;
    // Only the seat's count is reset; the entries in m_reservas stay, and RemoveReserva allows for
    // that by testing the count.
    a->reservas = 0;
    return a;
}

// Releases the coupling of a unit in an unpainted seat; for a painted seat it does nothing.
void COcupacionVehiculo::ReenganchaOcupante(COcupanteVehiculo* o) {
    if (!o || !o->pAsiento || !o->unidad.Get()) return;
    if (!o->pAsiento->pintado) o->unidad.Get()->ReleaseBichoAcoplado();
}

// To be called after a change of seats: the offers, the occupied flag and the change mark are
// brought up to date together.
void COcupacionVehiculo::Actualiza() {
    if (!m_info.IsCargado()) return;
    UpdateOfertas();
    if (!m_info.m_bObviaBandos) UpdateOcupado(false);
    if (CBicho* v = GetVehiculo()) v->Flags(1) |= FV_CAMBIO_OCUPACION;
}

// Decides the side the vehicle counts as, by a fixed order of cases: no side capability, outside
// seats, driver, other occupants, empty. Without a vehicle it is 4.
int32_t COcupacionVehiculo::CalculaBando() const {
    const CBicho* v = GetVehiculo();
    if (!v) return 4;
    if (!m_info.Tiene(CAPV_BANDO_A | CAPV_BANDO_B)) return v->GetBandoActual();
    bool exterior = false;
    for (const auto& o : m_ocupantes)
        exterior |= o->unidad.Get() && o->pAsiento && o->pAsiento->exterior;
    if (m_info.m_bObviaBandos || exterior) return v->GetBando();
    if (const COcupanteVehiculo* c = GetConductor(); c && c->unidad.Get()) {
        const CBicho* cu = c->unidad.Get();
        // One passenger whose current side differs from the driver's is enough to fall back from
        // the driver's current side to his own.
        for (const auto& o : m_ocupantes) {
            const CBicho* u = o->unidad.Get();
            if (u && u != cu && u->GetBandoActual() != cu->GetBandoActual()) return cu->GetBando();
        }
        return cu->GetBandoActual();
    }
    bool alguno = false;
    // Without a driver the lowest current side wins: occupants of sides 3 and 1 give 1. The start
    // value 5 means none found, and negative sides are passed over.
    int32_t menor = 5;
    for (const auto& o : m_ocupantes)
        if (const CBicho* u = o->unidad.Get()) {
            alguno = true;
            const int32_t b = u->GetBandoActual();
            if (b >= 0 && b < menor) menor = b;
        }
    if (!alguno) return v->GetBando();
    if (menor < 5) {
        const_cast<COcupacionVehiculo*>(this)->m_bandoCache = menor;
        return menor;
    }
    return v->GetBandoActual();
}

void COcupacionVehiculo::RetieneOfertas() {
    // A second call would store the 0 already in place and lose the offers.
    if (m_bOfertasRetenidas) return;
    m_ofertasGuardadas = Ofertas();
    Ofertas() = 0;
    m_bOfertasRetenidas = 1;
}

// Per-tick step. Withholds the offers while the vehicle moves, then refreshes the flag and the
// side, and last erases the records of units that have left.
void COcupacionVehiculo::Update() {
    CBicho* v = GetVehiculo();
    if (!v || !m_info.IsCargado()) return;
    const float* p = v->GetPosicion();
    // An exact comparison with the last tick: the smallest move or turn counts, so the offers come
    // back on the first tick without one at the earliest.
    if (p[0] != m_posUltima[0] || p[1] != m_posUltima[1] || p[2] != m_posUltima[2] ||
        v->GetAngulo() != m_anguloUltimo) {
        RetieneOfertas();
        for (int i = 0; i < 3; i++)
            m_posUltima[i] = p[i];
        m_anguloUltimo = v->GetAngulo();
    } else {
        const CSector* s = v->GetSector();
        // More than 0.5 above the floor, or without a sector, counts as raised: at 0.3 the offers
        // return, at 0.8 they stay withheld unless m_bSeparableSuelo is set.
        const bool elevado = !s || p[2] - GetServiciosMundo()->GetAlturaPlano(s, p[0], p[1]) > 0.5f;
        if (!m_bOfertasRetenidas) {
            if (elevado && !m_info.m_bSeparableSuelo) RetieneOfertas();
        } else if (m_info.m_bSeparableSuelo || !elevado) {
            // Merged, not assigned, so bits set in the word in the meantime are kept.
            Ofertas() |= m_ofertasGuardadas;
            m_ofertasGuardadas = 0;
            m_bOfertasRetenidas = 0;
        }
    }
    if (!m_info.m_bObviaBandos) UpdateOcupado(false);
    if (m_bDescripcionValida) v->SetBandoActual(CalculaBando());
    if (m_bDestruido) {
        const CAtencionesBicho* at = v->GetAtenciones();
        // The destroyed state lasts as long as any of the three attention counters is nonzero.
        const bool atendido = at && (at->contadores[0] || at->contadores[1] || at->contadores[2]);
        if (!atendido) {
            m_bDestruido = 0;
            v->Flags(1) &= ~FV_DESTRUIDO;
            v->Flags(1) |= FV_CAMBIO_OCUPACION;
        }
    }
    // Erasing during a walk over the occupants would pull the list from under it; the records wait
    // for a later tick.
    if (m_bRecorriendo) return;
    // The index stays put after an erase, because the next record has moved into that place.
    for (size_t i = 0; i < m_ocupantes.size();) {
        if (!m_ocupantes[i]->unidad.Get())
            m_ocupantes.erase(m_ocupantes.begin() + std::ptrdiff_t(i));
        else
            i++;
    }
}

// With the description no longer valid, Monta and OcupaAsientoReservado refuse and Update stops
// recomputing the side. The occupants keep their seats.
void COcupacionVehiculo::SetDestruido() {
    m_bDescripcionValida = 0;
    m_bDestruido = 1;
    if (CBicho* v = GetVehiculo()) {
        v->Flags(1) &= ~FV_OCUPADO;
        v->Flags(1) |= FV_DESTRUIDO | FV_CAMBIO_OCUPACION;
    }
}

// Warns the occupants when an enemy of the driver runs the vehicle over; without a driver nothing
// happens.
void COcupacionVehiculo::AlarmaAtropello(CBicho* atropellador) {
    const COcupanteVehiculo* c = GetConductor();
    CBicho* v = GetVehiculo();
    if (!c || !c->unidad.Get() || !atropellador || !v) return;
    if (!GetServiciosMundo()->IsBandoEnemigo(c->unidad.Get()->GetBando(), atropellador->GetBando())) return;
    bool avisado = false;
    for (const auto& o : m_ocupantes) {
        CBicho* u = o->unidad.Get();
        if (u && ((u->GetFlags(9) & CV_CONDICION_VEHICULO) || !Presente(*o))) {
            u->RecibeMensaje(MSG_VEHICULO_ATROPELLADO, atropellador);
            avisado = true;
        }
    }
    // Nobody warned means no change of state. The mark set below is cleared by BorraOcupante with
    // the last unit.
    if (!avisado) return;
    m_bAtropellado = 1;
    UpdateOfertas();
    if (!m_info.m_bObviaBandos) UpdateOcupado(false);
    v->Flags(1) |= FV_CAMBIO_OCUPACION;
}

// Answers 0 when the reservation is made. Neither a taken seat nor an earlier reservation prevents
// it, so the seat keeps a count instead of a flag.
int32_t COcupacionVehiculo::AddReserva(CBicho* unidad, int32_t asiento, uint8_t reserva) {
    CAsientoVehiculo* a = m_info.GetAsiento(asiento);
    if (!unidad || !a || m_bRecorriendo) return 1;
    auto r = std::unique_ptr<CReservaAsiento>(new (std::nothrow) CReservaAsiento);
    if (!r) return 1;
    r->unidad.Set(unidad);
    r->asiento = asiento;
    r->reserva = reserva;
    m_reservas.push_back(std::move(r));
    a->reservas++;
    return 0;
}

// Removes all the unit's reservations, while FindReserva gives just the first. The count is tested
// because VaciaAsiento may already have set it to 0.
void COcupacionVehiculo::RemoveReserva(const CBicho* unidad) {
    for (size_t i = 0; i < m_reservas.size();) {
        if (m_reservas[i]->unidad.Get() == unidad) {
            if (CAsientoVehiculo* a = m_info.GetAsiento(m_reservas[i]->asiento); a && a->reservas > 0)
                a->reservas--;
            m_reservas.erase(m_reservas.begin() + std::ptrdiff_t(i));
        } else {
            i++;
        }
    }
}

bool COcupacionVehiculo::IsReservado(int32_t asiento) const {
    const CAsientoVehiculo* a = m_info.GetAsiento(asiento);
    return a && a->reservas > 0;
}

CReservaAsiento* COcupacionVehiculo::FindReserva(const CBicho* unidad) {
    // Without the null test, a null unit would match a reservation whose own unit is gone.
    for (auto& r : m_reservas)
        if (unidad && r->unidad.Get() == unidad) return r.get();
    return nullptr;
}

// Answers for the seat the unit has reserved or, failing that, for the first free one; a full
// vehicle gives false.
bool COcupacionVehiculo::TieneInterior(const CBicho* unidad) const {
    for (const auto& r : m_reservas)
        if (unidad && r->unidad.Get() == unidad) {
            const CAsientoVehiculo* a = m_info.GetAsiento(r->asiento);
            return a && a->pInterior;
        }
    for (uint32_t i = 0; i < m_info.GetNumAsientos(); i++) {
        const CAsientoVehiculo* a = m_info.GetAsiento(int32_t(i));
        if (!a->ocupado) return a->pInterior != nullptr;
    }
    return false;
}

// Can be null although the seat is marked as driven: BorraOcupante clears the occupant first and
// the mark goes later with VaciaAsiento.
COcupanteVehiculo* COcupacionVehiculo::GetConductor() const {
    const CAsientoVehiculo* a = m_info.GetAsiento(0);
    return a && a->conducido ? a->pOcupante : nullptr;
}

// Goes by the mark alone, so it stays true while the driver is on his way out.
bool COcupacionVehiculo::HasConductor() const {
    const CAsientoVehiculo* a = m_info.GetAsiento(0);
    return a && a->conducido;
}

COcupanteVehiculo* COcupacionVehiculo::GetOcupanteAsiento(int32_t asiento) const {
    const CAsientoVehiculo* a = m_info.GetAsiento(asiento);
    return a && a->ocupado ? a->pOcupante : nullptr;
}

// Draws a number below the count of occupants and walks the taken seats until it runs out: with
// seats 0, 2 and 3 taken, a draw of 1 gives seat 2.
COcupanteVehiculo* COcupacionVehiculo::GetOcupanteAleatorio() {
    if (m_ocupantes.empty()) return nullptr;
    uint32_t r = m_azar.Next() % uint32_t(m_ocupantes.size());
    for (uint32_t i = 0; i < m_info.GetNumAsientos(); i++) {
        const CAsientoVehiculo* a = m_info.GetAsiento(int32_t(i));
        if (!a->ocupado) continue;
        if (r-- == 0) return a->pOcupante;
    }
    return nullptr;
}

COcupanteVehiculo* COcupacionVehiculo::GetOcupanteAlAzar() {
    if (!HasConductor()) return GetOcupanteAleatorio();
    if (m_ocupantes.size() < 2) return nullptr;
    // Draws from 1 up, so the driver in seat 0 uses up the 0: with 3 occupants r is 1 or 2, the
    // second or third taken seat. A driver alone gives null.
    uint32_t r = m_azar.Next() % uint32_t(m_ocupantes.size() - 1) + 1;
    for (uint32_t i = 0; i < m_info.GetNumAsientos(); i++) {
        const CAsientoVehiculo* a = m_info.GetAsiento(int32_t(i));
        if (!a->ocupado) continue;
        if (r-- == 0) return a->pOcupante;
    }
    return nullptr;
}

// The first preferred seat in seat order that has an occupant wins.
COcupanteVehiculo* COcupacionVehiculo::GetArtillero() const {
    for (uint32_t i = 0; i < m_info.GetNumAsientos(); i++) {
        const CAsientoVehiculo* a = m_info.GetAsiento(int32_t(i));
        if (a->artilleroPreferente && a->ocupado && a->pOcupante) return a->pOcupante;
    }
    return nullptr;
}

COcupanteVehiculo* COcupacionVehiculo::FindOcupante(const CBicho* unidad) const {
    // Records of units that have left hold a null reference, which a null argument would otherwise
    // match.
    if (!unidad) return nullptr;
    for (const auto& o : m_ocupantes)
        if (o->unidad.Get() == unidad) return o.get();
    return nullptr;
}

// Counts by the unit's own side, not the current one that CalculaBando compares.
int32_t COcupacionVehiculo::CountOcupantesBando(int32_t bando) const {
    int32_t n = 0;
    for (const auto& o : m_ocupantes)
        if (o->unidad.Get() && o->unidad.Get()->GetBando() == bando) n++;
    return n;
}
