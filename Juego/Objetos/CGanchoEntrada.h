// The base of the input capture hooks: an object the interface puts into the window system to see the
// mouse messages before the windows do. The base sees nothing, asks for no precedence and captures
// nothing; a hook derived from it overrides all five of its operations.
#pragma once

#include <cstdint>

class ISistemaVentanas;
struct CEventoEntrada;

class CGanchoEntrada {
public:
    CGanchoEntrada() = default;
    virtual ~CGanchoEntrada() { m_bInicializado = 0; }
    CGanchoEntrada(const CGanchoEntrada&) = delete;
    CGanchoEntrada& operator=(const CGanchoEntrada&) = delete;

    // Clears the initialised flag and gives its previous value.
    virtual uint8_t Free();
    // Each mouse message, before the windows see it.
    virtual void OnMensaje(ISistemaVentanas* /*sistema*/, const CEventoEntrada& /*mensaje*/) {}
    // The window system asks the hooks in falling order of this.
    virtual int32_t GetPrioridad() { return 0; }
    // A capturing hook keeps the message from the windows and from the hooks after it.
    virtual bool Captura() { return false; }

    // The base's own Free first, so that a second Init leaves the hook initialised; 0.
    int32_t Init();
    // For a derived hook's destructor: the base's state again, with the flag's previous value.
    uint8_t Reset();
    bool IsInicializado() const { return m_bInicializado != 0; }

protected:
    uint8_t m_bInicializado = 0;
};
