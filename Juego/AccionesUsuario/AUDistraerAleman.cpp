// The distraction's order handling, phase machine, lines and saved form.
#include "Juego/AccionesUsuario/AUDistraerAleman.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/AlcanceUnidad.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
constexpr int32_t APROX_PUNTO_MANEJO = 2;
// The same two degrees are kept in two forms because the soldier test takes degrees and the point
// test takes a binary angle. The latter is 2 x 4294967296 / 360, cut to 23860929.
constexpr float GRADOS_DELANTE = 2.0f;
// Two degrees as a binary angle (2 x 2^32 / 360).
constexpr uint32_t ANGBIN_DELANTE = uint32_t(2.0 * 4294967296.0 / 360.0);
constexpr uint32_t USO_DISTRAYENDO = 0x800;
constexpr uint32_t COMPOR_PUBLICA_DISTRACCION = 0x2;
constexpr float VOLUMEN_FRASE = 0.75f;
// Contacta goes through these in turn with m_frase, whose wrap at 3 must match the size of this
// table.
constexpr uint32_t FRASES_DISTRAER[3] = {Codigo4("ESE1"), Codigo4("ESE2"), Codigo4("ESE3")};
constexpr uint32_t FRASE_MIRAR = Codigo4("ESVA");
constexpr uint32_t FRASE_IR = Codigo4("ESMA");
} // namespace

// Leaves m_modoDistraccion and m_frase alone: the first belongs to the attached component and the
// second only picks the next line to say.
void AUDistraerAleman::Limpia() {
    m_fase = FASE_QUIETO;
    m_modo = MODO_NINGUNO;
    m_soldado.Clear();
    m_punto = CPuntoDistraccion{};
    m_bReservado = m_bSenalando = m_bSinGiro = 0;
}

int32_t AUDistraerAleman::Load(CNodoEtiqueta* nodo) {
    Limpia();
    const int32_t r = CAccionUsuario::Load(nodo);
    // The lines are loaded whatever the kind of distraction, although Dice plays them only for
    // kind 2.
    for (uint32_t c : FRASES_DISTRAER)
        LoadSonido(c);
    LoadSonido(FRASE_MIRAR);
    LoadSonido(FRASE_IR);
    return r;
}

int32_t AUDistraerAleman::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    const int32_t r = CAccionUsuario::Attach(bicho, compor);
    // Read once, after the base call, because it looks at the m_pCompor member and not at the
    // parameter. A later change in the component is not noticed until the next Attach.
    m_modoDistraccion = m_pCompor ? m_pCompor->GetModoDistraccion() : 0;
    return r;
}

// Tested again during the approach and the turn, since the soldier may die, vanish or stop being
// an enemy after the order was given.
bool AUDistraerAleman::IsObjetivoValido() const {
    CBicho* s = m_soldado.Get();
    return s && m_pBicho && s->EstaVivo() && IsBichoEnemigo(s, m_pBicho);
}

bool AUDistraerAleman::IsAMano() const {
    return m_pCompor && IsBichoAlcanzable(m_pBicho, m_soldado.Get(), m_pCompor->GetTipoMovimiento(),
                                          DISTANCIA2_ALCANCE);
}

// The reason goes only to the trace. The failed order also ends whatever the action was doing
// before, but End keeps a soldier who is already distracted.
void AUDistraerAleman::Falla(const char* porque) {
    plat::Traza("Accion de %s: no distrae: %s", m_pBicho ? m_pBicho->GetNombre() : "?", porque);
    Fail(m_pBicho, VOZ_NEGACION);
    End(FIN_PROPIO);
}

