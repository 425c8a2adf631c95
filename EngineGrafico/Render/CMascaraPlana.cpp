// Coverage-byte masks.
#include "EngineGrafico/Render/CMascaraPlana.h"

#include <algorithm>
#include <cstring>

void CMascaraPlana::Free() {
    datos.clear();
    datos.shrink_to_fit();
    CMascaraGrafica::Free();
}

bool CMascaraPlana::Create(const CRectangulo& r) {
    Free();
    // A unit's box is at most 512 wide; the height bound keeps a bad box from asking for gigabytes.
    if (r.ancho <= 0 || r.alto <= 0 || r.ancho > 4096 || r.alto > 4096) return false;
    Init(); // frees first
    datos.assign(size_t(r.ancho) * size_t(r.alto), 0);
    rect = r;
    recorte = {0, 0, r.ancho, r.alto};
    saltoColumna = saltoFila = 0;
    return true;
}

void CMascaraPlana::Decodifica(int32_t, int32_t filaMascara, int32_t columna, int32_t n, uint8_t* out,
                               bool combina) {
    if (filaMascara < 0 || filaMascara >= rect.alto || columna < 0 || n <= 0) return;
    n = std::min(n, rect.ancho - columna);
    if (n <= 0) return;
    const uint8_t* fila = datos.data() + size_t(filaMascara) * size_t(rect.ancho) + size_t(columna);
    if (!combina) {
        std::memcpy(out, fila, size_t(n));
        return;
    }
    for (int32_t i = 0; i < n; ++i)
        out[i] = std::max(out[i], fila[i]);
}
