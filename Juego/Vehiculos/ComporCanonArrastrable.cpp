// The towed gun: its orders, its phases from aiming to the shot and back, its damage, wreck and saved record.
#include "Juego/Vehiculos/ComporCanonArrastrable.h"
#include "utils/Geometria/Finitos.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdlib>

namespace {

// Four degrees either side of the heading: a target there is fired at without turning.
constexpr uint32_t TOLERANCIA_GIRO = 47721858u;
// The turn rate when the data gives none, and the fastest the crew turns the gun: 2 and 10 degrees a tick.
constexpr uint32_t GIRO_DEFECTO = 23860929u, GIRO_MAXIMO = 119304647u;
// Light smoke below this percentage of life.
constexpr int32_t PORCENTAJE_HUMO = 75;
// Set in the unit's flag word 2 by Impacto when the gun is immobilised, alongside m_bInmovil.
constexpr uint32_t BIT_INMOVIL = 1u << 28;

// Degrees to a binary angle, where a full turn is 2^32: 90 gives 1073741824 and 2 gives 23860929.
// The detour through int64_t lets a negative angle wrap as it should, so -90 becomes 3221225472,
// the same heading as 270. A non-finite value, or one of 360 degrees or more either way, gives 0,
// which Load takes as no rate at all.
uint32_t Binario(float grados) {
    const double b = double(grados) * 2147483648.0 / 180.0;
    return std::isfinite(b) && std::fabs(b) < 4294967296.0 ? uint32_t(int64_t(b)) : 0u;
}

// The causes whose blast or shell harms a gun: grenades, explosions, shells and mines.
bool DanaCanon(int32_t causa) {
    return causa == 8 || causa == 9 || causa == 11 || causa == 12;
}

} // namespace

int32_t ComporCanonArrastrable::GetTipoDeclarado() const {
    return TPB_VEHICULO;
}

// Puts the gun back to the state of one without data: inactive, trail down, no crew, and the same
// 400 to 800 firing range that Load falls back on. The record is cleared before its kind is
// written, or the kind would be lost.
void ComporCanonArrastrable::LiberaPropio() {
    m_canon = CLogicaCanon{};
    m_logica = CLogicaVehiculo{};
    m_motor.Free();
    m_pasajeros.Clear();
    m_bAbordaSoldado = m_bEsperaMostrada = 0;
    m_datos.Clear();
    m_datos.tipo = TIPO_CANON;
    m_bActivo = 0;
    m_velNormal = m_velAtras = 0.0f;
    m_minDist = 400.0f;
    m_maxDist = 800.0f;
    m_bRestoDone = m_bEnListas = 0;
    m_fase = INICIO;
    m_faseGuardada = LISTO;
    m_giro = 0;
    m_objetivo[0] = m_objetivo[1] = m_objetivo[2] = 0.0f;
    m_cuenta = 0;
    m_bDesplegado = 1;
    m_bGirandoDer = m_bGirandoIzq = 0;
    m_bTripulacion = 0;
    m_bSeFueOperador = m_bSeFueCopiloto = 0;
    m_anguloObjetivo = 0;
    m_bDirGiro = 0;
    m_torreta.Reset();
    m_giroVel = m_giroAcel = 0.0f;
    m_umbral = 1.0f;
    m_bInmovil = 0;
    m_porcentajeInmovil = 0;
}

// Starts from a reset gun, so nothing of an earlier load survives, and resets again on each
// failure. The managers under their own nodes are optional: one that is absent stays unloaded and
// the other methods ask IsCargado before using it. A null node that the base class accepts returns
// success without reaching the line that activates the gun.
int32_t ComporCanonArrastrable::Load(CNodoEtiqueta* nodo) {
    Reset();
    if (CComportamiento::Load(nodo) != 0) {
        Reset();
        return 1;
    }
    if (!nodo) return 0;
    m_datos.tipo = TIPO_CANON;
    m_datos.byteLibre = 1;
    if (CNodoEtiqueta* vel = nodo->GetHijo("VEL")) {
        m_velNormal = vel->GetFloat("NORMAL", 0.0f);
        m_velAtras = vel->GetFloat("MARCHA_ATRAS", 0.0f);
        m_giro = Binario(vel->GetFloat("GIRO", 0.0f));
    }
    // A gun told to turn at no rate, or at a wild one, turns at what its crew can push.
    if (m_giro == 0 || int32_t(m_giro) < 0) m_giro = GIRO_DEFECTO;
    // A rate of 45 degrees is cut to 10 here, while one of 200 was already replaced above, since
    // its binary angle is negative when read as signed. SerializePropio refuses a rate over this
    // maximum, so the cap also keeps the gun's record acceptable.
    if (m_giro > GIRO_MAXIMO) m_giro = GIRO_MAXIMO;
    m_giroVel = nodo->GetFloat("GIROVEL", 0.0f);
    m_giroAcel = nodo->GetFloat("GIROACEL", 0.0f);
    m_umbral = nodo->GetFloat("UMBRAL_DISPARO", 1.0f);
    // A controller that never moves, or moves wildly, would never stop on its target: it turns at the
    // gun's own rate, reaching it at once, and its tolerance is at least half a tick's turn so that a
    // turn cannot step over it.
    const float giroGrados = float(double(m_giro) * 180.0 / 2147483648.0);
    if (!std::isfinite(m_giroVel) || m_giroVel <= 0.0f || m_giroVel > 10.0f) m_giroVel = giroGrados;
    if (!std::isfinite(m_giroAcel) || m_giroAcel <= 0.0f || m_giroAcel > m_giroVel) m_giroAcel = m_giroVel;
    // At 2 degrees a tick, a tolerance given as 0.5 is raised to 1.
    if (!std::isfinite(m_umbral) || m_umbral < m_giroVel / 2.0f) m_umbral = m_giroVel / 2.0f;
    if (m_umbral > 4.0f) m_umbral = 4.0f;
    const int32_t pct = nodo->GetInt("PORCENTAJE_PARA_INMOVIL", 0);
    // Clamped before it is narrowed to a byte: 300 would otherwise turn into 44. SerializePropio
    // also refuses anything over 100.
    m_porcentajeInmovil = uint8_t(pct < 0 ? 0 : pct > 100 ? 100 : pct);
    m_minDist = nodo->GetFloat("MIN_DIST_DISPARO_CANION", 400.0f);
    m_maxDist = nodo->GetFloat("MAX_DIST_DISPARO_CANION", 800.0f);
    // Apunta wants a distance strictly between the two limits, so an equal or reversed pair would
    // leave no point to fire at. Such data makes the whole load fail.
    if (!std::isfinite(m_minDist) || !std::isfinite(m_maxDist) || m_minDist < 0.0f || m_maxDist <= m_minDist) {
        plat::Traza("ComporCanonArrastrable: alcance %g-%g invalido", double(m_minDist), double(m_maxDist));
        Reset();
        return 1;
    }
    if (CNodoEtiqueta* g = nodo->GetHijo("GESTOR_PASAJEROS")) m_pasajeros.Load(g);
    CNodoEtiqueta* anim = nodo->GetHijo("GESTOR_ANIMACIONES");
    if (anim) {
        if (m_logica.Load(anim) != 0)
            plat::Traza("ComporCanonArrastrable: GESTOR_ANIMACIONES no se lee, el modelo no seguira al canon");
        m_canon.Load(anim);
    }
    if (CNodoEtiqueta* estados = nodo->GetHijo("GESTOR_ESTADOS"))
        if (m_motor.Load(estados) != 0)
            plat::Traza("ComporCanonArrastrable: GESTOR_ESTADOS no se lee, el canon ira sin sonido");
    // Raised last, once the values have passed their checks: until then RecibeMensaje drops every
    // message and Tick takes the wreck's branch.
    m_bActivo = 1;
    return 0;
}

