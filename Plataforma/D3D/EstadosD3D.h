// The device's pipeline state (render states, texture-stage states, bound textures) and recorded state
// blocks: lists of state changes replayed in the order they were recorded.
#pragma once

#include "Plataforma/D3D/TiposD3D.h"

#include <vector>

namespace d3d {

class CTextura;

struct CEstadoPipeline {
    uint32_t render[NUM_RENDER_STATES];
    uint32_t etapas[NUM_ETAPAS][NUM_STAGE_STATES];

    // The device defaults; `conDepth`: an automatic depth buffer exists, so depth testing starts on.
    void SetDefecto(bool conDepth);
};

// One recorded change. For a texture the block holds a reference on it (null unbinds).
struct CCambioEstado {
    enum Tipo : uint8_t { RENDER, ETAPA, TEXTURA } tipo;
    uint32_t etapa;
    uint32_t estado;
    uint32_t valor;
    CTextura* textura;
};

class CBloqueEstados {
public:
    CBloqueEstados() = default;
    ~CBloqueEstados();
    CBloqueEstados(const CBloqueEstados&) = delete;
    CBloqueEstados& operator=(const CBloqueEstados&) = delete;

    void AddRender(uint32_t estado, uint32_t valor);
    void AddEtapa(uint32_t etapa, uint32_t estado, uint32_t valor);
    void AddTextura(uint32_t etapa, CTextura* textura);
    const std::vector<CCambioEstado>& GetCambios() const { return m_cambios; }

private:
    std::vector<CCambioEstado> m_cambios;
};

} // namespace d3d
