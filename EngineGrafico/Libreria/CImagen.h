// Pictures in memory: the base CImagen that every drawing operation takes, the uncompressed
// CImagenMemoria, the run-length library picture CImagenRLE and the reference picture
// CImagenReferencia, with the selection of the software row routine for a drawing mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "EngineGrafico/Libreria/Filas/TramoFila.h"

class CPaleta;
class CImagen;

// Draws `cuenta` destination pixels from one picture row. Unscaled routines take the first source
// column in `posicion` and ignore `paso`; scaled ones take position and step in 16.16 fixed point
// (destination pixel k shows source column (posicion + k x paso) >> 16). `paleta` is a row of RGB565
// values indexed by palette index (unused by 16-bit pictures); `mascara` holds 0 visible, 1 half
// covered, 2 hidden per destination pixel (per source column when scaled); unmasked routines ignore it.
using RutinaFila = void (*)(const CImagen* imagen, int32_t fila, uint16_t* destino, int32_t cuenta,
                            int32_t posicion, int32_t paso, const uint16_t* paleta, const uint8_t* mascara);

// Picture flags.
enum : uint32_t {
    IMG_TIPO = 0x0f, // GRL kind: 2, 4 or 5
    IMG_16BITS = 0x10,
    IMG_32BITS = 0x20,
    IMG_4BITS = 0x40,
    IMG_ALFA = 0x100,        // per-pixel alpha
    IMG_ADITIVA = 0x200,     // with IMG_ALFA: mode 1 adds
    IMG_SUSTRACTIVA = 0x400, // with IMG_ALFA, without IMG_ADITIVA: mode 1 subtracts
    IMG_TEXTURA = 0x800,     // passed on to the texture uploads
};

// Drawing modes 0..7 (the low four bits of the mode); bit 0x100 asks for a mirrored row.
enum : int32_t {
    MODO_ESPEJO = 0,
    MODO_NORMAL = 1,
    MODO_SUSTRACTIVO = 2,
    MODO_MEDIO = 3,
    MODO_MEDIO2 = 4,
    MODO_ADITIVO = 5,
    MODO_ALFA = 6,
    MODO_TINTE = 7,
    MODO_BIT_ESPEJO = 0x100,
};

// Largest picture the loaders accept: a side and a pixel count.
constexpr uint32_t kMaxLadoImagen = 16384;
constexpr uint64_t kMaxPixelsImagen = uint64_t(1) << 26;

class CImagen {
public:
    CImagen();
    virtual ~CImagen();
    virtual void Free() { m_ancho = 0; }
    virtual void SetPaleta(CPaleta* paleta) { m_paleta = paleta; }
    // count pixels of zero bytes (1, 2 or 4 bytes a pixel by the flags).
    virtual void GetFila(void* buffer, int32_t fila, int32_t primeraColumna, int32_t cuenta) const;
    virtual RutinaFila GetRutinaFila(int32_t modo, int32_t nivel, uint32_t color, bool escalado,
                                     bool enmascarado) const = 0;
    virtual void Restore() {}

    uint32_t GetTipo() const { return m_flags & IMG_TIPO; }

    int32_t m_formatoTextura;
    int32_t m_slotTextura;
    int32_t m_slotPaletaTextura;
    uint32_t m_ancho;
    uint32_t m_alto;
    uint32_t m_flags;
    int32_t m_hotX;
    int32_t m_hotY;
    CPaleta* m_paleta;
};

class CImagenMemoria : public CImagen {
public:
    ~CImagenMemoria() override { Free(); }
    // bits 8, 16 or 32; pixels are not cleared. 1 for another depth, a bad size or no memory.
    int Create(uint32_t ancho, uint32_t alto, int bits);
    void Free() override;
    RutinaFila GetRutinaFila(int32_t modo, int32_t nivel, uint32_t color, bool escalado,
                             bool enmascarado) const override;

    uint32_t GetBytesPixel() const { return (m_flags & IMG_32BITS) ? 4 : (m_flags & IMG_16BITS) ? 2 : 1; }
    uint8_t* GetPixelsFila(uint32_t fila) const {
        return fila < m_alto ? m_pixels + size_t(m_offsets[fila]) : nullptr;
    }

private:
    std::unique_ptr<uint8_t[]> m_bloque;
    int32_t* m_offsets = nullptr;
    uint8_t* m_pixels = nullptr;
};

// The texture side of kind 4 pictures lives with the device; it plugs in here. Without it the device
// counts as unusable and kind 4 pictures keep only their 8-bit copy.
class IEnlaceTexturasImagen {
public:
    virtual ~IEnlaceTexturasImagen() = default;
    virtual bool IsDispositivoUsable() = 0;
    virtual void CreateTextura(class CImagenRLE& imagen) = 0;
    virtual void ReleaseTextura(class CImagenRLE& imagen) = 0;
    virtual void SetPaletaTextura(class CImagenRLE& imagen, const CPaleta* paleta) = 0;
    virtual void Upload(class CImagenRLE& imagen) = 0;
};
void SetEnlaceTexturasImagen(IEnlaceTexturasImagen* enlace);

