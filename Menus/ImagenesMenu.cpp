// Menu pictures as pool textures and their quads.
#include "Menus/ImagenesMenu.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/SubidaImagenes.h"
#include "Plataforma/Traza.h"

namespace {

// Turns library pictures into device textures and draws them as screen-space quads or grids. A
// load either makes the textures at once or only notes the source pictures, which the first draw
// then converts. A picture and its mask use two textures in the paletted format, or share one in
// the other format, and both release and drawing work from the two slot numbers kept in the
// picture. Without a created device, loads fail and draws do nothing.
struct CVerticeMenu { // format 5: position, reciprocal w, one texture coordinate pair
    float x, y, z, rhw;
    float u, v;
};
static_assert(sizeof(CVerticeMenu) == 24);

CGestorTexturas* Pool() {
    return g_pDispositivoD3D && g_pDispositivoD3D->IsCreado() ? g_pDispositivoD3D->GetGestorTexturas()
                                                              : nullptr;
}

// A texture of the picture's rounded size holding it at (0, 0); -1 when it cannot be made.
int32_t CreaTextura(const CImagen* imagen, int32_t formato, int32_t modoPaleta) {
    CGestorTexturas* pool = Pool();
    uint32_t w = LadoTextura(imagen->m_ancho), h = LadoTextura(imagen->m_alto);
    // The picture is read before this test, so callers must pass a non-null one.
    if (!pool || !w || !h) return -1;
    uint32_t paleta[256] = {};
    CGestorTexturas::BuildPaletaD3D(imagen->m_paleta, paleta, 255, modoPaleta);
    int32_t slot = formato == d3d::D3DFMT_P8
                       ? pool->CreateTexturaPaletizada(uint32_t(formato), w, h, 0, paleta)
                       : pool->CreateTextura(uint32_t(formato), w, h, 0, -1);
    if (slot < 0) return -1;
    if (UploadImagenTextura(imagen, slot, 0, 0, paleta) != 0) {
        // The slot is already taken when the upload fails, so it is given back here; the caller
        // only sees -1 and could not release it.
        pool->ReleaseTextura(slot);
        return -1;
    }
    return slot;
}

// The picture's texture and its mask's (or the mask in the picture's own texture's alpha); false when the
// picture's texture cannot be made.
bool CreaTexturas(const CImagen* imagen, const CImagen* mascara, int32_t formato, const CImagenMenu& im) {
    im.slot = CreaTextura(imagen, formato, PALETA_ALFA_FIJA);
    if (im.slot < 0) return false;
    if (!mascara) return true;
    // P8 gives the mask a texture of its own; otherwise it goes into the picture's texture and
    // both slot numbers become equal. A mask that fails leaves slotMascara at -1 and the result is
    // still true, so the picture is drawn without it.
    if (formato == d3d::D3DFMT_P8)
        im.slotMascara = CreaTextura(mascara, formato, PALETA_ALFA_INDICE);
    else if (UploadImagenEnTextura(mascara, im.slot, 0, 0) == 0)
        im.slotMascara = im.slot;
    return true;
}

// Needs a live pool and a valid picture slot, which the drawing method checks before calling.
// Stage 1 is cleared for a picture without a mask, or the mask of the one drawn before would stay
// bound.
void PonTexturas(const CImagenMenu& imagen) {
    CGestorTexturas* pool = Pool();
    pool->SetTextura(imagen.slot, 0);
    if (imagen.slotMascara >= 0)
        pool->SetTextura(imagen.slotMascara, 1);
    else
        g_pDispositivoD3D->ClearTextura(1);
}

} // namespace

int32_t GetFormatoMenus() {
    if (!Pool()) return -1;
    if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_P8)) return d3d::D3DFMT_P8;
    if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_A8R8G8B8)) return d3d::D3DFMT_A8R8G8B8;
    return -1;
}

bool LoadImagenMenu(const CLibreriaGrafica* libreria, const char* nombre, int32_t formato, CImagenMenu& im,
                    bool diferida) {
    // Releasing first lets the same object be loaded again without losing its old slots, and
    // leaves them at -1 on every failing path.
    ReleaseImagenMenu(im);
    const CImagen* imagen = libreria && nombre ? libreria->GetImagen(nombre) : nullptr;
    if (!imagen || formato < 0 || !Pool()) return false;
    char nombreMascara[96];
    // The buffer holds 95 characters and the end mark, so a name over 90 characters gets a cut
    // suffix and its mask is looked up under that cut name.
    snprintf(nombreMascara, sizeof(nombreMascara), "%s_Mask", nombre);
    const CImagen* mascara = libreria->GetImagen(nombreMascara);
    // Only pointers are stored here, and the size and hot spot are filled in below, so layout can
    // use them before any texture exists.
    if (diferida) {
        im.pendiente = imagen;
        im.pendienteMascara = mascara;
        im.formato = formato;
    } else if (!CreaTexturas(imagen, mascara, formato, im)) {
        return false;
    }
    im.ancho = int32_t(imagen->m_ancho);
    im.alto = int32_t(imagen->m_alto);
    im.hotX = imagen->m_hotX;
    im.hotY = imagen->m_hotY;
    return true;
}

