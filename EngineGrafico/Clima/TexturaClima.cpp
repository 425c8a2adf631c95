// The shared weather textures and the scroll of the weather layer.
#include "EngineGrafico/Clima/TexturaClima.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/SubidaImagenes.h"
#include "Plataforma/Traza.h"

bool IsDispositivoClima() {
    return g_pDispositivoD3D && g_pDispositivoD3D->IsCreado() && g_pDispositivoD3D->IsDisponible() &&
           g_pDispositivoD3D->GetGestorTexturas();
}

namespace {

void PaletaClima(const CLibreriaGrafica* libreria, uint32_t* colores) {
    CGestorTexturas::BuildPaletaD3D(libreria ? libreria->GetPaleta(0u) : nullptr, colores, 255,
                                    PALETA_ALFA_FIJA);
}

} // namespace

void PrepareTexturaClima(CTexturaClima& t, const CLibreriaGrafica* libreria, bool conservaSubida) {
    if (!IsDispositivoClima()) return;
    CGestorTexturas* pool = g_pDispositivoD3D->GetGestorTexturas();
    const bool p8 = g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_P8);
    uint32_t colores[256];
    PaletaClima(libreria, colores);
    if (t.slot >= 0 && pool->GetTextura(t.slot)) {
        if (p8) pool->SetPaleta(pool->GetTextura(t.slot)->m_slotPaleta, colores);
    } else if (p8) {
        t.slot =
            pool->CreateTexturaPaletizada(d3d::D3DFMT_P8, LADO_TEXTURA_CLIMA, LADO_TEXTURA_CLIMA, 0, colores);
    } else if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_A8R8G8B8)) {
        t.slot = pool->CreateTextura(d3d::D3DFMT_A8R8G8B8, LADO_TEXTURA_CLIMA, LADO_TEXTURA_CLIMA, 0, -1);
    }
    if (!conservaSubida) t.subida = -1;
}

void SubeFotogramaClima(CTexturaClima& t, const CLibreriaGrafica* libreria, int32_t fotograma) {
    if (t.slot < 0 || !libreria || t.subida == fotograma) return;
    uint32_t colores[256];
    PaletaClima(libreria, colores);
    if (UploadImagenTextura(libreria->GetImagen(uint32_t(fotograma)), t.slot, 0, 0, colores) == 0)
        t.subida = fotograma;
}

void SueltaTexturaClima(CTexturaClima& t) {
    if (t.usos <= 0) return;
    if (--t.usos > 0) return;
    if (t.slot >= 0 && g_pDispositivoD3D && g_pDispositivoD3D->GetGestorTexturas())
        g_pDispositivoD3D->GetGestorTexturas()->ReleaseTextura(t.slot);
    t.slot = -1;
    t.subida = -1;
}

float GetU0Clima(uint32_t tick, float camaraX, float extra) {
    const int32_t base = int32_t(float(tick) + camaraX * 0.8f + extra);
    return float(base % 256) / 256.0f;
}

CLibreriaGrafica* LoadLibreriaClima(const char* ruta) {
    CLibreriaGrafica* l = g_pFactoriaGRL ? g_pFactoriaGRL->Load(ruta) : nullptr;
    if (l && l->GetNumImagenes() == 0) {
        plat::Traza("Weather: %s holds no pictures", ruta);
        g_pFactoriaGRL->Release(l);
        return nullptr;
    }
    return l;
}

void SueltaClima(CTexturaClima& t, CLibreriaGrafica*& libreria) {
    if (g_pFactoriaGRL && libreria) g_pFactoriaGRL->Release(libreria);
    libreria = nullptr;
    SueltaTexturaClima(t);
}
