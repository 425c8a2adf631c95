// Shouting the alarm toward a point (activity 38: turn, shout and raise the alarm, wait, run there and
// look around), an unarmed soldier shouting on the spot at an enemy (activity 39: stand up, face him,
// shout; noise and speech but no alarm zone) and shrugging at what he will not follow up (activity 40).
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

// Drives three activities as small state machines. Each Start method first asks ExitModo(1); a
// nonzero result parks the request as pending and hands that result to SetModoArma, otherwise the
// activity is entered at once. The Update methods do one step per call: perceptions get the first
// chance to react, then m_subestado advances by polling the animation player, the movement manager
// and m_cuentaPunto. A finished activity leaves through RestoreActividad. The alarm can also end
// in the shrug, when the soldier cannot run to the point.
constexpr int32_t SUB_GRITA = 134, SUB_ESPERA = 135, SUB_CORRE = 136, SUB_ESCANEA = 137;
constexpr int32_t SUB_GRITA_QUIETO = 138;
constexpr int32_t SUB_ENCOGE = 148;
// The shout on the spot lasts at least this long.
constexpr int32_t TICKS_GRITO_QUIETO = 100;
// Counted in calls of UpdateGritarAlarma: 249 of them keep waiting and the 250th moves on to the
// run.
constexpr int32_t TICKS_ESPERA_GRITO = 250;
constexpr int32_t TICKS_SIN_REACCION = 3000;
// The perception kind of an alarm to shout toward.
constexpr int32_t TIPO_ALARMA_LEJANA = 8;

} // namespace

// Starts the turn and the shout together; SUB_GRITA then waits for both. Without a position or a
// sector there is nowhere to run later, so the activity is given up before anything is stored.
int32_t CActividadesSoldado::StartGritarAlarma(const float* pos, CSector* sector) {
    if (!pos || !sector) {
        m_s.RestoreActividad();
        return 0;
    }
    if (const int32_t r = m_s.ExitModo(1)) {
        // The point is kept even though the activity is only pending, because the caller's pointer
        // need not outlive this call.
        std::memcpy(m_punto, pos, sizeof m_punto);
        m_pSectorPunto = sector;
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_GRITAR;
        m_s.SetModoArma(r);
        return 0;
    }
    CBicho* yo = m_s.m_pBicho;
    m_s.EnterActividad(ACT_GRITAR, 0);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    std::memcpy(m_punto, pos, sizeof m_punto);
    m_pSectorPunto = sector;
    yo->SetIndicador(3);
    // Cleans up whatever substate was current, so it has to come before SetEstado overwrites
    // m_subestado.
    ExitGritarAlarma();
    m_s.SetEstado(SUB_GRITA);
    if (m_s.m_pGestor) m_s.m_pGestor->RunGirarHaciaPunto(m_punto, 0);
    m_s.m_animPropia = IndexOfAnimacion("GRITAR_ALARMA");
    if (m_s.m_animPropia >= 0) m_s.m_reproductor.Play(m_s.m_animPropia);
    plat::Traza("Soldado %s: modo 2 actividad 38: grita la alarma hacia (%.0f %.0f)", yo->GetNombre(),
                double(pos[0]), double(pos[1]));
    // With no animation, or one without marks, no mark will ever trigger the alarm in the update,
    // so it is raised here. The index test comes first and keeps a negative index out of
    // TieneMarcas.
    if (m_s.m_animPropia < 0 || !m_s.m_reproductor.TieneMarcas(m_s.m_animPropia)) DaAlarma(false);
    return 0;
}

// Serves both as the exit of the activity and as the cleanup between its steps. What it undoes
// depends on m_subestado, so callers run it before SetEstado: called afterwards, it would stop the
// new step instead of the old one.
void CActividadesSoldado::ExitGritarAlarma() {
    CBicho* yo = m_s.m_pBicho;
    yo->m_actividadVisible &= ~0x400u;
    if (m_s.m_subestado == SUB_CORRE && m_s.m_pGestor) m_s.m_pGestor->Stop();
    if (m_s.m_subestado == SUB_ESCANEA) m_s.m_vista.EndMirada();
    if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
}

