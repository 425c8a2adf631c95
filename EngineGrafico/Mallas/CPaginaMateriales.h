// Pages of 256 x 256 material pixels and the rectangle packer that places materials in them.
#pragma once

#include <cstdint>
#include <memory>

constexpr uint32_t LADO_PAGINA_MATERIALES = 256;
constexpr uint32_t BYTES_PAGINA_MATERIALES = LADO_PAGINA_MATERIALES * LADO_PAGINA_MATERIALES;

// A binary split of a page: the fitted part, the part to its right (as high as the fit) and the part below
// (as wide as the node).
class CNodoPagina {
public:
    CNodoPagina(uint8_t* inicio, uint32_t ancho, uint32_t alto)
        : m_inicio(inicio), m_ancho(ancho), m_alto(alto) {}
    ~CNodoPagina() { Free(); }
    CNodoPagina(const CNodoPagina&) = delete;
    CNodoPagina& operator=(const CNodoPagina&) = delete;

    // Start of a free w x h rectangle, or null.
    uint8_t* Alloc(uint32_t w, uint32_t h);
    void Free();

private:
    uint8_t* m_inicio;
    uint32_t m_ancho, m_alto;
    bool m_lleno = false;
    std::unique_ptr<CNodoPagina> m_encaje, m_derecha, m_abajo;
};

class CPaginaMateriales {
public:
    CPaginaMateriales() = default;
    ~CPaginaMateriales() { Free(); }
    CPaginaMateriales(const CPaginaMateriales&) = delete;
    CPaginaMateriales& operator=(const CPaginaMateriales&) = delete;

    int Create();
    void Free();
    uint8_t* Alloc(uint32_t w, uint32_t h) { return m_raiz ? m_raiz->Alloc(w, h) : nullptr; }
    uint8_t* GetPixels() const { return m_pixels.get(); }
    bool Contiene(const uint8_t* p) const {
        return m_pixels && p >= m_pixels.get() && p < m_pixels.get() + BYTES_PAGINA_MATERIALES;
    }

private:
    std::unique_ptr<uint8_t[]> m_pixels;
    std::unique_ptr<CNodoPagina> m_raiz;
};
