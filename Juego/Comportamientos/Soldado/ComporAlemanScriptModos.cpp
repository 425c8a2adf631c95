// The soldier's three-level machine: modes and their exit, the weapon modes and the pending request,
// the mode entries and sub-states, interrupting and resuming the routine, the reaction to the best
// perception and the entries that start activities. Activities that are not built yet start as
// placeholders that look at what started them and give up after a while, with a trace line.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"
#include "Juego/Comportamientos/Soldado/TablasSoldado.h"
#include "Juego/Contratos/EstadisticasMision.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

namespace {

// The first sub-state of each activity 0..43 (0 where the activity has none of its own).
constexpr int32_t kPrimerSubEstado[NUM_ACTIVIDADES + 1] = {
    0,  1,  19, 20, 21, 23, 26, 32, 34, 36,  41,  46,  9,   49,  53,  56,  60,  64,  66,  71,  73,  75,
    77, 80, 83, 14, 86, 87, 0,  91, 94, 102, 104, 109, 111, 121, 125, 132, 134, 138, 148, 140, 149, 0};

// Ticks mode 2 without an activity keeps looking once the look has ended.
constexpr int32_t TICKS_MIRAR_LUGAR = 100;

} // namespace

// The creature may still be missing when this is called, so an empty name stands in for it.
void ComporAlemanScript::Traza(const char* que, int32_t valor) const {
    plat::Traza("Soldado %s: %s %d", m_pBicho ? m_pBicho->GetNombre() : "", que, valor);
}

// Tells whether he is in something that counts as busy: six activities of mode 2, three sub-modes
// of mode 20, or firing states 1, 3 and 5 in whatever mode. An activity outside the list does not
// answer false by itself; it goes on to the firing test.
bool ComporAlemanScript::IsOcupado() const {
    if (m_modo == 2) {
        switch (m_actividad) {
        case 1:
        case 2:
        case 4:
        case 6:
        case 12:
        case 36:
            return true;
        default:
            break;
        }
    }
    // The firing state is looked at last, so a soldier in mode 9 with firing state 3 is busy
    // although neither mode test matched.
    if (m_modo == 20 && (m_detalle == 2 || m_detalle == 5 || m_detalle == 8)) return true;
    const int32_t d = GetEstadoDisparo();
    return d == 1 || d == 3 || d == 5;
}

// Reads the permission flag alone: neither the mode nor a running movement changes the answer.
bool ComporAlemanScript::PuedeMoverse() const {
    return (m_flags & FL_PUEDE_DEJAR_PUESTO) != 0;
}

// Forgets his own animation in every case, but a dead soldier's player is left running so that
// what it shows is not cut. Callers test m_animPropia >= 0 first, and after this call that test
// fails, so a second exit step does not stop it again.
void ComporAlemanScript::StopAnimacionPropia() {
    m_animPropia = -1;
    if (!m_muerte.IsMuerto()) m_reproductor.Stop();
}

// Undoes what the current activity set up and returns 1 if the weapon has to be put away before
// the next start, 0 if he is free. It reads m_actividad throughout, so it has to run before the
// next activity is written there.
int32_t ComporAlemanScript::ExitActividad(uint32_t opciones) {
    m_pActs->ExitOcio();
    // Releasing a comrade, a body, a decoy, a smoke and a drink end the link to what he dealt with.
    if (m_actividad == 4 || m_actividad == 6 || m_actividad == 18 || m_actividad == 27 || m_actividad == 35)
        m_pActs->ClearEnlaceAtencion();
    // The combat activities get the first say; the switch runs just for those that ExitCombate
    // does not claim.
    if (!m_pActs->ExitCombate(m_actividad)) switch (m_actividad) {
    case CActividadesSoldado::ACT_INVESTIGAR:
        m_pActs->ExitInvestigar();
        ClearIndicador();
        break;
    case CActividadesSoldado::ACT_MIRAR_MUERTO:
        m_pActs->ExitMirarMuerto();
        break;
    case CActividadesSoldado::ACT_DESCUBRIR_CADAVER:
        m_pActs->ExitDescubrirCadaver();
        ClearIndicador();
        break;
    case CActividadesSoldado::ACT_COMPROBAR_PUNTO:
        m_pActs->ExitComprobarPunto();
        ClearIndicador();
        break;
    case CActividadesSoldado::ACT_GRITAR:
        m_pActs->ExitGritarAlarma();
        break;
    case CActividadesSoldado::ACT_VIGILAR:
        m_pActs->ExitVigilar();
        break;
    case CActividadesSoldado::ACT_IR_A_MARCADOR:
        m_pActs->ExitIrAMarcador();
        break;
    // The motor goes back to automatic here even when the weapon must still be put away, a case in
    // which the common step at the end leaves it alone.
    case 2:
        m_pBicho->SetMotorAutomatico(true);
        break;
    case 3:
        // The creature is reached through a handle that can come back empty, so message 86 is sent
        // just when it still resolves.
        if (CBicho* b = m_estimuloActividad.bicho.Get()) b->RecibeMensaje(86, nullptr);
        break;
    case 39:
    case 40:
        if (m_animPropia >= 0) StopAnimacionPropia();
        break;
    case 32:
        ClearIndicador();
        break;
    case 12:
        m_pActs->ExitDefenderPuesto();
        m_pBicho->SetMotorAutomatico(true);
        ClearIndicador();
        m_pBicho->SetFlasheo(false);
        break;
    // This activity leaves with the cone marked invalid and the senses switched on again; without
    // the second step he would go on with m_bActivo as the activity left it.
    case 34:
        m_vista.InvalidateCono();
        if (m_pSentidos) m_pSentidos->m_bActivo = 1;
        break;
    default:
        break;
    }
    // Takes out the activity's own bits and keeps the rest of the word. Bit 0x10 goes too when
    // m_bSinAturdir is set, the same bit that the mode entries hold back for him.
    GetMascarasBicho(m_pBicho).mascaras[0] &=
        ~(GetMascaraActividad(m_actividad) | (m_bSinAturdir ? 0x10u : 0u));
    // The weapon is decided after the clean-up. With a result of 1 the motor is not made
    // automatic, since the start is going to be put off until the weapon is away.
    const int32_t r = DebeEnfundar(opciones) ? 1 : 0;
    m_bPuntoMirada = 0;
    if (!r) m_pBicho->SetMotorAutomatico(true);
    return r;
}

