// The hand-made scenario of the geometry tests, as the sector compiler's text, and helpers that
// build sector files from it and load them.
//
// Cells of 100 x 100 units, column c from x = 100c, row r from y = 100r:
//   row 2: shore (0)      | water (-50)    | barbed wire (0)  | off the map (0)
//   row 1: grass (0)      | wall block     | ledge top (60)   | field (0)
//   row 0: west pad (30)  | road (0)       | east pad (30)    | field (0)
// and a bridge at 30 over the road, joining the two pads.
#pragma once

#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/EscritorSectores.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace prueba {

inline std::string TextoEscenario() {
    std::string t = "[ .NOMBRE exterior .ZONAS ( patio puente ) .VERTICES (";
    for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 4; ++i)
            t += " ( " + std::to_string(i * 100) + " " + std::to_string(j * 100) + " )";
    t += " ) .SECTORES (\n";
    auto celda = [](int i, int j) {
        auto v = [](int x, int y) { return std::to_string(y * 5 + x); };
        return ".V ( " + v(i, j) + " " + v(i + 1, j) + " " + v(i + 1, j + 1) + " " + v(i, j + 1) + " ) ";
    };
    t += "[ " + celda(0, 0) + ".ALTURA 30 .FLAGS ( TRANSITABLE ) .ZONAS ( patio ) ]\n"; // 0 west pad
    t += "[ " + celda(1, 0) + ".ALTURA 0 .FLAGS ( TRANSITABLE ) .TERRENO ASFALTO ]\n";  // 1 road
    t += "[ " + celda(2, 0) + ".ALTURA 30 .FLAGS ( TRANSITABLE ) ]\n";                  // 2 east pad
    t += "[ " + celda(3, 0) + ".ALTURA 0 .FLAGS ( TRANSITABLE ) ]\n";                   // 3 field
    t += "[ " + celda(0, 1) +
         ".ALTURA 0 .FLAGS ( TRANSITABLE ) .TERRENO HIERBA .ZONAS ( patio ) ]\n";           // 4 grass
    t += "[ " + celda(1, 1) + ".ALTURA 0 .FLAGS ( OCLUSOR OCLUSOREXPLOS HASTA_TECHO ) ]\n"; // 5 wall block
    t += "[ " + celda(2, 1) + ".ALTURA 60 .FLAGS ( TRANSITABLE ) ]\n";                      // 6 ledge top
    t += "[ " + celda(3, 1) + ".ALTURA 0 .FLAGS ( TRANSITABLE ) ]\n";                       // 7 field
    t += "[ " + celda(0, 2) + ".ALTURA 0 .FLAGS ( TRANSITABLE ) .MEDIO ORILLA .TERRENO ORILLA ]\n"; // 8 shore
    t += "[ " + celda(1, 2) +
         ".ALTURA -50 .FLAGS ( TRANSITABLE ) .MEDIO AGUA .TERRENO AGUA_PROFUNDA ]\n"; // 9 water
    t += "[ " + celda(2, 2) + ".ALTURA 0 .FLAGS ( TRANSITABLE ALAMBRADA ) ]\n";       // 10 wire
    t += "[ " + celda(3, 2) + ".ALTURA 0 .FLAGS ( TRANSITABLE FUERA_MAPA ) ]\n";      // 11 off map
    t +=
        "[ " + celda(1, 0) +
        ".ALTURA 30 .FLAGS ( TRANSITABLE DOBLE ) .TERRENO MADERA .ZONAS ( puente ) .ABIERTOS ( 0 2 ) ]\n"; // 12 bridge
    t += ") ]\n";
    return t;
}

inline std::vector<uint8_t> Compila(const std::string& texto, int32_t formato,
                                    int32_t tag = TAG_REJILLA_HAS2) {
    CDescripcionSectores d;
    std::string error;
    EXPECT_EQ(ParseDescripcionSectores(texto.c_str(), d, &error), 0) << error;
    std::vector<uint8_t> datos = EscribeSectores(d, formato, tag, &error);
    EXPECT_FALSE(datos.empty()) << error;
    return datos;
}

// A scenario loaded from bytes; null (with a test failure) when it does not load.
inline std::unique_ptr<CEscenario> Carga(const std::vector<uint8_t>& datos) {
    auto e = std::make_unique<CEscenario>();
    const char* motivo = nullptr;
    EXPECT_EQ(LoadEscenarioSectores(*e, datos.data(), datos.size(), &motivo), 0) << (motivo ? motivo : "");
    if (!e->construido) return nullptr;
    return e;
}

inline CPunto3D P(float x, float y, float z) {
    return {x, y, z};
}

} // namespace prueba
