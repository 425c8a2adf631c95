// The player unit's messages and orders: which verbs the behaviour carries out itself, how an order
// reaches, queues behind or replaces the running user action, and the trace lines every order leaves.
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/AccionesUsuario/TiposAccion.h"
#include "Juego/Contratos/VozBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InventarioUsuario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Ordenes/GrabacionOrden.h"
#include "Juego/UtilesCompor/Unidad/MarcosUnidad.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"
#include "utils/Geometria/AnguloBinario.h"

#include <cmath>
#include <cstdio>

namespace {

// RunOrden sifts an order in steps: unknown verbs, hand-overs, the dead, captives, then verbs with
// a handler of their own. What remains goes to RunOrdenAccion, which offers it to the running
// action and otherwise replaces that action, queues the order or drops it. One action runs at a
// time in m_pAccionActual, and m_ordenEnCola holds a single waiting order that OnAccionTerminada
// starts. m_verboEnCurso and m_ticksEnCurso tie the running order to its closing trace line, so
// they have to change together with the action.
bool IsVerboDisparo(int32_t v) {
    return v == 5 || v == 6 || v == 8 || v == 9 || v == 11 || v == 12 || (v >= 17 && v <= 19) ||
           (v >= 150 && v <= 152) || (v >= 210 && v <= 212) || (v >= 219 && v <= 221) ||
           (v >= 229 && v <= 231) || (v >= 320 && v <= 322);
}

// The fire action of a weapon kind; 0 for a kind without one.
int32_t TipoAccionArma(int32_t arma, bool conFranco) {
    switch (arma) {
    case CArmaEnMano::ARMA_PISTOLA:
        return 3;
    case CArmaEnMano::ARMA_RIFLECORTO:
        return 67;
    case 13:
        // Kind 13 shoots only for a caller that asks for it: DisparoDirecto passes true, while
        // FindAccionOrden passes false and gets 0, which means no action.
        return conFranco ? 38 : 0;
    case CArmaEnMano::ARMA_BAZOOKA:
        return 39;
    case CArmaEnMano::ARMA_METRALLETA:
        return 64;
    case CArmaEnMano::ARMA_ARPON:
        return 60;
    case CArmaEnMano::ARMA_SUBFUSIL:
        return 68;
    default:
        return 0;
    }
}

// Covers the types TipoAccionArma can return, plus 37. A fire action added there has to be added
// here too, or DisparoDirecto will not hand a new target to it while it runs.
bool IsTipoDisparo(int32_t tipo) {
    return tipo == 3 || tipo == 37 || tipo == 38 || tipo == 39 || tipo == 60 || tipo == 64 || tipo == 67 ||
           tipo == 68;
}

// Writes the weapon kind only when it returns true, so the caller's value survives for any other
// verb.
bool IsVerboDesenfunda(int32_t v, int32_t* arma) {
    switch (v) {
    case V_DESENFUNDA_PISTOLA:
        *arma = CArmaEnMano::ARMA_PISTOLA;
        return true;
    case V_DESENFUNDA_BAZOOKA:
        *arma = CArmaEnMano::ARMA_BAZOOKA;
        return true;
    case V_DESENFUNDA_ARPON:
        *arma = CArmaEnMano::ARMA_ARPON;
        return true;
    case V_DESENFUNDA_METRALLETA:
        *arma = CArmaEnMano::ARMA_METRALLETA;
        return true;
    case V_DESENFUNDA_RIFLECORTO:
        *arma = CArmaEnMano::ARMA_RIFLECORTO;
        return true;
    case V_DESENFUNDA_SUBFUSIL:
        *arma = CArmaEnMano::ARMA_SUBFUSIL;
        return true;
    default:
        return false;
    }
}

// The order's target as the trace shows it: a point with its sector, a unit, or nothing.
void DescribeObjetivo(const COrdenBicho& o, char* texto, size_t tam) {
    // An unknown verb has no record and counts as argument type 0, which prints a dash. That
    // matters because RunOrden traces the order before it checks the verb.
    const CVerboOrden* v = CVerboOrden::Get(o.Verbo);
    const int32_t tipo = v ? v->tipoArgumento : 0;
    if (tipo == 1) {
        int32_t numero = -1, escenario = -1;
        // Point orders keep the coordinates in arguments 0 to 2 and the sector in 3. Without a
        // sector the text reads -1/-1.
        if (CSector* s = o.GetRef<CSector>(3)) GetServiciosMundo()->GetRefSector(s, &numero, &escenario);
        const CPunto3D p = o.GetPunto(0);
        std::snprintf(texto, tam, "(%.1f, %.1f, %.1f) sector %d/%d", double(p.x), double(p.y), double(p.z),
                      numero, escenario);
    } else if (tipo == 2 || tipo == 13 || tipo == 14 || tipo == 15 || tipo == 18) {
        const CBicho* b = o.GetRef<CBicho>(0);
        std::snprintf(texto, tam, "%s", b ? b->GetNombre() : "-");
    } else {
        std::snprintf(texto, tam, "-");
    }
}

} // namespace