// Ties the record, the engine states and the turn controller to the unit. The unit is given the
// address of m_datos, a member of this object, so ClearBicho has to withdraw it before the two
// part.
int32_t ComporCanonArrastrable::SetBicho(CBicho* bicho) {
    if (!bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    m_datos.tipo = TIPO_CANON;
    m_datos.pDueno = bicho;
    m_datos.pPasajeros = bicho->GetOcupacionVehiculo();
    bicho->SetTipoObjeto(TPB_VEHICULO, &m_datos);
    m_motor.SetBicho(bicho);
    m_torreta.Init(bicho->GetAngulo());
    // Uses the rates that Load has read, so the data should be loaded before the unit is set.
    // IniciaGiro configures the controller again from the heading of the moment when it starts a
    // turn.
    m_torreta.Configure(bicho->GetAngulo(), m_giroVel, m_giroAcel, m_umbral);
    m_datos.pTorreta = &m_torreta;
    // Lets the wreck's branch of Tick take the unit out of the world's lists, once.
    m_bEnListas = 1;
    return 0;
}

// Undoes SetBicho and OnInsertaEnMundo. The record is withdrawn through m_pBicho first and the
// base class is called last, after both logics have let go of the figure.
void ComporCanonArrastrable::ClearBicho() {
    if (m_pBicho) m_pBicho->SetTipoObjeto(0, nullptr);
    m_datos.pDueno = nullptr;
    m_datos.pPasajeros = nullptr;
    m_motor.SetBicho(nullptr);
    m_logica.Detach();
    m_canon.Detach();
    CComportamiento::ClearBicho();
}

// The model's animator comes with the insertion (or the load): both logics bind to it then.
void ComporCanonArrastrable::OnInsertaEnMundo() {
    // Runs again at the end of a load from SerializePropio, so it has to bear repetition: the
    // passenger manager is given the gun only if it has no vehicle yet, and the vehicle logic is
    // attached only if it is not attached already. The seats are fetched again here because the
    // record may hold an earlier pointer.
    if (!m_pBicho) return;
    m_datos.pPasajeros = m_pBicho->GetOcupacionVehiculo();
    if (m_canon.IsCargado()) m_canon.Attach(m_pBicho);
    if (m_pasajeros.IsCargado() && !m_pasajeros.GetVehiculo()) m_pasajeros.SetVehiculo(m_pBicho);
    if (m_logica.IsCargado() && !m_logica.IsAdjunto() && m_logica.Attach(m_pBicho, &m_motor) != 0)
        plat::Traza("ComporCanonArrastrable: %s no engancha su logica de vehiculo", m_pBicho->GetNombre());
}

// Null when there is no unit, no seating, nobody in the seat, or when the occupant's reference no
// longer leads to a unit. Callers test the result each time instead of keeping it.
CBicho* ComporCanonArrastrable::Ocupante(int32_t asiento) const {
    const COcupacionVehiculo* o = m_pBicho ? m_pBicho->GetOcupacionVehiculo() : nullptr;
    const COcupanteVehiculo* c = o ? o->GetOcupanteAsiento(asiento) : nullptr;
    return c ? c->unidad.Get() : nullptr;
}

// The man who answers for the gun: seat 1 once a script crew has been declared by MSG_ORDEN_RUTA,
// otherwise the driver. Apunta refuses to aim without him and a turn stops if he goes.
CBicho* ComporCanonArrastrable::Operador() const {
    if (m_bTripulacion) return Ocupante(1);
    const COcupacionVehiculo* o = m_pBicho ? m_pBicho->GetOcupacionVehiculo() : nullptr;
    const COcupanteVehiculo* c = o ? o->GetConductor() : nullptr;
    return c ? c->unidad.Get() : nullptr;
}

// Plays the lone operator's animation, or one for each man of a script crew in seats 1 and 2. The
// gun's own animation is played by the caller.
void ComporCanonArrastrable::AnimaTripulacion(const char* solo, const char* operador, const char* copiloto) {
    auto juega = [](CBicho* b, const char* nombre) {
        // An absent unit, a null name and an animation that is not found all end as a negative
        // index, and nothing is played.
        const int32_t a = b && nombre ? IndexOfAnimacion(nombre) : -1;
        if (a >= 0) b->PlayAnimacion(a, -1.0f, 1.0f);
    };
    if (!m_bTripulacion) {
        juega(Operador(), solo);
        return;
    }
    juega(Ocupante(1), operador);
    juega(Ocupante(2), copiloto);
}

// Takes the crew out of its current animation into the standing mode of its post: 33 for a lone
// operator, 34 for seat 1 and 35 for seat 2. Empty seats are passed over.
void ComporCanonArrastrable::Reposo() {
    if (!m_bTripulacion) {
        if (CBicho* b = Operador()) {
            b->SetAnimacionAvance(0);
            b->SetModoQuieto(33);
            b->StopAnimacion();
        }
        return;
    }
    for (auto [asiento, modo] : {std::pair{1, 34}, std::pair{2, 35}})
        if (CBicho* b = Ocupante(asiento)) {
            b->SetAnimacionAvance(0);
            b->SetModoQuieto(modo);
            b->StopAnimacion();
        }
}

// The gun's own animation and its crew's: the countdown is its length, 0 for one the gun does not have.
void ComporCanonArrastrable::Cola(bool levanta, int32_t fase) {
    const int32_t a = IndexOfAnimacion(levanta ? "LEVANTANDO" : "POSANDO");
    if (a >= 0) m_pBicho->PlayAnimacion(a, -1.0f, 1.0f);
    m_cuenta = a >= 0 ? m_pBicho->GetNumFrames(a) : 0;
    if (levanta)
        AnimaTripulacion("LEVANTA_CANON_ARRASTRABLE", "OPERADOR_LEVANTA_CANON_ARRAS", "COPILOTO_LEVANTA_CANON_ARRAS");
    else
        AnimaTripulacion("POSA_CANON_ARRASTRABLE", "OPERADOR_POSA_CANON_ARRAS", "COPILOTO_POSA_CANON_ARRAS");
    // Only the phase changes here. m_bDesplegado keeps its old value while the trail moves, and
    // PasoFase flips it when the countdown has run out.
    m_fase = fase;
}

void ComporCanonArrastrable::AnimaGiro() {
    // The signed difference of two binary angles gives the shorter way round, even across zero:
    // from 350 degrees to 10 it is +20, a turn to the right, not -340.
    const bool izquierda = int32_t(m_anguloObjetivo - m_pBicho->GetAngulo()) < 0;
    // A turn already shown in this direction is left to play on; repeating the call would restart
    // the animation. Whoever ends a turn must clear both flags, or the next one to the same side
    // would not be shown.
    if ((izquierda && m_bGirandoIzq) || (!izquierda && m_bGirandoDer)) return;
    m_bGirandoIzq = izquierda ? 1 : 0;
    m_bGirandoDer = izquierda ? 0 : 1;
    const int32_t a = IndexOfAnimacion(izquierda ? "GIRA_IZQUIERDA" : "GIRA_DERECHA");
    if (a >= 0) m_pBicho->PlayAnimacion(a, -1.0f, 1.0f);
    if (izquierda)
        AnimaTripulacion("GIRA_CANON_ARRASTRABLE_IZQ", "OPERADOR_GIRA_CANON_ARRAS_IZQ", "COPILOTO_GIRA_CANON_ARRAS_IZQ");
    else
        AnimaTripulacion("GIRA_CANON_ARRASTRABLE_DER", "OPERADOR_GIRA_CANON_ARRAS_DER", "COPILOTO_GIRA_CANON_ARRAS_DER");
}

// Sets two things going: the engine, which is ordered to the target heading, and m_torreta, which
// PasoGiro steps and asks whether the turn is over. The engine's earlier order is stopped before
// the new rate and heading are given.
void ComporCanonArrastrable::IniciaGiro() {
    if (!m_torreta.IsGirando()) {
        m_torreta.Init(m_pBicho->GetAngulo());
        m_torreta.Configure(m_pBicho->GetAngulo(), m_giroVel, m_giroAcel, m_umbral);
        m_torreta.SetObjetivo(m_anguloObjetivo, true);
    }
    m_bDirGiro = int32_t(m_anguloObjetivo - m_pBicho->GetAngulo()) < 0 ? 0 : 1;
    if (CMotor* m = m_pBicho->GetMotor()) {
        m->Stop();
        m->SetAnguloGiro(m_giro);
        m->GirarA(m_anguloObjetivo);
    }
}

// Stops both halves of a turn, controller and engine, and clears the direction flags so that
// AnimaGiro can show the next one. The phase is left to the caller.
void ComporCanonArrastrable::ParaGiro() {
    m_torreta.Stop();
    m_bGirandoIzq = m_bGirandoDer = 0;
    if (CMotor* m = m_pBicho->GetMotor()) m->Stop();
}

// One tick of the turn: true once the turn controller has stopped on the target angle.
bool ComporCanonArrastrable::PasoGiro() {
    // No turn under way counts as a finished one. Apunta relies on this when the target is nearly
    // ahead: it stops the controller, enters GIRANDO, and the next tick goes straight on to the
    // shot.
    if (!m_torreta.IsGirando()) return true;
    m_torreta.Update();
    if (m_torreta.IsGirando()) return false;
    m_bGirandoIzq = m_bGirandoDer = 0;
    return true;
}

// Takes a target and picks the road to the shot; the shot itself comes later, from PasoFase. An
// order is ignored without an operator, during a shot, and in the trail phases listed here, whose
// countdown it would cut short.
void ComporCanonArrastrable::Apunta(const float* punto) {
    CBicho* op = Operador();
    if (!SonFinitos(punto, 3) || !op || m_fase == DISPARANDO || m_fase == LEVANTANDO || m_fase == POSANDO_PARA_DISPARAR ||
        m_fase == LEVANTA_TRAS_MONTAR || m_fase == LEVANTANDO_PARA_GIRAR)
        return;
    const float* p = m_pBicho->GetPosicion();
    const float d = std::hypot(punto[0] - p[0], punto[1] - p[1]);
    // The distance is flat, without height, and both limits are excluded: with 400 and 800, a
    // target at exactly 400 is refused and one at 401 is taken. Writing the test as a negation
    // also refuses a distance that is not a number. The arc is asked only if the record has one.
    if ((m_datos.conArco && !m_datos.IsEnArco(punto)) || !(d > m_minDist && d < m_maxDist)) {
        plat::Traza("ComporCanonArrastrable: %s no alcanza (%.0f, %.0f) a %.0f", m_pBicho->GetNombre(),
                    double(punto[0]), double(punto[1]), double(d));
        return;
    }
    // Stopped only now that the target is accepted, so a refused order does not interrupt a gun on
    // the move.
    if (CMotor* m = m_pBicho->GetMotor()) m->Stop();
    const uint32_t angulo = GetAnguloHaciaPunto(p, punto);
    const int32_t dif = int32_t(angulo - m_pBicho->GetAngulo());
    m_objetivo[0] = punto[0];
    m_objetivo[1] = punto[1];
    m_objetivo[2] = punto[2];
    m_anguloObjetivo = angulo;
    plat::Traza("ComporCanonArrastrable: %s apunta a (%.0f, %.0f) a %.0f por %s", m_pBicho->GetNombre(),
                double(punto[0]), double(punto[1]), double(d), op->GetNombre());
    // With the gun at 90 degrees and the target at 93, the difference of 3 is within the tolerance
    // and no turn is made. The absolute value is taken in 64 bits because a target exactly behind
    // gives the lowest 32-bit integer, which has no positive counterpart. A gun already in GIRANDO
    // skips this shortcut.
    if (uint32_t(std::llabs(int64_t(dif))) <= TOLERANCIA_GIRO && m_fase != GIRANDO) {
        m_torreta.Stop();
        m_fase = GIRANDO;
        return;
    }
    // The gun cannot turn with its trail down: it lifts it first, and LEVANTANDO_PARA_GIRAR starts
    // the turn toward the angle stored above.
    if (m_bDesplegado) {
        Cola(true, LEVANTANDO_PARA_GIRAR);
        return;
    }
    AnimaGiro();
    IniciaGiro();
    m_fase = GIRANDO;
}

// Fires at the point Apunta stored. PasoFase calls it only with the trail down and the turn over.
void ComporCanonArrastrable::Dispara() {
    CSector* s = m_pBicho->GetSector();
    const float* p = m_pBicho->GetPosicion();
    CSector* destino = s && s->escenario ? s->escenario->GetSectorDestino({p[0], p[1], p[2]},
                                                                          {m_objetivo[0], m_objetivo[1], m_objetivo[2]}, s)
                                         : nullptr;
    // No floor under the target: the shot is refused rather than fired at nothing.
    if (!destino) {
        plat::Traza("ComporCanonArrastrable: %s no dispara: no hay suelo en (%.0f, %.0f)", m_pBicho->GetNombre(),
                    double(m_objetivo[0]), double(m_objetivo[1]));
        m_fase = LISTO;
        return;
    }
    // The height that came with the order is replaced by that of the floor at the point, so the
    // shell is sent to the ground there.
    m_objetivo[2] = destino->GetAltura(m_objetivo[0], m_objetivo[1]);
    if (CBicho* op = Operador()) op->SetAnimacionAvance(0);
    if (m_bTripulacion)
        if (CBicho* c = Ocupante(2))
            if (const int32_t a = IndexOfAnimacion("COPILOTO_DISPARA_CANON_ARRAS"); a >= 0) c->PlayAnimacion(a, -1.0f, 1.0f);
    m_canon.Disparar(m_objetivo, destino, CLogicaCanon::TIPO_ARRASTRABLE, false, -1);
    // A shot that did not start leaves the cannon's logic in QUIETA and the gun is ready at once.
    // The operator gets MSG_DISPARO_HECHO only by way of DISPARANDO, so not in this case.
    m_fase = m_canon.GetFase() != CLogicaCanon::QUIETA ? DISPARANDO : LISTO;
}

// Breaks off a turn or a shot and makes the gun ready, whatever the phase was.
void ComporCanonArrastrable::Para() {
    ParaGiro();
    if (m_canon.GetFase() != CLogicaCanon::QUIETA) m_canon.Cancelar();
    // With the trail up, the gun's animation is cut and the crew goes back to standing. A gun with
    // its trail down keeps its pose.
    if (!m_bDesplegado) {
        m_pBicho->StopAnimacion();
        Reposo();
    }
    m_fase = LISTO;
}

// Turns the gun into a wreck. Clearing m_bActivo makes RecibeMensaje ignore whatever comes later,
// a second impact included, and sends Tick to the branch that plays the destruction out.
void ComporCanonArrastrable::Destruye() {
    plat::Traza("ComporCanonArrastrable: %s destruido", m_pBicho->GetNombre());
    m_bActivo = 0;
    if (COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo()) o->SetDestruido();
    m_pBicho->Flags(11) |= EST_MUERTO;
    m_pBicho->m_colorLibreta = 0;
    // A shot still under way is called off before the same logic begins its destruction.
    m_canon.Cancelar();
    m_canon.Destruir();
    m_logica.StartDestruccion();
}

void ComporCanonArrastrable::Impacto(const void* datos) {
    // Checked before the cause and before the message's data: a gun without life is wrecked
    // whatever hit it.
    if (m_pBicho->GetVida() <= 0 || !m_pBicho->EstaVivo()) {
        Destruye();
        return;
    }
    const auto* d = static_cast<const CDatosImpacto*>(datos);
    // An immobilised gun stops here, so the steps below happen once and its smoke is not replaced
    // by the lighter one.
    if (!d || !DanaCanon(d->causa.codigo) || m_bInmovil) return;
    const int32_t pct = m_pBicho->GetPorcentajeVida();
    // The limit itself counts. With a limit of 30, a gun left at 30% is immobilised, one at 31% to
    // 74% only smokes lightly, and one at 75% or more shows nothing.
    if (int32_t(m_porcentajeInmovil) >= pct) {
        m_bInmovil = 1;
        if (CMotor* m = m_pBicho->GetMotor()) m->Stop();
        m_pBicho->Flags(2) |= BIT_INMOVIL;
        m_logica.StartHumo(true);
        plat::Traza("ComporCanonArrastrable: %s queda inmovil (vida %d%%)", m_pBicho->GetNombre(), int(pct));
        if (m_bTripulacion)
            if (CBicho* op = Operador()) op->RecibeMensaje(MSG_INMOVIL, m_pBicho);
    } else if (pct < PORCENTAJE_HUMO) {
        m_logica.StartHumo(false);
        plat::Traza("ComporCanonArrastrable: %s humea (vida %d%%)", m_pBicho->GetNombre(), int(pct));
    }
}

// The code decides what `datos` points to: a unit, three floats, an order number or a mounting
// record. A sender that pairs a code with the wrong type is not noticed here.
void ComporCanonArrastrable::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho || !m_bActivo) return;
    switch (codigo) {
    case MSG_IMPACTO: Impacto(datos); return;
    case MSG_PARA: Para(); return;
    case MSG_DISPARA_BICHO:
        if (const auto* b = static_cast<const CBicho*>(datos)) Apunta(b->GetPosicion());
        return;
    case MSG_DISPARA_PUNTO: Apunta(static_cast<const float*>(datos)); return;
    case MSG_ORDEN_RUTA: {
        // From this message on the gun belongs to a script crew: Operador answers with seat 1
        // instead of the driver, and animations are played for two men. No other message takes the
        // mark away.
        m_bTripulacion = 1;
        // No data counts as order 0, which lifts the trail if it is down. Order 3 lowers it, and
        // any other number only marks the crew.
        const int32_t orden = datos ? *static_cast<const int32_t*>(datos) : 0;
        if (orden == 3) Cola(false, POSANDO);
        else if (orden == 0 && m_bDesplegado) Cola(true, LEVANTANDO);
        return;
    }
    case MSG_DESMONTA: {
        const auto* m = static_cast<const MensajeDesmontaVehiculo*>(datos);
        if (!m) return;
        // Remembers which post a soldier left, so that Monta can let the next soldier in that seat
        // take it up without lifting the trail.
        if (m->unidad && m->unidad->GetTipoObjeto() == TPB_SOLDADO) {
            if (m->asiento == 1) m_bSeFueOperador = 1;
            if (m->asiento == 2) m_bSeFueCopiloto = 1;
        }
        m_faseGuardada = m_fase;
        if (m_pasajeros.IsCargado()) m_pasajeros.OnOcupanteSale(m);
        // The turn and the shot both needed the man who left, so they are broken off before the
        // phase changes.
        m_torreta.Stop();
        if (m_canon.GetFase() != CLogicaCanon::QUIETA) m_canon.Cancelar();
        // With the trail down there is nothing to play. With it up, the gun first lowers it, and
        // PasoFase marks it deployed at the end of the countdown.
        if (m_bDesplegado) m_fase = SE_FUE_UNO;
        else Cola(false, SE_FUE_UNO);
        return;
    }
    case MSG_CONDUCE: Conduce(static_cast<const float*>(datos)); return;
    // Shows the turn only; neither the controller nor the engine is started. PasoFase has no step
    // for GIRADO_POR_ORDEN, so the gun stays in it until another message moves it on.
    case MSG_GIRA:
        AnimaGiro();
        m_fase = GIRADO_POR_ORDEN;
        return;
    case MSG_CONDUCTOR:
        Cola(true, LEVANTANDO);
        return;
    case MSG_MONTA: Monta(datos); return;
    case MSG_ENTRA_MUNDO:
        if (datos && m_pasajeros.IsCargado()) m_pasajeros.OnOcupanteEntra(static_cast<const MensajeMontaVehiculo*>(datos), false);
        return;
    // A gun whose trail is already down has nothing to do. Otherwise the turn is stopped before
    // the trail is lowered, and the gun ends in POSADO.
    case MSG_SUELTA:
        if (m_bDesplegado) return;
        ParaGiro();
        Cola(false, POSANDO);
        return;
    default: return;
    }
}

