// Shared pieces of the background tile tests: a generated background file held in memory and a
// synchronous source serving it under key 0.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineGrafico/Fondo/CFicheroFondo.h"
#include "EngineGrafico/Fondo/CLectorSincrono.h"
#include "EngineGrafico/Fondo/CMosaicoFondo.h"
#include "tools/EscritorFCDE.h"

// A file of one camera whose levels carry the given zoom indices.
inline std::vector<uint8_t> FicheroGenerado(uint32_t ancho, uint32_t alto, std::vector<uint32_t> zooms = {0},
                                            std::vector<uint8_t> ausentes = {}) {
    fcde::Camara c;
    c.imagen = fcde::Generada(ancho, alto);
    c.imagen.ausentes = std::move(ausentes);
    c.zooms = std::move(zooms);
    c.cambios = {{7, 1, 0}};
    return fcde::Escribe({c});
}

struct FuenteMemoria {
    explicit FuenteMemoria(std::vector<uint8_t> d) : datos(std::move(d)) {
        fuente.Start();
        auto f = std::make_unique<CFicheroFondo>();
        EXPECT_EQ(0, f->LoadMemoria(0, datos.data(), datos.size(), "PRUEBA.FCDE", nullptr));
        fuente.AddFicheroCargado(std::move(f));
    }
    std::vector<uint8_t> datos;
    CLectorSincrono fuente;
};

// The generated picture (layer 2 = 1000 + 10 y; layer 1 nearer, 500 + y, in the middle third) served to
// a data-only view.
struct MosaicoAlturas {
    MosaicoAlturas() : m(FicheroGenerado(64 * 4, 64 * 3)) {
        EXPECT_TRUE(v.Init(&m.fuente, true));
        v.SetTamano(64, 64);
        v.SetPosicion(0, 0);
        m.fuente.AddCliente(&v);
        m.fuente.SendPeticiones(0);
    }
    FuenteMemoria m;
    CMosaicoFondo v;
};
