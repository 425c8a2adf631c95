// The tank's behaviour: its orders, its driving, the hits it takes, the crew's animations, stillness and
// its saved form. Aiming and firing are in ComporTanqueTorreta.cpp.
#include "Juego/Vehiculos/ComporTanque.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Codes used only in this file: the first two are received in RecibeMensaje, the last is sent to
// the driver of a tank on rails when Impacto immobilises it.
constexpr int32_t MSG_IMPACTO_TANQUE = 5;
constexpr int32_t MSG_MUERE = 2;
constexpr int32_t MSG_RAIL_INMOVIL = 270;
// The world lists a wreck leaves: all but EJEC, or keeping CHOC, OCLU and ESQU when it still stands.
constexpr uint32_t LISTAS_RESTO = 959, LISTAS_RESTO_PRESENTE = 903;

// A range test, so it depends on the order of the engine states: a state inserted between these
// two would count as moving.
bool IsEnMarcha(int32_t e) {
    return e >= ST_MOVIENDOSE && e <= ST_MOVIENDOSE_SUPER_RAPIDO;
}

// Gives 1 when the stream fails or the byte is neither 0 nor 1, so a saved flag of 2 rejects the
// whole load. The plain 0 or 1 result lets SerializePropio join many calls with a bitwise or.
int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

// A missing or non-finite speed becomes 0; the finite test is needed because a NaN would pass
// through std::clamp unchanged. Negative speeds are kept, down to -MAX_VELOCIDAD.
float Velocidad(CNodoEtiqueta* n, const char* clave) {
    const float v = n->GetFloat(clave, 0.0f);
    return std::isfinite(v) ? std::clamp(v, -ComporTanque::MAX_VELOCIDAD, ComporTanque::MAX_VELOCIDAD) : 0.0f;
}

} // namespace

ComporTanque::ComporTanque() = default;

ComporTanque::~ComporTanque() {
    LiberaPropio();
}

// Puts the object back to its unloaded state, for the destructor and for a second Load. A new
// field must be cleared here too, or its old value would survive reloading. With m_bActivo at 0
// most messages are ignored until Load succeeds.
void ComporTanque::LiberaPropio() {
    m_logica.Free();
    m_motor.Free();
    m_pasajeros.Free();
    m_torreta.Reset();
    m_canion.Reset();
    m_datos.Clear();
    m_velocidades[0] = m_velocidades[1] = m_velocidades[2] = 0.0f;
    m_giro = 0;
    m_bAutocentrado = m_bRailes = m_bArrancado = m_bEstropeado = 0;
    m_ticksNuevoDisparo = 0;
    m_porcentajeInmovil = 0;
    m_alturaMuerto = 1.0f;
    m_bPresenciaMuerto = 0;
    m_ticksPeticion = 0;
    // These three defaults are the same ones Load uses when the turret's keys are missing: 1, 8
    // and 70.
    m_umbralDisparo = 1.0f;
    m_maxInclinacion = 8.0f;
    m_minDistancia = 70.0f;
    for (int i = 0; i < 3; i++)
        m_offsetTorreta[i] = m_objetivo[i] = m_lugarApunte[i] = m_posUltima[i] = 0.0f;
    m_bichoObjetivo.Set(nullptr);
    m_bTeclado = 0;
    m_marcha = 0;
    m_anguloApunte = 0;
    m_bAtras = m_bApuntando = m_bDisparoPendiente = m_bDisparoPermitido = m_bActivo = 0;
    m_bPeticionCorta = m_bPeticionLarga = 0;
    m_cuentaPeticion = m_recarga = m_reposoTorreta = 0;
    m_bInmovil = m_bEnAgua = 0;
    m_estadoPausa = 0;
    m_bAtrasPausa = 0;
    m_anguloUltimo = m_torretaUltima = 0;
    m_bRetardo = 0;
    m_cuentaRetardo = 0;
    m_bResaltado = m_bFueraListas = m_bAsentado = m_bSonidoTorreta = m_dirManual = 0;
}