// The driving action's order: a turn is broken off, a deployed gun lifts its trail first, and only a
// gun whose trail is up and whose crew is still is pushed to the point.
void ComporCanonArrastrable::Conduce(const float* punto) {
    if (!punto || !SonFinitos(punto, 3)) return;
    // This order is spent on breaking off the turn. The gun is pushed only if the order comes
    // again.
    if (m_fase == GIRANDO) {
        ParaGiro();
        m_canon.Cancelar();
        m_fase = LISTO;
        return;
    }
    // A range test on the phase numbers: it depends on the order of the enum, and a phase inserted
    // between these two would refuse to drive as well.
    if (m_fase >= DISPARANDO && m_fase <= SE_FUE_UNO) return;
    // Here too the order only lifts the trail and the point is not kept, so the caller has to
    // repeat it once the trail is up.
    if (m_bDesplegado) {
        Cola(true, LEVANTANDO);
        return;
    }
    if (!m_pasajeros.IsVacio()) return;
    CMotor* m = m_pBicho->GetMotor();
    if (!m) return;
    plat::Traza("ComporCanonArrastrable: %s va a (%.0f, %.0f)", m_pBicho->GetNombre(), double(punto[0]),
                double(punto[1]));
    m->SetVelocidad(m_velNormal);
    m->GoToDestino(reinterpret_cast<intptr_t>(punto));
    m_fase = MOVIENDOSE;
}

