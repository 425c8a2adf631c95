// Detention, interrogation and freeing: the patrol's messages to a held unit and the column speed,
// the walk to an enemy to interrogate, the walk to a captive to free, and the saved forms.
#include "Juego/AccionesUsuario/AccionesDetencion.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Comportamientos/Patrulla/ContratoPatrulla.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Runs three actions. AUDetenido is driven by messages: each one starts a walk, a turn or an
// animation and sets a phase, which Tick closes when that movement or animation ends. AUInterrogar
// and AULiberarChusma are driven by orders: the unit walks to the other one, turns to it and sends
// it a message, and the code sent on freeing is the one AUDetenido answers by getting up. An
// interrogation spans two orders: the walk leaves its target in m_enInterrogatorio, which outlives
// End, and the later question order reads it from there.
constexpr int32_t SITUACION_TUMBADO = 11;
constexpr int32_t MSG_EVENTO = 50;
// The entity's interaction word's bits: a captive crowd member, interrogable.
constexpr uint32_t INTERACCION_CHUSMA = 0x100, INTERACCION_INTERROGABLE = 0x400;
constexpr uint32_t SITUACION_LIBRE = 0x2, SITUACION_DETENIDO = 0x20;
constexpr int PALABRA_SITUACION = 3;
// A prisoner seated at a detention spot: his control word's mark, his state word's two bits and the
// interaction bit his rescuers read.
constexpr int PALABRA_CONTROL = 1, PALABRA_ESTADO = 11;
constexpr uint32_t CONTROL_DETENIDO = 0x20, ESTADO_EN_DETENCION = 0x1000 | 0x400000, INTERACCION_DETENIDO = 0x800;
constexpr uint32_t ESTADO2_DETENIBLE = 0x10, ESTADO2_PREGUNTA = 0x2000, ESTADO2_LIBERA = 0x1;

const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}

ISeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? m->GetScript() : nullptr;
}

// Walks to a unit: close to it first, else to its handling point; 0 when the walk started.
int32_t VaAUnidad(ComporUsuario* c, CBicho* b, uint8_t correr) {
    const int32_t postura = c->GetPosturaAproximacion();
    // A return of 0 isn't enough, as the movement may already have failed by then, so the state is
    // read as well. Only if point 4 fails is point 2 tried.
    if (c->GoToBicho(b, correr, postura, 4) == 0 && c->GetEstadoMovimiento() != GESTOR_FALLADO) return 0;
    return c->GoToBicho(b, correr, postura, 2) == 0 && c->GetEstadoMovimiento() != GESTOR_FALLADO ? 0 : 1;
}

} // namespace

// --- held by a patrol --------------------------------------------------------------------------------

float AUDetenido::FactorVelocidadColumna(float distancia, float recta, int32_t miembros, int32_t columnas) {
    // A path length that is infinite, not a number, negative or at least SIN_CAMINO is replaced by
    // the straight distance. If that is unusable too, 0 is taken, which leads to the smallest
    // numerator below.
    if (!std::isfinite(distancia) || distancia < 0.0f || distancia >= SIN_CAMINO)
        distancia = std::isfinite(recta) && recta >= 0.0f ? recta : 0.0f;
    const int32_t c = std::max(columnas, 1);
    // The rows behind the first member, (miembros - 1) / c rounded up: 5 members in 2 columns give
    // (5 + 2 - 2) / 2 = 2, and a single member in one column gives 0. The outer max matters for 0
    // members in 1 column, where the formula gives -1 and the next line would divide by zero.
    const int32_t filas = std::max((std::max(miembros, 0) + c - 2) / c, 0);
    // Longer distances raise the factor and more rows lower it. A distance of 200 with 2 rows
    // gives 150 / 3 = 50 before the clamp. From 52 down, the numerator stays at 2.
    const float factor = std::max(distancia - 50.0f, 2.0f) / float(filas + 1);
    return std::clamp(factor, FACTOR_MINIMO, FACTOR_MAXIMO);
}

