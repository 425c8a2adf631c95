// The authored route (mode 5): point after point of the route follower, crossing passages, cutting the
// wire fences on the way (or waiting while a comrade cuts one), retrying a point after a failed
// movement, and the alarm pause that crouches him and slows his legs for a while.
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Movimiento/CEstadoAnimacionUnidad.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "Plataforma/Traza.h"

namespace {

// The two bits belong to different words: FL_OCULTO is kept in the script's m_flags, EST_CONGELADO
// in word 11 of the creature's own flags.
constexpr uint32_t FL_OCULTO = 1u << 1;
constexpr uint32_t EST_CONGELADO = 1u << 25;
constexpr int32_t POSTURA_TUMBADO = CEstadoAnimacionUnidad::TUMBADO;
constexpr int32_t POSTURA_AGACHADO_RUTA = CEstadoAnimacionUnidad::AGACHADO;
// The wait after a failed movement when the world gives none.
constexpr int32_t TIEMPO_ESPERA_FALLO_DEFECTO = 50;

} // namespace

// A lookup result of 0 means valor was filled in; any other result falls back to 50. The value is
// not clamped, so zero or less makes Reintenta's wait end at the next route update.
int32_t CRutinaSoldado::TiempoEsperaFallo() {
    static int32_t indice = -2;
    int32_t valor = 0;
    if (GetParametroGlobalInt("TIEMPO_ESPERA_GMOV_FALLADO_INV", &indice, &valor) == 0) return valor;
    return TIEMPO_ESPERA_FALLO_DEFECTO;
}

// The follower is created on first use and kept for later routes; Load gives 0 on success. Only
// then is the stored step cleared, so that StepRuta(false) cannot resume a point of the former
// route. After a failed load m_paso stays as it was.
bool CRutinaSoldado::SetNodoRuta(const char* nodo) {
    if (!m_pRecorrido) m_pRecorrido = CreaRecorridoRuta();
    if (!m_pRecorrido || m_pRecorrido->Load(nodo) != 0) {
        plat::Traza("Soldado %s: no hay red de invasion con el nodo \"%s\"", m_s.m_pBicho->GetNombre(),
                    nodo ? nodo : "");
        return false;
    }
    m_paso = CPasoRecorrido();
    return true;
}

// Enters the route hidden or walking. RUTA_SIGUIENTE is not a state of its own: it is entered as
// RUTA_ANDANDO and only makes the first StepRuta fetch a new step instead of repeating the stored
// one.
void CRutinaSoldado::StartRuta(int32_t tipo) {
    CBicho* yo = m_s.m_pBicho;
    if (!m_pRecorrido || !m_pRecorrido->IsCargado()) {
        // A route the mission does not have: he goes back to his post.
        plat::Traza("Soldado %s: no tiene ruta que recorrer: vuelve a su puesto", yo->GetNombre());
        m_s.m_flags &= ~ComporAlemanScript::FL_RUTA_PENDIENTE;
        ReturnPuesto();
        return;
    }
    m_s.InterruptModo(0);
    // A deferred start ends here, before the hidden state, the flags or the step are touched.
    if (m_s.AplazaInicio(0, 5, tipo)) return;
    // A hidden invader whom his route now takes is shown again.
    if (m_s.m_modo == 5 && m_s.m_detalle == RUTA_OCULTO && tipo != RUTA_OCULTO && (m_s.m_flags & FL_OCULTO)) {
        m_s.m_flags &= ~FL_OCULTO;
        yo->SetPintable(1);
        yo->m_bFantasma = 0;
        yo->Flags(11) &= ~EST_CONGELADO;
        // He goes back into the world lists that were saved when he was hidden, so this depends on
        // SetListasAusencia having run before the removal.
        if (CMundo* mundo = GetMundo()) mundo->AddBichoListas(yo, m_s.m_pActs->GetListasAusencia());
        if (Vista* v = yo->GetVista()) v->Activa(true);
        m_s.m_bOyeSonidos = 1;
    }
    // The test for a hidden soldier has to come before this call, because it reads the mode and
    // detail he is leaving.
    m_s.EnterRuta(tipo == RUTA_OCULTO ? RUTA_OCULTO : RUTA_ANDANDO, 0);
    m_s.SetAlerta();
    // Written directly rather than through SetSubEstadoRuta, so no leave actions run at this
    // point.
    m_subRuta = 0;
    // A retry left from before he was taken off the route would start his point again over the walk
    // this start gives him.
    m_bReintentar = 0;
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_estadoCompor |= 1u << 4;
    m_s.m_flags |= ComporAlemanScript::FL_RUTA_PENDIENTE;
    if (tipo == RUTA_OCULTO) {
        // His categories are saved before he is removed from the lists; showing him again needs
        // them to restore the same membership.
        m_s.m_pActs->SetListasAusencia(yo->m_categoriasMundo);
        if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(yo, 0xFFFFu);
        yo->Flags(1) = 0;
        yo->Flags(11) |= EST_CONGELADO;
        if (Vista* v = yo->GetVista()) v->Activa(false);
        m_s.m_bOyeSonidos = 0;
        m_s.m_flags |= FL_OCULTO;
        // Nothing finds him where he waits: not a shot, not a blast, not a unit walking into him.
        yo->m_bFantasma = 1;
        yo->SetPintable(0);
        plat::Traza("Soldado %s: espera oculto a que empiece su ruta", yo->GetNombre());
        return;
    }
    plat::Traza("Soldado %s: recorre su ruta (%s)", yo->GetNombre(),
                tipo == RUTA_SIGUIENTE ? "siguiente punto" : "punto actual");
    StepRuta(tipo == RUTA_SIGUIENTE);
}

