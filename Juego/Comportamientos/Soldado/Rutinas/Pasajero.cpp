// Riding a transport vehicle as a passenger (mode 23): seated with his eyes off, getting off at the
// driver's command and going to a place, scanning there, going back to the vehicle and taking a seat,
// or watching around when the way back failed.
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"

#include <cmath>

namespace {

constexpr int32_t TICKS_VIGILAR_PASAJERO = 150;
// Boarding range, measured flat from the vehicle's centre. It must stay larger than
// DISTANCIA_LADO, since a man standing at his walk's target is already 32 from the centre and has
// to count as beside it.
constexpr float DISTANCIA_SUBIR = 45.0f;
constexpr float DISTANCIA_LADO = 32.0f;

// Only seat state 1 counts as seated. Having a seat record isn't enough, because it outlives the
// ride.
bool Sentado(const CBicho* b) {
    const COcupacionAsiento* o = b->GetOcupacionAsiento();
    return o && o->GetEstado() == 1;
}

void VistaActiva(CBicho* b, bool activa) {
    if (Vista* v = b->GetVista()) v->Activa(activa);
}

} // namespace

// Clearing the vehicle also drops the standing order, so nothing the old driver asked for can be
// acted on later.
void CRutinaSoldado::SetTransporte(CBicho* vehiculo) {
    m_transporte.Set(vehiculo);
    if (!vehiculo) m_ordenPasajero = COrdenPasajero();
}

void CRutinaSoldado::SetOrdenPasajero(const COrdenPasajero& orden) {
    m_ordenPasajero = orden;
}

// True only in the scan after getting off (detail 3), the state in which UpdatePasajero takes
// command 2 to go back.
bool CRutinaSoldado::IsPasajeroListo() const {
    return m_s.m_modo == 23 && m_s.m_detalle == 3 && m_s.m_pBicho && m_s.m_pBicho->EstaVivo();
}

void CRutinaSoldado::StartPasajeroSentado() {
    if (m_s.AplazaInicio(0, 23, 1)) return;
    m_s.EnterPasajero(1);
    m_s.m_vista.ResetVista();
    VistaActiva(m_s.m_pBicho, false);
    // Commands given before he sat down are dropped, so only one set from now on makes him get
    // off.
    m_ordenPasajero.comando = 0;
    plat::Traza("Soldado %s: pasajero: sentado", m_s.m_pBicho->GetNombre());
}

// When the start is postponed, the arguments are kept in m_ordenPasajero, where
// ApplyPendientePasajero finds them for the later call. The espera should be 0 or more, because -1
// marks a wait that is already over.
void CRutinaSoldado::StartPasajeroIrAPosicion(const float* pos, CSector* sector, int32_t espera) {
    if (m_s.AplazaInicio(0, 23, 2)) {
        m_ordenPasajero.pos[0] = pos[0];
        m_ordenPasajero.pos[1] = pos[1];
        m_ordenPasajero.pos[2] = pos[2];
        m_ordenPasajero.sector = sector;
        m_ordenPasajero.espera = espera;
        return;
    }
    CBicho* yo = m_s.m_pBicho;
    m_s.EnterPasajero(2);
    // In the seat his eyes stay off through the wait; the walk's start turns them on.
    if (Sentado(yo)) VistaActiva(yo, false);
    m_s.m_pActs->Enerva();
    for (int i = 0; i < 3; ++i)
        m_destinoPasajero[i] = pos[i];
    m_sectorPasajero = sector;
    m_esperaPasajero = espera;
    m_bBajando = 0;
    plat::Traza("Soldado %s: pasajero: se baja dentro de %d ticks y va a (%.0f %.0f)", yo->GetNombre(),
                espera, double(pos[0]), double(pos[1]));
}

void CRutinaSoldado::StartPasajeroEscanear() {
    if (m_s.AplazaInicio(0, 23, 3)) return;
    m_s.EnterPasajero(3);
    // The order that brought him here is used up. Left in place, its command 1 would be taken
    // again on the next update and send him on the same trip.
    m_ordenPasajero = COrdenPasajero();
    m_s.m_vista.StartEscaneo();
}

// The delay is stored on both paths, as a postponed start reads it back from m_retrasoPasajero.
void CRutinaSoldado::StartPasajeroSubir(int32_t retraso) {
    if (m_s.AplazaInicio(0, 23, 4)) {
        m_retrasoPasajero = retraso;
        return;
    }
    m_s.EnterPasajero(4);
    m_retrasoPasajero = retraso;
    m_bAndandoPasajero = 0;
}

