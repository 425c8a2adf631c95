// The vehicle action. The unit's seat record does the sitting down and getting out; the vehicle's
// behaviour hears the driving orders as messages (7 to a point, 9 stop, 16 to 18 direct control).
#include "Juego/AccionesUsuario/AUUsarVehiculo.h"

#include "Juego/AccionesUsuario/SituacionUnidad.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// One phase value, m_fase, takes a unit from standing to seated and out again. A mount order
// starts a walk, Tick polls the movement state and has a prone unit stand up first, and Entra then
// claims a seat through the unit's seat record. While the unit sits, its orders become messages to
// the vehicle held in m_vehiculo. Leaving goes through Sal, which asks the seat record for a new
// mode and leaves Tick to wait until the record has finished. End closes the action from whatever
// phase it is in and lifts the busy mark that Monta set.
constexpr int32_t MSG_COMIENZA_SENTADO = 236;
constexpr int32_t MSG_TANQUE_CONDUCTOR = 15;
constexpr int32_t MSG_DISPARA_BICHO = 10;
constexpr int32_t MSG_DISPARA_POSICION = 11;
constexpr int32_t MSG_ATERRIZA = 251;
constexpr int32_t MSG_DESPEGA = 252;
constexpr int32_t MSG_SUELTA_CANON = 267;
constexpr int32_t SITUACION_TUMBADO = 11;
constexpr int32_t TIPOV_TANQUE = 4;
constexpr int32_t TIPOV_CANON_ARRASTRABLE = 14;
// Crouched bit of the unit's state word.
constexpr uint32_t EST_AGACHADO = 0x40;

// Verbs a seated driver or rider takes without effect, so that they do not replace the action.
bool IsVerboIgnoradoSentado(int32_t v) {
    // Answering true here makes OnNuevaOrden report the order as handled, so a walking order to a
    // seated unit neither reaches the vehicle nor costs the unit its seat.
    switch (v) {
    case 1:
    case 4:
    case 5:
    case 8:
    case 11:
    case 17:
    case 18:
    case 19:
    case V_VETE_A_PUNTO:
    case V_DEJA_DE_IR:
    case 24:
    case 25:
    case 26:
    case V_MONTA_VEHICULO:
        return true;
    default:
        return false;
    }
}

// Gives null for a null object, for one without an occupation record and for one whose record has
// no loaded info, so callers need a single test before they use GetInfo.
COcupacionVehiculo* Ocupacion(CBicho* v) {
    COcupacionVehiculo* o = v ? v->GetOcupacionVehiculo() : nullptr;
    return o && o->GetInfo().IsCargado() ? o : nullptr;
}

} // namespace

// Sends no message to the vehicle, so it suits loading and attaching; a unit in the middle of an
// action has to leave through End. The two firing permissions are left alone because they come
// from Load, and Attach would otherwise wipe them.
void AUUsarVehiculo::Limpia() {
    m_fase = FASE_QUIETO;
    m_bControlTeclado = m_bObjetivoEsVehiculo = m_bEraAgresivo = m_bSaltoAlAgua = 0;
    m_vehiculo.Set(nullptr);
    m_traje.Set(nullptr);
    m_reservado = 0;
    m_bMascaraPuesta = 0;
    m_mascara.Set(nullptr);
    m_objetivoBicho.Set(nullptr);
    m_objetivoObjeto.Set(nullptr);
}

void AUUsarVehiculo::Clear() {
    Limpia();
    CAccionUsuario::Clear();
}

int32_t AUUsarVehiculo::Load(CNodoEtiqueta* nodo) {
    Limpia();
    // Cleared before the base class loads, so a failed load leaves both permissions off.
    m_bPuedeDisparar = m_bPuedeDispararCanon = 0;
    if (CAccionUsuario::Load(nodo) != 0) return 1;
    if (nodo) {
        m_bPuedeDisparar = nodo->GetBool("PUEDE_DISPARAR", false) ? 1 : 0;
        m_bPuedeDispararCanon = nodo->GetBool("PUEDE_DISPARAR_CANON_ARRASTRABLE", false) ? 1 : 0;
    }
    return 0;
}

