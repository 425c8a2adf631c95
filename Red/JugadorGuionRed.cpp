// The harness's scripted player and its perturbation.
#include "Red/JugadorGuionRed.h"

#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"

#include "Juego/Comportamientos/Componentes/MarcasMuerteRed.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"

#include <cmath>

// One instance, built on the first call, holds the settings and progress for every caller.
CJugadorGuionRed& GetJugadorGuionRed() {
    static CJugadorGuionRed jugador;
    return jugador;
}

// The perturbation, the requests and the attack run before the test of m_activo, so each works
// without the scripted walk being switched on. Without a mission or a world nothing happens.
void CJugadorGuionRed::TrasTick() {
    CMision* mision = g_pMision;
    CMundo* mundo = GetMundo();
    if (!mision || !mundo) return;
    const int32_t tick = mision->GetTicks();
    if (tick == m_tickPerturba) {
        // Only this machine's world changes: the unit stands one unit further east.
        if (CBicho* b = mundo->GetManejable(0)) {
            float p[3] = {b->GetPosicion()[0] + 1.0f, b->GetPosicion()[1], b->GetPosicion()[2]};
            b->SetPosicion(p, b->GetSector(), b->GetAngulo());
            plat::Traza("Red: mundo perturbado a proposito en el tick %d", tick);
        }
    }
    if (m_peticiones) {
        CPartidaRed& partida = GetPartidaRed();
        if (!m_host && tick == 300) partida.PideSalvar();
        // After the load the ticks run from the save's again: each request goes once.
        if (m_host && tick == 600 && !m_cargada) {
            m_cargada = true;
            partida.PideCargar();
        }
        if (m_host && tick == 900 && !m_pausada) {
            m_pausada = true;
            partida.PidePausa();
        }
    }
    if (m_guardaAlCaer) GuardaAlCaer(tick);
    if (m_ataque && m_host) Ataca(tick);
    // The remainder is defined because m_cada starts at 40 and Activa replaces a zero or negative
    // interval with 40.
    if (!m_activo || tick % m_cada != 0) return;
    const CPropietariosRed& p = GetPropietariosRed();
    const int32_t propio = p.GetIndiceJugador(p.GetJugadorLocal());
    CBicho* b = mundo->GetManejable(propio);
    // A player who does not own his slot's unit (a crowd game) walks the first unit he owns.
    const int32_t local = p.GetJugadorLocal();
    // The slot's unit is kept when its owner is the local player or the game is not networked. If
    // the search finds no owned unit, b also stays the slot's unit.
    if (p.IsRed() && p.GetPropietarioPorIndice(propio) != local)
        for (int32_t i = 0; i < mundo->GetNumManejables(); ++i)
            if (p.GetPropietarioPorIndice(i) == local) {
                b = mundo->GetManejable(i);
                break;
            }
    if (!b) return;
    // A point within 120 units of where the unit stands, on a sector of its scenario.
    for (int intento = 0; intento < 8; ++intento) {
        // The unsigned multiplication wraps at 32 bits, so a given seed repeats the same sequence.
        // Failed tries advance it too.
        m_estado = m_estado * 214013u + 2531011u;
        // The remainder runs from 0 to 240 and the offset from -120 to 120 on each axis; a
        // remainder of 200 gives 80. The conversion to signed comes before the subtraction, as an
        // unsigned one would wrap below zero.
        const float dx = float(int32_t((m_estado >> 16) % 241) - 120);
        m_estado = m_estado * 214013u + 2531011u;
        const float dy = float(int32_t((m_estado >> 16) % 241) - 120);
        float q[3] = {b->GetPosicion()[0] + dx, b->GetPosicion()[1] + dy, 0.0f};
        CSector* s = mundo->GetSectorBajo(b->GetEscenario(), q);
        if (!s) continue;
        q[2] = mundo->GetAlturaPlano(s, q[0], q[1]);
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        o.Correr = uint8_t(m_estado >> 30 & 1);
        o.SetPunto(0, {q[0], q[1], q[2]});
        o.SetRef(3, s);
        mision->AddOrden(b, o);
        return;
    }
}

