// Kind 4 pictures through the texture pool: a P8 texture on a palette slot of its own where the device
// takes P8, else an A8R8G8B8 texture filled through the picture's palette.
#include "EngineGrafico/Libreria/D3D/EnlaceTexturasD3D.h"

#include <cstring>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Plataforma/Traza.h"

using namespace d3d;

namespace {

// Gives each run-length picture a pool texture and keeps its texels and palette in step with the
// picture's 8-bit copy. Creation, palette changes and uploads go through this check and do nothing
// while the device is not usable. CreateTextura stores the slots in the picture itself, and the
// later calls work from those slots, so the link holds no state. With P8 the colours live in a
// palette slot; with A8R8G8B8 they are written into the texels during Upload.
CGestorTexturas* Pool() {
    if (!g_pDispositivoD3D || !g_pDispositivoD3D->IsCreado() || !g_pDispositivoD3D->IsDisponible())
        return nullptr;
    CGestorTexturas* pool = g_pDispositivoD3D->GetGestorTexturas();
    return pool && pool->IsInicializado() ? pool : nullptr;
}

// The 8-bit copy holds indices below 128 opaque, 128 to 254 the same colours at half alpha, 255 clear.
void PaletaCopia(const CPaleta* paleta, uint32_t colores[256]) {
    // Cleared first, so an entry that BuildPaletaD3D leaves unwritten is transparent black. In the
    // finished table index 133 shows the colour of index 5 (133 - 128) at half alpha.
    memset(colores, 0, 256 * 4);
    CGestorTexturas::BuildPaletaD3D(paleta, colores, 255, PALETA_128_DOBLE);
}

class CEnlaceTexturasD3D : public IEnlaceTexturasImagen {
public:
    bool IsDispositivoUsable() override { return Pool() != nullptr; }

    void CreateTextura(CImagenRLE& imagen) override {
        CGestorTexturas* pool = Pool();
        // A picture that already has a slot keeps it, so repeated calls do not take a second
        // texture.
        if (!pool || imagen.m_slotTextura != -1 || !imagen.m_ancho || !imagen.m_alto) return;
        if (g_pDispositivoD3D->IsFormatoSoportado(D3DFMT_P8)) {
            // Opaque white stands in until SetPaletaTextura or Upload writes the picture's real
            // colours.
            uint32_t blanco[256];
            memset(blanco, 0xFF, sizeof(blanco));
            imagen.m_slotTextura =
                pool->CreateTexturaPaletizada(D3DFMT_P8, imagen.m_ancho, imagen.m_alto, 0, blanco);
            imagen.m_formatoTextura = D3DFMT_P8;
            CTexturaD3D* t = pool->GetTextura(imagen.m_slotTextura);
            // The pool chose the palette slot, so it is read back from the texture for later
            // palette changes.
            imagen.m_slotPaletaTextura = t ? t->m_slotPaleta : -1;
        } else {
            imagen.m_slotTextura = pool->CreateTextura(D3DFMT_A8R8G8B8, imagen.m_ancho, imagen.m_alto, 0, -1);
            imagen.m_formatoTextura = D3DFMT_A8R8G8B8;
            imagen.m_slotPaletaTextura = -1;
        }
        if (imagen.m_slotTextura == -1)
            plat::Traza("Texturas: la imagen de %ux%u no tiene textura", imagen.m_ancho, imagen.m_alto);
    }

    void ReleaseTextura(CImagenRLE& imagen) override {
        // The P8 texture owns its palette slot: releasing the texture releases both.
        if (CGestorTexturas* pool = g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr) {
            if (imagen.m_slotTextura != -1)
                pool->ReleaseTextura(imagen.m_slotTextura);
            else
                pool->ReleasePaleta(imagen.m_slotPaletaTextura);
        }
        imagen.m_slotTextura = imagen.m_slotPaletaTextura = -1;
    }

    void SetPaletaTextura(CImagenRLE& imagen, const CPaleta* paleta) override {
        CGestorTexturas* pool = Pool();
        // A8R8G8B8 textures have no palette slot and leave here; new colours reach them only
        // through Upload.
        if (!pool || imagen.m_slotPaletaTextura == -1) return;
        uint32_t colores[256];
        PaletaCopia(paleta, colores);
        pool->SetPaleta(imagen.m_slotPaletaTextura, colores);
    }

    void Upload(CImagenRLE& imagen) override {
        CGestorTexturas* pool = Pool();
        CTexturaD3D* t = pool ? pool->GetTextura(imagen.m_slotTextura) : nullptr;
        if (!t || !imagen.GetCopia8()) return;
        uint32_t colores[256];
        PaletaCopia(imagen.m_paleta, colores);
        // The texture's own format decides, because it fixes whether the texels are indices or
        // finished colours.
        if (t->m_formato == D3DFMT_P8) {
            pool->SetPaleta(imagen.m_slotPaletaTextura, colores);
            t->Upload(imagen.GetCopia8(), nullptr);
        } else {
            t->Upload(imagen.GetCopia8(), colores);
        }
    }
};

CEnlaceTexturasD3D g_enlace;

} // namespace

IEnlaceTexturasImagen* GetEnlaceTexturasD3D() {
    return &g_enlace;
}
