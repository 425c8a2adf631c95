// Worker threads of the software device's banded drawing.
#include "Plataforma/D3D/Software/EquipoBandas.h"

#include <algorithm>

namespace d3d {

CEquipoBandas& CEquipoBandas::Get() {
    static CEquipoBandas equipo(std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 7));
    return equipo;
}

CEquipoBandas::CEquipoBandas(int trabajadores) {
    for (int i = 0; i < trabajadores; i++) {
        try {
            m_hilos.emplace_back([this] { Trabaja(); });
        } catch (...) {
            break; // fewer workers: the caller draws the rest
        }
    }
}

CEquipoBandas::~CEquipoBandas() {
    {
        std::lock_guard<std::mutex> l(m_cerrojo);
        m_salir = true;
    }
    m_hayTrabajo.notify_all();
    for (std::thread& h : m_hilos)
        h.join();
}

void CEquipoBandas::Toma(std::unique_lock<std::mutex>& l) {
    while (m_trabajo && m_siguiente < m_total) {
        int i = m_siguiente++;
        const std::function<void(int)>* trabajo = m_trabajo;
        m_enCurso++;
        l.unlock();
        (*trabajo)(i);
        l.lock();
        if (--m_enCurso == 0 && m_siguiente >= m_total) m_terminado.notify_all();
    }
}

void CEquipoBandas::Trabaja() {
    std::unique_lock<std::mutex> l(m_cerrojo);
    unsigned vista = m_generacion;
    for (;;) {
        m_hayTrabajo.wait(l, [&] { return m_salir || m_generacion != vista; });
        if (m_salir) return;
        vista = m_generacion;
        Toma(l);
    }
}

void CEquipoBandas::Ejecuta(int n, const std::function<void(int)>& trabajo) {
    if (n <= 0) return;
    if (n == 1 || m_hilos.empty()) {
        for (int i = 0; i < n; i++)
            trabajo(i);
        return;
    }
    std::lock_guard<std::mutex> uso(m_uso);
    std::unique_lock<std::mutex> l(m_cerrojo);
    m_trabajo = &trabajo;
    m_siguiente = 0;
    m_total = n;
    m_generacion++;
    m_hayTrabajo.notify_all();
    Toma(l);
    m_terminado.wait(l, [&] { return m_siguiente >= m_total && m_enCurso == 0; });
    m_trabajo = nullptr;
}

} // namespace d3d
