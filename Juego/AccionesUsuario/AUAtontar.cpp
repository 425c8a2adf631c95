// The stun's and the gag's order handling, phase machines, blows and saved forms.
#include "Juego/AccionesUsuario/AUAtontar.h"

#include "Juego/AccionesUsuario/AUAcuchillar.h"
#include "Juego/AccionesUsuario/AcercamientoVictima.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// Approach kind: to the victim's handling point.
constexpr int32_t APROX_PUNTO_MANEJO = 2;
// Compared with the attacker's m_modoMovimiento to choose the animations made from the ground.
constexpr int32_t SITUACION_TUMBADO = 11;
// Only in this posture does a cancelled approach brake to a halt; in the others the action ends at
// once.
constexpr int32_t MODO_POSTURA_DE_PIE = 0;
// The gagged soldier's engine state.
constexpr intptr_t MOTOR_AMORDAZADO = 44;
// Stunned, in the low word of the condition set that the soldier writes.
constexpr int PALABRA_CONDICION = 1;
// Bit 20 is 0x100000, read from flag word 1 of the victim.
constexpr uint32_t ATONTADO = 1u << 20;
// Bits of the unit's status record. The gag is published in the word the unit-interaction test reads
// for a stunned target, as the swim and the dive publish theirs: elsewhere the hand never offers it.
constexpr uint32_t ESTADO2_ATONTAR = 0x1, UNIDAD_AMORDAZAR = 0x40000, UNIDAD_INICIADA = 0x20000000,
                   OBJETOS_ATONTAR = 0x2000;

// A null unit, or one without an inventory, counts as not having the item.
bool HasItem(const CBicho* b, int32_t tipo) {
    const CContenedorItems* inv = b ? b->GetInventario() : nullptr;
    return inv && inv->HasItem(tipo);
}

} // namespace

// The stun.

const char* AUAtontar::GetNombreAnimacion(bool atacanteTumbado, bool victimaCaida, bool empuja) {
    static const char* const kNombres[2][2][2] = {
        {{"ATONTAR", "EMPUJAR"}, {"ATONTAR_ENEMIGO_EN_TIERRA", "EMPUJAR_ENEMIGO_EN_TIERRA"}},
        {{"ATONTAR_EN_TIERRA", "EMPUJAR_EN_TIERRA"},
         {"ATONTAR_EN_TIERRA_A_EN_TIERRA", "EMPUJAR_EN_TIERRA_A_EN_TIERRA"}},
    };
    // Indexed by attacker lying, victim down, push. A standing attacker pushing a fallen victim is
    // [0][1][1], "EMPUJAR_ENEMIGO_EN_TIERRA".
    return kNombres[atacanteTumbado][victimaCaida][empuja];
}

// Clears what belongs to one order. m_bEmpuja and m_bBotellas stay, because they are settings read
// by Load and must serve the next order too.
void AUAtontar::Limpia() {
    m_fase = FASE_QUIETO;
    m_victima.Clear();
    m_bGolpeDado = 0;
    m_bIniciada = 0;
    m_tipoBotella = 0;
}

int32_t AUAtontar::Load(CNodoEtiqueta* nodo) {
    Limpia();
    const int32_t r = CAccionUsuario::Load(nodo);
    m_bEmpuja = nodo && nodo->GetBool("EMPUJA", false) ? 1 : 0;
    m_bBotellas = nodo && nodo->GetBool("USANDO_BOTELLAS", false) ? 1 : 0;
    return r;
}

// Tells whether the blow can still be given as far as the bottle goes; type 0 means none is
// needed. If the plain bottle is missing but a drugged one is carried, m_tipoBotella changes to
// it, so that the later steps hold and break the bottle really owned. It is asked again along the
// way, since the bottle may be lost before the blow.
bool AUAtontar::CompruebaBotella() {
    if (m_tipoBotella == 0) return true;
    if (HasItem(m_pBicho, m_tipoBotella)) return true;
    if (m_tipoBotella == TPB_BOTELLA && HasItem(m_pBicho, TPB_BOTELLA_NARCOTIZADA)) {
        m_tipoBotella = TPB_BOTELLA_NARCOTIZADA;
        return true;
    }
    return false;
}

// Worked out anew at each call from how attacker and victim lie at that moment; the index is not
// stored when the animation starts.
int32_t AUAtontar::GetAnimacion() const {
    CBicho* v = m_victima.Get();
    return IndexOfAnimacion(GetNombreAnimacion(m_pBicho && m_pBicho->m_modoMovimiento == SITUACION_TUMBADO,
                                               v && AUAcuchillar::IsCaida(v), m_bEmpuja != 0));
}

