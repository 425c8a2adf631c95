// Unique names by prefix.
#include "Juego/Mundo/CContadorNombres.h"

#include <cstdio>
#include <cstring>

bool CContadorNombres::GetNombreUnico(const char* prefijo, char* nombre, int capacidad) {
    if (!prefijo || !nombre || capacidad <= 0) return false;
    char corto[TAM_PREFIJO - 2];
    std::snprintf(corto, sizeof(corto), "%s", prefijo);
    CContador* c = nullptr;
    for (int32_t i = 0; i < m_num && !c; ++i)
        if (std::strcmp(m_contadores[i].prefijo, corto) == 0) c = &m_contadores[i];
    if (!c) {
        if (m_num >= MAX_PREFIJOS) return false;
        c = &m_contadores[m_num++];
        std::snprintf(c->prefijo, sizeof(c->prefijo), "%s", corto);
        c->valor = 0;
    }
    std::snprintf(nombre, size_t(capacidad), "%s%05d", c->prefijo, c->valor % 100000);
    c->valor++;
    return true;
}