// Returns 0 on success and 1 on failure. Only the base data, VEL and TORRETA are required; the
// sound, animation and crew sections may fail without stopping the load.
int32_t ComporTanque::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    if (CComportamiento::Load(nodo) != 0 || !nodo) {
        Reset();
        return 1;
    }
    CNodoEtiqueta* vel = nodo->GetHijo("VEL");
    CNodoEtiqueta* torreta = nodo->GetHijo("TORRETA");
    if (!vel || !torreta) {
        plat::Traza("ComporTanque: faltan VEL o TORRETA");
        Reset();
        return 1;
    }
    m_datos.tipo = CODIGO_TANQUE;
    // Length of the short request countdown that ControlDirecto starts and TickVivo runs down.
    // Negative values become 0, which makes the request expire on the next live tick.
    m_ticksPeticion = std::max(0, nodo->GetInt("TICKS_PETICION_LARGA_A_CORTA", 0));
    m_bAutocentrado = nodo->GetBool("AUTOCENTRADO", false) ? 1 : 0;
    m_bRailes = nodo->GetBool("RAILES", false) ? 1 : 0;
    m_ticksNuevoDisparo = std::clamp(nodo->GetInt("TICKS_NUEVO_DISPARO", 0), 0, 100000);
    m_bArrancado = nodo->GetBool("COMIENZAARRANCADO", false) ? 1 : 0;
    m_bEstropeado = nodo->GetBool("ESTROPEADO", false) ? 1 : 0;
    m_porcentajeInmovil = uint8_t(nodo->GetInt("PORCENTAJE_PARA_INMOVIL", 0));
    m_alturaMuerto = nodo->GetFloat("ALTURA_VOLUMEN_RENDER_ESTANDO_MUERTO", 1.0f);
    m_bPresenciaMuerto = nodo->GetBool("AUN_MUERTO_TIENE_PRESENCIA", false) ? 1 : 0;
    // Stored in gear order, because m_marcha (0, 1 or 2) indexes this array directly.
    m_velocidades[0] = Velocidad(vel, "NORMAL");
    m_velocidades[1] = Velocidad(vel, "RAPIDA");
    m_velocidades[2] = Velocidad(vel, "SUPER_RAPIDA");
    m_giro = GradosAAnguloMotor(std::clamp(vel->GetFloat("GIRO", 0.0f), -MAX_GIRO_TORRETA, MAX_GIRO_TORRETA));
    // The turret and the gun: speeds in degrees per tick, held to what a turret can show; the gun's
    // elevation is held within the largest inclination.
    auto grados = [](CNodoEtiqueta* n, const char* k, float d, float tope) {
        // A non-finite value gives the default instead of the clamped number, since clamping does
        // not remove a NaN.
        const float v = n->GetFloat(k, d);
        return std::isfinite(v) ? std::clamp(v, -tope, tope) : d;
    };
    m_umbralDisparo = std::fmax(0.0f, grados(torreta, "UMBRAL_DISPARO", 1.0f, 180.0f));
    // The absolute value makes -8 and 8 mean the same limit, and keeps the lower bound of the
    // clamp on the gun's angle below from exceeding the upper one, which std::clamp requires.
    m_maxInclinacion = std::fabs(grados(torreta, "MAX_ANG_INCLINACION_CANION", 8.0f, 45.0f));
    m_minDistancia = std::fmax(0.0f, grados(torreta, "MIN_DIST_DISPARO_CANION", 70.0f, 1e5f));
    // The offset is read only from exactly three items; otherwise it stays at the zeros left by
    // LiberaPropio.
    if (CNodoEtiqueta* xyz = torreta->GetHijo("XYZ"); xyz && xyz->GetNumItems() == 3)
        for (int i = 0; i < 3; i++)
            m_offsetTorreta[i] = xyz->GetItem(i) ? xyz->GetItem(i)->ToFloat() : 0.0f;
    m_torreta.Init(0);
    m_canion.Init(0);
    const float canionVel = grados(torreta, "CANIONVEL", 0.0f, MAX_GIRO_TORRETA);
    const float canionAngulo = std::clamp(grados(torreta, "CANIONANGULO", 0.0f, 45.0f), -m_maxInclinacion,
                                          m_maxInclinacion);
    m_torreta.Configure(GradosAAnguloMotor(grados(torreta, "ANGULO", 0.0f, 360.0f)),
                        std::fabs(grados(torreta, "GIROVEL", 0.0f, MAX_GIRO_TORRETA)),
                        std::fabs(grados(torreta, "GIROACEL", 0.0f, MAX_GIRO_TORRETA)), m_umbralDisparo);
    // The gun's last argument is its own speed plus 0.1, where the turret gets the firing
    // threshold: a gun moving 2 degrees per tick is given 2.1, just more than one tick of travel.
    m_canion.Configure(GradosAAnguloMotor(canionAngulo), std::fabs(canionVel),
                       std::fabs(grados(torreta, "CANIONACEL", 0.0f, MAX_GIRO_TORRETA)), std::fabs(canionVel) + 0.1f);
    // A sound model the world cannot play leaves the engine silent; the tank still drives.
    if (CNodoEtiqueta* estados = nodo->GetHijo("GESTOR_ESTADOS"); estados && m_motor.Load(estados) != 0)
        plat::Traza("ComporTanque: GESTOR_ESTADOS no se lee, el motor ira sin sonido");
    if (CNodoEtiqueta* anim = nodo->GetHijo("GESTOR_ANIMACIONES"); anim && m_logica.Load(anim) != 0)
        plat::Traza("ComporTanque: GESTOR_ANIMACIONES no se lee, el modelo no seguira la conduccion");
    m_pasajeros.Load(nodo->GetHijo("GESTOR_PASAJEROS"));
    // Set last, so a load that failed earlier leaves the tank inactive, ignoring orders and
    // ticking through TickMuerto.
    m_bActivo = 1;
    return 0;
}

// Joins the parts by raw pointers into this same object, so the object must stay where it is in
// memory. SetBicho runs it for a new unit and SerializePropio after reading a save; the turret and
// gun links are made even with no unit.
void ComporTanque::Enlaza() {
    m_logica.SetTorreta(&m_torreta);
    m_logica.SetCanion(&m_canion);
    m_datos.pTorreta = &m_torreta;
    m_datos.pCanion = &m_canion;
    if (!m_pBicho) return;
    m_pBicho->SetTipoObjeto(TPB_VEHICULO, &m_datos);
    m_datos.pDueno = m_pBicho;
    m_datos.pPasajeros = m_pBicho->GetOcupacionVehiculo();
    m_datos.pManejo = &m_pasajeros;
    m_motor.SetBicho(m_pBicho);
    m_pasajeros.SetVehiculo(m_pBicho);
}

