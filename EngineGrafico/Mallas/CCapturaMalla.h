// The off-screen capture the software mesh drawing draws into, its output as 32-bit pixels, the face
// order of the sorted loops and the adaptive detail level.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint32_t ANCHO_CAPTURA = 512;
constexpr uint32_t ALTO_CAPTURA = 800;
constexpr uint16_t COLOR_CAPTURA_VACIO = 0xF81E;
constexpr uint16_t COLOR_MARCA_SOMBRA = 0x07FF;
constexpr uint32_t PROFUNDIDAD_VACIA = 0xFFFFFFFF;

class CCapturaMalla {
public:
    // 0, or 1 when width > 512 or height > 800 or the buffers do not exist.
    int32_t Begin(uint32_t ancho, uint32_t alto, bool profundidad);
    // The active flag before it is cleared.
    bool End();
    // Rows and columns inside the one-pixel margin as A8R8G8B8; the capture is cleared afterwards.
    void ToPixels(uint32_t* destino, int32_t pitch, uint32_t alturaCorte = 0);
    void Clear();

    uint16_t* GetPixels16();
    uint32_t* GetProfundidades();

    bool activa = false;
    uint32_t ancho = 0, alto = 0;
    int32_t origenX = 0, origenY = 0; // capture pixel of screen point (0, 0)
    uint16_t colorSombra = 0;
    bool profundidad = false;
};

CCapturaMalla& GetCapturaMalla();
// The two capture buffers of 512 x 800 (16-bit pixels and 32-bit depth values), cleared.
int32_t CreaBuffersCaptura();
void LiberaBuffersCaptura();
// The last origin, read by the sprite's owner.
void GetOrigenCaptura(int32_t* x, int32_t* y);

// 0, or 1 when the box is empty or larger than the capture.
int32_t PreparaCaptura(const float* minimo, const float* maximo, CCapturaMalla* captura, bool profundidad);

// Adaptive detail: the time the model drawing took last frame, in milliseconds.
void AjustaNivelDetalle(float ms);
int32_t GetNivelDetalle();
void SetNivelDetalle(int32_t nivel); // tests and start-up
// Drawing order of the kept faces by the low 16 bits of their keys, far to near; equal keys come out in
// reverse face order.
void OrdenaCaras(const uint32_t* claves, uint32_t n, uint32_t* orden);