int32_t AUUsarVehiculo::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

// Asks the seat record and not m_fase, so the answer also holds for a unit that was seated without
// this action's walk. A unit without a seat record, or not yet inside, is no driver.
bool AUUsarVehiculo::IsConductor() const {
    const COcupacionAsiento* a = m_pBicho ? m_pBicho->GetOcupacionAsiento() : nullptr;
    return a && a->IsDentro() && a->IsConductor();
}

// Looks at the sector under the vehicle, not under the unit. With no vehicle or no sector the
// answer is false, and the exit is then made on foot.
bool AUUsarVehiculo::IsEnAgua() const {
    CBicho* v = m_vehiculo.Get();
    const CSector* s = v ? v->GetSector() : nullptr;
    return s && s->medio == MEDIO_AGUA;
}

// Keeps the unit's posture across the exit: a state word of 0x41 has bit 0x40 set and gives the
// crouched mode, while 0x01 gives the standing one.
int32_t AUUsarVehiculo::ModoDePie() const {
    return m_pBicho && (m_pBicho->GetFlags(10) & EST_AGACHADO) ? MODO_ASIENTO_AGACHADO : MODO_ASIENTO_DE_PIE;
}

// Does nothing when the vehicle reference is empty. Several callers pass the address of a local
// variable as datos, so the data is valid only for the length of the call.
void AUUsarVehiculo::Envia(int32_t codigo, void* datos) {
    if (CBicho* v = m_vehiculo.Get()) v->RecibeMensaje(codigo, datos);
}

// The command interface is not told of direct control from here: the keys it would pass reach the
// vehicle through the keyboard-driving order all the same.
void AUUsarVehiculo::EmpiezaTeclado() {
    // Each keyboard-driving order calls this again; the guard limits the start message to one per
    // stretch of direct control.
    if (m_bControlTeclado) return;
    Envia(MSG_EMPIEZA_TECLADO, nullptr);
    m_bControlTeclado = 1;
}

// Must run while m_vehiculo is still set, since Envia would otherwise drop the message and the
// vehicle would not hear that direct control is over.
void AUUsarVehiculo::TerminaTeclado() {
    if (!m_bControlTeclado) return;
    m_bControlTeclado = 0;
    Envia(MSG_TERMINA_TECLADO, nullptr);
}

// Empty seats and riders of a side that is not hostile do not count: seats holding an enemy,
// nobody and a friend give 1. It reads m_pBicho without a test, so the caller must have a unit.
int32_t AUUsarVehiculo::NumOcupantesEnemigos(const COcupacionVehiculo& o) const {
    int32_t n = 0;
    for (uint32_t i = 0; i < o.GetInfo().GetNumAsientos(); i++) {
        const COcupanteVehiculo* oc = o.GetOcupanteAsiento(int32_t(i));
        const CBicho* u = oc ? oc->unidad.Get() : nullptr;
        if (u && IsBandoEnemigo(m_pBicho->GetBando(), u->GetBando())) n++;
    }
    return n;
}

