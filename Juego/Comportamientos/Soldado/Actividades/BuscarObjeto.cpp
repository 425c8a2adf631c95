// Activity 14: the soldier searches around a creature or object: he goes to its handling point, plays
// "BUSCAR", then walks around its footprint, stopping beside the nearest corner and the one two further
// on, each time facing outward from the object's centre through that corner.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/ParametrosCombate.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Geometria/AnguloBinario.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr int32_t SUB_A_OBJETO = 53, SUB_BUSCA = 54, SUB_RODEA = 55;
constexpr float DIST_PARADA = 30.0f;
constexpr int32_t TICKS_PAUSA = 40;
constexpr uint32_t COND_APUNTA = 0x400;

} // namespace

int32_t CActividadesSoldado::StartBuscarObjeto(const CRegistroEstimulo& objeto) {
    const CRegistroEstimulo o = objeto;
    if (!m_s.PuedeMoverse()) {
        if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(37, 3000);
        return m_s.StartReaccion(ACT_ENCOGERSE);
    }
    m_c.objetoBuscado = o;
    if (const int32_t r = m_s.ExitModo(0)) {
        AplazaCombate(r, ACT_BUSCAR_OBJETO);
        return 0;
    }
    CBicho* b = GetBichoEstimulo(o);
    m_s.EnterActividad(ACT_BUSCAR_OBJETO, 0);
    m_s.SetEstado(SUB_A_OBJETO);
    TrazaCombate("busca alrededor de %s", b ? b->GetNombre() : "-");
    if (!b || !m_s.m_pGestor) {
        m_s.RestoreActividad();
        return 0;
    }
    // Up to the object on his side of it: a walk to a handling point the object lacks would not end.
    CBicho* yo = m_s.m_pBicho;
    CForma* f = b->GetVolumenColision();
    float p[3];
    CSector* s = nullptr;
    if (!PuntoMasAlla(yo->GetPosicion(), b->GetPosicion(), b->GetSector(), -((f ? f->GetRadio() : 0.0f) + 15.0f), p,
                      &s) ||
        Corre(p, s, true)) {
        TrazaCombate("no llega a lo que buscaba");
        m_s.RestoreActividad();
    }
    return 0;
}

void CActividadesSoldado::ExitBuscarObjeto() {
    m_s.m_pBicho->m_actividadVisible &= ~COND_APUNTA;
    if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
}

bool CActividadesSoldado::PuntoParada(int32_t i, float* pos, CSector** sector) {
    const int32_t n = int32_t(m_c.contorno.size() / 2);
    CBicho* b = GetBichoEstimulo(m_c.objetoBuscado);
    if (n <= 0 || i < 0 || i >= n || !b) return false;
    const int32_t prev = i == 0 ? n - 1 : i - 1;
    const float vx = m_c.contorno[size_t(i) * 2], vy = m_c.contorno[size_t(i) * 2 + 1];
    const float dx = m_c.contorno[size_t(prev) * 2] - vx, dy = m_c.contorno[size_t(prev) * 2 + 1] - vy;
    // Turned by -135 degrees and made 30 long.
    const float c = -0.70710678f, s = -0.70710678f;
    float rx = dx * c - dy * s, ry = dx * s + dy * c;
    const float l = std::sqrt(rx * rx + ry * ry);
    if (l > 0.0001f) {
        rx /= l;
        ry /= l;
    }
    pos[0] = vx + DIST_PARADA * rx;
    pos[1] = vy + DIST_PARADA * ry;
    pos[2] = b->GetPosicion()[2];
    CBicho* yo = m_s.m_pBicho;
    *sector = yo->GetSector() ? RecortaLinea(yo->GetPosicion(), yo->GetSector(), pos, 1.0f) : nullptr;
    const float* o = b->GetPosicion();
    m_c.rumboParada = AnguloDesdeRadianes(std::atan2(vy - o[1], vx - o[0]));
    return *sector != nullptr;
}