// Goes through shout, wait, run and scan, one substate at a time. Without a movement manager the
// state reads as GESTOR_PARADO, so no step waits for a movement that cannot happen.
void CActividadesSoldado::UpdateGritarAlarma() {
    if (m_s.ReactPercepcion(1)) return;
    const int32_t mov = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_PARADO;
    switch (m_s.m_subestado) {
    case SUB_GRITA:
        if (m_s.m_animPropia >= 0 && m_s.m_reproductor.TieneMarcas(m_s.m_animPropia) &&
            m_s.m_reproductor.IsEnMarca(m_s.m_animPropia, ""))
            DaAlarma(false);
        // Both the animation and the turn must be over; a short animation does not cut off a long
        // turn, nor the reverse.
        if ((m_s.m_animPropia >= 0 && m_s.m_reproductor.GetEstado() == 1) || mov == GESTOR_EN_MARCHA) break;
        ExitGritarAlarma();
        m_s.SetEstado(SUB_ESPERA);
        m_cuentaPunto = TICKS_ESPERA_GRITO;
        break;
    case SUB_ESPERA:
        if (--m_cuentaPunto > 0) break;
        ExitGritarAlarma();
        m_s.SetEstado(SUB_CORRE);
        if (m_s.PuedeMoverse() && m_s.m_pGestor) {
            m_s.m_pGestor->RunIrAPosicion(m_punto, m_pSectorPunto, 5.5f, 1, 0, 0, 6, 75);
        } else {
            // He cannot go, so the reaction timer for this kind of alarm is set to 3000 before the
            // shrug replaces the run.
            if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(TIPO_ALARMA_LEJANA, TICKS_SIN_REACCION);
            StartEncogerHombros();
        }
        break;
    case SUB_CORRE:
        // Anything but a movement under way ends the run, so he looks around even where the route
        // failed short of the point.
        if (mov == GESTOR_EN_MARCHA) break;
        ExitGritarAlarma();
        m_s.SetEstado(SUB_ESCANEA);
        m_s.m_vista.StartEscaneo();
        break;
    case SUB_ESCANEA:
        if (m_s.m_vista.GetTipoEstado() != 0) m_s.RestoreActividad();
        break;
    default:
        break;
    }
}

// Only begins the posture change. The turn and the shout wait for UpdateGritarQuieto, which sees
// m_bCambioPostura set and holds them back until the movement ends.
int32_t CActividadesSoldado::StartGritarQuieto(const CRegistroEstimulo& estimulo) {
    if (const int32_t r = m_s.ExitModo(1)) {
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_GRITAR_QUIETO;
        m_s.m_estimuloPendiente = estimulo;
        m_s.SetModoArma(r);
        return 0;
    }
    // The stimulus, the tick count and the standing-up byte of the investigation serve here: the two
    // activities never run together.
    m_estimulo = estimulo;
    m_cuentaPunto = TICKS_GRITO_QUIETO;
    m_s.EnterActividad(ACT_GRITAR_QUIETO, 0);
    m_s.SetEstado(SUB_GRITA_QUIETO);
    if (m_s.m_pGestor) {
        m_s.m_pGestor->Stop();
        m_s.m_pGestor->RunCambiarPosturaTr(0, nullptr);
    }
    m_bCambioPostura = 1;
    CBicho* otro = m_estimulo.bicho.Get();
    plat::Traza("Soldado %s: modo 2 actividad 39: se levanta y grita a %s", m_s.m_pBicho->GetNombre(),
                otro ? otro->GetNombre() : "-");
    return 0;
}