// Leaving comes first because it reads the old m_subRuta. Callers give their own movement order
// after this call: leaving a crouching or rising step stops the manager and issues a posture
// order, which would otherwise replace theirs.
void CRutinaSoldado::SetSubEstadoRuta(int32_t sub) {
    LeaveSubEstadoRuta();
    m_subRuta = sub;
    if (m_s.m_pSentidos) m_s.m_pSentidos->EnableReacciones();
    m_s.ApplySubEstado();
}

void CRutinaSoldado::LeaveSubEstadoRuta() {
    CBicho* yo = m_s.m_pBicho;
    yo->Flags(1) &= ~(1u << 10);
    CGestorMovimiento* g = m_s.m_pGestor;
    switch (m_subRuta) {
    case SUBRUTA_CORTAR:
        // EmpiezaCorte sends this same message with a pointer to 1; here it carries null, whether
        // the cut was finished or given up.
        if (CBicho* valla = m_paso.objeto.Get()) valla->RecibeMensaje(MSG_ALAMBRADA_TOCADA, nullptr);
        m_bVaACortar = 0;
        break;
    case SUBRUTA_AGACHARSE:
        if (g) {
            // The change begun with RunCambiarPosturaTr may still be under way, so it is stopped
            // and the crouch is ordered again before the next step's movement.
            g->Stop();
            g->RunCambiarPosturaASaco(POSTURA_AGACHADO_RUTA, nullptr);
        }
        break;
    case SUBRUTA_LEVANTARSE:
        if (g) {
            g->Stop();
            g->RunCambiarPosturaASaco(0, nullptr);
        }
        break;
    default:
        break;
    }
}

// Changing the sub-state first also lets go of a fence he was heading for. The follower is not
// advanced, so the later StepRuta(true) asks it again from the same place.
void CRutinaSoldado::Reintenta() {
    SetSubEstadoRuta(SUBRUTA_REINTENTAR);
    m_cuentaEspera = TiempoEsperaFallo();
    plat::Traza("Soldado %s: ruta: el movimiento falla; lo intenta de nuevo en %d ticks",
                m_s.m_pBicho->GetNombre(), m_cuentaEspera);
}

// Also the second half of a crossing or a cut: once the object is dealt with, he walks to the
// position stored in the same step. A missing manager or sector, or a nonzero result from the
// order, leads to Reintenta.
void CRutinaSoldado::IrAPuntoRuta() {
    SetSubEstadoRuta(SUBRUTA_IR);
    CGestorMovimiento* g = m_s.m_pGestor;
    // While the alarm pause runs he walks there, crouched; otherwise he runs.
    const bool pausa = m_cuentaPausa > 0;
    if (!g || !m_paso.sector ||
        g->RunIrAPosicion(m_paso.pos, m_paso.sector, pausa ? 3.0f : 5.5f, pausa ? 0 : 1, pausa ? 4 : 0, 0, 6,
                          75) != 0)
        Reintenta();
}

void CRutinaSoldado::EmpiezaCorte() {
    SetSubEstadoRuta(SUBRUTA_CORTAR);
    CBicho* valla = m_paso.objeto.Get();
    CGestorMovimiento* g = m_s.m_pGestor;
    const bool pausa = m_cuentaPausa > 0;
    if (!valla || !g ||
        g->RunIrAPosicion(valla->GetPosicion(), valla->GetSector(), pausa ? 3.0f : 5.5f, pausa ? 0 : 1,
                          pausa ? 4 : 0, 0, 6, 75) != 0) {
        Reintenta();
        return;
    }
    // Set only once the walk is accepted. While it is 1, UpdateCortarAlambrada waits for the
    // arrival; afterwards it counts the cutting animation.
    m_bVaACortar = 1;
    int32_t viene = 1;
    valla->RecibeMensaje(MSG_ALAMBRADA_TOCADA, &viene);
    plat::Traza("Soldado %s: va a cortar la alambrada %s", m_s.m_pBicho->GetNombre(), valla->GetNombre());
}