void AUAtontar::Golpe() {
    // Marked before anything else, so one order gives at most one blow, even if the victim is gone
    // and the rest is skipped.
    m_bGolpeDado = 1;
    CBicho* v = m_victima.Get();
    if (!v || !m_pBicho) return;
    AddRuido(Codigo4("ATNT"), v->GetPosicion(), m_pBicho->GetSector(), m_pBicho);
    // Without an owner component the stun lasts 0 ticks. The message carries the address of this
    // local, which is valid only until Golpe returns.
    int32_t ticks = m_pCompor ? m_pCompor->GetTicksAtontado() : 0;
    plat::Traza("Accion de %s: atonta a %s (%d ticks)", m_pBicho->GetNombre(), v->GetNombre(), int(ticks));
    v->RecibeMensaje(MSG_ATONTADO, &ticks);
    // A unit whose side carries the game flag keeps its bottle after the blow.
    if (!m_bBotellas || IsBandoConFlagJuego(m_pBicho)) return;
    // The bottle breaks on his head.
    if (CBicho* botella = m_pBicho->GetItemDeTipo(m_tipoBotella)) {
        // The bottle leaves the inventory before it leaves the world, so the unit does not go on
        // carrying a removed object.
        m_pBicho->DropItem(botella);
        botella->SetPintable(0);
        if (CMundo* mundo = GetMundo()) mundo->RemoveBicho(botella);
    }
}

// Returns false only for a verb that is not its own. A stun order that cannot be carried out is
// still handled: it ends the action and returns true.
bool AUAtontar::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        if (m_fase == FASE_ACERCANDOSE && m_pCompor) {
            if (m_pCompor->GetModoPostura() != MODO_POSTURA_DE_PIE) {
                End(FIN_PROPIO);
            } else {
                m_fase = FASE_FRENANDO;
                m_pCompor->FrenaMovimiento();
            }
        }
        return true;
    }
    if (orden->Verbo != V_ATONTA) return false;
    if (!m_pBicho || !m_pCompor) return true;
    // Every order starts by asking for the plain bottle again, whatever the previous one had
    // switched to.
    m_tipoBotella = m_bBotellas ? TPB_BOTELLA : 0;
    CBicho* v = orden->GetRef<CBicho>(0);
    // Repeating the order on the same victim in mid-blow is ignored; otherwise the animation would
    // stop and the approach start over.
    if (m_fase == FASE_GOLPEANDO && v && v == m_victima.Get()) return true;
    m_pCompor->StopAnimacion();
    // A new order cuts the swing short, so a blow not yet given lands now. This has to come before
    // m_victima is replaced, or it would hit the new victim.
    if (m_fase == FASE_GOLPEANDO && m_victima.Get() && !m_bGolpeDado) {
        Golpe();
        m_fase = FASE_QUIETO;
    }
    m_victima.Set(v);
    if (!v || !CompruebaBotella()) {
        plat::Traza("Accion de %s: no puede atontar a %s", m_pBicho->GetNombre(),
                    v ? v->GetNombre() : "nadie");
        End(FIN_PROPIO);
        return true;
    }
    // The unit runs only if Correr is exactly 1. Both a nonzero return and a manager already in
    // its failed state count as not getting there.
    if (m_pCompor->GoToBicho(v, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                             APROX_PUNTO_MANEJO) != 0 ||
        m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        plat::Traza("Accion de %s: no llega a %s", m_pBicho->GetNombre(), v->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    // The bottle is in hand for the whole approach; End takes it out again when m_tipoBotella is
    // set.
    if (m_tipoBotella)
        if (CBicho* botella = m_pBicho->GetItemDeTipo(m_tipoBotella)) m_pBicho->SetObjetoEnUso(botella, 1);
    plat::Traza("Accion de %s: va a atontar a %s", m_pBicho->GetNombre(), v->GetNombre());
    m_pCompor->SetOcupado(1);
    m_bGolpeDado = 0;
    m_fase = FASE_ACERCANDOSE;
    Finish(m_pBicho, VOZ_EMPEZAR);
    // Makes TakeResultado report the action as started, until Limpia clears it.
    m_bIniciada = 1;
    return true;
}

void AUAtontar::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    CBicho* v = m_victima.Get();
    switch (m_fase) {
    case FASE_ACERCANDOSE:
        // The bottle test goes along as a callback for the approach step. A failure ends the
        // action, a turn moves it on, and another result leaves the phase as it is for the next
        // tick.
        if (const auto paso = PasoAcercamiento(m_pCompor, m_pBicho, v, [this] { return CompruebaBotella(); });
            paso == ACERCAMIENTO_FALLA)
            End(FIN_PROPIO);
        else if (paso == ACERCAMIENTO_GIRA)
            m_fase = FASE_GIRANDO;
        break;
    case FASE_GIRANDO:
        if (mov == GESTOR_EN_MARCHA) break;
        // Victim and bottle are tested once more after the turn, the last moment before the swing
        // begins.
        if (mov == GESTOR_FALLADO || !v || !CompruebaBotella()) {
            End(FIN_PROPIO);
            break;
        }
        m_pCompor->PlayAnimacion(GetAnimacion());
        m_fase = FASE_GOLPEANDO;
        break;
    case FASE_GOLPEANDO: {
        const int32_t anim = GetAnimacion();
        const bool tiene = anim >= 0 && m_pBicho->HasAnimacion(anim);
        const int32_t estado = m_pCompor->GetEstadoAnimacion();
        if (!m_bGolpeDado) {
            // Chooses the moment of the blow. An animation with time marks strikes on its marked
            // frame; one without marks strikes when its state becomes 2; a unit that lacks the
            // animation strikes at once. After striking, the phase lasts until a later tick finds
            // the animation no longer playing.
            const bool ahora = tiene && m_pBicho->TieneMarcasTiempo(anim)
                                   ? m_pBicho->EstaEnFrame(anim, m_pBicho->GetMarcaTiempo(anim, ""))
                                   : (!tiene || estado == 2);
            if (ahora) {
                Golpe();
                break;
            }
        }
        // If the animation stops before its marked frame was seen, End gives the blow that is
        // still owed.
        if (!(tiene && estado == 1)) End(FIN_PROPIO);
        break;
    }
    case FASE_FRENANDO:
        // End waits for the braking to finish, because it calls StopMovimiento itself and would
        // cut the slowing down short.
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

// The mode is ignored: a swing under way lands its blow however the action ends, death included.
// The blow must come before Limpia, which forgets the victim and the bottle type that Golpe uses.
void AUAtontar::End(int32_t /*modo*/) {
    if (m_pCompor) m_pCompor->StopAnimacion();
    if (m_fase == FASE_GOLPEANDO && m_victima.Get() && !m_bGolpeDado) Golpe();
    if (m_pBicho && m_tipoBotella) m_pBicho->ClearObjetoEnUso();
    if (m_pCompor) {
        m_pCompor->SetOcupado(0);
        m_pCompor->StopMovimiento();
    }
    Limpia();
}

void AUAtontar::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info) return;
    // These bits are added whether or not an order is running; only UNIDAD_INICIADA depends on one
    // having been accepted.
    info->flagsEstado2 |= ESTADO2_ATONTAR;
    if (m_bIniciada) info->flagsUnidad |= UNIDAD_INICIADA;
    info->flagsObjetos |= OBJETOS_ATONTAR;
}