// Returns 1 when the weapon has to be put away first. Unlike the other exits it leaves the motor
// as it is.
int32_t ComporAlemanScript::ExitOrden(uint32_t opciones) {
    // The order's own clean-up, then the weapon rule, which is the mode's; an order that may stay
    // drawn says so.
    m_pOrdenes->Exit();
    // Bit 4 of the options skips the weapon question altogether: with opciones = 4 the result is 0
    // whatever DebeEnfundar would say.
    return !(opciones & 4u) && DebeEnfundar(opciones) ? 1 : 0;
}

// Leaves a route: bit 4 of the senses' state goes here, while bit 2 is cleared by ExitModo after
// this returns. The motor is made automatic just when no holstering is due.
int32_t ComporAlemanScript::ExitRuta(uint32_t opciones) {
    if (m_pSentidos) m_pSentidos->m_estadoCompor &= ~(1u << 4);
    m_pRutina->ExitRuta();
    if (DebeEnfundar(opciones)) return 1;
    m_pBicho->SetMotorAutomatico(true);
    return 0;
}

// The one exit that can answer 2, which means that a movement must end before the next start; 1
// still means that the weapon comes first and 0 that he is free.
int32_t ComporAlemanScript::ExitRutina(uint32_t opciones) {
    // What a squad's step left half done (his hearing, the creature he passed over) goes first.
    GetRutinasSoldado().ExitRutinaEscuadra(m_pBicho);
    int32_t r = 0;
    // Sub-mode 4 waits for a running movement program before anything else starts.
    if (m_detalle == 4 && m_pGestor && m_pGestor->GetEstado() == GESTOR_EN_MARCHA) r = 2;
    // The animation is cut here whatever the options say, whereas ExitModo may keep it when bit
    // 0x40 is set.
    if (m_detalle == 7 && m_subestado == 9 && m_animPropia >= 0) StopAnimacionPropia();
    // Putting the weapon away outranks waiting for the movement: in sub-mode 4 with the manager
    // running, r is 2 and becomes 1 if he must holster, so he goes to mode 7 and not to mode 8.
    if (DebeEnfundar(opciones))
        r = 1;
    else if (r == 0)
        m_pBicho->SetMotorAutomatico(true);
    return r;
}

// Same pattern as the route: the routine's own clean-up, then the weapon, and an automatic motor
// just when nothing is left to wait for.
int32_t ComporAlemanScript::ExitPasajero(uint32_t opciones) {
    m_pRutina->ExitPasajero();
    if (DebeEnfundar(opciones)) return 1;
    m_pBicho->SetMotorAutomatico(true);
    return 0;
}

// Leaves the current mode and tells what stands in the way of the next one: 0 nothing, 1 the
// weapon to put away, 2 a movement to finish. It does not write a new mode itself; the caller does
// that, or AplazaInicio turns a nonzero result into a wait.
int32_t ComporAlemanScript::ExitModo(uint32_t opciones) {
    // Option 0x40 asks to keep his own animation running across the change; m_bSiemprePara
    // overrules it.
    const bool pararAnim = m_bSiemprePara || !(opciones & 0x40u);
    // The mark an impact leaves on the creature goes with the mode it struck.
    m_pBicho->Flags(1) &= ~(1u << 10);
    int32_t r = 0;
    switch (m_modo) {
    case 2:
        r = ExitActividad(opciones);
        break;
    case 3:
        r = ExitOrden(opciones);
        break;
    case 5:
        // This is the bit that EnterRuta sets, so it stands for as long as the route mode lasts.
        m_pBicho->Flags(11) &= ~(1u << 3);
        r = ExitRuta(opciones);
        if (m_pSentidos) m_pSentidos->m_estadoCompor &= ~(1u << 2);
        break;
    // The post stops the movement before its own clean-up, and its motor goes back to automatic
    // whether or not the weapon has to be put away.
    case 9:
        if (m_pGestor) m_pGestor->Stop();
        m_pRutina->ExitPuesto();
        // Sub-modes 1 and 3 end with the flash off, and the sniper role also gets its normal cone
        // back.
        if (m_detalle == 1 || m_detalle == 3) {
            if (m_rol == ROL_FRANCOTIRADOR) m_vista.SetConoNormal();
            m_pBicho->SetFlasheo(false);
        }
        m_pBicho->SetMotorAutomatico(true);
        r = DebeEnfundar(opciones) ? 1 : 0;
        // With holstering due, the animation is not touched at this point. Otherwise his own is
        // stopped if he has one, and if not the creature's, except while it is flagged inactive.
        // Option 0x40 does not protect either of them here.
        if (!r) {
            if (m_animPropia >= 0)
                StopAnimacionPropia();
            else if (!(m_pBicho->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)))
                m_pBicho->StopAnimacion();
        }
        break;
    case 10:
    case 11:
    case 12:
        // Modes 10 and 11 also reset the notebook colour, the indicator and the flash; mode 12
        // keeps them as they are and shares just the notice to the squad.
        if (m_modo != 12) {
            m_pBicho->m_colorLibreta = 2;
            ClearIndicador();
            m_pBicho->SetFlasheo(false);
        }
        // The squad is told when it is still running and he is alive, so leaving one of these
        // modes by dying sends no such notice.
        if (GetRutinasSoldado().IsEscuadraEnMarcha(m_pBicho) && m_pBicho->EstaVivo()) {
            plat::Traza("Soldado %s: avisa a su escuadra (3) de que vuelve en si", m_pBicho->GetNombre());
            GetRutinasSoldado().AvisaEscuadra(m_pBicho, 3, nullptr);
        }
        break;
    case 20:
        r = ExitRutina(opciones);
        break;
    case 21:
        if (m_subestado == 2) Traza("termina el descenso, paso", m_subestado);
        break;
    case 22:
        // The flee sub-mode is kept because the next entry overwrites m_detalle; RestoreActividad
        // reads it to choose how to flee again, with 4 leading to the alternating form.
        m_huidaRecordada = m_detalle;
        if (m_pGestor) m_pGestor->Stop();
        r = DebeEnfundar(opciones) ? 1 : 0;
        if (!r) m_pBicho->SetMotorAutomatico(true);
        break;
    case 23:
        r = ExitPasajero(opciones);
        break;
    default:
        break;
    }
    // The mode's bits come off after the switch, while m_modo still names the mode being left. For
    // mode 2 this follows the removal of the activity's own bits in ExitActividad.
    GetMascarasBicho(m_pBicho).mascaras[0] &= ~(GetMascaraModo(m_modo) | (m_bSinAturdir ? 0x10u : 0u));
    if (pararAnim && m_animPropia >= 0) StopAnimacionPropia();
    return r;
}

