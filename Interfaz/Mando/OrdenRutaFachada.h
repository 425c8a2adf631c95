// The clicks that climb a facade: from its foot, for a unit on the ground, and by the facade network to
// the point of the facade under the cursor, for one hanging on a facade.
#pragma once

class CAreaBase;
class CBicho;
class COrdenBicho;
class CProyeccion;
struct CSeleccionMundo;

namespace AccionInterfaz {
// True with the route order built when the unit hangs on a facade and the pick lies on a facade.
bool OrdenRutaFachada(CBicho* bicho, const CSeleccionMundo& pick, COrdenBicho* orden);
// The facade under the cursor, though a nearer area covers it.
CAreaBase* AreaFachada(const CSeleccionMundo& pick);
// True with the climb built up the facade under the cursor from its foot, over a fence or onto a cable
// where its top edge carries one; false when the camera cannot place the pick on it or it gives neither
// a foot nor a top with a floor.
bool OrdenTrepaFachada(const CBicho* bicho, const CSeleccionMundo& pick, const CProyeccion* camara,
                       COrdenBicho* orden);
} // namespace AccionInterfaz
