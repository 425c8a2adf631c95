// The status icons' rows and their animation.
#include "Juego/Efectos/CIconosEstado.h"

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"

#include <cstdio>

namespace {

// Each row: its pictures' stem and count (a count of 0 is the single picture named by the stem), ticks
// per picture and drawing value.
struct DefinicionFila {
    // A null stem marks a row without pictures, which Load passes over after copying its ticks and
    // value.
    const char* raiz;
    int32_t numero;
    int32_t ticks;
    int32_t valor;
};
constexpr DefinicionFila kFilas[CIconosEstado::NUM_FILAS] = {
    {nullptr, 0, 0, 0},   {"Seleccion", 10, 2, 1},  {"Seleccion", 10, 2, 1}, {"Admira", 0, 2, 1},
    {"Expinterrog", 0, 2, 1}, {"Sorpresa", 0, 2, 1}, {"Durmiendo", 16, 2, 1}, {"atolondrao", 9, 2, 5},
    {"Boss", 9, 2, 1},
};

} // namespace

int32_t CIconosEstado::Load(const CLibreriaGrafica* libreria) {
    Free();
    for (int32_t i = 0; i < NUM_FILAS; ++i) {
        const DefinicionFila& d = kFilas[i];
        Fila& f = m_filas[i];
        f.ticksPorImagen = d.ticks;
        f.valor = d.valor;
        if (!d.raiz) continue;
        // A count of 0 still makes one pass and asks for the bare stem; a count of 10 asks for
        // Seleccion00 to Seleccion09.
        const int32_t n = d.numero ? d.numero : 1;
        for (int32_t k = 0; k < n; ++k) {
            char nombre[64];
            if (d.numero)
                std::snprintf(nombre, sizeof nombre, "%s%02d", d.raiz, int(k));
            else
                std::snprintf(nombre, sizeof nombre, "%s", d.raiz);
            // The null is stored too, so a row keeps its full length and rhythm when pictures are
            // missing.
            f.imagenes.push_back(libreria ? libreria->GetImagen(nombre) : nullptr);
        }
    }
    m_cargado = true;
    return 0;
}

void CIconosEstado::Free() {
    // Fresh rows also drop their pictures; without this a second Load would append to the old
    // ones.
    for (Fila& f : m_filas)
        f = Fila{};
    m_cargado = false;
}

void CIconosEstado::Update() {
    for (Fila& f : m_filas) {
        // With 2 ticks per picture the counter goes 1, 2 and back to 0, so the picture changes on
        // every second call.
        if (++f.contador < f.ticksPorImagen) continue;
        f.contador = 0;
        // Wrapping here keeps the index inside the row, which GetImagen relies on; an empty row
        // stays at 0.
        if (++f.actual >= int32_t(f.imagenes.size())) f.actual = 0;
    }
}

const CImagen* CIconosEstado::GetImagen(int32_t fila) const {
    if (!Valida(fila) || m_filas[fila].imagenes.empty()) return nullptr;
    return m_filas[fila].imagenes[size_t(m_filas[fila].actual)];
}

int32_t CIconosEstado::GetValor(int32_t fila) const {
    return Valida(fila) ? m_filas[fila].valor : 0;
}
