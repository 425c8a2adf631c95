// Run-length masks: creation, checking, building from coverage pictures and row decoding.
#include "EngineGrafico/Escenario/CMascaraGraficaTramos.h"

#include <algorithm>
#include <cstring>

namespace {
// Stores each mask row as byte run lengths whose coverage follows a fixed cycle of 0, 1, 2, 1,
// restarting at 0 on each row. offsets gives the start of every row in datos. FromPicture builds
// both from a picture, while Create only sizes them for data to be filled in, which Valida can
// then check. Decodifica walks a row's runs from its start, since a run's value depends on its
// place in the cycle.
constexpr uint8_t VALOR_TRAMO[4] = {0, 1, 2, 1};
constexpr int32_t PASO_IMAGEN = 512;
// Bounds the row table a file may ask for (a mask never exceeds a background picture).
constexpr int32_t LADO_MAXIMO = 1 << 15;
} // namespace

void CMascaraGraficaTramos::Free() {
    offsets.clear();
    datos.clear();
    CMascaraGrafica::Free();
}

// A bad rectangle is refused before Init, so the mask keeps its earlier contents.
int32_t CMascaraGraficaTramos::Create(const CRectangulo& r, uint32_t tamDatos) {
    if (r.ancho <= 0 || r.alto <= 0 || r.ancho > LADO_MAXIMO || r.alto > LADO_MAXIMO) return 1;
    Init();
    rect = r;
    recorte = {0, 0, r.ancho, r.alto};
    offsets.assign(size_t(r.alto), 0);
    datos.assign(tamDatos, 0);
    return 0;
}

// Each row's runs must add up to at least the width before the data ends; zero-length runs are
// allowed.
bool CMascaraGraficaTramos::Valida() const {
    if (!inicializada || offsets.size() != size_t(std::max(rect.alto, 0))) return false;
    for (int32_t off : offsets) {
        if (off < 0 || size_t(off) > datos.size()) return false;
        int64_t cubierto = 0;
        size_t i = size_t(off);
        while (cubierto < rect.ancho) {
            if (i >= datos.size()) return false;
            cubierto += datos[i++];
        }
    }
    return true;
}

// Pixels are cycle positions 0 to 3, not coverages, so 1 and 3 both decode as 1. The row 0 0 1 2 2
// 3 becomes the runs 2, 1, 2, 1.
bool CMascaraGraficaTramos::FromPicture(int32_t ancho, int32_t filas, const uint8_t* imagen,
                                        const CRectangulo& r) {
    Free();
    if (!imagen || ancho <= 0 || filas <= 0 || ancho > PASO_IMAGEN || filas > LADO_MAXIMO) return false;
    std::vector<int32_t> offs(static_cast<size_t>(filas));
    std::vector<uint8_t> runs;
    for (int32_t f = 0; f < filas; ++f) {
        const uint8_t* p = imagen + size_t(f) * PASO_IMAGEN;
        offs[size_t(f)] = int32_t(runs.size());
        int32_t x = 0, fase = 0;
        while (x < ancho) {
            // A pixel matching no phase would loop forever on zero-length runs.
            if (p[x] > 3) return false;
            uint8_t n = 0;
            // A run stops at 255 to fit its byte; 300 zeros become 255, 0, 0, 0, 45, the three
            // empty runs leading back to position 0.
            while (x < ancho && n < 255 && p[x] == fase)
                ++x, ++n;
            runs.push_back(n);
            fase = (fase + 1) & 3;
        }
    }
    Init();
    rect = {r.x, r.y, ancho, filas};
    recorte = {0, 0, ancho, filas};
    // Moved in after Init, whose call to Free clears both vectors.
    offsets = std::move(offs);
    datos = std::move(runs);
    return true;
}

void CMascaraGraficaTramos::Decodifica(int32_t, int32_t filaMascara, int32_t columna, int32_t n, uint8_t* out,
                                       bool combina) {
    if (filaMascara < 0 || size_t(filaMascara) >= offsets.size() || offsets[size_t(filaMascara)] < 0) return;
    size_t i = size_t(offsets[size_t(filaMascara)]);
    int32_t salto = columna, k = 0;
    // Runs past the end of the data (an unchecked file) leave the rest of the span as it is.
    while (n > 0 && i < datos.size()) {
        int32_t largo = datos[i++];
        uint8_t v = VALOR_TRAMO[k++ & 3];
        // Skipped runs still advance k. With runs 2, 1, 2, 1 and column 3, two runs are passed and
        // decoding starts at the third, with value 2.
        if (salto >= largo) {
            salto -= largo;
            continue;
        }
        largo = std::min(largo - salto, n);
        salto = 0;
        if (!combina)
            memset(out, v, size_t(largo));
        else if (v == 2)
            memset(out, 2, size_t(largo));
        else if (v == 1)
            for (int32_t j = 0; j < largo; ++j)
                out[j] = out[j] ? out[j] : 1;
        out += largo;
        n -= largo;
    }
    // When writing, pixels the runs did not reach become 0; when combining they keep their value.
    if (!combina && n > 0) memset(out, 0, size_t(n));
}
