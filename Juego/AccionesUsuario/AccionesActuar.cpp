// Switches, acting on listed entities and interacting with units: the walks, the messages and the
// saved forms.
#include "Juego/AccionesUsuario/AccionesActuar.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Interruptores/CInterruptor.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "Juego/UtilesCompor/Unidad/SituacionUnidad.h"


namespace {

// Four actions share one course: an order stores the target and starts a walk, Tick polls the
// movement state, and the last step sends the target a message with the unit as its data. Between
// arrival and message the unit turns to face the target, though the radio action skips the turn if
// it already does, and the switch action also plays an animation. End stops the movement, lifts
// the busy mark, drops the target and goes back to the quiet phase. The saved forms reset the
// state before reading and refuse a phase outside the action's range.
constexpr int32_t PUNTO_MANEJO = 2;
constexpr int32_t MSG_ACTIVA = 46;
constexpr int32_t SITUACION_TUMBADO = 11;
constexpr int32_t SITUACION_BUCEANDO = 6;
constexpr uint32_t COND_EXAMINADO = 0x1000000;
constexpr uint32_t DESPLAZA_INTERRUPTOR = 0x4000000, DESPLAZA_RADIO = 0x800000;
constexpr uint32_t UNIDAD_USANDO = 0x20000000;

// Lets the traces on failure paths name a unit or target that may be missing.
const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}


// Walks to a unit: close to it first, else to its handling point; 0 when the walk started.
int32_t VaAUnidad(ComporUsuario* c, CBicho* b, uint8_t correr) {
    const int32_t postura = c->GetPosturaAproximacion();
    // A return of 0 is not enough, because the movement may have failed already by the time the
    // call comes back. The second destination is tried only when the first fails in either way.
    if (c->GoToBicho(b, correr, postura, 4) == 0 && c->GetEstadoMovimiento() != GESTOR_FALLADO) return 0;
    return c->GoToBicho(b, correr, postura, 2) == 0 && c->GetEstadoMovimiento() != GESTOR_FALLADO ? 0 : 1;
}

} // namespace

// --- switches ------------------------------------------------------------------------------------

int32_t AUUsarInterruptor::GetTipoInterruptor(const char* nombre) {
    return CInterruptor::GetTipoInterruptor(nombre);
}

int32_t AUUsarInterruptor::Load(CNodoEtiqueta* nodo) {
    // Holds until loading has succeeded, and Tick ignores the action in this phase, so a failed
    // load leaves it idle.
    m_fase = FASE_NADA;
    m_interruptor.Set(nullptr);
    m_bEnviado = 0;
    // Generic switches are permitted without being listed; each name in the tags adds its bits to
    // this mask.
    m_tiposPermitidos = TIPO_GENERICO;
    if (CAccionUsuario::Load(nodo) != 0) return 1;
    std::vector<std::string> nombres;
    LeeNombresAccion(nodo, "INTERRUPTORES", &nombres);
    for (const std::string& n : nombres)
        m_tiposPermitidos |= GetTipoInterruptor(n.c_str());
    m_fase = FASE_QUIETO;
    return 0;
}

int32_t AUUsarInterruptor::Attach(CBicho* bicho, ComporUsuario* compor) {
    CAccionUsuario::Attach(bicho, compor);
    return 0;
}

// Sends at most one message per use. The animation's time mark, the animation's end and End itself
// can each call this, and m_bEnviado makes the later calls do nothing.
void AUUsarInterruptor::Acciona() {
    CBicho* i = m_interruptor.Get();
    if (m_bEnviado || !i) return;
    i->RecibeMensaje(MSG_ACTIVA, m_pBicho);
    m_bEnviado = 1;
    plat::Traza("AUUsarInterruptor: %s acciona %s", Nombre(m_pBicho), i->GetNombre());
}

bool AUUsarInterruptor::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo != V_USA_INTERRUPTOR) return false;
    CBicho* i = orden->GetRef<CBicho>(0);
    m_interruptor.Set(i);
    // The walk is attempted only when there is a target and a behaviour. In each failing case End
    // clears the reference that was stored just above.
    if (!i || !m_pCompor ||
        m_pCompor->GoToBicho(i, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(), PUNTO_MANEJO) != 0) {
        plat::Traza("AUUsarInterruptor: %s no llega a %s", Nombre(m_pBicho), Nombre(i));
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_pCompor->SetOcupado(1);
    m_fase = FASE_YENDO;
    plat::Traza("AUUsarInterruptor: %s va a %s", m_pBicho->GetNombre(), i->GetNombre());
    return true;
}

