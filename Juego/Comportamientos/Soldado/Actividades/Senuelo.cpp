// Activity 18: the soldier heard a decoy. The first time he says "AL04"; he turns to the noise, walks
// past it, waits, walks up to it and searches; from the third decoy on he also kicks it and stops
// heeding decoys. Activity 8: checking a position, walking slowly to it (or to a second one) while
// looking at it, then looking around.
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Comportamientos/Soldado/Actividades/ParametrosCombate.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int32_t SUB_GIRA = 66, SUB_A_ESPERA = 67, SUB_ESPERA = 68, SUB_BUSCA = 69, SUB_PATADA = 70;
constexpr int32_t SUB_A_POSICION = 34, SUB_MIRA_ALREDEDOR = 35;
constexpr uint32_t COND_APUNTA = 0x400;
constexpr uint32_t PEDIDO_PUNTO = 73;
constexpr float DIST_MAS_ALLA = 20.0f;
// Squared, so 10 units. It serves both as "already by the decoy" and as the reach of the kick.
constexpr float DIST2_PATADA = 100.0f;

} // namespace

// Undoes what belongs to the current sub-state, so it has to run before SetEstado replaces it.
// Called afterwards, it would miss the flashing of the wait or leave the automatic motor off after
// the kick.
void CActividadesSoldado::DejaSubEstadoSenuelo() {
    CBicho* yo = m_s.m_pBicho;
    yo->m_actividadVisible &= ~COND_APUNTA;
    if (m_s.m_subestado == SUB_ESPERA) yo->ApagaFlasheo();
    if (m_s.m_subestado == SUB_PATADA) yo->SetMotorAutomatico(true);
}

// Returns 1 when the noise is refused (no sector, or the decoy he is already checking) and 0 when
// it was taken, even if the check is only postponed or is abandoned straight away.
int32_t CActividadesSoldado::StartSenuelo(const CPercepcion& ruido) {
    const CPercepcion r = ruido;
    if (!r.bloqueC.sector) return 1;
    // A decoy that goes on sounding is heard again and again while he checks it: that is the check he is
    // on, not a new one, or he would turn to it afresh for ever and never walk up to it.
    CBicho* fuente = r.bloqueC.fuente.Get();
    // The source must still exist for the noise to count as the same decoy; a noise without one
    // begins a new check.
    if (m_s.m_modo == 2 && m_s.m_actividad == ACT_SENUELO && fuente && fuente == m_c.senuelo.bloqueC.fuente.Get())
        return 1;
    // Stored before the mode change is requested, so the noise is already in place if the activity
    // is postponed.
    m_c.senuelo = r;
    if (const int32_t k = m_s.ExitModo(0)) {
        AplazaCombate(k, ACT_SENUELO);
        return 0;
    }
    CBicho* yo = m_s.m_pBicho;
    m_s.EnterActividad(ACT_SENUELO, 0);
    m_c.posUltimoSenuelo.Set(r.bloqueC.pos, r.bloqueC.sector);
    if (m_c.vecesSenuelo == 0) Habla(Codigo4("AL04"), 0.75f);
    // The voice line above tests the count before this increment. On the third decoy the count
    // goes from 2 to 3, which passes the "> 2" test below and marks decoys as exhausted. The cap
    // stops the count from growing without end.
    if (m_c.vecesSenuelo < CEstadoCombate::MAX_CUENTA) ++m_c.vecesSenuelo;
    if (m_c.vecesSenuelo > 2) m_c.senuelosAgotados = 1;
    m_s.SetIndicadorTemporal(3, 15);
    DejaSubEstadoSenuelo();
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.SetEstado(SUB_GIRA);
    TrazaCombate("oye un senuelo (vez %d)", m_c.vecesSenuelo);
    // With the decoy within the 5 degree limit no turn is needed and the first update can go on to
    // the walk. Otherwise he is asked to look at it, or gives up if it lies in another scenario.
    m_c.senueloDeFrente = IsPuntoDelanteAngBin(yo, r.bloqueC.pos, GetLimiteGrados(5.0f)) ? 1 : 0;
    if (!m_c.senueloDeFrente) {
        if (IsEnMiEscenario(r.bloqueC.pos, r.bloqueC.sector))
            m_s.m_vista.LookAtPos(CLugarPercibido::En(r.bloqueC.pos, r.bloqueC.sector), PEDIDO_PUNTO);
        else
            m_s.RestoreActividad();
    }
    return 0;
}

void CActividadesSoldado::ExitSenuelo() {
    DejaSubEstadoSenuelo();
    m_s.ClearIndicador();
}

// A walk refused at once leaves the manager failed: the sub-state's own tick reads that as it reads a
// walk that fails on the way (by the decoy already, he searches there; elsewhere he gives up).
void CActividadesSoldado::CaminaSenuelo(const float* pos, CSector* sector) {
    if (Corre(pos, sector, false)) TrazaCombate("no puede ir al senuelo");
}

