// The shared set of animated status icons shown over units (selection ring, exclamation, question,
// surprise, sleep, daze, boss sign): every unit showing a row takes the row's current picture from here,
// so all of them animate in step.
#pragma once

#include <cstdint>
#include <vector>

class CImagen;
class CLibreriaGrafica;

class CIconosEstado {
public:
    static constexpr int32_t NUM_FILAS = 9;

    // The pictures of rows 1 to 8 by name from the library; a missing name leaves a null picture in its
    // place. Counters restart. Always 0.
    int32_t Load(const CLibreriaGrafica* libreria);
    void Free();
    bool IsCargado() const { return m_cargado; }
    // One tick of every row.
    void Update();
    // The row's current picture; null for a row without pictures or out of 0..8.
    const CImagen* GetImagen(int32_t fila) const;
    // The row's drawing value (its blend mode).
    int32_t GetValor(int32_t fila) const;
    int32_t GetIndice(int32_t fila) const { return Valida(fila) ? m_filas[fila].actual : 0; }
    int32_t GetNumImagenes(int32_t fila) const { return Valida(fila) ? int32_t(m_filas[fila].imagenes.size()) : 0; }

private:
    struct Fila {
        std::vector<const CImagen*> imagenes;
        int32_t ticksPorImagen = 0, contador = 0, actual = 0, valor = 0;
    };
    static bool Valida(int32_t fila) { return fila >= 0 && fila < NUM_FILAS; }

    bool m_cargado = false;
    Fila m_filas[NUM_FILAS];
};
