// The rail vehicle's driver: its route set, its sight sweep and its saved form.
#include "Juego/Vehiculos/Rutas/ComporConductorRailes.h"

#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Motores/Vehiculos/MotorRailes.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int32_t MSG_PARA_1 = 1, MSG_PARA_2 = 2, MSG_IMPACTO_DRIVER = 5, MSG_ASIENTO_RESTAURADO = 33,
                  MSG_EVENTO = 50;
constexpr uint32_t FLAGS_VISTA = 0x802;
constexpr int32_t TRAZA_ALEMAN = 3;
} // namespace

// Shorter texts are padded with zero bytes: "R1" gives 0x52310000. The cast to an unsigned byte
// keeps a character above 127 from spreading its sign over the bytes already packed.
uint32_t ComporConductorRailes::CodigoEvento(const char* texto) {
    uint32_t codigo = 0;
    if (!texto) return 0;
    for (int i = 0; i < 4; i++) {
        const uint8_t c = uint8_t(texto[0] ? *texto++ : 0);
        codigo = codigo << 8 | c;
    }
    return codigo;
}

// Puts the members back to their starting values. With m_bTrabajando at 0 Tick does nothing, and
// with m_bPrimerTick at 1 the next working tick binds the vehicle and starts route 0 again.
void ComporConductorRailes::Libera() {
    m_rutas.Free();
    m_eventos.clear();
    m_bPrimerTick = 1;
    m_anguloBarrido = 0;
    m_bViendo = 0;
    m_bTrabajando = 0;
}

int32_t ComporConductorRailes::Reset() {
    const int32_t antes = CComportamiento::Reset();
    Libera();
    return antes;
}

// Each failure after the base has loaded ends in a Reset, so no half-read driver remains.
// m_bTrabajando is set last, once routes and events are both in.
int32_t ComporConductorRailes::Load(CNodoEtiqueta* nodo) {
    Reset();
    if (CComportamiento::Load(nodo) != 0) return 1;
    CNodoEtiqueta* rutas = nodo ? nodo->GetHijo("RUTAS") : nullptr;
    if (!rutas || m_rutas.Load(rutas) != 0) {
        plat::Traza("ComporConductorRailes: sin RUTAS validas");
        Reset();
        return 1;
    }
    if (CNodoEtiqueta* eventos = nodo->GetHijo("EVENTOS_RUTA")) {
        // Serialize refuses more than MAX_EVENTOS too, so a longer list could be saved but not
        // restored.
        if (eventos->GetNumItems() > MAX_EVENTOS) {
            Reset();
            return 1;
        }
        for (int32_t i = 0; i < eventos->GetNumItems(); i++) {
            CNodoEtiqueta* e = eventos->GetItem(i);
            // A null entry is stored as code 0, which the event message ignores.
            m_eventos.push_back(CodigoEvento(e ? e->ToCadenaPtr() : nullptr));
        }
    }
    m_bTrabajando = 1;
    return 0;
}

int32_t ComporConductorRailes::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (bicho) bicho->m_tipoTraza = TRAZA_ALEMAN;
    return 0;
}

void ComporConductorRailes::ClearBicho() {
    m_rutas.ClearVehiculo();
    CComportamiento::ClearBicho();
}

// Events are subscribed only when the world's script is a CSeccionesScript; with another script or
// none, this does nothing.
void ComporConductorRailes::OnInsertaEnMundo() {
    CMundo* m = GetMundo();
    auto* guion = m ? dynamic_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
    if (!guion || !m_pBicho) return;
    for (uint32_t codigo : m_eventos)
        guion->AddSuscriptorEvento(codigo, m_pBicho);
}