void CActividadesSoldado::UpdateSenuelo() {
    if (m_s.ReactPercepcion(0)) return;
    CBicho* yo = m_s.m_pBicho;
    const CBloqueC& b = m_c.senuelo.bloqueC;
    const int32_t e = EstadoMov();
    switch (m_s.m_subestado) {
    case SUB_GIRA:
        if (!m_c.senueloDeFrente) {
            const int32_t clase = m_s.m_vista.GetTipoEstado();
            // The turn is over when the movement manager has finished or failed, or when the view
            // reports state type 1 or 2. Only the flag changes here; the walk is considered from
            // the next tick on.
            if (e == GESTOR_CUMPLIDO || e == GESTOR_FALLADO || clase == 1 || clase == 2) m_c.senueloDeFrente = 1;
            return;
        }
        // Ticks still left in the counter are run down before he sets off.
        if (m_c.ticksSenuelo < 1) {
            if (m_s.PuedeMoverse()) {
                float p[3];
                CSector* s = nullptr;
                DejaSubEstadoSenuelo();
                m_s.SetEstado(SUB_A_ESPERA);
                // Aims 20 units past the decoy as seen from where he stands. If no such point is
                // found, he walks to the decoy itself.
                if (!PuntoMasAlla(yo->GetPosicion(), b.pos, b.sector, DIST_MAS_ALLA, p, &s)) {
                    std::memcpy(p, b.pos, sizeof p);
                    s = b.sector;
                }
                TrazaCombate("va mas alla del senuelo");
                CaminaSenuelo(p, s);
            } else {
                // A soldier who cannot move does not go on with the check: he sets timer 39 and
                // switches to the cowering activity.
                if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(39, 3000);
                m_s.StartReaccion(ACT_ENCOGERSE);
            }
            return;
        }
        --m_c.ticksSenuelo;
        return;
    case SUB_A_ESPERA:
        if (e == GESTOR_CUMPLIDO) {
            DejaSubEstadoSenuelo();
            m_s.SetEstado(SUB_ESPERA);
            // The wait is loaded on arrival, so the length of the walk does not eat into it.
            m_c.ticksSenuelo = GetParametrosCombate().tiempoSenuelo;
        } else if (e == GESTOR_FALLADO) {
            TrazaCombate("no llega mas alla del senuelo");
            m_s.RestoreActividad();
        }
        return;
    case SUB_ESPERA:
        if (m_c.ticksSenuelo > 0) {
            --m_c.ticksSenuelo;
            return;
        }
        DejaSubEstadoSenuelo();
        m_s.SetEstado(SUB_BUSCA);
        // Splits the search sub-state in two: while this is 0 he is still walking up, and once it
        // is 1 he is searching.
        m_c.enPosicionSenuelo = 0;
        {
            // Up to it: a few units short, on his side.
            float p[3];
            CSector* s = nullptr;
            if (!PuntoMasAlla(yo->GetPosicion(), b.pos, b.sector, -5.0f, p, &s)) {
                std::memcpy(p, b.pos, sizeof p);
                s = b.sector;
            }
            CaminaSenuelo(p, s);
        }
        return;
    case SUB_BUSCA: {
        if (!m_c.enPosicionSenuelo) {
            if (e == GESTOR_CUMPLIDO) {
                m_c.enPosicionSenuelo = 1;
                PlayPropia("BUSCAR");
                m_s.SetIndicadorTemporal(2, -1);
                TrazaCombate("busca junto al senuelo");
            } else if (e == GESTOR_FALLADO) {
                const float* q = yo->GetPosicion();
                // Height is ignored here. Offsets of 6 and 8 give 36 + 64 = 100, which still
                // counts as being by the decoy; anything further ends the activity.
                const float dx = q[0] - b.pos[0], dy = q[1] - b.pos[1];
                // Already by it, there was no walk to make.
                if (dx * dx + dy * dy <= DIST2_PATADA) {
                    m_c.enPosicionSenuelo = 1;
                    PlayPropia("BUSCAR");
                    m_s.SetIndicadorTemporal(2, -1);
                    TrazaCombate("busca junto al senuelo");
                } else {
                    TrazaCombate("no llega al senuelo");
                    m_s.RestoreActividad();
                }
            }
            return;
        }
        // Waits while the search animation is in state 1. If none could be played, m_animPropia is
        // negative and he goes straight on to the decision below.
        if (m_s.m_animPropia >= 0 && m_s.m_reproductor.GetEstado() == 1) return;
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        m_s.ClearIndicador();
        const float* p = yo->GetPosicion();
        const float dx = p[0] - b.pos[0], dy = p[1] - b.pos[1], dz = p[2] - b.pos[2];
        // The kick needs a third or later decoy, a distance of at most 10 units with height
        // included this time, and a source that still exists. If one is lacking, the activity ends
        // here.
        if (m_c.vecesSenuelo > 2 && dx * dx + dy * dy + dz * dz <= DIST2_PATADA && b.fuente.Get()) {
            DejaSubEstadoSenuelo();
            m_s.SetEstado(SUB_PATADA);
            // DejaSubEstadoSenuelo turns the motor on again, but only if it runs while the
            // sub-state is still SUB_PATADA.
            yo->SetMotorAutomatico(false);
            m_s.SetIndicadorTemporal(1, -1);
            PlayPropia("PATADA");
            TrazaCombate("patea el senuelo");
            // Without a kick animation there is nothing to wait for, so the decoy gets its message
            // 5 at once and the activity ends.
            if (m_s.m_animPropia < 0) {
                b.fuente.Get()->RecibeMensaje(5, nullptr);
                m_s.ClearIndicador();
                m_s.RestoreActividad();
            }
        } else {
            m_s.RestoreActividad();
        }
        return;
    }
    case SUB_PATADA: {
        CBicho* senuelo = b.fuente.Get();
        const int32_t anim = m_s.m_animPropia;
        const bool marcas = anim >= 0 && m_s.m_reproductor.TieneMarcas(anim);
        if (anim >= 0 && m_s.m_reproductor.GetEstado() == 1) {
            // An animation with marks delivers the blow on a marked frame while it plays. One
            // without marks delivers it when it ends, in the branch further down, so the two ways
            // never both apply.
            if (marcas && senuelo && m_s.m_reproductor.IsEnMarca(anim, nullptr)) senuelo->RecibeMensaje(5, nullptr);
            return;
        }
        if (!marcas && senuelo) senuelo->RecibeMensaje(5, nullptr);
        if (anim >= 0) m_s.StopAnimacionPropia();
        m_s.ClearIndicador();
        m_s.RestoreActividad();
        return;
    }
    default:
        m_s.RestoreActividad();
        return;
    }
}

