// The game pad's unit selector: buttons 12 and 13 step to the next or the previous unit controller by
// owner number, wrapping over the terminal's 200 owner slots. A button held down steps once.
#pragma once

#include <cstdint>
#include <vector>

class CFlujoGrabacion;
struct CEventoEntrada;

class CSelectorMando {
public:
    static constexpr int32_t BOTON_SIGUIENTE = 12;
    static constexpr int32_t BOTON_ANTERIOR = 13;
    static constexpr int32_t NUM_DUENOS = 200;

    void Reset();
    // A pad event: +1 or -1 for a step forward or back, 0 when the event is not the selector's or the
    // button was already down.
    int32_t OnEvento(const CEventoEntrada& evento);
    // The owner after `actual` in the direction of `paso` among `duenos`, wrapping; -1 when none is.
    static int32_t GetSiguiente(int32_t actual, int32_t paso, const std::vector<int32_t>& duenos);

    // Presence word, the enabled byte, then the two buttons' held bytes. Reading range-checks every
    // byte and keeps the running state when the record fails.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsActivo() const { return m_activo != 0; }
    bool IsPulsado(int32_t i) const { return m_pulsado[i] != 0; }

private:
    uint8_t m_activo = 1;
    uint8_t m_pulsado[2] = {0, 0};
};
