// What is done to a patrol soldier: knocked down by a blow or a push, a fall, tied and gagged,
// poisoned; and what follows: running back to his leader, or leaving the area when he is no longer fit.
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Mundo/ListasMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"

#include <cstring>

namespace {

// The two masks differ in one bit, 0x10, which is set while he is down and dropped by
// DespertarAturdido or EndAtado.
constexpr int32_t COLOR_ALEMAN = 2, COLOR_INUTIL = 3, COLOR_ATONTADO = 4;
constexpr uint32_t MASCARA_CAIDO = 0x18016, MASCARA_DESPIERTO = 0x18006;
constexpr uint32_t COND_LIBRE = 1u << 0, COND_ATONTADO = 1u << 20, COND_ATADO = 1u << 27;
constexpr uint32_t COND_ALARMANTE = (1u << 1) | (1u << 15);
constexpr uint32_t EST_LIBERANDOLE = 1u << 26, EST_HUYENDO = 1u << 22;
// These bits live in m_flagsAtado. StepAtado waits in phase 2 until ATADO_LIBRE appears,
// ATADO_HABLA lets the tied man speak once, and EndAtado clears them together.
constexpr uint32_t ATADO_LIBRE = 1u, ATADO_SOLTANDO = 2u, ATADO_HABLA = 8u;
constexpr int32_t TICKS_ESCANEO = 100;

// The free soldier's defaults stand for a missing parameter.
int32_t Veneno(const char* nombre, int32_t* indice, int32_t defecto) {
    // A non-zero result from the lookup means the parameter is missing, and the caller's default
    // is used. A negative value is raised to 0, so the countdown built on it ends at once instead
    // of being negative.
    int32_t v = 0;
    if (GetParametroGlobalInt(nombre, indice, &v) != 0) return defecto;
    return v < 0 ? 0 : v;
}

} // namespace

// Starts the animation and returns its length in frames, which callers load into a countdown. An
// unknown name gives 0, so the phase waiting on it does not hang.
int32_t ComporPatrullero::PlayConFrames(const char* nombre) {
    const int32_t a = IndexOfAnimacion(nombre);
    if (a < 0) {
        Traza("sin animacion %s", nombre);
        return 0;
    }
    m_reproductor.Play(a);
    return m_reproductor.GetNumFrames(a);
}

void ComporPatrullero::Habla(const char* codigo, float volumen) const {
    if (m_voz != 1 || !m_pBicho) return;
    PlaySonidoPos(Codigo4(codigo), m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), codigo, volumen);
}

// Common to stun, fall and poison. The patrol is told of the loss only if he was not already
// incapacitated, so a second blow does not report him twice. The true passed here is false when
// EndMuerte reports a death.
void ComporPatrullero::CaeFueraDeColumna() {
    m_pBicho->m_colorLibreta = COLOR_ATONTADO;
    m_bEnColumna = 0;
    if (!Incapacitado())
        if (CPatrullaSoldados* p = GetPatrulla()) p->OnMiembroBaja(m_pBicho, true);
    Parar();
    m_disparo.Stop();
    m_vista.StopMirar(true);
}

// m_estado is written last because StartAturdido chooses its path from the state he was in.
// m_bEmpujado has to be set before the call, since it picks the animations and the time on the
// ground.
void ComporPatrullero::Derribado(uint8_t empujado) {
    m_bEmpujado = empujado;
    LeaveEstado();
    SetPaso(0);
    StartAturdido();
    m_estado = E_ATONTADO;
}

