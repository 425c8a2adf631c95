// Activity 1: the soldier goes after something he perceived. He turns to it, fires while he sees it,
// walks to where it was, looks around and gives up; a nervous soldier starting afresh raises the alarm.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Contadores.h"

namespace {

// Cone requests: the alternative cone for looking; long amplitude and length too for firing.
constexpr uint32_t PEDIDO_MIRAR = 0x2;
// 0x92 is 0x80 + 0x10 + 0x02, so a request for firing still holds the bit of PEDIDO_MIRAR.
constexpr uint32_t PEDIDO_DISPARAR = 0x92;
// Ticks he looks at the place when he cannot walk there.
constexpr int32_t TICKS_MIRAR_LUGAR = 100;
// A lookout farther than this (squared) from the enemy calls the guns instead.
constexpr float DIST2_VIGIA = 160000.0f;
// The walk of the activity: a run with the soldiers' options.
constexpr float VELOCIDAD_CARRERA = 5.5f;
// Condition bit of a creature whose stimulus is not to be walked to; bit of an aimed-at creature.
constexpr uint32_t COND_NO_SEGUIR = 0x20;
// EntraDisparo sets it in the soldier's own m_actividadVisible, and LeaveSubEstadoInvestigar
// clears it whatever substate he leaves.
constexpr uint32_t COND_APUNTADO = 0x400;
// Bit of the senses' behaviour word while investigating.
constexpr uint32_t SENTIDOS_INVESTIGA = 1u << 1;

// A null creature gives false, so a stimulus that is only an object never counts as down.
bool Caido(const CBicho* b) {
    return b && (b->GetFlags(11) & (EST_MUERTO | EST_INACTIVO2)) != 0;
}

} // namespace

void CActividadesSoldado::Traza(const char* que) const {
    plat::Traza("Soldado %s: modo %d actividad %d subestado %d: %s", m_s.m_pBicho ? m_s.m_pBicho->GetNombre() : "",
                m_s.m_modo, m_s.m_actividad, m_s.m_subestado, que);
}

// The sector alone decides; a null sector or a soldier without a creature gives false.
bool CActividadesSoldado::IsEnMiEscenario(const float* /*pos*/, CSector* sector) const {
    return sector && m_s.m_pBicho && GetServiciosMundo()->GetEscenarioSector(sector) == m_s.m_pBicho->GetEscenario();
}

// The creature comes first, and the object is tried only when there is no creature. A creature
// that is down counts as not seen, and a stimulus holding neither gives false even if it still has
// a position.
bool CActividadesSoldado::CanVerEstimulo() const {
    CBicho* yo = m_s.m_pBicho;
    Vista* v = yo ? yo->GetVista() : nullptr;
    if (!v) return false;
    if (CBicho* b = m_estimulo.bicho.Get()) return !Caido(b) && v->PuedeVerBicho(b);
    if (CBicho* o = m_estimulo.objeto.Get()) return v->PuedeVerPunto(o->GetPosicion(), o->GetSector());
    return false;
}

// Returns 0 when the run is under way and 1 when it is not, be it for a missing manager, position
// or sector or because the manager refuses the order.
int32_t CActividadesSoldado::IrAPosicion(const float* pos, CSector* sector) {
    CGestorMovimiento* g = m_s.m_pGestor;
    if (!g || !pos || !sector) return 1;
    if (m_s.m_modo != 3) m_s.m_pBicho->Flags(11) &= ~(1u << 3);
    g->RunIrAPosicion(pos, sector, VELOCIDAD_CARRERA, 1, 0, 0, 6, 75);
    // The state is read right after the order, so this catches a run that fails at once; one that
    // fails on the way is noticed by UpdateInvestigar in substate 2.
    return g->GetEstado() == GESTOR_FALLADO ? 1 : 0;
}

// The leaving step must come first: it reads m_subestado to know what to undo, and SetEstado
// replaces that value.
void CActividadesSoldado::IrASubEstado(int32_t sub) {
    LeaveSubEstadoInvestigar(sub);
    m_s.SetEstado(sub);
}

