// The shadowing tool's target test, cursors and clicks.
#include "Interfaz/Mando/CAccionInterfazPegarse.h"

#include "Interfaz/Mando/AyudasInterfaz.h"
#include "Juego/AccionesUsuario/AUPegarseABicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cmath>

namespace {

// Condition bits of an enemy the unit may come up behind: standing on guard, or walking.
constexpr int PALABRA_CONDICION2 = 1;
// Either bit is enough. The mask is 1 + 8 = 9, so a word of 8 passes and a word of 6 does not.
constexpr uint32_t CONDICION_PEGABLE = (1u << 0) | (1u << 3);
// Angles fill 32 bits for a whole turn, so 2147483648 units are half a turn, or pi radians.
constexpr double kRadianesPorUnidad = 3.14159265358979323846 / 2147483648.0;

// The stretch behind the enemy, along his heading turned half a circle, is free ground.
bool IsEspaldaLibre(const CBicho* objetivo) {
    CMundo* mundo = GetMundo();
    CEscenario* esc = mundo ? mundo->GetEscenario(objetivo->GetEscenario()) : nullptr;
    const float* p = objetivo->GetPosicion();
    if (!esc || !p || !objetivo->GetSector()) return false;
    // Adding half a turn in unsigned arithmetic wraps round instead of overflowing. A heading of 0
    // becomes pi and puts the tested point 25 units towards negative x.
    const double a = double(objetivo->GetAngulo() + 0x80000000u) * kRadianesPorUnidad;
    const float d = CAccionInterfazPegarseABicho::DISTANCIA_ESPALDA;
    const CPunto3D desde{p[0], p[1], p[2]};
    const CPunto3D hasta{p[0] + d * float(std::cos(a)), p[1] + d * float(std::sin(a)), p[2]};
    CSector* sector = nullptr;
    CPunto3D punto{};
    CBordeSector* borde = nullptr;
    // Only the result matters; the sector, point and border are there because the call fills them
    // in.
    return esc->TestSegmentoSuelo(desde, hasta, objetivo->GetSector(), &sector, &punto, &borde);
}

} // namespace

// Reads the victim from the unit's running shadowing action, so the tool keeps no copy that could
// go stale. A missing behaviour, a missing action or an inactive one gives null.
CBicho* CAccionInterfazPegarseABicho::GetVictima(const CBicho* bicho) {
    const ComporUsuario* compor = GetComporUsuario(bicho);
    auto* accion = compor ? dynamic_cast<AUPegarseABicho*>(compor->FindAccionTipo(AUPegarseABicho::TIPO)) : nullptr;
    return accion && accion->IsActiva() ? accion->GetVictima() : nullptr;
}

bool CAccionInterfazPegarseABicho::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || !bicho || objetivo == bicho) return false;
    // The one it already sticks to stays a target while he holds still, to be robbed.
    if (objetivo == GetVictima(bicho)) return true;
    // The cheap tests come first and the ground test last, so the segment is traced only for an
    // enemy that passes all the others.
    return IsBichoEnemigo(bicho, objetivo) && !lectura::Inactivo(objetivo) && !objetivo->GetPadre() &&
           (objetivo->GetFlags(PALABRA_CONDICION2) & CONDICION_PEGABLE) &&
           objetivo->GetEscenario() == bicho->GetEscenario() && IsEspaldaLibre(objetivo);
}

void CAccionInterfazPegarseABicho::Orden(CBicho* objetivo, CBicho* bicho, COrdenBicho* orden) {
    if (!IsAplicable(objetivo, bicho)) return;
    // A victim without a grid falls through and gets the stick order again. Stealing needs no
    // reference, as the victim is already known from the action.
    if (objetivo == GetVictima(bicho) && objetivo->GetCuadricula()) {
        orden->Verbo = V_ROBA;
        return;
    }
    orden->Verbo = V_PEGATE_A_BICHO;
    orden->SetRef(0, objetivo);
}

int32_t CAccionInterfazPegarseABicho::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    CBicho* objetivo = pick ? pick->GetBicho() : nullptr;
    // The cursor comes from a trial order that is never sent, so it follows the same rules as the
    // click. A verb left at 0 means the target was refused.
    COrdenBicho orden;
    Orden(objetivo, bicho, &orden);
    if (orden.Verbo == V_ROBA) return CURSOR_ROBAR;
    return orden.Verbo != 0 ? CURSOR_PEGARSE : CURSOR_NO;
}

void CAccionInterfazPegarseABicho::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    switch (entrada.evento.codigo) {
    case EV_BOTON2_ARRIBA:
        // The release always asks to let go, without checking whether the unit sticks to anyone.
        orden.Verbo = V_DESPEGATE_DE_BICHO;
        break;
    case EV_BOTON1_ABAJO:
    case EV_BOTON1_DOBLE:
        // Press and double click are treated alike: nothing here marks the order as a run.
        if (entrada.pick) Orden(entrada.pick->GetBicho(), bicho, &orden);
        break;
    default:
        return;
    }
    SendOrden(orden, false);
}

// The same order rules apply to an event from the interface; only the source of the target
// differs, being the event and not a world pick.
void CAccionInterfazPegarseABicho::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    COrdenBicho orden;
    Orden(AccionInterfaz::GetBichoEvento(evento), bicho, &orden);
    SendOrden(orden, false);
}