// A unit took a seat: a soldier back at an empty post takes it up; another soldier waits to be seated;
// anyone else has the gun lift its trail once the crew is still.
void ComporCanonArrastrable::Monta(const void* datos) {
    const auto* m = static_cast<const MensajeMontaVehiculo*>(datos);
    if (!m) return;
    if (m_pasajeros.IsCargado()) m_pasajeros.OnOcupanteEntra(m, false);
    const COcupanteVehiculo* o = m->ocupante;
    CBicho* u = o ? o->unidad.Get() : nullptr;
    // Somebody new is aboard, so ColocaTripulacion may show the waiting pose again if a post is
    // still empty.
    m_bEsperaMostrada = 0;
    if (u && u->GetTipoObjeto() == TPB_SOLDADO) {
        // Seat and mark must both match: a soldier in seat 1 takes the post back only if the
        // operator had left it. The phase stays as it was.
        if (o->numAsiento == 1 && m_bSeFueOperador) {
            m_bSeFueOperador = 0;
            if (const int32_t a = IndexOfAnimacion("OPERADOR_POSA_CANON_ARRAS"); a >= 0) u->PlayAnimacion(a, -1.0f, 1.0f);
            u->SetModoQuieto(34);
        } else if (o->numAsiento == 2 && m_bSeFueCopiloto) {
            m_bSeFueCopiloto = 0;
            if (const int32_t a = IndexOfAnimacion("COPILOTO_POSA_CANON_ARRAS"); a >= 0) u->PlayAnimacion(a, -1.0f, 1.0f);
        } else {
            // Two soldiers man the gun one after the other. The first sets ESPERA_SOLDADO, which
            // PasoFase turns into SOLDADO_SENTADO once the passenger manager is idle; the second
            // then sets SOLDADO_LEVANTA, after which the trail is lifted.
            m_fase = m_fase == ESPERA_SOLDADO ? SOLDADO_ESPERA : m_fase == SOLDADO_SENTADO ? SOLDADO_LEVANTA : ESPERA_SOLDADO;
            m_bAbordaSoldado = 1;
        }
        return;
    }
    m_fase = LEVANTA_TRAS_MONTAR;
    m_bAbordaSoldado = 0;
}

