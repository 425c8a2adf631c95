// The click of a unit hanging on a facade: climb by the facade network to the point of the facade
// under the cursor.
#pragma once

class CBicho;
class COrdenBicho;
struct CSeleccionMundo;

namespace AccionInterfaz {
// True with the route order built when the unit hangs on a facade and the pick lies on a facade.
bool OrdenRutaFachada(CBicho* bicho, const CSeleccionMundo& pick, COrdenBicho* orden);
} // namespace AccionInterfaz
