// The ".BIK" video player: opens a video file, or one video inside a container with a directory at
// its end, and draws its frames into the back buffer of its destination for the caller to present.
#pragma once

#include "EngineGrafico/Libreria/Video/DestinoVideo.h"
#include "EngineGrafico/Libreria/Video/DestinoVideoD3D.h"
#include "Plataforma/Video/DecodificadorVideo.h"
#include "Plataforma/Video/FuenteVideo.h"

#include <cstdint>

class CReproductorBink {
public:
    // Option bits of Open.
    static constexpr uint32_t OPCION_BUCLE = 1;            // keep playing after the end
    static constexpr uint32_t OPCION_FOTOGRAMA_ENTERO = 2; // copy whole frames
    static constexpr uint32_t OPCION_25FPS = 4;            // play at 25 frames a second

    // Copy-flag bits added to the destination's pixel format.
    static constexpr uint32_t COPIA_SIN_SALTOS = 0x00080000;
    static constexpr uint32_t COPIA_ENTERA = 0x80000000;

    // Container directory: entries of a 256-byte name and a 32-bit offset, then the entry count.
    static constexpr int32_t TAM_NOMBRE_ENTRADA = 256;
    static constexpr int32_t TAM_ENTRADA = TAM_NOMBRE_ENTRADA + 4;

    CReproductorBink();
    ~CReproductorBink() { Close(); }
    CReproductorBink(const CReproductorBink&) = delete;
    CReproductorBink& operator=(const CReproductorBink&) = delete;

    // Where frames are drawn; not owned. Null (the start) is the device's back buffer. While the
    // destination is not available (no device) Open fails.
    void SetDestino(IDestinoVideo* destino) { m_pDestino = destino ? destino : &m_destinoDispositivo; }

    // 0 on success, 1 on failure (the player is then closed).
    int Open(const char* nombre, uint32_t opciones, const char* contenedor);
    // True when a new frame was decoded and drawn into the destination; sleeps until it is due.
    bool NextFrame();
    // Microseconds until the next frame is due, for callers that keep other work going meanwhile.
    int64_t GetEspera() const { return m_bAbierto ? m_video.GetEspera() : 0; }
    void Pause(bool pausa);
    bool IsPaused() const { return m_bPausado != 0; }
    void Close();

    bool IsAbierto() const { return m_bAbierto != 0; }
    // The video has come within 4 frames of its end, or there is no open video (one that failed to
    // open has nothing left to play).
    bool IsTerminado() const { return m_bTerminado != 0 || !m_bAbierto; }
    int32_t GetAncho() const { return m_video.GetAncho(); }
    int32_t GetAlto() const { return m_video.GetAlto(); }
    uint32_t GetFlagsCopia() const { return m_uFlagsCopia; }
    const plat::CDecodificadorVideo& GetVideo() const { return m_video; }

    // Finds the first entry named `nombre` (any case) in the directory of the open container file and
    // gives the stretch of the file it occupies. 0 when found; 1 when absent or the directory is damaged.
    static int BuscaEntrada(plat::CFuenteFicheroVideo& contenedor, const char* nombre, int64_t& inicio,
                            int64_t& fin);

private:
    uint8_t m_bAbierto;
    uint8_t m_bPausado;
    plat::CDecodificadorVideo m_video; // owns the file, or the container, it reads from
    uint32_t m_uFlagsCopia;
    uint32_t m_uOpciones;
    uint8_t m_bTerminado;
    CDestinoVideoD3D m_destinoDispositivo;
    IDestinoVideo* m_pDestino;
};
