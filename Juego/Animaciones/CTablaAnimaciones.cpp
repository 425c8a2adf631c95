// The animation catalogue and its two lookups.
#include "Juego/Animaciones/CTablaAnimaciones.h"

namespace {
constexpr const char* g_tablaAnimaciones[NUM_ANIMACIONES] = {
#define ANIMACION(n) #n,
#include "Juego/Animaciones/ListaAnimaciones.inc"
#undef ANIMACION
};

constexpr char Mayuscula(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool IgualSinCaso(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (Mayuscula(*a) != Mayuscula(*b)) return false;
    return *a == *b;
}

constexpr uint32_t HashSinCaso(const char* s) {
    uint32_t h = 2166136261u;
    for (; *s; ++s)
        h = (h ^ uint8_t(Mayuscula(*s))) * 16777619u;
    return h;
}

// The catalogue's names by hash, open addressed: the static set-up of many behaviours looks names up,
// and a scan of the whole catalogue for each cost more than the rest of the start-up's look-ups. The
// table is laid out by the compiler, so the program's start does not build it.
struct CIndiceNombres {
    static constexpr uint32_t TAMANO = 2048; // a power of two above twice the catalogue
    static_assert(TAMANO >= 2 * NUM_ANIMACIONES);
    int16_t ranuras[TAMANO]{};
    constexpr CIndiceNombres() {
        for (int16_t& r : ranuras)
            r = -1;
        for (int32_t i = 0; i < NUM_ANIMACIONES; i++) {
            uint32_t k = HashSinCaso(g_tablaAnimaciones[i]) & (TAMANO - 1);
            // A name listed twice keeps its first index, as the scan found it.
            while (ranuras[k] >= 0 && !IgualSinCaso(g_tablaAnimaciones[ranuras[k]], g_tablaAnimaciones[i]))
                k = (k + 1) & (TAMANO - 1);
            if (ranuras[k] < 0) ranuras[k] = int16_t(i);
        }
    }
    constexpr int32_t Busca(const char* nombre) const {
        for (uint32_t k = HashSinCaso(nombre) & (TAMANO - 1); ranuras[k] >= 0; k = (k + 1) & (TAMANO - 1))
            if (IgualSinCaso(g_tablaAnimaciones[ranuras[k]], nombre)) return ranuras[k];
        return ANIMACION_NINGUNA;
    }
};
constexpr CIndiceNombres g_indiceNombres;
} // namespace

int32_t IndexOfAnimacion(const char* nombre) {
    if (!nombre) return ANIMACION_NINGUNA;
    return g_indiceNombres.Busca(nombre);
}

const char* GetNombreAnimacion(int32_t indice) {
    return static_cast<uint32_t>(indice) < static_cast<uint32_t>(NUM_ANIMACIONES) ? g_tablaAnimaciones[indice]
                                                                                  : nullptr;
}