// Called by a start that may have to wait. False means that the old mode is closed and the caller
// can enter the new one now; true means that the request is stored and the caller must stop there,
// since TickActividad will apply it later. The stimulus is not stored here: ApplyPendiente takes
// it from m_estimuloPendiente.
bool ComporAlemanScript::AplazaInicio(uint32_t opciones, int32_t modo, int32_t detalle) {
    const int32_t r = ExitModo(opciones);
    if (!r) return false;
    m_modoPendiente = modo;
    m_detallePendiente = detalle;
    SetModoArma(r);
    return true;
}

// Turns the result of an exit into a waiting mode: 1 gives mode 7 and begins the holstering, 2
// gives mode 8 for a running movement, and other values change nothing. It bypasses EnterModo, so
// the masks, reactions and priority are not loaded for the wait.
void ComporAlemanScript::SetModoArma(int32_t tipo) {
    if (tipo == 1) {
        m_modo = 7;
        m_disparo.EnfundaSiSi();
        Traza("modo", 7);
    } else if (tipo == 2) {
        m_modo = 8;
        Traza("modo", 8);
    }
}

// Carries out the start that AplazaInicio put off, called from modes 7 and 8 once their wait is
// over. The request is not cleared afterwards, so it is the mode entered by the start that keeps
// it from being applied again on the next tick.
void ComporAlemanScript::ApplyPendiente() {
    switch (m_modoPendiente) {
    // The activities named first have entries of their own; some start afresh from the stored
    // stimulus, others resume from what they already hold. The rest is offered to combat, then to
    // the idle activities, and what neither takes goes through StartAccionEstimulo.
    case 2:
        if (m_detallePendiente == CActividadesSoldado::ACT_INVESTIGAR)
            m_pActs->StartInvestigar(m_estimuloPendiente);
        else if (m_detallePendiente == CActividadesSoldado::ACT_COMPROBAR_PUNTO)
            m_pActs->ReanudaComprobarPunto();
        else if (m_detallePendiente == CActividadesSoldado::ACT_GRITAR)
            m_pActs->ReanudaGritarAlarma();
        else if (m_detallePendiente == CActividadesSoldado::ACT_GRITAR_QUIETO)
            m_pActs->StartGritarQuieto(m_estimuloPendiente);
        else if (m_detallePendiente == CActividadesSoldado::ACT_ENCOGERSE)
            m_pActs->StartEncogerHombros();
        else if (m_detallePendiente == CActividadesSoldado::ACT_VENENO)
            m_pActs->StartVeneno();
        else if (m_detallePendiente == CActividadesSoldado::ACT_MIRAR_MUERTO)
            m_pActs->StartMirarMuerto(m_estimuloPendiente);
        else if (m_detallePendiente == CActividadesSoldado::ACT_DESCUBRIR_CADAVER)
            m_pActs->StartDescubrirCadaver(m_estimuloPendiente);
        else if (m_detallePendiente == CActividadesSoldado::ACT_VIGILAR)
            m_pActs->ReanudaVigilar();
        else if (m_detallePendiente == CActividadesSoldado::ACT_IR_A_MARCADOR)
            m_pActs->ReanudaIrAMarcador();
        else if (m_detallePendiente == CActividadesSoldado::ACT_MIRAR_DISTRAIDO)
            m_pActs->StartMirarDistraido(m_estimuloPendiente.bicho.Get());
        else if (m_pActs->ApplyPendienteCombate(m_detallePendiente))
            break;
        else if (!m_pActs->ReanudaOcio(m_detallePendiente))
            StartAccionEstimulo(m_detallePendiente, m_estimuloPendiente);
        break;
    case 3:
        // Detail 0 stands for the script as a whole and resumes it; another value is a single
        // order, which the interpreter applies.
        if (m_detallePendiente == 0)
            ResumeScript(true);
        else
            m_pOrdenes->ApplyPendiente(m_detallePendiente);
        break;
    case 5:
        StartRuta(m_detallePendiente);
        break;
    case 9:
        m_pRutina->ApplyPendientePuesto(m_detallePendiente);
        break;
    case 20:
        // Sub-mode 4 is the one that can wait for a movement in ExitRutina, and the one the squad
        // resumes from here; other details do nothing.
        if (m_detallePendiente == 4) ResumeEscuadra();
        break;
    case 22:
        m_pRutina->ApplyPendienteHuida(m_detallePendiente);
        break;
    case 23:
        m_pRutina->ApplyPendientePasajero(m_detallePendiente);
        break;
    default:
        break;
    }
}

