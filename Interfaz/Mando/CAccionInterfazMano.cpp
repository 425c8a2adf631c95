// The hand tool's decision table.
#include "Interfaz/Mando/CAccionInterfazMano.h"
#include "Interfaz/Mando/OrdenRutaFachada.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/CAccionInterfazEscalada.h"
#include "Interfaz/Mando/ReglasMovimiento.h"
#include "Interfaz/Mando/TablasMano.h"
#include "Sonido/CVocesESA.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

constexpr uint32_t BIT_ESCONDIDO = 1u << 18;
constexpr uint32_t BIT_NADA = 1u << 2;
// The speech of a unit whose inventory has no room.
constexpr int32_t VOZ_SIN_SITIO = 9;

// What the entity offers the unit; nothing for no entity or when the record knows nothing of it.
CObjetivoMano LeeObjetivo(const CBicho* objetivo, const CBicho* bicho) {
    CObjetivoMano o;
    if (objetivo && bicho && !GetFuenteManejables()->GetObjetivoMano(objetivo, bicho, &o))
        o = CObjetivoMano{};
    return o;
}

bool IsModoAndando(int32_t modo) {
    switch (modo) {
    case 1:
    case 11:
    case 13:
    case 16:
    case 17:
    case 18:
    case 26:
    case 27:
    case 38:
    case 46:
        return true;
    default:
        return false;
    }
}

// Orders that use the item up end the controller's current item.
bool IsFinItem(int32_t verbo) {
    return verbo == V_COGE_CADAVER || verbo == V_TRANSPORTA_OBJETO || verbo == V_MONTA_VEHICULO ||
           verbo == V_NADA_A_PUNTO;
}

// A pole is offered to a unit hanging from a cable whatever its walking mode: the cable's action takes
// him along to it.
bool IsPosteDesdeCable(const CBicho* objetivo, const CBicho* bicho) {
    return objetivo && bicho && objetivo->GetTipoObjeto() == TPB_POSTE &&
           bicho->GetPostura() == AccionInterfaz::POSTURA_CABLE;
}
} // namespace

void CAccionInterfazMano::Limpia() {
    m_cursor = m_cursor2 = m_verboPunto = m_verboSoltar = m_reservado = 0;
    m_fin = 0;
}

int32_t CAccionInterfazMano::Init(int32_t cursor, int32_t cursor2, int32_t verboPunto, int32_t verboSoltar,
                                  int32_t reservado, uint8_t fin) {
    Limpia();
    if (CAccionInterfaz::Init() != 0) return 1;
    m_cursor = cursor;
    m_cursor2 = cursor2;
    m_verboPunto = verboPunto;
    m_verboSoltar = verboSoltar;
    m_reservado = reservado;
    m_fin = fin;
    return 0;
}

void CAccionInterfazMano::Free() {
    Limpia();
    CAccionInterfaz::Free();
}

bool CAccionInterfazMano::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    return objetivo && bicho && (GetFuenteManejables()->CanUsarMano(objetivo, bicho) || IsPosteDesdeCable(objetivo, bicho));
}

bool CAccionInterfazMano::IsAplicableObjeto(CAreaBase* area, CBicho* bicho) {
    return area && bicho && CanTreparFachada(area, bicho);
}

int32_t CAccionInterfazMano::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    TablasMano::CSuelo suelo;
    suelo.autotransfer = pick && pick->sector && pick->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES);
    CEstadoManejable e;
    if (!pick || !bicho || !GetFuenteManejables()->GetEstado(bicho, &e))
        return suelo.autotransfer ? 64 : m_cursor;
    CBicho* objetivo = pick->GetBicho();
    suelo.paredAplicable = IsAplicableObjeto(AccionInterfaz::AreaFachada(*pick), bicho);
    suelo.agua = AccionInterfaz::IsSectorAgua(pick->sector);
    suelo.superficieAgua = pick->sector && pick->sector->medio == MEDIO_AGUA;
    return TablasMano::Cursor(m_cursor, e, bicho->m_modoMovimiento, objetivo ? objetivo->GetTipoObjeto() : 0,
                              LeeObjetivo(objetivo, bicho), suelo);
}

