// A case a test builds kept as a seed of a fuzz target: the bytes the target reads (its selector bytes
// first). ZELMAR_ESCRIBE_SEMILLAS writes the seed anew; otherwise the seed file must still hold them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline void CompruebaSemillaFuzz(const char* objetivo, const char* fichero, std::vector<uint8_t> selector,
                                 const std::vector<uint8_t>& registro) {
    const std::string carpeta = std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/" + objetivo;
    const std::string ruta = carpeta + "/" + fichero;
    std::vector<uint8_t>& bytes = selector;
    bytes.insert(bytes.end(), registro.begin(), registro.end());
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) {
        std::filesystem::create_directories(carpeta);
        std::ofstream(ruta, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    std::ifstream f(ruta, std::ios::binary);
    const std::vector<uint8_t> semilla((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(semilla, bytes) << ruta;
}
