// The ignored-prey list and its saved form.
#include "Juego/Vehiculos/CListaPresasIgnoradas.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
// More prey than an animal could ever give up on in one mission: a corrupt count.
constexpr int32_t MAX_PRESAS = 4096;
} // namespace

// Also lifts every hold, which Vacia does not; the active flag stays as it was.
void CListaPresasIgnoradas::Clear() {
    m_nodos.clear();
    m_bloqueos = 0;
}

void CListaPresasIgnoradas::Vacia(uint8_t activo) {
    while (!m_nodos.empty())
        m_nodos.pop_front();
    m_bActiva = activo;
}

void CListaPresasIgnoradas::Add(CBicho* unidad) {
    if (m_bloqueos != 0) return;
    CNodo n;
    n.unidad.Set(unidad);
    m_nodos.push_back(n);
}

bool CListaPresasIgnoradas::Contains(const CBicho* unidad) {
    Bloquea();
    bool hallado = false;
    for (const CNodo& n : m_nodos)
        if (n.unidad.Get() == unidad) {
            // The walk ends by break rather than return, so that Desbloquea still runs and later
            // additions are accepted.
            hallado = true;
            break;
        }
    Desbloquea();
    return hallado;
}

void CListaPresasIgnoradas::Purga() {
    m_nodos.remove_if([](const CNodo& n) { return n.contador == 1; });
}

// A new node goes from 100 to 1 in 99 calls and stops there, since Purga matches 1 and would miss
// a 0.
void CListaPresasIgnoradas::Envejece() {
    for (CNodo& n : m_nodos)
        if (n.contador > 1) n.contador--;
}

int32_t CListaPresasIgnoradas::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t n = GetNum();
    // Checked before Clear, so on reading a bad count leaves the nodes as they were.
    if (SerializeI32(e, &n, f) != 0 || n < 0 || n > MAX_PRESAS) return 1;
    if (!e) Clear();
    auto it = m_nodos.begin();
    for (int32_t i = 0; i < n; i++) {
        CNodo leido;
        CNodo& nodo = e ? *it++ : leido;
        CBicho* b = nodo.unidad.Get();
        if (SerializeRefBicho(e, &b, f) != 0 || SerializeI32(e, &nodo.contador, f) != 0) return 1;
        if (!e) {
            // A counter of 0 would outlast every purge: Envejece skips it and Purga takes only 1.
            if (leido.contador < 1 || leido.contador > CONTADOR_INICIAL) return 1;
            leido.unidad.Set(b);
            m_nodos.push_back(leido);
        }
    }
    return SerializeU8(e, &m_bActiva, f) != 0 || m_bActiva > 1 ? 1 : 0;
}
