// Threads, critical sections and events over std::thread, std::mutex and condition variables.
#include "Plataforma/Hilos.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace plat {

// Hides the standard thread, mutex and condition variable behind private CDatos structs, so the
// types callers see hold just a pointer to them. A CHiloNativo owns at most one thread, and
// joinable() is the whole record of it: Arranca sets it and Espera clears it. A CEvento pairs a
// flag with a condition variable, and the flag is read and changed under the event's mutex once
// construction ends.
struct CHiloNativo::CDatos {
    std::thread hilo;
};

CHiloNativo::CHiloNativo() : m_datos(std::make_unique<CDatos>()) {}

CHiloNativo::~CHiloNativo() {
    Espera();
}

bool CHiloNativo::Arranca(FuncionHilo funcion, void* parametro) {
    // A thread that has finished stays joinable until Espera, so a second Arranca needs that call
    // first. Assigning over a joinable std::thread would end the program through std::terminate.
    if (!funcion || m_datos->hilo.joinable()) return false;
    try {
        m_datos->hilo = std::thread(funcion, parametro);
    } catch (...) {
        return false;
    }
    return true;
}

void CHiloNativo::Espera() {
    if (!m_datos->hilo.joinable()) return;
    // A thread cannot join itself, so it detaches instead and runs on with no holder.
    if (m_datos->hilo.get_id() == std::this_thread::get_id())
        m_datos->hilo.detach();
    else
        m_datos->hilo.join();
}

bool CHiloNativo::IsArrancado() const {
    return m_datos->hilo.joinable();
}

bool CHiloNativo::IsHiloActual() const {
    return m_datos->hilo.get_id() == std::this_thread::get_id();
}

bool CHiloNativo::SetPrioridad(int prioridad) {
    if (!m_datos->hilo.joinable()) return false;
    m_prioridad = prioridad;
    return true;
}

struct CSeccionCritica::CDatos {
    std::recursive_mutex mutex;
};

CSeccionCritica::CSeccionCritica() : m_datos(std::make_unique<CDatos>()) {}
CSeccionCritica::~CSeccionCritica() = default;
void CSeccionCritica::Entra() {
    m_datos->mutex.lock();
}
bool CSeccionCritica::IntentaEntra() {
    return m_datos->mutex.try_lock();
}
void CSeccionCritica::Sale() {
    m_datos->mutex.unlock();
}

struct CEvento::CDatos {
    std::mutex mutex;
    std::condition_variable condicion;
    bool manual = false;
    bool activado = false;
};

CEvento::CEvento(bool manual, bool activado) : m_datos(std::make_unique<CDatos>()) {
    m_datos->manual = manual;
    m_datos->activado = activado;
}

CEvento::~CEvento() = default;

void CEvento::Set() {
    {
        std::lock_guard<std::mutex> l(m_datos->mutex);
        m_datos->activado = true;
    }
    if (m_datos->manual)
        m_datos->condicion.notify_all();
    else
        m_datos->condicion.notify_one();
}

void CEvento::Reset() {
    std::lock_guard<std::mutex> l(m_datos->mutex);
    m_datos->activado = false;
}

bool CEvento::Espera(uint32_t milisegundos) {
    std::unique_lock<std::mutex> l(m_datos->mutex);
    // Checked before sleeping and after each wake-up, so an earlier Set is not lost and a spurious
    // wake-up does not count.
    auto activado = [this] { return m_datos->activado; };
    if (milisegundos == ESPERA_INFINITA)
        m_datos->condicion.wait(l, activado);
    else if (!m_datos->condicion.wait_for(l, std::chrono::milliseconds(milisegundos), activado))
        return false;
    // Cleared while the mutex is still held, so one Set releases one waiter; two Sets before any
    // wait also release just one.
    if (!m_datos->manual) m_datos->activado = false;
    return true;
}

bool CEvento::IsActivado() const {
    std::lock_guard<std::mutex> l(m_datos->mutex);
    return m_datos->activado;
}

} // namespace plat
