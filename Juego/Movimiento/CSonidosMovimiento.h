// The footstep noise codes of a unit's behaviour: four rows (normal, uniform, diving suit, the
// girl's suit), each with the walk, run, swim, fast swim and crawl codes.
#pragma once

#include "Sonido/CGestorDatosSonido.h"

#include <cstdint>

class CSonidosMovimiento {
public:
    enum EColumna { ANDAR, CORRER, NADAR, NADARRAPIDO, ARRASTRARSE, NUM_COLUMNAS };
    static constexpr int NUM_FILAS = 4;

    void Clear() {
        for (auto& fila : m_codigos)
            for (uint32_t& c : fila)
                c = 0xFFFFFFFFu;
    }
    void SetDefecto() {
        for (auto& fila : m_codigos) {
            fila[ANDAR] = CodigoSonido("AN10");
            fila[CORRER] = CodigoSonido("AN30");
            fila[NADAR] = CodigoSonido("NA10");
            fila[NADARRAPIDO] = CodigoSonido("NA30");
            fila[ARRASTRARSE] = CodigoSonido("AN10");
        }
    }
    uint32_t Get(int fila, int columna) const {
        return fila >= 0 && fila < NUM_FILAS && columna >= 0 && columna < NUM_COLUMNAS
                   ? m_codigos[fila][columna]
                   : 0;
    }
    void Set(int fila, int columna, uint32_t codigo) {
        if (fila >= 0 && fila < NUM_FILAS && columna >= 0 && columna < NUM_COLUMNAS)
            m_codigos[fila][columna] = codigo;
    }

private:
    uint32_t m_codigos[NUM_FILAS][NUM_COLUMNAS] = {};
};