void ComporUsuario::TrazaToma(const COrdenBicho& orden) {
    char objetivo[96];
    // Longer text is cut to the buffer by snprintf, never written past it.
    DescribeObjetivo(orden, objetivo, sizeof(objetivo));
    plat::Traza("ORDEN %s: toma %s a %s%s", m_pBicho ? m_pBicho->GetNombre() : "?",
                CVerboOrden::GetNombre(orden.Verbo), objetivo, orden.Correr ? " corriendo" : "");
}

// Ticks are given only for the verb in course. If a walk has run 40 ticks and a different verb is
// rejected, the rejected one is traced with 0 and the walk keeps its count.
void ComporUsuario::TrazaFin(int32_t verbo, const char* resultado, int32_t codigo) {
    if (!m_pBicho) return;
    const float* p = m_pBicho->GetPosicion();
    plat::Traza("ORDEN %s: fin %s %s (%d) en (%.1f, %.1f, %.1f) tras %d ticks", m_pBicho->GetNombre(),
                CVerboOrden::GetNombre(verbo), resultado, codigo, double(p[0]), double(p[1]), double(p[2]),
                verbo == m_verboEnCurso ? m_ticksEnCurso : 0);
}

// Clearing the verb afterwards keeps an order from being closed twice. With no verb in course, as
// during an internal action, nothing is written.
void ComporUsuario::TrazaFinEnCurso(const char* resultado, int32_t codigo) {
    if (!m_verboEnCurso) return;
    TrazaFin(m_verboEnCurso, resultado, codigo);
    m_verboEnCurso = 0;
}

int32_t ComporUsuario::GetClaseOrden(const COrdenBicho& orden) {
    // The class goes to the running action's End as the reason for stopping it, and to the
    // aggressive mode's filter. Shots count as running even when the order does not ask to run.
    return orden.Correr == 1 || IsVerboDisparo(orden.Verbo) ? FIN_ORDEN_CORRER : FIN_OTRA_ORDEN;
}

