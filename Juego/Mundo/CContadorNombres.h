// Per-prefix counters that make unique names: prefix followed by five digits.
#pragma once

#include <cstdint>

class CFlujoGrabacion;

class CContadorNombres {
public:
    static constexpr int MAX_PREFIJOS = 64;
    static constexpr int TAM_PREFIJO = 32;

    void Init() { m_num = 0; }
    // Writes "%s%05d" into nombre (capacity bytes, always terminated); the prefix is cut to 29
    // characters. False when the table of prefixes is full.
    bool GetNombreUnico(const char* prefijo, char* nombre, int capacidad);
    // Saved form: built byte, then the counters as a counted list of {prefix, value}. 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    struct CContador {
        char prefijo[TAM_PREFIJO];
        int32_t valor;
    };
    CContador m_contadores[MAX_PREFIJOS] = {};
    int32_t m_num = 0;
};
