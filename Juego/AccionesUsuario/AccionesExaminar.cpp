// The examination's walk, inventory and switch view with its network exchange marks; the repair's
// walk, stand-up and sound; and their saved forms.
#include "Juego/AccionesUsuario/AccionesExaminar.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Contratos/PeticionIntercambio.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/ImagenObjeto.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/MarcosUnidad.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// Passed as the last argument of GoToBicho by the examination and the repair alike, so both walks
// end at the same kind of point on their target.
constexpr int32_t PUNTO_MANEJO = 2;
// Compared with the unit's m_modoMovimiento when the repair's walk ends: a unit in this mode has
// to change posture before the repair is made.
constexpr int32_t SITUACION_TUMBADO = 11;
// The being-examined mark, in the condition word; the mark that opens a unit to anyone, in word 12.
constexpr uint32_t COND_EXAMINADO = 0x1000000u;
constexpr uint32_t MARCA_EXAMINABLE_TODOS = 0x20000000u;
// The interaction bits an entity offers itself for examining with: a person, a thing.
constexpr uint32_t INTERACCION_EXAMINABLE = 0x10u | 0x20u;
// The entity flag an examination cancelled leaves on its target, in the object word.
constexpr uint32_t OBJ_EXAMINADO = 0x40000000u;
// The examining bit: the interface's examine test reads it in the third status word.
constexpr uint32_t UNIDAD_EXAMINAR = 0x2;
// Four letters packed into one number with the first in the highest byte: R is 0x52, E 0x45, P
// 0x50 and A 0x41, which gives 0x52455041.
constexpr uint32_t CODIGO_REPARACION = ('R' << 24) | ('E' << 16) | ('P' << 8) | 'A';

// Reads the unit without a null test, so callers must have checked the pointer first, as
// IsExaminable does.
bool Examinado(const CBicho* b) {
    return (b->GetFlags(lectura::PALABRA_CONDICION) & COND_EXAMINADO) != 0;
}

// Changes just this one bit of the condition word and leaves the other conditions as they were. A
// null unit is accepted, which lets End and Cancela pass theirs without asking.
void MarcaExaminado(CBicho* b, bool marca) {
    if (!b) return;
    if (marca)
        b->Flags(lectura::PALABRA_CONDICION) |= COND_EXAMINADO;
    else
        b->Flags(lectura::PALABRA_CONDICION) &= ~COND_EXAMINADO;
}

// Friendship is judged by the sides the two units are on at this moment, so the answer can differ
// between the start of the walk and its end. Both pointers must be valid.
bool IsAmigos(const CBicho* a, const CBicho* b) {
    return GetServiciosMundo()->IsBandoAmigo(a->GetBandoActual(), b->GetBandoActual());
}

// Without a network game every unit is the local player's.
bool IsMio(const CBicho* b) {
    // The order of the tests decides the null case: outside a network game even a null unit counts
    // as one's own, while in a network game null belongs to nobody here.
    const CPropietariosRed& red = GetPropietariosRed();
    return !red.IsRed() || (b && red.IsBichoMio(b->GetNombre()));
}

// The network owner of a player's unit, -1 for anything else.
int32_t Propietario(const CBicho* b) {
    return b && b->GetTipoObjeto() == TPB_MANEJABLE ? GetPropietariosRed().GetPropietario(b->GetNombre())
                                                    : -1;
}

// Blocks or frees the units of the players on both sides of an exchange; a side without an owner
// gives -1 and is skipped. When both units belong to one player the call is made once: owners 2
// and 2 apply to 2 only, 0 and -1 to 0 only, 0 and 1 to both. Outside a network game nothing
// happens.
void MarcaIntercambio(const CBicho* examinador, const CBicho* objetivo, bool marca) {
    if (!GetPropietariosRed().IsRed()) return;
    const int32_t yo = Propietario(examinador), otro = Propietario(objetivo);
    auto aplica = [marca](int32_t j) { marca ? BloqueaUnidadesJugador(j) : DesbloqueaUnidadesJugador(j); };
    if (yo >= 0) aplica(yo);
    if (otro >= 0 && otro != yo) aplica(otro);
}

} // namespace

// --- examining --------------------------------------------------------------------------------------

