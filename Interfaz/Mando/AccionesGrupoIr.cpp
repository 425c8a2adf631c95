// The group go tool: doors, ladders, hiding places and seats used by the whole selection, or a walk,
// a swim or a formation move to the point.
#include "Interfaz/Mando/AccionesGrupo.h"

#include "Interfaz/Mando/AccionesGrupoComun.h"
#include "Interfaz/Mando/AccionesGrupoTablas.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/CInfoVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

using namespace AccionesGrupoComun;

namespace {

// The record's state bits a hiding place reads: a small unit, one already hidden.
constexpr uint32_t BIT_PEQUENO = 0x200;
// Both bits are read from the estado word of CEstadoManejable, not from habilidades, where
// BIT_NADA is tested.
constexpr uint32_t BIT_ESCONDIDO = 0x40000;

CObjetivoMano Lee(const CBicho* objetivo, const CBicho* b) {
    CObjetivoMano o;
    // A failed read is reset to a default record, so callers can test the fields directly without
    // meeting half-filled data.
    if (!GetFuenteManejables()->GetObjetivoMano(objetivo, b, &o)) o = CObjetivoMano{};
    return o;
}

bool IsEscondite(int32_t tipo) {
    return tipo == TPB_ESCONDITE || tipo == TPB_ESCONDITEFOSA;
}

// A hiding place with room that takes this unit.
bool AdmiteEscondite(const CObjetivoMano& o, const CBicho* b) {
    CEstadoManejable e;
    GetFuenteManejables()->GetEstado(b, &e);
    // For a place that takes only small units, an estado of 0x200 passes, 0 fails for size, and
    // 0x40200 fails because the unit is already hidden.
    return o.datos && !o.lleno && (!o.soloPequenos || (e.estado & BIT_PEQUENO)) && !(e.estado & BIT_ESCONDIDO);
}

// The use test: the unit may use the entity with its hand (a window or a vehicle's seats excepted).
bool PasaUso(const CBicho* objetivo, const CBicho* b) {
    const int32_t tipo = objetivo->GetTipoObjeto();
    if (tipo == TPB_VENTANA || !GetFuenteManejables()->CanUsarMano(objetivo, b)) return false;
    const CObjetivoMano o = Lee(objetivo, b);
    // Vehicles are left to PasaAsiento, which demands the opposite, so one record never passes
    // both tests.
    if (o.vehiculo) return false;
    return !IsEscondite(tipo) || AdmiteEscondite(o, b);
}

// The seat test: the unit may board, and no enemy holds the seats unless the vehicle allows it.
bool PasaAsiento(const CBicho* objetivo, const CBicho* b) {
    const CObjetivoMano o = Lee(objetivo, b);
    return o.vehiculo && o.montarVehiculo && (!o.ocupadoEnemigos || o.flagOcupacion);
}

TablasGrupo::CObjetivoGrupo LeeGrupo(const CBicho* objetivo, const SeleccionGrupo& seleccion) {
    TablasGrupo::CObjetivoGrupo g;
    // The empty case must leave here: front() would be invalid, and all_of would report that all
    // units pass.
    if (!objetivo || seleccion.empty()) return g;
    g.tipo = objetivo->GetTipoObjeto();
    g.o = Lee(objetivo, seleccion.front());
    g.todosUso = std::all_of(seleccion.begin(), seleccion.end(), [&](CBicho* b) { return PasaUso(objetivo, b); });
    g.todosAsiento =
        std::all_of(seleccion.begin(), seleccion.end(), [&](CBicho* b) { return PasaAsiento(objetivo, b); });
    if (g.tipo == TPB_PUERTA || g.tipo == TPB_PUERTASECTOR) {
        const bool todos = std::all_of(seleccion.begin(), seleccion.end(),
                                       [&](CBicho* b) { return Lee(objetivo, b).puedeAbrir; });
        const bool cerrada = g.o.cerrada || g.o.barra || g.o.llave;
        // Every unit must be able to open the door. If it is closed, barred or locked, the first
        // unit must also pass IsBandoConFlagJuego: with llave set and that test false, the door is
        // not usable even though all can open it.
        g.puertaUsable = todos && (IsBandoConFlagJuego(seleccion.front()) || !cerrada);
        g.sumergida = objetivo->GetSector() && objetivo->GetSector()->medio == MEDIO_SUBMARINO;
    }
    return g;
}

// An interior door is worked by one unit: the orderable one outside a carrier nearest to it.
void EnviaAlMasCercano(const SeleccionGrupo& seleccion, const CBicho* puerta, const COrdenBicho& orden) {
    CBicho* mejor = nullptr;
    float mejorD = 0;
    for (CBicho* b : seleccion) {
        if (!IsBichoOrdenable(b) || TransporteDe(b)) continue;
        const float dx = b->GetPosicion()[0] - puerta->GetPosicion()[0];
        const float dy = b->GetPosicion()[1] - puerta->GetPosicion()[1];
        const float dz = b->GetPosicion()[2] - puerta->GetPosicion()[2];
        // Squared distances are enough for a comparison. Units 3 and 4 away give 9 and 16, so the
        // first is chosen; on a tie the earlier one in the selection stays.
        const float d = dx * dx + dy * dy + dz * dz;
        if (!mejor || d < mejorD) mejor = b, mejorD = d;
    }
    if (CControladorMultiple* multiple = GetMultiple(); multiple && mejor) multiple->RecibeOrdenBicho(orden, mejor);
}

void EnviaEscondete(const SeleccionGrupo& seleccion, const CBicho* escondite, const COrdenBicho& orden) {
    const CObjetivoMano o = Lee(escondite, seleccion.front());
    // Filled in step with the selection, one entry per unit, because the indices returned by
    // EligeEscondidos are used on seleccion directly.
    std::vector<bool> admitidos;
    for (CBicho* b : seleccion)
        admitidos.push_back(AdmiteEscondite(Lee(escondite, b), b));
    // The hand's record tells only whether a place is full: one that is not takes one more unit.
    const int32_t libres = o.datos && !o.lleno ? 1 : 0;
    CControladorMultiple* multiple = GetMultiple();
    for (size_t i : TablasGrupo::EligeEscondidos(admitidos, libres))
        if (multiple) multiple->RecibeOrdenBicho(orden, seleccion[i]);
}

void EnviaMonta(const SeleccionGrupo& seleccion, const CBicho* vehiculo, const COrdenBicho& orden) {
    const COcupacionVehiculo* ocupacion = vehiculo->GetOcupacionVehiculo();
    if (!ocupacion) return;
    // Four seats with three occupants leave 1. A result of zero or less makes EligeMontan choose
    // nobody.
    const int32_t libres = int32_t(ocupacion->GetInfo().GetNumAsientos()) - ocupacion->GetNumOcupantes();
    const uint32_t bitTripulante = BitBandoVehiculo(0);
    std::vector<bool> tripulacion, puedeTripular;
    for (const CBicho* b : seleccion) {
        const uint32_t palabra = b->GetFlags(4);
        puedeTripular.push_back((palabra & bitTripulante) != 0);
        // Crew proper needs the crew bit and also a bit in common with the vehicle's
        // m_ofertasVehiculo. The crew bit alone only puts a unit in puedeTripular, from which
        // spare seats are filled.
        tripulacion.push_back((palabra & bitTripulante) && (palabra & vehiculo->m_ofertasVehiculo));
    }
    CControladorMultiple* multiple = GetMultiple();
    for (size_t i : TablasGrupo::EligeMontan(tripulacion, puedeTripular, libres))
        if (multiple) multiple->RecibeOrdenBicho(orden, seleccion[i]);
}

} // namespace

