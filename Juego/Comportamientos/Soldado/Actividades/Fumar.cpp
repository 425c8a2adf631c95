// Activity 27: smoking. A cigarette lying about is reserved (message 165), walked to, looked at for
// "TIEMPO_TABACO" ticks, picked up ("COGER") and smoked in three phases; one he carries is smoked at
// once. Phase 2 lasts "TIEMPO_FUMANDO_PITILLO" ticks, or what a script's total leaves of it. A cigarette
// he did not carry is released (166) when the activity ends.
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"

#include <string>

namespace {

// Takes the soldier from finding a cigarette to finishing it. StartFumar works out the smoking
// time, turns down a cigarette that belongs to another, and enters either the walk (87) or, for
// his own, the smoking itself (90); UpdateFumar carries him through 87, 88, 89 and 90.
// m_ocio.cuenta is one countdown loaded afresh for the steps that wait, while cuenta2 times the
// moment of picking up. bPitilloPropio remembers whether a reservation was made, and ExitFumar
// goes by it.
constexpr int32_t SUB_VA_A_PITILLO = 87, SUB_MIRA_PITILLO = 88, SUB_COGE_PITILLO = 89, SUB_FUMA = 90;
constexpr int32_t MSG_RESERVA = 165, MSG_LIBERA = 166;
constexpr int32_t TIPO_TABACO_VISTO = 43;

// The three phases by posture: plain, kneeling ("_ARROD"), lying ("_TUMB"); -1 for other postures.
int32_t AnimFase(int32_t fase, int32_t postura) {
    static const char* const base[3] = {"FUMAR_PRINCIPIO", "FUMAR_MITAD", "FUMAR_FINAL"};
    // -2 marks a name not looked up yet, as distinct from the -1 returned when there is no
    // animation. The table is static, so a name is looked up once for all soldiers: phase 2
    // kneeling fills indices[1][1] from "FUMAR_MITAD_ARROD".
    static int32_t indices[3][3] = {{-2, -2, -2}, {-2, -2, -2}, {-2, -2, -2}};
    const int32_t v = postura == 0 ? 0 : postura == 1 ? 1 : (postura == 2 || postura == 4) ? 2 : -1;
    if (v < 0 || fase < 1 || fase > 3) return -1;
    int32_t& i = indices[fase - 1][v];
    if (i == -2) {
        std::string n = base[fase - 1];
        if (v == 1) n += "_ARROD";
        if (v == 2) n += "_TUMB";
        i = IndexOfAnimacion(n.c_str());
    }
    return i;
}

int32_t AnimCoger() {
    static const int32_t a = IndexOfAnimacion("COGER");
    return a;
}

CBicho* Fumador(CBicho* pitillo) {
    // The type is tested before the cast, because GetDatosTipo gives tobacco data only for a
    // tobacco object.
    if (!pitillo || pitillo->GetTipoObjeto() != TPB_TABACO) return nullptr;
    const auto* d = static_cast<const CDatosTabaco*>(pitillo->GetDatosTipo());
    return d ? d->fumador : nullptr;
}


} // namespace

