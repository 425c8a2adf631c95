// The mission's ambient tone: a copy of its curve and the table of every RGB565 colour through it.
#include "EngineGrafico/Libreria/TonoAmbiente.h"

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

CCurvasColor s_curva;
std::unique_ptr<uint16_t[]> s_tabla; // 65536 entries while a curve is kept
uint32_t s_generacion = 0, s_ultima = 0;

uint8_t Byte(int32_t v) {
    return uint8_t(std::clamp(v, 0, 255));
}

uint16_t Empaqueta(int32_t r, int32_t g, int32_t b) {
    return uint16_t((Byte(r) >> 3) << 11 | (Byte(g) >> 2) << 5 | Byte(b) >> 3);
}

void Copia(CCurvasColor& d, const CCurvasColor& s) {
    d.InitCurvas(s.m_numCurvas, s.m_tipo);
    std::memcpy(d.m_tinte, s.m_tinte, sizeof d.m_tinte);
    if (d.m_curvas && s.m_curvas)
        std::copy(s.m_curvas, s.m_curvas + s.m_numCurvas, d.m_curvas);
    else
        d.m_numCurvas = 0;
}

int32_t Expande5(uint32_t v) {
    return int32_t(v << 3 | v >> 2);
}

int32_t Expande6(uint32_t v) {
    return int32_t(v << 2 | v >> 4);
}

// Every RGB565 colour through the curve. A mission load builds it, so it is built from what each kind of
// curve depends on: plain curves turn each channel by itself (32 + 64 + 32 colours), the grey and tint
// kinds only the channels' sum (766 colours; the sum of small integers is exact in a float). The result is
// the colour-by-colour one, bit for bit.
void LlenaTabla(const CCurvasColor& curva, uint16_t* tabla) {
    switch (curva.m_tipo) {
    case CCurvasColor::CURVAS: {
        int32_t canal[3][64];
        for (uint32_t v = 0; v < 64; ++v) {
            int32_t r = Expande5(v & 31), g = Expande6(v), b = r;
            curva.Apply(r, g, b, 1.0f);
            canal[0][v] = r;
            canal[1][v] = g;
            canal[2][v] = b;
        }
        for (uint32_t c = 0; c < 65536; ++c)
            tabla[c] = Empaqueta(canal[0][c >> 11], canal[1][(c >> 5) & 63], canal[2][c & 31]);
        return;
    }
    case CCurvasColor::GRIS_CURVAS:
    case CCurvasColor::TINTE_DOBLE:
    case CCurvasColor::TINTE: {
        constexpr int32_t kSumas = 255 * 3 + 1;
        uint16_t porSuma[kSumas];
        for (int32_t s = 0; s < kSumas; ++s) {
            int32_t r = s, g = 0, b = 0;
            curva.Apply(r, g, b, 1.0f);
            porSuma[s] = Empaqueta(r, g, b);
        }
        for (uint32_t c = 0; c < 65536; ++c)
            tabla[c] = porSuma[Expande5(c >> 11) + Expande6((c >> 5) & 63) + Expande5(c & 31)];
        return;
    }
    default:
        for (uint32_t c = 0; c < 65536; ++c) {
            int32_t r = Expande5(c >> 11), g = Expande6((c >> 5) & 63), b = Expande5(c & 31);
            curva.Apply(r, g, b, 1.0f);
            tabla[c] = Empaqueta(r, g, b);
        }
    }
}

} // namespace

void SetTonoAmbiente(const CCurvasColor* curva) {
    s_curva.Free();
    s_tabla.reset();
    s_generacion = 0;
    if (curva && curva->m_creado) {
        s_tabla.reset(new (std::nothrow) uint16_t[65536]);
        if (s_tabla) {
            Copia(s_curva, *curva);
            LlenaTabla(s_curva, s_tabla.get());
            s_generacion = ++s_ultima ? s_ultima : ++s_ultima;
        }
    }
    g_PaletasFX.SetCurva(GetTonoAmbiente());
}

const CCurvasColor* GetTonoAmbiente() {
    return s_tabla ? &s_curva : nullptr;
}

uint32_t GetGeneracionTono() {
    return s_generacion;
}

uint16_t Tona565(uint16_t color) {
    return s_tabla ? s_tabla[color] : color;
}

uint32_t TonaRGB(uint32_t color) {
    if (!s_tabla) return color;
    const uint32_t c = s_tabla[(color >> 8 & 0xF800) | (color >> 5 & 0x07E0) | (color >> 3 & 0x001F)];
    const uint32_t r5 = c >> 11, g6 = (c >> 5) & 63, b5 = c & 31;
    return (color & 0xFF000000u) | (r5 << 3 | r5 >> 2) << 16 | (g6 << 2 | g6 >> 4) << 8 | (b5 << 3 | b5 >> 2);
}

void TonaLibreria(CLibreriaGrafica& libreria, const CCurvasColor& curva) {
    for (uint32_t i = 0; i < libreria.GetNumPaletas(); ++i) {
        CPaleta* p = libreria.GetPaleta(i);
        if (p && p->GetColores()) curva.ApplyRGB(p->GetColores(), p->GetNumColores());
    }
}
