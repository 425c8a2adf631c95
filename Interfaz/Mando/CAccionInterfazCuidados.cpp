// The medkit's and the examine tool's tests, cursors and clicks.
#include "Interfaz/Mando/CAccionInterfazCuidados.h"

#include "Interfaz/Mando/CAccionInterfazEscalada.h"
#include "Interfaz/Mando/CAccionInterfazObjetos.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

// The unit description's key "SIEMPRE_RESUCITABLE" marks a unit that can be tended while down.
constexpr int PALABRA_RESUCITABLE = 12;
// Looked up in flag word 12 by the medkit's test, where it lets a unit through although it is
// inactive.
constexpr uint32_t MARCA_RESUCITABLE = 0x20u;
// Interaction bits: a person with an inventory, a thing to look into.
constexpr uint32_t INTERACCION_PERSONA = 0x10u, INTERACCION_EXAMINABLE = 0x20u;
// The being-examined mark of the condition word, and state bit 24 of a unit closed to contact.
constexpr uint32_t COND_EXAMINADO = 0x1000000u;
// Compared with the unit's m_modoMovimiento by the examine click, which gives a walk order in
// these two modes and in no other.
constexpr int32_t SITUACION_DE_PIE = 1, SITUACION_TUMBADO = 11;

// A click on the entity the tool applies to gives the entity verb, elsewhere a walk to the point.
void ClicEstandar(const CEntradaInterfaz& entrada, CBicho* bicho, bool aplica, int32_t verbo) {
    // The caller has already judged the pick, and the answer is captured by value with the verb.
    // It must therefore come from the pick of this same input, or the entity verb would go to a
    // target that was not tested.
    SendClicItem(entrada, bicho, [aplica, verbo](const CSeleccionMundo& pick, COrdenBicho* orden) {
        AccionInterfaz::ApuntaPick(orden, pick, aplica, verbo, V_VETE_A_PUNTO);
    });
}

// Groups the types that share the transfer cursor. It does not choose the verb: GetVerboObjetivo
// separates a ladder from the rest.
bool IsTransfer(int32_t tipo) {
    return tipo == TPB_VENTANA || tipo == TPB_PUERTA || tipo == TPB_ESCALA || tipo == TPB_PUERTASECTOR ||
           tipo == TPB_ACCESOESCALA;
}

} // namespace

// --- the medkit -------------------------------------------------------------------------------------

bool CAccionInterfazBotiquin::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    // A maximum life of 0 or less marks something that cannot be healed. After that the current
    // sides must match and some life must be missing: 40 of 100 passes, 100 of 100 does not. The
    // unit itself is not excluded, so a wounded unit passes as its own target.
    if (!objetivo || !bicho || objetivo->GetVidaMaxima() <= 0) return false;
    if (objetivo->GetBandoActual() != bicho->GetBandoActual()) return false;
    if (objetivo->GetVida() == objetivo->GetVidaMaxima()) return false;
    // An active unit passes at once. An inactive one passes only with the mark in its description,
    // so the flag word matters just for units that are down.
    return !lectura::Inactivo(objetivo) || (objetivo->GetFlags(PALABRA_RESUCITABLE) & MARCA_RESUCITABLE);
}

int32_t CAccionInterfazBotiquin::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    return pick && IsAplicable(pick->GetBicho(), bicho) ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazBotiquin::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    // A missing pick counts as not applicable before it is read, so ClicEstandar is still called
    // and can handle input that carries no pick, such as a release.
    ClicEstandar(entrada, bicho, entrada.pick && IsAplicable(entrada.pick->GetBicho(), bicho),
                 V_CURA_A_BICHO);
}

void CAccionInterfazBotiquin::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    CBicho* objetivo = AccionInterfaz::GetBichoEvento(evento);
    // The test refuses a null target and a null unit alike, so it also guards the order built
    // below.
    if (!IsAplicable(objetivo, bicho)) return;
    COrdenBicho orden;
    orden.Verbo = V_CURA_A_BICHO;
    orden.SetRef(0, objetivo);
    SendOrden(orden, false);
}

// --- examining --------------------------------------------------------------------------------------

bool CAccionInterfazExaminar::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || !bicho || objetivo == bicho) return false;
    const uint32_t inter = GetBitsInteraccion(objetivo);
    // Every path in this branch returns, so a person is judged here alone and does not fall
    // through to the switch, window and door tests.
    if (inter & INTERACCION_PERSONA) {
        if (!objetivo->GetCuadricula() || !bicho->GetCuadricula()) return false;
        if (objetivo->GetFlags(lectura::PALABRA_CONDICION) & COND_EXAMINADO) return false;
        if (!CSupraInterfaz::IsBichoLibreIntercambio(objetivo)) return false;
        // A living unit of this type can be examined only by a friendly side. Once it carries the
        // dead flag the side no longer matters, and persons of other types skip the side test
        // altogether.
        if (objetivo->GetTipoObjeto() == TPB_MANEJABLE &&
            !(objetivo->GetFlags(lectura::PALABRA_CONDICION) & EST_MUERTO))
            return GetServiciosMundo()->IsBandoAmigo(objetivo->GetBandoActual(), bicho->GetBandoActual());
        return true;
    }
    if (inter & INTERACCION_EXAMINABLE) return true;
    if (objetivo->GetTipoObjeto() == TPB_INTERRUPTOR) return true;
    // Must come before the general window test below: from the cable a window has its own test,
    // and its answer is final.
    if (objetivo->GetTipoObjeto() == TPB_VENTANA && bicho->GetPostura() == AccionInterfaz::POSTURA_CABLE)
        return AccionInterfaz::IsVentanaDesdeCable(objetivo, bicho);
    if (objetivo->GetTipoObjeto() == TPB_VENTANA || objetivo->GetTipoObjeto() == TPB_PUERTA) {
        CObjetivoMano o;
        // The flags in o are read only after GetObjetivoMano has succeeded. Either one is enough:
        // a window that can be used or a door that can be opened.
        return GetFuenteManejables()->GetObjetivoMano(objetivo, bicho, &o) && (o.usaVentana || o.puedeAbrir);
    }
    return false;
}

