// The range table (world units) by weapon class and character (see the header).
#include "Juego/UtilesCompor/Unidad/AlcancesPersonaje.h"

#include "Juego/Contratos/EstadoMision.h"

namespace {

// Rows follow FilaAlcance and columns follow NumeroPersonaje, with the network column last, so
// reordering either enum means reordering the table. A row added to the enum but not here would be
// filled with zeros and reach nothing.
constexpr float kAlcances[NUM_FILAS_ALCANCE][NUM_COLUMNAS_ALCANCE] = {
    {250, 250, 250, 250, 250, 250, 250, 250, 250, 250},
    {200, 250, 125, 250, 250, 250, 250, 250, 200, 250},
    {200, 250, 125, 250, 250, 250, 250, 250, 200, 250},
    {800, 800, 800, 800, 800, 800, 800, 800, 800, 800},
    {1035, 1035, 1035, 1035, 1035, 1035, 1035, 1035, 1035, 1035},
    {331, 414, 207, 414, 414, 414, 414, 414, 331, 414},
    {331.5f, 331.5f, 331.5f, 331.5f, 331.5f, 331.5f, 331.5f, 331.5f, 331.5f, 331.5f},
    {300, 300, 300, 300, 300, 300, 300, 300, 300, 300},
    {600, 600, 600, 600, 600, 600, 600, 600, 600, 600},
    {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200},
    {600, 600, 600, 600, 600, 600, 600, 600, 600, 600},
    {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200},
    {400, 400, 400, 400, 400, 400, 400, 400, 400, 400},
    {400, 400, 400, 400, 400, 400, 400, 400, 400, 400},
    {400, 400, 400, 400, 400, 400, 400, 400, 400, 400},
    {200, 250, 125, 250, 250, 250, 250, 250, 200, 250},
    {331.5f, 331.5f, 331.5f, 331.5f, 331.5f, 331.5f, 331.5f, 331.5f, 331.5f, 331.5f},
    {500, 0, 0, 0, 0, 0, 0, 0, 0, 500},
    {331, 414, 207, 414, 414, 414, 414, 414, 331, 414},
};

} // namespace

// The row is checked first because the network column is indexed by it too. With red set the
// character is ignored, even one outside the table: ALC_PISTOLA for PJ_RATERO gives 125, but 250
// with red.
float GetAlcanceTabla(int32_t fila, int32_t personaje, bool red) {
    if (fila < 0 || fila >= NUM_FILAS_ALCANCE) return 0.0f;
    if (red) return kAlcances[fila][COLUMNA_ALCANCE_RED];
    // A number past the characters would read another row; it reaches nothing instead.
    if (personaje < 0 || personaje >= NUM_COLUMNAS_ALCANCE) return 0.0f;
    return kAlcances[fila][personaje];
}

// The mission's mode is asked on every call, so nothing has to be refreshed when it changes. The
// inline helpers of the header all come through here.
float GetAlcance(int32_t fila, int32_t personaje) {
    return GetAlcanceTabla(fila, personaje, IsMisionEnRed());
}