// The crew stands at the trail: a script crew's two men, or the driver.
void ComporCanonArrastrable::ColocaTripulacion() {
    const COcupacionVehiculo* o = m_pBicho->GetOcupacionVehiculo();
    const COcupanteVehiculo* c = o ? o->GetConductor() : nullptr;
    CBicho* conductor = c ? c->unidad.Get() : nullptr;
    // Called on each tick of a working gun, but it holds off while the passenger manager is busy,
    // or it would pull a man in the middle of getting on or off to the gun.
    if (!conductor || !m_pasajeros.IsVacio()) return;
    const float* p = m_pBicho->GetPosicion();
    const uint32_t a = m_pBicho->GetAngulo();
    if (conductor->GetTipoObjeto() != TPB_CONDUCTOR_SCRIPT) {
        conductor->SetPosicion(p, conductor->GetSector(), a);
        return;
    }
    for (int32_t asiento : {1, 2})
        if (CBicho* u = Ocupante(asiento)) u->SetPosicion(p, u->GetSector(), a);
    // One of the two has left: the other is shown waiting and the gun lowers its trail.
    // m_bEsperaMostrada makes this happen once instead of restarting the animations each tick.
    if ((m_bSeFueOperador || m_bSeFueCopiloto) && !m_bEsperaMostrada) {
        CBicho* espera = Ocupante(1) ? Ocupante(1) : Ocupante(2);
        const char* anim = Ocupante(1) ? "OPERADOR_ESPERA_EN_CANON_ARRAS" : "COPILOTO_ESPERA_EN_CANON_ARRAS";
        if (const int32_t i = espera ? IndexOfAnimacion(anim) : -1; i >= 0) espera->PlayAnimacion(i, -1.0f, 1.0f);
        if (const int32_t i = IndexOfAnimacion("POSANDO"); i >= 0) m_pBicho->PlayAnimacion(i, -1.0f, 1.0f);
        m_bEsperaMostrada = 1;
        m_bDesplegado = 1;
    }
}

