/*
 * While the hook is initialised, mouse messages drive one piece of state, the current help topic.
 * A left press walks the window tree at the pointer and stores the topic found with the clicked
 * point; later moves are measured against that point and may drop the topic. A right press clears
 * it and tells the owner.
 */
#include "Interfaz/Mando/CModoInterrogacion.h"

#include <cstdlib>
#include <vector>

#include "Interfaz/Ventanas/V_Ventana.h"
#include "Juego/Contratos/SistemaVentanas.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

uint8_t CModoInterrogacion::Free() {
    m_tema.clear();
    return CGanchoEntrada::Free();
}

// The point goes down every level unchanged. The path is collected first and then read backwards,
// so a button without a topic of its own falls back to the panel that holds it; a null root gives
// an empty topic.
std::u16string CModoInterrogacion::BuscaTema(const V_Ventana* raiz, int32_t x, int32_t y) {
    std::vector<const V_Ventana*> camino;
    for (const V_Ventana* v = raiz; v; v = v->GetHijoEnPunto(x, y)) {
        camino.push_back(v);
        // A window tree is finite, but a child that answers itself would loop for ever.
        if (camino.size() > 64) break;
    }
    for (auto it = camino.rbegin(); it != camino.rend(); ++it) {
        std::u16string tema = (*it)->GetTemaAyuda();
        if (!tema.empty()) return tema;
    }
    return {};
}

void CModoInterrogacion::OnMensaje(ISistemaVentanas* sistema, const CEventoEntrada& mensaje) {
    if (!IsInicializado()) return;
    switch (mensaje.codigo) {
    case EV_BOTON2_ABAJO:
        plat::Traza("Interfaz: fin del modo de ayuda");
        m_tema.clear();
        // Comes last, so nothing here uses the object once the owner has reacted.
        if (m_alAcabar) m_alAcabar();
        return;
    case EV_BOTON1_ABAJO: {
        const V_Ventana* raiz = sistema ? sistema->GetRaiz() : nullptr;
        m_punto[0] = mensaje.teclaX;
        m_punto[1] = mensaje.repeticionY;
        m_tema = raiz ? BuscaTema(raiz, mensaje.teclaX, mensaje.repeticionY) : std::u16string{};
        std::string linea;
        for (char16_t c : m_tema)
            linea += c < 0x80 ? char(c) : '?';
        if (m_tema.empty())
            plat::Traza("Interfaz: ayuda en (%d, %d): nada que explicar", mensaje.teclaX, mensaje.repeticionY);
        else
            plat::Traza("Interfaz: ayuda en (%d, %d): tema \"%s\"", mensaje.teclaX, mensaje.repeticionY,
                        linea.c_str());
        return;
    }
    // Distance counts from the click, not from the previous move: after a click at x 100, moves
    // from 96 to 104 keep the topic and 105 clears it.
    case EV_RATON_MOVER:
        // A hand resting on the mouse still jitters it: only leaving the clicked spot drops the topic.
        if (std::abs(mensaje.teclaX - m_punto[0]) > kHolgura || std::abs(mensaje.repeticionY - m_punto[1]) > kHolgura)
            m_tema.clear();
        return;
    default:
        return;
    }
}
