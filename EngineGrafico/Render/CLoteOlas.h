// The breaking waves of this frame: flat textured quads in world coordinates, each in its scenario,
// handed in by the world's wave manager every tick and drawn by every view that shows that scenario.
// Only what the player sees reads it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CLoteOlas {
public:
    struct CQuad {
        float esquinas[4][3];
        int32_t textura = -1;
        int32_t escenario = 0;
        // The part of the texture the picture fills (a picture narrower than its texture).
        float u = 1.0f, v = 1.0f;
    };
    // From world point to screen pixels; false when the point cannot be placed.
    using Proyeccion = std::function<bool(const float mundo[3], float pantalla[2])>;

    void Clear() { m_quads.clear(); }
    void Add(const CQuad& q) { m_quads.push_back(q); }
    const std::vector<CQuad>& GetQuads() const { return m_quads; }
    // The quads of the scenario through the device, added over what is drawn (foam on water); a quad
    // with a corner that cannot be placed is left out. The number drawn.
    int32_t Draw(int32_t escenario, const Proyeccion& proyeccion) const;

private:
    std::vector<CQuad> m_quads;
};

// The process's batch, read by the views.
CLoteOlas& GetLoteOlas();
