// Two tiny integer helpers and the pair-of-words initialiser.
#pragma once

#include <bit>
#include <cstdint>

struct CParEntero {
    int32_t m_valor;
    int32_t m_extra;
};

inline CParEntero* InitParEntero(int32_t valor, CParEntero* par) {
    par->m_valor = valor;
    par->m_extra = 0;
    return par;
}

inline int CuentaBits(uint32_t v) {
    return std::popcount(v);
}

// Index of the lowest bit set; 32 for 0.
inline int GetPrimerBit(uint32_t v) {
    return std::countr_zero(v);
}