// The second position is optional and only a fallback. Returns 1 only when the first position or
// its sector is missing; a soldier who cannot move still yields 0.
int32_t CActividadesSoldado::StartRevisarPos(const float* posA, CSector* sectorA, const float* posB,
                                             CSector* sectorB) {
    if (!posA || !sectorA) return 1;
    CPuntoCombate a, b;
    a.Set(posA, sectorA);
    if (posB) b.Set(posB, sectorB);
    m_c.posRevisar = a;
    m_c.posRevisarAlternativa = b;
    // Both positions are already stored at this point, so a postponed check keeps them.
    if (const int32_t r = m_s.ExitModo(1)) {
        AplazaCombate(r, ACT_REVISAR_POS);
        return 0;
    }
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    if (!m_s.PuedeMoverse()) {
        m_s.RestoreActividad();
        return 0;
    }
    m_s.m_disparo.SetArma(4);
    m_s.EnterActividad(ACT_REVISAR_POS, 0);
    m_s.SetIndicadorTemporal(3, 50);
    TrazaCombate("va a revisar (%.0f %.0f)", double(a.pos[0]), double(a.pos[1]));
    EntraRevisar();
    return 0;
}

void CActividadesSoldado::EntraRevisar() {
    m_s.SetEstado(SUB_A_POSICION);
    CGestorMovimiento* g = m_s.m_pGestor;
    bool va = false;
    if (g) {
        if (m_s.m_modo != 3) m_s.m_pBicho->Flags(11) &= ~(1u << 3);
        g->RunIrAPosicionYVer(m_c.posRevisar.pos, m_c.posRevisar.sector, 3.0f, 0, 4, 0, 6, 75);
        // Only an immediate refusal leads to the alternative. A walk that fails later is handled
        // by UpdateRevisarPos.
        va = g->GetEstado() != GESTOR_FALLADO;
        if (!va && m_c.posRevisarAlternativa.sector) {
            g->RunIrAPosicion(m_c.posRevisarAlternativa.pos, m_c.posRevisarAlternativa.sector, 3.0f, 0, 4, 0, 6, 75);
            va = g->GetEstado() != GESTOR_FALLADO;
        }
    }
    if (!va) {
        TrazaCombate("no puede llegar a la posicion");
        m_s.RestoreActividad();
        return;
    }
    // He keeps his eyes on the first position even when he is walking to the alternative.
    m_s.m_vista.MirarPunto(CLugarPercibido::En(m_c.posRevisar.pos, m_c.posRevisar.sector), PEDIDO_PUNTO);
}

void CActividadesSoldado::ExitRevisarPos() {
    if (m_s.m_subestado == SUB_A_POSICION && m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.m_vista.ResetVista();
    m_s.ClearIndicador();
    m_s.m_vista.SetConoNormal();
}

void CActividadesSoldado::UpdateRevisarPos() {
    if (m_s.ReactPercepcion(0)) return;
    if (m_s.m_subestado == SUB_A_POSICION) {
        const int32_t e = EstadoMov();
        // A failed walk also leads to the look around, made from wherever he got to.
        if (e == GESTOR_CUMPLIDO || e == GESTOR_FALLADO) {
            m_s.SetEstado(SUB_MIRA_ALREDEDOR);
            m_s.m_vista.StartVistazo(2);
            m_c.ticksRevisar = 200;
        }
        return;
    }
    if (m_c.ticksRevisar > 0) --m_c.ticksRevisar;
    // The 200 ticks are loaded on the tick the walk ends and the countdown starts on the next, so
    // the 200th decrement ends the activity.
    if (m_c.ticksRevisar == 0) m_s.RestoreActividad();
}
