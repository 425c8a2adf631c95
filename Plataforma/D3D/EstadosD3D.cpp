// Pipeline defaults and state blocks.
#include "Plataforma/D3D/EstadosD3D.h"

#include "Plataforma/D3D/Recursos.h"

#include <cstring>

namespace d3d {

// Fills the device's default pipeline tables and keeps state blocks as one vector of tagged
// changes, so replay follows recording order across render states, stage states and textures. The
// zero fill comes first, leaving every state not listed afterwards at 0. Texture entries own a
// reference, taken when recorded and given back when the block is destroyed.
void CEstadoPipeline::SetDefecto(bool conDepth) {
    memset(render, 0, sizeof(render));
    memset(etapas, 0, sizeof(etapas));
    render[D3DRS_ZENABLE] = conDepth ? D3DZB_TRUE : D3DZB_FALSE;
    render[D3DRS_FILLMODE] = 3; // solid
    render[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    render[D3DRS_ZWRITEENABLE] = 1;
    render[D3DRS_LASTPIXEL] = 1;
    render[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    render[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    render[D3DRS_CULLMODE] = D3DCULL_CCW;
    render[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    render[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    render[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
    render[D3DRS_CLIPPING] = 1;
    render[D3DRS_LIGHTING] = 1;
    render[D3DRS_COLORVERTEX] = 1;
    render[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    for (uint32_t e = 0; e < NUM_ETAPAS; e++) {
        uint32_t* s = etapas[e];
        // Only stage 0 starts active: a texture bound to stage 1 has no effect until that stage's
        // COLOROP is changed from DISABLE.
        s[D3DTSS_COLOROP] = e == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAOP] = e == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Stage 0 reads coordinate set 0, stage 1 reads set 1.
        s[D3DTSS_TEXCOORDINDEX] = e;
        s[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
        s[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
        s[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        s[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        s[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
    }
}

CBloqueEstados::~CBloqueEstados() {
    for (auto& c : m_cambios)
        if (c.tipo == CCambioEstado::TEXTURA && c.textura) c.textura->Release();
}

void CBloqueEstados::AddRender(uint32_t estado, uint32_t valor) {
    m_cambios.push_back({CCambioEstado::RENDER, 0, estado, valor, nullptr});
}

void CBloqueEstados::AddEtapa(uint32_t etapa, uint32_t estado, uint32_t valor) {
    m_cambios.push_back({CCambioEstado::ETAPA, etapa, estado, valor, nullptr});
}

void CBloqueEstados::AddTextura(uint32_t etapa, CTextura* textura) {
    // The block's own reference keeps the texture alive even if the caller releases it before the
    // block is applied.
    if (textura) textura->AddRef();
    m_cambios.push_back({CCambioEstado::TEXTURA, etapa, 0, 0, textura});
}

} // namespace d3d
