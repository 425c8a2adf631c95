// Golden-image comparison of the graphics tests: the picture is written as a BMP and compared byte for
// byte with the stored one under tests/fixtures/; ZELMAR_ACTUALIZA_GOLDEN=1 stores the new image instead.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/EscritorBMP.h"

inline std::vector<uint8_t> LeeFicheroEntero(const std::string& ruta) {
    std::vector<uint8_t> d;
    if (FILE* f = fopen(ruta.c_str(), "rb")) {
        uint8_t b[4096];
        size_t n;
        while ((n = fread(b, 1, sizeof(b), f)) > 0)
            d.insert(d.end(), b, b + n);
        fclose(f);
    }
    return d;
}

// Writes the picture for its golden image `relativo` (below tests/fixtures/, without the extension): over
// the golden image itself when ZELMAR_ACTUALIZA_GOLDEN is set (then true), else beside the test's temporary
// files, at `ruta`.
inline bool EscribeParaGolden(CDescBMP d, const std::string& relativo, std::string& golden,
                              std::string& ruta) {
    golden = std::string(ZELMAR_FIXTURES) + "/" + relativo + ".bmp";
    const bool actualiza = getenv("ZELMAR_ACTUALIZA_GOLDEN") != nullptr;
    std::string plano = relativo;
    for (char& c : plano)
        if (c == '/') c = '_';
    ruta = actualiza ? golden : ::testing::TempDir() + plano + ".bmp";
    d.nombre = ruta.c_str();
    EXPECT_EQ(1, WriteBMP(d));
    return actualiza;
}

inline void ComparaGoldenBMP(CDescBMP d, const std::string& relativo) {
    std::string golden, ruta;
    if (EscribeParaGolden(d, relativo, golden, ruta)) return;
    const std::vector<uint8_t> esperado = LeeFicheroEntero(golden);
    ASSERT_FALSE(esperado.empty()) << "missing golden image " << golden;
    EXPECT_TRUE(esperado == LeeFicheroEntero(ruta))
        << relativo << " differs from its golden image (see " << ruta << ")";
}

// As ComparaGoldenBMP, but two pictures drawn by different rasterizers (or devices) of one scene may differ
// a little along edges: a byte counts as different only beyond `tolerancia`, and at most `fraccion` of the
// picture's bytes may be different.
inline void ComparaGoldenBMPTolerancia(CDescBMP d, const std::string& relativo, int tolerancia,
                                       double fraccion) {
    std::string golden, ruta;
    if (EscribeParaGolden(d, relativo, golden, ruta)) return;
    const std::vector<uint8_t> esperado = LeeFicheroEntero(golden), obtenido = LeeFicheroEntero(ruta);
    ASSERT_FALSE(esperado.empty()) << "missing golden image " << golden;
    ASSERT_EQ(esperado.size(), obtenido.size()) << relativo << " has another size than its golden image";
    constexpr size_t kCabecera = 54;
    ASSERT_GT(esperado.size(), kCabecera);
    ASSERT_TRUE(std::equal(esperado.begin(), esperado.begin() + kCabecera, obtenido.begin()));
    size_t distintos = 0;
    for (size_t i = kCabecera; i < esperado.size(); ++i)
        distintos += std::abs(int(esperado[i]) - int(obtenido[i])) > tolerancia;
    EXPECT_LE(double(distintos), fraccion * double(esperado.size() - kCabecera))
        << relativo << ": " << distintos << " bytes differ from its golden image (see " << ruta << ")";
}
