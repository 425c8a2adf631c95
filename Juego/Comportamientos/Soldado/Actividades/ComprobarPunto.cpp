// Checking a point: the soldier runs toward a point he heard of until it is in sight, then looks
// around a moment (activity 22); or he looks at a point from where he stands and waits (activity 17).
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

// Sub-states of the two activities.
constexpr int32_t SUB_CORRE = 77;
constexpr int32_t SUB_MIRA_PUNTO = 79;
// These two belong to activity 17 and the two above to activity 22; all four go through
// m_subestado, so each update handles just its own pair.
constexpr int32_t SUB_MIRA_FIJO = 64;
constexpr int32_t SUB_ESPERA_FIJO = 65;
// Ticks he looks at the point, and waits after a fixed look.
constexpr int32_t TICKS_MIRAR_PUNTO = 150;
constexpr int32_t TICKS_ESPERA_FIJO = 125;
// The look code of looking at a point.
constexpr uint32_t PEDIDO_PUNTO = 73;

} // namespace

// Wipes the marks of either sub-state. The start calls it before entering one, so SetIndicador(3)
// or SetIndicador(2) has to come after it or the new mark would be lost.
void CActividadesSoldado::ExitComprobarPunto() {
    CBicho* yo = m_s.m_pBicho;
    yo->m_actividadVisible &= ~0x400u;
    yo->SetIndicador(0);
}

bool CActividadesSoldado::StartComprobarPunto(const float* pos, CSector* sector) {
    if (!pos) return false;
    // A non-zero answer means the weapon has to change first: the request is left pending, with
    // the point and sector kept in members, and the result is true although he has not set off
    // yet.
    if (const int32_t r = m_s.ExitModo(1)) {
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_COMPROBAR_PUNTO;
        std::memcpy(m_punto, pos, sizeof m_punto);
        m_pSectorPunto = sector;
        m_s.SetModoArma(r);
        return true;
    }
    CBicho* yo = m_s.m_pBicho;
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.EnterActividad(ACT_COMPROBAR_PUNTO, 0);
    std::memcpy(m_punto, pos, sizeof m_punto);
    m_pSectorPunto = sector;
    CLugarPercibido lugar;
    std::memcpy(lugar.pos, pos, sizeof lugar.pos);
    lugar.sector = sector;
    // Running needs all three: leave to move, a movement manager and a known sector. Lacking one,
    // he can still look from where he stands.
    if (m_s.PuedeMoverse() && m_s.m_pGestor && sector) {
        ExitComprobarPunto();
        m_s.SetEstado(SUB_CORRE);
        yo->SetIndicador(3);
        if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
        m_s.m_pGestor->RunIrAPosicion(pos, sector, 5.5f, 1, 0, 0, 6, 75);
        plat::Traza("Soldado %s: modo 2 actividad 22: corre a comprobar (%.0f %.0f)", yo->GetNombre(),
                    double(pos[0]), double(pos[1]));
        return true;
    }
    if (IsEnMiEscenario(pos, sector)) {
        ExitComprobarPunto();
        m_s.SetEstado(SUB_MIRA_PUNTO);
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_s.m_vista.LookAtPos(lugar, PEDIDO_PUNTO);
        m_cuentaPunto = TICKS_MIRAR_PUNTO;
        yo->SetIndicador(2);
        plat::Traza("Soldado %s: modo 2 actividad 22: mira el punto desde su puesto", yo->GetNombre());
        return true;
    }
    // He can neither run there nor see into that scenario, so the activity just entered is given
    // up. The result is still true; false is kept for a null position.
    m_s.RestoreActividad();
    return true;
}

