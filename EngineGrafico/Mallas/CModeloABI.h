// One model file (".ABI") read whole: the 40-byte header, the mesh, and the animations with their key
// tracks. The model cache of the object model owns these and picks the fallback model.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "EngineGrafico/Mallas/CMallaGrafica.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"

class CFichero;
class CCurvasColor;

constexpr uint32_t TAM_REGISTRO_ANIMACION = 52;

struct CAnimacionABI {
    char nombre[33];
    uint32_t numFrames; // the file's frame field plus one
    uint32_t flags;     // bit 0 (cyclic) cleared when read
    uint32_t valores[3];
    CAnimacionMalla pistas;
};

class CModeloABI {
public:
    // 0, or 1 with a trace message for a short, malformed or unsupported file (nothing is kept then).
    int32_t Load(CFichero* fichero, const CCurvasColor* curvas = nullptr, bool normales = false);
    void Free();
    int32_t FindAnimacion(const char* nombre) const;

    CMallaGrafica malla;
    std::vector<CAnimacionABI> animaciones;
    std::vector<uint8_t> claves; // the key block the tracks point into

private:
    int32_t LeeAnimaciones(CFichero* fichero, const uint8_t* cabecera);
};
