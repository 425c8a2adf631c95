// Whether an enemy close by has the unit in sight: the enemies of the unit grid's cells round it,
// from their heads to the unit's.
#include "Juego/Contratos/CaminosYVistas.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRejillaCeldas.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"

namespace {

// Cells of the unit grid searched on each side of the unit's own.
constexpr int32_t CELDAS_VISTO_CERCA = 5;

CLugar Cabeza(const CBicho* b) {
    CLugar l;
    const float* p = b->GetPosicion();
    const CForma* f = b->GetVolumenColision();
    l.pos[0] = p[0];
    l.pos[1] = p[1];
    l.pos[2] = p[2] + (f ? f->altura : 0.0f);
    l.sector = b->GetSector();
    return l;
}

} // namespace

bool CBicho::IsVistoPorEnemigoCerca() {
    CSector* s = GetSector();
    CEscenario* e = s ? s->escenario : nullptr;
    if (!e || !e->rejillaCeldas.IsConstruida()) return false;
    CRejillaCeldas& rejilla = e->rejillaCeldas;
    int32_t c, r;
    rejilla.GetCelda(GetPosicion()[0], GetPosicion()[1], &c, &r);
    const CLugar propia = Cabeza(this);
    for (int32_t fila = r - CELDAS_VISTO_CERCA; fila <= r + CELDAS_VISTO_CERCA; ++fila)
        for (int32_t col = c - CELDAS_VISTO_CERCA; col <= c + CELDAS_VISTO_CERCA; ++col) {
            if (col < 0 || fila < 0 || col >= rejilla.GetColumnas() || fila >= rejilla.GetFilas()) continue;
            CCeldaUnidades* celda = rejilla.GetCeldaPtr(col, fila);
            for (CNodoCelda* n = celda ? celda->moviles.sig : nullptr; n && n != &celda->moviles; n = n->sig) {
                auto* otro = static_cast<CBicho*>(n->item);
                if (!otro || otro == this || (otro->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) ||
                    !IsBichoEnemigo(otro, this) || !otro->GetSector())
                    continue;
                if (IsLineaVisionLibreEntre(Cabeza(otro), propia, otro, this)) return true;
            }
        }
    return false;
}