// With avanza the follower fills m_paso afresh; without it the stored step is started again. Step
// type 1 is a plain point, 2 a passage to cross and 3 a wire fence.
void CRutinaSoldado::StepRuta(bool avanza) {
    if (avanza && m_pRecorrido) m_pRecorrido->GetSiguientePaso(&m_paso);
    CGestorMovimiento* g = m_s.m_pGestor;
    switch (m_paso.tipo) {
    case 1:
        plat::Traza("Soldado %s: ruta: va a (%.0f %.0f)", m_s.m_pBicho->GetNombre(), double(m_paso.pos[0]),
                    double(m_paso.pos[1]));
        IrAPuntoRuta();
        return;
    case 2:
        SetSubEstadoRuta(SUBRUTA_TRANSICION);
        if (!g || !m_paso.objeto.Get() || g->RunAtravesarTr(m_paso.objeto.Get(), 5.5f, 1, 0, 0, 6, 75) != 0)
            Reintenta();
        return;
    case 3: {
        const CDatosAlambrada* d = GetDatosAlambrada(m_paso.objeto.Get());
        if (!d || d->cortada) return;
        // An untouched fence is his to cut; a touched one is being handled already, so he looks
        // for a free waiting place instead.
        if (!d->tocada) {
            EmpiezaCorte();
            return;
        }
        SetSubEstadoRuta(SUBRUTA_ESPERAR_CORTE);
        CPosicionEstrategica* espera = d->GetPosEsperaLibre();
        if (!espera || !g) {
            // With no place to wait, the next UpdateRuta calls StepRuta again, so the fence is
            // looked at anew. If it has been cut by then, he is still in SUBRUTA_ESPERAR_CORTE and
            // the following update sends him on to the point.
            m_bReintentar = 1;
            return;
        }
        if (g->RunOcuparPosicion({espera, 5.5f, 1, 0, 6, 75}) != 0) Reintenta();
        return;
    }
    default:
        // Nothing more to walk: he stays at the last point.
        return;
    }
}

// The indices are looked up once and shared by all soldiers. Prone and crouched both use the
// ground animation, so a cut made during the alarm pause is normally done low.
int32_t CRutinaSoldado::GetAnimacionCorte() const {
    static const int32_t enTierra = IndexOfAnimacion("CORTAR_ALAMBRADA_EN_TIERRA");
    static const int32_t dePie = IndexOfAnimacion("CORTAR_ALAMBRADA");
    const int32_t postura = m_s.m_postura.GetModo();
    return postura == POSTURA_TUMBADO || postura == POSTURA_AGACHADO_RUTA ? enTierra : dePie;
}

void CRutinaSoldado::UpdateCortarAlambrada() {
    CGestorMovimiento* g = m_s.m_pGestor;
    CBicho* valla = m_paso.objeto.Get();
    if (m_bVaACortar) {
        const int32_t estado = g ? g->GetEstado() : GESTOR_FALLADO;
        if (estado == GESTOR_CUMPLIDO) {
            m_bVaACortar = 0;
            const int32_t anim = GetAnimacionCorte();
            m_s.m_animPropia = anim;
            if (anim >= 0) m_s.m_reproductor.Play(anim);
            // A missing animation gives a count of 0: the next update takes it to -1, passes the
            // test below and opens the wire without any animation. With 40 frames the cut ends on
            // the 40th update after this one.
            m_cuentaCorte = anim >= 0 ? m_s.m_reproductor.GetNumFrames(anim) : 0;
            plat::Traza("Soldado %s: corta la alambrada", m_s.m_pBicho->GetNombre());
        } else if (estado == GESTOR_FALLADO) {
            Reintenta();
        }
        return;
    }
    if (valla && m_s.m_reproductor.IsEnMarca(GetAnimacionCorte(), "CORTA_ALAMBRADA")) {
        int32_t corta = 0;
        valla->RecibeMensaje(MSG_ALAMBRADA_CORTAR, &corta);
    }
    if (--m_cuentaCorte > 0) return;
    m_s.m_reproductor.Stop();
    m_s.m_animPropia = -1;
    // A cut that never reached its frame (an animation without it) still opens the wire.
    if (valla) {
        const CDatosAlambrada* d = GetDatosAlambrada(valla);
        if (d && !d->cortada) {
            int32_t corta = 0;
            valla->RecibeMensaje(MSG_ALAMBRADA_CORTAR, &corta);
        }
    }
    // Changing to SUBRUTA_IR also runs the leave step of the cut, which sends the fence its
    // closing message.
    IrAPuntoRuta();
}

