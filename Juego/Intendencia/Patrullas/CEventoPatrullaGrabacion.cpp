// The saved forms of a patrol event and of the patrol's event manager. A count or a byte out of what
// the running patrol allows fails the read.
#include "Juego/Intendencia/Patrullas/CEventoPatrulla.h"

#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Objetos/GrabacionReferencias.h"

namespace {

// Writes or reads events and the event manager through the same calls, with the cursor choosing
// the direction, so the order of the calls is the format. The helpers do nothing once the cursor
// has failed, and Resultado reports the failure at the end. Values are checked against their
// ranges after reading, not when writing.
constexpr int32_t MAX_EVENTOS = 4096;

void Ref(CCursorGrabacion& c, CRefBicho& r) {
    if (!c.Fallo() && SerializeRefBichoReferencia(c.Escribe(), &r, c.GetFlujo()) != 0) c.Falla();
}

void Lugar(CCursorGrabacion& c, float* pos, CSector*& sector) {
    for (int k = 0; k < 3; ++k) c.F32(pos[k]);
    if (!c.Fallo() && SerializeRefEnte(c.Escribe(), &sector, c.GetFlujo()) != 0) c.Falla();
}

void Evento(CCursorGrabacion& c, CEventoPatrulla& ev) {
    if (!c.Fallo() && ev.Serialize(c.Escribe(), c.GetFlujo()) != 0) c.Falla();
}

template <class T, class F> void Lista(CCursorGrabacion& c, std::vector<T>& v, F cada) {
    int32_t n = int32_t(v.size());
    c.Cuenta(n, MAX_EVENTOS);
    if (c.Fallo()) return;
    // On reading, the old contents are replaced by n default elements, which cada then fills in
    // place.
    if (!c.Escribe()) v.assign(size_t(n), T());
    for (T& x : v) cada(x);
}

} // namespace

int32_t CEventoPatrulla::Serialize(int32_t e, CFlujoGrabacion* f) {
    CCursorGrabacion c(e, f);
    c.U8(valido);
    // An invalid event takes one byte. Reading one clears the target, so no old kind or reference
    // remains.
    if (c.Fallo() || !valido) {
        if (!e && !c.Fallo()) Clear();
        return c.Resultado();
    }
    c.U32(angulo);
    c.I32(tipo);
    c.U32(dato);
    c.I32(vida);
    Ref(c, bicho);
    Ref(c, objeto);
    Lugar(c, pos, sector);
    // NINGUNO, 60, is still accepted as a kind, and a life from 0 to 1500.
    if (!e && !c.Fallo() && (valido > 1 || tipo < 0 || tipo > NINGUNO || vida < 0 || vida > VIDA)) c.Falla();
    return c.Resultado();
}

int32_t CGestorEventosPatrulla::Serialize(int32_t e, CFlujoGrabacion* f) {
    CCursorGrabacion c(e, f);
    c.U8(m_inicializado);
    if (c.Fallo() || !m_inicializado) return c.Resultado();
    Lista(c, m_eventos, [&](CEventoPatrulla& ev) { Evento(c, ev); });
    Lista(c, m_memoria, [&](CEventoPatrulla& ev) { Evento(c, ev); });
    Lista(c, m_estimulos, [&](CRegistroEstimulo& r) {
        if (!c.Fallo() && r.Serialize(e, f) != 0) c.Falla();
    });
    Lista(c, m_ignorados, [&](CRefBicho& r) { Ref(c, r); });
    Lista(c, m_avisados, [&](CRefBicho& r) { Ref(c, r); });
    if (!c.Fallo() && m_avistamiento.Serialize(e, f) != 0) c.Falla();
    c.I32(m_nivel);
    c.Bytes(m_desactivados, CEventoPatrulla::NUM_TIPOS);
    // Written a second time as a closing mark: a reader that got out of step is likely to find
    // something other than 1.
    c.U8(m_inicializado);
    if (!e && !c.Fallo()) {
        if (m_nivel < 0 || m_nivel > NIVEL_MAX || m_inicializado != 1) c.Falla();
        for (uint8_t d : m_desactivados)
            if (d > 1) c.Falla();
    }
    // A failed read empties the manager instead of leaving it half filled.
    if (c.Fallo() && !e) Free();
    return c.Resultado();
}