bool AUDistraerAleman::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    switch (orden->Verbo) {
    case V_DISTRAE_A_BICHO:
        if (m_pBicho && m_pCompor) Distrae(*orden);
        return true;
    case V_DEJA_DE_DISTRAER:
        if (m_pCompor) {
            // The soldier has to be released here explicitly, because End leaves him distracted.
            if (m_pCompor->GetDistraido()) m_pCompor->SetDistraido(nullptr);
        }
        if (m_pBicho) plat::Traza("Accion de %s: deja de distraer", m_pBicho->GetNombre());
        End(FIN_PROPIO);
        return true;
    case V_VETE_A_PUNTO_DISTRAYENDO:
        if (m_pBicho && m_pCompor) Alejate(*orden);
        return true;
    case V_ORDENA_IR_A_PUNTO:
        if (m_pBicho && m_pCompor) OrdenaASoldado(*orden, MODO_IR);
        return true;
    case V_ORDENA_MIRAR:
        if (m_pBicho && m_pCompor) OrdenaASoldado(*orden, MODO_MIRAR);
        return true;
    case V_DEJA_DE_IR:
        // With a posture mode other than 0 the action ends at once. Otherwise a walk is only
        // braked, and Tick ends the action when the movement has stopped. A turn or a pointing
        // gesture is not interrupted by this order.
        if (!m_pCompor || m_pCompor->GetModoPostura() != 0) {
            End(FIN_PROPIO);
        } else if (m_fase == FASE_ACERCANDOSE || m_fase == FASE_ALEJANDOSE) {
            m_fase = m_fase == FASE_ACERCANDOSE ? FASE_FRENANDO_ACERCAMIENTO : FASE_FRENANDO_ALEJAMIENTO;
            m_pCompor->FrenaMovimiento();
        }
        return true;
    default:
        // The interrogation verbs reach this type through the order table, but are not taken here.
        return false;
    }
}

// Returns true when the soldier was already ahead and the deed is over, false when a turn has
// begun. The soldier must exist; both callers have checked that. Contacta has to come before End,
// which clears m_soldado.
bool AUDistraerAleman::EncaraSoldado() {
    CBicho* s = m_soldado.Get();
    if (IsBichoDelante(m_pBicho, s, GRADOS_DELANTE)) {
        Contacta();
        Finish(m_pBicho, VOZ_EMPEZAR);
        End(FIN_PROPIO);
        return true;
    }
    m_pCompor->TurnToPunto(s->GetPosicion());
    m_fase = FASE_GIRANDO;
    return false;
}

void AUDistraerAleman::Distrae(const COrdenBicho& orden) {
    CBicho* s = orden.GetRef<CBicho>(0);
    if (!s) {
        Falla("sin soldado");
        return;
    }
    m_soldado.Set(s);
    m_modo = MODO_DISTRAER;
    // A value of 1 left by an earlier pointing order would make Tick skip the wait for this turn.
    m_bSinGiro = 0;
    if (IsAMano()) {
        plat::Traza("Accion de %s: encara a %s para distraerlo", m_pBicho->GetNombre(), s->GetNombre());
        // On true, EncaraSoldado has already given the starting voice, so returning here avoids
        // giving it twice.
        if (EncaraSoldado()) return;
        Finish(m_pBicho, VOZ_EMPEZAR);
        return;
    }
    // Failure can show in the return value or in the movement state just after the call, so both
    // are checked. The phase changes only once the walk is accepted.
    if (m_pCompor->GoToBicho(s, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                             APROX_PUNTO_MANEJO) != 0 ||
        m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        Falla("no llega al soldado");
        return;
    }
    plat::Traza("Accion de %s: va a distraer a %s", m_pBicho->GetNombre(), s->GetNombre());
    m_fase = FASE_ACERCANDOSE;
    Finish(m_pBicho, VOZ_EMPEZAR);
}

void AUDistraerAleman::Alejate(const COrdenBicho& orden) {
    // The gesture is dropped before walking, so End will not later stop an animation that is no
    // longer the gesture.
    if (m_bSenalando) {
        m_pCompor->StopAnimacion();
        m_bSenalando = 0;
    }
    CSector* sector = orden.GetRef<CSector>(3);
    CPunto3D p = orden.GetPunto(0);
    if (sector && !IsSectorPermitido(sector, m_pBicho, 0, 0)) {
        CPunto3D q;
        CSector* permitido = nullptr;
        // A forbidden sector is exchanged for a permitted place. If none is found the sector
        // becomes null, and the test below refuses the order before q is used.
        sector = GetPosicionPermitida(p, sector, m_pBicho, &permitido, &q, 0, 0) ? permitido : nullptr;
        p = q;
    }
    if (!sector) {
        Falla("sin sitio adonde ir");
        return;
    }
    const float punto[3] = {p.x, p.y, p.z};
    if (m_pCompor->GoToPunto(punto, sector, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion()) != 0 ||
        m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        Falla("no puede irse");
        return;
    }
    // Rank only holds while the officer stands there; the other kinds of distraction go with him.
    if (m_modoDistraccion == 2 && m_pCompor->GetDistraido()) m_pCompor->SetDistraido(nullptr);
    plat::Traza("Accion de %s: se aleja distrayendo (%.0f %.0f)", m_pBicho->GetNombre(), double(p.x), double(p.y));
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_ALEJANDOSE;
}

