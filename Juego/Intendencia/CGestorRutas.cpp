// The scripted route bank and the demo-mode record.
#include "Juego/Intendencia/CGestorRutas.h"

#include "Juego/Intendencia/UtilesGuion.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

// Any earlier bank is dropped first, so loading again replaces it. A null node or one without
// RUTAS still ends as a loaded, empty bank. The number in the warning is the place in the script,
// not in the bank: if route 1 of 0, 1 and 2 fails, route 2 ends up in slot 1.
int32_t CGestorRutas::Load(const CNodoEtiqueta* nodo) {
    Free();
    m_cargado = 1;
    const CNodoEtiqueta* rutas = nodo ? nodo->GetHijo("RUTAS") : nullptr;
    for (int32_t i = 0; rutas && i < rutas->GetNumItems(); ++i) {
        auto r = std::make_unique<CRutaPasos>();
        if (r->Load(rutas->GetItem(i)) != 0) {
            TrazaGuion("WAR: BANCORUTAS: la ruta %d no se lee; se deja fuera", i);
            continue;
        }
        m_rutas.push_back(std::move(r));
    }
    return 0;
}

void CGestorRutas::Free() {
    m_rutas.clear();
    m_cargado = 0;
}

// Of two routes with the same name the first loaded wins, and a null name finds nothing. The bank
// keeps ownership: the pointer dies with Free, Load or a reading Serialize.
CRutaPasos* CGestorRutas::FindRuta(const char* nombre) const {
    for (const auto& r : m_rutas)
        if (nombre && std::strcmp(r->GetNombre(), nombre) == 0) return r.get();
    return nullptr;
}

int32_t CGestorRutas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    int32_t n = GetNum();
    if (SerializeU8(bEscribe, &m_cargado, flujo) != 0 || SerializeI32(bEscribe, &n, flujo) != 0) return 1;
    if (!bEscribe) {
        // The count comes from the saved data, so it is bounded before any route is created from
        // it.
        if (n < 0 || n > 4096) return 1;
        m_rutas.clear();
        for (int32_t i = 0; i < n; ++i)
            m_rutas.push_back(std::make_unique<CRutaPasos>());
    }
    for (auto& r : m_rutas)
        if (r->Serialize(bEscribe, flujo) != 0) {
            // A partly read bank is emptied rather than kept; a failed write leaves the routes as
            // they were.
            if (!bEscribe) m_rutas.clear();
            return 1;
        }
    return 0;
}

int32_t CModoDemo::Load(const CNodoEtiqueta* nodo) {
    m_d = {};
    m_d.cargado = 1;
    if (!nodo || !nodo->GetBool("HAYMODODEMO", false)) return 0;
    m_d.hayModo = 1;
    m_d.duracion = nodo->GetInt("TIEMPODEMO", 0);
    char evento[32];
    nodo->GetCadena("EVENTOALINICIO", evento, sizeof evento, "");
    m_d.evento = CodigoEvento(evento);
    m_d.hayEvento = evento[0] ? 1 : 0;
    return 0;
}

void CModoDemo::Start(void (*envia)(void*, uint32_t), void* dato) {
    // The event goes out before the countdown is armed, so its receiver still sees the state from
    // before the start.
    if (m_d.hayEvento && envia) envia(dato, m_d.evento);
    m_d.corriendo = 1;
    m_d.cuenta = m_d.duracion;
    TrazaGuion("modo demo: empieza (%d ticks)", m_d.duracion);
}

// With a duration of 3 the calls return 2, 1 and 0, and the third one expires. A duration of 0
// expires on the first call, returning -1. Once stopped, the count stays where it was.
int32_t CModoDemo::Tick() {
    if (m_d.corriendo && --m_d.cuenta <= 0) {
        m_d.corriendo = 0;
        m_d.expirado = 1;
        TrazaGuion("modo demo: se acaba su tiempo");
    }
    return m_d.cuenta;
}

void CModoDemo::Serialize(CCursorGrabacion& c) {
    c.U8(m_d.cargado);
    c.U8(m_d.corriendo);
    c.U8(m_d.expirado);
    c.U8(m_d.hayModo);
    c.U8(m_d.hayEvento);
    // Five flag bytes and three of padding make 8, so the three 32-bit values that follow complete
    // the 20.
    c.Relleno(3);
    c.I32(m_d.duracion);
    c.I32(m_d.cuenta);
    c.U32(m_d.evento);
}