// The base call comes first because Enlaza reads m_pBicho. Returns 1 for a null unit or when the
// base refuses it.
int32_t ComporTanque::SetBicho(CBicho* bicho) {
    if (!bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->m_tipoTraza = 2;
    Enlaza();
    return 0;
}

// Undoes Enlaza while m_pBicho is still set: the unit must lose its pointer to m_datos before the
// base lets go of it. The turret and gun pointers stay, since they point at members of this
// object.
void ComporTanque::ClearBicho() {
    if (m_pBicho) m_pBicho->SetTipoObjeto(0, nullptr);
    m_datos.pDueno = nullptr;
    m_datos.pPasajeros = nullptr;
    m_datos.pManejo = nullptr;
    m_motor.SetBicho(nullptr);
    m_logica.Detach();
    m_pasajeros.SetVehiculo(nullptr);
    CComportamiento::ClearBicho();
}

void ComporTanque::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    // A tank marked COMIENZAARRANCADO has its engine started here, with no driver needed.
    if (m_bArrancado) SetEstado(ST_ARRANCANDO);
    // Seeds the last known place and heading, so that UpdateQuieto compares its first tick with
    // where the tank was really inserted and not with zeros.
    std::memcpy(m_posUltima, m_pBicho->GetPosicion(), sizeof(m_posUltima));
    m_anguloUltimo = m_pBicho->GetAngulo();
    m_datos.pPasajeros = m_pBicho->GetOcupacionVehiculo();
    m_datos.pManejo = &m_pasajeros;
    // The model's animator comes with the insertion: the logic binds its bones then.
    if (m_logica.IsCargado() && !m_logica.IsAdjunto() && m_logica.Attach(m_pBicho) != 0)
        plat::Traza("ComporTanque: %s no engancha su logica de tanque", m_pBicho->GetNombre());
    m_logica.SetTorreta(&m_torreta);
    m_logica.SetCanion(&m_canion);
}

// Null when there is no unit or the unit has no motor, so callers test the result before using it.
CMotor* ComporTanque::Motor() const {
    return m_pBicho ? m_pBicho->GetMotor() : nullptr;
}

// Asking for the current state does nothing, so repeated orders neither set the same state again
// nor fill the trace.
void ComporTanque::SetEstado(int32_t estado) {
    if (m_motor.GetEstado() == estado) return;
    if (m_pBicho)
        plat::Traza("ComporTanque: %s motor %d -> %d", m_pBicho->GetNombre(), m_motor.GetEstado(), estado);
    m_motor.SetEstado(estado);
}

// Plays the driver's forward or reverse animation, only if he has a seat on which he is drawn.
// Testing u first also covers a null c. A negative animation index means there is nothing to play.
// Callers must already have a unit.
void ComporTanque::AnimConductor(bool atras) {
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    const COcupanteVehiculo* c = o ? o->GetConductor() : nullptr;
    CBicho* u = c ? c->unidad.Get() : nullptr;
    if (!u || !c->pAsiento || !c->pAsiento->pintado) return;
    // The keys name the vehicle description's driving animations, already resolved when it loaded.
    const int32_t a = o->GetInfo().GetAnimConduccion(atras ? 1 : 0);
    if (a >= 0) u->PlayAnimacion(a, -1.0f, 1.0f);
}