// Picks the answer by role first, then by whether he can move, and investigates only when no
// earlier case took the stimulus. The order matters: a sniper gets activity 25 even if he could
// not move.
int32_t CActividadesSoldado::ReaccionEstimulo(const CRegistroEstimulo& estimulo, bool sinCobertura) {
    CBicho* yo = m_s.m_pBicho;
    CBicho* otro = estimulo.bicho.Get();
    // The angle is measured from the other creature, so he takes cover only when that one has him
    // within its 45 degree limit. Being in activity 41 already rules the case out, which keeps it
    // from restarting itself.
    if (m_s.m_rol == ComporAlemanScript::ROL_PARAPETADOR && !sinCobertura && otro &&
        IsPuntoDelanteAngBin(otro, yo->GetPosicion(), GetLimiteGrados(45.0f)) &&
        !(m_s.m_modo == 2 && m_s.m_actividad == 41)) {
        Traza("se parapeta");
        return m_s.StartAccionEstimulo(41, estimulo);
    }
    if (m_s.m_rol == ComporAlemanScript::ROL_FRANCOTIRADOR) return m_s.StartAccionEstimulo(25, estimulo);
    if (m_s.m_rol == ComporAlemanScript::ROL_VIGIA && otro) {
        const float* a = yo->GetPosicion();
        const float* b = otro->GetPosicion();
        const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
        // The limit is 400 squared. Offsets of 300, 300 and 0 give 180000 and start activity 24;
        // 300, 200 and 0 give 130000 and fall through to the checks below.
        if (dx * dx + dy * dy + dz * dz > DIST2_VIGIA) return m_s.StartAccionEstimulo(24, estimulo);
    }
    if (!m_s.PuedeMoverse()) return m_s.StartAccionEstimulo(12, estimulo);
    return StartInvestigar(estimulo);
}

int32_t CActividadesSoldado::StartInvestigar(const CRegistroEstimulo& estimulo) {
    // A nonzero result means the old mode cannot be left yet. The investigation is stored as
    // pending, the result goes to SetModoArma, and 0 is returned although activity 1 has not
    // begun.
    if (const int32_t r = m_s.ExitModo(1)) {
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_INVESTIGAR;
        m_s.m_estimuloPendiente = estimulo;
        m_estimulo = estimulo;
        m_s.SetModoArma(r);
        return 0;
    }
    CBicho* yo = m_s.m_pBicho;
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_estadoCompor |= SENTIDOS_INVESTIGA;
    // Attention 3 lasts for the whole activity and is dropped in ExitInvestigar; attention 1
    // covers only substate 5.
    AtiendeBicho(3, estimulo.bicho.Get());
    // Turning to or firing at a target he sees is the same sighting; a nervous soldier who had lost
    // sight of it (walking, scanning, looking at the place) and finds it again sounds the alarm.
    const bool seguia = m_s.m_modo == 2 && (m_s.m_actividad == 12 || (m_s.m_actividad == ACT_INVESTIGAR &&
                                                                       (m_s.m_subestado == 1 || m_s.m_subestado == 5)));
    m_estimulo = estimulo;
    m_edad = 0;
    // seguia is worked out before this call because it depends on the mode, activity and substate
    // he had until now.
    m_s.EnterActividad(ACT_INVESTIGAR, 0);
    CBicho* otro = m_estimulo.bicho.Get();
    plat::Traza("Soldado %s: modo 2 actividad 1: investiga a %s", yo->GetNombre(),
                otro ? otro->GetNombre() : (m_estimulo.objeto.Get() ? m_estimulo.objeto.Get()->GetNombre() : "-"));
    // A calm soldier's first sighting raises no alarm here, since m_alerta is tested before
    // EntraDisparo gets to call Enerva further down.
    if (!seguia) {
        yo->SetIndicador(1);
        if (m_s.m_alerta) DaAlarma(true);
    }
    // Where the stimulus is: out of his scenario, or down, he goes to the place.
    if (otro) {
        if (!IsEnMiEscenario(m_estimulo.posBicho, m_estimulo.sectorBicho) || Caido(otro)) {
            IrHaciaEstimulo(false);
            return 0;
        }
    } else if (CBicho* o = m_estimulo.objeto.Get()) {
        if (!IsEnMiEscenario(o->GetPosicion(), o->GetSector())) {
            IrHaciaEstimulo(false);
            return 0;
        }
    }
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    if (IsPuntoDelanteAngBin(yo, GetPosEstimulo(m_estimulo), GetLimiteGrados(5.0f))) {
        // Already facing it: no turn.
        if (!MirarEstimulo()) return 0;
        // The sight test decides between firing from where he stands and going to the place.
        if (CanVerEstimulo()) {
            IrASubEstado(5);
            EntraDisparo();
        } else {
            IrHaciaEstimulo(false);
        }
        return 0;
    }
    IrASubEstado(1);
    // This has to follow IrASubEstado, because leaving substates 1, 5 or 7 turns the automatic
    // motor on again.
    yo->SetMotorAutomatico(false);
    MirarEstimulo();
    return 0;
}