// Common entry of the modes: writes the state, lifts the reactions that were switched off, and
// loads the mask of the new mode. It does no exit, so ExitModo has to run before it while the old
// mode can still be read.
void ComporAlemanScript::EnterModo(int32_t modo, int32_t detalle) {
    m_modo = modo;
    // An activity goes to m_actividad and leaves m_detalle untouched, so the detail of the routine
    // he came from survives mode 2.
    if (modo == 2)
        m_actividad = detalle;
    else
        m_detalle = detalle;
    if (m_pSentidos) {
        m_pSentidos->EnableReacciones();
        m_pSentidos->SetPrioridadInterrupcion(GetPrioridad(0));
    }
    uint32_t& mascara = GetMascarasBicho(m_pBicho).mascaras[0];
    // The mask is replaced, not added to, so nothing of the previous mode remains. The 0x10 bit
    // and the interrogation rule are applied afterwards, because this assignment would undo them.
    mascara = GetMascaraEntrada(modo, detalle);
    if (m_bSinAturdir) mascara &= ~0x10u;
    mascara = GetMascaraInterrogable(mascara, m_flags & FL_INTERROGABLE);
}

// The routines a soldier holds for good look around, or ahead when he was told not to sweep.
static void MiraAlrededor(CComponenteVista& vista, uint32_t flags) {
    if (flags & ComporAlemanScript::FL_NO_ESCANEAR)
        vista.ResetVista();
    else
        vista.StartBarrido();
}

// Records the first sub-state without applying its row of the table: the look, the disabled
// reactions and the motor of a row take effect through SetEstado.
void ComporAlemanScript::EnterActividad(int32_t actividad, int32_t subEstado) {
    EnterModo(2, actividad);
    m_subestado = subEstado;
    plat::Traza("Soldado %s: modo 2 (actividad %d)", m_pBicho->GetNombre(), actividad);
}

void ComporAlemanScript::EnterOrden(int32_t tipo, int32_t subEstadoOrden) {
    // The script interpreter re-enabled the reactions before the order: only the mask is loaded.
    m_modo = 3;
    m_detalle = tipo;
    m_subestado = subEstadoOrden;
    uint32_t& mascara = GetMascarasBicho(m_pBicho).mascaras[0];
    mascara = GetMascaraEntrada(3, tipo);
    if (m_bSinAturdir) mascara &= ~0x10u;
    mascara = GetMascaraInterrogable(mascara, m_flags & FL_INTERROGABLE);
    // The view starts from its rest position, and the motor setting comes last because
    // ApplySubEstado looks it up by m_modo and m_detalle, both written above.
    m_vista.ResetVista();
    ApplySubEstado();
    plat::Traza("Soldado %s: modo 3 (orden %d)", m_pBicho->GetNombre(), tipo);
}

// The value given is kept as the sub-state. Unlike the post or the flee entry, this one leaves the
// view as it was.
void ComporAlemanScript::EnterRuta(int32_t tipo, int32_t valor) {
    EnterModo(5, tipo);
    m_subestado = valor;
    m_pBicho->Flags(11) |= 1u << 3;
    plat::Traza("Soldado %s: modo 5 (ruta %d)", m_pBicho->GetNombre(), tipo);
}

void ComporAlemanScript::EnterPuesto(int32_t tipo) {
    EnterModo(9, tipo);
    // The post clears the activity as well as the sub-state, so nothing of an earlier activity is
    // left to be read while he stands there.
    m_actividad = m_subestado = 0;
    MiraAlrededor(m_vista, m_flags);
    plat::Traza("Soldado %s: modo 9 (puesto %d)", m_pBicho->GetNombre(), tipo);
}

void ComporAlemanScript::EnterRutina(int32_t subModo) {
    EnterModo(20, subModo);
    m_subestado = 0;
    MiraAlrededor(m_vista, m_flags);
    plat::Traza("Soldado %s: modo 20 (rutina %d)", m_pBicho->GetNombre(), subModo);
}

// The sub-state is not reset here, in contrast to EnterPuesto and EnterRutina; a caller that needs
// another value has to set it.
void ComporAlemanScript::EnterHuida(int32_t subModo) {
    EnterModo(22, subModo);
    MiraAlrededor(m_vista, m_flags);
    plat::Traza("Soldado %s: modo 22 (huida %d)", m_pBicho->GetNombre(), subModo);
}

void ComporAlemanScript::EnterPasajero(int32_t subModo) {
    EnterModo(23, subModo);
    MiraAlrededor(m_vista, m_flags);
    plat::Traza("Soldado %s: modo 23 (pasajero %d)", m_pBicho->GetNombre(), subModo);
}