void CActividadesSoldado::EntraRodeo() {
    CBicho* yo = m_s.m_pBicho;
    yo->m_actividadVisible &= ~COND_APUNTA;
    m_s.SetEstado(SUB_RODEA);
    CBicho* b = GetBichoEstimulo(m_c.objetoBuscado);
    CForma* f = b ? b->GetVolumenColision() : nullptr;
    const int32_t n = f && f->tipo == CForma::TIPO_POLIGONO ? f->puntos.GetNum() : 0;
    if (n <= 0 || n > CEstadoCombate::MAX_VERTICES) {
        TrazaCombate("no tiene contorno que rodear");
        m_s.RestoreActividad();
        return;
    }
    const float a = float(double(b->GetAngulo()) * (2.0 * 3.14159265358979 / 4294967296.0));
    const float ca = std::cos(a), sa = std::sin(a);
    const float* p = b->GetPosicion();
    m_c.contorno.assign(size_t(n) * 2, 0.0f);
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D q = f->puntos[i];
        m_c.contorno[size_t(i) * 2] = q.x * ca - q.y * sa + p[0];
        m_c.contorno[size_t(i) * 2 + 1] = q.x * sa + q.y * ca + p[1];
    }
    float mejor = FLT_MAX;
    m_c.verticeActual = 0;
    for (int32_t i = 0; i < n; ++i) {
        const float dx = m_c.contorno[size_t(i) * 2] - yo->GetPosicion()[0];
        const float dy = m_c.contorno[size_t(i) * 2 + 1] - yo->GetPosicion()[1];
        if (dx * dx + dy * dy < mejor) {
            mejor = dx * dx + dy * dy;
            m_c.verticeActual = i;
        }
    }
    float pos[3];
    CSector* s = nullptr;
    if (!PuntoParada(m_c.verticeActual, pos, &s)) {
        m_s.RestoreActividad();
        return;
    }
    m_c.faseRodeo = 0;
    m_c.paradasRestantes = 2;
    TrazaCombate("rodea el contorno desde la esquina %d", m_c.verticeActual);
    if (Corre(pos, s, true)) m_s.RestoreActividad();
}

void CActividadesSoldado::UpdateBuscarObjeto() {
    CPercepcion p;
    if (TomaPercepcion(&p)) {
        if (p.tipo == 3 || p.tipo == 5) {
            m_s.ReaccionaEnemigo(p.estimulo);
            return;
        }
        if (p.tipo == 7) {
            m_s.StartAccionEstimulo(ACT_VIGILAR, p.estimulo);
            return;
        }
    }
    if (GetBichoEstimulo(m_c.objetoBuscado) == nullptr) {
        TrazaCombate("lo que buscaba ya no esta");
        m_s.RestoreActividad();
        return;
    }
    const int32_t e = EstadoMov();
    const int32_t n = int32_t(m_c.contorno.size() / 2);
    auto siguiente = [&](int32_t fase) {
        m_c.verticeActual = n ? (m_c.verticeActual + 1) % n : 0;
        float pos[3];
        CSector* s = nullptr;
        if (!PuntoParada(m_c.verticeActual, pos, &s) || Corre(pos, s, true)) {
            m_s.RestoreActividad();
            return;
        }
        m_c.faseRodeo = fase;
    };
    switch (m_s.m_subestado) {
    case SUB_A_OBJETO:
        if (e == GESTOR_CUMPLIDO) {
            m_s.m_pBicho->m_actividadVisible &= ~COND_APUNTA;
            m_s.SetEstado(SUB_BUSCA);
            PlayPropia("BUSCAR");
            TrazaCombate("busca");
            if (m_s.m_animPropia < 0) EntraRodeo();
        } else if (e == GESTOR_FALLADO) {
            TrazaCombate("no llega a lo que buscaba");
            m_s.RestoreActividad();
        }
        return;
    case SUB_BUSCA:
        if (m_s.m_reproductor.GetEstado() != 1) {
            m_s.StopAnimacionPropia();
            EntraRodeo();
        }
        return;
    case SUB_RODEA:
        switch (m_c.faseRodeo) {
        case 0:
            if (e == GESTOR_CUMPLIDO) {
                m_c.faseRodeo = 2;
                if (m_s.m_pGestor) m_s.m_pGestor->RunGirar(m_c.rumboParada, 0);
            } else if (e == GESTOR_FALLADO) {
                m_s.RestoreActividad();
            }
            return;
        case 2:
            if (e == GESTOR_FALLADO) {
                m_s.RestoreActividad();
            } else if (e != GESTOR_EN_MARCHA) {
                m_c.faseRodeo = 3;
                m_c.ticksPausa = TICKS_PAUSA;
                TrazaCombate("mira afuera desde la esquina %d", m_c.verticeActual);
            }
            return;
        case 3:
            if (m_c.ticksPausa > 0) {
                --m_c.ticksPausa;
                return;
            }
            if (--m_c.paradasRestantes > 0)
                siguiente(1);
            else
                m_s.RestoreActividad();
            return;
        case 1:
        default:
            if (e == GESTOR_CUMPLIDO)
                siguiente(0);
            else if (e == GESTOR_FALLADO)
                m_s.RestoreActividad();
            return;
        }
    default:
        m_s.RestoreActividad();
        return;
    }
}