bool AUExaminar::IsExaminable(const CBicho* objetivo, const CBicho* examinador) {
    // The null tests come first because the later ones read both entities. Examina and Tick lean
    // on this: a reference that no longer resolves simply counts as not examinable.
    if (!objetivo || !examinador || objetivo == examinador) return false;
    if (!(GetBitsInteraccion(objetivo) & INTERACCION_EXAMINABLE)) return false;
    // The walking unit does not mark its target before it arrives, so a mark found here during the
    // walk comes from another examination.
    if (Examinado(objetivo) || objetivo->GetPortador()) return false;
    // Anything that is not a player's unit needs no more than the tests above; the state, the
    // opening mark and the sides matter for player's units alone.
    if (objetivo->GetTipoObjeto() != TPB_MANEJABLE) return true;
    return lectura::Inactivo(objetivo) || (objetivo->GetFlags(12) & MARCA_EXAMINABLE_TODOS) ||
           IsAmigos(objetivo, examinador);
}

// Forgets the state without undoing its effects: the view, the marks and the player blocks stay as
// they are. Whoever has those open must take them back first, as End does, because the phase,
// target and view number needed for it are lost here.
void AUExaminar::Limpia() {
    m_fase = FASE_QUIETO;
    m_objetivo.Set(nullptr);
    m_bInterruptor = 0;
    m_idVista = -1;
    m_bPeticion = m_bPropuesta = 0;
}

int32_t AUExaminar::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

int32_t AUExaminar::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

