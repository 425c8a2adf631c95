// The point-against-footprint collision test of the mine and balloon engines.
#include "Juego/Motores/Vehiculos/ColisionPuntoForma.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"

// Takes the record's owner as a point at r->pos and tests it against the other unit's footprint
// placed at pos and angulo. Null arguments, a unit without a sector and units in different
// scenarios give false before heights and outline are compared.
bool IsPuntoEnForma(CBicho* propio, const CRegistroMovimiento* r, CBicho* otro, const float* pos,
                    uint32_t angulo) {
    if (!r || !otro || !pos || !propio || !propio->GetSector() || !otro->GetSector()) return false;
    if (otro->GetSector()->escenario != propio->GetSector()->escenario) return false;
    CForma* forma = otro->GetVolumenColision();
    if (!forma) return false;
    CForma* suya = propio->GetVolumenColision();
    const float alto = suya ? suya->altura : 0.0f;
    if (pos[2] + forma->altura < r->pos[2] || pos[2] > r->pos[2] + alto) return false;
    return CForma::ContainsPunto({r->pos[0], r->pos[1]}, forma, {pos[0], pos[1], pos[2]}, angulo);
}
