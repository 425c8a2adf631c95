// Two more ways of checking a point: after a comrade's warning he runs toward the point until it is in
// sight, or watches it from his post when he may not leave it (activity 23); or he walks to a point
// and scans around it (activity 37).
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

// Both activities keep their step in the same m_subestado that the chats use, so these numbers
// stay apart from their 71 to 76.
constexpr int32_t SUB_CORRE_AVISO = 80;
constexpr int32_t SUB_MIRA_AVISO = 82;
constexpr int32_t SUB_ANDA = 132;
constexpr int32_t SUB_ESCANEA = 133;
constexpr uint32_t PEDIDO_PUNTO = 73;
// Ticks he looks at the point when the soldier's parameter does not say.
constexpr int32_t TICKS_MIRANDO_DEFECTO = 150;
// Ticks the perception of his own place stays without reaction once he has gone to scan it.
constexpr int32_t TICKS_SIN_ESCANEAR = 1000;
// The longest look a saved game may hold.
constexpr int32_t MAX_TICKS_MIRANDO = 100000;

} // namespace

// Only a negative parameter means unset and gives 150. A 0 is kept and ends the look on its first
// tick, and 250000 is cut to 100000.
int32_t CActividadesSoldado::TicksMirandoAviso() const {
    const int32_t t = m_s.m_ticksMirandoFijo;
    return t < 0 ? TICKS_MIRANDO_DEFECTO : (t > MAX_TICKS_MIRANDO ? MAX_TICKS_MIRANDO : t);
}

// Expects the activity to be entered and the point stored, and both callers first check that the
// point is in his scenario. ExitComprobarPunto comes before SetEstado, while the previous step is
// still the current one.
void CActividadesSoldado::MiraPuntoAviso() {
    CBicho* yo = m_s.m_pBicho;
    ExitComprobarPunto();
    m_s.SetEstado(SUB_MIRA_AVISO);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    CLugarPercibido lugar;
    std::memcpy(lugar.pos, m_punto, sizeof lugar.pos);
    lugar.sector = m_pSectorPunto;
    m_s.m_vista.LookAtPos(lugar, PEDIDO_PUNTO);
    m_cuentaPunto = TicksMirandoAviso();
    yo->SetIndicador(2);
    plat::Traza("Soldado %s: modo 2 actividad 23: mira el punto del aviso %d ticks", yo->GetNombre(),
                m_cuentaPunto);
}

// Returns 1 only when there is no position. A 0 also covers a start put off, a check already going
// on and a point he can neither run to nor watch.
int32_t CActividadesSoldado::StartComprobarPuntoAviso(const float* pos, CSector* sector) {
    if (!pos) return 1;
    // A second warning during a check is dropped, and he goes on with the first point.
    if (m_s.m_modo == 2 && m_s.m_actividad == ACT_COMPROBAR_AVISO) return 0;
    CBicho* yo = m_s.m_pBicho;
    const bool ventana = yo->m_pVentana && IsEnMiEscenario(pos, sector);
    if (const int32_t r = m_s.ExitModo(ventana ? 0 : 1)) {
        // Stored before putting the start off, because ApplyPendienteCombate takes the point from
        // these fields.
        std::memcpy(m_punto, pos, sizeof m_punto);
        m_pSectorPunto = sector;
        AplazaCombate(r, ACT_COMPROBAR_AVISO);
        return 0;
    }
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.EnterActividad(ACT_COMPROBAR_AVISO, 0);
    std::memcpy(m_punto, pos, sizeof m_punto);
    m_pSectorPunto = sector;
    // Running needs leave to move, a movement manager and a known sector. Lacking one of them, he
    // watches from where he is if the point is in his scenario, and otherwise gives the activity
    // up.
    if (m_s.PuedeMoverse() && m_s.m_pGestor && sector) {
        ExitComprobarPunto();
        m_s.SetEstado(SUB_CORRE_AVISO);
        m_s.SetIndicadorTemporal(3, 25);
        if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
        m_s.m_pGestor->RunIrAPosicion(pos, sector, 5.5f, 1, 0, 0, 6, 75);
        plat::Traza("Soldado %s: modo 2 actividad 23: corre al punto del aviso (%.0f %.0f)", yo->GetNombre(),
                    double(pos[0]), double(pos[1]));
        return 0;
    }
    if (IsEnMiEscenario(pos, sector)) {
        MiraPuntoAviso();
        return 0;
    }
    plat::Traza("Soldado %s: modo 2 actividad 23: el aviso es de otro escenario", yo->GetNombre());
    m_s.RestoreActividad();
    return 0;
}