// The first vehicle wins: once one is bound, later calls return at the top. That lets both the
// first tick and the restored-seat message call this. A vehicle whose motor is not a MotorRailes
// stays bound but is not placed on the graph.
void ComporConductorRailes::EnlazaVehiculo(CBicho* vehiculo) {
    if (!vehiculo || m_rutas.GetVehiculo()) return;
    m_rutas.SetVehiculo(vehiculo);
    auto* motor = dynamic_cast<MotorRailes*>(vehiculo->GetMotor());
    if (!motor) return;
    const CRutaRecorrido* r = m_rutas.GetRuta(0);
    // Without a route 0 the vehicle goes onto the graph from its own position, sector and angle;
    // otherwise it is put on the edge and parameter of that route's first point.
    if (!r) {
        motor->ColocaEnGrafo(reinterpret_cast<intptr_t>(vehiculo->GetPosicion()),
                             reinterpret_cast<intptr_t>(vehiculo->GetSector()), intptr_t(vehiculo->GetAngulo()));
        return;
    }
    CGrafoCarreteras* g = FindGrafoEscenario(r->escenario);
    CAristaCarretera* a = g && !r->puntos.empty() ? g->FindAristaId(r->puntos[0].arista) : nullptr;
    if (!a) {
        plat::Traza("ComporConductorRailes: %s no encuentra el comienzo de la ruta %s", vehiculo->GetNombre(),
                    r->nombre);
        return;
    }
    motor->ColocaEnArista(reinterpret_cast<intptr_t>(a), ArgReal(r->puntos[0].t), r->sentidoInicial);
}

// The first working tick only binds and starts; stepping the routes and watching begin on the
// second.
void ComporConductorRailes::Tick() {
    if (!m_bTrabajando || !m_pBicho) return;
    if (m_bPrimerTick) {
        m_bPrimerTick = 0;
        // Only the seat binds the set outside a restored game: the vehicle the driver sits in.
        COcupacionAsiento* asiento = m_pBicho->GetOcupacionAsiento();
        EnlazaVehiculo(asiento ? asiento->GetVehiculo() : nullptr);
        if (!m_rutas.GetVehiculo())
            plat::Traza("ComporConductorRailes: %s no va sentado en ningun vehiculo", m_pBicho->GetNombre());
        // The binding above comes first, because StartRuta is meant to find the set with its
        // vehicle.
        m_rutas.StartRuta(0);
        if (Vista* v = m_pBicho->GetVista()) v->SetFlags(FLAGS_VISTA);
        return;
    }
    m_rutas.Update();
    // Reached with no health left only when the life was lost some other way than the impact
    // message, which clears m_bTrabajando and so ends the ticks.
    if (m_pBicho->GetVida() <= 0) m_rutas.Stop();
    PasoVista();
}

// Acts on changes of sight: the pause and the aim orders go out when the first unit appears, and
// the resume when none is left. A second unit that turns up meanwhile brings no new order.
void ComporConductorRailes::PasoVista() {
    VistaTriangular* v = m_pBicho->GetVista();
    if (!v) return;
    CBicho* vehiculo = m_rutas.GetVehiculo();
    const auto& vistos = v->GetVistos();
    // A sight record can outlive its unit, so only records whose reference still resolves count.
    bool hay = false;
    for (const CRegistroVisto& r : vistos)
        hay = hay || r.objetivo.Get();
    if (hay) {
        if (m_bViendo) return;
        m_bViendo = 1;
        m_rutas.Pausa();
        for (const CRegistroVisto& r : vistos) {
            CBicho* u = r.objetivo.Get();
            if (!u || !vehiculo) continue;
            plat::Traza("ComporConductorRailes: %s ve a %s y para %s para apuntarle", m_pBicho->GetNombre(),
                        u->GetNombre(), vehiculo->GetNombre());
            // The point is a copy of where the unit stands now, on this function's stack: the
            // receiver may use it only during the call.
            float punto[3] = {u->GetPosicion()[0], u->GetPosicion()[1], u->GetPosicion()[2]};
            vehiculo->RecibeMensaje(MSG_APUNTA, punto);
        }
        return;
    }
    if (m_bViendo) {
        m_bViendo = 0;
        m_rutas.Reanuda();
        if (vehiculo) vehiculo->RecibeMensaje(MSG_DEJA_APUNTAR, nullptr);
    }
    v->SetDireccionCabeza(m_anguloBarrido);
    // The unsigned angle wraps by itself. At 59652323 a tick, 72 ticks make almost exactly one
    // turn of 2^32, and the sweep stands still while something is in sight.
    m_anguloBarrido += GIRO_BARRIDO;
}