// Moves to a sub-state and applies its row: priority, disabled reactions, look and motor. A number
// outside 0 to NUM_SUBESTADOS - 1 is still stored, but no row is read and the settings of the
// previous sub-state stay in force.
void ComporAlemanScript::SetEstado(int32_t subEstado) {
    m_pBicho->m_actividadVisible &= ~0x400u;
    m_subestado = subEstado;
    if (subEstado < 0 || subEstado >= NUM_SUBESTADOS) return;
    const CFilaSubEstado& f = g_subEstados[subEstado];
    if (m_pSentidos) {
        // All reactions are enabled before the row's list is disabled; otherwise the ones switched
        // off by earlier sub-states would pile up.
        m_pSentidos->EnableReacciones();
        m_pSentidos->SetPrioridadInterrupcion(GetPrioridad(f.clase));
        // A row gives up to four reactions to switch off; the fifth entry keeps a zero at the end
        // even when all four are used.
        int32_t lista[5] = {f.anuladas[0], f.anuladas[1], f.anuladas[2], f.anuladas[3], 0};
        m_pSentidos->DisableReacciones(lista);
    }
    // 1 starts a sweep and 2 resets the view; with another value the look he already had goes on.
    if (f.mirada == 1)
        m_vista.StartBarrido();
    else if (f.mirada == 2)
        m_vista.ResetVista();
    ApplySubEstado();
    Traza("subestado", subEstado);
}

// Sets the motor from the table for the current step, which is the sub-state in mode 2 and the
// detail in the other modes. A negative answer means that the table has no opinion, and the motor
// keeps its setting.
void ComporAlemanScript::ApplySubEstado() {
    const int32_t paso = m_modo == 2 ? m_subestado : m_detalle;
    const int32_t a = GetAutomaticoSubEstado(m_modo, paso);
    if (a >= 0) m_pBicho->SetMotorAutomatico(a != 0);
}

// Prepares the current mode for being broken off, without leaving it: m_modo stays and ExitModo
// still has to follow. Bit 1 keeps a script from being suspended, as when a new one has just been
// launched over it; bit 2 keeps what modes 10 and 12 hold.
void ComporAlemanScript::InterruptModo(uint32_t flags) {
    if (m_pSentidos) m_pSentidos->EnableReacciones();
    switch (m_modo) {
    case 3:
        if (!(flags & 1u)) SuspendScript();
        break;
    case 10:
        if (!(flags & 2u)) {
            m_vista.InvalidateCono();
            m_flags &= ~((1u << 9) | (1u << 10) | (1u << 22));
        }
        break;
    case 12:
        if (!(flags & 2u)) {
            if (m_animPropia >= 0) StopAnimacionPropia();
            m_vista.InvalidateCono();
            m_flags &= ~(1u << 8);
        }
        break;
    case 19:
        m_vista.InvalidateCono();
        if (m_animPropia >= 0) StopAnimacionPropia();
        break;
    default:
        break;
    }
}

// Runs before an activity is started. Coming from another mode it interrupts that mode, suspending
// a script, and clears the old activity. Already in mode 2 it does nothing: the routine was
// interrupted when the first activity began, and ExitActividad still needs m_actividad to clean up
// after the one now running.
void ComporAlemanScript::PrepareAccion() {
    if (m_modo != 2) {
        InterruptModo(0);
        m_actividad = 0;
        m_subestado = 0;
    }
}

// The way back from an activity: tidies the view, the firing distance and the list of perceptions,
// then hands him to the first routine that still has a claim on him.
void ComporAlemanScript::RestoreActividad() {
    m_vista.ResetVista();
    m_disparo.SetDistanciaLarga();
    if (m_pSentidos) {
        CListaPercepciones& agenda = m_pSentidos->GetAgenda();
        // The perception at the head is dropped, unless he is wounded, and whatever is left is
        // marked to be taken up again. With two entries and no wound, one goes and the other is
        // marked; with a single one the list ends empty and no mark is set.
        if (!(m_flags & FL_HERIDO) && !agenda.IsVacia()) {
            agenda.RemovePrimera();
            m_pSentidos->m_bCabezaCambiada = 0;
        }
        if (!agenda.IsVacia()) m_pSentidos->m_bRetomarCabeza = 1;
    }
    Traza("vuelve a su rutina, modo", m_modo);
    // The routines in their order of preference: the squad, the route still to walk, the seat, the
    // script, the flee scheme, and the post when he has none of them.
    CRutinasSoldado& rutinas = GetRutinasSoldado();
    // The squad comes before the fixed look is restored, so that look is set again just for the
    // routines below.
    if (rutinas.IsEscuadraEnMarcha(m_pBicho)) {
        ResumeEscuadra();
        return;
    }
    if (m_bMiradaFija) SetMiradaFija();
    if (m_flags & FL_RUTA_PENDIENTE) {
        StartRuta(2);
        return;
    }
    if (m_pRutina->GetTransporte()) {
        StartPasajeroEscanear();
        return;
    }
    if (TieneScriptGrupo() || rutinas.TieneScript(m_pBicho)) {
        ResumeScript(false);
        return;
    }
    if (m_pRutina->IsHuidaActiva()) {
        if (m_huidaRecordada == 4)
            StartHuidaAlternando();
        else
            StartHuidaEnganchando();
        return;
    }
    ReturnPuesto();
}

void ComporAlemanScript::ReturnPuesto() {
    m_pRutina->ReturnPuesto();
}

