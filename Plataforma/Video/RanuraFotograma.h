// Hand-over of finished 16-bit frames from a thread that draws them (the intro video) to the main
// thread, which alone talks to the window: the drawing side fills its own buffer and publishes it;
// the presenting side takes the latest published frame.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace plat {

class CRanuraFotograma {
public:
    // Call while no thread uses the slot. 0 on success.
    int Init(int32_t ancho, int32_t alto);
    void Free();

    int32_t GetAncho() const { return m_ancho; }
    int32_t GetAlto() const { return m_alto; }
    int32_t GetPitch() const { return m_ancho * 2; }

    // Drawing side: the frame being drawn, the drawing thread's alone until Publica.
    uint16_t* GetEscritura() { return m_escritura.empty() ? nullptr : m_escritura.data(); }
    // The frame drawn becomes the latest; the drawing side gets the other buffer to draw on.
    void Publica();

    // Presenting side: copies the latest frame, cut to ancho x alto, when one was published since the
    // last take; false (and nothing copied) otherwise.
    bool Toma(void* destino, int32_t pitch, int32_t ancho, int32_t alto);

private:
    std::mutex m_cerrojo;
    std::vector<uint16_t> m_escritura;
    std::vector<uint16_t> m_ultimo;
    bool m_nuevo = false;
    int32_t m_ancho = 0;
    int32_t m_alto = 0;
};

} // namespace plat
