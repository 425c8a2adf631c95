// Our video decoder: opens a video from a byte source, paces its frames and copies each decoded frame,
// clipped, into a caller's pixel buffer. Only the formats the game's videos come in are opened.
#pragma once

#include "Plataforma/Video/FuenteVideo.h"

#include <cstdint>
#include <memory>

namespace plat {

// Pixel formats a frame can be copied in (the low byte of the copy flags).
constexpr int32_t FORMATO_VIDEO_R5G6B5 = 1;
constexpr int32_t FORMATO_VIDEO_X8R8G8B8 = 2;
constexpr uint32_t MASCARA_FORMATO_VIDEO = 0xFF;

struct CParamsVideo {
    // Playing rate forced on the video; 0 keeps the video's own rate.
    int32_t fpsNumerador = 0;
    int32_t fpsDenominador = 0;
    // There is no sound output for videos: asking for sound plays the video silent.
    bool sonido = false;
};

class CDecodificadorVideo {
public:
    CDecodificadorVideo();
    ~CDecodificadorVideo();
    CDecodificadorVideo(const CDecodificadorVideo&) = delete;
    CDecodificadorVideo& operator=(const CDecodificadorVideo&) = delete;

    // Takes the source in every case. 0 on success; on failure the reason goes to the trace channel.
    int Open(std::unique_ptr<IFuenteVideo> fuente, const CParamsVideo& params);
    void Close();
    bool IsAbierto() const;

    int32_t GetAncho() const;
    int32_t GetAlto() const;
    uint32_t GetNumFotogramas() const;
    // Number of the current frame, 1 for the first.
    uint32_t GetFotogramaActual() const;
    void GetFotogramasPorSegundo(int32_t& numerador, int32_t& denominador) const;

    // True while it is too early to show the current frame (always while paused).
    bool Wait();
    // Microseconds until the current frame is due (0 when it is); a paused video answers one frame's time.
    int64_t GetEspera() const;
    // Decodes the current frame; 0 on success.
    int DoFrame();
    // Copies the decoded frame with its top-left corner at (x, y) of the buffer, cut to the buffer's
    // ancho x alto; flags carry the pixel format. 0 on success, also when nothing of it is visible.
    int CopyToBuffer(void* destino, int32_t pitch, int32_t ancho, int32_t alto, int32_t x, int32_t y,
                     uint32_t flags);
    // Moves on to the next frame; after the last one the video starts again from the first.
    void NextFrame();
    void Pause(bool pausa);
    bool IsPausado() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_p;
};

} // namespace plat