void ComporUsuario::RunOrden(const COrdenBicho& orden) {
    // Kept before any check, so a rejected order also becomes the last one.
    m_ultimaOrden = orden;
    TrazaToma(orden);
    if (!CVerboOrden::Get(orden.Verbo)) {
        TrazaFin(orden.Verbo, "rechazada", 1);
        return;
    }
    // Hand-overs and the being-examined marks are the inventory's, also on a dead unit.
    if (IsVerboEntrega(orden.Verbo)) {
        const int32_t r = RunVerboInventario(*this, orden);
        // RunVerboInventario answers 0 when the verb was carried out and 1 when it was not.
        TrazaFin(orden.Verbo, r == 0 ? "hecha" : "sin efecto", r);
        return;
    }
    if (IsMuertoOInconsciente()) {
        TrazaFin(orden.Verbo, "rechazada", 1);
        return;
    }
    switch (orden.Verbo) {
    case V_TELETRANSPORTATE_A_PUNTO:
        // Handled ahead of the captivity check, because a teleport is allowed to a tied unit and
        // itself clears the bits that check looks at.
        Teletransporta(orden);
        return;
    case V_LANZA_EVENTO:
        // The script's event sending belongs to the script; the order is carried out as a notice.
        TrazaFin(orden.Verbo, "hecha", 0);
        return;
    default:
        break;
    }
    // A tortured or tied unit takes no other order.
    if (m_pBicho->GetFlags(4) & (0x4u | 0x20u)) {
        TrazaFin(orden.Verbo, "rechazada", 1);
        return;
    }
    int32_t arma = 0;
    switch (orden.Verbo) {
    case V_DISPARA_A_BICHO_RAW:
    case V_DISPARA_A_DUMMY_RAW:
    case V_DISPARA_A_POSICION_RAW:
        DisparoDirecto(orden);
        return;
    case V_DEJA_DE_EXAMINAR: {
        // The exchange is over for the owner's every unit, whoever closes it.
        const CPropietariosRed& red = GetPropietariosRed();
        if (red.IsRed()) DesbloqueaUnidadesJugador(red.GetPropietario(m_pBicho->GetNombre()));
        const int32_t tipo = m_pAccionActual ? m_pAccionActual->GetTipo() : 0;
        // The order reaches an action when the unit is examining or sticking to someone, or when
        // it has no action and is not in aggressive mode. Otherwise a running action is left
        // undisturbed and only the mark is removed.
        if (tipo == FindTipoAccion("AUExaminar") || tipo == FindTipoAccion("AUPegarseABicho") ||
            (!m_pAccionActual && !IsModoAgresivo())) {
            RunOrdenAccion(orden);
            return;
        }
        m_pBicho->Flags(11) &= ~0x1000000u;  // the being-examined mark, in the condition word
        TrazaFin(orden.Verbo, "hecha", 0);
        return;
    }
    case V_CURATE_DESDE_INVENTARIO:
    case V_ABRE_INVENTARIO: {
        // Unlike the hand-overs above, healing and opening the inventory come after the checks, so
        // a dead or captive unit cannot do them.
        const int32_t r = RunVerboInventario(*this, orden);
        TrazaFin(orden.Verbo, r == 0 ? "hecha" : "sin efecto", r);
        return;
    }
    case V_MODO_AGRESIVO:
    case V_MODO_AGRESIVO_PONER:
    case V_MODO_AGRESIVO_QUITAR:
        RunVerboAgresivo(orden);
        return;
    case V_AGACHATE:
    case V_LEVANTATE:
    case V_AGACHA_LEVANTA:
        // The unit's own posture action has priority; the movement manager serves units that have
        // none.
        if (!FindAccionOrden(orden)) {
            CambiaPosturaPorOrden(orden);
            return;
        }
        RunOrdenAccion(orden);
        return;
    default:
        if (IsModoAgresivo() && IsVerboDesenfunda(orden.Verbo, &arma)) {
            // In aggressive mode a draw verb starts no action. The wanted weapon is remembered in
            // any case, and the change is made only if another one, or none, is in hand.
            m_guardados.armaModo = arma;
            if (!m_pArma || m_pArma->GetArmaActual() != arma) CambiaArmaAgresivo(arma);
            TrazaFin(orden.Verbo, "hecha", 0);
            return;
        }
        RunOrdenAccion(orden);
        return;
    }
}

// Raw fire: the weapon in hand decides which action shoots.
void ComporUsuario::DisparoDirecto(const COrdenBicho& orden) {
    if (!m_pAccionActual) {
        CAccionUsuario* a = nullptr;
        if (m_pArma) {
            // The weapon change comes before the weapon is read, since the action is chosen by
            // what is in hand afterwards.
            m_pArma->CambiaArma();
            a = FindAccionTipo(TipoAccionArma(m_pArma->GetArmaActual(), true));
        }
        if (!a) {
            TrazaFin(orden.Verbo, "sin accion", 0);
            return;
        }
        m_tipoUltimaAccion = a->GetTipo();
        StartAccion(a, orden);
        return;
    }
    if (IsTipoDisparo(m_pAccionActual->GetTipo())) {
        // A fire action already running is offered the new target instead of being restarted.
        const bool tomada = m_pAccionActual->OnNuevaOrden(&orden);
        if (tomada) {
            // The old order must be closed before the verb and ticks are overwritten, or its
            // closing line would carry the new order's name and a count of zero.
            TrazaFinEnCurso("sustituida", 0);
            m_verboEnCurso = orden.Verbo;
            m_ticksEnCurso = 0;
        } else {
            TrazaFin(orden.Verbo, "descartada", 0);
        }
        return;
    }
    // Some other action is running, so the usual rules on taking, interrupting or queueing apply.
    RunOrdenAccion(orden);
}

CAccionUsuario* ComporUsuario::FindAccionTipo(int32_t tipo) const {
    // Zero is the "no action" answer of the type lookups, so their result can be passed straight
    // in. Null also comes back for a type this unit does not have.
    if (tipo <= 0) return nullptr;
    for (CAccionUsuario* a : m_acciones)
        if (a->GetTipo() == tipo) return a;
    return nullptr;
}