void AUUsarInterruptor::Tick() {
    if (m_fase == FASE_QUIETO || m_fase == FASE_NADA || !m_pCompor || !m_pBicho) return;
    CBicho* i = m_interruptor.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        // A switch that disappears during the walk is noticed on arrival, not before.
        if (mov == GESTOR_FALLADO || (mov == GESTOR_CUMPLIDO && !i)) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            // The turn is a movement of its own, so the state read in the next phase tells about
            // the turn and no longer about the walk.
            m_pCompor->TurnToPunto(i->GetPosicion());
            m_fase = FASE_GIRANDO;
        }
        return;
    case FASE_GIRANDO: {
        if (mov == GESTOR_FALLADO || !i) {
            End(FIN_PROPIO);
            return;
        }
        if (mov != GESTOR_CUMPLIDO) return;
        // A prone unit has its own animation. FASE_USANDO works the index out again instead of
        // storing it, so both places must choose by the same rule.
        const int32_t a = IndexOfAnimacion(m_pBicho->m_modoMovimiento == SITUACION_TUMBADO ? "USAR_INTERRUPTOR_EN_TIERRA"
                                                                                          : "USAR_INTERRUPTOR");
        m_pCompor->PlayAnimacion(a);
        m_fase = FASE_USANDO;
        // A unit without the animation works the switch at once.
        if (a < 0 || !m_pBicho->HasAnimacion(a)) Acciona();
        return;
    }
    case FASE_USANDO: {
        const int32_t a = IndexOfAnimacion(m_pBicho->m_modoMovimiento == SITUACION_TUMBADO ? "USAR_INTERRUPTOR_EN_TIERRA"
                                                                                          : "USAR_INTERRUPTOR");
        // While the animation runs, the switch is worked on the frame of its time mark, if it has
        // one.
        if (m_pCompor->GetEstadoAnimacion() == 1) {
            if (a >= 0 && m_pBicho->TieneMarcasTiempo(a) && m_pBicho->EstaEnFrame(a, m_pBicho->GetMarcaTiempo(a, "")))
                Acciona();
            return;
        }
        // Covers an animation without a time mark, or one whose marked frame fell between two
        // ticks. If the message has already gone, nothing more is sent.
        Acciona();
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        End(FIN_PROPIO);
        return;
    }
    default:
        End(FIN_PROPIO);
        return;
    }
}

void AUUsarInterruptor::End(int32_t modo) {
    if (m_pCompor && modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    // Interrupting the animation still works the switch, whereas stopping during the walk or the
    // turn does not. This must come before the target and m_bEnviado are reset below.
    if (m_fase == FASE_USANDO) Acciona();
    if (m_pCompor) {
        m_pCompor->SetOcupado(0);
        m_pCompor->StopMovimiento();
    }
    m_interruptor.Set(nullptr);
    m_bEnviado = 0;
    m_fase = FASE_QUIETO;
}

void AUUsarInterruptor::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    info->bloque.flagsDesplazamiento |= DESPLAZA_INTERRUPTOR;
    // The mask is assigned, not merged as the flag words are, so it replaces whatever the block
    // held before.
    info->bloque.tiposInterruptor = uint32_t(m_tiposPermitidos);
    if (m_fase == FASE_USANDO) info->bloque.flagsUnidad |= UNIDAD_USANDO;
}

int32_t AUUsarInterruptor::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_fase = FASE_NADA;
        m_interruptor.Set(nullptr);
        m_bEnviado = 0;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The || chain fixes the order of the fields and stops at the first failure. The phase range
    // is tested only on reading, and before the reference is read.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeI32(bEscribe, &m_tiposPermitidos, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bEnviado, flujo) != 0 ||
        (!bEscribe && (m_fase < FASE_NADA || m_fase > FASE_USANDO)) ||
        SerializeRefBichoReferencia(bEscribe, &m_interruptor, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUUsarInterruptor: registro no valido en la partida");
        m_fase = FASE_NADA;
        m_interruptor.Set(nullptr);
        return 1;
    }
    return 0;
}

