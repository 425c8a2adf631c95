// The guard post (mode 9): going back to the post and turning to its heading, standing at it while he
// is in place, walking its patrol route, or standing still where he is.
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"

#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/CSeguidorPatrulla.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"

#include <cstdlib>

namespace {

// The activities the gunner (at his gun, or going to it), the static-gun driver and the sleeper take
// instead of a post.
constexpr int32_t ACT_ARTILLERO = 28, ACT_ARTILLERO_SIN_ASIENTO = 29, ACT_ARMA_ESTATICA = 30, ACT_DORMIR = 32;
// Three degrees as a binary angle: a smaller difference from the post's heading is no reason to turn.
constexpr uint32_t DESVIO_PUESTO = 35791394u;
constexpr float VELOCIDAD_PUESTO = 3.0f;

} // namespace

CPosicionEstrategica* CRutinaSoldado::GetObjetoPuesto() const {
    return m_s.m_posInicial[0] ? BuscaPosicionEstrategica(m_s.m_posInicial) : nullptr;
}

void CRutinaSoldado::RecargaCalma() {
    if (m_s.m_alerta == 1 && m_s.m_cuentaCalma == 0) m_s.m_cuentaCalma = m_s.m_tiempoCalma;
}

bool CRutinaSoldado::AplazaPuesto(int32_t tipo, bool soloGirar) {
    if (!m_s.AplazaInicio(0, 9, tipo)) return false;
    m_bSoloGirarPendiente = soloGirar ? 1 : 0;
    return true;
}

void CRutinaSoldado::ApplyPendientePuesto(int32_t tipo) {
    switch (tipo) {
    case PUESTO_VOLVIENDO:
        StartVolverPuesto(m_bSoloGirarPendiente != 0);
        break;
    case PUESTO_EN_PUESTO:
        StartEnPuesto();
        break;
    case PUESTO_PATRULLA:
        StartPatrullaPuesto();
        break;
    case PUESTO_QUIETO:
        StartQuieto();
        break;
    default:
        break;
    }
}

void CRutinaSoldado::ReturnPuesto() {
    CBicho* yo = m_s.m_pBicho;
    m_s.InterruptModo(0);
    RecargaCalma();
    // Gunners, static-gun drivers and sleepers go back to their own work rather than to a post.
    int32_t propia = 0;
    switch (m_s.m_rol) {
    case ComporAlemanScript::ROL_ARTILLERO:
        propia = yo->GetOcupacionAsiento() && yo->GetOcupacionAsiento()->IsDentro() ? ACT_ARTILLERO
                                                                                    : ACT_ARTILLERO_SIN_ASIENTO;
        break;
    case ComporAlemanScript::ROL_CONDUCTOR_ARMA:
        propia = ACT_ARMA_ESTATICA;
        break;
    case ComporAlemanScript::ROL_DORMILON:
        propia = ACT_DORMIR;
        break;
    default:
        break;
    }
    if (propia) {
        m_s.StartReaccion(propia);
        return;
    }
    if (m_s.m_flags & ComporAlemanScript::FL_VOLVER_A_RUTA) {
        if (m_s.m_pGestor && m_s.m_pGestor->HayRutaPatrulla())
            StartPatrullaPuesto();
        else
            StartVolverPuesto(false);
        return;
    }
    StartQuieto();
}

void CRutinaSoldado::StartVolverPuesto(bool soloGirar) {
    if (AplazaPuesto(PUESTO_VOLVIENDO, soloGirar)) return;
    CBicho* yo = m_s.m_pBicho;
    CGestorMovimiento* g = m_s.m_pGestor;
    if (g) g->Stop();
    m_s.EnterPuesto(PUESTO_VOLVIENDO);
    RecargaCalma();
    m_bPausaPatrulla = 0;
    if (!g) {
        StartQuieto();
        return;
    }
    if (CPosicionEstrategica* p = GetObjetoPuesto()) {
        m_bVolviendo = 1;
        plat::Traza("Soldado %s: vuelve a su puesto %s", yo->GetNombre(), p->nombre);
        g->RunOcuparPosicion({p, VELOCIDAD_PUESTO, 0, 0, 6, 75});
        return;
    }
    const CActividadesSoldado& a = *m_s.m_pActs;
    CLugar yoLugar{{yo->GetPosicion()[0], yo->GetPosicion()[1], yo->GetPosicion()[2]}, yo->GetSector()};
    CLugar puesto{{a.GetPosCasa()[0], a.GetPosCasa()[1], a.GetPosCasa()[2]}, a.GetSectorCasa()};
    if (soloGirar || IsPuntoCercano(yoLugar, puesto)) {
        m_bVolviendo = 0;
        g->RunGirar(a.GetAnguloCasa(), 0);
        return;
    }
    if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
    m_bVolviendo = 1;
    plat::Traza("Soldado %s: vuelve a su puesto (%.0f %.0f)", yo->GetNombre(), double(puesto.pos[0]),
                double(puesto.pos[1]));
    g->RunIrAPosicion(puesto.pos, puesto.sector, VELOCIDAD_PUESTO, 0, 0, 0, 6, 75);
}

