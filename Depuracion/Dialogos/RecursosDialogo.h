// The debug dialogs' descriptions, found by name: caption, size and controls in dialog units.
#pragma once

#include "Depuracion/Dialogos/CControlDialogo.h"

#include <cstdint>
#include <span>

struct CControlRecurso {
    CControlDialogo::Tipo tipo;
    int32_t id; // -1 for a label
    const char* texto;
    int32_t x, y, ancho, alto;
};

struct CRecursoDialogo {
    const char* nombre;
    const char* titulo;
    int32_t ancho, alto;
    std::span<const CControlRecurso> controles;
};

// Null when no description has that name (compared case-insensitively).
const CRecursoDialogo* FindRecursoDialogo(const char* nombre);

// Dialog units to pixels: the debug font is 8 x 16, about twice the units of the dialogs' own font.
constexpr int32_t PIXELES_UNIDAD_DIALOGO = 2;
