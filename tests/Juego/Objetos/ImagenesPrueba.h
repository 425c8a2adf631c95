// A picture library built in memory from the picture tool's text form, with its palette rows ready for
// the software drawing; null when the text does not read.
#pragma once

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "tools/EscritorGRL.h"

#include <sstream>
#include <string>

namespace prueba {

inline CLibreriaGrafica* LibreriaImagenes(const std::string& fuente) {
    std::istringstream in(fuente);
    grl::Fuente f;
    std::string error;
    if (!grl::LeeFuente(in, f, error)) return nullptr;
    const std::vector<uint8_t> bytes = grl::EscribeGRL(f.imagenes, f.paletas, f.version);
    auto* lib = new CLibreriaGrafica;
    if (lib->LoadMemoria(bytes.data(), bytes.size()) != 0) {
        delete lib;
        return nullptr;
    }
    lib->BuildRampasPaletas(g_FormatoRGB565);
    return lib;
}

} // namespace prueba