// Messages pass through gates in order: a unit must exist, leaving a seat is handled at once, and
// the rest needs an active tank. Inside the switch, driving and aiming orders also need a tank
// that is not broken down. The type behind datos depends on codigo.
void ComporTanque::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    // Leaving a seat is heard even by a wreck: its crew must still get out.
    if (codigo == MSG_VEHICULO_DESMONTA) {
        const auto* m = static_cast<const MensajeDesmontaVehiculo*>(datos);
        if (m) {
            // The null test matters: with nobody shown at the hatch, a null unit would match the
            // null occupant.
            if (m->unidad && m->unidad == m_logica.GetOcupanteMostrado()) m_logica.OcultaOcupante();
            m_pasajeros.SacaPasajero(m->unidad, m->asiento);
            m_logica.CierraTapa(m->unidad);
        }
        COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
        const CAsientoVehiculo* a = m && o ? o->GetInfo().GetAsiento(m->asiento) : nullptr;
        // Only an emptied driver's seat shuts the engine down, and an engine already off is left
        // alone. The target, by contrast, is dropped whichever seat was vacated.
        if (a && a->conductor && m_bActivo && m_motor.GetEstado() != ST_INACTIVO) SetEstado(ST_APAGANDO);
        if (m_bActivo && IsTorreta()) SueltaObjetivo();
        return;
    }
    if (!m_bActivo) return;
    // A broken down tank still takes hits, dies, releases its target, works its hatch and can be
    // repaired.
    const bool orden = !m_bEstropeado;
    const bool torreta = IsTorreta();
    switch (codigo) {
    // Shorter than Muere: it stops the motor and deactivates the tank, but starts no destruction
    // effect and does not mark the occupancy as destroyed. From the next tick TickMuerto takes
    // over.
    case MSG_MUERE:
        if (CMotor* mt = Motor()) mt->Stop();
        m_motor.SetEstado(ST_INACTIVO);
        m_bActivo = 0;
        return;
    case MSG_IMPACTO_TANQUE:
        Impacto(datos);
        return;
    case MSG_CONDUCE_A_PUNTO:
        if (orden && datos) {
            const auto* m = static_cast<const MensajeConduceAPunto*>(datos);
            Conduce(m->punto, m->marcha);
        }
        return;
    case MSG_DEJA_DE_CONDUCIR:
        if (orden) DejaDeConducir();
        return;
    case MSG_TANQUE_DISPARA_BICHO:
        if (orden && torreta && datos) {
            auto* u = static_cast<CBicho*>(datos);
            // The unit is remembered as well as its present position; an order to fire at a point
            // supplies a position alone.
            m_bichoObjetivo.Set(u);
            DisparaA(u->GetPosicion());
        }
        return;
    case MSG_TANQUE_DISPARA_PUNTO:
        if (orden && torreta && datos) DisparaA(static_cast<const float*>(datos));
        return;
    case MSG_TANQUE_SUELTA_OBJETIVO:
        if (torreta) SueltaObjetivo();
        return;
    case MSG_TANQUE_ENCARA_TORRETA:
        if (orden && torreta && datos && m_motor.GetEstado() != ST_APAGANDO)
            ApuntaTorreta(*static_cast<const uint32_t*>(datos));
        return;
    case MSG_TANQUE_PARA_TORRETA:
        if (orden && torreta) ParaTorreta();
        return;
    case MSG_TANQUE_CENTRA_TORRETA:
        if (orden && torreta) CentraTorreta();
        return;
    // Accepted even when broken down, as it only opens direct control; the key presses themselves
    // are refused in MSG_CONDUCE_TECLADO.
    case MSG_EMPIEZA_TECLADO:
        m_bTeclado = 1;
        if (CMotor* mt = Motor())
            mt->StartControlDirecto(intptr_t(m_giro), ArgReal(m_velocidades[0]), ArgReal(m_velocidades[1]),
                                    ArgReal(m_velocidades[2]), 0);
        return;
    case MSG_CONDUCE_TECLADO:
        if (orden && datos) ControlDirecto(static_cast<const uint8_t*>(datos));
        return;
    case MSG_TERMINA_TECLADO:
        m_bTeclado = 0;
        if (CMotor* mt = Motor()) mt->StopControlDirecto();
        return;
    case MSG_ORDEN_RUTA:
        if (orden && datos) EstadoPorRuta(*static_cast<const int32_t*>(datos));
        return;
    case MSG_CONDUCTOR_SENTADO:
        if (orden) ArrancaConductor(static_cast<CBicho*>(datos));
        return;
    case MSG_ASIENTO_LIBERADO:
        if (m_motor.GetEstado() != ST_INACTIVO) SetEstado(ST_APAGANDO);
        return;
    // Only the breakdown is cleared: a tank immobilised by a hit keeps m_bInmovil and still
    // refuses to drive.
    case MSG_REPARA:
        m_bEstropeado = 0;
        return;
    case MSG_TANQUE_ABRE_ESCOTILLA:
        AbreEscotilla();
        return;
    case MSG_TANQUE_CIERRA_ESCOTILLA:
        if (m_logica.GetOcupanteMostrado()) m_logica.OcultaOcupante();
        return;
    // Three codes share this path. Code 33 is the restored seat, so it skips both the entry
    // sequence and the hatch.
    case MSG_VEHICULO_MONTA:
    case 33:
    case 34: {
        const auto* m = static_cast<const MensajeMontaVehiculo*>(datos);
        const COcupanteVehiculo* o = m ? m->ocupante : nullptr;
        // A crewman climbing in plays his seat's entry sequence through; a seat restored is taken at once.
        const bool subiendo = m_pasajeros.ColocaPasajero(o, codigo != 33);
        CBicho* u = o ? o->unidad.Get() : nullptr;
        const COcupacionAsiento* asiento = u ? u->GetOcupacionAsiento() : nullptr;
        // A crewman climbing in opens the hatch as he goes.
        if (codigo != 33 && asiento && asiento->GetEstado() != 1) m_logica.AbreTapa(u);
        // A crewman drawn at the tank sits at his seat instead of standing on the hull (once he is in).
        if (u && !subiendo && o->pAsiento && o->pAsiento->animDentro >= 0)
            u->PlayAnimacion(o->pAsiento->animDentro, -1.0f, 1.0f);
        // If the driver's unit is gone, u is null and ArrancaConductor ignores the call.
        if (o && o->pAsiento && o->pAsiento->conductor && orden) ArrancaConductor(u);
        return;
    }
    default:
        return;
    }
}

// The first crewman inside, in seat order, who neither drives nor rides outside, looks out of the hatch.
void ComporTanque::AbreEscotilla() {
    // The hatch shows one crewman at a time, so nothing happens while somebody is already looking
    // out. Crewmen still held by m_pasajeros are passed over.
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    if (!o || m_logica.GetOcupanteMostrado()) return;
    for (uint32_t i = 0; i < o->GetInfo().GetNumAsientos(); i++) {
        const COcupanteVehiculo* c = o->GetOcupanteAsiento(int32_t(i));
        CBicho* u = c ? c->unidad.Get() : nullptr;
        if (!u || !c->pAsiento || c->pAsiento->conductor || c->pAsiento->exterior || c->estado != 0 ||
            m_pasajeros.HasPasajero(u))
            continue;
        m_logica.MuestraOcupante(c);
        return;
    }
}

