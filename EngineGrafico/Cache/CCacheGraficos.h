// A per-owner list of libraries taken from the process-wide cache by name, so an owner finds pictures
// by name and gives all its libraries back at once.
#pragma once

#include <cstdint>

#include "utils/Contenedores/CLista.h"

class CLibreriaGrafica;
class CImagen;

class CCacheGraficos {
public:
    CCacheGraficos() : m_activa(0) {}
    ~CCacheGraficos() { Clear(); }
    CCacheGraficos(const CCacheGraficos&) = delete;
    CCacheGraficos& operator=(const CCacheGraficos&) = delete;

    void Clear();
    int Reset();
    // The library the owner already holds under that name, else one from the cache, tagged with `tag`.
    CLibreriaGrafica* GetLibreria(const char* nombre, int32_t tag);
    CImagen* GetImagen(const char* nombre) const;

    bool IsActiva() const { return m_activa != 0; }
    uint32_t GetNumLibrerias() const { return m_lista.GetNumElementos(); }

private:
    struct CEntrada {
        CLibreriaGrafica* libreria;
        char* nombre;
    };

    int32_t m_activa;
    CLista<CEntrada*> m_lista;
};
