// The soldier's passive modes: knocked out (mode 10: falls, lies, wakes with a shout, looks round and
// searches) and tied (mode 12: tied, lies tied, is released, looks round).
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/TablasSoldado.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cstdio>

namespace {

// Soldier flags of the passive modes.
constexpr uint32_t FL_ATADO = 1u << 8;
constexpr uint32_t FL_ATONTADO = 1u << 9;
constexpr uint32_t FL_EMPUJADO = ComporAlemanScript::FL_EMPUJADO;
constexpr uint32_t FL_SIN_ANIM_CAIDO = 1u << 12;
// Set on being knocked out or tied and held longer than FL_ATONTADO or FL_ATADO: it goes once the
// waking or release animation has had its time, not when that animation starts.
constexpr uint32_t FL_SUJETO = 1u << 19;
// Holds him in step 4 of the knock-out even with his count at 0; Despierta() clears it and so lets
// him wake.
constexpr uint32_t FL_CAIDO_PARA_SIEMPRE = 1u << 22;
// Condition bits of the creature: knocked out, tied, free to act.
constexpr uint32_t COND_ATONTADO = 1u << 20;
constexpr uint32_t COND_ATADO = 1u << 27;
constexpr uint32_t COND_LIBRE = 1u << 0;
// Interaction words.
constexpr int32_t INTERACCION_LIBRE_TRAS_SOLTAR = 2;
constexpr int32_t INTERACCION_ATADO = 3;
constexpr int32_t INTERACCION_ATONTADO = 4;
constexpr uint32_t MASCARA_ATONTADO = 0x18016;
// Tie flags: release requested, released, first time.
constexpr uint32_t ATADO_SOLTAR = 1u << 0;
constexpr uint32_t ATADO_SOLTADO = 1u << 1;
constexpr uint32_t ATADO_PRIMERA = 1u << 3;
// Ticks the soldier lies knocked out when the parameter is missing.
constexpr int32_t TIEMPO_ATONTADO_DEFECTO = 250;
// Ticks of looking round before searching.
constexpr int32_t TICKS_MIRAR_ALREDEDOR = 100;

// A result of 0 from the parameter call means that the value was read. The static flag keeps the
// notice about a missing parameter to one line for all soldiers.
int32_t TiempoAtontado() {
    static int32_t indice = -2;
    static bool avisado = false;
    int32_t valor = 0;
    if (GetParametroGlobalInt("TIEMPO_ATONTADO", &indice, &valor) == 0) return valor;
    if (!avisado)
        plat::Traza("Soldado: falta TIEMPO_ATONTADO; los soldados quedan atontados %d ticks",
                    TIEMPO_ATONTADO_DEFECTO);
    avisado = true;
    return TIEMPO_ATONTADO_DEFECTO;
}

// Ticks a pushed soldier lies down beyond his fall when the parameter is missing.
constexpr int32_t TIEMPO_EMPUJADO_DEFECTO = 100;

// Suffix of the fall animation for steps 1 and 2 of the knock-out; any other step gives the plain
// name.
const char* Variante(int32_t paso) {
    return paso == 1 ? "_ARROD" : (paso == 2 ? "_TUMB" : "");
}

} // namespace

// Unlike TiempoAtontado(), a negative parameter counts as 0 here, so the result can be added to a
// fall time without shortening it.
int32_t CActividadesSoldado::TiempoEmpujado() {
    static int32_t indice = -2;
    static bool avisado = false;
    int32_t valor = 0;
    if (GetParametroGlobalInt("TIEMPO_EMPUJADO", &indice, &valor) == 0) return valor < 0 ? 0 : valor;
    if (!avisado)
        plat::Traza("Soldado: falta TIEMPO_EMPUJADO; un soldado empujado queda %d ticks mas en el suelo",
                    TIEMPO_EMPUJADO_DEFECTO);
    avisado = true;
    return TIEMPO_EMPUJADO_DEFECTO;
}