void ComporAlemanScript::SetConoEspecial() {
    m_vista.SetCono(2, m_vistaEspecial.amplitud, m_vistaEspecial.distancia);
}

void ComporAlemanScript::SetTimerReaccionLargo(int32_t tipo) {
    if (m_pSentidos) m_pSentidos->SetTimerReaccion(tipo, 3000);
}

int32_t ComporAlemanScript::StartReaccionEstimulo(const CRegistroEstimulo& estimulo, int32_t opciones) {
    return m_pActs->ReaccionEstimulo(estimulo, opciones != 0);
}

// Without a weapon of his own that fires, the reaction becomes a blow instead of the choice made
// by ReaccionEstimulo. The preparation comes first so that a script is suspended in both cases.
int32_t ComporAlemanScript::ReaccionaEnemigo(const CRegistroEstimulo& estimulo) {
    PrepareAccion();
    if (m_pActs->TieneArmaPropia()) return StartReaccionEstimulo(estimulo, 0);
    Traza("sin arma suya que dispare: pelea cuerpo a cuerpo, modo", m_modo);
    return m_pActs->StartGolpearSiNo(estimulo);
}

// Starts an activity from a stimulus record and passes on that activity's own result; a code with
// no entry here gives 1. The preparation is done even then, so the routine has been interrupted
// although nothing started.
int32_t ComporAlemanScript::StartAccionEstimulo(int32_t codigo, const CRegistroEstimulo& estimulo) {
    PrepareAccion();
    if (codigo == CActividadesSoldado::ACT_GRITAR_QUIETO) return m_pActs->StartGritarQuieto(estimulo);
    if (codigo == CActividadesSoldado::ACT_VIGILAR) return m_pActs->StartVigilar(estimulo);
    if (codigo == CActividadesSoldado::ACT_DEFENDER_PUESTO) return m_pActs->StartDefenderPuesto(estimulo);
    if (codigo == CActividadesSoldado::ACT_GRANADA_VENTANA) return m_pActs->StartGranadaVentana(estimulo);
    if (codigo == CActividadesSoldado::ACT_GRANADA_ENEMIGO) return m_pActs->StartGranadaEnemigo(estimulo);
    // A sniper with nothing that fires fights hand to hand.
    if (codigo == CActividadesSoldado::ACT_FRANCOTIRADOR) {
        // The check adds a trace line and nothing more; StartFrancotirador is called with or
        // without a usable weapon.
        if (!m_disparo.TieneArmaUsable()) Traza("francotirador sin arma que dispare: pelea cuerpo a cuerpo, modo", m_modo);
        return m_pActs->StartFrancotirador(estimulo);
    }
    if (codigo == CActividadesSoldado::ACT_GOLPEAR) return m_pActs->StartGolpear(estimulo);
    if (codigo == CActividadesSoldado::ACT_PARAPETARSE) return m_pActs->StartParapetarse(estimulo);
    // The chats and the cigarette come through their own entries.
    const bool suyo = codigo == 24 || codigo == 26 || codigo == 33 || codigo == 35;
    // The idle entry tells by its return whether it took the code and leaves the result in r, so a
    // result of 1 in r is still an answer and not a refusal to handle it.
    if (int32_t r = 0; suyo && m_pActs->StartOcioEstimulo(codigo, estimulo, &r)) return r;
    return 1;
}

// Starts an activity at a place. Two of the entries answer with a bool, which is turned round here
// to fit the others: true becomes 0 and false becomes 1.
int32_t ComporAlemanScript::StartAccionPos(int32_t codigo, const CLugarPercibido& lugar) {
    PrepareAccion();
    if (codigo == CActividadesSoldado::ACT_COMPROBAR_PUNTO)
        return m_pActs->StartComprobarPunto(lugar.pos, lugar.sector) ? 0 : 1;
    if (codigo == CActividadesSoldado::ACT_MIRAR_PUNTO)
        return m_pActs->StartMirarPuntoFijo(lugar.pos, lugar.sector) ? 0 : 1;
    if (codigo == CActividadesSoldado::ACT_GRITAR) return m_pActs->StartGritarAlarma(lugar.pos, lugar.sector);
    // The other places the fighting activities take come through their own entries.
    if (codigo == CActividadesSoldado::ACT_GRANADA_VENTANA || codigo == CActividadesSoldado::ACT_GRANADA_ENEMIGO)
        return StartAccionPosCombate(codigo, lugar);
    // The knock is heard: it comes through the noise entry.
    if (int32_t r = 0; codigo == 30 && m_pActs->StartOcioPos(codigo, lugar, &r)) return r;
    if (codigo == CActividadesSoldado::ACT_COMPROBAR_AVISO)
        return m_pActs->StartComprobarPuntoAviso(lugar.pos, lugar.sector);
    if (codigo == CActividadesSoldado::ACT_IR_Y_ESCANEAR) return m_pActs->StartIrYEscanear(lugar.pos, lugar.sector);
    return 1;
}

