// A looping video behind the front end's windows: decoded on the main thread when its next frame is due,
// kept as a device texture and drawn over the whole 800 x 600 layout every frame, so the windows drawn
// after it stay on top and no frame goes black between two of the video's. The file is only looked for when
// opened: the decoder (and the media libraries behind it) starts when the first frame is drawn, so a front
// end that is never drawn decodes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/Video/CReproductorBink.h"
#include "EngineGrafico/Libreria/Video/DestinoVideo.h"

class CFondoVideoMenu {
public:
    static constexpr int32_t kAncho = 800, kAlto = 600;
    // The texture's side: the devices take power-of-two textures.
    static constexpr int32_t kLado = 1024;

    CFondoVideoMenu();
    ~CFondoVideoMenu() { Close(); }
    CFondoVideoMenu(const CFondoVideoMenu&) = delete;
    CFondoVideoMenu& operator=(const CFondoVideoMenu&) = delete;

    // The video file (a full path) with the player's option bits; 0 when the file is there to play.
    int Open(const char* ruta, uint32_t opciones);
    void Close();
    // Open, or waiting for its first frame to be drawn.
    bool IsAbierto() const { return !m_pendiente.empty() || m_reproductor.IsAbierto(); }
    // Whether its decoder started (the first frame was drawn).
    bool IsDecodificando() const { return m_reproductor.IsAbierto(); }
    // Never opened, closed, or a video played once that reached its end.
    bool IsTerminado() const;
    // The next frame when it is due (never waiting for it), then the latest one over the layout.
    void Draw();
    // The device lost its textures: the next frame is made anew.
    void Recargar();
    // Drawn on a rectangle of the layout instead of over it all: at (x, y), stretched to ancho x alto, or
    // at the video's own size when they are 0.
    void SetRect(int32_t x, int32_t y, int32_t ancho, int32_t alto);

    int32_t GetDecodificados() const { return m_decodificados; }
    uint16_t GetPixel(int32_t x, int32_t y) const {
        return m_pixeles.empty() ? 0 : m_pixeles[size_t(y) * kLado + size_t(x)];
    }

private:
    void ReleaseTextura();

    CReproductorBink m_reproductor;
    std::string m_pendiente; // the file whose decoder starts at the first frame drawn
    std::vector<uint16_t> m_pixeles;
    CDestinoVideoMemoria m_destino;
    uint32_t m_opciones = 0;
    int32_t m_slot = -1;
    bool m_bNuevo = false;
    int32_t m_decodificados = 0;
    bool m_bRect = false;
    int32_t m_rect[4] = {};
};