void ReleaseImagenMenu(CImagenMenu& im) {
    if (CGestorTexturas* pool = Pool()) {
        // With a shared texture both slots are equal, and this test keeps it from being released
        // twice.
        if (im.slotMascara >= 0 && im.slotMascara != im.slot) pool->ReleaseTextura(im.slotMascara);
        if (im.slot >= 0) pool->ReleaseTextura(im.slot);
    }
    im.slot = im.slotMascara = -1;
    // The pending pictures belong to the library, so they are forgotten, not deleted.
    im.pendiente = im.pendienteMascara = nullptr;
}

void DrawQuadImagenMenu(const CImagenMenu& im, float x, float y, float w, float h, float f) {
    DrawRejillaImagenMenu(im, x, y, w, h, f, 0, 0);
}

// 0 x 0 cells: the plain quad as a strip.
void DrawRejillaImagenMenu(const CImagenMenu& im, float x, float y, float w, float h, float f,
                           int32_t columnas, int32_t filas) {
    CGestorTexturas* pool = Pool();
    if (const CImagen* imagen = im.pendiente; imagen && pool) {
        // Cleared before the attempt, so a conversion that fails is traced once and not tried
        // again on each later draw.
        im.pendiente = nullptr;
        if (!CreaTexturas(imagen, std::exchange(im.pendienteMascara, nullptr), im.formato, im))
            plat::Traza("Menu: no se pudo hacer la textura de una imagen de %ux%u", imagen->m_ancho,
                        imagen->m_alto);
    }
    CTexturaD3D* t = pool && im.slot >= 0 ? pool->GetTextura(im.slot) : nullptr;
    const bool quad = columnas == 0 && filas == 0;
    if (!t || (!quad && (columnas < 1 || filas < 1 || columnas > 256 || filas > 256))) return;
    // The picture fills only a corner of its rounded texture, so u and v stop at its edge. A
    // 200-wide picture in a 256-wide texture with f at 0.5 gives u1 = 0.5 * 200 / 256, about 0.39.
    const float u1 = f * float(im.ancho) * t->m_invAncho, v1 = float(im.alto) * t->m_invAlto;
    PonTexturas(im);
    if (quad) {
        auto* v = static_cast<CVerticeMenu*>(g_pDispositivoD3D->LockVertices(VERT_RHW_TEX1, 4));
        if (!v) return;
        v[0] = {x, y, 1, 1, 0, 0};
        v[1] = {x + w, y, 1, 1, u1, 0};
        v[2] = {x, y + h, 1, 1, 0, v1};
        v[3] = {x + w, y + h, 1, 1, u1, v1};
        g_pDispositivoD3D->UnlockVertices(VERT_RHW_TEX1);
        g_pDispositivoD3D->DrawPrimitiva(VERT_RHW_TEX1, d3d::D3DPT_TRIANGLESTRIP, 2);
        return;
    }
    // Each cell is two separate triangles of three vertices: 4 x 3 cells take 72 vertices and 24
    // triangles.
    const uint32_t n = uint32_t(columnas) * uint32_t(filas) * 6;
    auto* v = static_cast<CVerticeMenu*>(g_pDispositivoD3D->LockVertices(VERT_RHW_TEX1, n));
    if (!v) return;
    // Corner (i, j) comes from the same formula for every cell that touches it, so neighbours meet
    // without gaps. With 4 columns, i = 1 lies at x + w / 4 with u at u1 / 4.
    auto punto = [&](int32_t i, int32_t j) {
        float a = float(i) / float(columnas), b = float(j) / float(filas);
        return CVerticeMenu{x + w * a, y + h * b, 1, 1, u1 * a, v1 * b};
    };
    for (int32_t j = 0; j < filas; j++)
        for (int32_t i = 0; i < columnas; i++) {
            *v++ = punto(i, j);
            *v++ = punto(i + 1, j);
            *v++ = punto(i, j + 1);
            *v++ = punto(i + 1, j);
            *v++ = punto(i + 1, j + 1);
            *v++ = punto(i, j + 1);
        }
    g_pDispositivoD3D->UnlockVertices(VERT_RHW_TEX1);
    g_pDispositivoD3D->DrawPrimitiva(VERT_RHW_TEX1, d3d::D3DPT_TRIANGLELIST, uint32_t(columnas * filas * 2));
}
