/*
 * Pad button events become single steps, and a step becomes the next owner present in a list the
 * caller supplies. Only the enabled byte and the two held bytes persist between calls, and these
 * are what is saved.
 */
#include "Interfaz/Mando/CSelectorMando.h"

#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Grabacion/SerializacionValores.h"

void CSelectorMando::Reset() {
    m_activo = 1;
    m_pulsado[0] = m_pulsado[1] = 0;
}

int32_t CSelectorMando::OnEvento(const CEventoEntrada& evento) {
    if (!m_activo) return 0;
    if (evento.codigo != EV_JOY_ABAJO && evento.codigo != EV_JOY_ARRIBA) return 0;
    int32_t i = 0;
    if (evento.teclaX == BOTON_SIGUIENTE)
        i = 0;
    else if (evento.teclaX == BOTON_ANTERIOR)
        i = 1;
    else
        return 0;
    // A release gives no step but must be noted, or the button would stay held and never step
    // again.
    if (evento.codigo == EV_JOY_ARRIBA) {
        m_pulsado[i] = 0;
        return 0;
    }
    if (m_pulsado[i]) return 0;
    m_pulsado[i] = 1;
    return i == 0 ? 1 : -1;
}

int32_t CSelectorMando::GetSiguiente(int32_t actual, int32_t paso, const std::vector<int32_t>& duenos) {
    if (paso == 0) return -1;
    // An actual out of range starts just outside the ring, so the first candidate is 0 going
    // forward and 199 going back.
    if (actual < 0 || actual >= NUM_DUENOS) actual = paso > 0 ? NUM_DUENOS - 1 : 0;
    for (int32_t i = 1; i <= NUM_DUENOS; ++i) {
        // The second modulo keeps negatives in range: from 0 back one, -1 becomes 199. The last
        // turn tries actual itself, so a lone owner is returned.
        const int32_t d = ((actual + (paso > 0 ? i : -i)) % NUM_DUENOS + NUM_DUENOS) % NUM_DUENOS;
        for (int32_t o : duenos)
            if (o == d) return d;
    }
    return -1;
}

int32_t CSelectorMando::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint32_t presente = 1;
    uint8_t estado[3] = {m_activo, m_pulsado[0], m_pulsado[1]};
    if (SerializeU32(bEscribe, &presente, flujo) != 0) return 1;
    if (!bEscribe && presente == 0) {
        Reset();
        return 0;
    }
    int32_t r = 0;
    for (uint8_t& v : estado)
        r |= SerializeU8(bEscribe, &v, flujo);
    if (r || bEscribe) return r;
    // Checked on the local copy before any member changes.
    for (uint8_t v : estado)
        if (v > 1) return 1;
    m_activo = estado[0];
    m_pulsado[0] = estado[1];
    m_pulsado[1] = estado[2];
    return 0;
}
