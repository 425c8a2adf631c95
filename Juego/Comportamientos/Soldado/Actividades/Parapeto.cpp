// Activity 41: the soldier whose enemy faces him runs to a wall on his own side of the enemy, hooks
// himself to it, peeks out, turns and fires, ducks back while the enemy looks his way, and once he has
// lost him leaves the wall, runs to where he was and scans there.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/ParedesSoldado.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"
#include "Plataforma/Traza.h"

#include <vector>

namespace {

constexpr int32_t SUB_A_PARED = 140, SUB_ENGANCHADO = 141, SUB_ASOMA = 142, SUB_DISPARA = 143, SUB_GIRA = 144,
                  SUB_ESCONDE = 145, SUB_DEJA_PARED = 146, SUB_VA_AL_ENEMIGO = 147;
constexpr int32_t TICKS_ENGANCHADO = 100;

// The candidate lies on the soldier's side: the way from the enemy to it within 90 degrees of the way
// from the enemy to the soldier, all three in one scenario.
bool IsLadoPropio(const CBicho* yo, const CRegistroEstimulo& e, const CCandidatoPared& c) {
    CServiciosMundo* s = GetServiciosMundo();
    const int32_t esc = s->GetEscenarioSector(c.sector);
    if (esc != yo->GetEscenario() || esc != s->GetEscenarioSector(e.sectorBicho)) return false;
    const float* p = e.posBicho;
    const float ax = c.pos[0] - p[0], ay = c.pos[1] - p[1];
    const float bx = yo->GetPosicion()[0] - p[0], by = yo->GetPosicion()[1] - p[1];
    return ax * bx + ay * by >= 0.0f;
}

bool EnganchadoEn(int32_t sub) {
    return sub >= SUB_ENGANCHADO && sub <= SUB_DEJA_PARED;
}

// Whether the enemy is still there to fire at after the peek or the turn. Peeking out he faces along
// the wall, the enemy off to his side, and the cone that follows his turn is drawn only on its next scan:
// neither tells, and the cone alone would send him off the wall every time without a shot. A clear line
// from his eyes to the enemy does.
bool AlAlcance(CBicho* yo, CBicho* otro) {
    return !(otro->GetFlags(11) & (EST_MUERTO | EST_INACTIVO2)) && IsLineaVisionLibreBichos(yo, otro);
}

// The steps he takes with his eyes on the enemy: his senses stay off that creature meanwhile, so the
// sighting he fights is not taken for a new one that would send him off investigating.
bool ConFoco(int32_t sub) {
    return sub == SUB_A_PARED || (sub >= SUB_ASOMA && sub <= SUB_ESCONDE);
}

} // namespace

int32_t CActividadesSoldado::StartParapetarse(const CRegistroEstimulo& enemigo) {
    const CRegistroEstimulo e = enemigo;
    m_c.enemigoParapeto = e;
    if (const int32_t r = m_s.ExitModo(0)) {
        AplazaCombate(r, ACT_PARAPETARSE);
        return 0;
    }
    CBicho* otro = e.bicho.Get();
    CBicho* yo = m_s.m_pBicho;
    if (!otro || !IsPuntoDelanteAngBin(otro, yo->GetPosicion(), GetLimiteGrados(45.0f))) {
        plat::Traza("Soldado %s: no le mira de frente: investiga en vez de parapetarse", yo->GetNombre());
        return StartInvestigar(e);
    }
    m_s.EnterActividad(ACT_PARAPETARSE, 0);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    EnterBuscarParapeto();
    return 0;
}

void CActividadesSoldado::EnterBuscarParapeto() {
    CBicho* yo = m_s.m_pBicho;
    LeaveSubEstadoParapetarse(SUB_A_PARED);
    m_s.SetEstado(SUB_A_PARED);
    const CRegistroEstimulo& e = m_c.enemigoParapeto;
    if (m_s.m_pSentidos) m_s.m_pSentidos->SetIgnorado(e.bicho.Get(), true);
    std::vector<CCandidatoPared> lista;
    if (BuscarParapetos(e.posBicho, e.sectorBicho, yo->GetPosicion(), yo->GetSector(), &lista))
        for (const CCandidatoPared& c : lista) {
            if (c.excluido[0] || c.excluido[1] || !IsLadoPropio(yo, e, c)) continue;
            if (Corre(c.pos, c.sector, true)) continue;
            m_c.pared.Set(c.pos, c.sector);
            for (int i = 0; i < 3; ++i)
                m_c.paredSegundo[i] = c.segundo[i];
            TrazaCombate("corre a parapetarse en (%.0f %.0f)", double(c.pos[0]), double(c.pos[1]));
            return;
        }
    TrazaCombate("no encuentra pared a su lado: investiga");
    const CRegistroEstimulo copia = e;
    StartInvestigar(copia);
}

void CActividadesSoldado::LeaveSubEstadoParapetarse(int32_t siguiente) {
    if (ConFoco(m_s.m_subestado) && m_s.m_pSentidos)
        m_s.m_pSentidos->SetIgnorado(nullptr, false);
    switch (m_s.m_subestado) {
    case SUB_A_PARED:
    case SUB_ASOMA:
    case SUB_GIRA:
    case SUB_ESCONDE:
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        break;
    case SUB_DISPARA:
        if (siguiente != SUB_GIRA) m_s.m_disparo.Stop();
        break;
    case SUB_VA_AL_ENEMIGO:
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_s.m_vista.EndMirada();
        m_c.escaneandoParapeto = 0;
        break;
    default:
        break;
    }
}