int32_t AUAtontar::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeFaseVictima(this, bEscribe, flujo, &m_fase, FASE_FRENANDO, &m_victima, &m_bGolpeDado,
                             FLAG_ANTES_VICTIMA, "AUAtontar") != 0 ||
        SerializeI32(bEscribe, &m_tipoBotella, flujo) || SerializeU8(bEscribe, &m_bEmpuja, flujo) ||
        SerializeU8(bEscribe, &m_bBotellas, flujo) || SerializeU8(bEscribe, &m_bIniciada, flujo)) {
        Limpia();
        return 1;
    }
    if (bEscribe) return 0;
    // Checked only when reading. The three flags must be 0 or 1, and the bottle type 0, plain or
    // drugged; anything else clears the order state and fails the load.
    if (m_bEmpuja > 1 || m_bBotellas > 1 || m_bIniciada > 1 ||
        (m_tipoBotella != 0 && m_tipoBotella != TPB_BOTELLA && m_tipoBotella != TPB_BOTELLA_NARCOTIZADA)) {
        plat::Traza("AUAtontar: botella %d fuera de rango en la partida", int(m_tipoBotella));
        Limpia();
        return 1;
    }
    return 0;
}

// The gag.

bool AUAmordazar::IsAtontado(const CBicho* victima) {
    // A null victim counts as not stunned, so callers may pass an empty reference and need no null
    // test after a true answer.
    return victima && (victima->GetFlags(PALABRA_CONDICION) & ATONTADO) != 0;
}

