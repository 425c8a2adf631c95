// The mission's alarms ("ALARMAS"): named alarms with a duration that count down while
// active and may sound or be silenced. The alarms subsystem replaces it with its own manager.
// Their stand-in implementation lives in Juego/Provisionales/ until the subsystem is built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CNodoEtiqueta;

class CGestorAlarmasGuion {
public:
    struct CAlarma {
        std::string nombre;
        int32_t duracion = 0;
        int32_t restante = 0;
        bool activa = false;
        bool sonando = false;
    };
    // One alarm per child: "NOMBRE" and "TIEMPO" (ticks). Always 0.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free() { m_alarmas.clear(); }
    int32_t FindAlarma(const char* nombre) const;
    bool IsValida(int32_t i) const { return i >= 0 && size_t(i) < m_alarmas.size(); }
    // Remaining time set to its own duration, active and sounding.
    void Dispara(int32_t i) { Start(i, IsValida(i) ? m_alarmas[size_t(i)].duracion : 0); }
    void Start(int32_t i, int32_t tiempo);
    void Stop(int32_t i);
    void Silencia(int32_t i);
    bool IsSonando(int32_t i) const { return IsValida(i) && m_alarmas[size_t(i)].sonando; }
    bool IsActiva(int32_t i) const { return IsValida(i) && m_alarmas[size_t(i)].activa; }
    int32_t GetRestante(int32_t i) const { return IsValida(i) ? m_alarmas[size_t(i)].restante : 0; }
    void Update();

private:
    std::vector<CAlarma> m_alarmas;
};
