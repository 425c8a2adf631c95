// A saved engine record kept as a seed of the vehicles' fuzz target: the first byte picks the record;
// ZELMAR_ESCRIBE_SEMILLAS writes the seed anew, otherwise it must still hold these bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The fuzz target's small world names its vehicle so; a record of a unit of that name loads there.
constexpr const char* kNombreVehiculoFuzz = "LANCHA";

inline void CompruebaSemillaVehiculos(const char* fichero, uint8_t cual,
                                      const std::vector<uint8_t>& registro) {
    const std::string ruta = (std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_vehiculos/") + fichero;
    std::vector<uint8_t> bytes{cual};
    bytes.insert(bytes.end(), registro.begin(), registro.end());
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS"))
        std::ofstream(ruta, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    std::ifstream f(ruta, std::ios::binary);
    const std::vector<uint8_t> semilla((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(semilla, bytes) << ruta;
}