// Reads the target without a null test, so callers pass one that IsAplicable has accepted. The
// posture matters for windows alone: the same window gives the cable verb from the cable and the
// ordinary one otherwise. Types not listed, such as bodies and boxes, get V_EXAMINA_BICHO.
int32_t CAccionInterfazExaminar::GetVerboObjetivo(const CBicho* objetivo, const CBicho* bicho) {
    switch (objetivo->GetTipoObjeto()) {
    case TPB_VENTANA:
        return bicho && bicho->GetPostura() == AccionInterfaz::POSTURA_CABLE ? V_ASOMATE_A_TRANSFER_EN_CABLE
                                                                             : V_ASOMATE_A_TRANSFER;
    case TPB_PUERTA:
    case TPB_ACCESOESCALA:
        return V_ASOMATE_A_TRANSFER;
    case TPB_ESCALA:
        return V_ASOMATE_A_ESCALA;
    case TPB_INTERRUPTOR:
        return V_EXAMINA_INTERRUPTOR;
    default:
        return V_EXAMINA_BICHO;
    }
}

int32_t CAccionInterfazExaminar::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick) return CURSOR_NADA;
    if (CBicho* o = pick->GetBicho(); IsAplicable(o, bicho)) {
        const int32_t t = o->GetTipoObjeto();
        if (IsTransfer(t)) return CURSOR_TRANSFER;
        if (t == TPB_SOLDADO || t == TPB_PATRULLERO) return CURSOR_SOLDADO;
        if (t == TPB_CAJA || t == TPB_CAJA_GRANADAS || t == TPB_ARMARIO) return CURSOR_CAJA;
        return CURSOR_OTRO;
    }
    // Reached with no entity under the pick or with one that is refused. An autotransfer sector
    // still shows the transfer cursor then, matching the second choice of the click.
    return pick->sector && pick->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES) ? CURSOR_TRANSFER
                                                                                     : CURSOR_NADA;
}

void CAccionInterfazExaminar::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::SOLTAR:
        // A release stops the walk while an order is under way, and otherwise stops the examining.
        // IsFinConBoton2 asks the same question, so the first release halts the unit and a later
        // one can end the tool.
        orden.Verbo = AccionInterfaz::IsOrdenEnCurso(bicho) ? V_DEJA_DE_IR : V_DEJA_DE_EXAMINAR;
        break;
    case AccionInterfaz::Pulsacion::CLIC: {
        const CSeleccionMundo* pick = entrada.pick;
        if (!pick) break;
        // The first match wins: an applicable entity, then an autotransfer sector, then a plain
        // walk. Testing the walk earlier would swallow clicks on autotransfer sectors, which are
        // ground too.
        if (CBicho* o = pick->GetBicho(); IsAplicable(o, bicho)) {
            orden.Verbo = GetVerboObjetivo(o, bicho);
            orden.SetRef(0, o);
        } else if (pick->sector && pick->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES)) {
            orden.Verbo = V_ASOMATE_A_AUTOTRANSFER;
            AccionInterfaz::SetPuntoPick(&orden, *pick);
        } else if (pick->sector && (bicho->m_modoMovimiento == SITUACION_DE_PIE ||
                                    bicho->m_modoMovimiento == SITUACION_TUMBADO)) {
            orden.Verbo = V_VETE_A_PUNTO;
            AccionInterfaz::SetPuntoPick(&orden, *pick);
        }
        break;
    }
    default:
        break;
    }
    // Every kind of input ends here, including those that set no verb, such as a click without a
    // pick or on ground in another movement mode.
    SendOrden(orden, false);
}

void CAccionInterfazExaminar::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    constexpr int32_t EV_EXAMINAR = 4099;
    CBicho* objetivo = AccionInterfaz::GetBichoEvento(evento);
    // Events with another code are ignored even if they name a valid target.
    if (evento.codigo != EV_EXAMINAR || !IsAplicable(objetivo, bicho)) return;
    COrdenBicho orden;
    orden.Verbo = GetVerboObjetivo(objetivo, bicho);
    orden.SetRef(0, objetivo);
    SendOrden(orden, false);
}