CBicho* AUDetenido::GetPuntoDetencion(int32_t n) {
    CMundo* mundo = GetMundo();
    if (!mundo || n < 0) return nullptr;
    // Entries count from 1 and the first that exists with object type 0 wins: for n = 3 it tries
    // PUNTO_DETENCION_3_1, then PUNTO_DETENCION_3_2 and so on. A missing number is skipped and
    // doesn't end the search.
    for (int32_t k = 1; k <= MAX_PUNTOS_ENTRADA; ++k) {
        char nombre[48];
        // The longest name, with two ten-digit numbers, takes 37 characters and the terminator, so
        // 48 bytes are enough.
        std::snprintf(nombre, sizeof nombre, "PUNTO_DETENCION_%d_%d", int(n), int(k));
        CBicho* b = mundo->FindBicho(nombre);
        if (b && b->GetTipoObjeto() == 0) return b;
    }
    return nullptr;
}

void AUDetenido::Limpia() {
    // Only this action's own fields are reset. The unit's flag words keep their bits, so whoever
    // calls this must change those first if needed.
    m_fase = FASE_LIBRE;
    m_anguloFinal = 0;
    m_pPatrulla.Clear();
    std::memset(m_nombrePatrulla, 0, sizeof m_nombrePatrulla);
}

int32_t AUDetenido::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

bool AUDetenido::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho || !m_pCompor) return CAccionUsuario::RecibeMensaje(codigo, datos);
    switch (codigo) {
    case MSG_ARRESTADO: {
        // A cast from void* makes no pointer adjustment, so the sender must pass the address as a
        // CReceptorMensajes* and not as a pointer to a derived class. End uses it to take the unit
        // out of the patrol.
        m_pPatrulla.Set(static_cast<CReceptorMensajes*>(datos));
        std::memset(m_nombrePatrulla, 0, sizeof m_nombrePatrulla);
        // Swaps the free bit for the held one in a single write and leaves the word's other bits
        // alone. End does the reverse swap.
        m_pBicho->Flags(PALABRA_SITUACION) = (m_pBicho->GetFlags(PALABRA_SITUACION) & ~SITUACION_LIBRE) | SITUACION_DETENIDO;
        m_fase = FASE_QUIETO;
        plat::Traza("AUDetenido: %s queda detenido", m_pBicho->GetNombre());
        return true;
    }
    case MSG_SOLTADO:
        End(FIN_PROPIO);
        return true;
    case MSG_A_DETENCION: {
        // The number of the detention spot travels in the pointer value itself. It is checked
        // against the int32_t range before narrowing, so an oversized value finds no spot instead
        // of wrapping round to a valid one.
        const intptr_t n = reinterpret_cast<intptr_t>(datos);
        CBicho* punto = n >= INT32_MIN && n <= INT32_MAX ? GetPuntoDetencion(int32_t(n)) : nullptr;
        if (!punto || !punto->GetSector()) {
            plat::Traza("AUDetenido: %s no tiene punto de detencion %d", m_pBicho->GetNombre(), int32_t(n));
            // Without a spot that has a sector there is nowhere to hold the unit. Ending with
            // FIN_OTRA_ORDEN makes End give a held unit its free bit back, unless it is just
            // getting up.
            End(FIN_OTRA_ORDEN);
            return true;
        }
        // Seated there: held at the spot, out of the free units, and offered to his rescuers.
        m_pBicho->Flags(PALABRA_CONTROL) |= CONTROL_DETENIDO;
        m_pBicho->Flags(PALABRA_SITUACION) &= ~SITUACION_LIBRE;
        m_pBicho->Flags(PALABRA_ESTADO) |= ESTADO_EN_DETENCION;
        m_pBicho->Flags(PALABRA_INTERACCION) |= INTERACCION_DETENIDO;
        m_pCompor->GoToPunto(punto->GetPosicion(), punto->GetSector(), 0, 0);
        m_fase = FASE_A_DETENCION;
        plat::Traza("AUDetenido: %s va al punto de detencion %s", m_pBicho->GetNombre(), punto->GetNombre());
        return true;
    }
    case MSG_PARA:
        m_pCompor->StopMovimiento();
        m_fase = FASE_QUIETO;
        return true;
    case MSG_PREGUNTA_QUIETO:
        // The answer goes back through the pointer, and it is 1 only in FASE_QUIETO. A unit that
        // isn't held at all, in FASE_LIBRE, also answers 0.
        if (datos) *static_cast<uint8_t*>(datos) = m_fase == FASE_QUIETO ? 1 : 0;
        return true;
    case MSG_ANDA_EN_COLUMNA: {
        const auto* lugar = static_cast<const CLugar*>(datos);
        if (!lugar) return true;
        const float* p = m_pBicho->GetPosicion();
        // The fallback for FactorVelocidadColumna when the path length is unusable; it is measured
        // in plan, without height. With 1 member and 1 column there are no rows to divide by, so a
        // path of 53 gives 53 - 50 = 3 before the clamp.
        const float recta = std::hypot(lugar->pos[0] - p[0], lugar->pos[1] - p[1]);
        const float factor =
            FactorVelocidadColumna(m_pCompor->GetDistanciaCamino(lugar->pos, lugar->sector), recta, 1, 1);
        m_pCompor->GoToPuntoVelocidad(lugar->pos, lugar->sector, factor);
        m_fase = FASE_EN_COLUMNA;
        plat::Traza("AUDetenido: %s anda en la columna a %.2f", m_pBicho->GetNombre(), double(factor));
        return true;
    }
    case MSG_ANDA_Y_GIRA: {
        const auto* lugar = static_cast<const CLugarGiro*>(datos);
        if (!lugar) return true;
        // Kept in a field because the turn comes later: Tick reads it once the walk has arrived.
        m_anguloFinal = lugar->angulo;
        m_pCompor->GoToPuntoVelocidad(lugar->pos, lugar->sector, 3.5f);
        m_fase = FASE_A_GIRO;
        return true;
    }
    case MSG_LIBERADO:
        m_pCompor->PlayAnimacion(IndexOfAnimacion("LEVANTARSE_DE_AUTODETENIDO"));
        m_fase = FASE_LEVANTANDOSE;
        plat::Traza("AUDetenido: %s queda libre", m_pBicho->GetNombre());
        return true;
    default:
        return CAccionUsuario::RecibeMensaje(codigo, datos);
    }
}