bool AUUsarVehiculo::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho || !m_pCompor) return false;
    const int32_t verbo = orden->Verbo;
    CBicho* vehiculo = m_vehiculo.Get();
    // IsPasajero is constantly false, so this covers every seat, the driver's included; conduce
    // below narrows it to the driver.
    const bool sentado = m_fase == FASE_SENTADO && vehiculo && !IsPasajero();
    // Has to come before the switch, or a seated unit's verbs would reach the cases meant for a
    // walking one. The mount verb is let through because Monta itself decides what a seated unit
    // does with it.
    if (sentado && verbo != V_MONTA_VEHICULO && IsVerboIgnoradoSentado(verbo)) return true;
    const bool conduce = sentado && IsConductor();
    switch (verbo) {
    case V_MONTA_VEHICULO:
        Monta(*orden);
        return true;
    case V_DEJA_DE_IR:
        if (m_fase != FASE_YENDO) return true;
        // Posture mode 0 brakes first, and Tick ends the action once the movement reports
        // completion. In other modes the action ends at once.
        if (m_pCompor->GetModoPostura() == 0) {
            m_fase = FASE_FRENANDO;
            m_pCompor->FrenaMovimiento();
        } else {
            End(FIN_PROPIO);
        }
        return true;
    case V_CONDUCE_A_PUNTO: {
        // The order still counts as handled when the unit is not driving, so it is not offered on
        // as an unknown verb.
        if (!conduce) return true;
        MensajeConduceAPunto m{{orden->GetReal(0), orden->GetReal(1), orden->GetReal(2)},
                               orden->Correr == 1 ? 1 : 0};
        Finish(m_pBicho, VOZ_EMPEZAR);
        plat::Traza("AUUsarVehiculo: %s conduce %s a (%.0f, %.0f)", m_pBicho->GetNombre(),
                    vehiculo->GetNombre(), m.punto[0], m.punto[1]);
        Envia(MSG_CONDUCE_A_PUNTO, &m);
        return true;
    }
    case V_DEJA_DE_CONDUCIR:
        if (!conduce) return true;
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        plat::Traza("AUUsarVehiculo: %s para %s", m_pBicho->GetNombre(), vehiculo->GetNombre());
        Envia(MSG_DEJA_DE_CONDUCIR, nullptr);
        return true;
    case V_EMPIEZA_CONTROL_POR_TECLADO:
        // Rests on the seat record and the vehicle reference, not on the phase, as does the
        // matching stop order below.
        if (IsConductor() && vehiculo) EmpiezaTeclado();
        return true;
    case V_TERMINA_CONTROL_POR_TECLADO:
        if (IsConductor() && vehiculo) TerminaTeclado();
        return true;
    case V_SAL_DE_VEHICULO:
        if (sentado) SalSegunSitio();
        return true;
    case V_VEHICULO_DISPARA_BICHO:
        if (CBicho* objetivo = orden->GetRef<CBicho>(0); objetivo && vehiculo)
            Envia(MSG_DISPARA_BICHO, objetivo);
        return true;
    case V_VEHICULO_DISPARA_POSICION:
        // The fourth argument works as a switch: at zero no shot is sent, whatever the first three
        // coordinates hold.
        if (orden->Argumentos[3] && vehiculo) {
            float p[3] = {orden->GetReal(0), orden->GetReal(1), orden->GetReal(2)};
            Envia(MSG_DISPARA_POSICION, p);
        }
        return true;
    case V_CONDUCE_SEGUN_TECLADO: {
        if (!IsConductor()) return true;
        // The seat record can be used without a test because IsConductor has just returned false
        // for a missing one.
        CBicho* sitio = m_pBicho->GetOcupacionAsiento()->GetVehiculo();
        if (!sitio) return true;
        // Set before EmpiezaTeclado, which sends its message to whatever m_vehiculo holds.
        m_vehiculo.Set(sitio);
        EmpiezaTeclado();
        // The argument block's bytes, counted from its start: 1, 0, 2, 3, a zero, 4, 7.
        uint8_t b[8] = {};
        // Takes the bytes from two 32-bit words, lowest byte first. A first word of 0x04030201
        // gives b[0] = 1, b[1] = 2, b[2] = 3 and b[3] = 4, and teclas then begins 2, 1, 3, 4, 0.
        for (int i = 0; i < 8; i++)
            b[i] = uint8_t(orden->Argumentos[i / 4] >> (8 * (i % 4)));
        uint8_t teclas[8] = {b[1], b[0], b[2], b[3], 0, b[4], b[7], 0};
        Envia(MSG_CONDUCE_TECLADO, teclas);
        return true;
    }
    case V_DESPEGA:
    case V_ATERRIZA:
        // The vehicle comes from the seat record, so these two orders work even when m_vehiculo is
        // empty.
        if (const COcupacionAsiento* a = m_pBicho->GetOcupacionAsiento())
            if (CBicho* v = a->GetVehiculo())
                v->RecibeMensaje(verbo == V_DESPEGA ? MSG_DESPEGA : MSG_ATERRIZA, nullptr);
        return true;
    default:
        return false;
    }
}

