// Palettes: the RGB colours of a picture library palette and their cached rows of RGB565 values
// (ramps), the pixel formats the rows are packed in, and colour transforms.
#pragma once

#include <cstdint>
#include <memory>

// How one RGB triple is packed into 16 bits: (v >> right shift) << left shift per channel.
struct FormatoPixel {
    int32_t desplDerR, desplDerG, desplDerB;
    int32_t desplIzqR, desplIzqG, desplIzqB;
    int32_t mascaraR, mascaraG, mascaraB;
};
extern const FormatoPixel g_FormatoRGB565;
extern const FormatoPixel g_FormatoFX; // RGB565 with the lowest green bit always 0

class CTransformacionColor {
public:
    CTransformacionColor() : m_sello(1) {}
    virtual ~CTransformacionColor() = default;
    virtual void Transforma(int fila, int numFilas, const uint8_t entrada[3], uint8_t salida[3]) const = 0;
    // Each colour through Transforma, packed as RGB565.
    void BuildRampa16(int fila, int numFilas, uint16_t* destino, const uint8_t* colores, uint32_t n) const;

    uint32_t m_sello; // raised by the owner whenever the transform changes
};

// Darkest at row 0, the colours themselves at row numFilas / 2, towards white above.
class CTransformacionBrillo : public CTransformacionColor {
public:
    void Transforma(int fila, int numFilas, const uint8_t entrada[3], uint8_t salida[3]) const override;
};
CTransformacionColor* GetTransformacionBrillo();

class CCurvasColor;

class CPaleta {
public:
    // Rows are at least this many entries apart, so any 8-bit index reads inside its row.
    static constexpr uint32_t kMinPasoFila = 256;

    CPaleta();
    ~CPaleta() { Free(); }
    CPaleta(const CPaleta&) = delete;
    CPaleta& operator=(const CPaleta&) = delete;

    int Create(uint32_t numColores, uint32_t numFilas);
    void Free();
    int SetNumRampas(uint32_t numFilas);
    int CreateCache16();
    void Refresh() {}
    // count < 0: up to the last colour.
    void BuildRampa(const FormatoPixel& formato, float fr, float fg, float fb, uint32_t fila, int32_t primero,
                    int32_t cuenta);
    // The same range rules; every colour goes through the colour curves with the factor.
    void BuildRampaTransformada(const FormatoPixel& formato, float factor, const CCurvasColor& curvas,
                                uint32_t fila, int32_t primero, int32_t cuenta);

    uint32_t GetNumColores() const { return m_numColores; }
    uint32_t GetNumFilas() const { return m_numFilas; }
    uint8_t* GetColores() { return m_colores.get(); }
    const uint8_t* GetColores() const { return m_colores.get(); }
    // Row k of the RGB565 cache, or null without a cache or for a row beyond the count.
    uint16_t* GetRampa16(uint32_t fila) const;
    uint32_t GetPasoFila() const { return m_numColores > kMinPasoFila ? m_numColores : kMinPasoFila; }
    uint32_t GetSello(uint32_t fila) const { return fila < m_numFilas ? m_sellos[fila] : 0; }
    void SetSello(uint32_t fila, uint32_t sello) {
        if (fila < m_numFilas) m_sellos[fila] = sello;
    }
    CTransformacionColor* GetTransformacion() const { return m_transformacion; }
    void SetTransformacion(CTransformacionColor* t) { m_transformacion = t; }

private:
    // Entries [primero, ultimo) of the row, or false when there is nothing to build; creates the cache.
    bool RangoRampa(uint32_t fila, int32_t primero, int32_t cuenta, uint32_t& ultimo);

    uint32_t m_numColores;
    uint32_t m_numFilas;
    std::unique_ptr<uint8_t[]> m_colores;
    std::unique_ptr<uint16_t[]> m_cache;
    std::unique_ptr<uint32_t[]> m_sellos;
    uint8_t m_flag;
    CTransformacionColor* m_transformacion;
};
