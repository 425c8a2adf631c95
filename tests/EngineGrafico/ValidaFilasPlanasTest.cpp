// The check of plain-coded rows a library picture passes before it draws: which tables it takes and which
// it turns away, against the palette's size, wherever in a run the bad index lies.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EngineGrafico/Libreria/CImagen.h"
#include "utils/LittleEndian.h"

namespace {

// One picture of `filas.size()` rows, row r pointing at filas[r]'s data (rows equal to the one above share
// it), built through the form that leaves the block unzeroed.
bool Valida(uint32_t ancho, const std::vector<std::vector<uint8_t>>& filas, uint32_t numColores,
            uint32_t recorteDatos = 0) {
    std::vector<uint8_t> datos;
    std::vector<uint32_t> offsets;
    for (size_t r = 0; r < filas.size(); r++) {
        if (r && filas[r] == filas[r - 1]) {
            offsets.push_back(offsets.back());
            continue;
        }
        offsets.push_back(uint32_t(datos.size()));
        datos.insert(datos.end(), filas[r].begin(), filas[r].end());
    }
    const uint32_t tam = uint32_t(datos.size()) - recorteDatos;
    CImagenRLE imagen;
    EXPECT_EQ(imagen.Create(ancho, uint32_t(filas.size()), tam, CImagenRLE::BLOQUE_SIN_CEROS), 0);
    uint8_t* bloque = imagen.GetBloque();
    for (size_t r = 0; r < offsets.size(); r++)
        le::Store32(bloque + 4 * r, offsets[r]);
    memcpy(bloque + 4 * filas.size(), datos.data(), tam);
    return imagen.ValidaFilas(numColores);
}

// A plain row: transparent `antes`, an opaque run of `indices`, transparent up to the width.
std::vector<uint8_t> Fila(uint32_t ancho, uint32_t antes, const std::vector<uint8_t>& indices) {
    std::vector<uint8_t> f = {uint8_t(antes), 0, uint8_t(indices.size())};
    f.insert(f.end(), indices.begin(), indices.end());
    f.push_back(0);
    f.push_back(uint8_t(ancho - antes - indices.size()));
    return f;
}

std::vector<uint8_t> Indices(size_t n, uint8_t valor, size_t malo = size_t(-1), uint8_t indiceMalo = 0) {
    std::vector<uint8_t> v(n, valor);
    if (malo < n) v[malo] = indiceMalo;
    return v;
}

TEST(ValidaFilasPlanas, AnIndexPastThePaletteIsFoundWhereverItLiesInARun) {
    // Runs short and long, the bad index first, inside, and last (the long runs' last sixteen bytes are
    // read overlapping the ones before).
    for (size_t n : {1u, 7u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 200u})
        for (size_t malo : {size_t(0), n / 2, n - 1}) {
            SCOPED_TRACE(testing::Message() << n << " indices, the bad one at " << malo);
            const uint32_t ancho = uint32_t(n) + 10;
            EXPECT_TRUE(Valida(ancho, {Fila(ancho, 3, Indices(n, 4, malo, 9))}, 10));
            EXPECT_FALSE(Valida(ancho, {Fila(ancho, 3, Indices(n, 4, malo, 10))}, 10));
            EXPECT_FALSE(Valida(ancho, {Fila(ancho, 3, Indices(n, 4, malo, 255))}, 200));
            // No palette, or one every index reaches, checks nothing.
            EXPECT_TRUE(Valida(ancho, {Fila(ancho, 3, Indices(n, 4, malo, 255))}, 0));
            EXPECT_TRUE(Valida(ancho, {Fila(ancho, 3, Indices(n, 4, malo, 255))}, 256));
        }
}

TEST(ValidaFilasPlanas, RowsThatLeaveTheirDataOrMissTheWidthAreTurnedAway) {
    const uint32_t ancho = 40;
    const std::vector<uint8_t> buena = Fila(ancho, 5, Indices(20, 1));
    struct Caso {
        const char* que;
        std::vector<std::vector<uint8_t>> filas;
        uint32_t recorte;
        bool valida;
    };
    std::vector<uint8_t> larga = buena;
    larga.back() = uint8_t(larga.back() + 1); // the last run passes the width
    std::vector<uint8_t> corta = buena;
    corta.back() = uint8_t(corta.back() - 1); // the runs end short of it, and the data with them
    std::vector<uint8_t> traslucida = {5, 20, 0}; // a translucent run of 20 indices where 0 follow
    const Caso casos[] = {
        {"two good rows sharing their data", {buena, buena}, 0, true},
        {"a run past the width", {buena, larga}, 0, false},
        {"runs short of the width", {corta}, 0, false},
        {"the data cut inside the opaque run", {buena}, 10, false},
        {"a drawn run longer than the data left", {traslucida}, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(Valida(ancho, c.filas, 16, c.recorte), c.valida);
    }
}

TEST(ValidaFilasPlanas, ARowOffsetOutsideTheDataIsTurnedAway) {
    const uint32_t ancho = 8;
    const std::vector<uint8_t> f = Fila(ancho, 2, Indices(3, 1));
    CImagenRLE imagen;
    ASSERT_EQ(imagen.Create(ancho, 2, uint32_t(f.size()), CImagenRLE::BLOQUE_SIN_CEROS), 0);
    le::Store32(imagen.GetBloque(), 0);
    le::Store32(imagen.GetBloque() + 4, uint32_t(f.size()));
    memcpy(imagen.GetBloque() + 8, f.data(), f.size());
    EXPECT_FALSE(imagen.ValidaFilas(0));
    EXPECT_EQ(imagen.GetRutinaFila(0, 0, 0, false, false), nullptr) << "an unchecked picture offers no rows";
}

} // namespace