void CRutinaSoldado::StartEnPuesto() {
    if (AplazaPuesto(PUESTO_EN_PUESTO, false)) return;
    m_s.EnterPuesto(PUESTO_EN_PUESTO);
    if (m_s.m_rol == ComporAlemanScript::ROL_FRANCOTIRADOR) m_s.SetConoEspecial();
}

void CRutinaSoldado::StartPatrullaPuesto() {
    if (AplazaPuesto(PUESTO_PATRULLA, false)) return;
    m_s.EnterPuesto(PUESTO_PATRULLA);
    if (m_s.m_pGestor) m_s.m_pGestor->RunPatrulla();
}

void CRutinaSoldado::StartQuieto() {
    if (AplazaPuesto(PUESTO_QUIETO, false)) return;
    m_s.EnterPuesto(PUESTO_QUIETO);
    if (m_s.m_rol == ComporAlemanScript::ROL_FRANCOTIRADOR) m_s.SetConoEspecial();
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
}

void CRutinaSoldado::UpdatePuesto() {
    if (m_s.ReactPercepcion(1)) return;
    CGestorMovimiento* g = m_s.m_pGestor;
    // While the patrol follower pauses at a point nothing else happens.
    if (g && g->GetSeguidorPatrulla() &&
        g->GetSeguidorPatrulla()->GetEstado() == CSeguidorPatrulla::ESTADO_SIN_UPDATE) {
        m_bPausaPatrulla = 1;
        return;
    }
    switch (m_s.m_detalle) {
    case PUESTO_EN_PUESTO:
        CheckEnPuesto();
        return;
    case PUESTO_VOLVIENDO:
        break;
    default:
        return;
    }
    const int32_t estado = g ? g->GetEstado() : GESTOR_FALLADO;
    if (estado == GESTOR_FALLADO) {
        plat::Traza("Soldado %s: no puede volver a su puesto: se queda donde esta",
                    m_s.m_pBicho->GetNombre());
        StartQuieto();
        return;
    }
    if (estado != GESTOR_CUMPLIDO) return;
    if (m_bVolviendo) {
        m_bVolviendo = 0;
        CPosicionEstrategica* p = GetObjetoPuesto();
        g->RunGirar(p ? p->angulo : m_s.m_pActs->GetAnguloCasa(), 0);
        return;
    }
    plat::Traza("Soldado %s: en su puesto", m_s.m_pBicho->GetNombre());
    // A lookout back at his post looks out again: without his binoculars his cone is too short for what
    // he is there to watch.
    if (m_s.m_rol == ComporAlemanScript::ROL_VIGIA) {
        m_s.PrepareAccion();
        m_s.m_pActs->StartPrismaticos(-1);
        return;
    }
    StartEnPuesto();
}

void CRutinaSoldado::CheckEnPuesto() {
    CBicho* yo = m_s.m_pBicho;
    CLugar puesto;
    uint32_t rumbo;
    if (CPosicionEstrategica* p = GetObjetoPuesto()) {
        if (p->modoPostura != m_s.m_postura.GetModo()) {
            StartVolverPuesto(false);
            return;
        }
        puesto = {{p->pos[0], p->pos[1], p->pos[2]}, p->sector};
        rumbo = p->angulo;
    } else {
        const CActividadesSoldado& a = *m_s.m_pActs;
        puesto = {{a.GetPosCasa()[0], a.GetPosCasa()[1], a.GetPosCasa()[2]}, a.GetSectorCasa()};
        rumbo = a.GetAnguloCasa();
    }
    const CLugar yoLugar{{yo->GetPosicion()[0], yo->GetPosicion()[1], yo->GetPosicion()[2]}, yo->GetSector()};
    if (!IsPuntoCercano(yoLugar, puesto)) {
        StartVolverPuesto(false);
        return;
    }
    // The difference of the two binary angles, as the signed angle between them.
    const int32_t desvio = int32_t(yo->GetAngulo() - rumbo);
    if (uint32_t(std::abs(int64_t(desvio))) >= DESVIO_PUESTO) StartVolverPuesto(true);
}
