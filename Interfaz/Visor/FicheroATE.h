// The scenario thumbnails' file (.ATE): one 256 x 192 picture of 8-bit palette indices per scenario,
// with its short and display names, read with every length checked and written field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct CMiniaturaEscenario {
    static constexpr uint32_t ANCHO = 256, ALTO = 192;
    std::string corto;  // the description's file name up to its first "."
    std::string nombre; // the scenario's name
    uint16_t paleta[256] = {};
    std::vector<uint8_t> pixeles = std::vector<uint8_t>(size_t(ANCHO) * ALTO); // top row first
};

namespace ate {

constexpr uint32_t VERSION = 2;
// Names are kept up to 127 characters; a longer field is a damaged file.
constexpr uint32_t MAX_NOMBRE = 128;
constexpr size_t TAM_IMAGEN = 512 + size_t(CMiniaturaEscenario::ANCHO) * CMiniaturaEscenario::ALTO;

// Fills one thumbnail per scenario name: each file entry whose display name matches (regardless of case)
// the next scenario not yet filled is stored there, the others are skipped; scenarios past the last
// match keep blank thumbnails. 0, or 1 for a file that ends inside an entry or has a bad name field
// (then the thumbnails are all blank and *motivo says why).
int32_t Lee(const uint8_t* datos, size_t tam, const std::vector<std::string>& escenarios,
            std::vector<CMiniaturaEscenario>& salida, const char** motivo);
std::vector<uint8_t> Escribe(const std::vector<CMiniaturaEscenario>& miniaturas);

} // namespace ate
