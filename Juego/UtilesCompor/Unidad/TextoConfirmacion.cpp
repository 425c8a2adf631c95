// Wrapped confirmation texts (see the header).
#include "Juego/UtilesCompor/Unidad/TextoConfirmacion.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

#include <algorithm>

namespace {
constexpr uint32_t COLOR_TEXTO = 0xFFFFFFFFu;
}

std::u16string PartirTexto(const std::u16string& texto, const std::function<int32_t(const char16_t*)>& ancho,
                           int32_t anchoMaximo) {
    // Greedy wrapping: salida holds the finished lines and linea the one still being filled.
    std::u16string salida, linea;
    size_t i = 0;
    while (i < texto.size()) {
        // Runs of blanks collapse into one, and blanks at either end disappear. Trailing blanks
        // leave an empty word, which is skipped below.
        while (i < texto.size() && texto[i] == u' ')
            ++i;
        const size_t fin = texto.find(u' ', i);
        const std::u16string palabra =
            texto.substr(i, fin == std::u16string::npos ? std::u16string::npos : fin - i);
        i = fin == std::u16string::npos ? texto.size() : fin;
        if (palabra.empty()) continue;
        // Returns the original text, dropping any breaks already made.
        if (ancho(palabra.c_str()) > anchoMaximo) return texto;
        const std::u16string junta = linea.empty() ? palabra : linea + u' ' + palabra;
        // With one unit per character and a maximum of 7, "uno dos" fits exactly, while adding
        // "tres" makes 12 and starts a new line.
        if (!linea.empty() && ancho(junta.c_str()) > anchoMaximo) {
            salida += linea + u'\n';
            linea = palabra;
        } else {
            linea = junta;
        }
    }
    return salida + linea;
}

std::u16string PartirTexto(const std::u16string& texto, const CFuente* fuente, int32_t anchoMaximo) {
    if (!fuente) return texto;
    return PartirTexto(
        texto, [fuente](const char16_t* t) { return fuente->GetAnchoTexto(t); }, anchoMaximo);
}

void DibujaTextoCentrado(CSuperficieDibujo* superficie, const CFuente* fuente, int32_t x, int32_t y,
                         int32_t anchoMaximo, int32_t modo, const std::u16string& texto) {
    if (!superficie || !fuente) return;
    const std::u16string partido = PartirTexto(texto, fuente, anchoMaximo);
    const int32_t alto = fuente->GetAltoCaracter(u' ');
    size_t i = 0;
    // The <= lets an empty text still make one pass; the loop ends because i becomes size + 1
    // after the last line.
    while (i <= partido.size()) {
        const size_t fin = std::min(partido.find(u'\n', i), partido.size());
        const std::u16string linea = partido.substr(i, fin - i);
        // Half of each line's own width is taken off x, so lines of different length share the
        // same centre.
        superficie->DrawTexto(fuente, x - fuente->GetAnchoTexto(linea.c_str()) / 2, y, COLOR_TEXTO,
                              linea.c_str(), modo);
        y += alto;
        i = fin + 1;
    }
}
