// The view darkening overlay of night scenarios: a near-black blue laid over the whole view before its
// drawables, through the device or blended into the pixels in software.
#pragma once

#include <cstdint>

class CSuperficieDibujo;

class COscurecimientoVista {
public:
    static constexpr uint32_t kColor = 0xB6000008u; // ARGB

    void Init() { m_bIniciado = 1; }
    void Free() { m_bIniciado = 0; }
    bool IsIniciado() const { return m_bIniciado != 0; }
    // Over the surface's clip rectangle: four format-4 vertices at depth 1 in a strip through state block 34.
    void Draw(CSuperficieDibujo* s) const;

private:
    uint8_t m_bIniciado = 0;
};

// The overlay of the application's screen-effect holder, made on first use; without the application, one
// overlay kept for the process.
COscurecimientoVista* GetOscurecimiento();