CAccionUsuario* ComporUsuario::FindAccionOrden(const COrdenBicho& orden) const {
    // The verb table decides first. The raw fire verbs missing from it are settled by the weapon
    // in hand, and their test is a range that relies on the three verbs having consecutive values.
    int32_t tipo = GetTipoAccionVerbo(orden.Verbo);
    if (tipo == 0 && orden.Verbo >= V_DISPARA_A_BICHO_RAW && orden.Verbo <= V_DISPARA_A_POSICION_RAW &&
        m_pArma)
        tipo = TipoAccionArma(m_pArma->GetArmaActual(), false);
    return FindAccionTipo(tipo);
}

// Decides what becomes of an order when an action may already be running. The active action is
// asked first; if it declines, the order is discarded, queued or started in its place.
void ComporUsuario::RunOrdenAccion(const COrdenBicho& orden) {
    const int32_t modo = GetClaseOrden(orden);
    if (IsMuertoOInconsciente()) {
        TrazaFin(orden.Verbo, "rechazada", 1);
        return;
    }
    // Any answer but 0 from the filter ends the handling here.
    if (IsModoAgresivo() && FiltraOrdenAgresivo(orden, modo) != 0) return;
    CAccionUsuario* a = FindAccionOrden(orden);
    m_tipoUltimaAccion = a ? a->GetTipo() : 0;
    CAccionUsuario* c = m_pAccionActual;
    if (c && c->IsActiva()) {
        // Saved before the action sees the order, so the closing line names the verb that was in
        // course until then.
        const int32_t verboAnterior = m_verboEnCurso;
        if (c->OnNuevaOrden(&orden)) {
            // The running action took it: the order it carried gives way to this one.
            if (verboAnterior) TrazaFin(verboAnterior, "sustituida", 0);
            m_verboEnCurso = orden.Verbo;
            m_ticksEnCurso = 0;
            // Taking the order may also finish the action, as with an order to stop. The slot is
            // then freed and the unit marked idle here.
            if (!c->IsActiva()) {
                TrazaFinEnCurso(c->GetResultado() == CAccionUsuario::RESULTADO_FALLIDO ? "fallida" : "hecha",
                                c->GetResultadoFin());
                m_pAccionActual = nullptr;
                MarcaOcioso(true);
            }
            return;
        }
        // An action that has just declined the order cannot be replaced by itself, and without an
        // action for the verb there is nothing to put in its place.
        if (!a || a == c) {
            TrazaFin(orden.Verbo, "descartada", 0);
            return;
        }
        // An action that can't be interrupted yields only to a running V_VETE_A_PUNTO, and only if
        // it allows that. Any other V_VETE_A_PUNTO waits in the queue, where a newer one pushes
        // out the older: of two walks ordered in turn, the second is the one carried out. Other
        // verbs are discarded.
        if (!c->IsInterrumpible()) {
            const bool correr =
                orden.Verbo == V_VETE_A_PUNTO && orden.Correr == 1 && c->IsInterrumpiblePorCarrera();
            if (!correr) {
                if (orden.Verbo == V_VETE_A_PUNTO) {
                    if (m_ordenEnCola.Verbo) TrazaFin(m_ordenEnCola.Verbo, "sustituida", 0);
                    m_ordenEnCola = orden;
                    plat::Traza("ORDEN %s: en cola %s", m_pBicho->GetNombre(),
                                CVerboOrden::GetNombre(orden.Verbo));
                } else {
                    TrazaFin(orden.Verbo, "descartada", 0);
                }
                return;
            }
            // The posture change is being cut short, so the busy mark is lifted; while it stands,
            // StartAccionInterna refuses to start anything.
            if (c->GetTipo() == TIPO_AU_CAMBIAR_POSTURA) m_bOcupado = 0;
        }
        c->End(modo);
        // End may leave the action winding down. The order then waits, whatever its verb, until
        // OnAccionTerminada picks it up.
        if (c->IsActiva()) {
            if (m_ordenEnCola.Verbo) TrazaFin(m_ordenEnCola.Verbo, "sustituida", 0);
            m_ordenEnCola = orden;
            return;
        }
        TrazaFinEnCurso("interrumpida", c->GetResultadoFin());
        m_pAccionActual = nullptr;
        // A walk queued earlier is older than this order and must not start after it.
        m_ordenEnCola = COrdenBicho();
        StartAccion(a, orden);
        DespuesOrdenAgresivo(c);
        return;
    }
    // Any action still noted here is no longer active, so the pointer is dropped before a new
    // start.
    m_pAccionActual = nullptr;
    if (a) {
        StartAccion(a, orden);
    } else {
        MarcaOcioso(true);
        TrazaFin(orden.Verbo, "sin accion", 0);
    }
}

