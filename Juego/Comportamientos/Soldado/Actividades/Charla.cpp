// Chatting: answering a creature that speaks to him (19: he turns to it, listens, then investigates
// what it told him), going to chat with a child (20) and chatting with a comrade (21: he proposes it,
// walks up or turns, chats while "ECHAR_CHARLA" plays). A comrade proposed to waits facing the one who
// proposed until the chat begins and ends, or gives up after a while. The partner hears 112 (coming),
// 113 (it begins) and 114 (it is over).
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"

namespace {

constexpr int32_t SUB_GIRA_LLAMADA = 71, SUB_ESCUCHA = 72, SUB_VA_A_NINO = 73, SUB_CHARLA_NINO = 74,
                  SUB_VA_A_PAREJA = 75, SUB_CHARLA = 76;
constexpr int32_t MSG_VIENE = 112, MSG_EMPIEZA = 113, MSG_FIN = 114, MSG_PROPONE = 115;
constexpr uint32_t PEDIDO_CONO = 146;
constexpr int32_t TICKS_ESCUCHA = 15;
// A comrade proposed to waits this long at most for the chat to begin and end.
constexpr int32_t TICKS_ESPERA_OYENTE = 500;
// After a chat the soldier leaves the comrades he talks with alone this long.
constexpr int32_t TICKS_ENTRE_CHARLAS = 1300;
// Beyond 300 units a soldier tied to his place still walks to his partner.
constexpr float DIST2_CHARLA_QUIETO = 90000.0f;
// Two bodies this far apart, beyond touching, stand next to each other.
constexpr float MARGEN_AL_LADO = 7.0f;

int32_t AnimCharla() {
    static const int32_t a = IndexOfAnimacion("ECHAR_CHARLA");
    return a;
}

float Radio(const CBicho* b) {
    CForma* f = b->GetVolumenColision();
    return f ? f->GetRadio() : 0.0f;
}

float Dist2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// Next to him: the two bodies nearly touch in one scenario. (The movement test along the segment would
// stop at the partner's own body: it cannot tell them apart.)
bool AlLado(const CBicho* yo, const CBicho* otro) {
    const float r = Radio(yo) + Radio(otro) + MARGEN_AL_LADO;
    return yo->GetEscenario() == otro->GetEscenario() && Dist2(yo->GetPosicion(), otro->GetPosicion()) < r * r;
}

bool EnCalma(const ComporAlemanScript& s) {
    return s.GetModo() == 9 || s.GetModo() == 5 || s.GetModo() == 20;
}

} // namespace

// ---- 19: answering a call ----

int32_t CActividadesSoldado::StartAtenderLlamada(CBicho* llamador, const CRegistroEstimulo& estimulo) {
    m_ocio.llamador.Set(llamador);
    m_ocio.estimuloLlamada = estimulo;
    if (AplazaOcio(0, ACT_ATENDER_LLAMADA)) return 0;
    CBicho* yo = m_s.m_pBicho;
    m_s.EnterActividad(ACT_ATENDER_LLAMADA, 0);
    m_ocio.bAvisado = 0;
    if (!llamador) {
        Traza("nadie le habla");
        m_s.RestoreActividad();
        return 0;
    }
    plat::Traza("Soldado %s: modo 2 actividad 19: atiende a %s", yo->GetNombre(), llamador->GetNombre());
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    if (IsBichoDelante(yo, llamador, 5.0f)) {
        m_s.SetEstado(SUB_ESCUCHA);
        m_ocio.cuenta = TICKS_ESCUCHA;
        return 0;
    }
    m_s.SetEstado(SUB_GIRA_LLAMADA);
    yo->SetMotorAutomatico(false);
    m_ocio.pareja.Clear();
    m_ocio.pareja.SetBicho(llamador);
    SigueEstimulo(m_ocio.pareja, PEDIDO_CONO);
    return 0;
}