// Checks the target, starts the walk and only then enters the going phase; Tick does the rest. The
// refusals speak and pass through End, so a failed new order given during an earlier walk also
// stops that walk.
void AUExaminar::Examina(const COrdenBicho& orden, bool interruptor) {
    CBicho* objetivo = orden.GetRef<CBicho>(0);
    if (!IsExaminable(objetivo, m_pBicho)) {
        plat::Traza("Accion de %s: no puede examinar %s", m_pBicho->GetNombre(),
                    objetivo ? objetivo->GetNombre() : "-");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    // The busy mark is set before the walk is asked for. If the walk is refused, End takes it away
    // again.
    m_pCompor->SetOcupado(1);
    m_objetivo.Set(objetivo);
    // A walk can fail in two ways here: the call refuses it with a non-zero result, or it is
    // accepted and the manager already stands at failed. Testing both spares the unit the starting
    // voice for a walk that is not going to happen.
    if (m_pCompor->GoToBicho(objetivo, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                             PUNTO_MANEJO) != 0 ||
        m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        plat::Traza("Accion de %s: no llega a %s", m_pBicho->GetNombre(), objetivo->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    plat::Traza("Accion de %s: va a examinar %s", m_pBicho->GetNombre(), objetivo->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
    // Remembered until arrival, where Llega chooses by it between the switch view and the
    // inventory.
    m_bInterruptor = interruptor ? 1 : 0;
    m_fase = FASE_YENDO;
}

// The argument picks which kind of target gets the cancelled mark. With true it is a player's unit
// and nothing else; with false it is anything but a soldier, a patrol or a player's unit. A box is
// therefore marked by false and not by true, a player's unit the other way round, and a soldier by
// neither.
void AUExaminar::Cancela(bool marcaCualquiera) {
    if (CBicho* o = m_objetivo.Get()) {
        MarcaExaminado(o, false);
        const int32_t t = o->GetTipoObjeto();
        const bool marca = marcaCualquiera ? t == TPB_MANEJABLE
                                           : t != TPB_SOLDADO && t != TPB_PATRULLERO && t != TPB_MANEJABLE;
        if (marca) o->Flags(PALABRA_OBJETO) |= OBJ_EXAMINADO;
    }
    MarcaExaminado(m_pBicho, false);
    plat::Traza("Accion de %s: deja de examinar", m_pBicho->GetNombre());
    PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    // Comes last because it forgets the target, which the steps above still need; it also closes
    // the view or the exchange according to the phase.
    End(FIN_PROPIO);
}

// False hands the order back as not belonging to this action; true means it is taken, even when
// nothing is done with it.
bool AUExaminar::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return false;
    const int32_t v = orden->Verbo;
    if (v != V_EXAMINA_BICHO && v != V_EXAMINA_INTERRUPTOR && v != V_DEJA_DE_EXAMINAR &&
        v != V_ABRE_INVENTARIO && v != V_CONFIRMA_PETICION_INTERCAMBIO &&
        v != V_CANCELA_PETICION_INTERCAMBIO && v != V_CANCELA_PROPUESTA_INTERCAMBIO)
        return false;
    if (!m_pBicho || !m_pCompor) return true;
    switch (v) {
    case V_EXAMINA_BICHO:
        // During the view or the inventory the order is swallowed: it is reported as taken, but
        // the current examination goes on. While still walking, it replaces the walk.
        if (m_fase == FASE_QUIETO || m_fase == FASE_YENDO) Examina(*orden, false);
        return true;
    case V_EXAMINA_INTERRUPTOR:
        if (m_objetivo.Get() && m_fase == FASE_VISTA) {
            // The open view has to be removed before Examina replaces the phase. Once the action
            // is going to the next switch, End no longer sees the view phase and would leave the
            // old view standing.
            if (IVistasDramaticas* vistas = GetVistasDramaticas()) vistas->RemoveVista(m_idVista);
            m_idVista = -1;
        }
        Examina(*orden, true);
        return true;
    case V_DEJA_DE_EXAMINAR:
    case V_CANCELA_PETICION_INTERCAMBIO:
        Cancela(true);
        return true;
    case V_CANCELA_PROPUESTA_INTERCAMBIO:
        Cancela(false);
        return true;
    default: {
        // The network exchange's answers: the window opens on the machine that owns one of the two.
        CBicho* o = m_objetivo.Get();
        if (m_fase == FASE_INVENTARIO && o && GetPropietariosRed().IsRed()) {
            MarcaExaminado(m_pBicho, true);
            MarcaExaminado(o, true);
            if (IsMio(m_pBicho) || IsMio(o))
                plat::Traza("Accion de %s: abre el intercambio con %s", m_pBicho->GetNombre(),
                            o->GetNombre());
            if (m_bPeticion)
                m_bPeticion = 0;
            else
                m_bPropuesta = 0;
        }
        return true;
    }
    }
}

// Called by Tick right after IsExaminable has accepted the target in the same tick, so the target
// is not null and is read here without a test.
void AUExaminar::Llega() {
    CBicho* o = m_objetivo.Get();
    if (m_bInterruptor) {
        // A switch is watched without setting the examined mark on either side. The action then
        // stays in this phase until an order or End closes the view.
        m_fase = FASE_VISTA;
        IVistasDramaticas* vistas = GetVistasDramaticas();
        // Without a view service the number stays -1 and the phase is entered all the same, so the
        // action still has to be ended in the usual way.
        m_idVista = vistas ? vistas->AddVista(m_pBicho, VISTA_INTERRUPTOR, o, 0, 0) : -1;
        plat::Traza("Accion de %s: mira lo que mueve %s (vista %d)", m_pBicho->GetNombre(), o->GetNombre(),
                    int(m_idVista));
        return;
    }
    if (Examinado(o) || GetPropietariosRed().IsBichoBloqueado(m_pBicho)) {
        End(FIN_PROPIO);
        return;
    }
    // A special object is examined for its picture: the examination ends there on every machine. The
    // picture screen stops the mission's clock, so a network game, whose turns the others wait for,
    // and a recording being played back do not show it.
    if (const char* imagen = GetNombreImagen(o)) {
        plat::Traza("Accion de %s: examina %s, que muestra %s", m_pBicho->GetNombre(), o->GetNombre(), imagen);
        if (!GetPropietariosRed().IsRed() && !GetEntradaAplicacion().IsReproduccion()) AbreImagenObjeto(o);
        End(FIN_PROPIO);
        return;
    }
    // End undoes the marks and the player blocks only when it finds this phase, so the phase and
    // the three marking calls below belong together.
    m_fase = FASE_INVENTARIO;
    // Another player's unit that is still active. Outside a network game IsMio is true for every
    // unit, so this is false there and the exchange opens.
    const bool ajenoEnPie = o->GetTipoObjeto() == TPB_MANEJABLE && !IsMio(o) && !lectura::Inactivo(o);
    // The exchange is asked for only where the examining unit is one's own, while the marks below
    // are set whatever this says.
    const bool abre = IsMio(m_pBicho) && !ajenoEnPie;
    if (abre) plat::Traza("Accion de %s: abre el intercambio con %s", m_pBicho->GetNombre(), o->GetNombre());
    MarcaExaminado(m_pBicho, true);
    MarcaExaminado(o, true);
    MarcaIntercambio(m_pBicho, o, true);
    if (abre) PideIntercambio(m_pBicho, o);
}

// Only the walk needs work on each tick. The view and the inventory wait for an order or for End.
void AUExaminar::Tick() {
    PreTick();
    if (m_fase != FASE_YENDO || !m_pCompor || !m_pBicho) return;
    CBicho* o = m_objetivo.Get();
    // Picked up, examined by someone else or a unit back on its feet on the way: a silent end.
    if (!IsExaminable(o, m_pBicho)) {
        End(FIN_PROPIO);
        return;
    }
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    // While the manager reports neither success nor failure the walk goes on, and the target is
    // tested again on the next tick.
    if (mov == GESTOR_CUMPLIDO)
        Llega();
    else if (mov == GESTOR_FALLADO)
        End(FIN_PROPIO);
}

// Takes back what the reached phase had set up: the view, or the marks and blocks of the exchange.
// The phase and the target are read here, so Limpia has to stay the last step. A death leaves the
// movement alone.
void AUExaminar::End(int32_t modo) {
    if (m_pCompor && modo != FIN_MUERTE) m_pCompor->StopMovimiento();
    if (CBicho* o = m_objetivo.Get()) {
        if (m_fase == FASE_VISTA)
            if (IVistasDramaticas* vistas = GetVistasDramaticas()) vistas->RemoveVista(m_idVista);
        if (m_fase == FASE_INVENTARIO) {
            MarcaExaminado(m_pBicho, false);
            MarcaExaminado(o, false);
            MarcaIntercambio(m_pBicho, o, false);
            if (m_pBicho) plat::Traza("Accion de %s: cierra el intercambio", m_pBicho->GetNombre());
        }
    }
    // The counterpart of the busy mark set in Examina, given back whichever way the action ends.
    if (m_pCompor) m_pCompor->SetOcupado(0);
    Limpia();
}

void AUExaminar::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    if (m_pBicho && m_pBicho->GetInventario() && m_pCompor && m_pCompor->GetInfoCuadricula())
        info->flagsUnidad |= UNIDAD_EXAMINAR;
    CBicho* o = m_objetivo.Get();
    // A switch view reports the code in every case, an inventory only when its target is not a
    // friend. The target is tested first because IsAmigos reads it.
    if (m_fase == FASE_VISTA || (m_fase == FASE_INVENTARIO && o && !IsAmigos(o, m_pBicho))) {
        info->codigoAccion = 7;
        info->bloque.resultadoAccion = 7;
    }
}

// Reading starts from a clean state, so a record that breaks off leaves the action idle and not
// half filled.
int32_t AUExaminar::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    // An action that is not loaded has no fields of its own in the saved game, in either
    // direction, and this counts as success.
    if (!m_bCargada) return 0;
    // The order of these calls is the layout of the record and must be the same for writing and
    // reading. The checks apply to reading only: a phase of 4, a flag of 2 or a view number of -2
    // is refused, and so is a phase other than idle whose target does not resolve, since Llega
    // reads the target untested.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_objetivo, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bInterruptor, flujo) != 0 ||
        SerializeI32(bEscribe, &m_idVista, flujo) != 0 || SerializeU8(bEscribe, &m_bPeticion, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bPropuesta, flujo) != 0 ||
        (!bEscribe &&
         (m_fase < FASE_QUIETO || m_fase > FASE_INVENTARIO || m_bInterruptor > 1 || m_bPeticion > 1 ||
          m_bPropuesta > 1 || m_idVista < -1 || (m_fase != FASE_QUIETO && !m_objetivo.Get())))) {
        if (!bEscribe) plat::Traza("AUExaminar: registro no valido en la partida");
        Limpia();
        m_bCargada = 0;
        return 1;
    }
    return 0;
}