// Starts an action for an order and makes it the current one only if it is still active after its
// start. Turning on the spot is the exception: the movement manager does it without an action.
void ComporUsuario::StartAccion(CAccionUsuario* accion, const COrdenBicho& orden) {
    if (orden.Verbo == V_GIRA_SOBRE_TI_MISMO) {
        GiraSobreSiMismo(orden);
        return;
    }
    if (!accion) return;
    if (m_bAnimacion && !IsMuertoOInconsciente()) StopAnimacion();
    m_bAnimacion = 0;
    MarcaOcioso(false);
    if (IsVerboConParadaMotor(orden.Verbo) && m_pBicho && m_pBicho->GetMotor())
        m_pBicho->GetMotor()->StopEspecial();
    // Set before Start because an action can finish inside it, and the closing trace at the end
    // needs this verb with a fresh count.
    m_verboEnCurso = orden.Verbo;
    m_ticksEnCurso = 0;
    accion->Start(&orden);
    if (accion->IsActiva()) {
        m_pAccionActual = accion;
        // An action the player ordered outside a requested mode ends the mode without holstering.
        if (IsModoAgresivo() && !IsAgresivoPedido()) {
            m_guardados.subEstadoAgresivo = AGR_NINGUNO;
            m_guardados.agresivo[0] = 0;
            if (m_pArma) m_pArma->Suelta();
            plat::Traza("AGRESIVO %s: sale", m_pBicho->GetNombre());
        }
        return;
    }
    // Finished or failed inside its start: the order ends here.
    TrazaFinEnCurso(accion->GetResultado() == CAccionUsuario::RESULTADO_FALLIDO ? "fallida" : "hecha",
                    accion->GetResultadoFin());
}

// Starts an action because of a message. Nothing is queued: if the unit is busy, or the running
// action cannot be interrupted or is slow to end, the start is simply lost. A null action is
// accepted, so callers pass FindAccionTipo's result unchecked.
void ComporUsuario::StartAccionInterna(CAccionUsuario* accion, int32_t codigo, void* datos) {
    if (!accion || m_bOcupado) return;
    if (m_bAnimacion && !IsMuertoOInconsciente()) StopAnimacion();
    m_bAnimacion = 0;
    MarcaOcioso(false);
    if (CAccionUsuario* c = m_pAccionActual; c && c->IsActiva()) {
        if (!c->IsInterrumpible()) return;
        c->End(FIN_PROPIO);
        if (c->IsActiva()) return;
        TrazaFinEnCurso("interrumpida", c->GetResultadoFin());
        m_pAccionActual = nullptr;
    }
    // Not an order: nothing of the order trace follows it.
    m_verboEnCurso = 0;
    accion->StartMensaje(codigo, datos);
    if (accion->IsActiva()) m_pAccionActual = accion;
}

// Closes the finished action's order and then either starts the queued order or marks the unit
// idle.
void ComporUsuario::OnAccionTerminada() {
    if (m_pAccionActual)
        TrazaFinEnCurso(m_pAccionActual->GetResultado() == CAccionUsuario::RESULTADO_FALLIDO ? "fallida"
                                                                                             : "terminada",
                        m_pAccionActual->GetResultadoFin());
    m_pAccionActual = nullptr;
    if (m_ordenEnCola.Verbo) {
        // Copied out and the slot emptied before the start. Otherwise the same order would start
        // again when its own action ended.
        const COrdenBicho orden = m_ordenEnCola;
        m_ordenEnCola = COrdenBicho();
        if (CAccionUsuario* a = FindAccionOrden(orden))
            StartAccion(a, orden);
        else
            MarcaOcioso(true);
        return;
    }
    MarcaOcioso(true);
}

void ComporUsuario::EndOrden(CBicho* bicho, int32_t voz) {
    // The voice depends on the death state, but the last order is forgotten in either case.
    if (bicho && GetEstadoMuerte() == 1) PlayVozBicho(bicho, voz);
    m_ultimaOrden = COrdenBicho();
}