void CActividadesSoldado::UpdateAtenderLlamada() {
    if (m_s.ReactPercepcion(0)) return;
    CBicho* llamador = EnMundo(m_ocio.llamador.Get());
    if (!llamador) {
        Traza("quien le hablaba ya no esta");
        m_s.RestoreActividad();
        return;
    }
    bool acaba = false;
    if (m_s.m_subestado == SUB_GIRA_LLAMADA) {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        if (clase == 1) {
            m_s.m_pBicho->SetMotorAutomatico(true);
            m_s.SetEstado(SUB_ESCUCHA);
            m_ocio.cuenta = TICKS_ESCUCHA;
        } else if (clase == 2) {
            acaba = true;
        }
    } else if (m_s.m_subestado == SUB_ESCUCHA) {
        acaba = m_ocio.cuenta <= 0;
        m_ocio.cuenta--;
    }
    if (!acaba) return;
    llamador->RecibeMensaje(MSG_FIN, m_s.m_pBicho);
    m_ocio.bAvisado = 1;
    CRegistroEstimulo e;
    e.bicho = m_ocio.estimuloLlamada.bicho;
    for (int i = 0; i < 3; ++i)
        e.posBicho[i] = m_ocio.estimuloLlamada.posBicho[i];
    e.sectorBicho = m_ocio.estimuloLlamada.sectorBicho;
    if (e.IsVacio()) {
        Traza("lo que le contaron ya no esta");
        m_s.RestoreActividad();
        return;
    }
    Traza("va a ver lo que le han contado");
    StartInvestigar(e);
}

// ---- 20: chatting with a child ----

int32_t CActividadesSoldado::StartIrACharlar(const CRegistroEstimulo& pareja) {
    m_ocio.pareja = pareja;
    if (AplazaOcio(0, ACT_IR_A_CHARLAR)) return 0;
    m_s.EnterActividad(ACT_IR_A_CHARLAR, 0);
    m_ocio.bAvisado = 0;
    CBicho* nino = m_ocio.pareja.bicho.Get();
    if (!nino) {
        Traza("no hay con quien charlar");
        m_s.RestoreActividad();
        return 0;
    }
    nino->RecibeMensaje(MSG_VIENE, m_s.m_pBicho);
    m_s.SetEstado(SUB_VA_A_NINO);
    if (m_s.m_pGestor) m_s.m_pGestor->RunIrAPuntoManejo(nino, 3.0f, 0, 0, 2, 6, 75);
    plat::Traza("Soldado %s: modo 2 actividad 20: va a charlar con %s", m_s.m_pBicho->GetNombre(),
                nino->GetNombre());
    return 0;
}

void CActividadesSoldado::UpdateIrACharlar() {
    if (m_s.ReactPercepcion(0)) return;
    CBicho* nino = EnMundo(m_ocio.pareja.bicho.Get());
    if (!nino) {
        Traza("con quien iba a charlar ya no esta");
        m_s.RestoreActividad();
        return;
    }
    if (m_s.m_subestado == SUB_VA_A_NINO) {
        const int32_t g = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        const bool llega = g != GESTOR_CUMPLIDO && g != GESTOR_FALLADO && AlLado(m_s.m_pBicho, nino);
        if (g != GESTOR_CUMPLIDO && g != GESTOR_FALLADO && !llega) return;
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        DejaIrACharlar(SUB_CHARLA_NINO);
        m_s.SetEstado(SUB_CHARLA_NINO);
        nino->RecibeMensaje(MSG_EMPIEZA, m_s.m_pBicho);
        PlayAnimOcio(AnimCharla());
        Traza("charla");
    } else if (m_s.m_subestado == SUB_CHARLA_NINO && m_s.m_reproductor.GetEstado() != 1) {
        nino->RecibeMensaje(MSG_FIN, m_s.m_pBicho);
        m_ocio.bAvisado = 1;
        Traza("acaba la charla");
        m_s.RestoreActividad();
    }
}

