// Worker thread with acknowledged stop.
#include "utils/Hilos/CHilo.h"

#include "Plataforma/Reloj.h"

bool CHilo::Start(bool pausado, int prioridad) {
    Stop();
    m_pausado.store(pausado);
    m_paradaPedida.store(false);
    m_parado.store(false);
    m_arrancado = m_hilo.Arranca(&CHilo::Entrada, this);
    if (m_arrancado) m_hilo.SetPrioridad(prioridad);
    return m_arrancado;
}

bool CHilo::Stop() {
    if (!m_arrancado) return false;
    m_paradaPedida.store(true);
    // A worker stopping itself cannot wait for its own acknowledgement.
    if (m_hilo.IsHiloActual()) return m_parado.load();
    while (!m_parado.load())
        plat::Dormir(1);
    m_hilo.Espera();
    return m_parado.load();
}

bool CHilo::SetPrioridad(int prioridad) {
    return m_hilo.SetPrioridad(prioridad);
}

bool CHilo::Pausa() {
    if (!EnMarcha() || m_pausado.load()) return false;
    m_pausado.store(true);
    return true;
}

bool CHilo::Reanuda() {
    if (!EnMarcha() || !m_pausado.load()) return false;
    m_pausado.store(false);
    return true;
}

void CHilo::Run() {
    while (!m_paradaPedida.load())
        plat::Dormir(1);
    SetParado();
}

void CHilo::Entrada(void* hilo) {
    CHilo* h = static_cast<CHilo*>(hilo);
    h->Run();
    // A body that forgot its acknowledgement must not leave Stop waiting for ever.
    h->SetParado();
}
