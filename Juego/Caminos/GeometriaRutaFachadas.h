// A facade route laid on the walls: the route's facades unfolded into one flat sheet, the straight line
// from start to end drawn on it, the points where it crosses each junction folded back onto the two
// facades and moved off the wall, as each leg's entry and exit.
#pragma once

#include "Juego/Objetos/Fachadas/CInfoFachada.h"

#include <cstdint>

class CRutaFachadas;

// The connection from a to b: a's right side first, then its left, in order. lado: 1 right, 0 left.
// esquina[0]: the corner cannot be flattened (different groups, or two walls 25 or more high meeting
// at a sharp angle); esquina[1]: a flattened corner that still steps along the bases. Null when none.
const CInfoFachada::CConexion* FindConexionFachada(const CInfoFachada* a, const CInfoFachada* b, uint8_t* lado,
                                                   uint8_t esquina[2]);
// Fills each leg's entry point (on the facade left), exit point (on the facade entered) and sharp-corner
// byte (`lado`); 0, or 1 for a missing route or two facades of the route not connected (the legs placed
// before keep their points).
int32_t AjustaRutaFachadas(CRutaFachadas* ruta);
