// A portrait's face animation: the sequence it plays now and those queued after it. Each frame steps
// the current sequence through the portrait sequences; at its end the next queued one takes over,
// blending from it when it asked to; with nothing queued the current one plays on.
#pragma once

#include "Interfaz/ControlTerminal/CSecuencias3D.h"

#include <cstdint>
#include <deque>

class CCaraAnimada {
public:
    // More waiting sequences than this are not kept: the oldest give way.
    static constexpr size_t MAX_COLA = 8;
    static constexpr int32_t FRAMES_MEZCLA = 5;

    // A sequence of a set, blended into or not; `reemplaza` empties the queue and starts it at once
    // (from the frame the face shows, so the cut blends too). False for a sequence below 0.
    bool AddAnimacion(int32_t set, int32_t indice, bool mezcla, bool reemplaza);
    void Clear();
    // One frame: the pose to draw (not valid without sequences or with nothing to play).
    CSecuencias3D::CPose Paso(const CSecuencias3D& secuencias);

    int32_t GetSet() const { return m_actual.cara; }
    int32_t GetIndice() const { return m_actual.indice; }
    bool IsActiva() const { return m_bActiva; }
    size_t GetNumPendientes() const { return m_cola.size(); }

private:
    struct CPendiente {
        int32_t set, indice;
        bool mezcla;
    };
    void Empieza(const CPendiente& p);

    bool m_bActiva = false;
    CSecuencias3D::CEstado m_actual;
    CSecuencias3D::CPrevio m_previo;
    std::deque<CPendiente> m_cola;
};
