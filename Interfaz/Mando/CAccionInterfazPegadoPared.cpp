// The pressed-to-a-wall tool.
#include "Interfaz/Mando/CAccionInterfazPegadoPared.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <cmath>

namespace {

// A wall clicked within this reach of its line counts as under the cursor.
constexpr float ALCANCE_PARED = 12.0f;

bool IsPared(const CBordeSector* e) {
    return e && e->v0 && e->v1 && e->HasFlag(FlagBorde::PARED_AGRUPABLE);
}

// The wall under the cursor a unit may slide along: the one the view ray hit (from either side), else
// the nearest such border of the picked floor.
CBordeSector* ParedPick(const CSeleccionMundo& pick) {
    if (CBordeSector* e = pick.objeto) {
        if (IsPared(e)) return e;
        if (IsPared(e->gemelo)) return e->gemelo;
    }
    CSector* s = pick.sector;
    CBordeSector* mejor = nullptr;
    float mejorD = ALCANCE_PARED;
    for (int32_t i = 0; s && i < int32_t(s->numBordes); ++i) {
        CBordeSector* e = s->GetBorde(i);
        if (!IsPared(e)) continue;
        CPunto2D x{};
        GetPuntoMasCercanoBorde({pick.mundo[0], pick.mundo[1]}, e, &x);
        const float d = std::hypot(x.x - pick.mundo[0], x.y - pick.mundo[1]);
        if (d < mejorD) mejorD = d, mejor = e;
    }
    return mejor;
}

} // namespace

void CAccionInterfazPegadoPared::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    COrdenBicho orden;
    const AccionInterfaz::Pulsacion p = AccionInterfaz::Clasifica(entrada, &orden);
    orden.Correr = 0;
    if (p == AccionInterfaz::Pulsacion::SOLTAR) {
        orden.Verbo = V_DESPEGATE_DE_PARED;
        SendOrden(orden, false);
        return;
    }
    if (p != AccionInterfaz::Pulsacion::CLIC) return;
    const CSeleccionMundo& pick = *entrada.pick;
    if (CBordeSector* pared = ParedPick(pick)) {
        orden.Verbo = V_VES_SOBRE_PARED;
        orden.SetRef(0, pared);
        orden.SetReal(1, pick.mundo[0]);
        orden.SetReal(2, pick.mundo[1]);
        orden.SetReal(3, pick.mundo[2]);
        orden.SetRef(4, pick.sector);
    } else if (pick.sector) {
        orden.Verbo = V_DESPEGATE_DE_PARED;
    } else {
        return;
    }
    SendOrden(orden, false);
}
