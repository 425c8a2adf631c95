// Activity 42: going to a viewpoint. The soldier walks to it, announces himself (which takes it from
// the other soldiers), scans the surroundings there and resumes his routine.
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/MarcadorVista.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

namespace {

// Two independent mechanisms live here. The visit walks in SUB_IR_MARCADOR and scans in
// SUB_ESCANEAR_MARCADOR, holding the viewpoint in m_marcador and telling it when the visit starts
// and ends. The other part, driven by UpdateMarcadorAusencia, creates a viewpoint at the soldier's
// home place while he is out of action and has it removed once he recovers; m_bMarcadorAusencia
// records that it stands.
constexpr int32_t SUB_IR_MARCADOR = 149;
constexpr int32_t SUB_ESCANEAR_MARCADOR = 150;
// The viewpoint's availability bit in its second flag word.
constexpr uint32_t MARCADOR_LIBRE = 0x80;
// Messages to and from a viewpoint: a visitor announces himself, the viewpoint was triggered, the
// visitor has gone.
constexpr int32_t MSG_QUITA_MARCADOR = 263;
constexpr int32_t MSG_ANUNCIA_VISITA = 264;
constexpr int32_t MSG_FIN_VISITA = 266;
constexpr float VELOCIDAD_PASO = 3.0f;
// Out of action: dead or dying (state word), or tied (condition word).
constexpr uint32_t COND_ATADO = 1u << 27;

bool FueraDeCombate(const CBicho* b) {
    return (b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) || (b->GetFlags(1) & COND_ATADO);
}

} // namespace

int32_t CActividadesSoldado::StartIrAMarcador(CBicho* marcador) {
    CBicho* yo = m_s.m_pBicho;
    // A null viewpoint is treated like a taken one: the previous activity returns and the caller
    // gets 0.
    if (!marcador || !(marcador->GetFlags(2) & MARCADOR_LIBRE)) {
        plat::Traza("Soldado %s: modo %d actividad %d: el punto de vista ya esta tomado", yo->GetNombre(),
                    m_s.m_modo, m_s.m_actividad);
        m_s.RestoreActividad();
        return 0;
    }
    // Tested before any announcement, so a soldier who cannot move does not take the viewpoint
    // from others.
    if (!m_s.PuedeMoverse()) {
        if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(48, 3000);
        return m_s.StartReaccion(ACT_ENCOGERSE);
    }
    if (const int32_t r = m_s.ExitModo(0)) {
        // The viewpoint and the pending activity are noted before the weapon mode changes. Nothing
        // has been announced yet, so the viewpoint is not reserved meanwhile.
        m_marcador.Set(marcador);
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_IR_A_MARCADOR;
        m_s.SetModoArma(r);
        return 0;
    }
    m_s.EnterActividad(ACT_IR_A_MARCADOR, 0);
    m_s.SetEstado(SUB_IR_MARCADOR);
    if (m_s.m_pGestor) {
        m_s.m_pGestor->Stop();
        if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
        m_s.m_pGestor->RunIrAPosicion(marcador->GetPosicion(), marcador->GetSector(), VELOCIDAD_PASO, 0, 0, 0,
                                      6, 75);
    }
    m_marcador.Set(marcador);
    // Cleared before the announcement, so a trigger set during that call is not wiped out.
    m_bMarcadorDisparado = 0;
    marcador->RecibeMensaje(MSG_ANUNCIA_VISITA, yo);
    m_s.SetIndicadorTemporal(2, 25);
    plat::Traza("Soldado %s: modo 2 actividad 42: va al punto de vista %s", yo->GetNombre(),
                marcador->GetNombre());
    return 0;
}

void CActividadesSoldado::UpdateIrAMarcador() {
    // Comes before the perceptions: a viewpoint already triggered ends the visit whatever he
    // notices in this step.
    if (m_bMarcadorDisparado) {
        Traza("el punto de vista ya no hace falta");
        m_s.RestoreActividad();
        return;
    }
    if (m_s.ReactPercepcion(0)) return;
    if (m_s.m_subestado == SUB_IR_MARCADOR) {
        // Without a movement manager the walk counts as failed, so the visit ends instead of
        // waiting.
        const int32_t g = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        if (g == GESTOR_CUMPLIDO) {
            m_s.SetEstado(SUB_ESCANEAR_MARCADOR);
            m_s.m_vista.StartEscaneo();
            m_s.SetIndicadorTemporal(2, 25);
            Traza("mira alrededor desde el punto de vista");
        } else if (g == GESTOR_FALLADO) {
            Traza("no llega al punto de vista");
            m_s.RestoreActividad();
        }
    } else if (m_s.m_subestado == SUB_ESCANEAR_MARCADOR && m_s.m_vista.GetTipoEstado() != 0) {
        m_s.RestoreActividad();
    }
}

void CActividadesSoldado::ExitIrAMarcador() {
    // The substate tells what is still running: a walk to stop and an indicator to clear, or a
    // scan to reset.
    if (m_s.m_subestado == SUB_IR_MARCADOR) {
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_s.ClearIndicador();
    } else if (m_s.m_subestado == SUB_ESCANEAR_MARCADOR) {
        m_s.m_vista.ResetVista();
    }
    // Sent from either substate, whether the visit was completed or cut short, provided the
    // viewpoint still exists.
    if (CBicho* m = m_marcador.Get()) m->RecibeMensaje(MSG_FIN_VISITA, nullptr);
}

void CActividadesSoldado::UpdateMarcadorAusencia() {
    CBicho* yo = m_s.m_pBicho;
    if (!yo) return;
    const bool fuera = FueraDeCombate(yo);
    // Acts only when flag and condition differ. He falls: the flag is 0 and a viewpoint is made;
    // later ticks do nothing; he recovers: the flag is 1 and it is removed.
    if (m_bMarcadorAusencia) {
        if (!fuera) QuitaMarcadorAusencia();
    } else if (fuera) {
        PonMarcadorAusencia();
    }
}

void CActividadesSoldado::PonMarcadorAusencia() {
    // A viewpoint already held prevents a second one for the same post.
    if (m_marcadorAusencia.Get()) return;
    CMundo* mundo = GetMundo();
    CBicho* marcador = CreaMarcadorVista(mundo, m_casa, m_pSectorCasa);
    // The post stays unmarked when the world cannot make one; the next tick tries again.
    if (!marcador) return;
    m_marcadorAusencia.Set(marcador);
    m_bMarcadorAusencia = 1;
    plat::Traza("Soldado %s: lo echaran de menos en su puesto (%s)", m_s.m_pBicho->GetNombre(),
                marcador->GetNombre());
}

void CActividadesSoldado::QuitaMarcadorAusencia() {
    if (CBicho* m = m_marcadorAusencia.Get()) {
        plat::Traza("Soldado %s: vuelve; quita %s", m_s.m_pBicho ? m_s.m_pBicho->GetNombre() : "?", m->GetNombre());
        m->RecibeMensaje(MSG_QUITA_MARCADOR, nullptr);
    }
    // Reference and flag are reset even if the viewpoint had already gone, so a later absence can
    // be marked again.
    m_marcadorAusencia.Set(nullptr);
    m_bMarcadorAusencia = 0;
}
