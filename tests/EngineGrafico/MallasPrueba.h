// Shared pieces of the mesh tests: the demo models built from their descriptions, a fixed test camera,
// and loading a model from bytes.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "EngineGrafico/Mallas/CModeloABI.h"
#include "EngineGrafico/Mallas/IVistaMalla.h"
#include "tests/utils/FicheroMemoria.h"
#include "tools/EscritorABI.h"

inline modeloabi::Modelo DescripcionDemo(const char* nombre) {
    std::ifstream f(std::string(ZELMAR_FIXTURES) + "/../../demo/fuentes/ABI/" + nombre + ".txt");
    std::stringstream s;
    s << f.rdbuf();
    modeloabi::Modelo m;
    std::string error;
    EXPECT_TRUE(modeloabi::Parse(s.str(), m, error)) << nombre << ": " << error;
    return m;
}
inline std::vector<uint8_t> ModeloDemo(const char* nombre) {
    return modeloabi::Escribe(DescripcionDemo(nombre));
}

inline int32_t CargaModelo(CModeloABI& modelo, std::vector<uint8_t> bytes, bool normales = true) {
    CFicheroMemoria f(std::move(bytes));
    return modelo.Load(&f, nullptr, normales);
}

// Looking down at 30 degrees from above, turned 45 degrees about the vertical; y grows downwards on the
// screen and depth grows away from the viewer.
class VistaPrueba : public IVistaMalla {
public:
    explicit VistaPrueba(float cx = 40, float cy = 44, float cz = 100) : m_centro{cx, cy, cz} {}
    void GetMatriz(float* m) const override {
        const float c = 0.70710678f, s = 0.70710678f;
        const float v[9] = {c,    -s, 0, -0.5f * s, -0.5f * c, -0.8660254f, 0.8660254f * s, 0.8660254f * c,
                            -0.5f};
        for (int i = 0; i < 9; ++i)
            m[i] = v[i];
    }
    void TransformPunto(const float* p, float* out) const override {
        float m[9];
        GetMatriz(m);
        for (int f = 0; f < 3; ++f)
            out[f] = m[3 * f] * p[0] + m[3 * f + 1] * p[1] + m[3 * f + 2] * p[2] + m_centro[f];
    }
    float GetOffsetAltura(float altura) const override { return -0.8660254f * altura; }

private:
    float m_centro[3];
};

// Every test starts from an empty shared material list.
class MallasPrueba : public ::testing::Test {
protected:
    void TearDown() override { GetMaterialesCompartidos().Free(); }
};