void AUDistraerAleman::OrdenaASoldado(const COrdenBicho& orden, int32_t modo) {
    m_modo = modo;
    // The soldier comes from the component and not from the order: only the one being distracted
    // can be told to look or go.
    CBicho* s = m_pCompor->GetDistraido();
    m_soldado.Set(s);
    CSector* sector = orden.GetRef<CSector>(3);
    if (!s || !sector) {
        Falla(s ? "sin punto" : "nadie distraido");
        return;
    }
    const CPunto3D p = orden.GetPunto(0);
    // Kept in a member because the soldier is told in a later tick, and the message then carries
    // its address.
    m_punto.pos[0] = p.x, m_punto.pos[1] = p.y, m_punto.pos[2] = p.z;
    m_punto.sector = sector;
    m_pCompor->PlayAnimacion(ANIM_SENALAR);
    m_bSenalando = 1;
    plat::Traza("Accion de %s: senala a %s que %s (%.0f %.0f)", m_pBicho->GetNombre(), s->GetNombre(),
                modo == MODO_IR ? "vaya" : "mire", double(p.x), double(p.y));
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_GIRANDO;
    // The phase is FASE_GIRANDO even if no turn is needed. The flag then makes Tick ignore the
    // movement state, which would otherwise be that of an earlier movement.
    m_bSinGiro = IsPuntoDelanteAngBin(m_pBicho, m_punto.pos, ANGBIN_DELANTE) ? 1 : 0;
    if (!m_bSinGiro) m_pCompor->TurnToPunto(m_punto.pos);
}

void AUDistraerAleman::Dice(uint32_t codigo) {
    if (m_modoDistraccion != 2) return;
    // The first letter sits in the highest byte: 0x45535641 splits into E, S, V and A. The final 0
    // closes the string for the trace.
    char c[5] = {char(codigo >> 24), char(codigo >> 16), char(codigo >> 8), char(codigo), 0};
    plat::Traza("Accion de %s: dice %s", m_pBicho->GetNombre(), c);
    PlaySonidoPos(codigo, m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), m_pBicho->GetNombre(), VOLUMEN_FRASE);
}

void AUDistraerAleman::Contacta() {
    // Held in a local, because the soldier's answer may come back through RecibeMensaje during the
    // call, and End would then clear m_soldado.
    CBicho* s = m_soldado.Get();
    if (!s || !m_pBicho || !m_pCompor) return;
    switch (m_modo) {
    case MODO_DISTRAER:
        plat::Traza("Accion de %s: distrae a %s", m_pBicho->GetNombre(), s->GetNombre());
        // Kept before he is told, so that a refusal he answers at once takes him back off.
        m_pCompor->SetDistraido(s);
        s->RecibeMensaje(MSG_DISTRAIDO, m_pBicho);
        if (m_modoDistraccion == 2) {
            Dice(FRASES_DISTRAER[m_frase]);
            // Lines follow the order 0, 1, 2, 0: from 2, (2 + 1) % 3 gives 0. The index moves only
            // when a line is spoken.
            m_frase = (m_frase + 1) % 3;
        }
        break;
    case MODO_MIRAR:
        plat::Traza("Accion de %s: manda mirar a %s", m_pBicho->GetNombre(), s->GetNombre());
        // The soldier receives a pointer to this action's own point, not a copy.
        s->RecibeMensaje(MSG_DISTRAIDO_MIRA_PUNTO, &m_punto);
        Dice(FRASE_MIRAR);
        break;
    case MODO_IR:
        plat::Traza("Accion de %s: manda ir a %s", m_pBicho->GetNombre(), s->GetNombre());
        s->RecibeMensaje(MSG_DISTRAIDO_VE_A_PUNTO, &m_punto);
        Dice(FRASE_IR);
        break;
    default:
        break;
    }
}

bool AUDistraerAleman::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_DISTRACCION_RECHAZADA) {
        // End does not release the soldier, so a refusal has to do it first. This can run inside
        // Contacta, while the message to him is still being handled.
        if (m_pCompor && m_pCompor->GetDistraido()) m_pCompor->SetDistraido(nullptr);
        if (m_pBicho) plat::Traza("Accion de %s: el soldado no se deja distraer", m_pBicho->GetNombre());
        End(FIN_PROPIO);
        return true;
    }
    if (codigo == MSG_DISTRACCION_VISTO) {
        End(FIN_PROPIO);
        return true;
    }
    return CAccionUsuario::RecibeMensaje(codigo, datos);
}