void ComporPatrullero::StartAturdido() {
    CBicho* yo = m_pBicho;
    if (m_estado == E_ATADO) return;
    m_bCaidaAtendida = 0;
    // Coming from a fall he is already lying down, so the falling animation is skipped and he
    // enters phase 3 directly. The patrol was told, and the mask changed, when StartCaida ran.
    if (m_estado == E_CAYENDO) {
        yo->Flags(1) |= COND_ATONTADO;
        if (CMotor* motor = yo->GetMotor()) motor->Stop();
        PlayAnimacion("ESTAR_ATONTADO");
        Flasheo();
        m_faseAtontado = 3;
        m_cuentaAtontado = 0;
        Indicador(4);
        yo->m_colorLibreta = COLOR_ATONTADO;
        Traza("queda atontado tras la caida");
        return;
    }
    CaeFueraDeColumna();
    GetMascarasBicho(yo).mascaras[0] = MASCARA_CAIDO;
    // The posture is read before the manager is asked to change it, because the same value picks
    // the starting phase below.
    const int32_t postura = m_postura.GetModo();
    if ((postura == 3 || postura == 7 || postura == 8) && m_pGestor) m_pGestor->RunCambiarPosturaASaco(1, nullptr);
    yo->Flags(1) |= COND_ATONTADO;
    MotorAutomatico(false);
    m_cuentaAtontado = 0;
    // A man hit again while lying in phase 4 goes back to phase 3. That restarts his time on the
    // ground without playing a fall from a standing posture.
    if (m_estado == E_ATONTADO && m_faseAtontado == 4) {
        m_faseAtontado = 3;
    } else {
        // The phase doubles as the index of the animation to fall with. Posture 3 gives phase 1,
        // the ARROD variant; posture 4 gives phase 2, the TUMB variant; posture 7 matches neither
        // test and gives phase 0.
        m_faseAtontado = (postura == 1 || postura == 3 || postura == 5) ? 1 : (postura == 2 || postura == 4) ? 2 : 0;
    }
    Traza("%s, fase %d", m_bEmpujado ? "empujado" : "atontado", m_faseAtontado);
}

// Phases 0 to 2 start the fall, 3 settles him on the ground, 4 waits, 5 gets him up, 6 starts a
// look round and 7 waits for it to end. m_cuentaAtontado is shared by the phases: each sets it for
// the next, and the last line of the method counts it down.
void ComporPatrullero::StepAturdido() {
    CBicho* yo = m_pBicho;
    switch (m_faseAtontado) {
    case 0:
    case 1:
    case 2:
        if (m_cuentaAtontado == 0) {
            static const char* const empujado[3] = {"SER_EMPUJADO", "SER_EMPUJADO_ARROD", "SER_EMPUJADO_TUMB"};
            static const char* const atontado[3] = {"CAER_ATONTADO", "CAER_ATONTADO_ARROD", "CAER_ATONTADO_TUMB"};
            m_cuentaAtontado = PlayConFrames((m_bEmpujado ? empujado : atontado)[m_faseAtontado]);
            m_faseAtontado = 3;
        }
        break;
    case 3:
        Indicador(4);
        // While somebody carries him the lying animation and the flash are left out, but his time
        // still runs.
        if (!yo->GetPortador() && m_cuentaAtontado == 0) {
            PlayAnimacion("ESTAR_ATONTADO");
            Flasheo();
        }
        // A count of 1 drops to 0 at the end of this same step, so a man already attended to wakes
        // on the next one. Otherwise a time of 300 leaves 299 here and he wakes 300 steps later.
        m_cuentaAtontado = m_bCaidaAtendida ? 1 : (m_bEmpujado ? m_tiempoEmpujado : m_tiempoAtontado);
        m_faseAtontado = 4;
        break;
    case 4:
        if (m_cuentaAtontado == 0) {
            // This has to come before the count is loaded: in phase 4 DespertarAturdido may set
            // m_cuentaAtontado to 0, which would cut the getting-up animation short.
            DespertarAturdido();
            ApagaFlasheo();
            if (m_pGestor) m_pGestor->RunCambiarPosturaASaco(0, nullptr);
            m_cuentaAtontado = PlayConFrames("DESPERTAR_DE_ATONTADO");
            m_faseAtontado = 5;
            yo->Flags(1) &= ~COND_ATONTADO;
            yo->Flags(11) &= ~EST_LIBERANDOLE;
            Habla("AL03", 0.8f);
            Traza("despierta");
        }
        break;
    case 5:
        if (m_cuentaAtontado == 0) {
            if (EstaVivo()) {
                Indicador(1);
                m_vista.InvalidateCono();
                m_faseAtontado = 6;
                m_cuentaAtontado = 0;
                m_reproductor.Stop();
                MotorAutomatico(true);
            } else {
                // SalirONoApto has already moved him to E_HUIDA, so the method returns without
                // touching the countdown of the state he left.
                SalirONoApto();
                return;
            }
        }
        break;
    case 6:
        m_cuentaAtontado = TICKS_ESCANEO;
        m_vista.StartEscaneo();
        m_faseAtontado = 7;
        break;
    default:
        if (m_cuentaAtontado == 0) {
            if (EstaVivo())
                VolverAlLider();
            else
                SalirONoApto();
            return;
        }
        break;
    }
    // The count stops at 0 and never goes below it, as the phases test for exactly 0.
    if (m_cuentaAtontado > 0) --m_cuentaAtontado;
}