int32_t CAccionGrupoIr::Init(int32_t cursor, int32_t verboPunto, int32_t verboSoltar, uint32_t mascara,
                             bool finConBoton2) {
    m_cursor = cursor;
    m_verboPunto = verboPunto;
    m_verboSoltar = verboSoltar;
    m_mascara = mascara;
    m_bFinConBoton2 = finConBoton2;
    return CAccionInterfazMultiple::Init();
}

bool CAccionGrupoIr::IsAplicable(CBicho* objetivo, const SeleccionGrupo& seleccion) {
    if (!objetivo || seleccion.empty()) return false;
    const TablasGrupo::CObjetivoGrupo g = LeeGrupo(objetivo, seleccion);
    // The group must agree on one way: if some units pass only the use test and the rest only the
    // seat test, the entity does not apply.
    return g.todosUso || g.todosAsiento;
}

int32_t CAccionGrupoIr::GetCursor(const CSeleccionMundo* pick, const SeleccionGrupo& seleccion) {
    if (!pick) return m_cursor;
    // An entity under the cursor decides before the ground does; if the group can neither use nor
    // board it, Cursor hands back the tool's own cursor.
    if (CBicho* objetivo = pick->GetBicho()) return TablasGrupo::Cursor(LeeGrupo(objetivo, seleccion), m_cursor);
    // Water shows its cursor only if every unit can swim, and it is tested before the transfer
    // flag, the reverse of the formation tool.
    if (!pick->area && AccionInterfaz::IsSectorAgua(pick->sector) && !seleccion.empty() &&
        std::all_of(seleccion.begin(), seleccion.end(), SabeNadar))
        return CURSOR_AGUA;
    if (!seleccion.empty() && pick->sector && pick->sector->HasFlags(FlagSector::AUTOTRANSFER_PEATONES))
        return CURSOR_TRANSFER;
    return m_cursor;
}