// Starts the engine only from fully off, for a unit whose side the vehicle admits. A driver who
// sits down while the engine is still shutting down does not restart it.
void ComporTanque::ArrancaConductor(CBicho* unidad) {
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    if (!unidad || m_pBicho->m_bFantasma) return;
    if (o && !o->GetInfo().PermiteBando(unidad->GetBando())) return;
    if (m_motor.GetEstado() == ST_INACTIVO) SetEstado(ST_ARRANCANDO);
}

// Drives to a point unless the crew is busy, the engine is shutting down or the tank is
// immobilised; such an order is dropped, not queued.
void ComporTanque::Conduce(const float* punto, int32_t marcha) {
    if (IsPasajerosOcupados() || m_motor.GetEstado() == ST_APAGANDO || m_bInmovil) return;
    CMotor* mt = Motor();
    if (!mt) return;
    // A gear outside 0 to 2 falls back to 0, which keeps the index into m_velocidades valid: 5
    // becomes 0, while 2 stays. Gears 1 and 2 share the fast engine state and differ in speed.
    m_marcha = marcha < 0 || marcha > 2 ? 0 : marcha;
    SetEstado(m_marcha == 0 ? ST_MOVIENDOSE : ST_MOVIENDOSE_RAPIDO);
    plat::Traza("ComporTanque: %s va a (%.0f, %.0f) en marcha %d", m_pBicho->GetNombre(), double(punto[0]),
                double(punto[1]), m_marcha);
    mt->SetAnguloGiro(m_giro);
    mt->GoToPuntoVelocidad(reinterpret_cast<intptr_t>(punto), ArgReal(m_velocidades[m_marcha]),
                           m_marcha ? ORDEN_RUTA_CORRER : 0);
}

// Does nothing unless the engine is in a moving state. It goes to idle only with a driver aboard.
// Clearing m_bAtras lets a later reverse be noticed as a change of direction.
void ComporTanque::DejaDeConducir() {
    if (!IsEnMarcha(m_motor.GetEstado())) return;
    m_marcha = 0;
    if (CMotor* mt = Motor()) mt->Stop();
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    if (o && o->HasConductor()) {
        SetEstado(ST_RALENTI);
        AnimConductor(false);
    }
    m_bAtras = 0;
}

void ComporTanque::ControlDirecto(const uint8_t* t) {
    // Packs the first four key bytes into the motor's control bits: t[0] and t[2] together give 4
    // + 1 = 5, and a higher gear later adds 0x40, giving 0x45.
    int32_t palabra = (t[0] ? 4 : 0) | (t[1] ? 8 : 0) | (t[2] ? 1 : 0) | (t[3] ? 2 : 0);
    if (!palabra || IsPasajerosOcupados() || m_motor.GetEstado() == ST_APAGANDO) return;
    m_marcha = (t[5] || t[6]) ? 1 : 0;
    // Tested before m_bInmovil, so an immobilised tank still accepts the manual step while its
    // driving keys are refused below.
    if (t[4] && (t[0] || t[1])) {
        PasoManual(t[0] != 0);
        return;
    }
    if (m_bInmovil) return;
    // Opposite keys cancel out: with t[0] and t[1] both down and no single side key, the engine
    // state is left alone, though the control word is still sent.
    if ((t[0] != 0) != (t[1] != 0) || (t[2] != 0) != (t[3] != 0)) {
        m_cuentaPeticion = m_ticksPeticion;
        // The first request opens a countdown; another before it ends closes it and takes the
        // state from the gear. With 10 ticks, a second request at tick 4 closes it, otherwise
        // TickVivo changes the state at tick 10.
        if (m_bPeticionCorta) {
            m_bPeticionCorta = 0;
            SetEstado(m_marcha == 1 ? ST_MOVIENDOSE_RAPIDO : ST_MOVIENDOSE);
        } else {
            m_bPeticionCorta = 1;
            const int32_t e = m_motor.GetEstado();
            // Decides what an expired countdown leads to: TickVivo drops to normal speed when
            // m_bPeticionLarga is set, and to fast otherwise.
            if (e == ST_MOVIENDOSE_RAPIDO && !t[5]) m_bPeticionLarga = 1;
            if (e == ST_MOVIENDOSE_SUPER_RAPIDO && !t[6]) m_bPeticionLarga = 0;
            if (!IsEnMarcha(e)) SetEstado(m_marcha == 1 ? ST_MOVIENDOSE_RAPIDO : ST_MOVIENDOSE);
        }
    }
    if (m_marcha) palabra |= 0x40;
    if (CMotor* mt = Motor()) mt->SetControles(palabra);
}

// Turns the route follower's orders into engine states: 0 and 1 move, 3 idles, 4 pauses and 5
// resumes; other numbers are ignored.
void ComporTanque::EstadoPorRuta(int32_t orden) {
    CMotor* mt = Motor();
    switch (orden) {
    case 0: SetEstado(ST_MOVIENDOSE); return;
    case 1: SetEstado(ST_MOVIENDOSE_RAPIDO); return;
    case 3:
        SetEstado(ST_RALENTI);
        AnimConductor(false);
        return;
    case 4:
        // State and direction must be read before the change to idle, or order 5 would resume into
        // idle. A negative speed means reverse, which picks the driver's animation on resuming.
        m_estadoPausa = m_motor.GetEstado();
        m_bAtrasPausa = mt && mt->GetVelocidad() < 0.0f ? 1 : 0;
        SetEstado(ST_RALENTI);
        AnimConductor(false);
        return;
    case 5:
        SetEstado(m_estadoPausa);
        AnimConductor(m_bAtrasPausa != 0);
        return;
    default: return;
    }
}