void CActividadesSoldado::DejaIrACharlar(int32_t siguiente) {
    m_s.m_pBicho->m_actividadVisible &= ~0x400u;
    CBicho* nino = m_ocio.pareja.bicho.Get();
    if (m_s.m_subestado == SUB_VA_A_NINO) {
        if (nino && siguiente != SUB_CHARLA_NINO && !m_ocio.bAvisado) {
            nino->RecibeMensaje(MSG_FIN, m_s.m_pBicho);
            m_ocio.bAvisado = 1;
        }
    } else if (m_s.m_subestado == SUB_CHARLA_NINO) {
        if (nino && !m_ocio.bAvisado) {
            nino->RecibeMensaje(MSG_FIN, m_s.m_pBicho);
            m_ocio.bAvisado = 1;
        }
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
    }
}

// ---- 21: chatting with a comrade ----

int32_t CActividadesSoldado::StartEcharCharla(const CRegistroEstimulo& pareja) {
    m_ocio.pareja = pareja;
    if (AplazaOcio(0, ACT_ECHAR_CHARLA)) return 0;
    CBicho* yo = m_s.m_pBicho;
    m_s.EnterActividad(ACT_ECHAR_CHARLA, 0);
    m_ocio.bAvisado = m_ocio.bOyente = m_ocio.bAcercando = 0;
    CBicho* otro = m_ocio.pareja.bicho.Get();
    if (!otro) {
        Traza("no hay con quien charlar");
        m_s.RestoreActividad();
        return 0;
    }
    plat::Traza("Soldado %s: modo 2 actividad 21: propone una charla a %s", yo->GetNombre(), otro->GetNombre());
    // The proposal goes last: a comrade who turns it down answers 114 at once, which ends this start.
    const bool anda = m_s.PuedeMoverse() ? !AlLado(yo, otro)
                                         : Dist2(yo->GetPosicion(), otro->GetPosicion()) >= DIST2_CHARLA_QUIETO;
    if (anda) {
        m_s.SetEstado(SUB_VA_A_PAREJA);
        if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
        if (m_s.m_pGestor) m_s.m_pGestor->RunIrAPuntoManejo(otro, 5.5f, 1, 0, 2, 6, 75);
        m_ocio.bAcercando = 1;
    } else {
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        if (IsBichoDelante(yo, otro, 5.0f)) {
            EmpiezaCharla();
        } else {
            m_s.SetEstado(SUB_VA_A_PAREJA);
            if (!SigueEstimulo(m_ocio.pareja, PEDIDO_CONO)) return 0;
        }
    }
    otro->RecibeMensaje(MSG_PROPONE, yo);
    return 0;
}

void CActividadesSoldado::StartEscucharCharla(CBicho* quien) {
    // Only a soldier at his ease takes a proposal: one about something else lets it pass.
    if (!EnCalma(m_s) || !m_s.EnAccion() || m_s.m_alerta) {
        plat::Traza("Soldado %s: no atiende la charla de %s", m_s.m_pBicho->GetNombre(), quien->GetNombre());
        quien->RecibeMensaje(MSG_FIN, m_s.m_pBicho);
        return;
    }
    m_s.PrepareAccion();
    m_ocio.pareja.Clear();
    m_ocio.pareja.SetBicho(quien);
    if (AplazaOcio(0, ACT_ECHAR_CHARLA)) return;
    m_s.EnterActividad(ACT_ECHAR_CHARLA, 0);
    m_ocio.bAvisado = m_ocio.bAcercando = 0;
    m_ocio.bOyente = 1;
    m_ocio.cuenta = TICKS_ESPERA_OYENTE;
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.SetEstado(SUB_VA_A_PAREJA);
    plat::Traza("Soldado %s: modo 2 actividad 21: espera la charla de %s", m_s.m_pBicho->GetNombre(),
                quien->GetNombre());
    if (!SigueEstimulo(m_ocio.pareja, PEDIDO_CONO)) return;
    // One who proposed face to face already chats: the listener joins at once.
    const auto* suyo = dynamic_cast<const ComporAlemanScript*>(quien->GetComportamiento());
    if (suyo && suyo->GetModo() == 2 && suyo->GetActividad() == ACT_ECHAR_CHARLA &&
        suyo->GetSubestado() == SUB_CHARLA)
        EmpiezaCharla();
}

