// Texture atlases: the shelf packer of a page, placement over the pages, and the per-frame reset that
// retires idle pages.
#include "EngineGrafico/Libreria/D3D/CAtlasTexturas.h"

#include <cstring>
#include <new>

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Plataforma/Traza.h"

namespace {
// Packs small rectangles into pages that each own one texture of the pool. CAtlasTexturas::Place
// offers the rectangle to the pages in list order, marks those that refuse as full, and adds a
// page when none accepts; CPaginaAtlas::Place does the shelf arithmetic. Reset makes the space
// available again, clears written pages if the atlas asks for it, and deletes long-idle ones.
// Removing a page from an atlas returns its texture and advances a generation counter shared by
// all atlases, so that holders of a placement can notice.
CGestorTexturas* Pool() {
    return g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
}

// Clears what was written into the texture since its last clear: a frame's pictures fill a corner of a
// page, and clearing all of it every frame is a full pass over memory for nothing. False when the texture
// refused its lock (the page is then tried again at the next reset).
bool LimpiaEscrito(CTexturaD3D& t) {
    const d3d::RECT z = t.GetSuperficie()->GetZonaEscrita();
    // An empty rectangle means nothing was written, so the texture is not even locked.
    if (z.right <= z.left || z.bottom <= z.top) return true;
    CRectD3D r{z.left, z.top, z.right - z.left, z.bottom - z.top};
    int32_t pitch = 0;
    uint8_t* bits = t.Lock(&r, &pitch);
    if (!bits) return false;
    // Only the rectangle's own bytes are zeroed in each row; the pitch steps to the next row and
    // may be wider.
    for (int32_t fila = 0; fila < r.alto; fila++)
        memset(bits + size_t(fila) * size_t(pitch), 0, size_t(r.ancho) * t.m_bytesPixel);
    t.Unlock();
    // Cleared, and the clear itself leaves nothing to clear.
    t.GetSuperficie()->TomaZonaEscrita();
    return true;
}

} // namespace

// ---- Page ----

CPaginaAtlas::CPaginaAtlas()
    : m_creada(0), m_llena(0), m_ancho(0), m_alto(0), m_cursorX(0), m_arribaEstante(0), m_altoEstante(0),
      m_slotTextura(-1), m_resetsOcioso(0), m_escrita(0) {}

// Free first, so that reusing a page returns its earlier texture. The page owns slotTextura from
// here on.
void CPaginaAtlas::Init(uint32_t ancho, uint32_t alto, int32_t slotTextura) {
    Free();
    m_ancho = uint16_t(ancho);
    m_alto = uint16_t(alto);
    m_slotTextura = slotTextura;
    m_cursorX = m_arribaEstante = 0;
    m_altoEstante = 0;
    m_llena = 0;
    m_resetsOcioso = 1;
    m_escrita = 0;
    m_creada = 1;
}

// m_creada makes repeated calls harmless, such as an explicit Free followed by the destructor.
// Without a device there is no pool to return the slot to, and it is just forgotten.
void CPaginaAtlas::Free() {
    if (!m_creada) return;
    if (CGestorTexturas* pool = Pool()) pool->ReleaseTextura(m_slotTextura);
    m_slotTextura = -1;
    m_creada = 0;
}

// Only the packing state is rewound; the texture's contents and m_escrita stay for the atlas to
// deal with. The idle count rises here and goes back to 0 at the next placement.
void CPaginaAtlas::Reset() {
    m_cursorX = m_arribaEstante = 0;
    m_altoEstante = 0;
    m_llena &= ~uint32_t(LLENA);
    m_resetsOcioso++;
}

