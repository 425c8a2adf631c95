// Shared pieces of the figure and animator tests: an install folder holding a small ABI model written by
// the project's own writer, figure files written by the test, the stand-in model source installed over it,
// and a byte stream kept in memory.
#pragma once

#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "tests/Juego/Figuras/FuenteModelosPrueba.h"
#include "tests/utils/EntornoFicheros.h"
#include "tools/EscritorABI.h"
#include "tests/utils/FlujoVector.h"

#include <cstring>
#include <fstream>
#include <iterator>

// A model of four nodes (the second called "Bip01 Head"), two materials, two geometries and three
// animations of 20, 20 and 10 frames.
inline std::vector<uint8_t> ModeloPrueba() {
    const char* texto = "MATERIAL ROJO 8 8 1 LISO 10\n"
                        "MATERIAL AZUL 8 8 1 LISO 20\n"
                        "NODO RAIZ -1 0 0 0\n"
                        "NODO CABEZA_X 0 0 0 10\n"
                        "NODO PECHO 0 0 0 5\n"
                        "NODO FUSIL 2 1 0 5\n"
                        "SUBMALLA CUERPO\n"
                        "CAJA 0 -1 -1 0 1 1 2 0\n"
                        "CAJA 1 -1 -1 9 1 1 11 1\n"
                        "SUBMALLA OTRA\n"
                        "CAJA 0 -2 -2 0 2 2 2 1\n"
                        "ANIMACION QUIETO 19 0\nPOS 0 0 0 0 0\nPOS 0 19 0 0 1\n"
                        "ANIMACION ANDAR 19 0\nPOS 0 0 0 0 0\nPOS 0 19 4 0 0\n"
                        "ANIMACION GIRO 9 0\nROT 0 0 0 0 0\nROT 0 9 0 0 0.7\n";
    modeloabi::Modelo m;
    std::string error;
    EXPECT_TRUE(modeloabi::Parse(texto, m, error)) << error;
    m.nodos[1].nombre = "Bip01 Head";
    return modeloabi::Escribe(m);
}

class FiguraPrueba : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        Escribe("DATA/ANIMS/ABI/PRUEBA.ABI", ModeloPrueba());
        anterior = GetFuenteModelos();
        SetFuenteModelos(&fuente);
    }
    void TearDown() override {
        FreeSistemaAnimacion();
        SetFuenteModelos(anterior);
        fuente.Clear();
        EntornoFicheros::TearDown();
    }
    void Figura(const std::string& nombre, const std::string& texto) {
        Escribe("DATA/ANIMS/" + nombre, texto);
    }

    CFuenteModelosPrueba fuente;
    IFuenteModelos* anterior = nullptr;
};

// The whole of a file, empty when it cannot be read.
inline std::string LeeFichero(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