// Can be called at any phase. In phase 4 it zeroes the wait, so the next step wakes him; before
// that, m_bCaidaAtendida makes phase 3 load a wait of 1. The same flag keeps a second call from
// zeroing a later count, until StartAturdido resets it.
void ComporPatrullero::DespertarAturdido() {
    GetMascarasBicho(m_pBicho).mascaras[0] = MASCARA_DESPIERTO;
    Indicador(0);
    ApagaFlasheo();
    if (!m_bCaidaAtendida) {
        m_bCaidaAtendida = 1;
        m_pBicho->Flags(1) &= ~COND_ATONTADO;
        if (m_faseAtontado == 4) m_cuentaAtontado = 0;
    }
}

void ComporPatrullero::StartCaida() {
    CBicho* yo = m_pBicho;
    // A second fall while he is falling is ignored, so the engine's fall is not started again. The
    // test needs m_estado to be still the old state when this is called.
    if (m_estado == E_CAYENDO) return;
    CaeFueraDeColumna();
    GetMascarasBicho(yo).mascaras[0] = MASCARA_CAIDO;
    yo->Flags(1) |= COND_ATONTADO;
    MotorAutomatico(false);
    // The engine's own fall: it reports moving until he is down.
    if (CMotor* motor = yo->GetMotor()) motor->StartCaidaPoste();
    Traza("cae al suelo");
}

// Waits while the engine reports state 1. With no engine there is nothing to wait for and he
// passes straight to the stun. StartAturdido must run while m_estado is still E_CAYENDO, or he
// would play a second fall.
void ComporPatrullero::StepCaida() {
    CMotor* motor = m_pBicho->GetMotor();
    if (motor && motor->GetEstado() == 1) return;
    LeaveEstado();
    SetPaso(0);
    StartAturdido();
    m_estado = E_ATONTADO;
}