// --- radios --------------------------------------------------------------------------------------------

int32_t AUUsarRadio::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    m_radio.Set(nullptr);
    return CAccionUsuario::Load(nodo);
}

bool AUUsarRadio::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        if (m_fase != FASE_YENDO) return true;
        // A standing unit brakes and waits in FASE_PARANDO; in another posture the action ends at
        // once.
        if (m_pBicho && m_pBicho->m_modoMovimiento == POSTURA_DE_PIE && m_pCompor) {
            m_pCompor->FrenaMovimiento();
            m_fase = FASE_PARANDO;
        } else {
            End(FIN_PROPIO);
        }
        return true;
    }
    if (orden->Verbo != V_USA_RADIO) return false;
    CBicho* radio = orden->GetRef<CBicho>(0);
    if (!radio || !m_pCompor || !m_pBicho) return false;
    // Set before the walk is tried; if the walk fails, End takes the mark off again.
    m_pCompor->SetOcupado(1);
    m_radio.Set(radio);
    // The state is tested as well as the result, since an accepted walk can already have failed.
    if (m_pCompor->GoToBicho(radio, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(), PUNTO_MANEJO) != 0 ||
        m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        plat::Traza("AUUsarRadio: %s no llega a %s", m_pBicho->GetNombre(), radio->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_YENDO;
    plat::Traza("AUUsarRadio: %s va a %s", m_pBicho->GetNombre(), radio->GetNombre());
    return true;
}

// Needs m_pBicho, which Tick has tested. If the radio is gone, nothing is sent.
void AUUsarRadio::Usa() {
    CBicho* r = m_radio.Get();
    if (!r) return;
    plat::Traza("AUUsarRadio: %s usa %s", m_pBicho->GetNombre(), r->GetNombre());
    r->RecibeMensaje(MSG_ACTIVA, m_pBicho);
}

void AUUsarRadio::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CBicho* r = m_radio.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        // Unlike a switch, a radio that disappears ends the walk on the next tick.
        if (mov == GESTOR_FALLADO || !r) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            // A unit already facing the radio uses it in the same tick it arrives.
            if (IsBichoDelante(m_pBicho, r, 5.0f)) {
                Usa();
                End(FIN_PROPIO);
            } else {
                m_pCompor->TurnToPunto(r->GetPosicion());
                m_fase = FASE_GIRANDO;
            }
        }
        return;
    case FASE_GIRANDO:
        if (mov == GESTOR_FALLADO || !r) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            Usa();
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            End(FIN_PROPIO);
        }
        return;
    case FASE_PARANDO:
        // A failed stop ends the action too, so the unit cannot be held in this phase.
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        return;
    default:
        End(FIN_PROPIO);
        return;
    }
}

// Does not send the message itself, so a use broken off before Tick reaches Usa leaves the radio
// untouched.
void AUUsarRadio::End(int32_t modo) {
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        m_pCompor->SetOcupado(0);
    }
    m_radio.Set(nullptr);
    m_fase = FASE_QUIETO;
}

void AUUsarRadio::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    // Set in every phase, so the bit speaks of the unit having this action and not of a radio
    // being in use.
    info->bloque.flagsDesplazamiento |= DESPLAZA_RADIO;
}

int32_t AUUsarRadio::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_radio.Set(nullptr);
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // A phase read from the save has to lie between quiet and stopping, and a bad one is refused
    // before the reference is read.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_PARANDO)) ||
        SerializeRefBichoReferencia(bEscribe, &m_radio, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUUsarRadio: registro no valido en la partida");
        m_fase = FASE_QUIETO;
        m_radio.Set(nullptr);
        return 1;
    }
    return 0;
}

// --- acting on listed entities -----------------------------------------------------------------------

int32_t AUActuarSobre::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    m_objetivo.Set(nullptr);
    // Load gathers names only; they are turned into entities when the unit is put into the world.
    m_nombres.clear();
    m_actuables.clear();
    if (CAccionUsuario::Load(nodo) != 0) return 1;
    LeeNombresAccion(nodo, "TOKENSACTUASOBRE", &m_nombres);
    return 0;
}

