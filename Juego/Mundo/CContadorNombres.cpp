// Unique names by prefix.
#include "Juego/Mundo/CContadorNombres.h"

#include <cstdio>
#include <cstring>

// Makes the next name for a prefix: finds its counter, or starts one at zero, formats the two
// together, then advances the counter.
bool CContadorNombres::GetNombreUnico(const char* prefijo, char* nombre, int capacidad) {
    if (!prefijo || !nombre || capacidad <= 0) return false;
    char corto[TAM_PREFIJO - 2];
    std::snprintf(corto, sizeof(corto), "%s", prefijo);
    CContador* c = nullptr;
    if (const auto it = m_indice.find(corto); it != m_indice.end()) {
        c = &m_contadores[it->second];
    } else {
        m_contadores.emplace_back();
        c = &m_contadores.back();
        std::snprintf(c->prefijo, sizeof(c->prefijo), "%s", corto);
        c->valor = 0;
        Indexa(m_contadores.size() - 1);
    }
    // The modulo holds the number to five digits: a value of 42 gives 00042.
    std::snprintf(nombre, size_t(capacidad), "%s%05d", c->prefijo, c->valor % 100000);
    c->valor++;
    return true;
}
