// Everything a game does with a background file, run over arbitrary bytes: the load and, when it
// succeeds, a tile view of every camera and level reading tiles, colour blocks and height layers.
// Shared by the fuzz target and the mutation test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "EngineGrafico/Fondo/CFicheroFondo.h"
#include "EngineGrafico/Fondo/CLectorSincrono.h"
#include "EngineGrafico/Fondo/CMosaicoFondo.h"

// Whether the bytes loaded as a background file.
inline bool RecorreFicheroFondo(const uint8_t* datos, size_t tam) {
    auto fichero = std::make_unique<CFicheroFondo>();
    if (fichero->LoadMemoria(0, datos, tam, "FUZZ.FCDE", nullptr)) return false;
    const uint32_t camaras = fichero->m_directorio.m_numCamaras, niveles = fichero->m_directorio.m_numNiveles;
    CLectorSincrono fuente;
    fuente.Start();
    fuente.AddFicheroCargado(std::move(fichero));
    const uint16_t* colores = fuente.GetTablasColor(0)->GetTabla(0);
    static uint16_t pixels[64 * 64];
    CMosaicoFondo vista;
    vista.Init(&fuente, true);
    vista.SetTamano(128, 96);
    for (uint32_t c = 0; c < camaras; ++c)
        for (uint32_t n = 0; n < niveles; ++n) {
            const float escala = fuente.GetEscalaNivel(0, int32_t(c), int32_t(n));
            vista.SetImagen(0, int32_t(c), escala > 0 ? escala : 1.0f, true);
            for (float x : {0.0f, 300.0f}) {
                vista.SetPosicion(x, x / 2);
                fuente.AddCliente(&vista);
                fuente.SendPeticiones(0);
                for (int32_t f = vista.GetFila0(); f < vista.GetFila0() + vista.GetActivasAlto(); ++f)
                    for (int32_t k = vista.GetColumna0(); k < vista.GetColumna0() + vista.GetActivasAncho();
                         ++k) {
                        if (!vista.GetAlturasTesela(k, f)) continue;
                        const uint8_t* t = vista.GetBufferTesela(uint32_t(k), uint32_t(f));
                        for (uint32_t b = 0; b < 64; ++b)
                            DecodeBloque(colores, pixels + (b / 8) * 8 * 64 + (b % 8) * 8, 128,
                                         t + TESELA_BLOQUES + BYTES_BLOQUE_COLOR * b);
                    }
                uint16_t c1[40], c2[40];
                vista.GetAlturasFila(int32_t(x), int32_t(x / 2) + 7, 0.7f, 40, c1, c2);
                vista.GetValorMascara(int32_t(x) + 3, 9);
            }
        }
    fuente.ApplyCambios(0, 0, 0);
    return true;
}
