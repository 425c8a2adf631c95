// Row coverage of mask collections for the picture operations.
#include "EngineGrafico/Render/CoberturaMascaras.h"

#include "EngineGrafico/Escenario/CColeccionMascaras.h"

#include <cmath>

namespace {
// Two rows, because the scaled path reads the masks into one while filling the other. The row
// handed out is overwritten by the next call, so use it before asking again.
uint8_t s_cobertura[kLargoCobertura];
uint8_t s_escalada[kLargoCobertura];
} // namespace

bool IsCoberturaValida(CColeccionMascaras* mascaras) {
    return mascaras && mascaras->IsValida();
}

bool CabeEnCobertura(CColeccionMascaras* mascaras, int32_t largo, int32_t nivel) {
    if (largo < 0 || largo >= kLargoCobertura) return false;
    // Each level of difference doubles the span: two levels up, 1000 pixels need 4000 entries and
    // fit, 1024 need 4096 and do not. The limit on d keeps the shift from overflowing.
    const int32_t d = nivel - mascaras->nivel;
    if (d <= 0) return true;
    return d < 12 && (largo << d) < kLargoCobertura;
}

const uint8_t* GetCoberturaFila(CColeccionMascaras* mascaras, int32_t fila, int32_t x, int32_t largo,
                                int32_t nivel, float escala) {
    if (largo <= 0 || largo >= kLargoCobertura) return nullptr;
    if (escala == 1.0f || !(escala > 0.0f) || !std::isfinite(escala))
        return mascaras->EscribeFila(fila, x, largo, s_cobertura, nivel) ? nullptr : s_cobertura;
    // The masks' span under the scaled one, read once and sampled per pixel.
    const double e = escala;
    // For x 10, largo 4 and escala 2 the span is 20 to 26, seven entries, of which 0, 2, 4 and 6
    // are sampled.
    const double x0 = std::floor(x * e), x1 = std::floor((double(x) + largo - 1) * e);
    // Checked while still in double, before the narrowing to int32_t.
    if (x1 - x0 + 1 >= kLargoCobertura || std::fabs(x0) > 1e9 || std::fabs(fila * e) > 1e9) return nullptr;
    const int32_t n = int32_t(x1 - x0) + 1;
    if (!CabeEnCobertura(mascaras, n, nivel)) return nullptr;
    if (mascaras->EscribeFila(int32_t(std::floor(fila * e)), int32_t(x0), n, s_escalada, nivel))
        return nullptr;
    for (int32_t k = 0; k < largo; ++k)
        s_cobertura[k] = s_escalada[int32_t(std::floor((double(x) + k) * e) - x0)];
    return s_cobertura;
}