void AUDetenido::Tick() {
    PreTick();
    if (m_fase == FASE_LIBRE || !m_pCompor) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_EN_COLUMNA:
        // Arriving and failing both lead to FASE_QUIETO, so a sender of MSG_PREGUNTA_QUIETO gets a
        // 1 either way and doesn't wait for a unit that can't arrive.
        if (mov == GESTOR_CUMPLIDO || mov == GESTOR_FALLADO) {
            m_pCompor->StopMovimiento();
            m_fase = FASE_QUIETO;
        }
        return;
    case FASE_A_DETENCION:
        if (mov == GESTOR_CUMPLIDO) {
            m_pCompor->PlayAnimacion(IndexOfAnimacion("AUTODETENERSE"));
            m_fase = FASE_SENTANDOSE;
        } else if (mov == GESTOR_FALLADO) {
            // A spot that can't be reached frees the unit, because End restores the free bit for
            // this mode.
            End(FIN_OTRA_ORDEN);
        }
        return;
    case FASE_A_GIRO:
        if (mov == GESTOR_CUMPLIDO) {
            m_pCompor->TurnToAngulo(m_anguloFinal);
            m_fase = FASE_GIRANDO;
        } else if (mov == GESTOR_FALLADO) {
            m_pCompor->StopMovimiento();
            m_fase = FASE_QUIETO;
        }
        return;
    case FASE_GIRANDO:
        if (mov == GESTOR_CUMPLIDO || mov == GESTOR_FALLADO) {
            m_pCompor->StopMovimiento();
            m_fase = FASE_QUIETO;
        }
        return;
    case FASE_SENTANDOSE:
    case FASE_LEVANTANDOSE:
        // Both animations close with FIN_PROPIO, for which End leaves the situation bits as they
        // are, so a unit that has just sat down stays held.
        if (m_pCompor->GetEstadoAnimacion() != 1) End(FIN_PROPIO);
        return;
    default:
        return;
    }
}

void AUDetenido::End(int32_t modo) {
    // The column closes up behind a unit that leaves it, unless he got up freed, which the patrol that
    // freed him already knows; a run order leaves him in it.
    if (m_pBicho && m_fase != FASE_LIBRE && modo != FIN_ORDEN_CORRER && (modo == FIN_MUERTE || m_fase != FASE_LEVANTANDOSE))
        if (auto* patrulla = dynamic_cast<CPatrullaSoldados*>(m_pPatrulla.Get()))
            patrulla->QuitarMiembro(m_pBicho);
    if (m_pBicho && m_pCompor && m_fase != FASE_LIBRE) {
        if (modo == FIN_PROPIO && m_fase == FASE_LEVANTANDOSE) m_pCompor->StopAnimacion();
        // Only another order or a teleport turns a held unit back into a free one here, and not
        // while it is getting up. The other modes leave the word untouched.
        if ((modo == FIN_OTRA_ORDEN || modo == FIN_TELETRANSPORTE) && m_fase != FASE_LEVANTANDOSE) {
            m_pBicho->Flags(PALABRA_SITUACION) =
                (m_pBicho->GetFlags(PALABRA_SITUACION) & ~SITUACION_DETENIDO) | SITUACION_LIBRE;
        }
        plat::Traza("AUDetenido: %s deja la detencion (modo %d)", m_pBicho->GetNombre(), modo);
    }
    Limpia();
}