// An unknown code gives -1 here, where the other starts give 1.
int32_t ComporAlemanScript::StartAccionPosCombate(int32_t codigo, const CLugarPercibido& lugar) {
    // The place is what the reaction passes; the perception it reacts to holds the rest.
    CActividadesSoldado& a = *m_pActs;
    switch (codigo) {
    case CActividadesSoldado::ACT_REVISAR_POS:
        return a.StartRevisarPos(lugar.pos, lugar.sector, nullptr, nullptr);
    case CActividadesSoldado::ACT_GRANADA_VENTANA:
        return a.StartGranadaVentanaPunto(lugar.pos, lugar.sector);
    case CActividadesSoldado::ACT_GRANADA_ENEMIGO:
        return a.StartGranadaPunto(lugar.pos, lugar.sector, a.HayLineaLanzamiento(lugar.pos, lugar.sector));
    case CActividadesSoldado::ACT_GRANADA_LUGAR: {
        const CBloqueA& b = m_reaccion.bloqueA;
        // A perception of type 14 brings two places, and both are passed on. Otherwise the one
        // place given serves for both ends.
        if (m_reaccion.tipo == 14) return a.StartGranadaLugar(b.pos[0], b.sector[0], b.pos[1], b.sector[1]);
        return a.StartGranadaLugar(lugar.pos, lugar.sector, lugar.pos, lugar.sector);
    }
    case CActividadesSoldado::ACT_SEGUIR_HUELLAS: {
        // A perception of type 35 already holds the tracks and is used whole, so the place passed
        // in is ignored. For another type a blank perception is made and its block B filled with
        // that place.
        CPercepcion h = m_reaccion.tipo == 35 ? m_reaccion : CPercepcion();
        if (h.tipo != 35) {
            for (int i = 0; i < 3; ++i)
                h.bloqueB.pos[i] = lugar.pos[i];
            h.bloqueB.sector = lugar.sector;
        }
        return a.StartSeguirHuellas(h);
    }
    case CActividadesSoldado::ACT_SENUELO: {
        CPercepcion r = m_reaccion.tipo == 39 ? m_reaccion : CPercepcion();
        // A noise block without a place is heard where the perception says.
        const float* donde = lugar.sector ? lugar.pos : r.pos;
        CSector* sector = lugar.sector ? lugar.sector : r.sector;
        // The block of a type 39 perception is kept if it has a sector. If not, or for another
        // type, it is filled from the place given, and when that has no sector either, from the
        // perception's own position.
        if (r.tipo != 39 || !r.bloqueC.sector) {
            for (int i = 0; i < 3; ++i)
                r.bloqueC.pos[i] = donde[i];
            r.bloqueC.sector = sector;
        }
        return a.StartSenuelo(r);
    }
    default:
        return -1;
    }
}

// Starts an activity aimed at a creature. The idle activities are asked first for whatever code
// comes; the flag to go on with the script reaches them and the shot, and the other entries do not
// receive it.
int32_t ComporAlemanScript::StartAccionBicho(int32_t codigo, CBicho* bicho, uint8_t continuaScript) {
    PrepareAccion();
    if (int32_t r = 0; m_pActs->StartOcioBicho(codigo, bicho, continuaScript, &r)) return r;
    if (codigo == CActividadesSoldado::ACT_IR_A_MARCADOR) return m_pActs->StartIrAMarcador(bicho);
    if (codigo == CActividadesSoldado::ACT_MIRAR_DISTRAIDO) return m_pActs->StartMirarDistraido(bicho);
    if (codigo == CActividadesSoldado::ACT_IR_A_VER_CAIDO) {
        CRegistroEstimulo e;
        e.SetBicho(bicho);
        return m_pActs->StartIrAVerCaido(e);
    }
    switch (codigo) {
    case CActividadesSoldado::ACT_MIRAR_MUERTO: {
        // A record of the creature where it lies, gone again once the look has started.
        CRegistroEstimulo e;
        e.SetBicho(bicho);
        return m_pActs->StartMirarMuerto(e);
    }
    case CActividadesSoldado::ACT_DISPARAR_A:
        return m_pActs->StartDisparoA(bicho, continuaScript);
    default:
        return 1;
    }
}

// For reactions that need neither a place nor a creature; codes not named here are offered to the
// idle activities, and 1 means that nobody took them.
int32_t ComporAlemanScript::StartReaccion(int32_t codigo) {
    PrepareAccion();
    if (codigo == CActividadesSoldado::ACT_ENCOGERSE) return m_pActs->StartEncogerHombros();
    if (codigo == CActividadesSoldado::ACT_VENENO) return m_pActs->StartVeneno();
    if (codigo == CActividadesSoldado::ACT_MIRAR_ALREDEDOR) return m_pActs->StartMirarAlrededor();
    if (int32_t r = 0; m_pActs->StartOcioReaccion(codigo, &r)) return r;
    return 1;
}

int32_t ComporAlemanScript::PrimerSubEstado(int32_t actividad) {
    // The upper bound is inclusive because the table has NUM_ACTIVIDADES + 1 entries. Activity 12
    // gives sub-state 9, while -1 or a number past the table gives 0.
    return actividad >= 0 && actividad <= NUM_ACTIVIDADES ? kPrimerSubEstado[actividad] : 0;
}

