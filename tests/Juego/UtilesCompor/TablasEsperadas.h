// Reads an expectation file of tests/fixtures/tablas: one row per line, cells between tabs; and
// splits a cell listing names ("A", "B" or none) into catalogue indices.
#pragma once

#include "Juego/Animaciones/CTablaAnimaciones.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace prueba {

inline std::vector<std::vector<std::string>> LeeTabla(const char* nombre) {
    std::vector<std::vector<std::string>> filas;
    std::ifstream f(std::string(ZELMAR_FIXTURES) + "/tablas/" + nombre);
    std::string linea;
    while (std::getline(f, linea)) {
        std::vector<std::string> celdas;
        std::stringstream s(linea);
        std::string celda;
        while (std::getline(s, celda, '\t'))
            celdas.push_back(celda);
        filas.push_back(celdas);
    }
    return filas;
}

// "none" is -1; a quoted name its catalogue index (-2 when the catalogue lacks it, so that it
// never matches).
inline std::vector<int32_t> Animaciones(const std::string& celda) {
    std::vector<int32_t> r;
    std::stringstream s(celda);
    std::string parte;
    while (std::getline(s, parte, ',')) {
        const size_t a = parte.find('"'), b = parte.rfind('"');
        if (a == std::string::npos || a == b) {
            r.push_back(-1);
            continue;
        }
        const int32_t i = IndexOfAnimacion(parte.substr(a + 1, b - a - 1).c_str());
        r.push_back(i < 0 ? -2 : i);
    }
    return r;
}

} // namespace prueba
