// The patrol's duty: its route taken step by step, the way back to where the route ended, the prison
// on the way, and the per-tick steps of the duty states.
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"

#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <cstring>

namespace {

constexpr int32_t MSG_LLAMADA_ATENDIDA = 182;
constexpr int32_t MODO_CORRIENDO = 1, MODO_AGACHADO = 2;

CSeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? static_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
}

} // namespace

bool EntePatrulla::AvanzarRuta() {
    for (int32_t vueltas = 0; vueltas < 1024; ++vueltas) {
        switch (m_cursor.Step()) {
        case 0:
        case 1:
            m_paso = m_cursor.ruta ? m_cursor.ruta->GetPaso(m_cursor) : nullptr;
            if (m_paso && m_paso->tipo == CPasoRuta::NINGUNO) continue;
            return m_paso != nullptr;
        case 2:
            m_rutas.GetCursorPorDefecto(&m_cursor);
            m_paso = nullptr;
            return false;
        case 3: {
            m_modo |= MODO_VUELTA;
            const float* p = GetPosSargentoODefecto();
            std::memcpy(m_posVuelta.pos, p, sizeof m_posVuelta.pos);
            m_posVuelta.sector = GetSectorSargento();
            m_anguloVuelta = GetAnguloSargento();
            m_paso = nullptr;
            Traza("su ruta ha terminado");
            return false;
        }
        case 4:
            SalirEstado();
            m_rutas.SetCursorRutaAlFinal(&m_cursor);
            OrdenarLider(COrdenSoldado::ConNumero(24, 0));
            m_paso = nullptr;
            SetEstado(EP_RUTA_TERMINADA);
            return false;
        default:
            m_paso = nullptr;
            return false;
        }
    }
    m_paso = nullptr;
    return false;
}

void EntePatrulla::SiguientePasoRuta() {
    if (!m_paso && !AvanzarRuta()) return;
    const CPasoRuta& p = *m_paso;
    SalirEstado();
    switch (p.tipo) {
    case CPasoRuta::IR_A_PUNTO: {
        auto& escrito = const_cast<CPasoRuta&>(p);
        if (!SectorDelPaso(escrito)) {
            // A point given without a scenario is where the sergeant stands, for this round and the next;
            // its scenario is kept with it so that a saved game finds the same point again.
            std::memcpy(escrito.pos, GetPosSargentoODefecto(), sizeof escrito.pos);
            escrito.sector = GetSectorSargento();
            if (CServiciosMundo* s = escrito.sector ? GetServiciosMundo() : nullptr)
                escrito.escenario = s->GetEscenarioSector(escrito.sector);
        }
        OrdenarLider(COrdenSoldado(7, p.pos, p.sector, p.velocidad, p.modo == MODO_CORRIENDO ? 1 : 0,
                                   p.modo == MODO_AGACHADO ? 4 : 0));
        SetEstado(EP_RUTA_IR_A_PUNTO);
        return;
    }
    case 2:
    case 3:
    case 5:
        OrdenarTodos(COrdenSoldado::ConIndice(15, p.tipo == 2 ? 4 : p.tipo == 3 ? 0 : 1));
        SetEstado(p.tipo == 2 ? EP_RUTA_AGACHARSE : p.tipo == 3 ? EP_RUTA_LEVANTARSE : EP_RUTA_ARRODILLARSE);
        return;
    case CPasoRuta::ESPERAR:
        OrdenarSoldados(COrdenSoldado(16));
        if (p.tiempo == -1)
            Suscribe(p.evento);
        else
            OrdenarLider(COrdenSoldado::ConNumero(24, p.tiempo));
        SetEstado(EP_RUTA_ESPERAR);
        return;
    case CPasoRuta::LANZAR_TRIGGER:
        if (CSeccionesScript* g = Guion()) g->SendEvento(p.trigger);
        OrdenarLider(COrdenSoldado::ConNumero(24, 0));
        SetEstado(EP_RUTA_LANZAR_TRIGGER);
        return;
    default:
        // Steps whose values the route keeps no record of are passed over at the next advance.
        Traza("pasa por alto un paso de tipo %d", p.tipo);
        return;
    }
}

void EntePatrulla::OrdenVolver(const CPosPatrulla& pos, uint32_t angulo, int32_t estado) {
    COrdenSoldado o(8, pos.pos, pos.sector, angulo);
    o.SetValorFloat(DISTANCIA_LIBRE);
    OrdenarLider(o);
    SetEstado(estado);
}