void CActividadesSoldado::EmpiezaCharla() {
    CBicho* yo = m_s.m_pBicho;
    DejaEcharCharla(SUB_CHARLA);
    m_s.SetEstado(SUB_CHARLA);
    yo->SetMotorAutomatico(false);
    if (!m_ocio.bOyente)
        if (CBicho* otro = m_ocio.pareja.bicho.Get()) otro->RecibeMensaje(MSG_EMPIEZA, yo);
    PlayAnimOcio(AnimCharla());
    Traza("charla");
}

void CActividadesSoldado::UpdateEcharCharla() {
    if (m_s.ReactPercepcion(0)) return;
    CBicho* otro = EnMundo(m_ocio.pareja.bicho.Get());
    if (!otro || !otro->EstaVivo()) {
        Traza("con quien charlaba ya no esta");
        m_ocio.bAvisado = 1;
        m_s.RestoreActividad();
        return;
    }
    auto acaba = [&](const char* que) {
        otro->RecibeMensaje(MSG_FIN, m_s.m_pBicho);
        m_ocio.bAvisado = 1;
        Traza(que);
        m_s.RestoreActividad();
    };
    if (m_ocio.bOyente) {
        // The one who proposed leads the chat; the listener only waits for its end, a bounded while.
        if (m_ocio.cuenta <= 0)
            acaba("se cansa de esperar la charla");
        else
            m_ocio.cuenta--;
        return;
    }
    if (m_s.m_subestado == SUB_VA_A_PAREJA) {
        if (m_ocio.bAcercando) {
            const int32_t g = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
            // A partner without a handling point of his own is reached body to body, short of it.
            const bool llega = g != GESTOR_CUMPLIDO && g != GESTOR_FALLADO && AlLado(m_s.m_pBicho, otro);
            if (llega && m_s.m_pGestor) m_s.m_pGestor->Stop();
            if (g == GESTOR_CUMPLIDO || llega) {
                m_ocio.bAcercando = 0;
                SigueEstimulo(m_ocio.pareja, PEDIDO_CONO);
            } else if (g == GESTOR_FALLADO) {
                acaba("no llega hasta su companero");
            }
            return;
        }
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        if (clase == 1) {
            EmpiezaCharla();
        } else if (clase == 2 && AlLado(m_s.m_pBicho, otro)) {
            // A look that cannot follow a comrade at arm's length: the body turns to him instead.
            if (m_s.m_pGestor) m_s.m_pGestor->RunGirarHaciaPunto(otro->GetPosicion(), 0);
            EmpiezaCharla();
        } else if (clase == 2) {
            acaba("no puede mirar a su companero");
        }
    } else if (m_s.m_subestado == SUB_CHARLA && m_s.m_reproductor.GetEstado() != 1) {
        // A chat had: the same comrade in view does not start the next one at once.
        if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(40, TICKS_ENTRE_CHARLAS);
        acaba("acaba la charla");
    }
}

void CActividadesSoldado::DejaEcharCharla(int32_t siguiente) {
    CBicho* yo = m_s.m_pBicho;
    yo->m_actividadVisible &= ~0x400u;
    if (m_s.m_subestado == SUB_CHARLA) {
        CBicho* otro = m_ocio.pareja.bicho.Get();
        if (otro && !m_ocio.bAvisado) otro->RecibeMensaje(MSG_FIN, yo);
        m_ocio.bAvisado = 1;
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        yo->SetMotorAutomatico(true);
    } else if (m_ocio.bOyente && m_s.m_subestado == SUB_VA_A_PAREJA && siguiente != SUB_CHARLA &&
               !m_ocio.bAvisado) {
        // A listener taken away before the chat began tells the other so he does not wait for him.
        if (CBicho* otro = m_ocio.pareja.bicho.Get()) otro->RecibeMensaje(MSG_FIN, yo);
        m_ocio.bAvisado = 1;
    }
}
