// Rectangles are never given back: a page is freed as a whole.
#include "EngineGrafico/Mallas/CPaginaMateriales.h"

#include <cstring>
#include <new>

// Packs material rectangles into one zeroed page of pixels by splitting free areas. Create
// allocates the page and its root node; Alloc walks down from the root, cuts a leaf that is larger
// than the request, and returns a pointer into the page. Rows are a full page side apart, whatever
// the width of the rectangle. Creating or freeing the page makes pointers handed out earlier
// invalid.
uint8_t* CNodoPagina::Alloc(uint32_t w, uint32_t h) {
    if (m_lleno) return nullptr;
    const bool hoja = !m_encaje;
    if (hoja && w == m_ancho && h == m_alto) {
        m_lleno = true;
        return m_inicio;
    }
    if (w > m_ancho || h > m_alto) return nullptr;
    if (hoja) {
        m_encaje.reset(new (std::nothrow) CNodoPagina(m_inicio, w, h));
        if (!m_encaje) return nullptr;
        // A 64 x 32 request in an empty page leaves 192 x 32 to the right and 256 x 224 below.
        if (w < m_ancho) m_derecha.reset(new (std::nothrow) CNodoPagina(m_inicio + w, m_ancho - w, h));
        if (h < m_alto)
            m_abajo.reset(new (std::nothrow)
                              CNodoPagina(m_inicio + LADO_PAGINA_MATERIALES * h, m_ancho, m_alto - h));
    }
    uint8_t* r = m_encaje->Alloc(w, h);
    if (!r && m_derecha) r = m_derecha->Alloc(w, h);
    if (!r && m_abajo) r = m_abajo->Alloc(w, h);
    // A missing part counts as full, so a node is closed once its existing parts are, and later
    // searches skip it at once.
    auto lleno = [](const std::unique_ptr<CNodoPagina>& n) { return !n || n->m_lleno; };
    m_lleno = lleno(m_encaje) && lleno(m_derecha) && lleno(m_abajo);
    return r;
}

void CNodoPagina::Free() {
    m_encaje.reset();
    m_derecha.reset();
    m_abajo.reset();
}

int CPaginaMateriales::Create() {
    Free();
    m_pixels.reset(new (std::nothrow) uint8_t[BYTES_PAGINA_MATERIALES]);
    if (m_pixels) {
        memset(m_pixels.get(), 0, BYTES_PAGINA_MATERIALES);
        m_raiz.reset(new (std::nothrow)
                         CNodoPagina(m_pixels.get(), LADO_PAGINA_MATERIALES, LADO_PAGINA_MATERIALES));
    }
    if (!m_pixels || !m_raiz) {
        Free();
        return 1;
    }
    return 0;
}

void CPaginaMateriales::Free() {
    m_raiz.reset();
    m_pixels.reset();
}
