// The named animations of one model file as the figures, the definitions and the instances see them:
// frame counts, the cyclic and bounce flags, and the links an animation follows at its ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t ANIMACION_CICLICA = 0x1;
constexpr uint32_t ANIMACION_REBOTA = 0x2;

struct CRegistroAnimacion {
    char nombre[32] = {};
    int32_t siguiente = -1; // list index taken past the last frame forwards
    int32_t anterior = -1;  // list index taken past the first frame backwards
    uint32_t numFrames = 0;
    uint32_t flags = 0;
    uint32_t valores[3] = {};
};

class CListaAnimaciones {
public:
    void SetNumAnimaciones(uint32_t n);
    // The file's cyclic bit is dropped: figures decide which animations loop.
    bool SetAnimacion(uint32_t indice, const char* nombre, uint32_t numFrames, uint32_t flags,
                      const uint32_t valores[3]);
    int32_t IndexOf(const char* nombre) const;
    bool SetSiguiente(int32_t indice, int32_t siguiente);
    bool SetAnterior(int32_t indice, int32_t anterior);
    bool SetCiclica(int32_t indice, bool ciclica);
    bool SetSiguiente(const char* nombre, const char* siguiente);
    bool SetAnterior(const char* nombre, const char* anterior);
    bool SetCiclica(const char* nombre, bool ciclica);

    uint32_t GetNum() const { return uint32_t(m_registros.size()); }
    // Null for an index outside the list.
    const CRegistroAnimacion* Get(int32_t indice) const {
        return indice >= 0 && uint32_t(indice) < m_registros.size() ? &m_registros[size_t(indice)] : nullptr;
    }

private:
    std::vector<CRegistroAnimacion> m_registros;
};