void ComporUsuario::Teletransporta(const COrdenBicho& orden) {
    CSector* sector = orden.GetRef<CSector>(3);
    const CPunto3D p = orden.GetPunto(0);
    const float pos[3] = {p.x, p.y, p.z};
    // Without a sector there is no destination: the stage stays at -1 and the teleports below are
    // not even tried, so the order ends as failed.
    const int32_t escenario = sector ? GetServiciosMundo()->GetEscenarioSector(sector) : -1;
    // Inside a vehicle the vehicle goes.
    if (CBicho* padre = m_pBicho->GetPadre()) {
        const bool ok = sector && padre->Teletransporta(pos, padre->GetAngulo(), escenario, sector, 0);
        // The vehicle is told which passenger's order moved it. The passenger's own action, mode
        // and captivity bits are left as they were.
        if (ok) padre->RecibeMensaje(80, m_pBicho);
        TrazaFin(orden.Verbo, ok ? "hecha" : "fallida", ok ? 0 : 1);
        return;
    }
    // An action that can travel with the unit keeps running and is told after the move. One that
    // cannot is ended, along with the queued order, and if it refuses interruption the unit stays
    // where it is.
    if (m_pAccionActual && m_pAccionActual->IsActiva() && !m_pAccionActual->IsTeletransportable()) {
        if (!m_pAccionActual->IsInterrumpible()) {
            TrazaFin(orden.Verbo, "rechazada", 1);
            return;
        }
        EndAccionActual(FIN_TELETRANSPORTE);
        m_pAccionActual = nullptr;
        m_ordenEnCola = COrdenBicho();
    }
    if (m_guardados.subEstadoAgresivo != AGR_NINGUNO) SalModoAgresivo(false);
    // Arriving elsewhere frees the unit from torture and bonds, the two bits that make RunOrden
    // refuse orders.
    m_pBicho->Flags(4) &= ~(0x4u | 0x20u);
    const bool ok = sector && m_pBicho->Teletransporta(pos, m_pBicho->GetAngulo(), escenario, sector, 0);
    if (ok && m_pAccionActual) m_pAccionActual->OnTeletransporte();
    TrazaFin(orden.Verbo, ok ? "hecha" : "fallida", ok ? 0 : 1);
}

// These are the verbs that RunOrden may pass to CambiaPosturaPorOrden.
bool ComporUsuario::IsVerboPostura(int32_t verbo) {
    return verbo == V_AGACHATE || verbo == V_LEVANTATE || verbo == V_AGACHA_LEVANTA;
}

// A unit without a posture action of its own changes posture through its movement manager: lying down
// (posture 11, crawling) or standing up; the toggle picks by the posture it has now. The order ends
// when the manager's program does.
void ComporUsuario::CambiaPosturaPorOrden(const COrdenBicho& orden) {
    // The manager is not given a posture program while an action is active, nor can anything be
    // done without a manager.
    if (!m_pGestor || (m_pAccionActual && m_pAccionActual->IsActiva())) {
        TrazaFin(orden.Verbo, "descartada", 0);
        return;
    }
    constexpr int32_t MODO_DE_PIE = 0, MODO_AGACHADO = 4;
    int32_t modo = orden.Verbo == V_AGACHATE ? MODO_AGACHADO : MODO_DE_PIE;
    // The toggle starts as MODO_DE_PIE from the line above and is then settled by posture: 11
    // gives 0, so the unit stands up, and any other posture gives 4, so it lies down.
    if (orden.Verbo == V_AGACHA_LEVANTA) modo = m_pBicho->GetPostura() == 11 ? MODO_DE_PIE : MODO_AGACHADO;
    MarcaOcioso(false);
    // No closing line is traced here. The verb stays in course so that the end can be traced with
    // its ticks later.
    m_verboEnCurso = orden.Verbo;
    m_ticksEnCurso = 0;
    m_pGestor->RunCambiarPosturaTr(modo, nullptr);
}

void ComporUsuario::GiraSobreSiMismo(const COrdenBicho& orden) {
    // A unit in the middle of an aggressive machine-gun burst does not turn.
    if (!m_pGestor || (IsMetrallon() && IsRafagaAgresiva())) {
        TrazaFin(orden.Verbo, "descartada", 0);
        return;
    }
    // The current movement is stopped before the manager is asked to turn.
    m_pGestor->Stop();
    const CPunto3D p = orden.GetPunto(0);
    const float punto[3] = {p.x, p.y, p.z};
    m_pGestor->RunGirarHaciaPunto(punto, 0);
    m_flags |= 0x80u;
    const float* yo = m_pBicho->GetPosicion();
    // The angle runs from the unit to the point in the ground plane; height plays no part. From
    // (100, 100) to (100, 150), atan2(50, 0) gives a quarter turn, which is stored as a binary
    // angle.
    m_guardados.anguloMirada = AnguloDesdeRadianes(float(std::atan2(p.y - yo[1], p.x - yo[0])));
    // Traced as done as soon as the turn is requested, without waiting for the manager to complete
    // it.
    TrazaFin(orden.Verbo, "hecha", 0);
}
