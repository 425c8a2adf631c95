// The shared line rule of the tips and tutorial windows.
#include "Interfaz/Ventanas/LineasTexto.h"

#include "EngineGrafico/Fuentes/CFuente.h"

namespace {

// Walks the text and calls fin(start of the next line) at every line end until it answers false;
// answers the count of lines.
template <class F> int32_t Recorre(const char16_t* t, int32_t ancho, const AvanceCaracter& avance, F&& fin) {
    int32_t lineas = 1, w = 0;
    size_t i = 0, inicioLinea = 0, inicioPalabra = 0;
    auto corta = [&](size_t siguiente) {
        ++lineas;
        w = 0;
        i = inicioLinea = inicioPalabra = siguiente;
        return fin(siguiente);
    };
    while (t && t[i]) {
        const char16_t c = t[i];
        if (c == 10 || c == 13 || c == 26) {
            if (!corta(i + 1)) break;
            continue;
        }
        w += (avance ? avance(c) : 8) + 1;
        if (c == u' ') inicioPalabra = i + 1;
        if (w >= ancho) {
            size_t siguiente = i + 1;
            if (c != u' ') {
                if (inicioPalabra > inicioLinea)
                    siguiente = inicioPalabra;
                else if (i > inicioLinea)
                    siguiente = i; // a word wider than the line: cut before the overflowing character
            }
            if (!corta(siguiente)) break;
            continue;
        }
        ++i;
    }
    return lineas;
}

} // namespace

AvanceCaracter AvanceFuente(const CFuente* fuente) {
    if (!fuente) return [](char16_t) { return 8; };
    return [fuente](char16_t c) { return fuente->GetAvance(c); };
}

int32_t CuentaLineas(const char16_t* texto, int32_t ancho, const AvanceCaracter& avance) {
    return Recorre(texto, ancho, avance, [](size_t) { return true; });
}

const char16_t* SaltaLineas(const char16_t* texto, int32_t n, int32_t ancho, const AvanceCaracter& avance) {
    if (!texto || n <= 0) return texto;
    size_t fin = 0;
    int32_t cortes = 0;
    bool encontrado = false;
    Recorre(texto, ancho, avance, [&](size_t siguiente) {
        fin = siguiente;
        encontrado = ++cortes == n;
        return !encontrado;
    });
    if (encontrado) return texto + fin;
    while (texto[fin])
        ++fin;
    return texto + fin;
}
