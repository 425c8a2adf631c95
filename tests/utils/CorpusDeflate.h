// Generated inputs for the DEFLATE tests and benchmark: tiny, incompressible, repetitive and
// save-like data, the same on every run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace corpus {

// Advances the caller's state in place, so a draw added or removed shifts every later value. The
// state must not start at zero, which shifts and xors to zero forever.
inline uint32_t Siguiente(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

inline std::vector<uint8_t> Aleatorio(size_t n, uint32_t semilla = 12345) {
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = uint8_t(Siguiente(semilla) >> 24);
    return v;
}

// Records much like a saved game's: chunk tags, names, counts, coordinates, flags.
inline std::vector<uint8_t> Partida(size_t n, uint32_t semilla = 777) {
    static const char* kNombres[] = {"SOLDADO_ALEMAN", "COMANDO_BOINA", "CAMION_TRANSPORTE", "PUERTA_NORTE",
                                     "CAJA_MUNICION",  "VALLA_ESTE",    "RUTA_PATRULLA_3",   "FAROLA"};
    std::vector<uint8_t> v;
    // A record takes at most 51 bytes, with a 17-character name, an underscore and three digits,
    // and starts below n, so 64 spare bytes avoid a reallocation.
    v.reserve(n + 64);
    auto palabra = [&v](uint32_t w) {
        for (int i = 0; i < 4; i++) v.push_back(uint8_t(w >> (8 * i)));
    };
    while (v.size() < n) {
        for (char c : std::string("BICH")) v.push_back(uint8_t(c));
        std::string nombre = kNombres[Siguiente(semilla) % 8];
        nombre += '_';
        nombre += std::to_string(Siguiente(semilla) % 200);
        palabra(uint32_t(nombre.size() + 1));
        for (char c : nombre) v.push_back(uint8_t(c));
        v.push_back(0);
        for (int i = 0; i < 3; i++) {
            float f = float(Siguiente(semilla) % 4000) * 0.25f;
            uint32_t u;
            memcpy(&u, &f, 4);
            palabra(u);
        }
        // About one record in four gets all ones after a single draw; the others draw again for a
        // value from 0 to 63.
        palabra(Siguiente(semilla) % 4 == 0 ? 0xFFFFFFFFu : Siguiente(semilla) % 64);
        palabra(Siguiente(semilla) % 3);
        v.push_back(uint8_t(Siguiente(semilla) % 2));
    }
    v.resize(n);
    return v;
}

// The pattern must not be empty when n is above zero, since its size is the divisor; "abcabd" with
// n = 8 gives "abcabdab".
inline std::vector<uint8_t> Repetido(size_t n, const std::string& patron) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; i++) v[i] = uint8_t(patron[i % patron.size()]);
    return v;
}

} // namespace corpus