void AUUsarVehiculo::Monta(const COrdenBicho& orden) {
    CBicho* v = orden.GetRef<CBicho>(0);
    const bool sentado = m_fase == FASE_SENTADO && !IsPasajero();
    if (sentado) return; // a seated unit keeps its seat: the order is taken without effect
    // Both halves are needed: a target with a loaded occupation record, and a unit with a seat
    // record to fill.
    if (!Ocupacion(v) || !m_pBicho->GetOcupacionAsiento()) {
        plat::Traza("AUUsarVehiculo: %s no puede montar en %s", m_pBicho->GetNombre(),
                    v ? v->GetNombre() : "nada");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_pCompor->SetOcupado(1);
    m_vehiculo.Set(v);
    // A collision remembered from an earlier walk must not count for this one, or a failed walk
    // could pass for an arrival.
    m_bObjetivoEsVehiculo = 0;
    if (m_pCompor->GoToBicho(v, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(), 0) != 0) {
        plat::Traza("AUUsarVehiculo: %s no llega a %s", m_pBicho->GetNombre(), v->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    plat::Traza("AUUsarVehiculo: %s va a %s", m_pBicho->GetNombre(), v->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
    // Set last, once the walk has been accepted; a new mount order during a walk simply redirects
    // it.
    m_fase = FASE_YENDO;
}

// The two silent returns leave the phase as it is, so Tick tries again while the movement state
// still allows it. That is how a unit waits beside a vehicle until the hostile riders are gone.
void AUUsarVehiculo::Entra(CBicho* vehiculo) {
    COcupacionVehiculo* o = Ocupacion(vehiculo);
    if (!o) return;
    // Hostile riders keep the unit waiting beside the vehicle, unless the vehicle lets it in anyway.
    if (NumOcupantesEnemigos(*o) && !o->GetInfo().m_bMontableConEnemigos) return;
    m_bEraAgresivo = 0;
    COcupacionAsiento* asiento = m_pBicho->GetOcupacionAsiento();
    if (!asiento || asiento->EnterVehiculo(vehiculo, false) != 1) {
        plat::Traza("AUUsarVehiculo: %s no encuentra asiento en %s", m_pBicho->GetNombre(),
                    vehiculo->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    // Aggressive mode is dropped only after the seat has been won, and remembered so that Tick can
    // restore it when the unit has got out.
    if (m_pCompor->IsModoAgresivo()) {
        m_bEraAgresivo = 1;
        m_pCompor->SalModoAgresivo(false);
    }
    plat::Traza("AUUsarVehiculo: %s sube a %s (%s)", m_pBicho->GetNombre(), vehiculo->GetNombre(),
                asiento->IsConductor() ? "conductor" : "pasajero");
    // A driver goes straight to direct control if the vehicle has the interface capability. A tank
    // hears of its driver after the keyboard start message, not before.
    if (asiento->IsConductor() && o->GetInfo().Tiene(CAPV_INTERFAZ)) {
        EmpiezaTeclado();
        if (o->GetInfo().GetTipo() == TIPOV_TANQUE) Envia(MSG_TANQUE_CONDUCTOR, nullptr);
    }
    m_pCompor->StopMovimiento();
    m_fase = FASE_SENTADO;
}

// A false result leaves the phase and the keyboard control unchanged, so the unit stays seated and
// can be ordered out again. On success the unit is still on its way out, and Tick waits for the
// seat record in FASE_SALIENDO.
bool AUUsarVehiculo::Sal(int32_t modo, int32_t flag) {
    CBicho* v = m_vehiculo.Get();
    // Sent before the seat mode changes, because IsConductor depends on the seat. The vehicle is
    // told to stop even if the exit is then refused.
    if (IsConductor()) Envia(MSG_DEJA_DE_CONDUCIR, nullptr);
    COcupacionAsiento* asiento = m_pBicho->GetOcupacionAsiento();
    if (!asiento || asiento->SetModo(modo, false, flag) != 1) {
        plat::Traza("AUUsarVehiculo: %s no puede bajar de %s", m_pBicho->GetNombre(),
                    v ? v->GetNombre() : "");
        return false;
    }
    TerminaTeclado();
    plat::Traza("AUUsarVehiculo: %s baja de %s", m_pBicho->GetNombre(), v ? v->GetNombre() : "");
    PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    m_fase = FASE_SALIENDO;
    return true;
}

// Water is tested first, so a towed gun standing in water is left by swimming. On land the gun is
// told to let go, and the exit itself is made from Tick in FASE_ESPERA_CANON.
void AUUsarVehiculo::SalSegunSitio() {
    CBicho* v = m_vehiculo.Get();
    const COcupacionVehiculo* o = Ocupacion(v);
    if (IsEnAgua()) {
        if (Sal(MODO_ASIENTO_NADANDO, 1)) m_bSaltoAlAgua = 1;
    } else if (o && o->GetInfo().GetTipo() == TIPOV_CANON_ARRASTRABLE) {
        Envia(MSG_SUELTA_CANON, nullptr);
        m_fase = FASE_ESPERA_CANON;
    } else {
        Sal(ModoDePie(), 1);
    }
}

bool AUUsarVehiculo::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_COLISION) {
        // Keeps the result of the latest collision: touching the target sets the mark, touching
        // something else clears it. Tick uses it to treat a walk blocked by the vehicle itself as
        // an arrival.
        m_bObjetivoEsVehiculo = datos && datos == m_vehiculo.Get() ? 1 : 0;
        return true;
    }
    // Puts the action straight into the seated phase without a walk, with the vehicle taken from
    // the seat record. If that vehicle has no loaded occupation, the phase stays as it was.
    if (codigo == MSG_COMIENZA_SENTADO) {
        const COcupacionAsiento* a = m_pBicho ? m_pBicho->GetOcupacionAsiento() : nullptr;
        CBicho* v = a ? a->GetVehiculo() : nullptr;
        m_vehiculo.Set(v);
        if (const COcupacionVehiculo* o = Ocupacion(v)) {
            // The seat record cannot be null here: an occupation needs a vehicle, and the vehicle
            // came from that record.
            if (a->IsConductor() && o->GetInfo().Tiene(CAPV_INTERFAZ)) EmpiezaTeclado();
            if (m_pCompor) m_pCompor->StopMovimiento();
            m_fase = FASE_SENTADO;
        }
        return true;
    }
    return CAccionUsuario::RecibeMensaje(codigo, datos);
}

void AUUsarVehiculo::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return;
    CBicho* v = m_vehiculo.Get();
    // A destroyed vehicle ends the action in any active phase, before the movement state is looked
    // at.
    if (v && !v->EstaVivo()) {
        End(FIN_PROPIO);
        return;
    }
    const int32_t m = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        if (!v) {
            End(FIN_PROPIO);
        } else if (m == GESTOR_CUMPLIDO || (m == GESTOR_FALLADO && m_bObjetivoEsVehiculo)) {
            // A prone unit has to stand before it can take a seat. The change of posture counts as
            // a movement, so the next phase polls the same state.
            if (SituacionUnidad(m_pBicho) == SITUACION_TUMBADO) {
                m_pCompor->CambiarPostura(0, nullptr);
                m_fase = FASE_LEVANTANDOSE;
            } else {
                Entra(v);
            }
        } else if (m == GESTOR_FALLADO) {
            plat::Traza("AUUsarVehiculo: %s no llega a %s", m_pBicho->GetNombre(), v->GetNombre());
            End(FIN_PROPIO);
        }
        return;
    case FASE_LEVANTANDOSE:
        // A failed attempt to stand is accepted as well, since anything but a movement in progress
        // leads to Entra.
        if (m != GESTOR_EN_MARCHA && v && v->EstaVivo()) Entra(v);
        return;
    case FASE_SALIENDO: {
        const COcupacionAsiento* a = m_pBicho->GetOcupacionAsiento();
        // State 1 of the seat record keeps the unit waiting; a missing record counts as finished.
        if (a && a->GetEstado() == 1) return;
        m_bSaltoAlAgua = 0;
        if (m_bEraAgresivo) m_pCompor->ActivaModoAgresivo();
        End(FIN_PROPIO);
        return;
    }
    case FASE_FRENANDO:
        if (m == GESTOR_CUMPLIDO) End(FIN_PROPIO);
        return;
    case FASE_ESPERA_CANON:
        // The towed gun's own behaviour says when it lets the unit go; until it exists, at once.
        Sal(ModoDePie(), 1);
        return;
    default:
        return;
    }
}

void AUUsarVehiculo::End(int32_t modo) {
    CBicho* v = m_vehiculo.Get();
    if (m_fase == FASE_YENDO && m_pCompor) m_pCompor->StopMovimiento();
    // A unit that died is not taken out of its seat from here.
    if (m_fase == FASE_SENTADO && v && modo != FIN_MUERTE && m_pBicho) {
        if (IsEnAgua()) {
            if (Sal(MODO_ASIENTO_NADANDO, 1)) m_bSaltoAlAgua = 1;
        } else if (const COcupacionVehiculo* o = Ocupacion(v);
                   o && o->GetInfo().GetTipo() == TIPOV_CANON_ARRASTRABLE) {
            // Does not pass through FASE_ESPERA_CANON as an ordinary exit does, because the action
            // closes in this same call.
            Envia(MSG_SUELTA_CANON, nullptr);
            Sal(ModoDePie(), 0);
        } else {
            Sal(ModoDePie(), 1);
        }
    }
    // Stands before the reference is cleared so that the message still finds the vehicle; it has
    // no effect if Sal has already ended direct control.
    TerminaTeclado();
    m_fase = FASE_QUIETO;
    m_vehiculo.Set(nullptr);
    if (m_pCompor) m_pCompor->SetOcupado(0);
    m_bObjetivoEsVehiculo = 0;
}

void AUUsarVehiculo::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info) return;
    if (m_pBicho) info->bloque.flagsConducir |= m_pBicho->GetFlags(4);
    // A seated unit shows exactly one of the two bits: 0x20 under keyboard control, 0x40
    // otherwise.
    if (m_fase == FASE_SENTADO) info->bloque.flagsUnidad |= m_bControlTeclado ? 0x20u : 0x40u;
    if (m_fase == FASE_SALIENDO) info->bloque.flagsUnidad |= 0x4000u;
    // The permissions to fire a vehicle's weapon and the towed cannon, in the third status word the
    // interface's vehicle weapon reads.
    if (m_bPuedeDisparar) info->bloque.flagsUnidad |= 0x400000u;
    if (m_bPuedeDispararCanon) info->bloque.flagsUnidad |= 0x800000u;
}