// Advances the phase by one step a tick. Messages only set a phase and its countdown; what follows
// from them, the shot included, is started here.
void ComporCanonArrastrable::PasoFase() {
    switch (m_fase) {
    case INICIO: m_fase = LISTO; break;
    case GIRANDO:
        // An engine that cannot turn the gun ends the turn: the gun stands ready again.
        if (CMotor* m = m_pBicho->GetMotor(); m && m_torreta.IsGirando() && m->GetEstado() == ESTADO_MOTOR_FALLIDO) {
            plat::Traza("ComporCanonArrastrable: %s no puede girar", m_pBicho->GetNombre());
            Para();
            break;
        }
        // The operator left during the turn. Para does not touch the animation of a gun with its
        // trail down, hence the extra stop.
        if (!Operador()) {
            Para();
            m_pBicho->StopAnimacion();
            break;
        }
        // PasoGiro stands first so that the turn advances even while the cannon's logic is still
        // busy. Once both are done, a gun with its trail up has to lower it before it fires.
        if (PasoGiro() && m_canon.GetFase() == CLogicaCanon::QUIETA) {
            if (m_bDesplegado) Dispara();
            else Cola(false, POSANDO_PARA_DISPARAR);
        }
        break;
    case LEVANTANDO_PARA_GIRAR:
        // The countdown includes this tick: an animation of 3 frames holds the phase for two ticks
        // and lets it through on the third, while a count of 0 passes at once. The other trail
        // phases use the same test.
        if (m_cuenta > 0 && --m_cuenta > 0) break;
        // Cleared so that AnimaGiro does not take the turn for one already being shown.
        m_bGirandoIzq = m_bGirandoDer = 0;
        AnimaGiro();
        IniciaGiro();
        // The trail is up from here on, which is why the end of the turn goes through
        // POSANDO_PARA_DISPARAR instead of firing directly.
        m_bDesplegado = 0;
        m_fase = GIRANDO;
        break;
    case POSANDO_PARA_DISPARAR:
        if (m_cuenta > 0 && --m_cuenta > 0) break;
        m_bDesplegado = 1;
        Dispara();
        break;
    case DISPARANDO:
        // The shot lasts as long as the cannon's logic is busy. Tick updates that logic after this
        // step, so its end is noticed on the following tick.
        if (m_canon.GetFase() != CLogicaCanon::QUIETA) break;
        m_fase = LISTO;
        plat::Traza("ComporCanonArrastrable: %s ha disparado", m_pBicho->GetNombre());
        // The crew's man, or the script driver at the trail, is told the gun is ready again.
        if (CBicho* op = Operador(); op && (m_bTripulacion || op->GetTipoObjeto() == TPB_CONDUCTOR_SCRIPT))
            op->RecibeMensaje(MSG_DISPARO_HECHO, m_pBicho);
        break;
    case LEVANTA_TRAS_MONTAR:
        if (m_pasajeros.IsVacio()) Cola(true, LEVANTANDO);
        break;
    case ESPERA_SOLDADO:
        if (m_pasajeros.IsVacio()) m_fase = SOLDADO_SENTADO;
        break;
    case SOLDADO_LEVANTA:
        if (m_pasajeros.IsVacio()) Cola(true, LEVANTANDO);
        break;
    case MOVIENDOSE:
        if (CMotor* m = m_pBicho->GetMotor(); !m || !m->IsMoviendose()) m_fase = LISTO;
        break;
    case LEVANTANDO:
        if (m_cuenta > 0 && --m_cuenta > 0) break;
        m_fase = LISTO;
        m_pBicho->StopAnimacion();
        Reposo();
        // Only now will Conduce push the gun; until the countdown ends it still counts as
        // deployed.
        m_bDesplegado = 0;
        break;
    case POSANDO:
    case SE_FUE_UNO:
        if (m_cuenta > 0 && --m_cuenta > 0) break;
        m_bDesplegado = 1;
        // SE_FUE_UNO has no way out of its own: the gun stays in it, trail down, until a message
        // such as a new mounting changes the phase.
        m_fase = m_fase == POSANDO ? POSADO : m_fase;
        break;
    default: break;
    }
}

