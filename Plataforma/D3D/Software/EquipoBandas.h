// The software device's worker threads: a draw's rows split into bands drawn side by side. Each pixel is
// still computed by one thread from the same inputs in draw order, so the result is the single-thread one.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace d3d {

class CEquipoBandas {
public:
    // The process's team: one worker per extra core, at most 7.
    static CEquipoBandas& Get();
    ~CEquipoBandas();

    // Threads that take part in Ejecuta, the caller's included.
    int GetNumHilos() const { return int(m_hilos.size()) + 1; }
    // Runs trabajo(0 .. n-1) on the workers and the caller; returns when every one has ended.
    void Ejecuta(int n, const std::function<void(int)>& trabajo);

private:
    explicit CEquipoBandas(int trabajadores);
    void Trabaja();
    // Takes and runs items until none is left.
    void Toma(std::unique_lock<std::mutex>& l);

    std::mutex m_uso; // one Ejecuta at a time
    std::mutex m_cerrojo;
    std::condition_variable m_hayTrabajo, m_terminado;
    const std::function<void(int)>* m_trabajo = nullptr;
    int m_siguiente = 0, m_total = 0, m_enCurso = 0;
    unsigned m_generacion = 0;
    bool m_salir = false;
    std::vector<std::thread> m_hilos;
};

} // namespace d3d
