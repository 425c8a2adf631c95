// The one record by which the player commands a unit: a verb, the run flag of a double click, the
// issuing player and eleven argument words laid out by the verb's argument kind. It is passed and
// copied by value and owns nothing; the references it holds are plain, valid only while the objects
// they name exist (an order is built, queued and delivered within one frame, or re-resolved by name
// when it arrives over the network).
//
// In memory each word is wide enough for a reference, so a 64-bit pointer never has to squeeze into
// 32 bits; the saved form and the order byte message write each word by its kind, never this struct.
#pragma once

#include "utils/Geometria/CPoligono2D.h"

#include <bit>
#include <cstdint>

struct COrdenBicho {
    static constexpr int NUM_ARGUMENTOS = 11;

    int32_t Verbo = 0;
    uint8_t Correr = 0;
    int32_t Jugador = 0;
    // A0 .. A10: a number, the bits of a float, or a reference. Words the kind does not use stay 0.
    uintptr_t Argumentos[NUM_ARGUMENTOS] = {};

    int32_t GetEntero(int i) const { return static_cast<int32_t>(static_cast<uint32_t>(Argumentos[i])); }
    void SetEntero(int i, int32_t v) { Argumentos[i] = static_cast<uint32_t>(v); }
    float GetReal(int i) const { return std::bit_cast<float>(static_cast<uint32_t>(Argumentos[i])); }
    void SetReal(int i, float v) { Argumentos[i] = std::bit_cast<uint32_t>(v); }
    template <class T> T* GetRef(int i) const { return reinterpret_cast<T*>(Argumentos[i]); }
    template <class T> void SetRef(int i, T* p) { Argumentos[i] = reinterpret_cast<uintptr_t>(p); }
    // A point takes three words from i: x, y, z.
    CPunto3D GetPunto(int i) const { return {GetReal(i), GetReal(i + 1), GetReal(i + 2)}; }
    void SetPunto(int i, const CPunto3D& p) {
        SetReal(i, p.x);
        SetReal(i + 1, p.y);
        SetReal(i + 2, p.z);
    }

    bool operator==(const COrdenBicho&) const = default;
};