void CAccionInterfazMano::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    // Hanging from a cable, a click on a pole takes the unit along to it and down; anywhere else it moves
    // the unit along the cable, as the go tool does.
    if (bicho->GetPostura() == AccionInterfaz::POSTURA_CABLE) {
        COrdenBicho orden;
        if (AccionInterfaz::Clasifica(entrada, &orden) != AccionInterfaz::Pulsacion::CLIC) return;
        if (CBicho* poste = IsPosteDesdeCable(entrada.pick->GetBicho(), bicho) ? entrada.pick->GetBicho() : nullptr) {
            orden.Verbo = V_USA_POSTE_CON_CABLE;
            orden.SetRef(0, poste);
            SendOrden(orden, false);
        } else if (AccionInterfaz::OrdenCable(bicho, *entrada.pick, &orden)) {
            SendOrden(orden, false);
        }
        return;
    }
    // Hanging on a facade, a click on a facade climbs there by the facade network, as the go tool does
    // (a click on something the hand works, a window of the wall, goes to the hand's table).
    if (!entrada.pick->GetBicho()) {
        COrdenBicho orden;
        if (AccionInterfaz::Clasifica(entrada, &orden) == AccionInterfaz::Pulsacion::CLIC &&
            AccionInterfaz::OrdenRutaFachada(bicho, *entrada.pick, &orden)) {
            SendOrden(orden, false);
            return;
        }
    }
    const int32_t modo = bicho->m_modoMovimiento;
    if (modo == 7 || modo == 39 || bicho->GetObjetoEnganchado()) return;
    CEstadoManejable e;
    COrdenBicho orden;
    if (!ReglasMovimiento::EmpiezaPulsacion(entrada, bicho, &e, &orden, false, m_verboSoltar)) return;
    const CSeleccionMundo& pick = *entrada.pick;
    CBicho* objetivo = pick.GetBicho();
    if (e.estado & BIT_ESCONDIDO) {
        ReglasMovimiento::SalDelEscondite(&orden, e, &pick, true);
    } else if (OrdenInteraccion(objetivo, bicho, e, &orden)) {
    } else if (IsAplicableObjeto(AccionInterfaz::AreaFachada(pick), bicho)) {
        // Up the facade from its foot; one the view cannot place the click on gives nothing.
        if (!AccionInterfaz::OrdenTrepaFachada(
                bicho, pick, m_busca ? m_busca(pick) : AccionInterfaz::GetProyeccionVista(pick), &orden))
            return;
    } else if (AccionInterfaz::IsSectorAgua(pick.sector)) {
        // Over water the wall rule is not tried.
        if (e.llevaCuerpo && pick.sector->medio == MEDIO_AGUA && (e.cuerpoMuerto || e.cuerpoCondicion27)) {
            orden.Verbo = V_TIRA_MUERTO_A_POS;
            AccionInterfaz::SetPuntoPick(&orden, pick);
        } else if (e.habilidades & BIT_NADA) {
            orden.Verbo = V_NADA_A_PUNTO;
            AccionInterfaz::SetPuntoPick(&orden, pick);
        } else if (m_verboPunto && IsModoAndando(modo)) {
            orden.Verbo = m_verboPunto;
            AccionInterfaz::SetPuntoPick(&orden, pick);
        }
    } else if (!ReglasMovimiento::PegaAPared(&orden, bicho, pick) && pick.sector && m_verboPunto &&
               IsModoAndando(modo)) {
        orden.Verbo = m_verboPunto;
        AccionInterfaz::SetPuntoPick(&orden, pick);
    }
    SendOrden(orden, IsFinItem(orden.Verbo));
}

bool CAccionInterfazMano::OrdenInteraccion(CBicho* objetivo, CBicho* bicho, const CEstadoManejable& e,
                                           COrdenBicho* orden) {
    const CObjetivoMano o = LeeObjetivo(objetivo, bicho);
    if (!objetivo || !o.usarMano || (objetivo->GetTipoObjeto() == TPB_PUERTA && !o.puedeAbrir)) return false;
    bool sinSitio = false;
    orden->Verbo = TablasMano::VerboInteraccion(objetivo->GetTipoObjeto(), o, e, bicho->m_modoMovimiento,
                                                orden->Correr != 0, &sinSitio);
    orden->SetRef(0, objetivo);
    if (sinSitio)
        if (CSupraInterfaz* interfaz = CSupraInterfaz::GetActual())
            interfaz->PlayVozBicho(bicho, VOZ_SIN_SITIO);
    return true;
}

void CAccionInterfazMano::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    if (!bicho) return;
    // As a click: a unit the record knows nothing of acts with the defaults.
    CEstadoManejable e;
    GetFuenteManejables()->GetEstado(bicho, &e);
    COrdenBicho orden;
    if (OrdenInteraccion(AccionInterfaz::GetBichoEvento(evento), bicho, e, &orden))
        SendOrden(orden, IsFinItem(orden.Verbo));
}

int32_t CAccionInterfazMano::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CAccionInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    int32_t r = SerializeI32(bEscribe, &m_cursor, flujo);
    r |= SerializeI32(bEscribe, &m_cursor2, flujo);
    r |= SerializeI32(bEscribe, &m_verboPunto, flujo);
    r |= SerializeI32(bEscribe, &m_verboSoltar, flujo);
    r |= SerializeI32(bEscribe, &m_reservado, flujo);
    r |= SerializeU8(bEscribe, &m_fin, flujo);
    return r ? 1 : 0;
}
