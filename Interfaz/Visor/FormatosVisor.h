// The screen layouts of the world viewer: eleven layouts of up to six view rectangles, each rule a part
// of the usable width and height (a negative part -n is 1/n of the size, its multiplier counting the
// fractions), stretched or cut to end at the screen edge when it ends within its last three pixels.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

constexpr int32_t NUM_FORMATOS_VISOR = 11;
constexpr int32_t FORMATO_LIBRE = 10;
constexpr int32_t MAX_VISTAS = 6;

struct CReglaVisor {
    uint8_t valida = 0;
    int32_t px = 0, py = 0, pw = 0, ph = 0;
    int32_t mx = 1, my = 1, mw = 1, mh = 1;

    CRectangulo GetRect(int32_t ancho, int32_t alto) const;
};

struct CFormatoVisor {
    int32_t num = 0;
    CReglaVisor reglas[MAX_VISTAS];
    void AddRegla(const CReglaVisor& r);
};

// Views the layout shows; 0 for a number outside 0-10.
int32_t GetNumVistasFormato(int32_t formato);
// False for a layout or rule outside the table.
bool GetRectFormato(CRectangulo* salida, int32_t formato, int32_t regla, int32_t ancho, int32_t alto);
