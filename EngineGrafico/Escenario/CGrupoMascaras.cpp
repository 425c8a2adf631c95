// Mask groups: the masks of one scenery element for one camera.
#include "EngineGrafico/Escenario/CGrupoMascaras.h"

#include <algorithm>
#include <new>

namespace {

// Allocates the masks of one element in a single block, with a table of base pointers into it that
// lets both mask kinds be walked alike. The Create methods empty the group, then fill block and
// table together or leave both null, so a failure gives an empty group. CalculaUnion comes last,
// once the masks have their rectangles.
template <class T>
int32_t Crea(std::unique_ptr<T[]>& bloque, std::unique_ptr<CMascaraGrafica*[]>& tabla, uint32_t n) {
    bloque.reset(new (std::nothrow) T[n]);
    tabla.reset(new (std::nothrow) CMascaraGrafica*[n]);
    if (!bloque || !tabla) {
        bloque.reset();
        tabla.reset();
        return 1;
    }
    for (uint32_t i = 0; i < n; i++) {
        bloque[i].Init();
        tabla[i] = &bloque[i];
    }
    return 0;
}

} // namespace

int32_t CGrupoMascaras::CreateTramos(const CElementoEscenario* fuente, uint32_t n) {
    Destroy();
    if (n == 0 || Crea(m_tramos, m_tabla, n) != 0) return 1;
    m_fuente = fuente;
    m_num = n;
    m_bDelta = 0;
    return 0;
}

int32_t CGrupoMascaras::CreateDelta(const CElementoEscenario* fuente, uint32_t n) {
    Destroy();
    if (n == 0 || Crea(m_deltas, m_tabla, n) != 0) return 1;
    m_fuente = fuente;
    m_num = n;
    m_bDelta = 1;
    return 0;
}

void CGrupoMascaras::Destroy() {
    // The table points into the blocks, so it goes first.
    m_tabla.reset();
    m_deltas.reset();
    m_tramos.reset();
    m_fuente = nullptr;
    m_num = 0;
    m_union = {0, 0, 0, 0};
    m_bDelta = 0;
}

void CGrupoMascaras::CalculaUnion() {
    // An empty group keeps the zero rectangle set by Destroy.
    if (m_num == 0) return;
    // Edges are summed in 64 bits, since x plus width may exceed int32_t. Spans 10 to 15 and 20 to
    // 30 give x 10, width 20.
    int64_t x0 = m_tabla[0]->rect.x, y0 = m_tabla[0]->rect.y;
    int64_t x1 = x0 + m_tabla[0]->rect.ancho, y1 = y0 + m_tabla[0]->rect.alto;
    for (uint32_t i = 1; i < m_num; i++) {
        const CRectangulo& r = m_tabla[i]->rect;
        x0 = std::min<int64_t>(x0, r.x);
        y0 = std::min<int64_t>(y0, r.y);
        x1 = std::max<int64_t>(x1, int64_t(r.x) + r.ancho);
        y1 = std::max<int64_t>(y1, int64_t(r.y) + r.alto);
    }
    m_union = {int32_t(x0), int32_t(y0), int32_t(std::min<int64_t>(x1 - x0, INT32_MAX)),
               int32_t(std::min<int64_t>(y1 - y0, INT32_MAX))};
}
