// The frame's queue of input events: records gathered while messages are pumped, handed in arrival
// order to the application once per frame.
#pragma once

#include <cstdint>
#include <memory>

#include "utils/Entrada/CEventoEntrada.h"

class IGrabadorEntrada;

class CColaEventos {
public:
    CColaEventos() = default;
    ~CColaEventos() { Free(); }
    CColaEventos(const CColaEventos&) = delete;
    CColaEventos& operator=(const CColaEventos&) = delete;

    void Init();
    void Free();

    bool Push(const CEventoEntrada& evento); // dropped while the application takes no input
    void PushCapturaPerdida();
    void PushRatonFuera();
    void Deliver(IGrabadorEntrada* grabador);

    int GetNumPendientes() const { return m_pendientes.num; }
    int GetCapacidadPendientes() const { return m_pendientes.capacidad; }

private:
    struct Array {
        std::unique_ptr<CEventoEntrada[]> datos;
        int num = 0;
        int capacidad = 0;
        void Reserva(int n);
        void Add(const CEventoEntrada& e);
    };
    void Append(const CEventoEntrada& evento);

    Array m_pendientes;
    Array m_entrega;
};

extern CColaEventos* g_pColaEventos;