void ComporCanonArrastrable::Tick() {
    if (!m_pBicho) return;
    if (!m_bActivo) {
        // The wreck: the gun's destruction plays out, then it leaves the world's lists once.
        if (m_canon.IsDestruido() || m_logica.IsExplotando()) {
            m_canon.Update();
            m_logica.Update();
            return;
        }
        if (m_bEnListas) {
            m_bEnListas = 0;
            if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, CMundo::CAT_SELE | CMundo::CAT_VISI);
            plat::Traza("ComporCanonArrastrable: %s queda en ruinas", m_pBicho->GetNombre());
        }
        return;
    }
    // The phase goes first, so a shot it starts is already advanced by the cannon's update below
    // in the same tick. The record's flags come last and describe the phase just reached.
    PasoFase();
    if (m_pasajeros.IsCargado()) m_pasajeros.Update();
    ColocaTripulacion();
    m_canon.Update();
    m_motor.Update();
    m_logica.Update();
    // Raised during the shot and while the trail moves, but not during the turn itself nor in the
    // two trail phases that belong to an aimed shot.
    m_datos.apuntando = m_fase == DISPARANDO || m_fase == LEVANTANDO || m_fase == POSANDO ||
                                m_fase == LEVANTA_TRAS_MONTAR
                            ? 1
                            : 0;
    CMotor* motor = m_pBicho->GetMotor();
    m_datos.moviendose = motor && std::fabs(motor->GetVelocidadActual()) > 0.5f ? 1 : 0;
    // A ready gun whose engine runs without an order from Conduce is also put in MOVIENDOSE, and
    // PasoFase makes it ready again when the engine stops. The speed is taken without its sign, so
    // going backwards counts.
    if (m_datos.moviendose && m_fase == LISTO) m_fase = MOVIENDOSE;
}

