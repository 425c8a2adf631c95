// The texture pool: every device texture and texture palette of the program, named by slot number
// (textures 0..2047, palettes 0..4095, -1 for none); slots stay valid across device resets.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"

class CPaleta;

constexpr int32_t NUM_SLOTS_TEXTURA = 2048;
constexpr int32_t NUM_SLOTS_PALETA = 4096;
constexpr uint32_t BYTES_PALETA_D3D = 1024;

// Modes of BuildPaletaD3D.
enum ModoPaletaD3D : int32_t {
    PALETA_ALFA_FIJA = 0,      // every entry the given alpha
    PALETA_ALFA_INDICE = 1,    // alpha = index
    PALETA_ALFA_INVERSA = 2,   // alpha = 255 - index
    PALETA_128_DOBLE = 3,      // first 128 colours opaque, then again at half alpha; entry 255 clear
    PALETA_MITAD_SUPERIOR = 4, // upper half at half alpha; entry 255 clear
    PALETA_REJILLA_16 = 5,     // 16 colours x 16 alpha levels
};

class CGestorTexturas {
public:
    CGestorTexturas();
    ~CGestorTexturas() { Free(); }
    CGestorTexturas(const CGestorTexturas&) = delete;
    CGestorTexturas& operator=(const CGestorTexturas&) = delete;

    int Init(int32_t numTexturas = NUM_SLOTS_TEXTURA, int32_t numPaletas = NUM_SLOTS_PALETA);
    void Free();

    // Slot of the new texture, or -1 (no free slot, or the device did not make it).
    int32_t CreateTextura(uint32_t formato, uint32_t ancho, uint32_t alto, uint32_t flags,
                          int32_t slotPaleta);
    // For P8 the colours (256, stored blue, green, red, alpha) get a palette slot the texture owns.
    int32_t CreateTexturaPaletizada(uint32_t formato, uint32_t ancho, uint32_t alto, uint32_t flags,
                                    const uint32_t* colores);
    void ReleaseTextura(int32_t slot);
    int32_t CreatePaleta(const uint32_t* colores);
    int32_t ReleasePaleta(int32_t slot);
    void SetPaleta(int32_t slot, const uint32_t* colores);
    void SetPaletaActual(int32_t slot);
    int32_t SetTextura(int32_t slot, uint32_t etapa);
    void UploadTextura(int32_t slot, const void* pixels);
    void ReleaseTexturas();
    void RestoreTexturas();

    // 256 ARGB colours (stored blue, green, red, alpha) from a picture palette.
    static void BuildPaletaD3D(const CPaleta* paleta, uint32_t* salida, uint32_t alfa, int32_t modo);

    bool IsInicializado() const { return m_inicializado != 0; }
    CTexturaD3D* GetTextura(int32_t slot) const;
    bool IsPaletaOcupada(int32_t slot) const;
    int32_t GetPaletaDefecto() const { return m_paletaDefecto; }
    uint64_t GetBytesTexturas() const { return m_bytesTexturas; }
    uint64_t GetBytesPaletas() const { return m_bytesPaletas; }
    int32_t GetSiguienteTextura() const { return m_siguienteTextura; }
    int32_t GetSiguientePaleta() const { return m_siguientePaleta; }
    // Different for every Init in the process: a slot kept from an earlier pool is not this pool's.
    uint32_t GetGeneracion() const { return m_generacion; }

private:
    int32_t OcupaPaleta(const uint32_t* colores);
    void LiberaPaleta(int32_t slot);
    // Puts a created texture in the next free slot and answers that slot.
    int32_t OcupaTextura(CTexturaD3D* t);

    uint8_t m_inicializado;
    int32_t m_paletaDefecto;
    int32_t m_numTexturas;
    int32_t m_siguienteTextura;
    CTexturaD3D** m_texturas;
    int32_t m_numPaletas;
    int32_t m_siguientePaleta;
    int32_t* m_paletas;
    uint64_t m_bytesTexturas;
    uint64_t m_bytesPaletas;
    uint32_t m_generacion = 0;
};