// Names with no match in the world are dropped. Clearing the list afterwards keeps a second
// insertion from adding the same entities twice.
void AUActuarSobre::OnInsertaEnMundo() {
    CMundo* m = GetMundo();
    for (const std::string& n : m_nombres)
        if (CBicho* b = m ? m->FindBicho(n.c_str()) : nullptr) m_actuables.push_back(b);
    m_nombres.clear();
}

// Used to keep a diving unit silent: the voice calls for starting, refusing and finishing are
// skipped for it.
bool AUActuarSobre::IsBuceando() const {
    return m_pBicho && GetSituacionUnidad(m_pBicho) == SITUACION_BUCEANDO;
}

bool AUActuarSobre::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || orden->Verbo != V_ACTUAR_SOBRE) return false;
    CBicho* o = orden->GetRef<CBicho>(0);
    // Stored before the checks, so on failure End has to run to clear it again.
    m_objetivo.Set(o);
    if (!o || !m_pCompor ||
        m_pCompor->GoToBicho(o, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(), PUNTO_MANEJO) != 0) {
        plat::Traza("AUActuarSobre: %s no llega a %s", Nombre(m_pBicho), Nombre(o));
        if (!IsBuceando()) Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return false;
    }
    if (!IsBuceando()) Finish(m_pBicho, VOZ_EMPEZAR);
    m_pCompor->SetOcupado(1);
    m_fase = FASE_YENDO;
    plat::Traza("AUActuarSobre: %s va a %s", m_pBicho->GetNombre(), o->GetNombre());
    // The verb is carried out all the same: the owner starts this action for it.
    return false;
}

void AUActuarSobre::Tick() {
    if (m_fase != FASE_QUIETO && m_pCompor && m_pBicho) {
        CBicho* o = m_objetivo.Get();
        const int32_t mov = m_pCompor->GetEstadoMovimiento();
        // Takes out arrival without a target first, so the two branches below can use o without
        // testing it.
        if (mov == GESTOR_FALLADO || (mov == GESTOR_CUMPLIDO && !o)) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO && m_fase == FASE_YENDO) {
            m_pCompor->TurnToPunto(o->GetPosicion());
            m_fase = FASE_GIRANDO;
        } else if (mov == GESTOR_CUMPLIDO) {
            if (!IsBuceando()) PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            o->RecibeMensaje(MSG_ACTIVA, m_pBicho);
            plat::Traza("AUActuarSobre: %s actua sobre %s", m_pBicho->GetNombre(), o->GetNombre());
            End(FIN_PROPIO);
        }
    }
    PreTick();
}

void AUActuarSobre::End(int32_t modo) {
    if (m_pCompor) {
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        m_pCompor->SetOcupado(0);
        m_pCompor->StopMovimiento();
    }
    m_objetivo.Set(nullptr);
    m_fase = FASE_QUIETO;
}

void AUActuarSobre::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    // Adds only entities that are not yet registered, comparing pointers: a list of A and B with
    // own entities B and C becomes A, B, C.
    for (CBicho* b : m_actuables) {
        bool esta = false;
        for (CBicho* r : info->objetivosRegistrados)
            esta = esta || r == b;
        if (!esta) info->objetivosRegistrados.push_back(b);
    }
}

int32_t AUActuarSobre::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_objetivo.Set(nullptr);
        // Emptied before reading so that the saved entities replace those found at insertion and
        // are not added to them.
        m_actuables.clear();
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // When writing, this is the count to store; when reading, the stored count overwrites it.
    int32_t n = int32_t(m_actuables.size());
    // The limits on n stop a damaged count from driving the loop below. They apply to writing too,
    // so a list longer than MAX_ACTUABLES makes the save fail.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_GIRANDO)) ||
        SerializeRefBichoReferencia(bEscribe, &m_objetivo, flujo) != 0 || SerializeI32(bEscribe, &n, flujo) != 0 ||
        n < 0 || n > MAX_ACTUABLES) {
        if (!bEscribe) plat::Traza("AUActuarSobre: registro no valido en la partida");
        m_fase = FASE_QUIETO;
        m_objetivo.Set(nullptr);
        return 1;
    }
    for (int32_t i = 0; i < n; ++i) {
        CBicho* b = bEscribe ? m_actuables[size_t(i)] : nullptr;
        if (SerializeRefBicho(bEscribe, &b, flujo) != 0) {
            m_fase = FASE_QUIETO;
            m_objetivo.Set(nullptr);
            return 1;
        }
        // A reference that reads back as null is left out, so the list can end up shorter than n.
        if (!bEscribe && b) m_actuables.push_back(b);
    }
    return 0;
}