// False means RestoreActividad has already run, so a caller must not go on setting substates of
// this activity.
bool CActividadesSoldado::MirarEstimulo() {
    m_bCambioPostura = m_bEsperaArma = 0;
    const float* pos = GetPosEstimulo(m_estimulo);
    CSector* sector = GetSectorEstimulo(m_estimulo);
    if (!IsEnMiEscenario(pos, sector)) {
        Traza("el estimulo no esta en su escenario");
        m_s.RestoreActividad();
        return false;
    }
    m_s.m_vista.FollowEstimulo(&m_estimulo, PEDIDO_MIRAR);
    return true;
}

// Tries three outcomes in turn: back to the earlier activity if the creature is not to be
// followed, substate 2 if the run starts, and substate 7 if it does not.
void CActividadesSoldado::IrHaciaEstimulo(bool directo) {
    CBicho* otro = m_estimulo.bicho.Get();
    if (otro && (otro->m_actividadVisible & COND_NO_SEGUIR)) {
        m_s.RestoreActividad();
        return;
    }
    m_s.m_pBicho->SetMotorAutomatico(true);
    // Entered before the run is ordered, so the aiming bit and any hold of substate 5 are gone by
    // the time he moves.
    IrASubEstado(2);
    (void)directo;
    const float* pos = GetPosEstimulo(m_estimulo);
    if (IrAPosicion(pos, GetSectorEstimulo(m_estimulo)) == 0) {
        Traza("va hacia el estimulo");
        return;
    }
    // He cannot walk there: he looks at the place from where he stands.
    IrASubEstado(7);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_cuentaMirar = TICKS_MIRAR_LUGAR;
    m_bCambioPostura = m_bEsperaArma = 0;
    m_s.m_pBicho->SetMotorAutomatico(false);
    if (!IsEnMiEscenario(pos, GetSectorEstimulo(m_estimulo)))
        m_s.RestoreActividad();
    else
        m_s.m_vista.FollowEstimulo(&m_estimulo, PEDIDO_MIRAR);
}

// Each call starts the calm countdown again from its full length, so repeated sightings or hits
// keep him nervous.
void CActividadesSoldado::Enerva() {
    m_s.m_cuentaCalma = m_s.m_tiempoCalma;
    m_s.m_alerta = 1;
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_estadoCompor |= 1u;
}

// Callers enter substate 5 first. Leaving the old substate clears the aiming bit and turns the
// automatic motor on, which would undo what is set here if the order were reversed.
void CActividadesSoldado::EntraDisparo() {
    CBicho* yo = m_s.m_pBicho;
    AtiendeBicho(1, m_estimulo.bicho.Get());
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    // Seeing his enemy makes him nervous.
    Enerva();
    if (IsEnMiEscenario(GetPosEstimulo(m_estimulo), GetSectorEstimulo(m_estimulo)))
        m_s.m_vista.FollowEstimulo(&m_estimulo, PEDIDO_DISPARAR);
    yo->SetMotorAutomatico(false);
    CComponenteDisparo& d = m_s.m_disparo;
    yo->m_actividadVisible |= COND_APUNTADO;
    // With the weapon still put away no shot is ordered: m_bEsperaArma makes
    // UpdateDispararEstimulo wait for the draw to end and fire then. A draw already in progress is
    // not started again.
    if (!d.IsDesenfundada()) {
        if (d.GetEstado() != CComponenteDisparo::DESENFUNDANDO) d.Desenfunda();
        m_bEsperaArma = 1;
        Traza("le ve: saca el arma");
    } else {
        m_bEsperaArma = 0;
        Traza(d.DisparaAEstimulo(m_estimulo) ? "le ve: apunta y dispara" : "le ve: no puede disparar");
    }
}

// Works on the substate still held in m_subestado; siguiente only tells whether he is going from
// firing to firing.
void CActividadesSoldado::LeaveSubEstadoInvestigar(int32_t siguiente) {
    CBicho* yo = m_s.m_pBicho;
    yo->m_actividadVisible &= ~COND_APUNTADO;
    switch (m_s.m_subestado) {
    case 1:
    case 7:
        yo->SetMotorAutomatico(true);
        break;
    case 5:
        yo->SetMotorAutomatico(true);
        DejaBicho(1);
        // Going from 5 to 5 for another shot leaves the flash alone; any other next substate puts
        // it out.
        if (siguiente != 5) yo->ApagaFlasheo();
        break;
    default:
        break;
    }
}

