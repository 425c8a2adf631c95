// Activity 35: a bottle. One lying about is reserved (its bit 0x40 hides it from the other soldiers),
// walked to, looked at for 50 ticks and picked up ("COGER"); the soldier keeps it and drinks it later,
// when his routine offers it (message 241). Drinking ("BEBER_BOTELLA") makes him drunk for 150 ticks,
// or knocks him out when the bottle was drugged, and uses the bottle up.
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"

namespace {

constexpr int32_t SUB_VA_A_BOTELLA = 121, SUB_MIRA_BOTELLA = 122, SUB_COGE_BOTELLA = 123, SUB_BEBE = 124;
constexpr uint32_t BOTELLA_RESERVADA = 0x40;
constexpr int32_t TIPO_BOTELLA_VISTA = 42;
constexpr int32_t TICKS_MIRA_BOTELLA = 50;
constexpr int32_t TICKS_EFECTO = 150;

// The three indices are looked up once, on the first call, and kept. Posture 4 shares the third
// animation with posture 2; a posture without one gives -1, which EntraBotella turns into a length
// of 0.
int32_t AnimBeber(int32_t postura) {
    static const int32_t a[3] = {IndexOfAnimacion("BEBER_BOTELLA"), IndexOfAnimacion("BEBER_BOTELLA_ARROD"),
                                 IndexOfAnimacion("BEBER_BOTELLA_TUMB")};
    return postura == 0 ? a[0] : postura == 1 ? a[1] : (postura == 2 || postura == 4) ? a[2] : -1;
}


} // namespace

int32_t CActividadesSoldado::StartBeberBotella(const CRegistroEstimulo& e) {
    if (AplazaOcio(0, ACT_BEBER, [&] { m_ocio.botella = e; })) return 0;
    m_s.EnterActividad(ACT_BEBER, 0);
    EntraBotella(SUB_VA_A_BOTELLA, false);
    return 0;
}

// Leaves the current step when dejar is true, then enters sub; a sub of 0 only leaves. The undoing
// has to come first, since it goes by m_subestado, which SetEstado then overwrites. The bottle can
// be null here, so each use of it is guarded.
void CActividadesSoldado::EntraBotella(int32_t sub, bool dejar) {
    CBicho* yo = m_s.m_pBicho;
    CBicho* botella = GetBichoEstimulo(m_ocio.botella);
    if (dejar) {
        switch (m_s.m_subestado) {
        case SUB_VA_A_BOTELLA:
            if (m_s.m_pGestor) m_s.m_pGestor->Stop();
            m_s.ClearIndicador();
            m_s.m_vista.ResetVista();
            break;
        case SUB_BEBE:
            if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
            break;
        case SUB_COGE_BOTELLA:
            if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
            break;
        default:
            break;
        }
        // A bottle he leaves without taking it is free for the others again.
        if (botella && !botella->GetPortador() && m_s.m_subestado >= SUB_VA_A_BOTELLA &&
            m_s.m_subestado <= SUB_BEBE)
            botella->Flags(2) &= ~BOTELLA_RESERVADA;
    }
    if (sub == 0) return;
    m_s.SetEstado(sub);
    switch (sub) {
    case SUB_VA_A_BOTELLA:
        // Tested before the next check, which refuses a carried or reserved bottle and would
        // refuse his own as well: one already in his inventory is drunk without a walk.
        if (botella && botella->GetPortador() == yo) {
            EntraBotella(SUB_BEBE, false);
            return;
        }
        if (!botella || (botella->GetFlags(2) & BOTELLA_RESERVADA) || botella->GetPortador()) {
            Traza("la botella ya es de otro");
            m_s.RestoreActividad();
            return;
        }
        m_s.SetIndicadorTemporal(3, 50);
        if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
        if (m_s.m_pGestor)
            m_s.m_pGestor->RunIrAPosicion(botella->GetPosicion(), botella->GetSector(), 3.0f, 0, 0, 0, 6, 75);
        // Comes after the test above has found the bit clear, so he does not take over another
        // soldier's reservation.
        botella->Flags(2) |= BOTELLA_RESERVADA;
        plat::Traza("Soldado %s: modo 2 actividad 35: va por la botella %s", yo->GetNombre(), botella->GetNombre());
        return;
    case SUB_MIRA_BOTELLA:
        m_s.m_vista.ResetVista();
        m_ocio.cuenta = TICKS_MIRA_BOTELLA;
        Traza("mira la botella");
        return;
    case SUB_COGE_BOTELLA: {
        const int32_t a = IndexOfAnimacion("COGER");
        PlayAnimOcio(a);
        // An unknown animation gives -1 and both counts 0, so the first update tries to take the
        // bottle and ends the activity in the same tick.
        m_ocio.cuenta = a >= 0 ? m_s.m_reproductor.GetNumFrames(a) : 0;
        m_ocio.cuenta2 = a >= 0 ? m_s.m_reproductor.GetMarcaTiempo(a, nullptr) : 0;
        // A negative mark becomes 0 because the update lowers the count only while it is positive
        // and takes the bottle only at exactly 0; at -1 he would play the animation and take
        // nothing.
        if (m_ocio.cuenta2 < 0) m_ocio.cuenta2 = 0;
        return;
    }
    case SUB_BEBE: {
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        const int32_t a = AnimBeber(m_s.m_postura.GetModo());
        PlayAnimOcio(a);
        m_ocio.cuenta = a >= 0 ? m_s.m_reproductor.GetNumFrames(a) : 0;
        plat::Traza("Soldado %s: modo 2 actividad 35: bebe de %s", yo->GetNombre(),
                    botella ? botella->GetNombre() : "-");
        return;
    }
    default:
        return;
    }
}

