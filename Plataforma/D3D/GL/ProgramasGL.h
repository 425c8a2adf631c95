// The GPU device's shaders: one vertex shader for both vertex kinds, and fragment shaders generated from
// the texture-stage states, the alpha test and the target, so a draw runs only the stages it set up.
#pragma once

#include "Plataforma/D3D/EstadosD3D.h"
#include "Plataforma/D3D/TiposD3D.h"

#include <string>
#include <vector>

namespace d3d::gl {

// How a stage reads its texture.
enum MuestreoEtapa : uint32_t {
    MUESTREO_BLANCO = 0,         // nothing bound: opaque white
    MUESTREO_DIRECTO = 1,        // the sampler gives the colour
    MUESTREO_PALETA = 2,         // palettised, point sampled: index then palette
    MUESTREO_PALETA_LINEAL = 3,  // palettised, filtered after the palette lookup
    MUESTREO_DIRECTO_EXACTO = 4, // as DIRECTO, and what it gives is already in 8-bit steps
};

// What a fragment shader depends on; equal keys share a program.
struct CClavePrograma {
    std::vector<uint32_t> valores;

    // `muestreo[s]` and `clamp[s]` (bit 0 U, bit 1 V) for each stage.
    static CClavePrograma De(const CEstadoPipeline& estado, const MuestreoEtapa* muestreo,
                             const uint32_t* clamp, bool truncaA565);
    std::string Cadena() const {
        return std::string(reinterpret_cast<const char*>(valores.data()), valores.size() * 4);
    }
};

std::string FuenteVertices();
std::string FuenteFragmentos(const CClavePrograma& clave);

} // namespace d3d::gl
