// The hand tool: the default tool of a unit on its feet. A click on an entity gives the one use order
// that fits it; otherwise the unit leaves its hiding place, climbs a facade, swims, sticks to a wall or
// walks.
#pragma once

#include "Interfaz/Mando/CAccionInterfazEscalada.h"
#include "Juego/Contratos/FuenteManejables.h"

class CAccionInterfazMano : public CAccionInterfaz {
public:
    // Cursors, the walk verb of the fallback, the release verb, a spare word and the end flag.
    int32_t Init(int32_t cursor, int32_t cursor2, int32_t verboPunto, int32_t verboSoltar, int32_t reservado,
                 uint8_t fin);
    void Free() override;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    // A facade he may climb: a click on it takes him up from its foot.
    bool IsAplicableObjeto(CAreaBase* area, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    // A controller's event naming an entity: the order a click on it would give, never running.
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho*) override { return m_fin != 0; }
    // The flag byte, then the parameters as one 21-byte block while it is set.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    // The running game finds the view a facade click was made in by the pick's series; a test hands its
    // own camera.
    void SetBuscaProyeccion(CAccionInterfazEscalar::BuscaProyeccion busca) { m_busca = std::move(busca); }

private:
    void Limpia();
    // The interaction order with `objetivo` when the hand may use it; false, and nothing written,
    // otherwise. A door counts only when the unit may open it.
    bool OrdenInteraccion(CBicho* objetivo, CBicho* bicho, const CEstadoManejable& e, COrdenBicho* orden);

    int32_t m_cursor = 0;
    int32_t m_cursor2 = 0;
    int32_t m_verboPunto = 0;
    int32_t m_verboSoltar = 0;
    int32_t m_reservado = 0;
    uint8_t m_fin = 0;
    CAccionInterfazEscalar::BuscaProyeccion m_busca;
};