// The index is stored even when the animation does not exist. A negative m_animPropia therefore
// means that nothing of his own is playing, which is why callers test it before stopping it or
// asking for its frames.
void CActividadesSoldado::PlayPropia(const char* nombre) {
    m_s.m_animPropia = IndexOfAnimacion(nombre);
    if (m_s.m_animPropia >= 0) m_s.m_reproductor.Play(m_s.m_animPropia);
}

// Only prepares the fall: UpdateAtontado() plays it. `extra` is added to the time he lies in step
// 3, and is ignored when he is hit again while down. From step 5 on he is already waking, so a new
// hit takes the whole path again.
void CActividadesSoldado::StartAtontado(int32_t extra) {
    CBicho* yo = m_s.m_pBicho;
    if (!yo) return;
    if (m_s.m_modo == 10 && m_pasoAtontado <= 4) {
        // Hit again while down: only the time down starts over.
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        m_cuentaAtontado = TiempoAtontado();
        yo->SetIndicador(4);
        plat::Traza("Soldado %s: modo 10: atontado de nuevo (%d ticks)", yo->GetNombre(), m_cuentaAtontado);
        return;
    }
    const int32_t d = m_s.m_disparo.GetEstado();
    if (d == 1 || d == 3 || d == 5) m_s.m_disparo.Stop();
    m_s.InterruptModo(0);
    m_s.ExitModo(17);
    yo->m_colorLibreta = INTERACCION_ATONTADO;
    m_s.m_modo = 10;
    // Still marked as knocked out from before: mask, senses, condition bit and saved weapon were
    // dealt with then, so only the count starts over and m_pasoAtontado stays where it was.
    if (m_s.m_flags & FL_ATONTADO) {
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        m_cuentaAtontado = TiempoAtontado();
    } else {
        GetMascarasBicho(yo).mascaras[0] = MASCARA_ATONTADO;
        m_s.m_disparo.Stop();
        m_s.m_vista.StopMirar(true);
        if (m_s.m_pSentidos) {
            m_s.m_pSentidos->m_bActivo = 0;
            m_s.m_pSentidos->GetAgenda().Vacia();
            m_s.m_pSentidos->m_bCabezaCambiada = m_s.m_pSentidos->m_bRetomarCabeza = 0;
        }
        yo->Flags(1) |= COND_ATONTADO;
        yo->SetMotorAutomatico(false);
        // At 0 the first UpdateAtontado() starts the fall without waiting.
        m_cuentaAtontado = 0;
        m_s.m_flags |= FL_ATONTADO | FL_SUJETO;
        m_extraAtontado = extra;
        // Kept so that the weapon can be set again on waking, or on release if he is tied
        // meanwhile; 0 means there is none to set.
        m_armaBind = m_s.m_disparo.GetTipoArma();
        const int32_t postura = m_s.m_postura.GetModo();
        // The starting step also picks the fall animation through Variante(): posture 4 gives step
        // 2, and so "CAER_ATONTADO_TUMB" or, if he was pushed, "SER_EMPUJADO_TUMB".
        m_pasoAtontado =
            (postura == 1 || postura == 3 || postura == 5) ? 1 : (postura == 2 || postura == 4 ? 2 : 0);
    }
    plat::Traza("Soldado %s: modo 10: atontado (paso %d)", yo->GetNombre(), m_pasoAtontado);
}