void AUDistraerAleman::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    // Read once before anything is stopped, so the failure test below still sees how the walk
    // ended after StopMovimiento.
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_ACERCANDOSE:
        if (!IsObjetivoValido()) {
            End(FIN_PROPIO);
            break;
        }
        // A walk that ended without failing counts as arrival even when IsAMano says no; a failed
        // one is accepted only if the soldier is within reach all the same.
        if (IsAMano() || mov != GESTOR_EN_MARCHA) {
            m_pCompor->StopMovimiento();
            if (mov == GESTOR_FALLADO && !IsAMano()) {
                End(FIN_PROPIO);
                break;
            }
            EncaraSoldado();
        }
        break;
    case FASE_GIRANDO:
        // While pointing, the gesture goes on even if the soldier is no longer valid; Contacta
        // does nothing if he is gone.
        if (!IsObjetivoValido() && !m_bSenalando) {
            End(FIN_PROPIO);
            break;
        }
        if (!m_bSinGiro && mov == GESTOR_EN_MARCHA) break;
        if (!m_bSinGiro && mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
            break;
        }
        // From now on the turn counts as done, so the ticks that wait for the gesture no longer
        // look at the movement state.
        m_bSinGiro = 1;
        if (!m_bSenalando) {
            Contacta();
            End(FIN_PROPIO);
            break;
        }
        // The pointing gesture is waited out before the soldier is told.
        if (m_pCompor->GetEstadoAnimacion() == 1) break;
        Contacta();
        m_fase = FASE_SENALADO;
        // The gesture has just been seen to end, so the closing test runs in the same tick.
        [[fallthrough]];
    case FASE_SENALADO:
        if (m_pCompor->GetEstadoAnimacion() == 1) break;
        // Cleared first so that End does not stop an animation for a gesture that is already over.
        m_bSenalando = 0;
        End(FIN_PROPIO);
        break;
    case FASE_ALEJANDOSE:
        // Arrival and failure end the walk alike; there is nothing left to do at the destination.
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    case FASE_FRENANDO_ACERCAMIENTO:
    case FASE_FRENANDO_ALEJAMIENTO:
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

// There is no test for being idle, so a call in FASE_QUIETO still stops the unit's movement. On
// death the gesture's animation is left alone.
void AUDistraerAleman::End(int32_t modo) {
    if (m_pCompor) {
        if (m_bSenalando && modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        m_pCompor->StopMovimiento();
    }
    // The owner's distracted soldier stays: a distraction outlasts the deed that began it.
    m_soldado.Clear();
    m_bReservado = m_bSenalando = m_bSinGiro = 0;
    m_fase = FASE_QUIETO;
}

void AUDistraerAleman::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    // The bit depends on the component's flags and not on the phase, so it can stay published
    // after the action has ended.
    if (info && m_pCompor && (m_pCompor->GetFlagsCompor() & COMPOR_PUBLICA_DISTRACCION)) info->flagsUso |= USO_DISTRAYENDO;
}

int32_t AUDistraerAleman::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reading starts from an empty state, which also sets the fields that are not in the record.
    // m_modoDistraccion is not saved either; it comes from Attach.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // A running phase needs its soldier, but a walk away may run without one.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_SENALADO)) ||
        SerializeI32(bEscribe, &m_modo, flujo) != 0 ||
        (!bEscribe && (m_modo < MODO_DISTRAER || m_modo > MODO_NINGUNO)) ||
        SerializeRefBichoReferencia(bEscribe, &m_soldado, flujo) != 0 ||
        SerializeDato12(bEscribe, m_punto.pos, &m_punto.sector, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bSenalando, flujo) != 0 || (!bEscribe && m_bSenalando > 1) ||
        SerializeU8(bEscribe, &m_bSinGiro, flujo) != 0 || (!bEscribe && m_bSinGiro > 1) ||
        (!bEscribe && (m_fase == FASE_ACERCANDOSE || m_fase == FASE_GIRANDO || m_fase == FASE_FRENANDO_ACERCAMIENTO ||
                       m_fase == FASE_SENALADO) &&
         !m_soldado.Get())) {
        if (!bEscribe) plat::Traza("AUDistraerAleman: registro no valido en la partida");
        // A value read before the failure may already be in its member, so the whole state is
        // emptied and no half-loaded phase can run.
        Limpia();
        return 1;
    }
    return 0;
}