// Fills the current shelf left to right and opens a new one below when the width runs out. On a
// 256x256 page with the cursor at 200 and a shelf 32 high at the top, a 100x40 rectangle needs 300
// columns, so it goes to x 0, y 32; the cursor becomes 100 and the shelf height 40.
bool CPaginaAtlas::Place(uint32_t ancho, uint32_t alto, int32_t& x, int32_t& y) {
    if (m_llena & LLENA) return false;
    if (uint32_t(m_arribaEstante) + alto > m_alto) return false;
    if (uint32_t(m_cursorX) + ancho <= m_ancho) {
        x = m_cursorX;
        y = m_arribaEstante;
        m_cursorX = uint16_t(m_cursorX + ancho);
        // A shelf grows to its tallest rectangle, which decides where the next shelf starts.
        if (alto > m_altoEstante) m_altoEstante = alto;
    } else {
        uint32_t arriba = uint32_t(m_arribaEstante) + m_altoEstante;
        // The shelf top moves even when the rectangle then does not fit, as the page did before.
        m_arribaEstante = uint16_t(arriba > m_alto ? m_alto : arriba);
        if (arriba + alto > m_alto) return false;
        x = 0;
        y = m_arribaEstante;
        m_cursorX = uint16_t(ancho);
        m_altoEstante = alto;
    }
    m_resetsOcioso = 0;
    m_escrita = 1;
    return true;
}

// ---- Atlas ----

uint32_t CAtlasTexturas::s_generacionPaginas = 0;

CAtlasTexturas::CAtlasTexturas()
    : m_creado(0), m_limpiaPaginas(0), m_anchoPagina(0), m_altoPagina(0), m_formato(0), m_uso(0),
      m_slotPaleta(-1), m_indiceProfundidad(0), m_invAncho(0), m_invAlto(0), m_destinoCambiado(0),
      m_ultimoDestino(-1) {}

// Deleting a page releases its texture through the destructor.
void CAtlasTexturas::LiberaPaginas() {
    CPaginaAtlas* p = nullptr;
    while (m_paginas.PopPrimero(&p)) {
        delete p;
        ++s_generacionPaginas;
    }
}

// Earlier pages are dropped even when the new sizes are refused. The 0xFFFF limit comes from the
// 16-bit size and cursor fields of a page.
int CAtlasTexturas::Init(uint32_t anchoPagina, uint32_t altoPagina, uint32_t formato, uint32_t uso,
                         bool limpiaPaginas, int32_t slotPaleta, int32_t indiceProfundidad) {
    LiberaPaginas();
    if (anchoPagina == 0 || altoPagina == 0 || anchoPagina > 0xFFFF || altoPagina > 0xFFFF) {
        m_creado = 0;
        return 1;
    }
    m_anchoPagina = anchoPagina;
    m_altoPagina = altoPagina;
    m_formato = formato;
    m_uso = uso;
    m_limpiaPaginas = limpiaPaginas ? 1 : 0;
    m_slotPaleta = slotPaleta;
    m_indiceProfundidad = indiceProfundidad;
    m_invAncho = 1.0f / float(anchoPagina);
    m_invAlto = 1.0f / float(altoPagina);
    m_destinoCambiado = 0;
    m_ultimoDestino = -1;
    m_creado = 1;
    return NuevaPagina() ? 0 : 1;
}

void CAtlasTexturas::Free() {
    LiberaPaginas();
    m_creado = 0;
}

// The list is circular around a head node, so reaching the head means the index was past the last
// page.
CPaginaAtlas* CAtlasTexturas::GetPagina(uint32_t indice) {
    CNodoListaBase* n = m_paginas.GetPrimerNodo();
    for (; n != m_paginas.GetCabeza() && indice; n = n->m_sig)
        indice--;
    return n == m_paginas.GetCabeza() ? nullptr : static_cast<CLista<CPaginaAtlas*>::Nodo*>(n)->m_item;
}