void AUDetenido::TakeResultado(InfoManejable* info) {
    // A unit already held isn't offered for detention again; the offer needs FASE_LIBRE and one of
    // the movement modes listed below.
    if (!info || !m_pBicho || m_fase != FASE_LIBRE) return;
    switch (m_pBicho->m_modoMovimiento) {
    case 1: case 11: case 13: case 16: case 17: case 18: case 24: case 26: case 28: case 29: case 34:
        info->bloque.flagsEstado2 |= ESTADO2_DETENIBLE;
        break;
    default:
        break;
    }
}

int32_t AUDetenido::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The saved order is phase, angle, patrol name. The phase is checked after all three have been
    // read, and a value outside FASE_LIBRE to FASE_LEVANTANDOSE discards the record.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeU32(bEscribe, &m_anguloFinal, flujo) != 0 ||
        SerializeDatos(flujo, bEscribe, m_nombrePatrulla, int32_t(sizeof m_nombrePatrulla)) != 0 ||
        (!bEscribe && (m_fase < FASE_LIBRE || m_fase > FASE_LEVANTANDOSE))) {
        if (!bEscribe) plat::Traza("AUDetenido: registro no valido en la partida");
        Limpia();
        return 1;
    }
    // The name is saved as raw bytes, so a loaded one may lack its terminator; forcing it keeps
    // later string reads inside the buffer.
    m_nombrePatrulla[sizeof m_nombrePatrulla - 1] = 0;
    return 0;
}

// --- interrogation ------------------------------------------------------------------------------------

bool AUInterrogar::IsInterrogable(const CBicho* b) {
    // The enemy test is made against side 0 and not against the interrogating unit, which is why
    // no unit is passed in. A null entity is simply not interrogable.
    return b && !(b->GetFlags(11) & EST_INACTIVO) && (GetBitsInteraccion(b) & INTERACCION_INTERROGABLE) &&
           IsBandoEnemigo(0, b->GetBandoActual());
}

void AUInterrogar::Limpia() {
    // The question code isn't reset here, so Attach keeps it. Load and a loading Serialize set it
    // to zero themselves.
    m_fase = FASE_INICIAL;
    m_interrogado.Set(nullptr);
    m_bRespondida = 0;
}

int32_t AUInterrogar::Load(CNodoEtiqueta* nodo) {
    Limpia();
    m_pregunta = 0;
    if (CAccionUsuario::Load(nodo) != 0) return 1;
    if (nodo) m_pregunta = LeeCodigo(nodo, "PREGUNTA");
    return 0;
}

int32_t AUInterrogar::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

