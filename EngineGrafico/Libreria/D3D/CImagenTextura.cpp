// The texture-backed picture: which textures its source gets, and how they are filled.
#include "EngineGrafico/Libreria/D3D/CImagenTextura.h"

#include <cstring>

#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/SubidaImagenes.h"
#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

using namespace d3d;

namespace {
CGestorTexturas* Pool() {
    return g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
}
} // namespace

CImagenTextura::CImagenTextura()
    : m_origen(nullptr), m_modo(0), m_slotColor(-1), m_slotAlfa(-1), m_anchoTextura(0), m_altoTextura(0) {}

int CImagenTextura::Init(uint32_t ancho, uint32_t alto, CImagen* origen) {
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
        pool->ReleaseTextura(m_slotAlfa);
        pool->ReleaseTextura(m_slotColor);
    }
    m_slotColor = m_slotAlfa = -1;
    m_ancho = m_alto = 0;
}

void CImagenTextura::Restore() {
    if (m_ancho) CreaTexturas();
}

void CImagenTextura::CreaTexturas() {
    CGestorTexturas* pool = Pool();
    const CImagenRLE* rle = dynamic_cast<const CImagenRLE*>(m_origen);
    if (!pool || !rle || rle->GetTipo() != 2 || (rle->m_flags & IMG_16BITS)) return;
    if (!m_anchoTextura || !m_altoTextura) {
        plat::Traza("CImagenTextura: %ux%u no cabe en una textura", m_ancho, m_alto);
        return;
    }
    if (g_pDispositivoD3D->IsFormatoSoportado(D3DFMT_P8)) {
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
    if (m_slotAlfa == -1)
        m_slotAlfa = pool->CreateTextura(D3DFMT_P8, m_anchoTextura, m_altoTextura, 0, color->m_slotPaleta);
    CTexturaD3D* alfa = pool->GetTextura(m_slotAlfa);
    if (!alfa) return;
    CRectD3D rect{0, 0, int32_t(m_ancho), int32_t(m_alto)};
    int32_t pasoColor = 0, pasoAlfa = 0;
    uint8_t* bitsColor = color->Lock(&rect, &pasoColor);
    uint8_t* bitsAlfa = bitsColor ? alfa->Lock(&rect, &pasoAlfa) : nullptr;
    if (bitsColor && bitsAlfa) {
        bool pares4 = (rle->m_flags & IMG_ALFA) != 0;
        const uint8_t* bloque = rle->GetBloque();
        const uint8_t* datos = bloque + size_t(rle->m_alto) * 4;
        const uint8_t* fin = datos + rle->GetTamDatos();
        uint32_t filas = rle->m_alto < m_alto ? rle->m_alto : m_alto;
        uint32_t ancho = rle->m_ancho < m_ancho ? rle->m_ancho : m_ancho;
        for (uint32_t fila = 0; fila < filas; fila++) {
            uint32_t offset = le::Load32(bloque + size_t(fila) * 4);
            if (offset >= rle->GetTamDatos()) continue;
            uint8_t* c = bitsColor + ptrdiff_t(fila) * pasoColor;
            uint8_t* a = bitsAlfa + ptrdiff_t(fila) * pasoAlfa;
            const uint8_t* p = datos + offset;
            uint32_t col = 0, tipo = 0;
            while (col < ancho && p < fin) {
                uint32_t n = *p++;
                if (n > ancho - col) n = ancho - col;
                bool conDatos = tipo != 0 && (!pares4 || tipo != 2);
                size_t bytes = conDatos ? size_t(n) * (pares4 ? 2 : 1) : 0;
                if (size_t(fin - p) < bytes) break;
                for (uint32_t i = 0; i < n; i++) {
                    uint8_t indice = 0, alfaTexel = 0;
                    if (conDatos && pares4) {
                        uint32_t nivel = p[2 * i + 1];
                        indice = p[2 * i];
                        alfaTexel = uint8_t(nivel < 16 ? nivel * 16 : 255);
                    } else if (conDatos) {
                        indice = p[i];
                        alfaTexel = tipo == 2 ? 255 : 128;
                    }
                    c[col + i] = indice;
                    a[col + i] = alfaTexel;
                }
                p += bytes;
                col += n;
                tipo = (tipo + 1) & 3;
            }
        }
    }
    if (bitsAlfa) alfa->Unlock();
    if (bitsColor) color->Unlock();
}
