// The tile grid of one zoom level of a background picture (where each 64 x 64 tile's data lies in the
// background file, and which tiles an event replaces) and the level directory of one background file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t LADO_TESELA = 64;
constexpr uint32_t BYTES_TESELA = 20232; // largest tile data: colours, two height layers, row summaries
constexpr uint32_t OFFSET_SIN_TESELA = 0xFFFFFFFFu; // grid entry before the file fills it
constexpr uint32_t OFFSET_SIN_TESELA16 = 0xFFFFu;   // the other absent mark some files carry
constexpr int32_t NUM_ESCALAS_ZOOM = 6;

// Scale of a zoom index (1.0, 0.7, 0.5, 0.35, 0.25, 0.17); -1.0 for an index of 6 or more.
float GetEscalaZoom(uint32_t indice);
// Both absent marks, so no tile is ever placed at file offset 65,535.
inline bool IsOffsetAusente(uint32_t offset) {
    return offset == OFFSET_SIN_TESELA || offset == OFFSET_SIN_TESELA16;
}

struct CCambioTesela {
    uint32_t clave; // event key
    uint32_t columna, fila;
    uint32_t offset; // new tile offset
    // The offset the change replaced, kept from the first time it was applied, so that it can be taken back.
    uint32_t anterior = 0;
    uint8_t aplicado = 0;
};

// Told which tiles an event replaced, so every view showing them reads them again.
class IAvisoCambioTesela {
public:
    virtual ~IAvisoCambioTesela() = default;
    virtual void OnTeselaCambiada(int32_t camara, int32_t nivel, uint32_t columna, uint32_t fila) = 0;
};

class CRejillaTeselas {
public:
    CRejillaTeselas() = default;
    virtual ~CRejillaTeselas() { Free(); }
    CRejillaTeselas(const CRejillaTeselas&) = delete;
    CRejillaTeselas& operator=(const CRejillaTeselas&) = delete;

    // Sizes the grid, every offset absent; false (and an empty grid) for a zero size or no memory.
    bool Init(uint32_t ancho, uint32_t alto, int32_t valorA, int32_t valorB, uint32_t numCambios);
    virtual void Free();
    // Applies the changes carrying the event key, in order; the notice (may be null) hears of each tile.
    // Answers the number of tiles changed.
    uint32_t ApplyCambios(IAvisoCambioTesela* aviso, int32_t camara, int32_t nivel, uint32_t clave);
    // Puts back the tiles that the applied changes of the key replaced, last first; answers how many.
    uint32_t RevertCambios(IAvisoCambioTesela* aviso, int32_t camara, int32_t nivel, uint32_t clave);
    // Bytes of a tile's data: up to the next tile's offset, at most BYTES_TESELA; 0 outside the grid.
    uint32_t GetTamanoTesela(uint32_t columna, uint32_t fila) const;
    // OFFSET_SIN_TESELA outside the grid.
    uint32_t GetOffset(uint32_t columna, uint32_t fila) const;
    void SetOffset(uint32_t columna, uint32_t fila, uint32_t offset);

    bool IsValida() const { return !m_offsets.empty(); }
    uint32_t m_ancho = 0, m_alto = 0;
    uint32_t m_columnas = 0, m_filas = 0;
    std::vector<uint32_t> m_offsets; // rows x columns, row by row
    std::vector<CCambioTesela> m_cambios;
    int32_t m_valorA = 0, m_valorB = 0; // from the file's per-camera header, kept for the grid's users
};

// One zoom level of one camera's picture.
struct CNivelMosaico {
    uint32_t cabecera = 0; // extra word of the level record, kept
    uint32_t zoom = 0;     // zoom index 0..5
    uint32_t fin = 0;      // file position after the level's change records
    CRejillaTeselas rejilla;
};

class CDirectorioMosaico {
public:
    // False for a zero count.
    bool Init(uint32_t numCamaras, uint32_t numNiveles);
    void Free();
    // Null outside the directory.
    CNivelMosaico* GetNivel(int32_t camara, int32_t nivel);
    const CNivelMosaico* GetNivel(int32_t camara, int32_t nivel) const;
    // Applies an event's tile changes to every level that has a grid; answers the tiles changed.
    uint32_t ApplyCambios(IAvisoCambioTesela* aviso, uint32_t clave);
    uint32_t RevertCambios(IAvisoCambioTesela* aviso, uint32_t clave);

    uint32_t m_numCamaras = 0, m_numNiveles = 0;
    std::vector<CNivelMosaico> m_niveles; // camera by camera
};
