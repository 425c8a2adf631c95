// The face store of a polygon mesh: three growable arrays shared by every face, holding the per-vertex
// vertex indices, texture coordinate pairs and second coordinate pairs, so faces need no allocation each.
#pragma once

#include <cstdint>
#include <vector>

class CAlmacenCaras {
public:
    // Entries one array may hold: far above any mesh of 65,536 faces of 15 corners.
    static constexpr uint32_t MAX_ENTRADAS = 1u << 22;

    // Every array gets the capacity; 0 on success, 1 when the memory is refused.
    int Init(uint32_t capacidad, uint32_t paso);
    void Free();
    // Offset of n new entries in every array (the used count before the call), growing by the larger of
    // the step and n when needed; -1 when the store is not initialised or would pass MAX_ENTRADAS.
    int32_t Reserve(uint32_t n);
    // Cuts every array to its used size.
    void Trim();

    bool IsInicializado() const { return m_inicializado; }
    uint32_t GetUsados() const { return m_usados; }
    uint32_t GetCapacidad() const { return m_capacidad; }
    uint16_t* GetIndices() { return m_indices.data(); }
    float* GetCoords() { return m_coords.data(); }
    float* GetCoords2() { return m_coords2.data(); }

private:
    bool Crece(uint32_t capacidad);

    bool m_inicializado = false;
    uint32_t m_capacidad = 0, m_paso = 0, m_usados = 0;
    std::vector<uint16_t> m_indices;
    std::vector<float> m_coords;  // two floats an entry
    std::vector<float> m_coords2; // two floats an entry
};