bool AUInterrogar::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pCompor || !m_pBicho) return false;
    switch (orden->Verbo) {
    case V_INTERROGA_A_BICHO: {
        CBicho* b = orden->GetRef<CBicho>(0);
        m_interrogado.Set(b);
        // The order of the tests matters: a target that can't be interrogated is refused before
        // any walk starts. VaAUnidad returns nonzero when neither handling point can be walked to.
        if (!IsInterrogable(b) || VaAUnidad(m_pCompor, b, orden->Correr == 1 ? 1 : 0) != 0) {
            plat::Traza("AUInterrogar: %s no puede interrogar a %s", m_pBicho->GetNombre(), Nombre(b));
            Fail(m_pBicho, VOZ_NEGACION);
            End(FIN_PROPIO);
            return true;
        }
        m_fase = FASE_YENDO;
        Finish(m_pBicho, VOZ_EMPEZAR);
        plat::Traza("AUInterrogar: %s va a interrogar a %s", m_pBicho->GetNombre(), b->GetNombre());
        return true;
    }
    case V_DEJA_DE_IR:
        // With a posture mode other than 0 the action ends at once. Otherwise a unit on its way
        // brakes first, and Tick ends the action when the movement is no longer under way.
        if (m_pCompor->GetModoPostura() != 0) {
            End(FIN_PROPIO);
        } else if (m_fase == FASE_YENDO || m_fase == FASE_ANDANDO) {
            m_pCompor->FrenaMovimiento();
            m_fase = FASE_FRENANDO;
        }
        return true;
    case V_DEJA_DE_INTERROGAR:
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        End(FIN_PROPIO);
        return true;
    case V_PREGUNTA_A_BICHO: {
        m_pCompor->SetOcupado(1);
        // Read from here and not from m_interrogado, which End has already cleared by the time the
        // question is put. Without an interrogation nothing is asked.
        CBicho* i = m_enInterrogatorio.Get();
        if (!i) return true;
        // The receiver writes its answer into this local while RecibeMensaje runs, so it mustn't
        // keep the pointer. The answer starts at 0, so a unit that ignores the message counts as
        // not answering.
        CPregunta p{m_pBicho, m_pregunta, 0};
        i->RecibeMensaje(MSG_PREGUNTA, &p);
        if (p.respuesta == 1) {
            // The question's own code is sent as the event. m_bRespondida isn't set here but in
            // RecibeMensaje, when a MSG_EVENTO with that code arrives.
            if (ISeccionesScript* g = Guion()) g->SendEvento(m_pregunta);
            plat::Traza("AUInterrogar: %s responde a %s", i->GetNombre(), m_pBicho->GetNombre());
        } else {
            plat::Traza("AUInterrogar: %s no responde a %s", i->GetNombre(), m_pBicho->GetNombre());
        }
        return true;
    }
    default:
        return false;
    }
}

void AUInterrogar::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO || m_fase == FASE_INICIAL) return;
    CBicho* b = m_interrogado.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        // Checked on each tick of the walk, so a target that becomes inactive or changes sides
        // ends it early. It also covers a null b before the branch below dereferences it.
        if (!IsInterrogable(b) || mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            m_pCompor->StopMovimiento();
            m_pCompor->TurnToPunto(b->GetPosicion());
            m_fase = FASE_GIRANDO;
        }
        return;
    case FASE_GIRANDO:
        if (!IsInterrogable(b) || mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            b->RecibeMensaje(MSG_INTERROGA, m_pBicho);
            // Stored before End, which clears only m_interrogado. The action ends here and frees
            // the unit, although the interrogation itself has just begun.
            m_enInterrogatorio.Set(b);
            plat::Traza("AUInterrogar: %s interroga a %s", m_pBicho->GetNombre(), b->GetNombre());
            End(FIN_PROPIO);
        }
        return;
    case FASE_ANDANDO:
    case FASE_FRENANDO:
        if (mov != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        return;
    default:
        return;
    }
}

bool AUInterrogar::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_EVENTO) return CAccionUsuario::RecibeMensaje(codigo, datos);
    // The event's code travels in the pointer value. With question 7, event 7 sets the flag and
    // event 8 doesn't; a question of 0 means none and never matches. The message is accepted in
    // either case.
    if (m_pregunta && uint32_t(reinterpret_cast<uintptr_t>(datos)) == m_pregunta) m_bRespondida = 1;
    return true;
}

void AUInterrogar::End(int32_t /*modo*/) {
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    // m_bRespondida and m_enInterrogatorio are kept on purpose of use: the first decides whether
    // the question is still offered, the second is needed by the question order.
    m_interrogado.Set(nullptr);
    m_fase = FASE_QUIETO;
}

void AUInterrogar::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    // The question stays on offer until its event has arrived once.
    if (!m_bRespondida) info->bloque.flagsEstado2 |= ESTADO2_PREGUNTA;
}