void ComporConductorRailes::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    switch (codigo) {
    case MSG_PARA_1:
    case MSG_PARA_2:
        m_rutas.Stop();
        return;
    case MSG_IMPACTO_DRIVER: {
        const auto* i = static_cast<const CDatosImpacto*>(datos);
        if (!i) return;
        // The sum is done in 64 bits so that extreme values cannot overflow. Life 30 with damage
        // 45 gives -15, stored as 0; negative damage raises life, up to INT32_MAX.
        const int64_t vida = int64_t(m_pBicho->GetVida()) - int64_t(i->causa.valor);
        m_pBicho->SetVida(vida <= 0 ? 0 : int32_t(std::min<int64_t>(vida, INT32_MAX)));
        if (vida <= 0 && m_bTrabajando) {
            m_bTrabajando = 0;
            plat::Traza("ComporConductorRailes: %s muere y deja de conducir", m_pBicho->GetNombre());
        }
        return;
    }
    case MSG_ASIENTO_RESTAURADO:
        EnlazaVehiculo(static_cast<CBicho*>(datos));
        return;
    case MSG_EVENTO: {
        // The event code travels in the pointer argument itself, so datos must not be dereferenced
        // here.
        const uint32_t codigo = uint32_t(reinterpret_cast<uintptr_t>(datos));
        if (!codigo || std::find(m_eventos.begin(), m_eventos.end(), codigo) == m_eventos.end()) return;
        // Unpacks the code into text, high byte first: 0x52310000 becomes "R1". The event's
        // characters are thus the name of the route to start.
        char nombre[5] = {char(codigo >> 24), char(codigo >> 16), char(codigo >> 8), char(codigo), 0};
        plat::Traza("ComporConductorRailes: %s oye el evento de la ruta %s", m_pBicho->GetNombre(), nombre);
        m_rutas.StartRutaPorNombre(nombre);
        return;
    }
    default:
        return;
    }
}

// Writes when e is nonzero and reads when it is zero, through the same calls, so the order of the
// fields is the format. Reading starts from an emptied driver.
int32_t ComporConductorRailes::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Libera();
    // A failed read leaves the driver empty and marked as not loaded; a failed write leaves the
    // live driver untouched.
    auto falla = [&] {
        if (!e) {
            Libera();
            m_bCargado = 0;
        }
        return 1;
    };
    if (CComportamiento::Serialize(e, f) != 0) return falla();
    // A driver that is not loaded has nothing stored beyond the base part.
    if (!m_bCargado) return 0;
    bool hayRutas = true;
    if (SerializePresencia(e, &hayRutas, f) != 0 || !hayRutas || m_rutas.Serialize(e, f) != 0) return falla();
    int32_t n = int32_t(m_eventos.size());
    bool hayEventos = n > 0;
    int32_t r = SerializeU8(e, &m_bPrimerTick, f) | SerializeU32(e, &m_anguloBarrido, f) |
                SerializeU8(e, &m_bViendo, f) | SerializeU8(e, &m_bTrabajando, f) | SerializeI32(e, &n, f);
    // The count is checked before it sizes the vector below, and the presence mark must agree with
    // it: n = 0 with the mark set is refused.
    if (r || m_bPrimerTick > 1 || m_bViendo > 1 || m_bTrabajando > 1 || n < 0 || n > MAX_EVENTOS ||
        SerializePresencia(e, &hayEventos, f) != 0 || hayEventos != (n > 0))
        return falla();
    // When reading, the vector gets its size first, so that the loop below serves both directions.
    if (!e) m_eventos.assign(size_t(n), 0u);
    for (uint32_t& c : m_eventos)
        if (SerializeU32(e, &c, f) != 0) return falla();
    return 0;
}
