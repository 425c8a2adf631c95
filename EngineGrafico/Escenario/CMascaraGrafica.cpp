// Clipping and row requests shared by both mask kinds.
#include "EngineGrafico/Escenario/CMascaraGrafica.h"

#include <algorithm>
#include <cstring>

// Clips a mask to a rectangle and turns row requests in clip coordinates into decoding calls in
// mask coordinates. SetClip stores the visible part in recorte and the mask columns and rows cut
// off before it in saltoColumna and saltoFila. EscribeFila and CombinaFila both go through Fila,
// which handles the pixels outside the clip itself and passes the rest to the derived class's
// Decodifica. Init must come first, because Fila answers 1 until then.
void CMascaraGrafica::Init() {
    Free();
    inicializada = 1;
    visible = 1;
}

int32_t CMascaraGrafica::SetClip(int32_t, const CRectangulo& r) {
    // 64-bit sums: rectangles come from files and may sit near the int32 limits.
    int64_t cx = std::max<int64_t>(r.x, rect.x);
    int64_t cw = std::min<int64_t>(int64_t(rect.x) + rect.ancho, int64_t(r.x) + r.ancho) - cx;
    int64_t cy = std::max<int64_t>(r.y, rect.y);
    int64_t ch = 0;
    // A mask at x 100, 50 wide, clipped to a rectangle at x 120, 100 wide, gives cx 120, cw 30 and
    // saltoColumna 20.
    saltoColumna = int32_t(cx - rect.x);
    saltoFila = 0;
    if (cw > 0) {
        ch = std::min<int64_t>(int64_t(rect.y) + rect.alto, int64_t(r.y) + r.alto) - cy;
        saltoFila = int32_t(cy - rect.y);
    }
    // An empty clip keeps no rows, so every request answers 0.
    if (cw <= 0 || ch <= 0) cw = ch = 0;
    recorte = {int32_t(cx - r.x), int32_t(cy - r.y), int32_t(cw), int32_t(ch)};
    return 0;
}

int32_t CMascaraGrafica::Fila(int32_t indice, int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer,
                              bool combina) {
    if (!inicializada) return 1;
    if (longitud <= 0 || !buffer) return 0;
    int64_t fin = int64_t(x) + longitud;
    int64_t ini = std::max<int64_t>(x, recorte.x);
    int64_t tope = std::min<int64_t>(fin, int64_t(recorte.x) + recorte.ancho);
    if (fila < recorte.y || int64_t(fila) >= int64_t(recorte.y) + recorte.alto || ini >= tope) {
        if (!combina) memset(buffer, 0, size_t(longitud));
        return 0;
    }
    int32_t izq = int32_t(ini - x), n = int32_t(tope - ini);
    if (!combina) {
        // The pixels left and right of the clip are cleared here, because Decodifica is given only
        // the n pixels between them.
        memset(buffer, 0, size_t(izq));
        memset(buffer + izq + n, 0, size_t(longitud - izq - n));
    }
    // Subtracting the clip origin and adding the skipped part gives mask coordinates: with
    // recorte.x 0 and saltoColumna 20, x 5 reads mask column 25.
    Decodifica(indice, fila - recorte.y + saltoFila, int32_t(ini - recorte.x) + saltoColumna, n, buffer + izq,
               combina);
    return 0;
}

int32_t CMascaraGrafica::EscribeFila(int32_t indice, int32_t fila, int32_t x, int32_t longitud,
                                     uint8_t* buffer) {
    return Fila(indice, fila, x, longitud, buffer, false);
}

int32_t CMascaraGrafica::CombinaFila(int32_t indice, int32_t fila, int32_t x, int32_t longitud,
                                     uint8_t* buffer) {
    return Fila(indice, fila, x, longitud, buffer, true);
}
