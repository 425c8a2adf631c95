// The intro-video threads of a mission start: one plays a ".BIK" video, the other a clip, each on its
// own thread while the main thread loads the mission file.
#pragma once

#include "EngineGrafico/Libreria/Video/CReproductorBink.h"
#include "EngineGrafico/Libreria/Video/CReproductorClip.h"
#include "EngineGrafico/Libreria/Video/DestinoVideo.h"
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
    bool IsBucle() const { return m_bBucle; }
    const std::string& GetNombre() const { return m_nombre; }

protected:
    std::string m_nombre;
    bool m_bBucle = false;
    bool m_bSaltable = false;
    std::atomic<bool> m_terminado{false};
};

class CHiloVideoBink : public CHiloVideo {
public:
    ~CHiloVideoBink() override { Stop(); }

protected:
    void Run() override;

private:
    std::vector<uint16_t> m_pixeles;
    CDestinoVideoMemoria m_destino;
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

// Waits for an intro video after the mission has loaded. A skippable video only covered the load and
// stops at once; any other one is waited for up to `maxMs` milliseconds, since a player may never
// report its end. Returns true when the video ended by itself.
bool EsperaFinVideo(CHiloVideo& hilo, uint32_t maxMs);
