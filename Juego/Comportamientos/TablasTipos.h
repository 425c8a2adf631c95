// The fixed vocabularies of the behaviours: object kind names, user-action types, the verb-to-action
// map, suits, ranks, speech sets, character indices, portrait ids and help-topic keys.
#pragma once

#include "Juego/Objetos/TiposObjeto.h"

#include <cstdint>

constexpr int32_t NUM_TIPOS_ACCION = 88;
constexpr int32_t NUM_VERBOS = 328;
constexpr int32_t NUM_ESA = 7;

// Null outside 0..114.
const char* GetNombreTipoBicho(int32_t codigo);
// Any case; NUM_TIPOS_BICHO for a null or unknown name.
int32_t GetTipoBichoDeNombre(const char* nombre);
// Null outside 0..87; type 0 is the empty text.
const char* GetNombreAccionUsuario(int32_t tipo);
// 0 (no action of its own) outside 0..327.
int32_t GetTipoAccionVerbo(int32_t verbo);
// Any case; 5 (no suit) and 0 (no rank) for other texts.
int32_t GetTipoTraje(const char* nombre);
int32_t GetRango(const char* nombre);
// Speech sets: index by name in any case (-1 unknown), name by index (null outside 0..6).
int32_t GetIndiceESA(const char* nombre);
const char* GetNombreESA(int32_t indice);
inline int32_t GetNumESA() {
    return NUM_ESA;
}
inline int32_t GetIdESA(int32_t indice) {
    return indice;
}
// Any case; 7 for a null or unknown name, 8 for the empty name.
int32_t GetIndicePersonaje(const char* nombre);
// Exact comparison; 0 (the first record) for an unknown name.
int32_t GetIdCara(const char* nombre);
// Null for an unknown element code.
const char* GetClaveAyudaElemento(int32_t codigo);