void ComporTanque::Impacto(const void* datos) {
    const auto* d = static_cast<const CDatosImpacto*>(datos);
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    // A crewed tank of a side for which IsBandoConFlagJuego holds ignores the hit entirely, even
    // before the test for death.
    if (IsBandoConFlagJuego(m_pBicho) && o && o->GetNumOcupantes() > 0) return;
    if (m_pBicho->GetVida() <= 0 || !m_pBicho->EstaVivo()) {
        Muere();
        return;
    }
    // Without hit data the class is 0; a class outside 0 to 12 is treated as 1, so 15 becomes 1.
    int32_t clase = d ? d->causa.codigo : 0;
    if (clase < 0 || clase > 12) clase = 1;
    const bool inmoviliza = clase == 8 || clase == 9 || clase == 11 || clase == 12;
    // The percentage of a unit without a maximum life is 0, not a division by it.
    if (inmoviliza && !m_bInmovil && m_pBicho->GetPorcentajeVida() <= int32_t(m_porcentajeInmovil)) {
        // Happens once and is not undone by later hits. With a limit of 25, a suitable hit that
        // leaves 25% of life immobilises the tank and one that leaves 26% does not.
        m_bInmovil = 1;
        if (CMotor* mt = Motor()) mt->Stop();
        m_pBicho->Flags(2) |= 1u << 28; // bit 60 of the state bits
        m_logica.StartHumo();
        plat::Traza("ComporTanque: %s queda inmovilizado (vida %d%%)", m_pBicho->GetNombre(),
                    int(m_pBicho->GetPorcentajeVida()));
        if (m_bRailes && o)
            if (const COcupanteVehiculo* c = o->GetConductor(); c && c->unidad.Get())
                c->unidad.Get()->RecibeMensaje(MSG_RAIL_INMOVIL, nullptr);
    }
    // A rocking already under way is not restarted. It is directed from the hit's own source, else
    // from its cause's source, else from the point of impact.
    if (clase == 11 && d && !m_logica.IsImpactando()) {
        const CBicho* fuente = d->fuente ? d->fuente : d->causa.fuente;
        m_logica.StartImpacto(fuente ? fuente->GetPosicion() : d->pos);
    }
}

void ComporTanque::Muere() {
    plat::Traza("ComporTanque: %s destruido", m_pBicho->GetNombre());
    // Cleared first: from here RecibeMensaje drops further hits, so Muere is not entered twice
    // through them, and Tick switches to TickMuerto.
    m_bActivo = 0;
    if (COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo()) o->SetDestruido();
    m_pBicho->m_colorLibreta = 0;
    m_logica.StartDestruccion();
    SetEstado(ST_INACTIVO);
    m_bDisparoPendiente = 0;
}

void ComporTanque::Agua() {
    const CSector* s = m_pBicho->GetSector();
    const bool agua = s && s->medio == MEDIO_AGUA;
    // Only a crossing is passed on to the logic, not each tick spent in or out of the water. A
    // tank with no sector counts as on land.
    if (agua != (m_bEnAgua != 0)) {
        m_bEnAgua = agua ? 1 : 0;
        m_logica.SetEnAgua(agua);
        plat::Traza("ComporTanque: %s %s el agua", m_pBicho->GetNombre(), agua ? "flota en" : "sale de");
    }
    if (!m_logica.GetDatos().anfibio || !m_bEnAgua) return;
    CMotor* mt = Motor();
    // A tank without a motor counts as still. An amphibious one rocks while it floats at rest and
    // stops rocking when it moves off; the state tests avoid restarting a rocking in progress.
    const bool quieto = !mt || !mt->IsMoviendose();
    if (quieto && m_logica.GetEstadoMamboleo() != CLogicaTanque::MAMBOLEO_MECIENDO)
        m_logica.StartMamboleo();
    else if (!quieto && m_logica.GetEstadoMamboleo() == CLogicaTanque::MAMBOLEO_MECIENDO)
        m_logica.StopMamboleo();
}

void ComporTanque::AnimacionesConductor() {
    if (m_bRailes) return;
    CMotor* mt = Motor();
    const float v = mt ? mt->GetVelocidad() : 0.0f;
    const int32_t e = m_motor.GetEstado();
    COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    const bool conductor = o && o->HasConductor();
    // The motor has stopped by itself while the engine state still says moving, so the state is
    // brought down to idle if someone is driving.
    if (v == 0.0f && IsEnMarcha(e)) {
        if (conductor) {
            SetEstado(ST_RALENTI);
            // Closes the pending request too; its countdown would otherwise expire later and put a
            // stopped tank back into a moving state.
            m_bPeticionCorta = 0;
            if (m_bAtras) AnimConductor(false);
        }
        m_bAtras = 0;
        return;
    }
    const uint8_t atras = v < 0.0f ? 1 : 0;
    // Only a change of direction goes further, since otherwise the driver's animation would start
    // again each tick.
    if (atras == m_bAtras) return;
    m_bAtras = atras;
    if (IsEnMarcha(e))
        AnimConductor(atras);
    else if (atras)
        AnimConductor(true);
}