// A page always comes with its texture: without one, placements into it would be written nowhere.
CPaginaAtlas* CAtlasTexturas::NuevaPagina() {
    CGestorTexturas* pool = Pool();
    int32_t slot =
        pool ? pool->CreateTextura(m_formato, m_anchoPagina, m_altoPagina, m_uso, m_slotPaleta) : -1;
    if (slot == -1) {
        plat::Traza("CAtlasTexturas: sin textura para una pagina de %ux%u", m_anchoPagina, m_altoPagina);
        return nullptr;
    }
    CPaginaAtlas* p = new (std::nothrow) CPaginaAtlas();
    if (!p) {
        pool->ReleaseTextura(slot);
        return nullptr;
    }
    p->Init(m_anchoPagina, m_altoPagina, slot);
    // Once Init has run the page owns the slot, so deleting it on failure also returns the
    // texture; before that, the slot had to be released by hand.
    if (!m_paginas.Add(p)) {
        delete p;
        return nullptr;
    }
    return p;
}

bool CAtlasTexturas::Place(uint32_t ancho, uint32_t alto, CPlazaAtlas* plaza) {
    // With larger rectangles refused here, a page just created has room for the one being placed.
    if (!plaza || !m_creado || ancho > m_anchoPagina || alto > m_altoPagina) return false;
    CPaginaAtlas* elegida = nullptr;
    int32_t x = 0, y = 0;
    if (m_paginas.IsVacia() && !NuevaPagina()) return false;
    for (CNodoListaBase* n = m_paginas.GetPrimerNodo(); n != m_paginas.GetCabeza(); n = n->m_sig) {
        CPaginaAtlas* p = static_cast<CLista<CPaginaAtlas*>::Nodo*>(n)->m_item;
        if (p->Place(ancho, alto, x, y)) {
            elegida = p;
            break;
        }
        // One refusal closes the page until the next Reset, even for smaller rectangles that would
        // still fit. This keeps the search short and means placement never goes back to an earlier
        // page.
        p->m_llena |= CPaginaAtlas::LLENA;
    }
    if (!elegida) {
        elegida = NuevaPagina();
        if (!elegida || !elegida->Place(ancho, alto, x, y)) return false;
    }
    // With bit 0 of m_uso the page is drawn into, so it becomes the render target. It is cleared
    // at its first placement after a Reset or when the target changes; as closed pages are not
    // revisited, this does not wipe rectangles placed since that Reset.
    if ((m_uso & 1) && g_pDispositivoD3D) {
        g_pDispositivoD3D->SetRenderTarget(elegida->m_slotTextura, m_indiceProfundidad);
        if (m_destinoCambiado || elegida->m_slotTextura != m_ultimoDestino) {
            g_pDispositivoD3D->Clear(true, true, 0, 1.0f);
            m_ultimoDestino = elegida->m_slotTextura;
            m_destinoCambiado = 0;
        }
    }
    *plaza = CPlazaAtlas{elegida, x, y, int32_t(ancho), int32_t(alto)};
    return true;
}

void CAtlasTexturas::Reset() {
    CNodoListaBase* n = m_paginas.GetPrimerNodo();
    while (n != m_paginas.GetCabeza()) {
        auto* nodo = static_cast<CLista<CPaginaAtlas*>::Nodo*>(n);
        // Advance before the node can be removed below.
        n = n->m_sig;
        CPaginaAtlas* p = nodo->m_item;
        p->Reset();
        // After its last placement a page goes at the 15th Reset in a row, when the count passes
        // 14. The last remaining page is kept however idle it is.
        if (p->m_resetsOcioso > kMaxResetsOcioso && m_paginas.GetNumElementos() > 1) {
            m_paginas.RemoveNodo(nodo);
            delete p;
            ++s_generacionPaginas;
            continue;
        }
        // Render-target pages are skipped, since Place clears them on the device.
        if (m_limpiaPaginas && !(m_uso & 1) && p->m_escrita) {
            CGestorTexturas* pool = Pool();
            CTexturaD3D* t = pool ? pool->GetTextura(p->m_slotTextura) : nullptr;
            if (t && t->GetSuperficie() && LimpiaEscrito(*t)) p->m_escrita = 0;
        }
    }
    // Both values force a clear at the next render-target placement, even on the same texture.
    m_ultimoDestino = -1;
    m_destinoCambiado = 1;
}