// --- repairing --------------------------------------------------------------------------------------

int32_t AUReparar::Load(CNodoEtiqueta* nodo) {
    // Idle is 3 in this action and 0 is the walk, so the phase has to be set by name; clearing it
    // to zero would make the action active.
    m_fase = FASE_QUIETO;
    m_vehiculo.Set(nullptr);
    return CAccionUsuario::Load(nodo);
}

int32_t AUReparar::Attach(CBicho* bicho, ComporUsuario* compor) {
    m_fase = FASE_QUIETO;
    m_vehiculo.Set(nullptr);
    return CAccionUsuario::Attach(bicho, compor);
}

// A vehicle is lost when its reference no longer resolves or when it carries the destroyed
// condition. Repara depends on this test.
bool AUReparar::IsVehiculoPerdido() const {
    const CBicho* v = m_vehiculo.Get();
    return !v || (v->GetFlags(lectura::PALABRA_CONDICION) & EST_DESTRUIDO);
}

// Reads the vehicle without a null test, so each caller asks IsVehiculoPerdido first in the same
// tick. The sound is placed at the vehicle, not at the unit.
void AUReparar::Repara() {
    const CBicho* v = m_vehiculo.Get();
    plat::Traza("Accion de %s: repara %s", m_pBicho->GetNombre(), v->GetNombre());
    PlaySonidoPos(CODIGO_REPARACION, v->GetPosicion(), v->GetEscenario(), m_pBicho->GetNombre(), 0.75f);
}

