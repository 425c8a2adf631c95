// The split-face set of a transformed sub-mesh: triangles cut from its faces, each with vertices of its own,
// drawn over their faces after them, and the marks of the faces drawn shadowed whole.
#pragma once

#include <cstdint>
#include <vector>

#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CCaraMalla.h"

// One corner of a piece: screen position, colour (red, green, blue, alpha), 16.16 texel position and
// normalized texture coordinates.
struct CVerticePartido {
    float pos[3];
    float color[4];
    float texel[2];
    float uv[2];
};

class CCarasPartidas {
public:
    // Pieces never share vertices; beyond this many the set takes no more.
    static constexpr uint32_t MAX_VERTICES = 2500;

    // Drops every piece and mark; storage is kept for the next pass.
    void Vacia();
    // Marks face `cara` of a sub-mesh of `numCaras` faces as drawn shadowed.
    void MarcaSombra(uint32_t cara, uint32_t numCaras);
    bool IsSombreada(uint32_t cara) const { return cara < m_sombra.size() && m_sombra[cara] != 0; }
    // Appends a triangle cut from face `fuente`; flags are the face's drawing flags. False, and nothing
    // added, once the set is full.
    bool AddTriangulo(const CVerticePartido* v, int16_t material, uint8_t flags, uint32_t fuente);

    uint32_t GetNumCaras() const { return uint32_t(m_caras.size()); }
    const CCaraMalla& GetCara(uint32_t i) const { return m_caras[i]; }
    // The face of the sub-mesh a piece was cut from.
    uint32_t GetFuente(uint32_t i) const { return m_fuentes[i]; }
    const std::vector<CCaraMalla>& GetCaras() const { return m_caras; }
    // Positions, colours and saved depths of the pieces' corners (3 per piece, in order).
    CBufferVerticesMalla vertices;

private:
    std::vector<CCaraMalla> m_caras;
    std::vector<uint32_t> m_fuentes;
    std::vector<int16_t> m_indices;
    std::vector<float> m_texels, m_uv;
    std::vector<uint8_t> m_sombra;
};
