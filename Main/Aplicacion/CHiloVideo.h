// The intro-video threads of a mission start: one plays a ".BIK" video, the other a clip, each on its
// own thread while the main thread loads the mission file.
#pragma once

#include "EngineGrafico/Libreria/Video/CReproductorBink.h"
#include "EngineGrafico/Libreria/Video/CReproductorClip.h"
#include "EngineGrafico/Libreria/Video/DestinoVideo.h"
#include "Plataforma/Video/RanuraFotograma.h"
#include "utils/Hilos/CHilo.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CHiloVideo : public CHilo {
public:
    // Starts playing `nombre` (a file under "DATA\DADED\"); true when the thread started.
    bool Start(const char* nombre, bool bucle, bool saltable);
    // The player is gone, has reached its end, or the thread has stopped.
    virtual bool IsTerminado() const { return m_terminado.load() || IsParado(); }
    bool IsSaltable() const { return m_bSaltable; }
    // The main thread's side of the frames: the latest frame the thread finished, copied cut to the size
    // given; false when no new one came since the last take.
    virtual bool TomaFotograma(void* destino, int32_t pitch, int32_t ancho, int32_t alto) {
        (void)destino, (void)pitch, (void)ancho, (void)alto;
        return false;
    }
    bool IsBucle() const { return m_bBucle; }
    const std::string& GetNombre() const { return m_nombre; }

protected:
    // Sleeps in short steps that end early once a stop is requested.
    void DuermeSalvoParada(uint32_t ms);

    std::string m_nombre;
    bool m_bBucle = false;
    bool m_bSaltable = false;
    std::atomic<bool> m_terminado{false};
};

class CHiloVideoBink : public CHiloVideo {
public:
    static constexpr int32_t kAncho = 800, kAlto = 600;
    CHiloVideoBink() { m_ranura.Init(kAncho, kAlto); }
    ~CHiloVideoBink() override { Stop(); }
    bool TomaFotograma(void* destino, int32_t pitch, int32_t ancho, int32_t alto) override {
        return m_ranura.Toma(destino, pitch, ancho, alto);
    }

protected:
    void Run() override;

private:
    // The thread draws each frame into the slot and publishes it; only the main thread shows it.
    plat::CRanuraFotograma m_ranura;
    CDestinoVideoRanura m_destino{&m_ranura};
    CReproductorBink m_reproductor;
};

class CHiloVideoAnimacion : public CHiloVideo {
public:
    ~CHiloVideoAnimacion() override { Stop(); }

protected:
    void Run() override;

private:
    CReproductorClip m_reproductor;
};

// Waits for an intro video after the mission has loaded, showing its frames and keeping the window's
// messages flowing. A looping filler only covered the load and stops at once; a clip no player decodes,
// or a file that does not open, has already ended; any other video is waited for until it ends, Escape skips a skippable one, and `maxMs` milliseconds cut one whose player never
// reports its end. Returns true when the video ended by itself.
bool EsperaFinVideo(CHiloVideo& hilo, uint32_t maxMs);