// --- interacting with units ---------------------------------------------------------------------------

int32_t AUInteractuar::Load(CNodoEtiqueta* nodo) {
    m_objetivo.Set(nullptr);
    m_fase = FASE_QUIETO;
    return CAccionUsuario::Load(nodo);
}

bool AUInteractuar::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo != V_INTERACTUO_CONTIGO) return false;
    CBicho* o = orden->GetRef<CBicho>(0);
    // A target with this condition bit is refused here, and Tick tests the bit again because it
    // can be set while the unit is walking.
    if (!o || (o->GetFlags(11) & COND_EXAMINADO) || !m_pCompor) {
        plat::Traza("AUInteractuar: %s no puede tratar con %s", Nombre(m_pBicho), Nombre(o));
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    m_pCompor->SetOcupado(1);
    // A carried unit is reached through whoever carries it, but the message still goes to the
    // carried unit, which is why o and not destino is stored below.
    CBicho* destino = o->GetPortador() ? o->GetPortador() : o;
    if (VaAUnidad(m_pCompor, destino, orden->Correr == 1 ? 1 : 0) != 0) {
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    m_objetivo.Set(o);
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_YENDO;
    plat::Traza("AUInteractuar: %s va a %s", m_pBicho->GetNombre(), o->GetNombre());
    return true;
}

void AUInteractuar::Tick() {
    if (m_fase != FASE_QUIETO && m_pCompor && m_pBicho) {
        CBicho* o = m_objetivo.Get();
        const int32_t mov = m_pCompor->GetEstadoMovimiento();
        // The target is tested on each tick, so losing it ends the action during the walk as well
        // as on arrival.
        if (!o || (o->GetFlags(11) & COND_EXAMINADO) || mov == GESTOR_FALLADO) {
            plat::Traza("AUInteractuar: %s deja a %s", m_pBicho->GetNombre(), Nombre(o));
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO && m_fase == FASE_YENDO) {
            // Faces the target's own position, even when the walk led to its carrier.
            m_pCompor->TurnToPunto(o->GetPosicion());
            m_fase = FASE_GIRANDO;
        } else if (mov == GESTOR_CUMPLIDO) {
            // Sent before End, which drops the reference and frees the unit.
            o->RecibeMensaje(MSG_INTERACCION, m_pBicho);
            plat::Traza("AUInteractuar: %s trata con %s", m_pBicho->GetNombre(), o->GetNombre());
            End(FIN_PROPIO);
        }
    }
    PreTick();
}

// Stops no animation, because this action plays none.
void AUInteractuar::End(int32_t /*modo*/) {
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    m_objetivo.Set(nullptr);
    m_fase = FASE_QUIETO;
}

int32_t AUInteractuar::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_objetivo.Set(nullptr);
        m_fase = FASE_QUIETO;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The phase is validated between the two fields, so a bad value is refused before the
    // reference is read; both members are then reset.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_GIRANDO)) ||
        SerializeRefBichoReferencia(bEscribe, &m_objetivo, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUInteractuar: registro no valido en la partida");
        m_fase = FASE_QUIETO;
        m_objetivo.Set(nullptr);
        return 1;
    }
    return 0;
}

// Appends to the caller's list and leaves it unchanged when the node or the key is missing, so a
// caller that wants only the new names must empty it first.
void LeeNombresAccion(CNodoEtiqueta* nodo, const char* clave, std::vector<std::string>* nombres) {
    CNodoEtiqueta* lista = nodo ? nodo->GetHijo(clave) : nullptr;
    if (!lista) return;
    for (int i = 0; i < lista->GetNumItems(); ++i) {
        // Zeroed for each item, so a null item adds an empty name instead of repeating the
        // previous one. The buffer's size is passed along as the limit for the text.
        char texto[256] = {};
        if (CNodoEtiqueta* item = lista->GetItem(i)) item->ToCadena(texto, sizeof texto);
        nombres->emplace_back(texto);
    }
}