void ComporTanque::TickVivo() {
    // Copied before the turret is worked, so a change to the flag later in this tick reaches the
    // shared data on the next one.
    m_datos.apuntando = m_bDisparoPendiente;
    Agua();
    AnimacionesConductor();
    // One turret mode runs per tick, and a pending shot comes first. The search also ends the
    // turret's sound once it stops turning.
    if (m_bDisparoPendiente) {
        PersigueObjetivo();
    } else if (m_torreta.GetModo() == CControlGiro::MODO_BUSCANDO) {
        m_torreta.Update();
        if (!m_torreta.IsGirando()) SonidoTorreta();
    } else if (m_torreta.GetModo() == CControlGiro::MODO_PASO) {
        m_torreta.Update();
    }
    m_canion.Update();
    m_pasajeros.Update();
    // The gear is given before the logic's update so that this tick already uses it.
    m_logica.SetIndiceVelocidad(m_marcha);
    m_logica.Update();
    m_motor.Update();
    if (m_bPeticionCorta && --m_cuentaPeticion <= 0) {
        m_bPeticionCorta = 0;
        SetEstado(m_bPeticionLarga ? ST_MOVIENDOSE : ST_MOVIENDOSE_RAPIDO);
    }
    if (m_recarga > 0) m_recarga--;
    // Zero means no countdown, so the turret is recentred once, on the step from 1 to 0. With a
    // driver aboard the count simply ends and the turret stays as it is.
    if (m_reposoTorreta > 0 && --m_reposoTorreta == 0 && !m_bEstropeado) {
        COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
        if (!o || !o->HasConductor()) CentraTorreta();
    }
}

// Clears the wreck away in two stages, each guarded by a flag so that it runs once: first when the
// motor has stopped, then when the destruction effect has ended and the engine is off.
void ComporTanque::TickMuerto() {
    m_motor.Update();
    if (m_logica.IsDestruido()) m_logica.Update();
    CMotor* mt = Motor();
    if (!m_bFueraListas && (!mt || !mt->IsMoviendose())) {
        m_bFueraListas = 1;
        // The two masks differ by 56: 903 leaves out bits 8, 16 and 32 that 959 includes. Both
        // leave out bit 64.
        if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, m_bPresenciaMuerto ? LISTAS_RESTO_PRESENTE : LISTAS_RESTO);
        if (m_bPresenciaMuerto) m_pBicho->m_tipoColision = 0;
        m_pBicho->SetBandoActual(4);
    }
    if (m_bFueraListas && !m_bAsentado && !m_logica.IsDestruido() && m_motor.GetEstado() == ST_INACTIVO) {
        m_bAsentado = 1;
        m_pBicho->SetAlturaContorno(m_alturaMuerto);
        m_pBicho->SetResaltado(true);
        m_bResaltado = 1;
        // This list is kept until the end, after the destruction effect has been updated to its
        // finish.
        if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, CMundo::CAT_EJEC);
    }
}

void ComporTanque::UpdateQuieto() {
    CMotor* mt = Motor();
    const float* p = m_pBicho->GetPosicion();
    const uint32_t a = m_pBicho->GetAngulo(), t = m_torreta.GetAngulo();
    // Stillness is exact: position is compared bit for bit with the last tick, and a busy crew, a
    // moving hatch, an unsettled model or an engine neither off nor idling also breaks it.
    const bool quieto = std::memcmp(p, m_posUltima, sizeof(m_posUltima)) == 0 && a == m_anguloUltimo &&
                        t == m_torretaUltima && !IsPasajerosOcupados() && (!m_logica.IsAdjunto() || m_logica.IsReposo()) &&
                        !m_logica.IsTapaMoviendose() &&
                        (m_motor.GetEstado() == ST_INACTIVO || m_motor.GetEstado() == ST_RALENTI);
    bool resaltado = false;
    if (!quieto) {
        m_bRetardo = 0;
    } else if (m_bResaltado) {
        resaltado = true;
    } else if (!m_bRetardo) {
        // The first still tick only arms the delay. With a delay of 3, tick 1 arms it, ticks 2 to
        // 4 count down to 0 and tick 5 turns the highlight on; any movement between starts it
        // over.
        m_bRetardo = 1;
        m_cuentaRetardo = RETARDO_QUIETO;
    } else if (m_cuentaRetardo > 0) {
        m_cuentaRetardo--;
    } else {
        m_bRetardo = 0;
        resaltado = true;
    }
    if (resaltado != (m_bResaltado != 0)) m_pBicho->SetResaltado(resaltado);
    m_bResaltado = resaltado ? 1 : 0;
    // Stored after the comparison above; doing it earlier would make each tick look still.
    std::memcpy(m_posUltima, p, sizeof(m_posUltima));
    m_anguloUltimo = a;
    m_torretaUltima = t;
    uint32_t giro = 0;
    if (mt) mt->GetVelocidadAngular(&giro);
    // A full turn is 2^32 units, so 11930465 is about 1 degree. Reading the value as signed makes
    // a turn the other way a small negative number and not almost 360 degrees.
    const float grados = std::fabs(float(int32_t(giro)) * 360.0f / 4294967296.0f);
    m_datos.moviendose = mt && (std::fabs(mt->GetVelocidadActual()) > 0.5f || grados > 0.5f) ? 1 : 0;
}

void ComporTanque::Tick() {
    if (!m_pBicho) return;
    if (m_bActivo)
        TickVivo();
    else
        TickMuerto();
    // The flag is read again, so a tank that stopped being active during TickVivo skips the
    // stillness check.
    if (m_bActivo) UpdateQuieto();
}

