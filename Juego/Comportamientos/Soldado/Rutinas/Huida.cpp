// The flee scheme in play (mode 22): watching which of the scheme's zones the ally stands in and doing
// what the table says for that zone and the soldier's own flee zone: taking a position, moving to
// another flee zone, or strolling between the positions of his zone.
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"

#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CEsquemaHuida.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

// One of the three state bits is enough to rule the creature out, and a null pointer counts as not
// active.
bool Activo(const CBicho* b) {
    return b && !(b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2 | EST_MUERTO)) && b->EstaVivo();
}

} // namespace

// The old scheme goes first, so both a null node (answer 0) and a malformed one (answer 1) leave
// him without any. The new one is built in a local and takes its place only after Load succeeds.
int32_t CRutinaSoldado::LoadEsquemaHuida(const CNodoEtiqueta* nodo) {
    m_pEsquema.reset();
    m_bHuidaActiva = 0;
    if (!nodo) return 0;
    auto esquema = std::make_unique<CEsquemaHuida>();
    if (esquema->Load(nodo) != 0) return 1;
    // This has to be read before the move, which leaves the local pointer empty.
    m_zonaHuida = esquema->GetZonaInicial();
    m_pEsquema = std::move(esquema);
    m_bHuidaActiva = 1;
    return 0;
}

void CRutinaSoldado::ResolveEsquemaHuida() {
    if (m_pEsquema) m_pEsquema->Resolve();
}

// The sub-mode itself is kept in the soldier's m_huidaRecordada; here it is only masked with 0
// when there is no active scheme.
int32_t CRutinaSoldado::GetEstadoHuida() const {
    return m_bHuidaActiva && m_pEsquema ? m_s.m_huidaRecordada : 0;
}

void CRutinaSoldado::EntraHuida(int32_t sub) {
    m_s.EnterHuida(sub);
}

// With reelegir true, the next ElegirPasoHuida consults the table even if the ally has not changed
// zone. With false, it waits until he leaves the zone already answered.
void CRutinaSoldado::StartHuidaCubriendo(bool reelegir) {
    if (m_s.AplazaInicio(0, 22, 1)) return;
    EntraHuida(1);
    m_bReelegir = reelegir ? 1 : 0;
}

// The zone is kept as pending in both branches. It becomes m_zonaHuida in UpdateHuida, once the
// movement has ended.
void CRutinaSoldado::StartHuidaHuyendo(int32_t zona) {
    if (m_s.AplazaInicio(0, 22, 2)) {
        m_zonaPendiente = zona;
        return;
    }
    EntraHuida(2);
    m_zonaPendiente = zona;
}

// The position is stored even when the start is deferred, because ApplyPendienteHuida passes
// m_posHuida back in later.
void CRutinaSoldado::StartHuidaEnganchando(CPosicionEstrategica* posicion) {
    if (m_s.AplazaInicio(0, 22, 3)) {
        m_posHuida = posicion;
        return;
    }
    m_posHuida = posicion;
    CGestorMovimiento* g = m_s.m_pGestor;
    // A position the mission lacks gives him nothing to take: he stays covering where he is.
    if (!posicion || !g) {
        plat::Traza("Soldado %s: huida: no tiene posicion que tomar", m_s.m_pBicho->GetNombre());
        StartHuidaCubriendo(false);
        return;
    }
    EntraHuida(3);
    plat::Traza("Soldado %s: huida: toma la posicion %s", m_s.m_pBicho->GetNombre(), posicion->nombre);
    g->RunOcuparPosicion({posicion, 5.5f, 1, 0, 6, 75});
}

void CRutinaSoldado::StartHuidaAlternando() {
    if (m_s.AplazaInicio(0, 22, 4)) return;
    EntraHuida(4);
    m_bAndandoHuida = 0;
    // The remainder is 0 to 50, so the wait is 25 to 75 ticks: a draw of 100 leaves 49 and gives
    // 74.
    m_cuentaAlternar = 25 + int32_t(m_s.m_aleatorio.Next() % 51);
}

// Starts again the sub-mode that AplazaInicio held back, with the zone or position stored at that
// time. Values outside 1 to 4 do nothing.
void CRutinaSoldado::ApplyPendienteHuida(int32_t sub) {
    switch (sub) {
    case 1:
        StartHuidaCubriendo(false);
        break;
    case 2:
        StartHuidaHuyendo(m_zonaPendiente);
        break;
    case 3:
        StartHuidaEnganchando(m_posHuida);
        break;
    case 4:
        StartHuidaAlternando();
        break;
    default:
        break;
    }
}