// Advances the current activity by one tick. The idle activities come first, then those with an
// update of their own, then combat; an activity none of them handles falls through to the watching
// at the end.
void ComporAlemanScript::UpdateAccion() {
    if (m_pActs->UpdateOcio()) return;
    switch (m_actividad) {
    case CActividadesSoldado::ACT_INVESTIGAR:
        m_pActs->UpdateInvestigar();
        return;
    case CActividadesSoldado::ACT_COMPROBAR_PUNTO:
        m_pActs->UpdateComprobarPunto();
        return;
    case CActividadesSoldado::ACT_MIRAR_PUNTO:
        m_pActs->UpdateMirarPuntoFijo();
        return;
    case CActividadesSoldado::ACT_MIRAR_MUERTO:
        m_pActs->UpdateMirarMuerto();
        return;
    case CActividadesSoldado::ACT_DESCUBRIR_CADAVER:
        m_pActs->UpdateDescubrirCadaver();
        return;
    case CActividadesSoldado::ACT_GRITAR:
        m_pActs->UpdateGritarAlarma();
        return;
    case CActividadesSoldado::ACT_GRITAR_QUIETO:
        m_pActs->UpdateGritarQuieto();
        return;
    case CActividadesSoldado::ACT_ENCOGERSE:
        m_pActs->UpdateEncogerHombros();
        return;
    case CActividadesSoldado::ACT_VENENO:
        m_pActs->UpdateVeneno();
        return;
    case CActividadesSoldado::ACT_VIGILAR:
        m_pActs->UpdateVigilar();
        return;
    case CActividadesSoldado::ACT_DEFENDER_PUESTO:
        m_pActs->UpdateDefenderPuesto();
        return;
    case CActividadesSoldado::ACT_IR_A_MARCADOR:
        m_pActs->UpdateIrAMarcador();
        return;
    case CActividadesSoldado::ACT_MIRAR_DISTRAIDO:
        m_pActs->UpdateMirarDistraido();
        return;
    default:
        if (m_pActs->UpdateCombate(m_actividad)) return;
        break;
    }
    // If a perception is acted on, the tick ends here, because he may already be in another
    // activity and the countdown below would belong to the old one.
    if (ReactPercepcion(1)) return;
    // Mode 2 with no activity (a start that refused its argument after the pre-step): he watches
    // while his look holds and goes back to his routine a while after it ends.
    const int32_t clase = m_vista.GetTipoEstado();
    if (clase == 0) return;
    if (clase == 1 && m_vista.GetEstado() == CComponenteVista::MIRANDO) {
        // -1 means that the countdown has not begun. It is set again on each tick of looking, so a
        // look that resumes cancels a count already under way.
        m_cuentaActividad = -1;
        return;
    }
    // The first tick after the look loads 100 and returns; each of the next 100 takes one off, and
    // the last of them brings him back to his routine.
    if (m_cuentaActividad < 0) {
        m_cuentaActividad = TICKS_MIRAR_LUGAR;
        return;
    }
    if (--m_cuentaActividad <= 0) RestoreActividad();
}

// One step of the machine, with one handler for the current mode. A change made by that handler is
// seen on the next call, and a mode not listed does nothing here.
void ComporAlemanScript::TickActividad() {
    switch (m_modo) {
    case 1:
        m_pActs->Start();
        // The special state is handed to the orders after the start; the value 3 is the one that
        // is not passed on.
        if (m_estadoEspecial != 3) m_pOrdenes->SetEstadoEspecial(m_estadoEspecial);
        break;
    case 3:
        m_pOrdenes->Update();
        break;
    case 2:
        UpdateAccion();
        break;
    case 7: {
        const int32_t d = GetEstadoDisparo();
        // Mode 7 lasts until the firing state is 2 or 4, and then the start that was put off goes
        // ahead.
        if (d == 2 || d == 4) ApplyPendiente();
        break;
    }
    case 8:
        // Having no movement manager counts as a movement that has ended, so mode 8 cannot wait
        // for something that will not come.
        if (!m_pGestor || m_pGestor->GetEstado() != GESTOR_EN_MARCHA) ApplyPendiente();
        break;
    case 5:
        m_pRutina->UpdateRuta();
        break;
    case 9:
        m_pRutina->UpdatePuesto();
        break;
    case 20:
        GetRutinasSoldado().UpdateRutinaEscuadra(m_pBicho);
        break;
    case 22:
        m_pRutina->UpdateHuida();
        break;
    case 23:
        m_pRutina->UpdatePasajero();
        break;
    case 10:
        m_pActs->UpdateAtontado();
        break;
    case 12:
        m_pActs->UpdateAtado();
        break;
    case 15:
        // Moving to a free spot: over when the movement ends, whether it arrived or failed.
        if (!m_pGestor || m_pGestor->GetEstado() == GESTOR_CUMPLIDO ||
            m_pGestor->GetEstado() == GESTOR_FALLADO)
            RestoreActividad();
        break;
    case 13:
        // Out of sight once he is where he ran: he leaves the world's lists for good.
        if (m_pBicho->m_categoriasMundo && (!m_pGestor || m_pGestor->GetEstado() != GESTOR_EN_MARCHA)) {
            m_pBicho->SetPintable(0);
            if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pBicho, 0xFFFFu);
            Traza("modo 13: se ha ido, modo", m_modo);
        }
        break;
    case 16:
        m_pActs->UpdateCambioAPistola();
        break;
    case 14:
        // The restore comes on the tick that brings the count to 0, so a count of 2 ends on the
        // second tick. A count that is already 0 or negative does not run, and he stays gagged
        // until something else frees him.
        if (m_cuentaModo14 > 0 && --m_cuentaModo14 == 0) {
            m_flags &= ~FL_AMORDAZADO;
            RestoreActividad();
        }
        break;
    case 18:
        // Here 0 is tested before counting, so a count of 2 ends on the third tick, one later than
        // in mode 14. A negative count holds him in the mode with no time limit.
        if (m_cuentaModo18 == 0)
            RestoreActividad();
        else if (m_cuentaModo18 > 0)
            m_cuentaModo18--;
        break;
    case 19:
        // Counts like mode 18: 0 ends it, a positive value runs down, and a negative one waits for
        // something else to end the mode.
        if (m_cuentaModo19 == 0)
            RestoreActividad();
        else if (m_cuentaModo19 > 0)
            m_cuentaModo19--;
        break;
    default:
        break;
    }
}