int32_t AUUsarVehiculo::Serialize(int32_t e, CFlujoGrabacion* f) {
    // Reading starts from an empty state, so nothing of the running action survives a record that
    // turns out to be bad.
    if (!e) Limpia();
    if (CAccionUsuario::Serialize(e, f) != 0) return 1;
    if (!m_bCargada) return 0;
    // The single | does not stop at the first error, so r is nonzero if one or more of the calls
    // failed.
    int32_t r = SerializeI32(e, &m_fase, f) | SerializeU8(e, &m_bControlTeclado, f) |
                SerializeU8(e, &m_bObjetivoEsVehiculo, f) | SerializeU8(e, &m_bEraAgresivo, f) |
                SerializeU8(e, &m_bSaltoAlAgua, f);
    // The value 3 lies inside the range but belongs to no phase, so it needs its own test: 2 and 4
    // pass, 3 and 8 are rejected.
    if (r || m_fase < FASE_QUIETO || m_fase > FASE_ESPERA_CANON || m_fase == 3) {
        Clear();
        return 1;
    }
    r = SerializeRefBichoReferencia(e, &m_vehiculo, f) | SerializeRefBichoReferencia(e, &m_traje, f) |
        SerializeU8(e, &m_bPuedeDisparar, f) | SerializeU8(e, &m_bPuedeDispararCanon, f) |
        SerializeI32(e, &m_reservado, f) | SerializeU8(e, &m_bMascaraPuesta, f) |
        SerializeRefBichoReferencia(e, &m_mascara, f) | SerializeRefBichoReferencia(e, &m_objetivoBicho, f) |
        SerializeRefBichoReferencia(e, &m_objetivoObjeto, f);
    if (r) {
        Clear();
        return 1;
    }
    return 0;
}