// Looks up the action for the pair of ally zone and own flee zone and starts it. It does nothing
// while the ally stays in the zone that was answered last, so it can be called on every tick
// without restarting the same movement.
void CRutinaSoldado::ElegirPasoHuida() {
    const CEsquemaHuida* e = m_pEsquema.get();
    if (!e || !e->IsCargado()) return;
    CBicho* aliado = e->GetAliado();
    // The index is checked before it is used. It starts at -1, so the first call goes on to the
    // search.
    if (!m_bReelegir && m_zonaAliado >= 0 && m_zonaAliado < e->GetNumZonasAliado() && ZonasMapa() &&
        e->GetZonaAliado(m_zonaAliado) >= 0 &&
        ZonasMapa()->IsBichoEnZona(aliado, e->GetZonaAliado(m_zonaAliado)))
        return;
    // Cleared before the switch, because ACC_HUIR sets it again for the next call.
    m_bReelegir = 0;
    m_zonaAliado = e->FindZonaAliado();
    if (m_zonaAliado < 0 || m_zonaHuida < 0 || m_zonaHuida >= e->GetNumZonasHuida()) return;
    const CEsquemaHuida::CAccion& a = e->GetAccion(m_zonaAliado, m_zonaHuida);
    plat::Traza("Soldado %s: huida: su aliado esta en la zona %d; accion %d en la zona de huida %d",
                m_s.m_pBicho->GetNombre(), m_zonaAliado, a.tipo, m_zonaHuida);
    switch (a.tipo) {
    case CEsquemaHuida::ACC_POSICION:
        StartHuidaEnganchando(a.posicion);
        break;
    case CEsquemaHuida::ACC_POSICIONES:
        // An empty list gives null, which avoids a remainder by zero and leaves him covering.
        StartHuidaEnganchando(
            a.posiciones.empty() ? nullptr : a.posiciones[m_s.m_aleatorio.Next() % a.posiciones.size()]);
        break;
    case CEsquemaHuida::ACC_HUIR:
        // No movement starts here: only the flee zone changes, and the mark forces another lookup.
        // With the ally in zone 2 and a move from flee zone 0 to 1, the next call reads the action
        // for 2 and 1.
        m_bReelegir = 1;
        m_zonaHuida = a.zonaDestino;
        break;
    case CEsquemaHuida::ACC_ALTERNAR:
        StartHuidaAlternando();
        break;
    default:
        break;
    }
}

void CRutinaSoldado::UpdateHuida() {
    if (m_s.ReactPercepcion(0)) return;
    CGestorMovimiento* g = m_s.m_pGestor;
    // Without a manager the movement counts as failed, so sub-modes 2 and 3 fall back to covering
    // instead of waiting for it.
    const int32_t estado = g ? g->GetEstado() : GESTOR_FALLADO;
    const CBicho* aliado = m_pEsquema ? m_pEsquema->GetAliado() : nullptr;
    switch (m_s.m_detalle) {
    case 1:
        if (Activo(aliado)) ElegirPasoHuida();
        return;
    case 2:
        if (estado == GESTOR_CUMPLIDO || estado == GESTOR_FALLADO) {
            // A failed movement changes the zone just as a completed one does, and the true asks
            // for a new action for that zone.
            m_zonaHuida = m_zonaPendiente;
            StartHuidaCubriendo(true);
        }
        return;
    case 3:
        // While he is on his way the ally may change zone, and a new step then replaces this one.
        // Once the movement ends he covers, with false, so the same position is not ordered again
        // at once.
        if (estado == GESTOR_EN_MARCHA)
            ElegirPasoHuida();
        else if (estado == GESTOR_CUMPLIDO || estado == GESTOR_FALLADO)
            StartHuidaCubriendo(false);
        return;
    case 4:
        if (!m_bAndandoHuida) {
            if (--m_cuentaAlternar <= 0) {
                m_cuentaAlternar = 25 + int32_t(m_s.m_aleatorio.Next() % 51);
                const CEsquemaHuida* e = m_pEsquema.get();
                CPosicionEstrategica* p = nullptr;
                if (e && m_zonaHuida >= 0 && m_zonaHuida < e->GetNumZonasHuida()) {
                    const std::vector<CPosicionEstrategica*>& ps = e->GetZonaHuida(m_zonaHuida).posiciones;
                    if (!ps.empty()) p = ps[m_s.m_aleatorio.Next() % ps.size()];
                }
                if (p && g) {
                    g->RunOcuparPosicion({p, 5.5f, 1, 0, 6, 75});
                    plat::Traza("Soldado %s: huida: pasea hasta %s", m_s.m_pBicho->GetNombre(), p->nombre);
                }
                m_s.m_vista.StartBarrido();
                // Set even when no position was found. A later tick that finds the manager not
                // under way clears it, and the new count, already drawn above, starts to run.
                m_bAndandoHuida = 1;
            }
        } else if (estado != GESTOR_EN_MARCHA) {
            m_bAndandoHuida = 0;
        }
        if (Activo(aliado)) ElegirPasoHuida();
        return;
    default:
        return;
    }
}