// The frame's part is followed by a 52-byte block (active to the target point), the logic, the passenger
// manager (none: its presence word is 0), the vehicle record, the turn controller (a present byte and 34
// bytes), the engine state, a 25-byte block (the countdown to the gun's life percentage) and the gun logic.
int32_t ComporCanonArrastrable::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    // Writes when `e` is set and reads when it is 0, with one list of fields for both, so a field
    // added or moved changes the saved format. These two bytes only hold their place in the block:
    // 0 is written, and what is read is dropped.
    uint8_t teclado = 0, poseReposo = 0;
    int32_t r = SerializeU8(e, &m_bActivo, f) | SerializeHueco(e, 3, f) | SerializeF32(e, &m_velNormal, f) |
                SerializeF32(e, &m_velAtras, f) | SerializeU8(e, &teclado, f) | SerializeU8(e, &poseReposo, f) |
                SerializeHueco(e, 2, f) | SerializeF32(e, &m_minDist, f) | SerializeF32(e, &m_maxDist, f) |
                SerializeU8(e, &m_bRestoDone, f) | SerializeU8(e, &m_bEnListas, f) | SerializeHueco(e, 2, f) |
                SerializeI32(e, &m_fase, f) | SerializeI32(e, &m_faseGuardada, f) | SerializeU32(e, &m_giro, f) |
                SerializeF32s(e, m_objetivo, 3, f);
    // The values are checked in both directions. Phases outside the enum, a turn rate over the
    // maximum and a non-finite target are refused; the range test is negated so that a limit that
    // is not a number fails too.
    if (r || m_bActivo > 1 || m_fase < INICIO || m_fase >= NUM_FASES || m_faseGuardada < INICIO ||
        m_faseGuardada >= NUM_FASES || m_giro > GIRO_MAXIMO || !SonFinitos(m_objetivo, 3) ||
        !(m_maxDist > m_minDist))
        return 1;
    // When writing, the presence word tells whether the logic is loaded; when reading, the saved
    // word replaces this value and decides. If it says there is none, whatever Load had put there
    // is dropped, so the gun matches the save. The passenger manager and the cannon's logic follow
    // the same pattern.
    bool hayLogica = m_logica.IsCargado();
    if (SerializePresencia(e, &hayLogica, f) != 0) return 1;
    if (!e && !hayLogica) m_logica = CLogicaVehiculo{};
    if (hayLogica && (m_logica.Serialize(e, f) != 0 || !m_logica.IsCargado())) return 1;
    bool hayGestor = m_pasajeros.IsCargado();
    if (SerializePresencia(e, &hayGestor, f) != 0) return 1;
    if (!e && !hayGestor) m_pasajeros.Clear();
    if (hayGestor && (m_pasajeros.Serialize(e, f) != 0 || !m_pasajeros.IsCargado())) return 1;
    if (m_datos.Serialize(e, f) != 0) return 1;
    // The turn controller is a plain member and is always there, so any other value in this byte
    // means a record that cannot be read.
    uint8_t hayTorreta = 1;
    if (SerializeU8(e, &hayTorreta, f) != 0 || hayTorreta != 1 || m_torreta.Serialize(e, f) != 0 ||
        SerializeHueco(e, 2, f) != 0)
        return 1;
    r = m_motor.Serialize(e, f) | SerializeI32(e, &m_cuenta, f) | SerializeU8(e, &m_bDesplegado, f) |
        SerializeU8(e, &m_bGirandoDer, f) | SerializeU8(e, &m_bGirandoIzq, f) | SerializeU8(e, &m_bDirGiro, f);
    r |= SerializeU8(e, &m_bAbordaSoldado, f) | SerializeU8(e, &m_bTripulacion, f) | SerializeU8(e, &m_bSeFueOperador, f) |
         SerializeU8(e, &m_bSeFueCopiloto, f) | SerializeU8(e, &m_bEsperaMostrada, f) | SerializeHueco(e, 3, f) |
         SerializeU32(e, &m_anguloObjetivo, f) | SerializeI32(e, &m_bInmovil, f) | SerializeU8(e, &m_porcentajeInmovil, f);
    // A negative countdown is refused, as Cola sets it from a number of frames or to 0 and
    // PasoFase only lowers it while it is above 0.
    if (r || m_cuenta < 0 || m_porcentajeInmovil > 100 || m_bDesplegado > 1 || m_bDirGiro > 1) return 1;
    bool hayCanon = m_canon.IsCargado();
    if (SerializePresencia(e, &hayCanon, f) != 0) return 1;
    if (!e && !hayCanon) m_canon = CLogicaCanon{};
    if (hayCanon && (m_canon.Serialize(e, f) != 0 || !m_canon.IsCargado())) return 1;
    // After reading, the record's pointers are set from the live unit and from this object's own
    // turn controller, and the record is published again.
    if (!e && m_pBicho) {
        m_datos.pDueno = m_pBicho;
        m_datos.pPasajeros = m_pBicho->GetOcupacionVehiculo();
        m_datos.pTorreta = &m_torreta;
        m_pBicho->SetTipoObjeto(TPB_VEHICULO, &m_datos);
        m_motor.SetBicho(m_pBicho);
        // Both logics are detached first because OnInsertaEnMundo skips a vehicle logic that is
        // still attached; this way each binds anew to the figure with the values just read.
        m_logica.Detach();
        m_canon.Detach();
        OnInsertaEnMundo();
    }
    return 0;
}