// The 0 passed on is never 5, so an exit while firing also puts out the flash and drops attention
// 1.
void CActividadesSoldado::ExitInvestigar() {
    DejaBicho(3);
    LeaveSubEstadoInvestigar(0);
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_estadoCompor &= ~SENTIDOS_INVESTIGA;
    m_s.m_pBicho->SetIndicador(0);
}

// Returns true while the investigation goes on and false once something else has been started or
// restored. pasa asks the caller to offer the perception to the general reaction as well.
bool CActividadesSoldado::ReactInvestigar(bool* pasa) {
    *pasa = false;
    CSentidos* s = m_s.m_pSentidos;
    // Nothing is done unless the head of the agenda is new or marked to be taken up again.
    // Branches that leave both marks set will meet the same perception on the next tick.
    if (!s || !(s->m_bCabezaCambiada || s->m_bRetomarCabeza) || s->GetAgenda().IsVacia()) return true;
    CPercepcion p;
    s->GetAgenda().GetPrimera(&p);
    const int32_t d = m_s.m_disparo.GetEstado();
    const bool disparando = d == 1 || d == 3 || d == 5;
    const int32_t sub = m_s.m_subestado;
    CBicho* suyo = p.estimulo.bicho.Get();
    const bool mismo = suyo && suyo == m_estimulo.bicho.Get();
    auto refresca = [&] {
        m_estimulo = p.estimulo;
        m_edad = 0;
    };
    // The marks are cleared before reacting so that the same perception is not handled twice; the
    // false it returns stops UpdateInvestigar for this tick.
    auto ataca = [&] {
        s->m_bCabezaCambiada = s->m_bRetomarCabeza = 0;
        m_s.m_reaccion = p;
        m_s.ReaccionaEnemigo(p.estimulo);
        return false;
    };
    switch (p.tipo) {
    case 1:
        if (mismo) {
            s->m_bCabezaCambiada = s->m_bRetomarCabeza = 0;
            m_s.m_pBicho->SetIndicador(0);
            m_s.RestoreActividad();
            return false;
        }
        return true;
    case 2:
        // During a shot the marks stay set, and UpdateInvestigar skips the general reaction too,
        // so this perception waits until the shot is over.
        if (disparando) {
            *pasa = true;
            return true;
        }
        s->m_bCabezaCambiada = s->m_bRetomarCabeza = 0;
        if (!p.estimulo.IsVacio()) {
            m_s.StartAccionEstimulo(10, p.estimulo);
            return false;
        }
        return true;
    case 3:
    case 5:
    case 6:
    case 7:
        s->m_bCabezaCambiada = s->m_bRetomarCabeza = 0;
        if (sub < 1 || sub > 8) return true;
        // While he turns or fires, news of his own target only renews the stimulus and its age. A
        // different creature replaces it only when no shot is in progress.
        if (sub == 1 || sub == 5) {
            if (mismo) {
                refresca();
                return true;
            }
            return disparando ? true : ataca();
        }
        // In the other substates he had lost sight of his target, so any creature still standing,
        // the same one included, starts a fresh reaction.
        if (!disparando && suyo && !Caido(suyo)) {
            Traza("le vuelve a ver");
            return ataca();
        }
        return true;
    case 27:
    case 28:
    case 32:
    case 33:
        // Returning before the marks are cleared puts this off until the shot ends.
        if (disparando) return true;
        s->m_bCabezaCambiada = s->m_bRetomarCabeza = 0;
        if (mismo) {
            ActualizaPosEstimulo(p.estimulo);
            StartMirarMuerto(p.estimulo);
        } else {
            m_s.RestoreActividad();
        }
        return false;
    default:
        *pasa = true;
        return true;
    }
}

