// The knife tool's clicks.
#include "Interfaz/Mando/CAccionInterfazCuchillo.h"

#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// Interaction bit of an entity that can be knifed.
constexpr uint32_t INTERACCION_ACUCHILLABLE = 1u << 2;
// The local player's side.
constexpr int32_t kBandoLocal = 0;

} // namespace

// Shared by Init and Free, so that no verb or cursor from an earlier use survives either.
void CAccionInterfazCuchillo::Limpia() {
    m_cursor = m_cursorAplicable = m_verboPunto = m_verboBicho = m_verboSoltar = 0;
    m_bloquea = 0;
}

int32_t CAccionInterfazCuchillo::Init(int32_t cursor, int32_t cursorAplicable, int32_t verboPunto,
                                      int32_t verboBicho, int32_t verboSoltar, uint8_t bloquea) {
    // Clearing comes before the base Init, so a failure there leaves zeros and not the previous
    // settings.
    Limpia();
    if (CAccionInterfaz::Init() != 0) return 1;
    m_cursor = cursor;
    m_cursorAplicable = cursorAplicable;
    m_verboPunto = verboPunto;
    m_verboBicho = verboBicho;
    m_verboSoltar = verboSoltar;
    m_bloquea = bloquea;
    return 0;
}

void CAccionInterfazCuchillo::Free() {
    Limpia();
    CAccionInterfaz::Free();
}

// The target must carry the knifing bit and be an enemy of the local side; the side of the unit
// with the knife is not asked. A first mask of 4 or 6 has the bit, one of 3 does not. The null
// checks come first because the mask lookup and GetBando use the target.
bool CAccionInterfazCuchillo::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return objetivo && bicho && objetivo != bicho &&
           (FindMascarasBicho(objetivo).mascaras[0] & INTERACCION_ACUCHILLABLE) &&
           IsBandoEnemigo(kBandoLocal, objetivo->GetBando());
}

int32_t CAccionInterfazCuchillo::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    return pick && IsAplicable(pick->GetBicho(), bicho) ? m_cursorAplicable : m_cursor;
}

void CAccionInterfazCuchillo::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::SOLTAR: {
        // The release verb is sent only to interrupt an order under way; an idle unit gets
        // nothing.
        if (AccionInterfaz::IsOrdenEnCurso(bicho)) {
            orden.Verbo = m_verboSoltar;
            SendOrden(orden, false);
        }
        return;
    }
    case AccionInterfaz::Pulsacion::CLIC:
        break;
    default:
        return;
    }
    // Checked only after the switch, so a release still stops the unit when there is no pick, as
    // it needs no target.
    if (!entrada.pick) return;
    // IsAplicable chooses as it does for the cursor: the unit verb on a target that can be knifed,
    // the point verb elsewhere.
    AccionInterfaz::ApuntaPick(&orden, *entrada.pick, IsAplicable(entrada.pick->GetBicho(), bicho), m_verboBicho,
                               m_verboPunto);
    SendOrden(orden, false);
}

void CAccionInterfazCuchillo::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    // Here the target comes from the event and not from the cursor, and the unit verb is sent
    // without going through IsAplicable. An event that carries no unit gives no order.
    CBicho* objetivo = AccionInterfaz::GetBichoEvento(evento);
    if (!bicho || !objetivo) return;
    COrdenBicho orden;
    orden.Verbo = m_verboBicho;
    orden.SetRef(0, objetivo);
    SendOrden(orden, false);
}

int32_t CAccionInterfazCuchillo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CAccionInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    // The fields follow the base's data only for an initialised tool, so saving and loading must
    // agree on this flag.
    if (!m_bInicializado) return 0;
    // The separate statements fix the order in the stream, five 32-bit values and then one byte.
    // Moving one would load data already saved into the wrong fields.
    int32_t r = SerializeI32(bEscribe, &m_cursor, flujo);
    r |= SerializeI32(bEscribe, &m_cursorAplicable, flujo);
    r |= SerializeI32(bEscribe, &m_verboPunto, flujo);
    r |= SerializeI32(bEscribe, &m_verboBicho, flujo);
    r |= SerializeI32(bEscribe, &m_verboSoltar, flujo);
    r |= SerializeU8(bEscribe, &m_bloquea, flujo);
    // A failure does not stop the later calls; their results are gathered, and one non-zero result
    // is enough to return 1.
    return r ? 1 : 0;
}
