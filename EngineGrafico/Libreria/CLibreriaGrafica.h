// Picture libraries (".GRL"): the reader CLectorGRL over a byte source and the loaded library
// CLibreriaGrafica with its named pictures and palettes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "EngineGrafico/Libreria/CFuenteBytes.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/D3D/CImagenTextura.h"

constexpr int kLargoNombreGRL = 32;

struct CInfoPaletaGRL {
    char nombre[kLargoNombreGRL + 1]; // always terminated
    uint32_t numColores;
};

struct CInfoImagenGRL {
    char nombre[kLargoNombreGRL + 1];
    uint32_t paleta;
    uint32_t flags;
    uint32_t ancho;
    uint32_t alto;
    int32_t hotX;
    int32_t hotY;
};

class CLectorGRL {
public:
    static constexpr uint32_t kTamCabecera = 24;
    static constexpr uint32_t kTamImagen100 = 64;
    static constexpr uint32_t kTamImagen101 = 76;
    static constexpr uint32_t kTamPaleta = 44;

    explicit CLectorGRL(CFuenteBytes& fuente) : m_fuente(fuente) {}
    // Header and directories; 1 for a short or malformed file (reason on the trace channel).
    int Open();

    uint32_t GetNumPaletas() const { return m_numPaletas; }
    uint32_t GetNumImagenes() const { return m_numImagenes; }
    int GetInfoPaleta(uint32_t i, CInfoPaletaGRL& info) const;
    int ReadPaleta(uint32_t i, CPaleta& paleta);
    int GetInfoImagen(uint32_t i, CInfoImagenGRL& info) const;
    // numColores > 0: the colour count of the bound palette, which every pixel index must be below.
    // A reference image (kind 5) has no picture of its own: only its data word is checked.
    int ReadImagen(uint32_t i, CImagenRLE* imagen, uint32_t numColores);
    int ReadReferencia(uint32_t i, CImagen* const* tablaImagenes, CImagenReferencia& imagen) const;

    uint32_t GetTipo(uint32_t i) const;
    uint32_t GetReferida(uint32_t i) const;

private:
    const uint8_t* Registro(uint32_t i) const { return m_imagenes.get() + size_t(i) * kTamImagen101; }

    CFuenteBytes& m_fuente;
    uint32_t m_version = 0;
    uint32_t m_numImagenes = 0;
    uint32_t m_numPaletas = 0;
    std::unique_ptr<uint8_t[]> m_imagenes; // widened to 76-byte records
    std::unique_ptr<uint8_t[]> m_paletas;
    uint32_t m_inicioDatos = 0;
};

class CLibreriaGrafica {
public:
    CLibreriaGrafica() = default;
    ~CLibreriaGrafica() { Free(); }
    CLibreriaGrafica(const CLibreriaGrafica&) = delete;
    CLibreriaGrafica& operator=(const CLibreriaGrafica&) = delete;

    // Through the file manager (install folder first, then the mounted packs).
    int Load(const char* ruta);
    // From an open file, which stays open.
    int LoadStream(CFichero* fichero);
    int LoadStream(CFuenteBytes& fuente);
    int LoadMemoria(const void* datos, size_t tam);
    // One-picture library from JPEG bytes, decoded to 8-bit indices onto a 256-colour palette when
    // palette bytes (red, green, blue triples) are given, else to RGB565.
    int LoadDesdeImagen(CFuenteBytes& jpeg, const char* nombreImagen, CFuenteBytes* paleta);
    // The same from files; a palette file that does not open leaves the palette black.
    int LoadDesdeImagen(const char* rutaImagen, const char* nombreImagen, const char* rutaPaleta);
    void Free();
    // Counts the libraries freed in this program: a copy made from a library's picture is known current while
    // the count stays as it was when the copy was made.
    static uint32_t GetLiberadas() { return s_liberadas.load(std::memory_order_relaxed); }

    CImagen* GetImagen(const char* nombre) const;
    int FindImagen(const char* nombre) const;
    CPaleta* GetPaleta(const char* nombre) const;
    // Restores every picture and every texture picture (after the device was made again).
    void Restore();
    // Once per library: one texture picture per image, textured for the run-length kind 2 pictures (the
    // others have none). Without a usable device they hold no textures until a Restore finds one. 1 when
    // the arrays cannot be allocated (the library is then left without texture pictures).
    int CreateImagenesTextura();
    // The texture picture of the named image; null when the image is absent, has none, or
    // CreateImagenesTextura has not run.
    CImagenTextura* GetImagenTextura(const char* nombre) const;
    void BuildRampasPaletas(const FormatoPixel& formato);
    void RefreshPaletas();

    uint32_t GetNumImagenes() const { return m_numImagenes; }
    uint32_t GetNumPaletas() const { return m_numPaletas; }
    CImagen* GetImagen(uint32_t i) const { return i < m_numImagenes ? m_imagenes[i] : nullptr; }
    const CInfoImagenGRL* GetInfoImagen(uint32_t i) const {
        return i < m_numImagenes ? &m_infoImagenes[i] : nullptr;
    }
    CPaleta* GetPaleta(uint32_t i) const { return i < m_numPaletas ? &m_paletas[i] : nullptr; }
    const CInfoPaletaGRL* GetInfoPaleta(uint32_t i) const {
        return i < m_numPaletas ? &m_infoPaletas[i] : nullptr;
    }

    uint32_t m_usos = 0; // kept by the library cache
    int32_t m_tag = 0;   // the value the last owner that took it from the cache gave

private:
    int Build(CLectorGRL& lector);

    uint32_t m_numPaletas = 0;
    uint32_t m_numImagenes = 0;
    uint32_t m_numMemoria = 0;
    uint32_t m_numRLE = 0;
    uint32_t m_numReferencias = 0;
    std::unique_ptr<CInfoPaletaGRL[]> m_infoPaletas;
    std::unique_ptr<CInfoImagenGRL[]> m_infoImagenes;
    std::unique_ptr<CPaleta[]> m_paletas;
    std::unique_ptr<CImagen*[]> m_imagenes;
    std::unique_ptr<CImagenMemoria[]> m_memoria;
    std::unique_ptr<CImagenRLE[]> m_rle;
    std::unique_ptr<CImagenReferencia[]> m_referencias;
    std::unique_ptr<CImagenTextura*[]> m_tablaTexturas;
    std::unique_ptr<CImagenTextura[]> m_texturas;
    inline static std::atomic<uint32_t> s_liberadas{0};
};

// Case-insensitive comparison over at most 32 characters, as library names are matched.
bool IgualNombreGRL(const char* a, const char* b);