// Drives the walk from the manager's state. A pending retry is served first, before the perception
// check, and uses up the whole update.
void CRutinaSoldado::UpdateRuta() {
    if (m_bReintentar) {
        m_bReintentar = 0;
        StepRuta(true);
        return;
    }
    if (m_s.m_detalle != RUTA_ANDANDO) return;
    // While he cuts or waits at a fence, ReactPercepcion is not even called, so perceptions do not
    // pull him away. Elsewhere a true result ends the update.
    if (m_subRuta != SUBRUTA_CORTAR && m_subRuta != SUBRUTA_ESPERAR_CORTE && m_s.ReactPercepcion(1)) return;
    CGestorMovimiento* g = m_s.m_pGestor;
    const int32_t estado = g ? g->GetEstado() : GESTOR_FALLADO;
    switch (m_subRuta) {
    case SUBRUTA_IR:
        if (estado == GESTOR_CUMPLIDO) {
            // The follower advances only here, on reaching the point. Failed movements, crossings
            // and cuts leave it in place, which is why fetching the step again after them does not
            // skip a point.
            if (m_pRecorrido) m_pRecorrido->Avanza();
            StepRuta(true);
        } else if (estado == GESTOR_FALLADO) {
            Reintenta();
        }
        return;
    case SUBRUTA_TRANSICION:
        if (estado == GESTOR_CUMPLIDO)
            IrAPuntoRuta();
        else if (estado == GESTOR_FALLADO)
            Reintenta();
        return;
    case SUBRUTA_CORTAR:
        UpdateCortarAlambrada();
        return;
    case SUBRUTA_ESPERAR_CORTE: {
        const CDatosAlambrada* d = GetDatosAlambrada(m_paso.objeto.Get());
        if (!d || d->cortada) {
            IrAPuntoRuta();
            return;
        }
        if (!d->tocada) EmpiezaCorte();
        // EmpiezaCorte may just have changed the sub-state, so it is tested again, and the manager
        // is asked afresh because estado predates any new order.
        if (m_subRuta == SUBRUTA_ESPERAR_CORTE && g && g->GetEstado() == GESTOR_FALLADO) Reintenta();
        return;
    }
    case SUBRUTA_REINTENTAR:
        // The count is tested before it is lowered: from 50, fifty updates bring it to 0 and the
        // 51st tries again. If that attempt fails at once, the new count is lowered in the same
        // update, making the next wait one update shorter.
        if (m_cuentaEspera <= 0) StepRuta(true);
        m_cuentaEspera--;
        return;
    case SUBRUTA_AGACHARSE:
    case SUBRUTA_LEVANTARSE:
        // A failed posture change counts as finished too, so it cannot hold up the route.
        if (estado != GESTOR_EN_MARCHA) StepRuta(true);
        return;
    default:
        return;
    }
}

// Only the walking detail has a sub-state to leave. m_subRuta keeps its value until StartRuta
// resets it.
void CRutinaSoldado::ExitRuta() {
    if (m_s.m_detalle == RUTA_ANDANDO) LeaveSubEstadoRuta();
}

// The count set here is what makes later walking orders slow and crouched. Calling it again during
// a pause starts the full time over.
void CRutinaSoldado::StartPausaRuta() {
    SetSubEstadoRuta(SUBRUTA_AGACHARSE);
    if (CGestorMovimiento* g = m_s.m_pGestor) {
        g->Stop();
        g->RunCambiarPosturaTr(POSTURA_AGACHADO_RUTA, nullptr);
    }
    m_cuentaPausa = TICKS_PAUSA_RUTA;
    plat::Traza("Soldado %s: ruta: se agacha y sigue con cuidado", m_s.m_pBicho->GetNombre());
    m_s.RestoreActividad();
}

// m_cuentaPausa is -1 when no pause runs. From 3 it goes 2, 1, 0, and on reaching 0 becomes -1 in
// the same call.
void CRutinaSoldado::UpdateTimers() {
    if (m_s.m_pOrdenes) m_s.m_pOrdenes->UpdateVistaDramatica();
    if (m_cuentaPausa < 0) return;
    if (m_cuentaPausa > 0) m_cuentaPausa--;
    if (m_cuentaPausa != 0) return;
    m_cuentaPausa = -1;
    // The count also runs down outside the route; there the pause simply ends, without ordering
    // him to stand.
    if (m_s.m_modo != 5) return;
    // The pause is already cleared, so when the rising ends StepRuta gives him running orders
    // again. An unfinished walk or cut is broken off here and its step fetched anew.
    SetSubEstadoRuta(SUBRUTA_LEVANTARSE);
    if (CGestorMovimiento* g = m_s.m_pGestor) {
        g->Stop();
        g->RunCambiarPosturaTr(0, nullptr);
    }
    plat::Traza("Soldado %s: ruta: se levanta", m_s.m_pBicho->GetNombre());
}