void CRutinaSoldado::StartPasajeroVigilar() {
    if (m_s.AplazaInicio(0, 23, 5)) return;
    m_s.EnterPasajero(5);
    m_cuentaVigilar = TICKS_VIGILAR_PASAJERO;
    m_s.m_vista.StartEscaneo();
}

// Repeats a postponed start, with sub being the detail number and the arguments coming from the
// fields the postponed call filled.
void CRutinaSoldado::ApplyPendientePasajero(int32_t sub) {
    switch (sub) {
    case 1:
        StartPasajeroSentado();
        break;
    case 2:
        StartPasajeroIrAPosicion(m_ordenPasajero.pos, m_ordenPasajero.sector, m_ordenPasajero.espera);
        break;
    case 3:
        StartPasajeroEscanear();
        break;
    case 4:
        StartPasajeroSubir(m_retrasoPasajero);
        break;
    case 5:
        StartPasajeroVigilar();
        break;
    default:
        break;
    }
}

// Undoes what the current detail left running: a walk is stopped, a scan is reset, and sight that
// was off is restored in the cases below.
void CRutinaSoldado::ExitPasajero() {
    CBicho* yo = m_s.m_pBicho;
    switch (m_s.m_detalle) {
    case 1:
        VistaActiva(yo, true);
        break;
    case 2:
        // m_bBajando means he is leaving the seat with his eyes still off and no walk begun, so
        // there is sight to restore and nothing to stop.
        if (m_bBajando)
            VistaActiva(yo, true);
        else if (m_s.m_pGestor)
            m_s.m_pGestor->Stop();
        break;
    case 4:
        if (m_bAndandoPasajero) {
            if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        } else if (!m_transporte.Get()) {
            VistaActiva(yo, true);
        }
        break;
    case 3:
    case 5:
        m_s.m_vista.ResetVista();
        break;
    default:
        break;
    }
}

// Takes a get-off command if there is one. It returns true even when the start was postponed, so
// callers must end their update there.
bool CRutinaSoldado::AtiendeBajada() {
    if (m_ordenPasajero.comando != 1) return false;
    // A copy, so that the priority set after the start is still the one from this order, whatever
    // the start does to the member.
    const COrdenPasajero orden = m_ordenPasajero;
    StartPasajeroIrAPosicion(orden.pos, orden.sector, orden.espera);
    if (m_s.m_pSentidos) m_s.m_pSentidos->SetPrioridadInterrupcion(orden.prioridad);
    return true;
}