// Writes when e is nonzero and reads otherwise, through the same statements, so both directions
// share one layout; moving a block breaks existing saves. Returns 1 at a failure or a value out of
// range, and the tag at both ends shows a misaligned read.
int32_t ComporTanque::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    if (SerializeEtiqueta(e, "TANQ", f) != 0) return 1;
    if (m_torreta.Serialize(e, f) != 0 || m_canion.Serialize(e, f) != 0) return 1;
    int32_t r = SerializeF32s(e, m_offsetTorreta, 3, f) | SerializeF32s(e, m_objetivo, 3, f) |
                SerializeRefBichoReferencia(e, &m_bichoObjetivo, f) | SerializeF32(e, &m_umbralDisparo, f) |
                SerializeF32s(e, m_velocidades, 3, f) | SerializeU32(e, &m_giro, f) | Flag(e, &m_bTeclado, f) |
                SerializeI32(e, &m_marcha, f) | SerializeF32s(e, m_lugarApunte, 3, f) |
                SerializeU32(e, &m_anguloApunte, f) | Flag(e, &m_bAtras, f);
    // Checked because the gear indexes m_velocidades; a damaged save could otherwise read past its
    // three entries.
    if (r || m_marcha < 0 || m_marcha > 2) return 1;
    bool hayLogica = m_logica.IsCargado();
    if (SerializePresencia(e, &hayLogica, f) != 0) return 1;
    if (hayLogica && (m_logica.Serialize(e, f) != 0 || !m_logica.IsCargado())) return 1;
    bool hayPasajeros = m_pasajeros.IsCargado();
    if (SerializePresencia(e, &hayPasajeros, f) != 0) return 1;
    // A save without crew handling must also drop what Load had created, or the restored tank
    // would differ from the saved one.
    if (!e && !hayPasajeros) m_pasajeros.Free();
    if (hayPasajeros && (m_pasajeros.Serialize(e, f) != 0 || !m_pasajeros.IsCargado())) return 1;
    r = Flag(e, &m_bApuntando, f) | Flag(e, &m_bDisparoPendiente, f);
    if (r || m_motor.Serialize(e, f) != 0) return 1;
    r = SerializeF32(e, &m_maxInclinacion, f) | SerializeI32(e, &m_cuentaPeticion, f) |
        SerializeI32(e, &m_recarga, f) | SerializeI32(e, &m_ticksPeticion, f) | Flag(e, &m_bPeticionCorta, f) |
        Flag(e, &m_bPeticionLarga, f) | SerializeI32(e, &m_ticksNuevoDisparo, f) | Flag(e, &m_bAutocentrado, f) |
        Flag(e, &m_bDisparoPermitido, f) | Flag(e, &m_bActivo, f) | SerializeF32(e, &m_minDistancia, f) |
        Flag(e, &m_bRailes, f) | Flag(e, &m_bArrancado, f);
    // The reload count has the same ceiling of 100000 that Load puts on TICKS_NUEVO_DISPARO.
    if (r || m_recarga < 0 || m_recarga > 100000 || m_ticksNuevoDisparo < 0 || m_ticksPeticion < 0 ||
        CompruebaCuentaAtras(m_cuentaPeticion, m_ticksPeticion, "short request count") != 0)
        return 1;
    if (m_datos.Serialize(e, f) != 0) return 1;
    r = Flag(e, &m_bEnAgua, f) | Flag(e, &m_bEstropeado, f) | Flag(e, &m_bFueraListas, f) |
        Flag(e, &m_bAsentado, f) | SerializeI32(e, &m_reposoTorreta, f) | Flag(e, &m_bInmovil, f) |
        SerializeU8(e, &m_porcentajeInmovil, f) | SerializeF32(e, &m_alturaMuerto, f) |
        Flag(e, &m_bPresenciaMuerto, f) | SerializeI32(e, &m_estadoPausa, f) | Flag(e, &m_bAtrasPausa, f) |
        SerializeF32s(e, m_posUltima, 3, f) | SerializeU32(e, &m_anguloUltimo, f) |
        SerializeU32(e, &m_torretaUltima, f) | Flag(e, &m_bRetardo, f) | SerializeI32(e, &m_cuentaRetardo, f) |
        Flag(e, &m_bResaltado, f) | Flag(e, &m_bSonidoTorreta, f) | Flag(e, &m_dirManual, f);
    // The paused state is checked because route order 5 later hands it straight to SetEstado; the
    // two counters may not exceed the values they start from.
    if (r || m_reposoTorreta < 0 || m_reposoTorreta > TICKS_REPOSO_TORRETA || m_cuentaRetardo < 0 ||
        m_cuentaRetardo > RETARDO_QUIETO || m_estadoPausa < 0 || m_estadoPausa >= NUM_ESTADOS_MOTOR_VEHICULO ||
        !std::isfinite(m_umbralDisparo) || !std::isfinite(m_minDistancia) || !std::isfinite(m_maxInclinacion))
        return 1;
    if (SerializeEtiqueta(e, "TANQ", f) != 0) return 1;
    // After reading, the links between the parts and the unit are made again, so that they point
    // at this object's own members.
    if (!e) {
        Enlaza();
        if (m_pBicho) m_pBicho->SetTipoObjeto(TPB_VEHICULO, &m_datos);
    }
    return 0;
}