// When ReactPercepcion returns true the tick ends there, before this activity touches its step or
// its count.
void CActividadesSoldado::UpdateComprobarPuntoAviso() {
    if (m_s.ReactPercepcion(1)) return;
    CBicho* yo = m_s.m_pBicho;
    if (m_s.m_subestado == SUB_CORRE_AVISO) {
        int32_t e = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        // He runs only until the point is in sight, not onto it.
        Vista* v = yo->GetVista();
        // Sight counts as arrival only while the run is still going, and only in this local copy:
        // the manager itself goes on moving him.
        if (e == GESTOR_EN_MARCHA && v && v->PuedeVerPunto(m_punto, m_pSectorPunto)) e = GESTOR_CUMPLIDO;
        if (e == GESTOR_CUMPLIDO) {
            ExitComprobarPunto();
            // Needed because a run ended by sight has not finished, and he would keep running
            // while he looks around.
            if (m_s.m_pGestor) m_s.m_pGestor->Stop();
            plat::Traza("Soldado %s: modo 2 actividad 23: ve el punto; mira alrededor", yo->GetNombre());
            m_s.StartReaccion(ACT_MIRAR_ALREDEDOR);
        } else if (e == GESTOR_FALLADO) {
            plat::Traza("Soldado %s: modo 2 actividad 23: no llega al punto", yo->GetNombre());
            // A point he cannot reach may still be watched, with the same scenario check as at the
            // start.
            if (IsEnMiEscenario(m_punto, m_pSectorPunto))
                MiraPuntoAviso();
            else
                m_s.RestoreActividad();
        }
    } else if (m_s.m_subestado == SUB_MIRA_AVISO) {
        // The count is tested before it drops, so 150 gives 150 ticks of looking and the next one
        // ends it.
        if (m_cuentaPunto-- <= 0) {
            plat::Traza("Soldado %s: modo 2 actividad 23: deja de mirar", yo->GetNombre());
            m_s.RestoreActividad();
        }
    }
}

// Unlike the warning check, this needs a sector too, as walking there is the only way it has.
int32_t CActividadesSoldado::StartIrYEscanear(const float* pos, CSector* sector) {
    if (!pos || !sector) return 1;
    // The point is stored twice: here for a start that is put off, and again once the activity has
    // been entered.
    std::memcpy(m_punto, pos, sizeof m_punto);
    m_pSectorPunto = sector;
    if (const int32_t r = m_s.ExitModo(0)) {
        AplazaCombate(r, ACT_IR_Y_ESCANEAR);
        return 0;
    }
    CBicho* yo = m_s.m_pBicho;
    m_s.EnterActividad(ACT_IR_Y_ESCANEAR, 0);
    std::memcpy(m_punto, pos, sizeof m_punto);
    m_pSectorPunto = sector;
    if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(47, TICKS_SIN_ESCANEAR);
    m_s.SetEstado(SUB_ANDA);
    if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
    if (m_s.m_pGestor) m_s.m_pGestor->RunIrAPosicion(pos, sector, 3.0f, 0, 0, 0, 6, 75);
    plat::Traza("Soldado %s: modo 2 actividad 37: va a escanear (%.0f %.0f)", yo->GetNombre(), double(pos[0]),
                double(pos[1]));
    return 0;
}

// He must really arrive before scanning; seeing the point from afar does not shorten the walk.
void CActividadesSoldado::UpdateIrYEscanear() {
    if (m_s.ReactPercepcion(0)) return;
    CBicho* yo = m_s.m_pBicho;
    if (m_s.m_subestado == SUB_ANDA) {
        const int32_t e = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        if (e == GESTOR_CUMPLIDO) {
            m_s.SetEstado(SUB_ESCANEA);
            m_s.m_vista.StartEscaneo();
            m_s.SetIndicadorTemporal(3, 15);
            plat::Traza("Soldado %s: modo 2 actividad 37: escanea", yo->GetNombre());
        } else if (e == GESTOR_FALLADO) {
            // Asks again for the full wait, so it counts from the failure: a walk that fails after
            // 400 ticks holds the reaction off until about 1400 from the start.
            if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(47, TICKS_SIN_ESCANEAR);
            plat::Traza("Soldado %s: modo 2 actividad 37: no llega", yo->GetNombre());
            m_s.RestoreActividad();
        }
    } else if (m_s.m_subestado == SUB_ESCANEA && m_s.m_vista.GetTipoEstado() != 0) {
        // Any state other than 0 ends the scan, so one that fails finishes like one completed. The
        // indicator is cleared here because ExitCombate has no case for this activity.
        m_s.ClearIndicador();
        plat::Traza("Soldado %s: modo 2 actividad 37: acaba de escanear", yo->GetNombre());
        m_s.RestoreActividad();
    }
}