// The first fall found fixes m_tickCaida, which ends the search for good and starts both requests.
// With a fall at tick 250, the joining machine asks for its save at once and the host for the load
// from tick 350. m_cargada is shared with the timed requests of TrasTick, so a load asked for
// there rules out this one.
void CJugadorGuionRed::GuardaAlCaer(int32_t tick) {
    CMundo* mundo = GetMundo();
    for (int32_t i = 0; m_tickCaida < 0 && i < mundo->GetNumManejables(); ++i)
        if (const CBicho* u = mundo->GetManejable(i);
            u && (u->GetFlags(11) & marcas_muerte_red::ESTADO_CAIDO_RED)) {
            m_tickCaida = tick;
            plat::Traza("Red: %s cae en el tick %d", u->GetNombre(), tick);
        }
    if (m_tickCaida < 0) return;
    CPartidaRed& partida = GetPartidaRed();
    if (!m_host && !m_guardada) {
        m_guardada = true;
        partida.PideSalvar();
    }
    // After the load the ticks run from the save's again: the load goes once.
    if (m_host && !m_cargada && tick >= m_tickCaida + 100) {
        m_cargada = true;
        partida.PideCargar();
    }
}

namespace {
// Takes null as not alive, which lets Ataca test its search results directly.
bool Vivo(const CBicho* b) {
    return b && b->GetVida() > 0 && !(b->GetFlags(11) & (EST_MUERTO | EST_INACTIVO | EST_INACTIVO2));
}
} // namespace

// Gives at most one order every 20 ticks from tick 40: approach, then draw, then shoot, chosen
// afresh from the current distance.
void CJugadorGuionRed::Ataca(int32_t tick) {
    CMision* mision = g_pMision;
    CMundo* mundo = GetMundo();
    if (!mision || !mundo || tick < 40 || tick % 20 != 0) return;
    const CPropietariosRed& p = GetPropietariosRed();
    const int32_t local = p.GetJugadorLocal();
    CBicho* yo = nullptr;
    CBicho* objetivo = nullptr;
    for (int32_t i = 0; i < mundo->GetNumManejables(); ++i) {
        CBicho* b = mundo->GetManejable(i);
        const int32_t dueno = p.GetPropietarioPorIndice(i);
        // Takes the first unit the local player owns, alive or not, and the first living one of
        // another player. Units whose owner is 0 or negative are passed over.
        if (dueno == local && !yo) yo = b;
        else if (dueno > 0 && dueno != local && Vivo(b) && !objetivo) objetivo = b;
    }
    // Reached once no other player has a living unit, which is how the fight moves on to the
    // sentry.
    if (!objetivo) objetivo = mundo->FindBicho("CENTINELA");
    if (!Vivo(yo) || !Vivo(objetivo)) return;
    const float* a = yo->GetPosicion();
    const float* o = objetivo->GetPosicion();
    const float dx = o[0] - a[0], dy = o[1] - a[1];
    const float d = std::sqrt(dx * dx + dy * dy);
    COrdenBicho orden;
    if (d > 90.0f) {
        // Up to 50 units short of the target, on the way to it.
        float q[3] = {o[0] - dx * 50.0f / d, o[1] - dy * 50.0f / d, 0.0f};
        // The division is sound because d is above 90 here. At a distance of 200 the point lies
        // 150 units along the way, inside the 90 that the pistol branches need.
        CSector* s = mundo->GetSectorBajo(yo->GetEscenario(), q);
        if (!s) return;
        q[2] = mundo->GetAlturaPlano(s, q[0], q[1]);
        orden.Verbo = V_VETE_A_PUNTO;
        orden.SetPunto(0, {q[0], q[1], q[2]});
        orden.SetRef(3, s);
        // Walking clears the flag, so the next time in range begins by drawing the pistol again.
        m_desenfundada = false;
        plat::Traza("Red: el jugador del guion va hacia %s", objetivo->GetNombre());
    } else if (!m_desenfundada) {
        orden.Verbo = V_DESENFUNDA_PISTOLA;
        m_desenfundada = true;
    } else {
        orden.Verbo = V_DISPARA_PISTOLA_A_BICHO;
        orden.SetRef(0, objetivo);
        plat::Traza("Red: el jugador del guion dispara a %s (vida %d)", objetivo->GetNombre(), objetivo->GetVida());
    }
    mision->AddOrden(yo, orden);
}

void CJugadorGuionRed::Frame() {
    CPartidaRed& partida = GetPartidaRed();
    if (!m_peticiones || !m_host || partida.GetEstadoJuego() != CPartidaRed::JUEGO_PAUSADO) return;
    // Counts frames spent paused, and the equality sends the request once, on the fiftieth. The
    // counter is not reset, so a later pause is not ended from here.
    if (++m_framesPausa == 50) partida.PidePausa();
}