void CActividadesSoldado::ExitParapetarse() {
    const bool enganchado = EnganchadoEn(m_s.m_subestado);
    LeaveSubEstadoParapetarse(0);
    // Interrupted at the wall, he leaves it at once, without the unhook.
    if (enganchado) DesengancharPared(m_s.m_pBicho, m_s.m_pGestor, true);
}

void CActividadesSoldado::SetEstadoParapeto(int32_t sub) {
    CBicho* yo = m_s.m_pBicho;
    LeaveSubEstadoParapetarse(sub);
    m_s.SetEstado(sub);
    if (ConFoco(sub) && m_s.m_pSentidos) m_s.m_pSentidos->SetIgnorado(m_c.enemigoParapeto.bicho.Get(), true);
    const float* enemigo = m_c.enemigoParapeto.posBicho;
    switch (sub) {
    case SUB_ENGANCHADO: {
        const float* p = m_c.pared.pos;
        const float ax = m_c.paredSegundo[0] - p[0], ay = m_c.paredSegundo[1] - p[1];
        const float bx = enemigo[0] - p[0], by = enemigo[1] - p[1];
        m_c.ladoPared = ax * by - ay * bx < 0.0f ? 1 : 0;
        EngancharPared(yo, m_s.m_pGestor, p, m_c.paredSegundo, m_c.ladoPared != 0);
        m_c.cuentaParapeto = TICKS_ENGANCHADO;
        TrazaCombate("se pega a la pared");
        return;
    }
    case SUB_ASOMA:
        AsomarseEnganchado(yo, m_s.m_pGestor, enemigo);
        TrazaCombate("se asoma");
        return;
    case SUB_DISPARA:
        m_s.m_disparo.DisparaAEstimulo(m_c.enemigoParapeto);
        TrazaCombate("dispara desde la pared");
        return;
    case SUB_GIRA:
        if (m_s.m_pGestor) m_s.m_pGestor->RunGirarHaciaPunto(enemigo, 0);
        return;
    case SUB_ESCONDE:
        EsconderseEnganchado(yo, m_s.m_pGestor);
        TrazaCombate("se esconde tras la pared");
        return;
    case SUB_DEJA_PARED:
        DesengancharPared(yo, m_s.m_pGestor, false);
        TrazaCombate("deja la pared");
        return;
    case SUB_VA_AL_ENEMIGO:
        if (Corre(enemigo, m_c.enemigoParapeto.sectorBicho, true)) m_s.RestoreActividad();
        return;
    default:
        return;
    }
}

void CActividadesSoldado::UpdateParapetarse() {
    if (m_s.ReactPercepcion(0)) return;
    CBicho* yo = m_s.m_pBicho;
    CBicho* otro = m_c.enemigoParapeto.bicho.Get();
    if (!otro) {
        TrazaCombate("su enemigo ya no esta");
        m_s.RestoreActividad();
        return;
    }
    const bool ve = CanVerRegistro(m_c.enemigoParapeto);
    if (ve) ActualizaPosEstimulo(m_c.enemigoParapeto);
    const int32_t mov = EstadoMov();
    const int32_t pared = GetEstadoPared(yo, m_s.m_pGestor);
    switch (m_s.m_subestado) {
    case SUB_A_PARED:
        if (mov == GESTOR_CUMPLIDO) {
            SetEstadoParapeto(SUB_ENGANCHADO);
        } else if (mov == GESTOR_FALLADO) {
            TrazaCombate("no llega a la pared");
            m_s.RestoreActividad();
        }
        return;
    case SUB_ENGANCHADO:
        if (m_c.cuentaParapeto > 0) --m_c.cuentaParapeto;
        if (m_c.cuentaParapeto == 0) SetEstadoParapeto(SUB_ASOMA);
        return;
    case SUB_ASOMA:
        if (pared == 2)
            SetEstadoParapeto(ve || AlAlcance(yo, otro) ? SUB_GIRA : SUB_DEJA_PARED);
        else if (pared == 3)
            m_s.RestoreActividad();
        return;
    case SUB_DISPARA: {
        const int32_t d = m_s.m_disparo.GetEstado();
        if (d == 1 || d == 3 || d == 5) return;
        SetEstadoParapeto(IsPuntoDelanteAngBin(otro, yo->GetPosicion(), GetLimiteGrados(45.0f)) ? SUB_ESCONDE : SUB_GIRA);
        return;
    }
    case SUB_GIRA:
        if (mov == GESTOR_CUMPLIDO)
            SetEstadoParapeto(ve || AlAlcance(yo, otro) ? SUB_DISPARA : SUB_DEJA_PARED);
        else if (mov == GESTOR_FALLADO)
            m_s.RestoreActividad();
        return;
    case SUB_ESCONDE:
        if (pared == 2)
            SetEstadoParapeto(SUB_ENGANCHADO);
        else if (pared == 3)
            m_s.RestoreActividad();
        return;
    case SUB_DEJA_PARED:
        if (pared == 2)
            SetEstadoParapeto(SUB_VA_AL_ENEMIGO);
        else if (pared == 3)
            m_s.RestoreActividad();
        return;
    case SUB_VA_AL_ENEMIGO:
        if (!m_c.escaneandoParapeto) {
            if (mov == GESTOR_CUMPLIDO) {
                m_s.m_vista.StartEscaneo();
                m_c.escaneandoParapeto = 1;
            } else if (mov == GESTOR_FALLADO) {
                m_s.RestoreActividad();
            }
        } else if (m_s.m_vista.GetTipoEstado() != 0) {
            m_s.RestoreActividad();
        }
        return;
    default:
        m_s.RestoreActividad();
        return;
    }
}
