// Gathering the GPU device's draws that read the same state.
#include "Plataforma/D3D/GL/LoteGL.h"

#include <cstring>

namespace d3d::gl {

namespace {

// A batch stays below this many vertices, so its buffers stay small.
constexpr uint32_t kMaxVertices = 1u << 16;

// Compares bytes, not values: 0.0f and -0.0f count as different. Such a mismatch only ends a batch
// early; it cannot join draws whose state differs.
bool Iguales(const void* a, const void* b, size_t n) {
    return std::memcmp(a, b, n) == 0;
}

} // namespace

// Indexed draws, points, lines and draws of no vertices are refused.
bool CLoteGL::Agrupable(const CPrimitivas& p) {
    return !p.indices &&
           (p.tipo == D3DPT_TRIANGLELIST || p.tipo == D3DPT_TRIANGLESTRIP || p.tipo == D3DPT_TRIANGLEFAN) &&
           VerticesDePrimitivas(p.tipo, p.numPrimitivas) != 0;
}

void CLoteGL::Llena(CClave& c, const CContextoDibujo& ctx, const CFuenteVertices& fuente,
                    const CPrimitivas& p, const uint32_t* paleta) {
    c.estado = *ctx.estado;
    c.destino = ctx.destino;
    c.profundidad = ctx.profundidad;
    // The same surface can hold other pixels later, so the pointer alone does not identify what a
    // draw reads; a null surface counts as version 0.
    c.versionDestino = ctx.destino ? ctx.destino->GetVersion() : 0;
    c.versionProfundidad = ctx.profundidad ? ctx.profundidad->GetVersion() : 0;
    for (uint32_t s = 0; s < NUM_ETAPAS; s++) {
        CTextura* t = ctx.texturas[s];
        c.texturas[s] = t;
        c.versionesTextura[s] = t && t->GetSuperficie() ? t->GetSuperficie()->GetVersion() : 0;
    }
    c.viewport = ctx.viewport;
    c.transformacion = ctx.transformacion;
    c.fvf = fuente.fvf;
    c.tipo = p.tipo;
    c.conPaleta = paleta != nullptr;
    if (paleta) std::memcpy(c.paleta, paleta, sizeof(c.paleta));
}

bool CLoteGL::Admite(const CContextoDibujo& ctx, const CFuenteVertices& fuente, const CPrimitivas& p,
                     const uint32_t* paleta) const {
    if (IsVacio() || !Agrupable(p)) return false;
    const CClave& c = m_clave;
    if (fuente.fvf != c.fvf || p.tipo != c.tipo || ctx.destino != c.destino ||
        ctx.profundidad != c.profundidad)
        return false;
    // Tested only when joining: 65,000 gathered vertices refuse 600 more, but a first draw of any
    // size still starts a batch.
    if (m_numVertices + VerticesDePrimitivas(p.tipo, p.numPrimitivas) > kMaxVertices) return false;
    if ((ctx.destino && ctx.destino->GetVersion() != c.versionDestino) ||
        (ctx.profundidad && ctx.profundidad->GetVersion() != c.versionProfundidad))
        return false;
    for (uint32_t s = 0; s < NUM_ETAPAS; s++) {
        CTextura* t = ctx.texturas[s];
        if (t != c.texturas[s]) return false;
        if (t && t->GetSuperficie() && t->GetSuperficie()->GetVersion() != c.versionesTextura[s])
            return false;
    }
    // The palette is compared by content, so a caller may reuse one buffer for different palettes.
    if ((paleta != nullptr) != c.conPaleta || (paleta && !Iguales(paleta, c.paleta, sizeof(c.paleta))))
        return false;
    return Iguales(&ctx.viewport, &c.viewport, sizeof(c.viewport)) &&
           Iguales(&ctx.transformacion, &c.transformacion, sizeof(c.transformacion)) &&
           Iguales(ctx.estado, &c.estado, sizeof(c.estado));
}

void CLoteGL::Empieza(const CContextoDibujo& ctx, const CFuenteVertices& fuente, const CPrimitivas& p,
                      const uint32_t* paleta) {
    // Agrega appends and reads m_tipo, so the old batch is emptied and the type set before it is
    // called.
    Vacia();
    Llena(m_clave, ctx, fuente, p, paleta);
    m_fvf = fuente.fvf;
    m_tipo = p.tipo;
    Agrega(fuente, p);
}

void CLoteGL::Agrega(const CFuenteVertices& fuente, const CPrimitivas& p) {
    const uint32_t tam = TamanoVertice(fuente.fvf);
    const uint32_t n = VerticesDePrimitivas(p.tipo, p.numPrimitivas);
    const uint8_t* v = fuente.datos + size_t(p.primero) * fuente.stride;
    // Records that are already packed go in one copy; otherwise the bytes between `tam` and the
    // stride are dropped from each.
    if (fuente.stride == tam) {
        m_vertices.insert(m_vertices.end(), v, v + size_t(n) * tam);
    } else {
        for (uint32_t i = 0; i < n; i++, v += fuente.stride)
            m_vertices.insert(m_vertices.end(), v, v + tam);
    }
    // Two strips of 4 vertices give 0 1 2 3 kReinicio 4 5 6 7. Lists need no indices, since each
    // three vertices stand alone.
    if (m_tipo != D3DPT_TRIANGLELIST) {
        if (m_draws) m_indices.push_back(kReinicio);
        for (uint32_t i = 0; i < n; i++)
            m_indices.push_back(m_numVertices + i);
    }
    // Raised only after the indices are written, because they count from the vertices gathered
    // before this draw.
    m_numVertices += n;
    m_draws++;
}

// The key keeps its old values, which does no harm: Admite refuses everything while m_draws is 0.
// The vectors keep their capacity for the next batch.
void CLoteGL::Vacia() {
    m_draws = 0;
    m_numVertices = 0;
    m_vertices.clear();
    m_indices.clear();
}

} // namespace d3d::gl