int32_t CActividadesSoldado::StartFumar(CBicho* pitillo, int32_t total, bool sigueScript) {
    CBicho* yo = m_s.m_pBicho;
    const int32_t postura = m_s.m_postura.GetModo();
    auto frames = [&](int32_t fase) {
        const int32_t a = AnimFase(fase, postura);
        return a >= 0 ? m_s.m_reproductor.GetNumFrames(a) : -1;
    };
    static int32_t iFumando = -2;
    // A negative total means no script set one, and the parameter is used, 250 by default.
    // Otherwise phase 2 gets what the two ends leave: a total of 400 with phases of 60 and 90
    // frames gives 250, and a total of 100 would give -50, which becomes 0.
    int32_t tiempo = total < 0 ? TicksParametro("TIEMPO_FUMANDO_PITILLO", &iFumando, 250) : total - frames(3) - frames(1);
    if (tiempo < 0) tiempo = 0;
    m_ocio.tiempoFumando = tiempo;
    m_ocio.tiempoPendiente = total;
    m_ocio.bSigueScript = sigueScript ? 1 : 0;
    m_ocio.bPitilloPropio = 0;
    if (!pitillo) {
        Traza("no hay pitillo");
        m_s.RestoreActividad();
        return 0;
    }
    const bool mio = pitillo->GetPortador() == yo;
    if (!mio) {
        if (!m_s.PuedeMoverse()) {
            // Tied to his place he does not go for it: the sight of cigarettes stays quiet a while.
            if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(TIPO_TABACO_VISTO, 3000);
            return m_s.StartReaccion(ACT_ENCOGERSE);
        }
        // A cigarette can be another's without being carried, through the smoker kept in its data,
        // so both are checked.
        CBicho* otro = Fumador(pitillo);
        if ((otro && otro != yo) || (pitillo->GetPortador() && pitillo->GetPortador() != yo)) {
            plat::Traza("Soldado %s: el pitillo %s ya es de otro", yo->GetNombre(), pitillo->GetNombre());
            m_s.RestoreActividad();
            return 0;
        }
    }
    if (AplazaOcio(0, ACT_FUMAR)) {
        // The clean-up of what he was doing may have cleared the record: the pending start reads it.
        m_ocio.pitillo.Set(pitillo);
        m_ocio.tiempoPendiente = total;
        m_ocio.bSigueScript = sigueScript ? 1 : 0;
        return 0;
    }
    m_s.EnterActividad(ACT_FUMAR, 0);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_ocio.pitillo.Set(pitillo);
    if (mio) {
        // Keeps ExitFumar from sending a release for something that was never reserved.
        m_ocio.bPitilloPropio = 1;
        m_s.SetEstado(SUB_FUMA);
        m_ocio.fase = 1;
        PlayAnimOcio(AnimFase(1, postura));
        if (m_s.m_animPropia >= 0) m_ocio.cuenta = m_s.m_reproductor.GetNumFrames(m_s.m_animPropia);
        plat::Traza("Soldado %s: modo 2 actividad 27: se fuma su pitillo %s", yo->GetNombre(), pitillo->GetNombre());
        return 0;
    }
    // Sent only once the activity has been entered, so a start that is refused or put off reserves
    // nothing.
    pitillo->RecibeMensaje(MSG_RESERVA, yo);
    m_s.SetEstado(SUB_VA_A_PITILLO);
    m_s.SetIndicadorTemporal(3, 25);
    if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
    if (m_s.m_pGestor)
        m_s.m_pGestor->RunIrAPosicion(pitillo->GetPosicion(), pitillo->GetSector(), 3.0f, 0, 0, 0, 6, 75);
    plat::Traza("Soldado %s: modo 2 actividad 27: va por el pitillo %s", yo->GetNombre(), pitillo->GetNombre());
    return 0;
}

