// Activity 4: a soldier who sees a comrade lying tied or stunned walks to him, turns to him, plays
// "LIBERAR" and sends him the release message (146). A comrade already being released by another gets
// neither from this one: he stands by him a while and goes back.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"

namespace {

// StartLiberar stores the comrade's record and AcercaLiberar picks the next step by distance and
// facing: walk, turn or release. UpdateLiberar then follows the walk, the turn and the final wait.
// SUB_ACERCA covers both walk and turn, and caminandoALiberar tells them apart (1 walking, 0
// turning). The EST_LIBERANDOLE bit on the comrade is a claim shared between soldiers; liberando
// remembers that this soldier set it, so that ExitLiberar lifts no one else's.
constexpr int32_t SUB_ACERCA = 21, SUB_LIBERA = 22;
constexpr int32_t TICKS_JUNTO = 69;
constexpr int32_t MSG_LIBERAR = 146;
constexpr uint32_t PEDIDO_LIBERAR = 146;
constexpr uint32_t COND_INCONSCIENTE = 0x100000, COND_ATADO = 0x8000000, COND_ATURDIDO = 0x40000000;
constexpr uint32_t EST_LIBERANDOLE = 0x4000000;
constexpr uint32_t COND_APUNTA = 0x400;
constexpr int32_t TICKS_IGNORADO = 750;

bool Impedido(const CBicho* b) {
    return b && (b->GetFlags(1) & (COND_INCONSCIENTE | COND_ATADO | COND_ATURDIDO));
}

float Radio(const CBicho* b) {
    CForma* f = b->GetVolumenColision();
    // A creature without a collision volume counts as a point of radius 0.
    return f ? f->GetRadio() : 0.0f;
}

// Within reach: the centres nearer than both radii and 7 units.
bool AlLado(const CBicho* a, const CBicho* b) {
    // With radii of 3 and 3 the reach is 13: an offset of (5, 12) gives 169 against 169 and is
    // just out of reach. Height is ignored.
    const float r = Radio(a) + Radio(b) + 7.0f;
    const float* p = a->GetPosicion();
    const float* q = b->GetPosicion();
    const float dx = p[0] - q[0], dy = p[1] - q[1];
    return IsMismoEscenario(a, b) && dx * dx + dy * dy < r * r;
}

} // namespace

int32_t CActividadesSoldado::StartLiberar(const CRegistroEstimulo& companero) {
    const CRegistroEstimulo c = companero;
    // Leaves with 1 before m_c is touched, so a record without a creature does not overwrite the
    // stored one.
    if (!c.bicho.Get()) return 1;
    m_c.companero = c;
    if (IniciaCombate(0, ACT_LIBERAR)) return 0;
    m_c.liberando = 0;
    TrazaCombate("va a liberar a %s", c.bicho.Get()->GetNombre());
    AcercaLiberar();
    return 0;
}

void CActividadesSoldado::AcercaLiberar() {
    CBicho* yo = m_s.m_pBicho;
    CBicho* otro = m_c.companero.bicho.Get();
    if (!otro) {
        m_s.RestoreActividad();
        return;
    }
    if (!AlLado(yo, otro)) {
        yo->m_actividadVisible &= ~COND_APUNTA;
        m_s.SetEstado(SUB_ACERCA);
        if (m_s.m_pGestor) m_s.m_pGestor->RunIrAPuntoManejo(otro, 5.5f, 1, 0, 2, 6, 75);
        m_c.caminandoALiberar = 1;
        return;
    }
    if (IsBichoDelante(yo, otro, 5.0f)) {
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        Libera();
        return;
    }
    yo->m_actividadVisible &= ~COND_APUNTA;
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.SetEstado(SUB_ACERCA);
    // With 0 here UpdateLiberar reads the state of the view instead of that of the walk.
    m_c.caminandoALiberar = 0;
    if (IsMismoEscenario(yo, otro)) {
        m_c.companero.SetBicho(otro);
        // The view receives the address of the member record, which outlives this call; a local
        // copy would not.
        m_s.m_vista.FollowEstimulo(&m_c.companero, PEDIDO_LIBERAR);
    } else {
        m_s.RestoreActividad();
    }
}

