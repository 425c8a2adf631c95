// The texture-backed picture: which textures its source gets, and how they are filled.
#include "EngineGrafico/Libreria/D3D/CImagenTextura.h"

#include <cstring>

#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/FilasDispositivo.h"
#include "EngineGrafico/Libreria/D3D/SubidaImagenes.h"
#include "Plataforma/Traza.h"

using namespace d3d;

namespace {
// Holds a run-length picture in device textures so that it can be drawn from them. Init stores the
// source and the texture sides, then CreaTexturas picks one of three layouts from the device's P8
// support and the source's flags, and fills it. The slot numbers in m_slotColor and m_slotAlfa
// carry the state between calls: -1 means a texture must still be created, another value means it
// is only refilled. That lets Restore run the same path again, while Free gives the slots back and
// clears the size.
CGestorTexturas* Pool() {
    return g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
}
} // namespace

CImagenTextura::CImagenTextura()
    : m_origen(nullptr), m_modo(0), m_slotColor(-1), m_slotAlfa(-1), m_anchoTextura(0), m_altoTextura(0) {}

int CImagenTextura::Init(uint32_t ancho, uint32_t alto, CImagen* origen) {
    // Free must run before the fields change, because it needs the old slot numbers to give the
    // earlier textures back.
    Free();
    m_origen = origen;
    m_ancho = ancho;
    m_alto = alto;
    m_anchoTextura = LadoTextura(ancho);
    m_altoTextura = LadoTextura(alto);
    m_flags = 6;
    m_hotX = origen ? origen->m_hotX : 0;
    m_hotY = origen ? origen->m_hotY : 0;
    m_slotColor = m_slotAlfa = -1;
    CreaTexturas();
    return 0;
}

void CImagenTextura::Free() {
    if (CGestorTexturas* pool = Pool()) {
        // The alpha texture goes first: it draws on the palette slot that belongs to the colour
        // texture.
        pool->ReleaseTextura(m_slotAlfa);
        pool->ReleaseTextura(m_slotColor);
    }
    m_slotColor = m_slotAlfa = -1;
    // A zero width is also what makes a later Restore do nothing.
    m_ancho = m_alto = 0;
}

void CImagenTextura::Restore() {
    if (m_ancho) CreaTexturas();
}

void CImagenTextura::CreaTexturas() {
    CGestorTexturas* pool = Pool();
    const CImagenRLE* rle = dynamic_cast<const CImagenRLE*>(m_origen);
    // A null source fails the cast too, so it ends here like any unsuitable kind, with the slots
    // left as they were.
    if (!pool || !rle || rle->GetTipo() != 2 || (rle->m_flags & IMG_16BITS)) return;
    if (!m_anchoTextura || !m_altoTextura) {
        plat::Traza("CImagenTextura: %ux%u no cabe en una textura", m_ancho, m_alto);
        return;
    }
    if (g_pDispositivoD3D->IsFormatoSoportado(D3DFMT_P8)) {
        // With 4-bit alpha, one texel byte selects both colour and alpha from a palette of 16
        // colours by 16 levels, so a single texture is enough.
        if ((rle->m_flags & IMG_ALFA) && (rle->m_flags & IMG_4BITS)) {
            m_modo = MODO_P8_NIBBLES;
            uint32_t paleta[256] = {};
            CGestorTexturas::BuildPaletaD3D(rle->m_paleta, paleta, 255, PALETA_REJILLA_16);
            if (m_slotColor == -1)
                m_slotColor =
                    pool->CreateTexturaPaletizada(D3DFMT_P8, m_anchoTextura, m_altoTextura, 0, paleta);
            else if (CTexturaD3D* t = pool->GetTextura(m_slotColor))
                t->SetPaleta(paleta);
            UploadImagenTextura(rle, m_slotColor, 0, 0, paleta);
        } else {
            m_modo = MODO_P8_INDICES_ALFA;
            UploadIndicesAlfa();
        }
    } else {
        m_modo = MODO_ARGB;
        if (m_slotColor == -1)
            m_slotColor = pool->CreateTextura(D3DFMT_A8R8G8B8, m_anchoTextura, m_altoTextura, 0, -1);
        UploadImagenTextura(rle, m_slotColor, 0, 0, nullptr);
    }
}

