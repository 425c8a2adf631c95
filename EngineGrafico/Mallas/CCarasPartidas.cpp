// The split-face set: pieces grow their arrays from need up to the set's bound.
#include "EngineGrafico/Mallas/CCarasPartidas.h"

#include <cmath>

// Collects triangles cut from mesh faces, where piece i owns corners 3i to 3i + 2 in every
// parallel array. AddTriangulo appends to those arrays and Vacia empties them together, while the
// shadow marks are indexed by the sub-mesh's own faces. Each piece holds raw pointers into the
// corner arrays, so an append that moves them has to repair all the pieces.
void CCarasPartidas::Vacia() {
    m_caras.clear();
    m_fuentes.clear();
    m_indices.clear();
    m_texels.clear();
    m_uv.clear();
    m_sombra.clear();
    vertices.posiciones.clear();
    vertices.colores.clear();
    vertices.profundidad.clear();
    vertices.cajaVacia = true;
}

void CCarasPartidas::MarcaSombra(uint32_t cara, uint32_t numCaras) {
    if (cara >= numCaras) return;
    if (m_sombra.size() < numCaras) m_sombra.resize(numCaras, 0);
    m_sombra[cara] = 1;
}

bool CCarasPartidas::AddTriangulo(const CVerticePartido* v, int16_t material, uint8_t flags,
                                  uint32_t fuente) {
    const uint32_t base = uint32_t(m_caras.size()) * 3;
    // Checked before anything is appended, so the arrays stay in step: the 833rd piece ends at
    // 2499 vertices and the next is refused.
    if (base + 3 > MAX_VERTICES) return false;
    const int16_t* indicesAntes = m_indices.data();
    const float* texelsAntes = m_texels.data();
    const float* uvAntes = m_uv.data();
    for (uint32_t e = 0; e < 3; ++e) {
        m_indices.push_back(int16_t(base + e));
        for (int i = 0; i < 2; ++i) {
            m_texels.push_back(v[e].texel[i]);
            m_uv.push_back(v[e].uv[i]);
        }
        for (int i = 0; i < 3; ++i)
            vertices.posiciones.push_back(v[e].pos[i]);
        for (int i = 0; i < 4; ++i) {
            // Clamped before the cast, because converting a float outside the byte's range is
            // undefined.
            const float c = std::round(v[e].color[i]);
            vertices.colores.push_back(uint8_t(c < 0.0f ? 0.0f : c > 255.0f ? 255.0f : c));
        }
        vertices.profundidad.push_back(0);
        vertices.AmpliaCaja(v[e].pos);
    }
    m_fuentes.push_back(fuente);
    m_caras.push_back(CCaraMalla{nullptr, nullptr, nullptr, 3, material, flags});
    // Growing the corner arrays moves them: every face points at them again.
    const bool movidos =
        indicesAntes != m_indices.data() || texelsAntes != m_texels.data() || uvAntes != m_uv.data();
    // If nothing moved, just the new piece needs its pointers.
    for (size_t i = movidos ? 0 : m_caras.size() - 1; i < m_caras.size(); ++i) {
        m_caras[i].indices = &m_indices[3 * i];
        m_caras[i].texels = &m_texels[6 * i];
        m_caras[i].coordenadas = &m_uv[6 * i];
    }
    return true;
}