// Holds the entry actions of each tied phase and loads m_cuentaAtado; StepAtado counts it down and
// decides when to call this again.
void ComporPatrullero::SetFaseAtado(int32_t fase) {
    CBicho* yo = m_pBicho;
    switch (fase) {
    case 1:
        m_vista.StopMirar(true);
        MotorAutomatico(false);
        yo->Flags(1) = (yo->Flags(1) | COND_ATADO) & ~COND_LIBRE;
        yo->Flags(11) |= EST_FUERA_DE_JUEGO;
        m_cuentaAtado = m_reproductor.GetNumFrames(IndexOfAnimacion("SER_ATADO"));
        // A plain assignment, not an OR: it drops an ATADO_LIBRE left from an earlier time he was
        // tied, which would free him as soon as phase 2 ended its count.
        m_flagsAtado = ATADO_HABLA;
        m_faseAtado = 1;
        break;
    case 2:
        if (!yo->GetPortador()) {
            // The bit is cleared after the first cry, so entering phase 2 again is silent. If he
            // is being carried the cry is not spent.
            if (m_flagsAtado & ATADO_HABLA) {
                Habla("AL09", 0.75f);
                m_flagsAtado &= ~ATADO_HABLA;
            }
            PlayAnimacion("ESTAR_ATADO");
            Flasheo();
        }
        m_cuentaAtado = m_reproductor.GetNumFrames(IndexOfAnimacion("ESTAR_ATADO"));
        m_faseAtado = 2;
        break;
    case 3:
        m_cuentaAtado = PlayConFrames("SER_LIBERADO");
        ApagaFlasheo();
        m_faseAtado = 3;
        m_flagsAtado |= ATADO_SOLTANDO;
        break;
    case 4:
        m_reproductor.Stop();
        m_faseAtado = 4;
        if (EstaVivo()) {
            Indicador(1);
            m_vista.InvalidateCono();
            MotorAutomatico(true);
            // Once the look round has lasted this long, StepAtado falls into its default case,
            // which ends the tying and sends him back to his leader.
            m_cuentaAtado = TICKS_ESCANEO;
            m_vista.StartEscaneo();
        } else {
            SalirONoApto();
        }
        break;
    default:
        EndAtado();
        if (EstaVivo())
            VolverAlLider();
        else
            SalirONoApto();
        break;
    }
    Traza("atado, fase %d", m_faseAtado);
}

void ComporPatrullero::StepAtado() {
    CBicho* yo = m_pBicho;
    if (m_cuentaAtado > 0) --m_cuentaAtado;
    // In phase 2 the count stays at 0, so ATADO_LIBRE is looked at on each step from then on.
    // Being freed earlier takes effect only when the first count has run out.
    if (m_cuentaAtado != 0) return;
    switch (m_faseAtado) {
    case 1:
        SetFaseAtado(2);
        break;
    case 2:
        if (m_flagsAtado & ATADO_LIBRE) {
            yo->Flags(1) = (yo->Flags(1) & ~COND_ATADO) | COND_LIBRE;
            yo->Flags(11) &= ~EST_LIBERANDOLE;
            SetFaseAtado(3);
        }
        break;
    case 3:
        if (EstaVivo())
            SetFaseAtado(4);
        else
            SalirONoApto();
        break;
    default:
        EndAtado();
        VolverAlLider();
        break;
    }
}

// Undoes what SetFaseAtado(1) set: the tied condition, the out-of-play bit and the mask. StepAtado
// may have switched the condition bits already when the release began; setting them again changes
// nothing.
void ComporPatrullero::EndAtado() {
    CBicho* yo = m_pBicho;
    m_flagsAtado = 0;
    GetMascarasBicho(yo).mascaras[0] = MASCARA_DESPIERTO;
    m_vista.InvalidateCono();
    yo->Flags(1) = (yo->Flags(1) & ~COND_ATADO) | COND_LIBRE;
    yo->Flags(11) &= ~EST_FUERA_DE_JUEGO;
    ApagaFlasheo();
}

