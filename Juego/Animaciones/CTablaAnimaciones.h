// The catalogue of the 951 animation names: every animation is handled by its index, -1 for none.
#pragma once

#include <cstdint>

constexpr int32_t NUM_ANIMACIONES = 951;
constexpr int32_t ANIMACION_NINGUNA = -1;

// One id per catalogue name, ANIM_<name>, equal to its index.
enum : int32_t {
#define ANIMACION(n) ANIM_##n,
#include "Juego/Animaciones/ListaAnimaciones.inc"
#undef ANIMACION
};
static_assert(ANIM_CERRAR == NUM_ANIMACIONES - 1);

// The index of a name compared without regard to ASCII case; -1 when it is not in the catalogue.
int32_t IndexOfAnimacion(const char* nombre);
// The name of an index 0..950; null for any other.
const char* GetNombreAnimacion(int32_t indice);