// Perceptions come first and can end the tick; then a bottle no longer in the world ends the
// activity, so the substates can use it without a null test.
void CActividadesSoldado::UpdateBeberBotella() {
    if (m_s.ReactPercepcion(1)) return;
    CBicho* yo = m_s.m_pBicho;
    CBicho* botella = EnMundo(GetBichoEstimulo(m_ocio.botella));
    if (!botella) {
        Traza("la botella ha desaparecido");
        m_s.RestoreActividad();
        return;
    }
    auto libre = [&] { return !botella->GetPortador(); };
    switch (m_s.m_subestado) {
    case SUB_VA_A_BOTELLA: {
        const int32_t g = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        // The variable g keeps the value read before Stop, so a walk cut short within reach still
        // passes the next test. Reach is checked again there, because a walk that ended by itself
        // may have led to a place the bottle has left.
        if (g == GESTOR_EN_MARCHA) {
            if (!EnAlcanceManejo(yo, botella)) return;
            if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        }
        if (g == GESTOR_EN_MARCHA || g == GESTOR_CUMPLIDO) {
            if (libre() && EnAlcanceManejo(yo, botella)) {
                EntraBotella(SUB_MIRA_BOTELLA, true);
            } else {
                Traza("la botella ya no esta donde iba");
                m_s.RestoreActividad();
            }
        } else if (g == GESTOR_FALLADO) {
            botella->Flags(2) &= ~BOTELLA_RESERVADA;
            if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(TIPO_BOTELLA_VISTA, 1000);
            Traza("no llega a la botella");
            m_s.RestoreActividad();
        }
        return;
    }
    case SUB_MIRA_BOTELLA:
        // The count of 50 runs out on the fiftieth update: forty-nine return with 49 to 1 left,
        // the fiftieth reaches 0 and goes on.
        if (m_ocio.cuenta > 0) m_ocio.cuenta--;
        if (m_ocio.cuenta > 0) return;
        if (libre() && yo->CabeItem(botella) && EnAlcanceManejo(yo, botella)) {
            EntraBotella(SUB_COGE_BOTELLA, true);
        } else {
            Traza("no puede coger la botella");
            m_s.RestoreActividad();
        }
        return;
    case SUB_COGE_BOTELLA:
        if (m_ocio.cuenta > 0) m_ocio.cuenta--;
        if (m_ocio.cuenta2 > 0) m_ocio.cuenta2--;
        // With 20 frames and a mark of 8, the bottle is taken on the eighth update and the
        // activity ends on the twentieth. If he cannot take it at the mark he tries again on each
        // later tick; once it has a carrier, libre keeps him from taking it twice.
        if (m_ocio.cuenta2 == 0 && libre() && EnAlcanceManejo(yo, botella) && yo->CabeItem(botella)) {
            m_s.m_flags |= FL_TIENE_BOTELLA;
            static int32_t iBeber = -2;
            m_ocio.cuentaBeber = TicksParametro("TICKS_HASTA_BEBER_DE_LA_BOTELLA", &iBeber, 1000);
            // It stays reserved in his pocket: no soldier's sight takes a carried bottle for one to fetch.
            CogeObjeto(botella);
            Traza("se guarda la botella");
        }
        if (m_ocio.cuenta == 0) m_s.RestoreActividad();
        return;
    case SUB_BEBE: {
        if (m_ocio.cuenta > 0) m_ocio.cuenta--;
        if (m_ocio.cuenta > 0) return;
        // The kind is read while the bottle is still in the world, since the choice between the
        // two effects comes after its removal.
        const bool narcotizada = botella->GetTipoObjeto() == TPB_BOTELLA_NARCOTIZADA;
        // The carrier gives the bottle up before the world removes it, so that his inventory is
        // not left holding a removed object.
        if (CBicho* portador = botella->GetPortador()) portador->RemoveItem(botella);
        if (CMundo* mundo = GetMundo()) mundo->RemoveBicho(botella);
        m_ocio.botella.Clear();
        if (narcotizada) {
            Traza("la botella estaba narcotizada: cae");
            m_s.m_flags |= FL_NARCOTIZADO;
            StartAtontado(TICKS_EFECTO);
        } else {
            Traza("se emborracha");
            StartTambaleo(TICKS_EFECTO);
        }
        return;
    }
    default:
        m_s.RestoreActividad();
        return;
    }
}