void ComporPatrullero::RecibeDosis() {
    CBicho* yo = m_pBicho;
    // m_dosisVeneno is not raised here, so any further dose also ends as an impact. The message
    // carries a pointer to a local, valid only during the call.
    if (m_dosisVeneno >= 2) {
        // A third syringe is more than a body takes: a plain impact, through the ordinary path.
        CDatosImpacto impacto;
        impacto.fuente = yo;
        impacto.causa.Set(CAUSA_IMPACTO_SALVAJE, 500, nullptr);
        std::memcpy(impacto.pos, yo->GetPosicion(), sizeof impacto.pos);
        impacto.sector = yo->GetSector();
        Traza("tercera dosis: impacto salvaje");
        yo->RecibeMensaje(MSG_IMPACTO, &impacto);
        return;
    }
    // One index per parameter name, static and so shared by all patrol soldiers. The two must not
    // be merged, as each goes with a different name.
    static int32_t indice1 = -2, indice2 = -2;
    const int32_t tiempo = m_dosisVeneno == 0 ? Veneno("TICKS_DURACION_PRIMERA_DOSIS_VENENO", &indice1, 250)
                                              : Veneno("TICKS_DURACION_SEGUNDA_DOSIS_VENENO", &indice2, 500);
    ++m_dosisVeneno;
    if (m_estado == E_ATONTADO || m_estado == E_CAYENDO) {
        // A man already down does not change state; the dose only lengthens his wait. With 120
        // steps left, a first dose of 250 makes it 370.
        m_cuentaAtontado += tiempo;
        Traza("dosis %d: mas tiempo en el suelo (%d)", m_dosisVeneno, tiempo);
        return;
    }
    LeaveEstado();
    SetPaso(0);
    // The first dose leaves him staggering and the second knocks him down through the ordinary
    // stun. Both Start methods run before m_estado changes.
    if (m_dosisVeneno == 1) {
        StartVeneno();
        m_estado = E_ENVENENADO;
    } else {
        StartAturdido();
        m_estado = E_ATONTADO;
    }
    Traza("dosis %d", m_dosisVeneno);
}

void ComporPatrullero::StartVeneno() {
    CBicho* yo = m_pBicho;
    CaeFueraDeColumna();
    yo->Flags(1) |= COND_ATONTADO;
    MotorAutomatico(false);
    switch (m_postura.GetModo()) {
    case 0:
        PlayAnimacion("TAMBALEO_BORRACHO");
        break;
    case 1:
        PlayAnimacion("TAMBALEO_BORRACHO_ARROD");
        break;
    case 2:
    case 4:
        PlayAnimacion("TAMBALEO_BORRACHO_TUMB");
        break;
    // Other postures have no staggering animation, so he keeps the one he has and only the
    // countdown and the condition bit apply.
    default:
        break;
    }
    static int32_t indice = -2;
    m_cuentaVeneno = Veneno("TICKS_DURACION_PRIMERA_DOSIS_VENENO", &indice, 250);
    m_faseVeneno = 0;
    Indicador(4);
}

// Phase 0 is the poisoning itself and phase 1 a look round of TICKS_ESCANEO steps. The stunned bit
// is cleared between the two, so he looks round as a conscious man.
void ComporPatrullero::StepVeneno() {
    if (m_cuentaVeneno > 0) --m_cuentaVeneno;
    if (m_cuentaVeneno != 0) return;
    if (m_faseVeneno == 0) {
        m_reproductor.Stop();
        m_vista.StartEscaneo();
        m_cuentaVeneno = TICKS_ESCANEO;
        m_faseVeneno = 1;
        m_vista.InvalidateCono();
        m_pBicho->Flags(1) &= ~COND_ATONTADO;
        Indicador(0);
        Traza("se le pasa el veneno");
    } else {
        VolverAlLider();
    }
}

// LeaveEstado tidies up after the state in m_estado, so the new state is written only after it and
// StartHuida have run.
void ComporPatrullero::SalirONoApto() {
    LeaveEstado();
    SetPaso(0);
    StartHuida();
    m_estado = E_HUIDA;
}

void ComporPatrullero::VolverAlLider() {
    LeaveEstado();
    SetPaso(0);
    CBicho* lider = GetLider();
    // With no leader, or when he is the leader himself, no march is ordered. If there is no
    // manager either, StepVolverAlLider takes that as having arrived and he rejoins at once.
    if (lider && lider != m_pBicho && m_pGestor) {
        m_pGestor->RunIrAPuntoManejo(lider, 5.5f, 1, 0, 2, 6, 75);
        Traza("vuelve con %s", lider->GetNombre());
    } else {
        Traza("vuelve a la columna (sin jefe al que ir)");
    }
    m_estado = E_VOLVER_AL_LIDER;
}