// The order is taken by value, so the verb and reference set here do not leak into the caller's
// order, which goes on to the walk or swim when this returns false.
bool CAccionGrupoIr::UsaEntidad(CBicho* objetivo, const SeleccionGrupo& seleccion, COrdenBicho orden) {
    if (!objetivo || !IsAplicable(objetivo, seleccion)) return false;
    orden.Verbo = TablasGrupo::Verbo(LeeGrupo(objetivo, seleccion));
    orden.SetRef(0, objetivo);
    switch (orden.Verbo) {
    // An entity that applies but yields no verb, such as a locked door the group may not open,
    // still uses up the click: the method returns true and nobody walks towards it.
    case 0:
        break;
    case V_ABRE_CIERRA_PUERTA_INTERIOR:
        EnviaAlMasCercano(seleccion, objetivo, orden);
        break;
    case V_ESCONDETE:
        EnviaEscondete(seleccion, objetivo, orden);
        break;
    case V_MONTA_VEHICULO:
        EnviaMonta(seleccion, objetivo, orden);
        break;
    default:
        // These verbs go to all orderable units at once, except those sitting in a carrier.
        EnviaATodos(seleccion, orden, [](CBicho* b) { return !TransporteDe(b); });
        break;
    }
    return true;
}

void CAccionGrupoIr::OnInput(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) {
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::SOLTAR:
        orden.Verbo = m_verboSoltar;
        // The release reaches units in carriers too, as the filter lets everyone through.
        EnviaATodos(seleccion, orden, [](CBicho*) { return true; });
        return;
    case AccionInterfaz::Pulsacion::CLIC:
        break;
    default:
        return;
    }
    // Checked after the release case, which needs no pick; from here on the selection is known to
    // have a first unit.
    if (!entrada.pick || seleccion.empty()) return;
    const CSeleccionMundo& pick = *entrada.pick;
    if (UsaEntidad(pick.GetBicho(), seleccion, orden)) return;
    const bool nadan = std::all_of(seleccion.begin(), seleccion.end(), SabeNadar);
    const bool algunoEnAgua = std::any_of(seleccion.begin(), seleccion.end(), EnAgua);
    // A single unit that cannot swim sends the click on to the formation move below. If all swim
    // and one is already in the water, a water sector gives V_NADA_A_PUNTO and a land sector
    // V_SAL_DEL_AGUA_EN_PUNTO.
    if (pick.sector && nadan && (AccionInterfaz::IsSectorAgua(pick.sector) || algunoEnAgua)) {
        orden.Verbo = AccionInterfaz::IsSectorAgua(pick.sector) && algunoEnAgua ? V_NADA_A_PUNTO
                                                                                 : V_SAL_DEL_AGUA_EN_PUNTO;
        AccionInterfaz::SetPuntoPick(&orden, pick);
        EnviaATodos(seleccion, orden, [](CBicho* b) { return !TransporteDe(b); });
        return;
    }
    if (m_verboPunto != 0 && pick.sector)
        FormacionGrupo::Mueve(GetMultiple(), seleccion, pick, m_verboPunto, orden.Correr, 0,
                              [](const CBicho* b, const CSector*, int32_t verbo) {
                                  // V_VETE_A_PUNTO is kept for every unit, seated or not; any
                                  // other configured verb becomes 0 for a unit in a carrier.
                                  return verbo == V_VETE_A_PUNTO || !TransporteDe(b) ? verbo : 0;
                              });
}

int32_t CAccionGrupoIr::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CAccionInterfazMultiple::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    // The flag travels as a byte, loaded beforehand so that writing stores the current value.
    uint8_t fin = m_bFinConBoton2 ? 1 : 0;
    int32_t r = SerializeI32(bEscribe, &m_cursor, flujo);
    r |= SerializeI32(bEscribe, &m_verboPunto, flujo);
    r |= SerializeI32(bEscribe, &m_verboSoltar, flujo);
    r |= SerializeU32(bEscribe, &m_mascara, flujo);
    r |= SerializeU8(bEscribe, &fin, flujo);
    // Only 0 and 1 are valid for the byte; a value such as 2 fails the load, and the flag is
    // changed only after every field has been read.
    if (r || fin > 1) return 1;
    m_bFinConBoton2 = fin != 0;
    return 0;
}