class CImagenRLE : public CImagen {
public:
    // How the rows are coded, from the flags.
    enum Codificacion { COD_PLANA, COD_ALFA, COD_4BITS, COD_4BITS_ALFA };

    ~CImagenRLE() override { Free(); }
    // Block of 4 x alto bytes of row offsets then `tamDatos` bytes of row data, for the caller to fill.
    // A caller that overwrites the whole block (a file read, a copy) passes BLOQUE_SIN_CEROS and skips
    // zeroing it first: on a library's pictures that zeroing cost as much as checking their rows.
    enum InicioBloque { BLOQUE_A_CEROS, BLOQUE_SIN_CEROS };
    int Create(uint32_t ancho, uint32_t alto, uint32_t tamDatos, InicioBloque inicio = BLOQUE_A_CEROS);
    // Kind 4: also the 8-bit copy and, when the device is usable, its texture.
    int CreateTextura(uint32_t ancho, uint32_t alto, uint32_t tamDatos, InicioBloque inicio = BLOQUE_A_CEROS);
    void Free() override;
    void SetPaleta(CPaleta* paleta) override;
    void GetFila(void* buffer, int32_t fila, int32_t primeraColumna, int32_t cuenta) const override;
    RutinaFila GetRutinaFila(int32_t modo, int32_t nivel, uint32_t color, bool escalado,
                             bool enmascarado) const override;
    void Restore() override;

    // Checks that every row offset lies in the row data and that the runs of every row cover exactly
    // the width inside it; with numColores > 0 also that every index is below it. Until a check has
    // passed the picture offers no row routine.
    bool ValidaFilas(uint32_t numColores);
    // Kind 4: transparent 255, translucent index - 128 (mod 256), opaque the index.
    void ExpandIndices();
    // Palette indices of the drawn pixels at their columns; transparent ones leave the destination.
    void CopyIndices(uint8_t* destino, int32_t pasoFila) const;

    Codificacion GetCodificacion() const;
    uint8_t* GetBloque() const { return m_bloque.get(); }
    uint32_t GetTamBloque() const { return 4 * m_alto + m_tamDatos; }
    uint32_t GetTamDatos() const { return m_tamDatos; }
    const uint8_t* GetCopia8() const { return m_copia8.get(); }
    // Start of a row's data (valid once ValidaFilas passed).
    const uint8_t* GetDatosFila(uint32_t fila) const;
    // Plain-coded pictures: the row's blocks of 64 columns (see CTramoFila), one for every 64 columns of
    // the width; null when the picture keeps none. GetIndicesTramos gives their indices, 64 bytes a block.
    const CTramoFila* GetTramosFila(uint32_t fila) const;
    const uint8_t* GetIndicesTramos(uint32_t fila) const;
    // Bytes the blocks and their indices take, for the memory figures.
    size_t GetTamTramos() const { return m_tamTramos * (sizeof(CTramoFila) + sizeof(CIndicesBloque)); }
    // Whether this processor's rows read the blocks: only the AVX-512 palette rows do, so a picture keeps
    // them only there, where they are worth their memory (about 1.5 times the row data).
    static bool LeeBloques();

private:
    // Lays out the blocks of every row; leaves none where the rows' runs would outnumber the data's bytes
    // (rows that point again and again at the same data), and the rows are then drawn by walking their
    // runs.
    void ConstruyeTramos();

    std::unique_ptr<uint8_t[]> m_copia8;
    bool m_filasValidas = false;
    uint32_t m_tamDatos = 0;
    const uint8_t* m_datos = nullptr;
    std::unique_ptr<uint8_t[]> m_bloque;
    struct CIndicesBloque {
        alignas(64) uint8_t indices[64];
    };
    std::unique_ptr<CTramoFila[]> m_tramos;      // blocks of the rows, row after row
    std::unique_ptr<CIndicesBloque[]> m_indices; // their indices, block after block
    size_t m_tamTramos = 0;                      // blocks in both
    std::unique_ptr<uint32_t[]> m_inicioTramos;  // each row's first entry in m_tramos
};

class CImagenReferencia : public CImagen {
public:
    RutinaFila GetRutinaFila(int32_t, int32_t, uint32_t, bool, bool) const override { return nullptr; }

    CImagen* m_referida = nullptr;
    int32_t m_refX = 0;
    int32_t m_refY = 0;
};

// The row-routine tables (run-length, 16-bit and 8-bit in-memory pictures).
constexpr int kNumRutinasRLE = 118;
constexpr int kNumRutinasMemoria = 28;
extern const RutinaFila g_RutinasRLE[kNumRutinasRLE];
extern const RutinaFila g_RutinasMemoria16[kNumRutinasMemoria];
extern const RutinaFila g_RutinasMemoria8[kNumRutinasMemoria];
