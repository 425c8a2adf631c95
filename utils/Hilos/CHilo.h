// Worker thread: Start runs the derived class's Run on a thread of its own; Stop asks the
// worker to end and waits for its acknowledgement. The flags cross threads, so they are atomic.
#pragma once

#include "Plataforma/Hilos.h"

#include <atomic>

class CHilo {
public:
    CHilo() = default;
    // Derived classes stop the worker in their own destructor, before their members go away;
    // this one is the last guard.
    virtual ~CHilo() { CHilo::Stop(); }
    CHilo(const CHilo&) = delete;
    CHilo& operator=(const CHilo&) = delete;

    // Stops a running worker first, then starts Run on a new thread. True when it started.
    bool Start(bool pausado, int prioridad);
    // Asks the worker to end and waits until it has acknowledged; the stopped flag, which is
    // false when no thread was started.
    virtual bool Stop();
    bool SetPrioridad(int prioridad);
    bool Pausa();
    bool Reanuda();

    bool IsParadaPedida() const { return m_paradaPedida.load(); }
    bool IsParado() const { return m_parado.load(); }
    bool IsPausado() const { return m_pausado.load(); }
    bool IsArrancado() const { return m_hilo.IsArrancado(); }

protected:
    // The worker's body: returns when its work is done or a stop was requested, and sets the
    // stopped flag on every way out. The base one just waits for the stop request.
    virtual void Run();
    void SetParado() { m_parado.store(true); }

private:
    static void Entrada(void* hilo);
    bool EnMarcha() const { return m_hilo.IsArrancado() && !m_parado.load(); }

    bool m_arrancado = false; // a thread was started; only the controlling thread touches it

    std::atomic<bool> m_paradaPedida{false};
    std::atomic<bool> m_parado{false};
    std::atomic<bool> m_pausado{false};
    plat::CHiloNativo m_hilo;
};