// Works in two phases split by m_bCambioPostura: first getting up, then shouting while he keeps
// facing the target. The target position is fetched anew on each call, so he can follow an enemy
// who moves.
void CActividadesSoldado::UpdateGritarQuieto() {
    if (m_s.ReactPercepcion(1)) return;
    CBicho* yo = m_s.m_pBicho;
    CGestorMovimiento* g = m_s.m_pGestor;
    const int32_t mov = g ? g->GetEstado() : GESTOR_PARADO;
    const float* objetivo = GetPosEstimulo(m_estimulo);
    const int32_t anim = m_s.m_animPropia;
    // The noise and the speech only: he raises no alarm zone.
    auto grita = [&] {
        AddRuido(Codigo4("ALAR"), yo->GetPosicion(), yo->GetSector(), yo);
        Habla(Codigo4("AL02"), 0.8f);
        Traza("grita");
    };
    if (m_bCambioPostura) {
        // Returning here also leaves m_cuentaPunto untouched, so the 100 ticks are counted from
        // the shout and not from the start of getting up.
        if (mov == GESTOR_EN_MARCHA) return;
        if (g) {
            g->Stop();
            g->RunGirarHaciaPunto(objetivo, 0);
        }
        m_s.m_animPropia = IndexOfAnimacion("GRITAR_ALARMA");
        if (m_s.m_animPropia >= 0) m_s.m_reproductor.Play(m_s.m_animPropia);
        if (m_s.m_animPropia < 0 || !m_s.m_reproductor.TieneMarcas(m_s.m_animPropia)) grita();
        m_bCambioPostura = 0;
        return;
    }
    if (m_cuentaPunto > 0) --m_cuentaPunto;
    if (anim >= 0 && m_s.m_reproductor.TieneMarcas(anim) && m_s.m_reproductor.IsEnMarca(anim, "")) grita();
    // Beyond the 5 degree limit the turn is issued again: an enemy 12 degrees off restarts it, one
    // 3 degrees off does not.
    if (g && !IsPuntoDelanteAngBin(yo, objetivo, GetLimiteGrados(5.0f))) {
        g->Stop();
        g->RunGirarHaciaPunto(objetivo, 0);
    }
    // The manager is asked again instead of using mov, which was read before the turn above and
    // would miss one just begun. Animation, turn and minimum time must all be over.
    if ((anim >= 0 && m_s.m_reproductor.GetEstado() == 1) || (g && g->GetEstado() == GESTOR_EN_MARCHA) ||
        m_cuentaPunto != 0)
        return;
    Traza("deja de gritar");
    m_s.RestoreActividad();
}

// Does nothing if he is already shrugging, so repeated calls do not restart the animation.
int32_t CActividadesSoldado::StartEncogerHombros() {
    if (m_s.m_modo == 2 && m_s.m_actividad == ACT_ENCOGERSE) return 0;
    if (const int32_t r = m_s.ExitModo(1)) {
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_ENCOGERSE;
        m_s.SetModoArma(r);
        return 0;
    }
    m_s.EnterActividad(ACT_ENCOGERSE, 0);
    m_s.SetEstado(SUB_ENCOGE);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    const int32_t postura = m_s.m_postura.GetModo();
    // Postures 2 and 4 share one animation. Any other value, 3 for instance, gives no name and
    // index -1, and the activity then ends on its first update without a gesture.
    const char* nombre = postura == 0   ? "ENCOGER_HOMBROS"
                         : postura == 1 ? "ENCOGER_HOMBROS_ARROD"
                         : (postura == 2 || postura == 4) ? "ENCOGER_HOMBROS_TUMB"
                                                          : nullptr;
    m_s.m_animPropia = nombre ? IndexOfAnimacion(nombre) : -1;
    if (m_s.m_animPropia >= 0) m_s.m_reproductor.Play(m_s.m_animPropia);
    plat::Traza("Soldado %s: modo 2 actividad 40: se encoge de hombros", m_s.m_pBicho->GetNombre());
    return 0;
}

void CActividadesSoldado::UpdateEncogerHombros() {
    if (m_s.ReactPercepcion(1)) return;
    if (m_s.m_animPropia >= 0 && m_s.m_reproductor.GetEstado() == 1) return;
    m_s.RestoreActividad();
}