void ComporPatrullero::StartHuida() {
    CBicho* yo = m_pBicho;
    yo->m_colorLibreta = COLOR_INUTIL;
    m_vista.StopMirar(true);
    bool va = false;
    if (m_pGestor) {
        if (CMundo* m = GetMundo())
            for (const CPosicionMundo& p : m->GetListasMundo().puntosSalida) {
                m_pGestor->RunIrAPosicion(p.pos, p.sector, 5.5f, 1, 0, 0, 6, 203);
                if (m_pGestor->GetEstado() != GESTOR_FALLADO) {
                    va = true;
                    break;
                }
            }
        // With no usable exit he is sent to where he stands. StepHuida accepts either success or
        // failure of that march, so he disappears in both cases.
        if (!va) m_pGestor->RunIrAPosicion(yo->GetPosicion(), yo->GetSector(), 5.5f, 1, 0, 0, 6, 75);
    }
    yo->Flags(11) |= EST_HUYENDO;
    Traza("no apto: deja la zona%s", va ? " por un punto de salida" : " (ningun punto de salida)");
}

void ComporPatrullero::StepHuida() {
    const int32_t e = m_pGestor ? m_pGestor->GetEstado() : GESTOR_FALLADO;
    if (e != GESTOR_CUMPLIDO && e != GESTOR_FALLADO) return;
    // Once hidden he is passed over here, so he is taken off the world's lists a single time
    // though the state goes on being stepped.
    if (!m_pBicho->m_bPintable) return;
    if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, m_pBicho->m_categoriasMundo);
    m_pBicho->SetPintable(0);
    m_vista.StopMirar(true);
    Traza("desaparece");
}

bool ComporPatrullero::VeAlarmante() const {
    const VistaTriangular* v = m_pBicho->GetVista();
    if (!v) return false;
    // Both lists count, the creatures seen and the dummies seen. Either of the two bits in
    // COND_ALARMANTE is enough, and records whose target is gone are skipped.
    for (const auto* lista : {&v->GetVistos(), &v->GetDummiesVistos()})
        for (const CRegistroVisto& r : *lista)
            if (const CBicho* b = r.objetivo.Get())
                if (b->GetFlags(1) & COND_ALARMANTE) return true;
    return false;
}

void ComporPatrullero::StepVolverAlLider() {
    const int32_t e = m_pGestor ? m_pGestor->GetEstado() : GESTOR_CUMPLIDO;
    CPatrullaSoldados* p = GetPatrulla();
    if (e == GESTOR_EN_MARCHA) {
        // On the way back, the sight of something alarming puts him in the column on alert without
        // waiting to arrive. m_bEnColumna then stops him from joining again, here or on arrival.
        if (!m_bEnColumna && VeAlarmante()) {
            if (p) p->IncorporarMiembroAlerta(m_pBicho);
            m_flags |= ORDEN_HECHA;
            m_bEnColumna = 1;
            Traza("vuelve a la columna, alerta");
        }
    } else if (e == GESTOR_FALLADO) {
        SalirONoApto();
    } else if (!m_bEnColumna) {
        if (p) p->IncorporarMiembro(m_pBicho);
        m_bEnColumna = 1;
        m_flags |= ORDEN_HECHA;
        Traza("vuelve a la columna");
    }
}

void ComporPatrullero::UpdateApartarse() {
    // Out of action he only loses the stepping-aside flag. In action he waits for the manager to
    // finish; a failed step aside is noted on the order, but he still resumes: the current order
    // if in the column, otherwise the way back or the exit.
    if (EnAccion()) {
        const int32_t e = m_pGestor ? m_pGestor->GetEstado() : GESTOR_FALLADO;
        if (e != GESTOR_CUMPLIDO && e != GESTOR_FALLADO) return;
        if (e == GESTOR_FALLADO) m_flags |= ORDEN_FALLIDA;
    }
    m_flags &= ~FL_APARTANDOSE;
    if (!EnAccion()) return;
    Traza("acaba de apartarse");
    if (m_bEnColumna)
        RunOrden();
    else if (EstaVivo())
        VolverAlLider();
    else
        SalirONoApto();
}
