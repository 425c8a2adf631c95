// A video clip standing in a scenario ("ANIM_BINK"): played once, one frame a tick while it is active for
// play, and removed the tick after its last frame. Its frames are those of its video file (in the clips'
// folder CARPETA of the installation), drawn in software and through the device alike; when that file is
// missing or cannot be read, the pictures of the effects library named after it (its name without folder
// and extension, then the frame number from 01: "PANTALLA.BIK" shows PANTALLA01, PANTALLA02, ...). A clip
// with neither has no frames and ends at once.
#pragma once

#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat {
class CDecodificadorVideo;
}
class CDibujable;
class CImagenFotograma;
class CEscenarioGrafico;
class CSpriteEfecto;

struct CClipBink {
    static constexpr int32_t TAM_NOMBRE = 256;
    static constexpr int32_t MAX_FRAMES = 99;
    static constexpr const char* CARPETA = "DATA\\ANIMS\\BINK\\";
    // A video's frames beyond this are not played (over an hour at the game's rate).
    static constexpr int32_t MAX_FRAMES_VIDEO = 100000;

    CClipBink();
    ~CClipBink();
    CClipBink(const CClipBink&) = delete;
    CClipBink& operator=(const CClipBink&) = delete;
    // Always 0: a clip without frames or without a scenario to be drawn in is open and shows nothing.
    int32_t Open(const float* pos, int32_t escenario, float radio, float altura, const char* nombre,
                 int32_t frameInicial);
    void Close();
    // The next frame; it shows from now on.
    void Avanza();
    // The effects library's picture of a frame; null past the last, without frames or for a video.
    const CImagen* GetFrame(int32_t frame) const;
    // Whether the frames come from the video file.
    bool IsVideo() const { return conVideo != 0; }

    uint8_t abierto = 0;
    float pos[3] = {};
    int32_t escenario = -1;
    uint8_t reproduciendo = 0;
    int32_t frameActual = 0;
    int32_t numFrames = 0;
    float radio = 0.0f, altura = 0.0f;
    char nombre[TAM_NOMBRE] = {};

    CEscenarioGrafico* grafico = nullptr;
    CDibujable* dibujable = nullptr;
    CSpriteEfecto* sprite = nullptr;
    // The effects library's index of frame 01.
    int32_t primerIndice = -1;

private:
    // Reads the video file's header for its frame count and picture size; 1 (traced) when it is missing
    // or unreadable.
    int AbreVideo();
    // The decoder, opened on the first frame shown; false (traced once) when the video does not decode.
    bool AbreDecodificador();
    // The drawn clip's picture for the video: the decoder brought to the frame, decoded and copied.
    void MuestraVideo(int32_t frame);

    uint8_t conVideo = 0;
    uint8_t decodificadorFallido = 0;
    int32_t anchoVideo = 0, altoVideo = 0;
    std::string rutaVideo;
    // Opened only for a clip that is drawn: one nobody sees counts its frames and decodes none.
    std::unique_ptr<plat::CDecodificadorVideo> video;
    std::unique_ptr<CImagenFotograma> imagenVideo;
};

class CObjetoAnimBink : public CObjetoEspecialMapa {
public:
    CObjetoAnimBink() : CObjetoEspecialMapa(12) {}
    ~CObjetoAnimBink() override { m_clip.Close(); }
    // "ESC", "XYZ", "BINK", "ALTURA", "RADIO", "ACTIVA" (true), "HASTA_ULTIMO_FRAME"; always 0.
    int32_t Load(const CNodoEtiqueta* nodo) override;
    // Resets the state bytes; the clip stays open.
    void Free() override;
    void Tick() override;
    // The finished byte as it was; once the last frame is reached it is set for the next call.
    bool IsTerminado() const override;
    void SetPosicion(const float* pos) override;
    void SetActiva(bool activa) override;
    const CClipBink& GetClip() const { return m_clip; }

protected:
    void ResetPropio() override;
    // The clip's 296-byte record and the three state bytes; reading opens the clip again at its frame.
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    CClipBink m_clip;
    mutable uint8_t m_ultimoFrame = 0, m_terminado = 0;
    uint8_t m_liberado = 1;
};