void EntePatrulla::ReanudarServicio() {
    if (GetNumNoPatrulleros() > 0 && m_carcel != -1) {
        SalirEstado();
        OrdenVolver(m_posCarcel, m_anguloCarcel, EP_CARCEL_IR);
        return;
    }
    if (m_modo & MODO_VUELTA) {
        SalirEstado();
        OrdenVolver(m_posVuelta, m_anguloVuelta, EP_VUELTA);
        return;
    }
    switch (m_modo & 0xF) {
    case MODO_RUTA:
        SiguientePasoRuta();
        return;
    case MODO_INVASION:
        m_estadoRuta.propio = 0;
        return;
    default:
        return;
    }
}

void EntePatrulla::ContinuarServicio() {
    m_estadoRuta.propio = 1;
    if (AvanzarRuta()) {
        SiguientePasoRuta();
        return;
    }
    if (m_estado == EP_RUTA_TERMINADA && !(m_modo & MODO_VUELTA)) return;
    ReanudarServicio();
}

void EntePatrulla::PasoServicio() {
    switch (m_estado) {
    case EP_RUTA_IR_A_PUNTO:
        SeguirColumna();
        if (!HandleEventos() && MiembroListo(0)) ContinuarServicio();
        return;
    case EP_RUTA_ESPERAR:
        if (HandleEventos()) return;
        if (m_paso && m_paso->tiempo == -1) {
            if (m_ultimoEventoMision == m_paso->evento) {
                m_ultimoEventoMision = 0xFFFFFFFFu;
                ContinuarServicio();
            }
        } else if (MiembroListo(0)) {
            ContinuarServicio();
        }
        return;
    case EP_RUTA_ENCARARSE:
    case EP_RUTA_POSE_REPETIDA:
        if (!HandleEventos() && TodosListos()) ContinuarServicio();
        return;
    case EP_RUTA_IR_A_TRANSFER:
        if (!HandleEventos() && MiembroListo(0)) ContinuarServicio();
        return;
    case EP_RUTA_POSE_COSTUMBRISTA:
        if (HandleEventos()) return;
        if (!MiembroListo(0)) {
            SeguirColumna();
            return;
        }
        SalirEstado();
        SetEstado(77);
        return;
    case EP_VUELTA:
        SeguirColumna();
        if (HandleEventos() || !MiembroListo(0)) return;
        SalirEstado();
        if (GetNumSoldados() >= 2) {
            COrdenSoldado o(8, GetPosSargentoODefecto(), GetSectorSargento(), GetAnguloSargento());
            o.SetValorFloat(DISTANCIA_LIBRE);
            Formar(o);
        }
        SetEstado(EP_VUELTA_LLEGADA);
        return;
    case EP_VUELTA_LLEGADA:
        if (HandleEventos() || !TodosListos()) return;
        SalirEstado();
        OrdenarSoldados(COrdenSoldado(16));
        OrdenarSoldados(COrdenSoldado(34));
        SetEstado(EP_VUELTA_FIN);
        return;
    case EP_LLAMADA_IR:
        if (HandleEventos() || !TodosListos()) return;
        SalirEstado();
        OrdenarLider(COrdenSoldado(10));
        SetEstado(86);
        return;
    case 86:
        if (HandleEventos() || !TodosListos()) return;
        if (CBicho* b = m_eventoActual.bicho.Get()) b->RecibeMensaje(MSG_LLAMADA_ATENDIDA, nullptr);
        VuelveAPatrullar();
        SetEstado(EP_PATRULLANDO);
        return;
    case EP_ORDEN_35:
        if (HandleEventos() || !TodosListos()) return;
        VuelveAPatrullar();
        SetEstado(EP_PATRULLANDO);
        return;
    case EP_CARCEL_IR:
        SeguirColumna();
        if (HandleEventos() || !MiembroListo(0)) return;
        if (m_sinFallo && GetNumNoPatrulleros() > 0) {
            OrdenarSoldados(COrdenSoldado(16));
            COrdenSoldado entrega(37);
            entrega.Aux = m_carcel;
            AvisarNoSoldados(entrega);
            SetEstado(EP_CARCEL_ENTREGAR);
        } else {
            Reanudar();
        }
        return;
    case EP_CARCEL_ENTREGAR:
        if (HandleEventos() || GetNumNoPatrulleros() > 0) return;
        if (m_modo & MODO_VUELTA) {
            OrdenVolver(m_posVuelta, m_anguloVuelta, EP_VUELTA);
        } else if ((m_modo & 0xF) == MODO_RUTA) {
            SiguientePasoRuta();
        }
        return;
    default:
        return;
    }
}
