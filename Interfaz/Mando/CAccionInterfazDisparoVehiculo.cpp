// The vehicle weapon's tool.
#include "Interfaz/Mando/CAccionInterfazDisparoVehiculo.h"

#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/AlcancesPersonaje.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/CInfoVehiculo.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

#include <cmath>

namespace {

// The third status word's bits of a unit whose vehicle action lets it fire a vehicle's weapon, and
// the towed cannon's.
constexpr uint32_t UNIDAD_DISPARA_VEHICULO = 0x400000u, UNIDAD_DISPARA_CANON = 0x800000u;
// Both classes stay out of the list below because they have rules of their own: the sidecar asks
// its driver alone, and the towed cannon needs the other permission bit.
constexpr int32_t TIPOV_SIDECAR = 11, TIPOV_CANON_ARRASTRABLE = 14;

// The vehicle classes whose weapon any gunner aboard fires: lorry, dinghy, tanks, jeep, launch and
// open half-track.
bool IsClaseConArtillero(int32_t clase) {
    for (int32_t c : {0, 1, 4, 5, 6, 9, 12})
        if (c == clase) return true;
    return false;
}

// The type is checked before the cast because the type data has the vehicle layout only for a
// vehicle. Anything else gives null, which callers take as no vehicle.
const CDatosVehiculo* DatosVehiculo(const CBicho* v) {
    return v && v->GetTipoObjeto() == TPB_VEHICULO ? static_cast<const CDatosVehiculo*>(v->GetDatosTipo())
                                                   : nullptr;
}

} // namespace

CBicho* GetVehiculoArmado(const CBicho* bicho) {
    // Each step may come to nothing: no unit, no seat record, not yet inside, no vehicle, no
    // occupation, information not loaded or no weapon. All of them give null, so callers need one
    // test.
    const COcupacionAsiento* a = bicho ? bicho->GetOcupacionAsiento() : nullptr;
    CBicho* v = a && a->IsDentro() ? a->GetVehiculo() : nullptr;
    const COcupacionVehiculo* o = v ? v->GetOcupacionVehiculo() : nullptr;
    return o && o->GetInfo().IsCargado() && o->GetInfo().Tiene(CAPV_ARMADO) ? v : nullptr;
}

// The unit asked about only has to sit in the vehicle; the permission may belong to someone else
// aboard. The class is checked first, then which bit is needed, then who holds it.
bool IsVehiculoDisparable(const CBicho* bicho) {
    const CBicho* v = GetVehiculoArmado(bicho);
    const COcupacionVehiculo* o = v ? v->GetOcupacionVehiculo() : nullptr;
    if (!o) return false;
    const int32_t clase = o->GetInfo().GetTipo();
    if (clase != TIPOV_SIDECAR && clase != TIPOV_CANON_ARRASTRABLE && !IsClaseConArtillero(clase)) return false;
    const uint32_t permiso = clase == TIPOV_CANON_ARRASTRABLE ? UNIDAD_DISPARA_CANON : UNIDAD_DISPARA_VEHICULO;
    // An empty seat, an occupant that is not a player's unit or one without unit information
    // simply lacks the permission, so seats can be passed in unchecked.
    auto puede = [permiso](const COcupanteVehiculo* x) {
        const CBicho* u = x ? x->unidad.Get() : nullptr;
        const InfoManejable* info = u && u->GetTipoObjeto() == TPB_MANEJABLE ? lectura::Info(u) : nullptr;
        return info && (info->flagsUnidad & permiso);
    };
    if (clase == TIPOV_SIDECAR) return puede(o->GetConductor());
    // One permitted occupant is enough: with four seats and the bit held in the third, the loop
    // stops there with true.
    for (int32_t i = 0; i < int32_t(o->GetInfo().GetNumAsientos()); i++)
        if (puede(o->GetOcupanteAsiento(i))) return true;
    return false;
}

bool CAccionInterfazDisparoVehiculo::CanDispararVehiculoA(const CBicho* bicho, const float* punto, bool aBicho) {
    const CBicho* v = GetVehiculoArmado(bicho);
    const CDatosVehiculo* datos = DatosVehiculo(v);
    if (!datos || !punto) return false;
    // The arc is tested only for a vehicle that has one; without an arc, distance alone decides.
    if (datos->conArco && !datos->IsEnArco(punto)) return false;
    const float* pos = v->GetPosicion();
    const float dx = punto[0] - pos[0], dy = punto[1] - pos[1], dz = punto[2] - pos[2];
    // The reach for a unit depends on which character sits in the vehicle, while a point has the
    // fixed ALCANCE_PUNTO. The limit is inclusive: a point 3000, 4000 and 0 away lies at 5000 and
    // passes, while one at 18000, 24000 and 0 lies at 30000 and fails.
    const float alcance = aBicho ? GetAlcanceTanque(bicho->m_numeroPersonaje) : ALCANCE_PUNTO;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= alcance;
}

// The choice of targets is borrowed from the pistol's tool, so a change there changes this one
// too. Without a registered pistol tool no entity applies, and the vehicle the unit sits in is
// left out so that it cannot fire at itself.
bool CAccionInterfazDisparoVehiculo::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    CAccionInterfaz* pistola = GetHerramientaInterfaz(HERRAMIENTA_PISTOLA);
    return objetivo && objetivo != GetVehiculoArmado(bicho) && pistola && pistola->IsAplicable(objetivo, bicho);
}

int32_t CAccionInterfazDisparoVehiculo::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick || !bicho) return CURSOR_NO;
    CBicho* objetivo = pick->GetBicho();
    // A valid target out of reach or arc gives CURSOR_NO without trying the ground behind it, as
    // the click does.
    if (objetivo && IsAplicable(objetivo, bicho))
        return CanDispararVehiculoA(bicho, objetivo->GetPosicion(), true) ? CURSOR_SI : CURSOR_NO;
    return pick->sector && CanDispararVehiculoA(bicho, pick->mundo, false) ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazDisparoVehiculo::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    COrdenBicho orden;
    // Clasifica also writes to the order, which is why the run field is reset after this call and
    // not before it.
    if (AccionInterfaz::Clasifica(entrada, &orden) != AccionInterfaz::Pulsacion::CLIC) return;
    // Fire never runs: a double click fires as a single one.
    orden.Correr = 0;
    const CSeleccionMundo& pick = *entrada.pick;
    CBicho* objetivo = pick.GetBicho();
    if (objetivo && IsAplicable(objetivo, bicho)) {
        // An enemy out of the weapon's reach gives nothing, not a shot at the ground under him.
        if (!CanDispararVehiculoA(bicho, objetivo->GetPosicion(), true)) return;
        orden.Verbo = V_VEHICULO_DISPARA_BICHO;
        orden.SetRef(0, objetivo);
    } else {
        // A point needs a sector as well as reach; over nothing, no order is sent.
        if (!pick.sector || !CanDispararVehiculoA(bicho, pick.mundo, false)) return;
        orden.Verbo = V_VEHICULO_DISPARA_POSICION;
        AccionInterfaz::SetPuntoPick(&orden, pick);
    }
    SendOrden(orden, false);
}
