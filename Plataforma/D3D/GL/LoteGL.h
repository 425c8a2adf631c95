// Draws that the GPU device gathers into one: consecutive triangle draws that read the same states,
// textures (at the same versions), palette, target, viewport and transform differ only in their vertices,
// so their vertices are kept side by side and drawn at once. Strips and fans are joined with a restart
// index, which rasterises each exactly as its own draw would; lists are simply joined.
#pragma once

#include "Plataforma/D3D/Dibujo.h"

#include <cstdint>
#include <vector>

namespace d3d::gl {

class CLoteGL {
public:
    // The index that starts a new strip or fan.
    static constexpr uint32_t kReinicio = 0xFFFFFFFFu;

    // Draws that can be gathered: triangles read straight from the source.
    static bool Agrupable(const CPrimitivas& p);

    bool IsVacio() const { return m_draws == 0; }
    // Whether a draw reading this can join the gathered ones. `paleta`: the palette its textures read, null
    // when none is palettised.
    bool Admite(const CContextoDibujo& ctx, const CFuenteVertices& fuente, const CPrimitivas& p,
                const uint32_t* paleta) const;
    // Starts a batch with the first draw, after its state was set up; the versions are read now.
    void Empieza(const CContextoDibujo& ctx, const CFuenteVertices& fuente, const CPrimitivas& p,
                 const uint32_t* paleta);
    // Adds a draw that Admite accepted.
    void Agrega(const CFuenteVertices& fuente, const CPrimitivas& p);
    void Vacia();

    uint32_t GetFvf() const { return m_fvf; }
    D3DPRIMITIVETYPE GetTipo() const { return m_tipo; }
    uint32_t GetNumDraws() const { return m_draws; }
    // Vertex records, tightly packed at their format's size.
    const std::vector<uint8_t>& GetVertices() const { return m_vertices; }
    uint32_t GetNumVertices() const { return m_numVertices; }
    // For strips and fans: every vertex in order, a kReinicio between draws.
    const std::vector<uint32_t>& GetIndices() const { return m_indices; }

private:
    // Everything a draw reads besides its vertices.
    struct CClave {
        CEstadoPipeline estado{};
        const CSuperficie* destino = nullptr;
        const CSuperficie* profundidad = nullptr;
        uint32_t versionDestino = 0, versionProfundidad = 0;
        const CTextura* texturas[NUM_ETAPAS] = {};
        uint32_t versionesTextura[NUM_ETAPAS] = {};
        D3DVIEWPORT8 viewport{};
        D3DMATRIX transformacion{};
        uint32_t fvf = 0;
        D3DPRIMITIVETYPE tipo = D3DPT_TRIANGLELIST;
        bool conPaleta = false;
        uint32_t paleta[256] = {};
    };
    static void Llena(CClave& c, const CContextoDibujo& ctx, const CFuenteVertices& fuente,
                      const CPrimitivas& p, const uint32_t* paleta);

    CClave m_clave;
    uint32_t m_draws = 0;
    uint32_t m_fvf = 0;
    D3DPRIMITIVETYPE m_tipo = D3DPT_TRIANGLELIST;
    std::vector<uint8_t> m_vertices;
    uint32_t m_numVertices = 0;
    std::vector<uint32_t> m_indices;
};

} // namespace d3d::gl
