// A demo field's sector file written with an open meadow added east of it, for the benchmarks that need
// more ground than the demo's fields give.
#pragma once

#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/EscritorSectores.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bench {

// The field described in `fuente` (a demo sector description, 100-unit cells, its vertex rows 9 wide from
// x 0 to 800 over five rows, `vertices` vertices in all) with `columnas` more columns of grass east of it,
// compiled into `destino`; false when the description does not read.
inline bool EscribeCampoConPradera(const std::string& fuente, const std::string& destino, int vertices,
                                   int columnas) {
    std::ifstream f(fuente);
    std::string t((std::istreambuf_iterator<char>(f)), {});
    const size_t v = t.find("  .SECTORES ("), cierre = t.rfind(")\n]");
    if (v == std::string::npos || cierre == std::string::npos || cierre < v) return false;
    const size_t finVertices = t.rfind(")", v);
    const auto vertice = [&](int fila, int k) { return k <= 8 ? fila * 9 + k : vertices + fila * columnas + (k - 9); };
    std::string nuevos, sectores;
    for (int fila = 0; fila <= 5; ++fila)
        for (int k = 9; k <= 8 + columnas; ++k)
            nuevos += " ( " + std::to_string(k * 100) + " " + std::to_string(fila * 100) + " )";
    for (int fila = 0; fila < 5; ++fila)
        for (int k = 8; k < 8 + columnas; ++k)
            sectores += "    [ .V ( " + std::to_string(vertice(fila, k)) + " " + std::to_string(vertice(fila, k + 1)) +
                        " " + std::to_string(vertice(fila + 1, k + 1)) + " " + std::to_string(vertice(fila + 1, k)) +
                        " ) .ALTURA 0 .FLAGS ( TRANSITABLE ) .MEDIO TIERRA .TERRENO HIERBA .ZONAS ( campo ) ]\n";
    t.insert(cierre, sectores);
    t.insert(finVertices, nuevos + "\n");
    CDescripcionSectores d;
    std::string error;
    if (ParseDescripcionSectores(t.c_str(), d, &error) != 0) return false;
    const std::vector<uint8_t> sec = EscribeSectores(d, 2, TAG_REJILLA_HAS2, &error);
    if (sec.empty()) return false;
    std::ofstream(destino, std::ios::binary).write(reinterpret_cast<const char*>(sec.data()), std::streamsize(sec.size()));
    return true;
}

} // namespace bench
