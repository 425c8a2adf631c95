// The points a walker follows along a cable network: the point it is heading from and the queued
// points ahead. The network queues a route from its far end back, so the point added last is the
// next one reached.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CCable;

struct CPuntoCola {
    float x = 0, y = 0, z = 0;
    const CCable* cable = nullptr; // the cable segment the point belongs to
    uint8_t valido = 0;
};

class CColaPuntos {
public:
    using Nodo = CLista<CPuntoCola*>::Nodo;

    CColaPuntos() { Init(); }
    ~CColaPuntos() { Free(); }
    CColaPuntos(const CColaPuntos&) = delete;
    CColaPuntos& operator=(const CColaPuntos&) = delete;

    void Init();
    // Releases every queued point: back to the state after Init.
    void Free();
    // Empties the queue when a current point was set before, then takes the new one.
    void SetPuntoActual(float x, float y, float z);
    void AddPunto(float x, float y, float z, const CCable* cable);
    // The position one step along the way from the current point to the next; when that passes the
    // next point, the point leaves the queue and becomes the current one. The height passes through.
    void Avanza(const float* pos, float paso, float* salida);
    // False for a null node.
    bool RemoveNodo(Nodo* nodo);

    int32_t GetNumPuntos() const { return m_numPuntos; }
    bool HasPuntoActual() const { return m_bActual != 0; }
    const float* GetPuntoActual() const { return m_actual; }
    // The next point to reach, null when the queue is empty.
    const CPuntoCola* GetSiguiente();

private:
    void Vacia();

    CLista<CPuntoCola*> m_puntos;
    int32_t m_numPuntos = 0;
    int32_t m_reserva = 0;
    float m_actual[3] = {};
    uint8_t m_bActual = 0;
};