void CActividadesSoldado::UpdateComprobarPunto() {
    // A true answer means the perception has been dealt with and the activity may have changed, so
    // the sub-state must not be run after it.
    if (m_s.ReactPercepcion(0)) return;
    switch (m_s.m_subestado) {
    case SUB_CORRE: {
        // Having no manager counts as a failed run, so he cannot stay stuck in this sub-state.
        // Arriving and failing end alike, in reaction 43; only the trace tells them apart.
        const int32_t e = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        if (e == GESTOR_CUMPLIDO || e == GESTOR_FALLADO) {
            ExitComprobarPunto();
            if (m_s.m_pGestor) m_s.m_pGestor->Stop();
            plat::Traza("Soldado %s: modo 2 actividad 22: %s; mira alrededor", m_s.m_pBicho->GetNombre(),
                        e == GESTOR_CUMPLIDO ? "llega" : "no llega");
            m_s.StartReaccion(43);
        }
        break;
    }
    case SUB_MIRA_PUNTO:
        // The test comes before the decrement: from 150, update 150 still sees 1 and update 151
        // sees 0 and ends the look.
        if (m_cuentaPunto-- <= 0) m_s.RestoreActividad();
        break;
    default:
        break;
    }
}

bool CActividadesSoldado::StartMirarPuntoFijo(const float* pos, CSector* sector) {
    if (!pos) return false;
    // The answer of the exit is not waited for: the look starts at once.
    m_s.ExitModo(0);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.EnterActividad(ACT_MIRAR_PUNTO, 0);
    std::memcpy(m_punto, pos, sizeof m_punto);
    m_pSectorPunto = sector;
    if (IsEnMiEscenario(pos, sector)) {
        m_s.SetEstado(SUB_MIRA_FIJO);
        CLugarPercibido lugar;
        std::memcpy(lugar.pos, pos, sizeof lugar.pos);
        lugar.sector = sector;
        m_s.m_vista.LookAtPos(lugar, PEDIDO_PUNTO);
    } else {
        // With the point in another scenario there is nothing to turn to, so he skips the look and
        // goes straight to the wait.
        m_s.SetEstado(SUB_ESPERA_FIJO);
        m_cuentaPunto = TICKS_ESPERA_FIJO;
    }
    plat::Traza("Soldado %s: modo 2 actividad 17: mira el punto (%.0f %.0f)", m_s.m_pBicho->GetNombre(),
                double(pos[0]), double(pos[1]));
    return true;
}

void CActividadesSoldado::UpdateMirarPuntoFijo() {
    CSentidos* s = m_s.m_pSentidos;
    const CPercepcion* p = s ? s->GetAgenda().GetCabeza() : nullptr;
    // The agenda head is only peeked at here, not taken. A fresh one of type 24 or 44 with a
    // sector moves the look to its point, unless that lies close to the present one; then it is
    // left to the normal reaction below.
    if (p && (s->m_bCabezaCambiada || s->m_bRetomarCabeza) && (p->tipo == 24 || p->tipo == 44) && p->sector) {
        CLugar nuevo, viejo;
        std::memcpy(nuevo.pos, p->pos, sizeof nuevo.pos);
        nuevo.sector = p->sector;
        std::memcpy(viejo.pos, m_punto, sizeof viejo.pos);
        viejo.sector = m_pSectorPunto;
        if (!IsPuntoCercano(nuevo, viejo)) {
            // Both marks are cleared before restarting, otherwise the same head would count as
            // fresh again on the next update.
            s->m_bCabezaCambiada = s->m_bRetomarCabeza = 0;
            // The point is copied out of the agenda record, so the restart does not depend on that
            // record staying unchanged.
            const float pos[3] = {p->pos[0], p->pos[1], p->pos[2]};
            StartMirarPuntoFijo(pos, nuevo.sector);
            return;
        }
    }
    const int32_t d = m_s.m_disparo.GetEstado();
    // In gun states 1, 3 and 5 the reaction is not even tried, but the look and the countdown
    // below still advance.
    if (d != 1 && d != 3 && d != 5 && m_s.ReactPercepcion(0)) return;
    if (m_s.m_subestado == SUB_MIRA_FIJO) {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        // The look is over, whether he faces the point (1) or could not (2). The wait is counted
        // from here, so a slow turn does not shorten it.
        if (clase == 1 || clase == 2) {
            if (m_s.m_pGestor) m_s.m_pGestor->Stop();
            m_s.SetEstado(SUB_ESPERA_FIJO);
            m_cuentaPunto = TICKS_ESPERA_FIJO;
        }
    } else if (m_s.m_subestado == SUB_ESPERA_FIJO) {
        // Here the decrement comes first: from 125, the 125th update of the wait reaches 0 and
        // ends it.
        if (--m_cuentaPunto <= 0) m_s.RestoreActividad();
    }
}
