// The old film over a sepia mission's world view: a faint sepia tint, then a flickering, jittering grain
// picture that scrolls sideways. Through the device only, and only while it is available.
#pragma once

#include <cstdint>

class CEfectoTutorial {
public:
    static constexpr const char* kLibreria = "DATA\\FX\\EfectoTutorial.GRL";
    static constexpr uint32_t kColorTinte = 0x1FCC8259u; // ARGB
    static constexpr uint32_t kMaxFotograma = 2000;

    CEfectoTutorial() = default;
    ~CEfectoTutorial() { Free(); }
    CEfectoTutorial(const CEfectoTutorial&) = delete;
    CEfectoTutorial& operator=(const CEfectoTutorial&) = delete;

    // The grain texture from the library's first picture; 0 when ready.
    int32_t Init();
    void Free();
    // One frame over the view's rectangle in screen pixels.
    void Draw(float x, float y, float ancho, float alto);

    bool IsListo() const { return m_bListo != 0; }
    uint32_t GetFotograma() const { return m_fotograma; }
    int32_t GetTextura() const { return m_textura; }
    // The grain's jitter and alpha of a frame.
    static float GetTemblor(uint32_t fotograma);
    static uint8_t GetAlfa(uint32_t fotograma);

private:
    uint8_t m_bListo = 0;
    uint32_t m_fotograma = 0;
    int32_t m_formato = -1;
    int32_t m_textura = -1;
};
