// The shared weather textures and the scroll of the weather layer.
#include "EngineGrafico/Clima/TexturaClima.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/SubidaImagenes.h"
#include "Plataforma/Traza.h"

// Keeps the textures that effects of one weather kind share, and loads and releases their picture
// libraries. PrepareTexturaClima makes or refreshes the first texture, then SubeFotogramaClima
// gives further pictures their own textures as they are first shown and returns the one to draw.
// CTexturaClima carries the state between calls: slots, upload flags, and the library they belong
// to. Effects raise usos themselves, and SueltaClima lowers it, the last holder releasing the
// textures.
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

namespace {

// A texture of the weather kind's format; -1 when none can be made.
int32_t CreaTexturaClima(CGestorTexturas* pool, const uint32_t* colores) {
    // Palettised textures take the colours here. The fallback format has no palette, so the
    // colours reach it through the upload in SubeFotogramaClima.
    if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_P8))
        return pool->CreateTexturaPaletizada(d3d::D3DFMT_P8, LADO_TEXTURA_CLIMA, LADO_TEXTURA_CLIMA, 0,
                                             colores);
    if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_A8R8G8B8))
        return pool->CreateTextura(d3d::D3DFMT_A8R8G8B8, LADO_TEXTURA_CLIMA, LADO_TEXTURA_CLIMA, 0, -1);
    return -1;
}

// Clears the upload flags but keeps the textures, so the next showing converts into the same
// slots.
void OlvidaSubidas(CTexturaClima& t) {
    t.subida = -1;
    t.subidos.assign(t.subidos.size(), false);
}

} // namespace

void PrepareTexturaClima(CTexturaClima& t, const CLibreriaGrafica* libreria, bool conservaSubida) {
    if (!IsDispositivoClima()) return;
    CGestorTexturas* pool = g_pDispositivoD3D->GetGestorTexturas();
    // A slot number alone is not enough: the pool may no longer hold a texture under it, and then
    // a new one is made below.
    const bool existe = t.slot >= 0 && pool->GetTextura(t.slot);
    if (existe && conservaSubida && t.libreria == libreria) return;
    uint32_t colores[256];
    PaletaClima(libreria, colores);
    if (existe) {
        if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_P8))
            for (int32_t s : t.fotogramas)
                if (CTexturaD3D* tex = s >= 0 ? pool->GetTextura(s) : nullptr)
                    pool->SetPaleta(tex->m_slotPaleta, colores);
    } else {
        t.slot = CreaTexturaClima(pool, colores);
        t.fotogramas.assign(1, t.slot);
        // The new texture is still empty, so its picture must count as not uploaded.
        t.subidos.assign(1, false);
    }
    // Another library's pictures are not this one's.
    if (!conservaSubida || t.libreria != libreria) OlvidaSubidas(t);
    t.libreria = libreria;
}

int32_t SubeFotogramaClima(CTexturaClima& t, const CLibreriaGrafica* libreria, int32_t fotograma) {
    if (t.slot < 0 || !libreria || fotograma < 0 || uint32_t(fotograma) >= libreria->GetNumImagenes())
        return t.slot;
    if (t.libreria != libreria) {
        OlvidaSubidas(t);
        t.libreria = libreria;
    }
    const size_t n = libreria->GetNumImagenes();
    // The lists must grow before the reference to the slot is taken below, since a resize could
    // move the elements and leave it dangling.
    if (t.fotogramas.size() < n) {
        t.fotogramas.resize(n, -1);
        t.subidos.resize(n, false);
    }
    t.fotogramas[0] = t.slot;
    uint32_t colores[256];
    int32_t& slot = t.fotogramas[size_t(fotograma)];
    if (slot < 0) {
        PaletaClima(libreria, colores);
        slot = CreaTexturaClima(g_pDispositivoD3D->GetGestorTexturas(), colores);
    }
    // Without room for another texture the picture goes into the first one, as it is drawn.
    const int32_t destino = slot >= 0 ? slot : t.slot;
    // Still -1 here means creation failed; a later showing of this picture tries again.
    const bool compartida = slot < 0;
    if ((compartida && t.subida != fotograma) || (!compartida && !t.subidos[size_t(fotograma)])) {
        PaletaClima(libreria, colores);
        // A failed upload returns before any flag is set, so the next call retries the picture.
        if (UploadImagenTextura(libreria->GetImagen(uint32_t(fotograma)), destino, 0, 0, colores) != 0)
            return destino;
        t.conversiones++;
        // The shared upload overwrote picture 0. If picture 2 had no room and went into the first
        // texture, picture 0 must be converted again when its turn comes.
        if (compartida)
            t.subidos[0] = false;
        else
            t.subidos[size_t(fotograma)] = true;
    }
    t.subida = fotograma;
    return destino;
}

void SueltaTexturaClima(CTexturaClima& t) {
    if (t.usos <= 0) return;
    if (--t.usos > 0) return;
    // The first slot is also fotogramas[0], so this loop covers it. Without a device the slots are
    // just forgotten.
    if (g_pDispositivoD3D && g_pDispositivoD3D->GetGestorTexturas())
        for (int32_t s : t.fotogramas)
            if (s >= 0) g_pDispositivoD3D->GetGestorTexturas()->ReleaseTextura(s);
    t.slot = -1;
    t.subida = -1;
    t.fotogramas.clear();
    t.subidos.clear();
    t.libreria = nullptr;
}

// Truncating before the remainder makes the scroll move in whole 1/256 steps: tick 100 with the
// camera at 200 gives 260, remainder 4, start 0.015625. A negative sum keeps its sign and gives a
// negative start.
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

// The caller's pointer is nulled through the reference, so it cannot be used or released again
// after this.
void SueltaClima(CTexturaClima& t, CLibreriaGrafica*& libreria) {
    if (g_pFactoriaGRL && libreria) g_pFactoriaGRL->Release(libreria);
    libreria = nullptr;
    SueltaTexturaClima(t);
}
