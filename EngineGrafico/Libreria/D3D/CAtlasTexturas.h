// Texture atlases: pages of one fixed size taken from the texture pool, into which small rectangles are
// placed shelf by shelf, emptied per frame or on request.
#pragma once

#include <cstdint>

#include "utils/Contenedores/CLista.h"

class CPaginaAtlas {
public:
    CPaginaAtlas();
    ~CPaginaAtlas() { Free(); }
    CPaginaAtlas(const CPaginaAtlas&) = delete;
    CPaginaAtlas& operator=(const CPaginaAtlas&) = delete;

    void Init(uint32_t ancho, uint32_t alto, int32_t slotTextura);
    // The texture slot goes back to the pool.
    void Free();
    void Reset();
    // False when the rectangle does not fit after the current shelf.
    bool Place(uint32_t ancho, uint32_t alto, int32_t& x, int32_t& y);

    enum { LLENA = 1 };

    uint8_t m_creada;
    uint32_t m_llena;
    uint16_t m_ancho;
    uint16_t m_alto;
    uint16_t m_cursorX;
    uint16_t m_arribaEstante;
    uint32_t m_altoEstante;
    int32_t m_slotTextura;
    uint32_t m_resetsOcioso;
    // Whether anything was placed since the page was last cleared: a page comes zeroed with its texture,
    // and clearing one nothing was written into is a full pass over memory for nothing.
    uint8_t m_escrita;
};

struct CPlazaAtlas {
    CPaginaAtlas* pagina;
    int32_t x, y, ancho, alto;
};

class CAtlasTexturas {
public:
    // Idle resets after which a page that took no placement goes.
    static constexpr uint32_t kMaxResetsOcioso = 14;

    CAtlasTexturas();
    ~CAtlasTexturas() { Free(); }
    CAtlasTexturas(const CAtlasTexturas&) = delete;
    CAtlasTexturas& operator=(const CAtlasTexturas&) = delete;

    // 0 when the first page was made; 1 when the pool gave no texture for it (the atlas is still set up and
    // tries again at the next placement).
    int Init(uint32_t anchoPagina, uint32_t altoPagina, uint32_t formato, uint32_t uso, bool limpiaPaginas,
             int32_t slotPaleta, int32_t indiceProfundidad);
    void Free();
    // False when no placement was asked for, the rectangle is larger than a page, or no page with a
    // texture could be had for it.
    bool Place(uint32_t ancho, uint32_t alto, CPlazaAtlas* plaza);
    void Reset();

    bool IsCreado() const { return m_creado != 0; }
    uint32_t GetNumPaginas() const { return m_paginas.GetNumElementos(); }
    // Pages oldest first; null past the last.
    CPaginaAtlas* GetPagina(uint32_t indice);
    float GetInvAncho() const { return m_invAncho; }
    float GetInvAlto() const { return m_invAlto; }
    // Changes whenever a page of any atlas is deleted (a device reset or its end, an idle page retired):
    // a placement taken under another value may name a page that is gone.
    static uint32_t GetGeneracionPaginas() { return s_generacionPaginas; }

private:
    CPaginaAtlas* NuevaPagina();
    void LiberaPaginas();

    uint8_t m_creado;
    uint8_t m_limpiaPaginas;
    uint32_t m_anchoPagina;
    uint32_t m_altoPagina;
    uint32_t m_formato;
    uint32_t m_uso;
    int32_t m_slotPaleta;
    int32_t m_indiceProfundidad;
    float m_invAncho;
    float m_invAlto;
    uint8_t m_destinoCambiado;
    int32_t m_ultimoDestino;
    CLista<CPaginaAtlas*> m_paginas;

    static uint32_t s_generacionPaginas;
};