int32_t AUInterrogar::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Limpia();
        m_pregunta = 0;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The saved order is phase, question, answered flag, target. The phase is checked before the
    // target is read, and 4 is refused although it lies within the range.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeU32(bEscribe, &m_pregunta, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bRespondida, flujo) != 0 ||
        (!bEscribe && (m_fase < FASE_INICIAL || m_fase > FASE_FRENANDO || m_fase == 4)) ||
        SerializeRefBichoReferencia(bEscribe, &m_interrogado, flujo) != 0) {
        if (!bEscribe) plat::Traza("AUInterrogar: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}

// --- freeing captives ------------------------------------------------------------------------------------

bool AULiberarChusma::IsPreso(const CBicho* unidad, const CBicho* preso) {
    // Depends on the unit as well as on the captive, as only a friend can be freed. Both null
    // cases give false, so callers can pass an emptied reference.
    return unidad && preso && (GetBitsInteraccion(preso) & INTERACCION_CHUSMA) && IsBichoAmigo(unidad, preso);
}

int32_t AULiberarChusma::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    m_preso.Set(nullptr);
    return CAccionUsuario::Load(nodo);
}

bool AULiberarChusma::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pCompor || !m_pBicho) return false;
    if (orden->Verbo == V_DEJA_DE_IR) {
        End(FIN_PROPIO);
        return true;
    }
    if (orden->Verbo != V_LIBERACHUSMA) return false;
    CBicho* p = orden->GetRef<CBicho>(0);
    // Repeating the order during the freeing animation is ignored; otherwise the walk would start
    // again and the captive would be sent a second MSG_LIBERADO.
    if (m_fase == FASE_LIBERANDO && p == m_preso.Get()) return true;
    if (m_fase == FASE_LIBERANDO) m_pCompor->StopAnimacion();
    if (!IsPreso(m_pBicho, p) || VaAUnidad(m_pCompor, p, orden->Correr == 1 ? 1 : 0) != 0) {
        plat::Traza("AULiberarChusma: %s no puede liberar a %s", m_pBicho->GetNombre(), Nombre(p));
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    // Recorded only once the walk has started, so a refused order never stores its target.
    m_preso.Set(p);
    m_pCompor->SetOcupado(1);
    m_fase = FASE_YENDO;
    Finish(m_pBicho, VOZ_EMPEZAR);
    return true;
}

void AULiberarChusma::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CBicho* p = m_preso.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        // The captive is tested on arrival and not during the walk, unlike in AUInterrogar. Past
        // this branch, p is known not to be null.
        if (mov == GESTOR_FALLADO || (mov == GESTOR_CUMPLIDO && !IsPreso(m_pBicho, p))) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            const float* a = m_pBicho->GetPosicion();
            const float* b = p->GetPosicion();
            // The direction from the unit to the captive: an offset of (10, 10) gives atan2(10,
            // 10), a quarter of pi in radians, which is then converted to the angle format that
            // TurnToAngulo takes.
            m_pCompor->TurnToAngulo(AnguloDesdeRadianes(float(std::atan2(double(b[1] - a[1]), double(b[0] - a[0])))));
            m_fase = FASE_GIRANDO;
        }
        return;
    case FASE_GIRANDO:
        if (mov == GESTOR_FALLADO || (mov == GESTOR_CUMPLIDO && !IsPreso(m_pBicho, p))) {
            End(FIN_PROPIO);
        } else if (mov == GESTOR_CUMPLIDO) {
            // Sent before the unit's own animation starts, so cutting that animation short doesn't
            // take the freeing back.
            p->RecibeMensaje(MSG_LIBERADO, nullptr);
            m_pCompor->PlayAnimacion(IndexOfAnimacion("LIBERAR"));
            plat::Traza("AULiberarChusma: %s libera a %s", m_pBicho->GetNombre(), p->GetNombre());
            m_fase = FASE_LIBERANDO;
        }
        return;
    case FASE_LIBERANDO:
        if (m_pCompor->GetEstadoAnimacion() != 1) {
            // The voice is played only when the animation runs out by itself; End stays silent
            // when something else cuts it off.
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            End(FIN_PROPIO);
        }
        return;
    default:
        End(FIN_PROPIO);
        return;
    }
}

void AULiberarChusma::End(int32_t modo) {
    if (m_pCompor) {
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
        // A unit whose movement mode is SITUACION_TUMBADO keeps its occupied mark, and any other
        // loses it.
        if (!m_pBicho || m_pBicho->m_modoMovimiento != SITUACION_TUMBADO) m_pCompor->SetOcupado(0);
        m_pCompor->StopMovimiento();
    }
    m_fase = FASE_QUIETO;
    m_preso.Set(nullptr);
}

void AULiberarChusma::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    info->bloque.flagsEstado2 |= ESTADO2_LIBERA;
}

int32_t AULiberarChusma::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_preso.Set(nullptr);
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // The phase is range-checked before the reference is read, so a bad record is dropped without
    // looking up its captive.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_LIBERANDO)) ||
        SerializeRefBichoReferencia(bEscribe, &m_preso, flujo) != 0) {
        if (!bEscribe) plat::Traza("AULiberarChusma: registro no valido en la partida");
        m_fase = FASE_QUIETO;
        m_preso.Set(nullptr);
        return 1;
    }
    return 0;
}
