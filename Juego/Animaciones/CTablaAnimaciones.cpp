// The animation catalogue and its two lookups.
#include "Juego/Animaciones/CTablaAnimaciones.h"

namespace {
const char* const g_tablaAnimaciones[NUM_ANIMACIONES] = {
#define ANIMACION(n) #n,
#include "Juego/Animaciones/ListaAnimaciones.inc"
#undef ANIMACION
};

char Mayuscula(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IgualSinCaso(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (Mayuscula(*a) != Mayuscula(*b)) return false;
    return *a == *b;
}
} // namespace

int32_t IndexOfAnimacion(const char* nombre) {
    if (!nombre) return ANIMACION_NINGUNA;
    for (int32_t i = 0; i < NUM_ANIMACIONES; i++)
        if (IgualSinCaso(g_tablaAnimaciones[i], nombre)) return i;
    return ANIMACION_NINGUNA;
}

const char* GetNombreAnimacion(int32_t indice) {
    return static_cast<uint32_t>(indice) < static_cast<uint32_t>(NUM_ANIMACIONES) ? g_tablaAnimaciones[indice]
                                                                                  : nullptr;
}