void AUAmordazar::Limpia() {
    m_fase = FASE_QUIETO;
    m_victima.Clear();
    m_bIniciada = 0;
}

int32_t AUAmordazar::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

bool AUAmordazar::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_DEJA_DE_IR) {
        // Stopping ends the gag at once in any phase, with no braking as the stun has.
        End(FIN_PROPIO);
        return true;
    }
    if (orden->Verbo != V_AMORDAZA) return false;
    if (!m_pBicho || !m_pCompor) return true;
    // Only the animation is cut short. The victim was already told when this phase began, and that
    // is not taken back.
    if (m_fase == FASE_AMORDAZANDO) {
        m_pCompor->StopAnimacion();
        m_fase = FASE_QUIETO;
    }
    CBicho* v = orden->GetRef<CBicho>(0);
    m_victima.Set(v);
    // The tests run in order, so nobody is sent towards a victim who is not stunned. Whichever
    // test fails, control falls to the refusal below.
    if (IsAtontado(v) &&
        m_pCompor->GoToBicho(v, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                             APROX_PUNTO_MANEJO) == 0 &&
        m_pCompor->GetEstadoMovimiento() != GESTOR_FALLADO) {
        plat::Traza("Accion de %s: va a amordazar a %s", m_pBicho->GetNombre(), v->GetNombre());
        m_pCompor->SetOcupado(1);
        m_fase = FASE_ACERCANDOSE;
        m_bIniciada = 1;
        return true;
    }
    plat::Traza("Accion de %s: no puede amordazar a %s", m_pBicho->GetNombre(), v ? v->GetNombre() : "nadie");
    Fail(m_pBicho, VOZ_NEGACION);
    End(FIN_PROPIO);
    return true;
}

void AUAmordazar::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    CBicho* v = m_victima.Get();
    switch (m_fase) {
    case FASE_ACERCANDOSE:
        // The approach goes on only while the victim remains stunned; the callback repeats that
        // test for the approach step.
        if (const auto paso = PasoAcercamiento(m_pCompor, m_pBicho, v, [v] { return IsAtontado(v); });
            paso == ACERCAMIENTO_FALLA)
            End(FIN_PROPIO);
        else if (paso == ACERCAMIENTO_GIRA)
            m_fase = FASE_GIRANDO;
        break;
    case FASE_GIRANDO:
        if (mov == GESTOR_EN_MARCHA) break;
        if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
            break;
        }
        // The stun may wear off during the turn, so it is tested again here. Past this point v
        // cannot be null.
        if (!IsAtontado(v)) {
            plat::Traza("Accion de %s: %s ya no esta atontado", m_pBicho->GetNombre(),
                        v ? v->GetNombre() : "nadie");
            Fail(m_pBicho, VOZ_NEGACION);
            End(FIN_PROPIO);
            break;
        }
        plat::Traza("Accion de %s: amordaza a %s", m_pBicho->GetNombre(), v->GetNombre());
        // The victim is gagged as the animation starts, not when it finishes, so interrupting the
        // animation does not undo it.
        v->RecibeMensaje(MSG_AMORDAZADO, m_pBicho);
        m_pCompor->PlayAnimacion(ANIM_AMORDAZAR);
        m_fase = FASE_AMORDAZANDO;
        if (CMotor* motor = v->GetMotor()) motor->StartAccionSobre(MOTOR_AMORDAZADO, 0);
        break;
    case FASE_AMORDAZANDO:
        // State 1 means still playing. The voice is given only when the animation has run out, not
        // when another order or End cuts the action.
        if (m_pCompor->GetEstadoAnimacion() == 1) break;
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

void AUAmordazar::End(int32_t modo) {
    if (m_pCompor) {
        // On death the current animation is left running, unlike in the stun, which stops it in
        // every case.
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        m_pCompor->SetOcupado(0);
        m_pCompor->StopMovimiento();
    }
    Limpia();
}

void AUAmordazar::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info) return;
    info->flagsUnidad |= UNIDAD_AMORDAZAR;
    if (m_bIniciada) info->flagsUnidad |= UNIDAD_INICIADA;
}

int32_t AUAmordazar::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // Shares the stun's routine, but passes m_bIniciada where the stun passes m_bGolpeDado, so the
    // started mark is saved here and needs no field of its own.
    if (SerializeFaseVictima(this, bEscribe, flujo, &m_fase, FASE_AMORDAZANDO, &m_victima, &m_bIniciada,
                             FLAG_ANTES_VICTIMA, "AUAmordazar") != 0) {
        Limpia();
        return 1;
    }
    return 0;
}
