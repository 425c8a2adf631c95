// A sound held in memory: its format record and its PCM samples, loaded from a sound file.
#pragma once

#include <cstdint>

// The format record that a sound file's header gives.
struct CFormatoSonido {
    uint32_t frecuencia = 0;
    uint32_t bits = 0;
    uint32_t canales = 0;
    uint32_t longitud = 0;   // bytes of sample data
    int32_t inicioBucle = 0; // bytes from the start of the data; 0: no loop point
    uint32_t GetBloque() const { return bits / 8 * canales; }
};

class CDatosSonido : public CFormatoSonido {
public:
    CDatosSonido() = default;
    ~CDatosSonido() { Free(); }
    CDatosSonido(const CDatosSonido&) = delete;
    CDatosSonido& operator=(const CDatosSonido&) = delete;

    // Reads the whole file; the code is kept in any case. 0 on success.
    int Load(const char* ruta, uint32_t codigo);
    void Free();

    uint32_t codigo = 0;
    uint8_t* datos = nullptr;
};