void CActividadesSoldado::UpdateFumar() {
    if (m_s.ReactPercepcion(0)) return;
    CBicho* yo = m_s.m_pBicho;
    // Looked up again on each update, since the cigarette can vanish during any of the steps.
    CBicho* pitillo = EnMundo(m_ocio.pitillo.Get());
    if (!pitillo) {
        Traza("el pitillo ha desaparecido");
        m_s.RestoreActividad();
        return;
    }
    const int32_t postura = m_s.m_postura.GetModo();
    auto libre = [&] { return !pitillo->GetPortador(); };
    switch (m_s.m_subestado) {
    case SUB_VA_A_PITILLO: {
        const int32_t g = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        if (g == GESTOR_CUMPLIDO) {
            // Arriving is not enough: the cigarette may have been picked up or moved during the
            // walk, so it must still be loose and within reach.
            if (libre() && EnAlcanceManejo(yo, pitillo)) {
                m_s.ClearIndicador();
                m_s.SetEstado(SUB_MIRA_PITILLO);
                static int32_t iTabaco = -2;
                m_ocio.cuenta = TicksParametro("TIEMPO_TABACO", &iTabaco, 50);
                Traza("mira el pitillo");
            } else {
                Traza("el pitillo ya no esta donde iba");
                m_s.RestoreActividad();
            }
        } else if (g == GESTOR_FALLADO) {
            // Quiets the sight of tobacco for a while, so that a cigarette he cannot reach does
            // not send him off again at once.
            if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(TIPO_TABACO_VISTO, 1000);
            Traza("no llega al pitillo");
            m_s.RestoreActividad();
        }
        return;
    }
    case SUB_MIRA_PITILLO:
        if (m_ocio.cuenta > 0) {
            m_ocio.cuenta--;
            return;
        }
        // Someone may have taken it while he looked, and he needs room to carry it.
        if (!libre() || !yo->CabeItem(pitillo)) {
            Traza("no puede coger el pitillo");
            m_s.RestoreActividad();
            return;
        }
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_s.SetEstado(SUB_COGE_PITILLO);
        PlayAnimOcio(AnimCoger());
        m_ocio.cuenta = m_s.m_animPropia >= 0 ? m_s.m_reproductor.GetNumFrames(m_s.m_animPropia) : 0;
        // The animation's time mark says when the cigarette passes to him. Without an animation it
        // is 0, and he takes it on the next update.
        m_ocio.cuenta2 = m_s.m_animPropia >= 0 ? m_s.m_reproductor.GetMarcaTiempo(m_s.m_animPropia, nullptr) : 0;
        // -1 is kept for "already tried", so a negative mark has to become 0 or the picking up
        // would be skipped.
        if (m_ocio.cuenta2 < 0) m_ocio.cuenta2 = 0;
        return;
    case SUB_COGE_PITILLO:
        // Counts down, tries once at 0, then rests at -1. With a mark of 12 and a length of 30,
        // twelve updates count, the thirteenth picks it up, and the thirty-first moves on to
        // smoking.
        if (m_ocio.cuenta2 > 0) {
            m_ocio.cuenta2--;
        } else if (m_ocio.cuenta2 == 0) {
            m_ocio.cuenta2 = -1;
            if (libre() && yo->CabeItem(pitillo)) {
                yo->AddItem(pitillo, false, -1, -1);
                Traza("coge el pitillo");
            }
        }
        if (m_ocio.cuenta > 0) {
            m_ocio.cuenta--;
            return;
        }
        // Looks at who carries it now, which covers both a failed attempt and a cigarette lost
        // before the animation ended.
        if (pitillo->GetPortador() != yo) {
            Traza("se ha quedado sin pitillo");
            m_s.RestoreActividad();
            return;
        }
        m_s.StopAnimacionPropia();
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_s.SetEstado(SUB_FUMA);
        m_ocio.fase = 1;
        PlayAnimOcio(AnimFase(1, postura));
        if (m_s.m_animPropia >= 0) m_ocio.cuenta = m_s.m_reproductor.GetNumFrames(m_s.m_animPropia);
        return;
    case SUB_FUMA:
        // Counts before testing, so a count of 250 moves on at the 250th update, and a phase given
        // 0 still lasts one update.
        if (m_ocio.cuenta > 0) m_ocio.cuenta--;
        if (m_ocio.cuenta > 0) return;
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        if (m_ocio.fase == 1) {
            m_ocio.fase = 2;
            PlayAnimOcio(AnimFase(2, postura));
            // Phase 2 lasts the time worked out in StartFumar, not the length of its animation.
            m_ocio.cuenta = m_ocio.tiempoFumando;
            Traza("fuma");
        } else if (m_ocio.fase == 2) {
            m_ocio.fase = 3;
            PlayAnimOcio(AnimFase(3, postura));
            m_ocio.cuenta = m_s.m_animPropia >= 0 ? m_s.m_reproductor.GetNumFrames(m_s.m_animPropia) : 0;
        } else {
            m_ocio.fase = 0;
            Traza("acaba el pitillo");
            // A script that asked for the smoke goes on to its next order; otherwise he returns to
            // his routine.
            if (m_ocio.bSigueScript)
                m_s.m_pOrdenes->Siguiente();
            else
                m_s.RestoreActividad();
        }
        return;
    default:
        m_s.RestoreActividad();
        return;
    }
}

void CActividadesSoldado::ExitFumar() {
    // Only the walk still has its indicator; reaching the cigarette has already cleared it.
    if (m_s.m_subestado == SUB_VA_A_PITILLO) m_s.ClearIndicador();
    if ((m_s.m_subestado == SUB_COGE_PITILLO || m_s.m_subestado == SUB_FUMA) && m_s.m_animPropia >= 0)
        m_s.StopAnimacionPropia();
    // Sent even after he has picked the cigarette up, since the flag tells how he came by it, not
    // who carries it now. It must come before the reference is emptied below.
    if (!m_ocio.bPitilloPropio)
        if (CBicho* p = m_ocio.pitillo.Get()) p->RecibeMensaje(MSG_LIBERA, m_s.m_pBicho);
    m_ocio.pitillo.Set(nullptr);
    m_ocio.fase = 0;
}
