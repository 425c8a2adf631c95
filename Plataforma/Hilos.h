// Threads, critical sections and events of the platform layer, over the standard library.
// Sleeping is plat::Dormir (Reloj.h), so a hand-driven test clock also drives sleeps.
#pragma once

#include <cstdint>
#include <memory>

namespace plat {

// Thread priorities with the values the game passes.
constexpr int PRIORIDAD_HILO_INACTIVA = -15;
constexpr int PRIORIDAD_HILO_MINIMA = -2;
constexpr int PRIORIDAD_HILO_BAJA = -1;
constexpr int PRIORIDAD_HILO_NORMAL = 0;
constexpr int PRIORIDAD_HILO_ALTA = 1;
constexpr int PRIORIDAD_HILO_MAXIMA = 2;
constexpr int PRIORIDAD_HILO_CRITICA = 15;

using FuncionHilo = void (*)(void* parametro);

// One thread of the system. Priorities are kept and reported; the scheduler here treats
// every game thread alike, which only costs the intro video a little smoothness.
class CHiloNativo {
public:
    CHiloNativo();
    ~CHiloNativo(); // waits for a thread still running
    CHiloNativo(const CHiloNativo&) = delete;
    CHiloNativo& operator=(const CHiloNativo&) = delete;

    // False when a thread is already held or none could be started.
    bool Arranca(FuncionHilo funcion, void* parametro);
    // Waits for the thread to end and forgets it; from the thread itself it only forgets it.
    void Espera();
    bool IsArrancado() const;
    bool IsHiloActual() const;
    bool SetPrioridad(int prioridad);
    int GetPrioridad() const { return m_prioridad; }

private:
    struct CDatos;
    std::unique_ptr<CDatos> m_datos;
    int m_prioridad = PRIORIDAD_HILO_NORMAL;
};

// A critical section: the thread that holds it may enter again.
class CSeccionCritica {
public:
    CSeccionCritica();
    ~CSeccionCritica();
    CSeccionCritica(const CSeccionCritica&) = delete;
    CSeccionCritica& operator=(const CSeccionCritica&) = delete;

    void Entra();
    bool IntentaEntra();
    void Sale();

private:
    struct CDatos;
    std::unique_ptr<CDatos> m_datos;
};

// Holds a critical section for one scope.
class CCerrojo {
public:
    explicit CCerrojo(CSeccionCritica& seccion) : m_seccion(seccion) { m_seccion.Entra(); }
    ~CCerrojo() { m_seccion.Sale(); }
    CCerrojo(const CCerrojo&) = delete;
    CCerrojo& operator=(const CCerrojo&) = delete;

private:
    CSeccionCritica& m_seccion;
};

constexpr uint32_t ESPERA_INFINITA = 0xFFFFFFFFu;

// An event that threads wait on: automatic ones let one waiter through and reset themselves,
// manual ones stay set until Reset.
class CEvento {
public:
    explicit CEvento(bool manual = false, bool activado = false);
    ~CEvento();
    CEvento(const CEvento&) = delete;
    CEvento& operator=(const CEvento&) = delete;

    void Set();
    void Reset();
    // True when the event was set within the time (steady time, not the game clock).
    bool Espera(uint32_t milisegundos = ESPERA_INFINITA);
    bool IsActivado() const;

private:
    struct CDatos;
    std::unique_ptr<CDatos> m_datos;
};

} // namespace plat