// Each step waits for m_cuentaAtontado to reach 0, acts, loads the count for the next step and
// moves on. Steps 0 to 2 start the fall, 3 lays him down, 4 wakes him, 5 gives him back his motor,
// 6 and 7 look round and then search. A count of 30 loaded in one update lets the next step act 30
// updates later.
void CActividadesSoldado::UpdateAtontado() {
    CBicho* yo = m_s.m_pBicho;
    switch (m_pasoAtontado) {
    case 0:
    case 1:
    case 2:
        if (m_cuentaAtontado == 0) {
            if (m_pasoAtontado != 0 && m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
            char nombre[40];
            snprintf(nombre, sizeof nombre, "%s%s",
                     (m_s.m_flags & FL_EMPUJADO) ? "SER_EMPUJADO" : "CAER_ATONTADO",
                     Variante(m_pasoAtontado));
            PlayPropia(nombre);
            // Without the animation the count is 0 and the next update goes straight on to lying
            // down.
            m_cuentaAtontado = m_s.m_animPropia >= 0 ? yo->GetNumFrames(m_s.m_animPropia) : 0;
            m_pasoAtontado = 3;
        }
        break;
    case 3:
        if (m_cuentaAtontado == 0) {
            if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
            if (!(m_s.m_flags & FL_SIN_ANIM_CAIDO)) PlayPropia("ESTAR_ATONTADO");
            // The random part, below 26 ticks, keeps soldiers felled together from waking on the
            // same tick. With 60 frames, an extra of 200 and a draw of 10 he lies 270 ticks.
            m_cuentaAtontado = (m_s.m_animPropia >= 0 ? yo->GetNumFrames(m_s.m_animPropia) : 0) +
                               m_extraAtontado + int32_t(m_s.m_aleatorio.Next() % 26);
            yo->SetIndicador((m_s.m_flags & FL_CAIDO_PARA_SIEMPRE) ? 5 : 4);
            // Despierta() during the fall leaves the count alone and only sets this mark. The
            // count of 1 drops to 0 at the end of this update, so the next one can wake him.
            if (m_bDespertado) m_cuentaAtontado = 1;
            m_pasoAtontado = 4;
        }
        break;
    case 4:
        if (m_cuentaAtontado == 0 && !(m_s.m_flags & FL_CAIDO_PARA_SIEMPRE)) {
            if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
            yo->SetFlasheo(false);
            GetMascarasBicho(yo).mascaras[0] = GetMascaraModo(2);
            if (m_s.m_pGestor) m_s.m_pGestor->RunCambiarPosturaASaco(0, nullptr);
            PlayPropia("DESPERTAR_DE_ATONTADO");
            m_cuentaAtontado = m_s.m_animPropia >= 0 ? yo->GetNumFrames(m_s.m_animPropia) : 0;
            m_pasoAtontado = 5;
            // From here he no longer counts as knocked out, but FL_SUJETO stays and his motor
            // stays off until step 5, when the waking animation has had its time.
            yo->Flags(1) &= ~COND_ATONTADO;
            Habla(Codigo4("AL03"), 0.8f);
            if (m_s.m_disparo.HasArma() && m_armaBind) m_s.m_disparo.SetArma(m_armaBind);
            m_s.m_flags &= ~(FL_ATONTADO | FL_EMPUJADO | FL_CAIDO_PARA_SIEMPRE);
            if (m_s.m_pSentidos) m_s.m_pSentidos->m_bActivo = 1;
            plat::Traza("Soldado %s: modo 10: despierta", yo->GetNombre());
        }
        break;
    case 5:
        if (m_cuentaAtontado == 0) {
            m_s.m_flags &= ~FL_SUJETO;
            yo->SetIndicador(3);
            m_s.m_vista.InvalidateCono();
            m_pasoAtontado = 6;
            if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
            yo->SetMotorAutomatico(true);
        }
        break;
    case 6:
        // ReactPercepcion() comes first so that it runs on every update of the wait, not just when
        // the count is over; if it reacts, the step does not advance. Step 7 works the same way.
        if (!m_s.ReactPercepcion(1) && m_cuentaAtontado == 0) {
            m_cuentaAtontado = TICKS_MIRAR_ALREDEDOR;
            m_s.m_vista.StartEscaneo();
            m_pasoAtontado = 7;
        }
        break;
    case 7:
        if (!m_s.ReactPercepcion(1) && m_cuentaAtontado == 0) {
            plat::Traza("Soldado %s: modo 10: busca por los alrededores", yo->GetNombre());
            m_s.PrepareAccion();
            StartVisitarPuntos();
        }
        break;
    default:
        break;
    }
    if (m_cuentaAtontado > 0) m_cuentaAtontado--;
}

// In mode 10 the marks of the knock-out go at once, but the waking itself is left to
// UpdateAtontado(): in step 4 the count is zeroed, in earlier steps m_bDespertado shortens the
// lying time. In mode 12 it only leaves a request that UpdateAtado() answers. In other modes it
// does nothing.
void CActividadesSoldado::Despierta() {
    CBicho* yo = m_s.m_pBicho;
    if (!yo) return;
    if (m_s.m_modo == 10) {
        yo->m_colorLibreta = INTERACCION_LIBRE_TRAS_SOLTAR;
        m_bDespertado = 1;
        yo->Flags(1) &= ~COND_ATONTADO;
        yo->SetIndicador(0);
        if (m_pasoAtontado == 4) m_cuentaAtontado = 0;
        m_s.m_flags &= ~(FL_ATONTADO | FL_EMPUJADO | FL_CAIDO_PARA_SIEMPRE);
    } else if (m_s.m_modo == 12) {
        m_flagsAtado |= ATADO_SOLTAR;
    }
}

void CActividadesSoldado::StartAtado(int32_t mordaza) {
    CBicho* yo = m_s.m_pBicho;
    // He can be tied only from modes 10 and 11; in any other the call has no effect.
    if (!yo || (m_s.m_modo != 10 && m_s.m_modo != 11)) return;
    (void)mordaza;
    m_s.InterruptModo(0);
    m_s.ExitModo(17);
    m_s.m_flags |= FL_SUJETO;
    if (m_s.m_pSentidos) {
        m_s.m_pSentidos->m_bActivo = 0;
        m_s.m_pSentidos->GetAgenda().Vacia();
    }
    // Must be set before PasoAtado(), which returns at once in any mode but 12.
    m_s.m_modo = 12;
    plat::Traza("Soldado %s: modo 12: atado", yo->GetNombre());
    PasoAtado(1);
}

// Enters a step of the tied mode: does its opening work and loads m_cuentaAtado, while
// UpdateAtado() decides when to go on. Any number outside 1 to 4 ends the mode through FinAtado().
void CActividadesSoldado::PasoAtado(int32_t paso) {
    CBicho* yo = m_s.m_pBicho;
    if (m_s.m_modo != 12) return;
    m_pasoAtado = paso;
    switch (paso) {
    case 1:
        // Already tied when the mode is entered again: he resumes at the step his tie flags tell
        // instead of being tied anew. Clearing them before step 2 also drops ATADO_PRIMERA, so he
        // does not speak a second time.
        if (m_s.m_flags & FL_ATADO) {
            if (m_flagsAtado & ATADO_SOLTADO) {
                PasoAtado(3);
            } else if (m_flagsAtado & (1u << 2)) {
                PasoAtado(4);
            } else {
                m_flagsAtado = 0;
                PasoAtado(2);
            }
            return;
        }
        yo->m_colorLibreta = INTERACCION_ATADO;
        GetMascarasBicho(yo).mascaras[0] = GetMascaraModo(12);
        m_s.m_vista.StopMirar(true);
        yo->SetMotorAutomatico(false);
        yo->Flags(1) = (yo->Flags(1) | COND_ATADO) & ~COND_LIBRE;
        // Only the length of the animation is taken here, as the time before he lies tied; without
        // it step 2 follows on the next update.
        m_cuentaAtado =
            IndexOfAnimacion("SER_ATADO") >= 0 ? yo->GetNumFrames(IndexOfAnimacion("SER_ATADO")) : 0;
        m_flagsAtado = ATADO_PRIMERA;
        m_s.m_flags |= FL_ATADO;
        break;
    case 2:
        if (m_s.m_bSinAturdir && GetRutinasSoldado().GetEntidadAsiento(yo)) {
            // A soldier who comes back at his post fades out tied and is released there.
            EmpiezaRevivir();
            break;
        }
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        yo->m_colorLibreta = INTERACCION_ATADO;
        // With this flag he neither speaks nor plays the lying animation, and the count keeps its
        // value.
        if (!(m_s.m_flags & FL_SIN_ANIM_CAIDO)) {
            if (m_flagsAtado & ATADO_PRIMERA) {
                Habla(Codigo4("AL09"), 0.75f);
                m_flagsAtado &= ~ATADO_PRIMERA;
            }
            PlayPropia("ESTAR_ATADO");
            m_cuentaAtado = m_s.m_animPropia >= 0 ? yo->GetNumFrames(m_s.m_animPropia) : 0;
        }
        break;
    case 3:
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        yo->m_colorLibreta = INTERACCION_LIBRE_TRAS_SOLTAR;
        GetMascarasBicho(yo).mascaras[0] = GetMascaraModo(2);
        if (m_s.m_pGestor) m_s.m_pGestor->RunCambiarPosturaASaco(0, nullptr);
        m_cuentaAtado =
            IndexOfAnimacion("SER_LIBERADO") >= 0 ? yo->GetNumFrames(IndexOfAnimacion("SER_LIBERADO")) : 0;
        // Cleared so that a later tying goes through the whole of step 1 again.
        m_s.m_flags &= ~FL_ATADO;
        yo->SetMotorAutomatico(true);
        if (m_s.m_pSentidos) m_s.m_pSentidos->m_bActivo = 1;
        m_flagsAtado |= ATADO_SOLTADO;
        // One who came back tied at his post is in the world's lists again once released.
        if (m_listasRevivir)
            if (CMundo* mundo = GetMundo()) mundo->AddBichoListas(yo, m_listasRevivir);
        // Emptied so that a later release does not add him to the lists again.
        m_listasRevivir = 0;
        plat::Traza("Soldado %s: modo 12: liberado", yo->GetNombre());
        break;
    case 4:
        yo->m_colorLibreta = INTERACCION_LIBRE_TRAS_SOLTAR;
        // Senses, motor and interaction word are set here as well as in step 3, because step 1 can
        // jump straight to this step.
        if (m_s.m_pSentidos) m_s.m_pSentidos->m_bActivo = 1;
        yo->SetIndicador(3);
        m_s.m_vista.InvalidateCono();
        yo->SetMotorAutomatico(true);
        m_cuentaAtado = TICKS_MIRAR_ALREDEDOR;
        m_s.m_vista.StartEscaneo();
        break;
    default:
        FinAtado();
        break;
    }
}

// Wipes the tie flags and the step so that the next tying starts from nothing, then hands him over
// to the search.
void CActividadesSoldado::FinAtado() {
    m_flagsAtado = 0;
    m_s.m_flags &= ~FL_ATADO;
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_bActivo = 1;
    m_s.m_pBicho->m_colorLibreta = INTERACCION_LIBRE_TRAS_SOLTAR;
    m_pasoAtado = 0;
    plat::Traza("Soldado %s: modo 12: suelto, busca por los alrededores", m_s.m_pBicho->GetNombre());
    m_s.PrepareAccion();
    StartVisitarPuntos();
}

void CActividadesSoldado::UpdateAtado() {
    CBicho* yo = m_s.m_pBicho;
    if (m_cuentaAtado > 0) m_cuentaAtado--;
    switch (m_pasoAtado) {
    case 1:
        if (m_cuentaAtado == 0) PasoAtado(2);
        break;
    case 2:
        // The request may arrive during any earlier count and waits in m_flagsAtado until the
        // count is over. Without one he stays tied in this step, however long the count has been
        // at 0.
        if (m_cuentaAtado == 0 && (m_flagsAtado & ATADO_SOLTAR)) {
            yo->Flags(1) = (yo->Flags(1) & ~COND_ATADO) | COND_LIBRE;
            if (m_s.m_disparo.HasArma() && m_armaBind) m_s.m_disparo.SetArma(m_armaBind);
            PasoAtado(3);
        }
        break;
    case 3:
        if (m_cuentaAtado == 0) {
            m_s.m_flags &= ~FL_SUJETO;
            PasoAtado(4);
        }
        break;
    case 4:
        if (!m_s.ReactPercepcion(1) && m_cuentaAtado == 0) FinAtado();
        break;
    default:
        break;
    }
}
