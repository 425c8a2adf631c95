// The knife tool: a click on an enemy that can be knifed orders the unit to knife him; a click on the
// ground walks there; releasing button 2 stops an approach under way.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazCuchillo : public CAccionInterfaz {
public:
    // Cursors off and on a target, the verbs at a point and at an entity, the release verb and the
    // answer to whether the tool holds the selection.
    int32_t Init(int32_t cursor, int32_t cursorAplicable, int32_t verboPunto, int32_t verboBicho,
                 int32_t verboSoltar, uint8_t bloquea);
    void Free() override;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    // A controller's event naming an entity: the knife order at it, untested.
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    bool BloqueaSeleccion() const { return m_bloquea != 0; }
    // The flag byte, then the parameters as one 21-byte block while it is set.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void Limpia();

    int32_t m_cursor = 0;
    int32_t m_cursorAplicable = 0;
    int32_t m_verboPunto = 0;
    int32_t m_verboBicho = 0;
    int32_t m_verboSoltar = 0;
    uint8_t m_bloquea = 0;
};
