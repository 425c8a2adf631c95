// The grappling hook: placing on a wall edge or at a window through the world's messages, hanging and
// taking down timed as the ladder's unrolling, and the rope cut to its longest length.
#include "Juego/Objetos/Escalas/ComporGancho.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Plataforma/Traza.h"

#include <cstring>

CInfoEscala* GetInfoGancho(const CBicho* gancho) {
    if (!gancho || gancho->GetTipoObjeto() != TPB_GANCHO) return nullptr;
    auto* c = dynamic_cast<ComporGancho*>(gancho->GetComportamiento());
    return c ? &c->GetInfo() : nullptr;
}

int32_t ComporGancho::Load(CNodoEtiqueta* nodo) {
    if (ComporEscala::Load(nodo) != 0) return 1;
    m_info.portatil = 1;
    m_info.utilizable = 0;
    m_activada = 0;
    return 0;
}

void ComporGancho::SetFlagsEntidad() {
    if (!m_pBicho) return;
    m_pBicho->SetTipoObjeto(TPB_GANCHO, &m_info);
    SetBitsHerramienta(m_pBicho, HERR_UTIL);
    OnCambioColocacion();
}

// While the hook hangs ready its rope is offered for climbing (the hook ability's bit), not for taking.
void ComporGancho::OnCambioColocacion() {
    if (!m_pBicho) return;
    uint32_t& uso = GetMascarasBicho(m_pBicho).mascaras[0];
    if (m_info.colocada && m_info.utilizable)
        uso |= OBJ_GANCHO_COLGADO;
    else
        uso &= ~OBJ_GANCHO_COLGADO;
}

void ComporGancho::OnInsertaEnMundo() {
    if (!m_pBicho || !m_bCargado) return;
    SetFlagsEntidad();
    // Rolled up on the ground until a unit throws it.
    if (!m_info.colocada) {
        PlayDesenrollar(0, 0.0f);
        m_pBicho->StopAnimacion();
    }
}

bool ComporGancho::GetEstadoGancho(CEstadoGancho* estado) const {
    *estado = CEstadoGancho{};
    estado->enganchado = m_info.colocada && m_info.utilizable;
    estado->cruza = m_info.valla;
    estado->enVentana = m_info.colgada;
    if (!m_info.IsLibre()) estado->ocupantes[0] = m_pBicho;
    std::memcpy(estado->pos, m_info.puntoInferior, sizeof estado->pos);
    estado->sector = m_info.sectorInferior;
    return true;
}

void ComporGancho::ColocarEnVentanaGancho(CBicho* ventana) {
    if (!m_bCargado || !m_pBicho || !ventana || ventana->GetTipoObjeto() != TPB_VENTANA) return;
    const auto* v = static_cast<const CInfoVentana*>(ventana->GetDatosTipo());
    if (!v || !v->contraparte || !v->pieGancho.sector || !v->lugarGancho.sector) return;
    CInfoEscala& i = m_info;
    i.sectorInferior = v->pieGancho.sector;
    std::memcpy(i.puntoInferior, v->pieGancho.pos, sizeof i.puntoInferior);
    const float suelo = i.sectorInferior->GetAltura(i.puntoInferior[0], i.puntoInferior[1]);
    i.altura = v->pieGancho.pos[2] + 50.0f - suelo;
    i.puntoInferior[2] = suelo;
    if (i.altura > LONGITUD_MAXIMA) {
        i.altura = LONGITUD_MAXIMA;
        i.puntoInferior[2] = v->pieGancho.pos[2] - LONGITUD_MAXIMA + 50.0f;
    }
    m_pBicho->SetPosicion(v->lugarGancho.pos, v->lugarGancho.sector, ventana->GetAngulo());
    i.colgada = 1;
    i.ventanaColgada = ventana;
    const CBicho* otra = v->contraparte;
    std::memcpy(i.puntoReposo, otra->GetPosicion(), sizeof i.puntoReposo);
    i.sectorReposo = otra->GetSector();
    i.anguloReposo = otra->GetAngulo();
    i.longitud = i.altura;
}

void ComporGancho::RecibeMensaje(int32_t codigo, void* datos) {
    switch (codigo) {
    case MSG_GANCHO_COLOCA: {
        const auto* c = static_cast<const CColocacionBorde*>(datos);
        if (!c) return;
        const float p[3] = {c->x, c->y, c->z};
        // The edge below must take the hook; the ladder's test of the far side does not apply.
        if (!c->borde || !IsBordeCruzable(c->borde->gemelo, {p[0], p[1], p[2]})) return;
        ColocarEnBorde(c->borde, p, true);
        // The rope hangs no farther than its length.
        if (m_info.altura > LONGITUD_MAXIMA) m_info.altura = m_info.longitud = LONGITUD_MAXIMA;
        if (m_pBicho) plat::Traza("Gancho %s: en el borde, cuerda de %.1f", m_pBicho->GetNombre(), double(m_info.altura));
        break;
    }
    case MSG_GANCHO_VENTANA:
        ColocarEnVentanaGancho(static_cast<CBicho*>(datos));
        break;
    case MSG_GANCHO_RECOGE:
        Recoger(static_cast<CBicho*>(datos));
        break;
    case MSG_GANCHO_SUBE_A:
    case MSG_GANCHO_SUBE_B:
        Desenrollar(static_cast<CBicho*>(datos));
        break;
    case MSG_GANCHO_CANCELA:
        Abortar();
        break;
    default:
        break;
    }
}