bool AUReparar::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho || !m_pCompor) return true;
    // A new repair order is accepted in any phase and starts the walk over with the new vehicle.
    if (orden->Verbo == V_REPARA_VEHICULO) {
        CBicho* v = orden->GetRef<CBicho>(0);
        if (!v) return true;
        m_vehiculo.Set(v);
        m_pCompor->SetOcupado(1);
        if (m_pCompor->GoToBicho(v, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                                 PUNTO_MANEJO) != 0 ||
            m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
            plat::Traza("Accion de %s: no llega a %s", m_pBicho->GetNombre(), v->GetNombre());
            Fail(m_pBicho, VOZ_NEGACION);
            End(FIN_PROPIO);
            return true;
        }
        plat::Traza("Accion de %s: va a reparar %s", m_pBicho->GetNombre(), v->GetNombre());
        Finish(m_pBicho, VOZ_EMPEZAR);
        m_fase = FASE_YENDO;
        return true;
    }
    // A stop counts only during the walk. While the unit is standing up or already braking, the
    // order is taken and changes nothing.
    if (orden->Verbo == V_DEJA_DE_IR && m_fase == FASE_YENDO) {
        // In any posture mode but 0 the action ends on the spot; in mode 0 the movement is braked
        // and Tick ends the action once the manager reports it done.
        if (m_pCompor->GetModoPostura() != 0) {
            End(FIN_PROPIO);
        } else {
            m_fase = FASE_FRENANDO;
            m_pCompor->FrenaMovimiento();
        }
    }
    return true;
}

void AUReparar::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        // Tested before the movement's outcome, so a vehicle destroyed in the very tick of arrival
        // is not repaired.
        if (IsVehiculoPerdido()) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            // A unit lying down is told to change posture first and repairs in a later tick. The
            // movement state was read at the top of this tick, so the outcome of standing up is
            // first seen in the next one.
            if (m_pBicho->m_modoMovimiento == SITUACION_TUMBADO) {
                m_pCompor->CambiarPostura(0, nullptr);
                m_fase = FASE_LEVANTANDO;
            } else {
                Repara();
                End(FIN_PROPIO);
            }
        } else if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    case FASE_LEVANTANDO:
        if (mov != GESTOR_CUMPLIDO) return;
        // The vehicle can be lost while the unit stands up, so it is tested again. Here the loss
        // is answered with the refusal voice, whereas during the walk it ends silently.
        if (IsVehiculoPerdido()) {
            Fail(m_pBicho, VOZ_NEGACION);
        } else {
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            Repara();
        }
        End(FIN_PROPIO);
        return;
    case FASE_FRENANDO:
        if (mov == GESTOR_CUMPLIDO) End(FIN_PROPIO);
        return;
    default:
        End(FIN_PROPIO);
        return;
    }
}

// The way of ending makes no difference here: the movement is stopped and the busy mark given back
// in each case.
void AUReparar::End(int32_t /*modo*/) {
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    m_fase = FASE_QUIETO;
    m_vehiculo.Set(nullptr);
}

int32_t AUReparar::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_vehiculo.Set(nullptr);
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // Valid phases run from 0, going, to 3, idle, so -1 and 4 are refused on reading, as is a
    // phase other than idle without its vehicle. A failure in either direction leaves the action
    // idle and marked as not loaded.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_vehiculo, flujo) != 0 ||
        (!bEscribe &&
         (m_fase < FASE_YENDO || m_fase > FASE_QUIETO || (m_fase != FASE_QUIETO && !m_vehiculo.Get())))) {
        if (!bEscribe) plat::Traza("AUReparar: registro no valido en la partida");
        m_fase = FASE_QUIETO;
        m_vehiculo.Set(nullptr);
        m_bCargada = 0;
        return 1;
    }
    return 0;
}
