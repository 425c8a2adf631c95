// The streamed background reader: the tile source whose worker thread reads the tiles the views ask for
// while the frame goes on. The step copies each queued view's requests into a fixed ring; the worker takes
// them one at a time, drops those whose view no longer wants them and reads the rest straight into the
// views' slot buffers; each view takes the arrived tiles in on its own thread.
//
// Locks: the ring lock guards the ring, its write index and the pending count; the view lock guards what
// the worker reads and writes of the views (window, slot states, buffers, arrivals). The worker holds the
// view lock from taking an entry until its tile is read, so that a view cannot go away in between; the
// order is always the view lock, then the ring lock.
#pragma once

#include <atomic>
#include <memory>

#include "EngineGrafico/Fondo/CFuenteFicheros.h"
#include "Plataforma/Hilos.h"

class CLectorAsincrono : public CFuenteFicheros {
public:
    static constexpr int32_t CAPACIDAD_ANILLO = 1000;

    CLectorAsincrono();
    ~CLectorAsincrono() override;

    // Opens the source with room for `capacidad` pending requests and starts its worker; false, and the
    // source closed, when the ring or the thread cannot be had.
    bool Start(int32_t capacidad = CAPACIDAD_ANILLO);
    // Stops the worker, then releases the ring and the files.
    bool Close() override;
    // Cancels the view's requests, those already in the ring too.
    bool RemoveCliente(CMosaicoFondo* cliente) override;
    void OlvidaCliente(CMosaicoFondo* cliente) override;
    // Copies the queued views' requests into the ring and wakes the worker. Requests that find the ring
    // full stay with their view for the next step.
    bool SendPeticiones(int32_t ignorado) override;
    void BloqueaVistas() override { m_cerrojoVistas.Entra(); }
    void DesbloqueaVistas() override { m_cerrojoVistas.Sale(); }
    bool EsperaLecturas(uint32_t milisegundos) override;

    // Tiles read whole so far, and requests in the ring not yet taken (tests and the benchmark).
    uint32_t GetTeselasLeidas() const { return m_leidas.load(); }
    int32_t GetPendientes() const { return m_pendientes.load(); }

private:
    class CHiloLector;
    struct CEntrada {
        CPeticionTesela peticion;
        CFicheroFondo* fichero; // looked up at the step, so the worker never walks the file list
    };

    // The worker's loop, until a stop is requested.
    void Run(const CHiloLector& hilo);
    // Takes the entry at `indice` and reads it; the caller holds the view lock.
    void TomaEntrada(int32_t& indice);

    std::unique_ptr<CEntrada[]> m_anillo;
    int32_t m_capacidad = 0;
    int32_t m_escritura = 0;
    std::atomic<int32_t> m_pendientes{0};
    std::atomic<uint32_t> m_leidas{0};
    plat::CSeccionCritica m_cerrojoAnillo;
    plat::CSeccionCritica m_cerrojoVistas;
    plat::CEvento m_hayPeticiones; // the step wakes the worker at once rather than after its nap
    plat::CEvento m_teselaHecha;   // each entry taken and dealt with, for EsperaLecturas
    std::unique_ptr<CHiloLector> m_hilo;
};