// Turns toward the stimulus until the view settles, then either fires or goes to the place. If a
// weapon is being drawn, it waits and then begins the look again.
void CActividadesSoldado::UpdateMirarEstimulo() {
    if (m_bEsperaArma) {
        if (m_s.m_disparo.GetEstado() != CComponenteDisparo::DESENFUNDADO) return;
        m_bEsperaArma = 0;
        MirarEstimulo();
        return;
    }
    const int32_t clase = m_s.m_vista.GetTipoEstado();
    if (clase != 1 && clase != 2) return;
    if (Caido(m_estimulo.bicho.Get()) || !CanVerEstimulo()) {
        IrHaciaEstimulo(false);
        return;
    }
    // The position is renewed while he still sees the target, so if he loses it later he goes to
    // where it was last seen.
    ActualizaPosEstimulo(m_estimulo);
    m_edad = 0;
    IrASubEstado(5);
    EntraDisparo();
}

// Acts only between shots: each time the weapon comes to rest it decides whether to scan, fire
// again or follow.
void CActividadesSoldado::UpdateDispararEstimulo() {
    CComponenteDisparo& d = m_s.m_disparo;
    if (m_bEsperaArma) {
        if (d.GetEstado() != CComponenteDisparo::DESENFUNDADO) return;
        m_bEsperaArma = 0;
        if (CanVerEstimulo())
            d.DisparaAEstimulo(m_estimulo);
        else
            IrHaciaEstimulo(false);
        return;
    }
    const int32_t e = d.GetEstado();
    if (e != CComponenteDisparo::REPOSO && e != CComponenteDisparo::DESENFUNDADO &&
        e != CComponenteDisparo::OBJETIVO_PERDIDO)
        return;
    CBicho* otro = m_estimulo.bicho.Get();
    if (Caido(otro)) {
        // With the target down he scans from where he stands instead of walking to it.
        IrASubEstado(3);
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_s.m_vista.StartEscaneo();
        return;
    }
    d.AcercaDistancia();
    if (CanVerEstimulo()) {
        ActualizaPosEstimulo(m_estimulo);
        // Re-entering 5 drops attention 1 and the aiming bit, and EntraDisparo takes both again,
        // so every shot starts from the same state.
        IrASubEstado(5);
        EntraDisparo();
    } else {
        Traza("le pierde de vista");
        IrHaciaEstimulo(false);
    }
}

void CActividadesSoldado::UpdateMirarLugar() {
    // Tested before counting down: from 100, a hundred calls bring it to 0 and the next one ends
    // the activity.
    if (m_cuentaMirar <= 0) {
        Traza("no ve nada: vuelve");
        m_s.RestoreActividad();
        return;
    }
    m_cuentaMirar--;
}

// Perceptions are handled before the substate, so a new sighting can cut short a walk, a scan or a
// look at the place.
void CActividadesSoldado::UpdateInvestigar() {
    m_edad = PasoSaturado(m_edad);
    bool pasa = false;
    const bool sigue = ReactInvestigar(&pasa);
    if (pasa) {
        const int32_t d = m_s.m_disparo.GetEstado();
        if (d != 1 && d != 3 && d != 5 && m_s.ReactPercepcion(0)) return;
    }
    // Checked again because a reaction may have moved him to another mode or activity, whose
    // substate numbers would be misread by the switch below.
    if (!sigue || m_s.m_modo != 2 || m_s.m_actividad != ACT_INVESTIGAR) return;
    CGestorMovimiento* g = m_s.m_pGestor;
    // Without a movement manager the walk counts as failed, so substate 2 passes to the scan
    // instead of waiting forever.
    const int32_t mov = g ? g->GetEstado() : GESTOR_FALLADO;
    switch (m_s.m_subestado) {
    case 1:
        UpdateMirarEstimulo();
        break;
    case 2:
        // Arriving and failing on the way both lead to the scan; only the trace differs.
        if (mov == GESTOR_CUMPLIDO || mov == GESTOR_FALLADO) {
            Traza(mov == GESTOR_CUMPLIDO ? "llega: mira alrededor" : "no llega: mira alrededor");
            m_s.m_pBicho->SetMotorAutomatico(true);
            IrASubEstado(3);
            if (g) g->Stop();
            m_s.m_vista.StartEscaneo();
            m_s.m_pBicho->SetIndicador(2);
        }
        break;
    case 3: {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        // The same two view states that end the turn in substate 1 mark the end of the scan here.
        if (clase == 1 || clase == 2) {
            Traza("no encuentra nada: vuelve");
            m_s.RestoreActividad();
            m_s.m_pBicho->SetIndicador(0);
        }
        break;
    }
    case 5:
        UpdateDispararEstimulo();
        break;
    case 7:
        UpdateMirarLugar();
        break;
    default:
        break;
    }
}
