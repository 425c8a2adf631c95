// Mesh faces, the store their per-corner arrays come from, and the reader of one face record.
#pragma once

#include <cstdint>
#include <memory>

class CFichero;

constexpr uint32_t MIN_ESQUINAS_CARA = 3;
constexpr uint32_t MAX_ESQUINAS_CARA = 32;

// Face flags.
constexpr uint8_t CARA_DIBUJADA = 1;
constexpr uint8_t CARA_EN_SOMBRA = 2;

struct CCaraMalla {
    int16_t* indices;   // vertex index per corner
    float* texels;      // 16.16 texel positions (u, v) per corner, for the software rasterizer
    float* coordenadas; // normalized texture coordinates (u, v) per corner, for the device
    uint8_t numEsquinas;
    int16_t material; // index into the material list
    uint8_t flags;

    void Release() { numEsquinas = 0; }
};

// Hands out consecutive pieces of three arrays sized for all the corners of a sub-mesh.
class CAlmacenEsquinas {
public:
    CAlmacenEsquinas() = default;
    ~CAlmacenEsquinas() { Free(); }
    CAlmacenEsquinas(const CAlmacenEsquinas&) = delete;
    CAlmacenEsquinas& operator=(const CAlmacenEsquinas&) = delete;
    CAlmacenEsquinas(CAlmacenEsquinas&&) = default;
    CAlmacenEsquinas& operator=(CAlmacenEsquinas&&) = default;

    int Create(uint32_t n);
    void Free();
    bool IsReady() const { return m_listo; }
    // The next n elements, or null when the store has fewer left.
    int16_t* AllocIndices(uint32_t n);
    float* AllocTexels(uint32_t n);
    float* AllocUV(uint32_t n);
    uint32_t GetUsados() const { return m_cursorIndices; }

private:
    std::unique_ptr<int16_t[]> m_indices;
    std::unique_ptr<float[]> m_texels;
    std::unique_ptr<float[]> m_uv;
    uint32_t m_capacidad = 0;
    uint32_t m_cursorIndices = 0, m_cursorTexels = 0, m_cursorUV = 0;
    bool m_listo = false;
};

// What the reader needs of a face's material: the texel scales 16 x (width - 1) and 16 x (height - 1).
struct CEscalaMaterial {
    float escalaU, escalaV;
};

// Reader error codes.
enum ErrorLectorCara : int32_t {
    LECTOR_CARA_OK = 0,
    LECTOR_CARA_SIN_FICHERO = 2,
    LECTOR_CARA_SIN_ALMACEN = 4,
    LECTOR_CARA_CORTO_CABECERA = 5,
    LECTOR_CARA_SIN_ESPACIO = 6,
    LECTOR_CARA_CORTO_INDICE = 7,
    LECTOR_CARA_CORTO_COORDENADAS = 8,
    LECTOR_CARA_MAL_FORMADA = 9, // corner count outside 3..32
};

// Face record: corner count (byte), material record index (1 or 2 bytes), per corner vertex index,
// u and v (int16 each; u and v in 1/4096 of the texture). The record's first corner becomes the
// face's last.
class CLectorCara {
public:
    int32_t BindStream(CAlmacenEsquinas* almacen, CFichero* fichero, CCaraMalla* cara);
    int32_t BindMemoria(CAlmacenEsquinas* almacen, CCaraMalla* cara);
    // remap: material record index -> list index (numRemap entries); escalas: per list index.
    int32_t ReadStream(bool indicesAnchos, const int32_t* remap, uint32_t numRemap,
                       const CEscalaMaterial* escalas);
    // Parses one record in [*cursor, fin) and advances the cursor past it.
    int32_t ReadMemoria(bool indicesAnchos, const int32_t* remap, uint32_t numRemap,
                        const CEscalaMaterial* escalas, const uint8_t** cursor, const uint8_t* fin);

private:
    int32_t Reserva(uint32_t n, uint32_t indice, const int32_t* remap, uint32_t numRemap);
    void Esquina(uint32_t k, uint32_t n, const uint8_t* seis, const CEscalaMaterial* escala);

    CAlmacenEsquinas* m_almacen = nullptr;
    CFichero* m_fichero = nullptr;
    CCaraMalla* m_cara = nullptr;
};
