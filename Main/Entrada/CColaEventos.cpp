// The event queue: two arrays reused frame after frame, growing by four records when full.
#include "Main/Entrada/CColaEventos.h"

#include "Depuracion/Dialogos/CListaDialogos.h"

#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Entrada/EnlacesEntrada.h"
#include "Main/Ventana/CRaton.h"

CColaEventos* g_pColaEventos = nullptr;

// Replaces the storage and empties the array; records held before are lost.
void CColaEventos::Array::Reserva(int n) {
    datos = std::make_unique<CEventoEntrada[]>(size_t(n));
    capacidad = n;
    num = 0;
}

// After Init the 51st record moves the array from 50 to 54 places. It also works from capacity 0,
// where the first record allocates four.
void CColaEventos::Array::Add(const CEventoEntrada& e) {
    if (num >= capacidad) {
        auto nuevo = std::make_unique<CEventoEntrada[]>(size_t(capacidad) + 4);
        for (int i = 0; i < num; ++i)
            nuevo[i] = datos[i];
        datos = std::move(nuevo);
        capacidad += 4;
    }
    datos[num++] = e;
}

void CColaEventos::Init() {
    m_pendientes.Reserva(50);
    m_entrega.Reserva(50);
}

void CColaEventos::Free() {
    m_entrega = Array{};
    m_pendientes = Array{};
}

void CColaEventos::Append(const CEventoEntrada& evento) {
    m_pendientes.Add(evento);
}

// Returns true for a dropped event as well, so the result does not tell whether it was queued. The
// two notices below skip this test and are queued even while input is off.
bool CColaEventos::Push(const CEventoEntrada& evento) {
    if (!g_pGestorAplicacion || !g_pGestorAplicacion->IsEntradaActiva()) return true;
    CEventoEntrada e = evento;
    e.tipoCola = COLA_EVENTO;
    Append(e);
    return true;
}

void CColaEventos::PushCapturaPerdida() {
    CEventoEntrada e;
    e.tipoCola = COLA_CAPTURA_PERDIDA;
    Append(e);
}

void CColaEventos::PushRatonFuera() {
    CEventoEntrada e;
    e.tipoCola = COLA_RATON_FUERA;
    Append(e);
}

void CColaEventos::Deliver(IGrabadorEntrada* grabador) {
    CGestorAplicacion* app = g_pGestorAplicacion;
    // Without an application the pending records stay queued for a later call.
    if (!app) return;
    // Relative mouse movement is recorded ahead of the frame's events.
    if (grabador && g_pRaton && g_pRaton->IsRelativo()) {
        int32_t dx, dy, dz;
        g_pRaton->GetMovimiento(&dx, &dy, &dz);
        grabador->WriteMovimiento(dx, dy, dz);
    }
    app->ResetMapeador();
    // Records pushed while these are handled wait for the next frame.
    std::swap(m_pendientes, m_entrega);
    // The swap hands over the storage with its grown capacity, so nothing is copied or allocated
    // here. Append writes only to m_pendientes, which leaves the array being walked untouched.
    m_pendientes.num = 0;
    for (int i = 0; i < m_entrega.num; ++i) {
        const CEventoEntrada e = m_entrega.datos[i];
        switch (e.tipoCola) {
        case COLA_CAPTURA_PERDIDA:
            app->OnCapturaPerdida();
            if (grabador) grabador->WriteCapturaPerdida();
            break;
        case COLA_RATON_FUERA:
            app->OnRatonFuera();
            if (grabador) grabador->WriteRatonFuera();
            break;
        // Each record is handled before it is recorded, in arrival order.
        default:
            // An open debug dialog sees the input first; what it takes is neither played nor recorded.
            if (g_pListaDialogos && g_pListaDialogos->IsDialogMessage(e)) break;
            app->ProcessEventoEntrada(e);
            if (grabador) grabador->WriteEvento(e);
            break;
        }
    }
    m_entrega.num = 0;
}