void CActividadesSoldado::Libera() {
    CBicho* yo = m_s.m_pBicho;
    CBicho* otro = m_c.companero.bicho.Get();
    if (!otro) {
        m_s.RestoreActividad();
        return;
    }
    const float* p = otro->GetPosicion();
    const float* q = m_c.companero.posBicho;
    const float dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
    // He gives up once the comrade is 10 units or more from the recorded place, height included:
    // an offset of (6, 8, 0) gives exactly 100 and ends it.
    if (dx * dx + dy * dy + dz * dz >= 100.0f) {
        TrazaCombate("su companero se ha movido");
        m_s.RestoreActividad();
        return;
    }
    yo->m_actividadVisible &= ~COND_APUNTA;
    m_s.SetEstado(SUB_LIBERA);
    yo->SetMotorAutomatico(false);
    // The bit is claimed only when free. If another soldier holds it, liberando stays 0 and
    // neither this method nor UpdateLiberar sends the release message.
    if (!(otro->GetFlags(11) & EST_LIBERANDOLE)) {
        otro->Flags(11) |= EST_LIBERANDOLE;
        m_c.liberando = 1;
    }
    m_c.ticksLiberar = TICKS_JUNTO;
    // A tied comrade gets the message now, as the animation starts, and the wait becomes the
    // animation's length. One who is unconscious or stunned gets it when the wait ends.
    if (m_c.liberando && (otro->GetFlags(1) & COND_ATADO)) {
        PlayPropia("LIBERAR");
        if (m_s.m_animPropia >= 0) m_c.ticksLiberar = yo->GetNumFrames(m_s.m_animPropia);
        otro->RecibeMensaje(MSG_LIBERAR, yo);
        TrazaCombate("desata a %s", otro->GetNombre());
    } else {
        TrazaCombate("espera junto a %s", otro->GetNombre());
    }
}

void CActividadesSoldado::ExitLiberar() {
    m_s.m_pBicho->m_actividadVisible &= ~COND_APUNTA;
    if (m_c.liberando) {
        m_c.liberando = 0;
        // Must come before the record is cleared below, since the comrade is found through it.
        if (CBicho* otro = m_c.companero.bicho.Get()) otro->Flags(11) &= ~EST_LIBERANDOLE;
    }
    m_c.companero.Clear();
    if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
}

void CActividadesSoldado::UpdateLiberar() {
    if (m_s.ReactPercepcion(1)) return;
    CBicho* otro = m_c.companero.bicho.Get();
    if (!otro) {
        TrazaCombate("su companero ya no esta");
        m_s.RestoreActividad();
        return;
    }
    CBicho* yo = m_s.m_pBicho;
    if (m_s.m_subestado == SUB_ACERCA && m_c.caminandoALiberar) {
        const int32_t e = EstadoMov();
        if (e == GESTOR_EN_MARCHA) {
            if (!Impedido(otro)) {
                if (m_s.m_pGestor) m_s.m_pGestor->Stop();
                Libera();
            }
        } else if (e == GESTOR_CUMPLIDO) {
            m_c.caminandoALiberar = 0;
            if (IsMismoEscenario(yo, otro)) {
                m_c.companero.SetBicho(otro);
                m_s.m_vista.FollowEstimulo(&m_c.companero, PEDIDO_LIBERAR);
            } else {
                m_s.RestoreActividad();
            }
        } else if (e == GESTOR_FALLADO) {
            // An unreachable comrade goes on the temporary ignore list before the old activity
            // returns.
            if (m_s.m_pSentidos) m_s.m_pSentidos->AddIgnoradoTemporal(otro, TICKS_IGNORADO);
            TrazaCombate("no llega hasta su companero");
            m_s.RestoreActividad();
        }
        return;
    }
    if (m_s.m_subestado == SUB_ACERCA) {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        // State 1 of the view leads to the release and state 2 drops it; with other values he
        // keeps waiting.
        if (clase == 1)
            Libera();
        else if (clase == 2)
            m_s.RestoreActividad();
        return;
    }
    if (m_s.m_subestado == SUB_LIBERA) {
        // The second test lets the step that reaches 0 go on: from 69, 68 calls return here and
        // the 69th finishes. A count of 0 finishes on the first call.
        if (m_c.ticksLiberar > 0) --m_c.ticksLiberar;
        if (m_c.ticksLiberar > 0) return;
        // The condition is read again at the end, so a comrade who came round during the wait gets
        // no message.
        if (m_c.liberando && (otro->GetFlags(1) & (COND_INCONSCIENTE | COND_ATURDIDO)))
            otro->RecibeMensaje(MSG_LIBERAR, yo);
        TrazaCombate("ha liberado a %s", otro->GetNombre());
        m_s.RestoreActividad();
        return;
    }
    m_s.RestoreActividad();
}