void CRutinaSoldado::UpdatePasajero() {
    CBicho* yo = m_s.m_pBicho;
    const int32_t sub = m_s.m_detalle;
    // While seated or waiting to get off he doesn't react to what he perceives. A reaction takes
    // over the whole update.
    if ((sub == 3 || sub == 4 || sub == 5 || (sub == 2 && m_esperaPasajero == -1)) && m_s.ReactPercepcion(0))
        return;
    CGestorMovimiento* g = m_s.m_pGestor;
    // Without a movement manager the walk counts as failed, so the walking states move on instead
    // of waiting forever.
    const int32_t estado = g ? g->GetEstado() : GESTOR_FALLADO;
    auto ve = [&] {
        VistaActiva(yo, true);
        if (g) g->RunIrAPosicion(m_destinoPasajero, m_sectorPasajero, 5.5f, 1, 0, 0, 6, 75);
        m_bBajando = 0;
    };
    switch (sub) {
    case 1:
        AtiendeBajada();
        return;
    case 2:
        // With the wait over there are two phases: first leaving the seat, then walking. A failed
        // walk ends in the scan just like a finished one, wherever he stopped.
        if (m_esperaPasajero == -1) {
            if (!m_bBajando) {
                if (estado == GESTOR_CUMPLIDO || estado == GESTOR_FALLADO) StartPasajeroEscanear();
            } else if (!Sentado(yo)) {
                ve();
            }
            return;
        }
        // A wait of N runs out on update N+1: 2 goes to 1, then 0, and the third update acts. A
        // wait of 0 acts at once.
        if (--m_esperaPasajero >= 0) return;
        m_esperaPasajero = -1;
        if (COcupacionAsiento* o = yo->GetOcupacionAsiento(); o && Sentado(yo)) {
            // Getting off takes time, so the walk waits until a later update finds him no longer
            // seated.
            o->SetModo(1, true, 0);
            m_bBajando = 1;
            plat::Traza("Soldado %s: pasajero: deja su asiento", yo->GetNombre());
            return;
        }
        ve();
        return;
    case 3:
        if (AtiendeBajada()) return;
        if (m_ordenPasajero.comando == 2) {
            StartPasajeroSubir(m_ordenPasajero.espera);
            return;
        }
        if (m_s.m_vista.GetTipoEstado() != 0) m_s.m_vista.StartEscaneo();
        return;
    case 4:
        if (AtiendeBajada()) return;
        // After the delay he first walks, then, with m_bAndandoPasajero cleared on boarding, waits
        // here until the seat reports him seated.
        if (m_retrasoPasajero == -1) {
            if (m_bAndandoPasajero) {
                // The vehicle's own collision stops a walk short of its side: beside it he is there.
                const CBicho* v = m_transporte.Get();
                // Stopped 40 from the centre, he boards despite the failed walk; stopped at 60, he
                // goes on watch and tries again later.
                const bool junto = v && std::hypot(v->GetPosicion()[0] - yo->GetPosicion()[0],
                                                   v->GetPosicion()[1] - yo->GetPosicion()[1]) < DISTANCIA_SUBIR;
                if (estado == GESTOR_CUMPLIDO || (estado == GESTOR_FALLADO && junto)) {
                    if (COcupacionAsiento* o = yo->GetOcupacionAsiento(); o && m_transporte.Get())
                        o->EnterVehiculo(m_transporte.Get(), false);
                    VistaActiva(yo, false);
                    m_bAndandoPasajero = 0;
                    plat::Traza("Soldado %s: pasajero: sube al vehiculo", yo->GetNombre());
                } else if (estado == GESTOR_FALLADO) {
                    StartPasajeroVigilar();
                }
            } else if (Sentado(yo)) {
                StartPasajeroSentado();
            }
            return;
        }
        if (--m_retrasoPasajero >= 0) return;
        m_retrasoPasajero = -1;
        // A seat record keeps the vehicle it was last in: only one still inside counts as on board.
        if (CBicho* v = m_transporte.Get(); v && !(yo->GetOcupacionAsiento() && yo->GetOcupacionAsiento()->IsDentro())) {
            m_s.EnterPasajero(4);
            // To the vehicle's side he comes from, clear of its collision: its centre lies inside it, where
            // no way leads.
            const float* pv = v->GetPosicion();
            float dx = yo->GetPosicion()[0] - pv[0], dy = yo->GetPosicion()[1] - pv[1];
            const float d = std::hypot(dx, dy);
            // Standing on the centre gives no usable direction, so +x is taken and the division by
            // d is avoided.
            if (!(d > 1.0f)) dx = 1.0f, dy = 0.0f;
            const float k = d > 1.0f ? DISTANCIA_LADO / d : DISTANCIA_LADO;
            // With the vehicle at (100, 100) and him at (160, 180), d is 100 and k is 0.32, giving
            // (119.2, 125.6), which is 32 from the centre on his side.
            float lado[3] = {pv[0] + dx * k, pv[1] + dy * k, pv[2]};
            CMundo* mundo = GetMundo();
            // If no sector lies under that point, the walk goes to the vehicle's own handling
            // point instead.
            CSector* s = mundo ? mundo->GetSectorBajo(v->GetEscenario(), lado) : nullptr;
            if (g && s)
                g->RunIrAPosicion(lado, s, 5.5f, 1, 0, 0, 6, 75);
            else if (g)
                g->RunIrAPuntoManejoHabitaculo(v, 5.5f, 1, 0, 6, 75);
            m_bAndandoPasajero = 1;
            plat::Traza("Soldado %s: pasajero: vuelve al vehiculo %s", yo->GetNombre(), v->GetNombre());
        } else {
            StartPasajeroSentado();
        }
        return;
    case 5:
        // After 150 updates he tries the way back again with no delay, so watching and walking
        // alternate until he boards or something else takes over. Orders aren't read here, but a
        // get-off command stays stored and is taken in detail 4.
        if (--m_cuentaVigilar <= 0) {
            StartPasajeroSubir(0);
            return;
        }
        if (m_s.m_vista.GetTipoEstado() != 0) m_s.m_vista.StartEscaneo();
        return;
    default:
        return;
    }
}