// Two P8 textures on one palette whose entry i has alpha i: the colour texture holds the indices, the alpha
// texture the alpha of each texel as an index.
void CImagenTextura::UploadIndicesAlfa() {
    CGestorTexturas* pool = Pool();
    const CImagenRLE* rle = static_cast<const CImagenRLE*>(m_origen);
    uint32_t paleta[256] = {};
    CGestorTexturas::BuildPaletaD3D(rle->m_paleta, paleta, 255, PALETA_ALFA_INDICE);
    if (m_slotColor == -1)
        m_slotColor = pool->CreateTexturaPaletizada(D3DFMT_P8, m_anchoTextura, m_altoTextura, 0, paleta);
    else if (CTexturaD3D* t = pool->GetTextura(m_slotColor))
        t->SetPaleta(paleta);
    CTexturaD3D* color = pool->GetTextura(m_slotColor);
    if (!color) return;
    // Made on the colour texture's palette slot, so both textures read the same 256 entries and
    // the colour texture has to exist first.
    if (m_slotAlfa == -1)
        m_slotAlfa = pool->CreateTextura(D3DFMT_P8, m_anchoTextura, m_altoTextura, 0, color->m_slotPaleta);
    CTexturaD3D* alfa = pool->GetTextura(m_slotAlfa);
    if (!alfa) return;
    // Only the picture's own area is locked; the texture sides come from LadoTextura and can
    // differ from the picture's.
    CRectD3D rect{0, 0, int32_t(m_ancho), int32_t(m_alto)};
    int32_t pasoColor = 0, pasoAlfa = 0;
    uint8_t* bitsColor = color->Lock(&rect, &pasoColor);
    uint8_t* bitsAlfa = bitsColor ? alfa->Lock(&rect, &pasoAlfa) : nullptr;
    if (bitsColor && bitsAlfa) {
        // Plain rows and 4-bit alpha pairs; other variants are read as plain rows.
        VarianteFila var = (rle->m_flags & IMG_ALFA) ? VAR_PARES4 : VAR_PLANA;
        uint32_t ancho = rle->m_ancho < m_ancho ? rle->m_ancho : m_ancho;
        ParaFilasDispositivo(*rle, [&](uint32_t fila, const uint8_t* p, const uint8_t* fin) {
            if (fila >= m_alto) return;
            uint8_t* c = bitsColor + ptrdiff_t(fila) * pasoColor;
            uint8_t* a = bitsAlfa + ptrdiff_t(fila) * pasoAlfa;
            RecorreFilaDispositivo(var, p, fin, ancho,
                                   [&](uint32_t col, int clase, uint32_t indice, uint32_t nivel) {
                                       // Palette entry i has alpha i, so the byte written to the
                                       // alpha texture is the alpha itself. In a plain row an
                                       // opaque texel of index 37 writes 37 and 255, one of the
                                       // remaining drawn class writes 37 and 128, and a
                                       // transparent one writes 0 and 0.
                                       bool dibujado = clase != CLASE_TRANSPARENTE;
                                       c[col] = dibujado ? uint8_t(indice) : 0;
                                       a[col] = !dibujado              ? 0
                                                : var == VAR_PARES4    ? uint8_t(nivel)
                                                : clase == CLASE_OPACO ? 255
                                                                       : 128;
                                   });
        });
    }
    // Each texture is unlocked only if its own lock succeeded, which covers the case where the
    // colour lock worked and the alpha lock did not.
    if (bitsAlfa) alfa->Unlock();
    if (bitsColor) color->Unlock();
}
