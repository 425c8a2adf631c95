// The facade climb's and the facade's situation tools.
#include "Interfaz/Mando/CAccionInterfazFachada.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Interfaz/Mando/OrdenRutaFachada.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Volumenes/CAreaBase.h"

#include <vector>

namespace {

// The facade the unit's record says he hangs on, -1 for none.
int32_t IdFachada(const CBicho* bicho) {
    // A null unit and a unit without a record both read as -1, so callers need no null test of
    // their own.
    const InfoManejable* i = bicho ? lectura::Info(bicho) : nullptr;
    return i ? i->publicado.idFachada : -1;
}

// The cursor's point as the facade tests take it.
void PuntoCursor(const CSeleccionMundo& pick, int32_t punto[2]) {
    // The casts drop the fraction, so a cursor at 310.8 is tested as 310.
    punto[0] = int32_t(pick.mapa[0]);
    punto[1] = int32_t(pick.mapa[1]);
}

// Scans the map's areas for the one whose facade record is this very pointer. The first match wins
// and null means none. The area still belongs to the map, so the caller must not delete it.
Fachada* AreaDe(const CInfoFachada* f) {
    for (const auto& a : GetMapaMundo().areas)
        if (auto* area = dynamic_cast<Fachada*>(a.get()); area && area->GetInfoFachada() == f) return area;
    return nullptr;
}

} // namespace

// --- climbing a facade ----------------------------------------------------------------------------------

int32_t CAccionInterfazTrepar::Lado(const CSeleccionMundo& pick, const CBicho* bicho) const {
    // An injected lookup replaces the default view entirely. Without a view there is nothing to
    // compare, and the result is the same 0 as for a level click.
    const CProyeccion* p = m_busca ? m_busca(pick) : AccionInterfaz::GetProyeccionVista(pick);
    if (!p) return 0;
    float unidad[2];
    // The unit's position is projected into the picked point's own 2D space, since only there can
    // the two heights be compared. With the unit at y 240, a click at y 200 gives -1 (up) and one
    // at y 260 gives 1 (down), however far to the side it lies.
    p->TransformPunto2D(unidad, bicho->GetPosicion());
    // Screen y grows downwards.
    return pick.mapa[1] < unidad[1] ? -1 : pick.mapa[1] > unidad[1] ? 1 : 0;
}

// Only a point strictly below the unit shows the down cursor. A level point, a missing view, a
// null pick and a null unit all fall to the up cursor.
int32_t CAccionInterfazTrepar::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    return pick && bicho && Lado(*pick, bicho) > 0 ? CURSOR_BAJAR : CURSOR_SUBIR;
}

// Letting go needs no side, so a release skips the projection. Any press that is neither a release
// nor a click returns without sending an order.
void CAccionInterfazTrepar::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::SOLTAR:
        orden.Verbo = V_DEJA_DE_TREPAR;
        break;
    case AccionInterfaz::Pulsacion::CLIC: {
        const int32_t lado = Lado(*entrada.pick, bicho);
        // Side 0 gives verb 0, so a click level with the unit names neither climb.
        orden.Verbo = lado < 0 ? V_SUBE_POR_PARED : lado > 0 ? V_BAJA_POR_PARED : 0;
        break;
    }
    default:
        return;
    }
    SendOrden(orden, false);
}

// A unit without a record keeps the tool, just as one with a climb under way does. The call must
// stay a statement of its own, because it fills conRegistro, which the return then reads.
bool CAccionInterfazTrepar::IsFinConBoton2(CBicho* bicho) {
    bool conRegistro = false;
    const bool enCurso = AccionInterfaz::IsOrdenEnCurso(bicho, &conRegistro);
    return conRegistro && !enCurso;
}

// --- hanging on a facade --------------------------------------------------------------------------------

bool CAccionInterfazFachada::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    // The null tests let callers pass whatever entity the pick holds, and the type test keeps
    // other entities away from the window check.
    return objetivo && bicho && objetivo->GetTipoObjeto() == TPB_VENTANA && GetBichoEnVentana(objetivo, bicho);
}

bool CAccionInterfazFachada::IsAplicableObjeto(CAreaBase* area, CBicho* bicho) {
    return area && bicho && CanTreparFachada(area, bicho);
}

// Collects the facades he can reach, his own first, and returns the first whose active exit lies
// under the cursor. The output facade is written only on success. Each attempt may write the
// point, so use it only when the result is true.
bool CAccionInterfazFachada::BuscaSalida(const CSeleccionMundo& pick, const CBicho* bicho, CInfoFachada** fachada,
                                         float punto[3]) const {
    const int32_t id = IdFachada(bicho);
    CInfoFachada* suya = id != -1 ? FindFachadaMundo(id) : nullptr;
    const CProyeccion* camara = m_busca ? m_busca(pick) : AccionInterfaz::GetProyeccionVista(pick);
    if (!suya || !camara) return false;
    // His own facade heads the list so that it wins when exits of two facades overlap under the
    // cursor.
    std::vector<CInfoFachada*> candidatas{suya};
    // A facade joins his when both the escenario and the grupo match: from 1/4, another 1/4 is a
    // candidate, while 1/5 and 2/4 are not.
    for (int32_t i = 0; i < GetNumFachadasMundo(); ++i)
        if (CInfoFachada* f = GetFachadaMundo(i);
            f && f != suya && f->escenario == suya->escenario && f->grupo == suya->grupo)
            candidatas.push_back(f);
    int32_t cursor[2];
    PuntoCursor(pick, cursor);
    for (CInfoFachada* f : candidatas) {
        // The area scan runs only for an active facade whose exit is under the cursor. His own
        // facade gets no exemption from the active test.
        Fachada* area = f->activa && f->IsSalidaEnPick(cursor, *camara) ? AreaDe(f) : nullptr;
        void* objeto = nullptr;
        int32_t tipo = 0;
        // The point found must itself belong to an exit. A hit on another kind of element moves on
        // to the next candidate.
        if (area && area->GetPuntoEscalada(cursor, *camara, punto, &objeto, &tipo, nullptr) &&
            tipo == CInfoFachada::ELEM_SALIDA) {
            *fachada = f;
            return true;
        }
    }
    return false;
}

bool CAccionInterfazFachada::OrdenTrepa(const CSeleccionMundo& pick, CBicho* bicho, COrdenBicho* orden) const {
    // The facade in his record decides the way. Only the climb from the foot needs the view.
    if (IdFachada(bicho) != -1) return AccionInterfaz::OrdenRutaFachada(bicho, pick, orden);
    return AccionInterfaz::OrdenTrepaFachada(
        bicho, pick, m_busca ? m_busca(pick) : AccionInterfaz::GetProyeccionVista(pick), orden);
}

// Tests window, climbable facade and exit in the same order as OnInput, so change both together or
// the cursor will promise something other than what the click does.
int32_t CAccionInterfazFachada::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick || !bicho) return 0;
    if (IsAplicable(pick->GetBicho(), bicho)) return CURSOR_VENTANA;
    // Over a facade he may climb the plain cursor stands, though a click there climbs.
    if (!pick->sector || IsAplicableObjeto(AccionInterfaz::AreaFachada(*pick), bicho)) return 0;
    CInfoFachada* f = nullptr;
    float punto[3];
    return BuscaSalida(*pick, bicho, &f, punto) ? CURSOR_SALIDA : 0;
}

void CAccionInterfazFachada::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    const CSeleccionMundo& pick = *entrada.pick;
    COrdenBicho orden;
    const AccionInterfaz::Pulsacion p = AccionInterfaz::Clasifica(entrada, &orden);
    // A release lets go whatever lies under the cursor, so it is handled before any target is
    // looked at.
    if (p == AccionInterfaz::Pulsacion::SOLTAR) {
        orden.Verbo = V_DEJA_DE_TREPAR;
        SendOrden(orden, false);
        return;
    }
    if (p != AccionInterfaz::Pulsacion::CLIC) return;
    CInfoFachada* salida = nullptr;
    float punto[3];
    if (CBicho* ventana = pick.GetBicho(); IsAplicable(ventana, bicho)) {
        orden.Verbo = V_CUELATE_POR_TRANSFER_EN_PARED;
        orden.SetRef(0, ventana);
    } else if (IsAplicableObjeto(AccionInterfaz::AreaFachada(pick), bicho)) {
        // When no climb can be built the click ends here, and the exit test below is not tried.
        if (!OrdenTrepa(pick, bicho, &orden)) return;
    } else if (BuscaSalida(pick, bicho, &salida, punto)) {
        orden.Verbo = V_SAL_DE_FACHADA;
        orden.SetRef(0, salida);
        // The order carries both the facade and the exact 3D point that BuscaSalida found on it.
        orden.SetPunto(1, {punto[0], punto[1], punto[2]});
        orden.SetEntero(4, 0);
    } else {
        // A click on none of the three sends nothing, so a stray click leaves him hanging as he
        // was.
        return;
    }
    SendOrden(orden, false);
}

bool CAccionInterfazFachada::IsFinConBoton2(CBicho* bicho) {
    // While an order is under way, button 2 leaves the tool in hand.
    return !AccionInterfaz::IsOrdenEnCurso(bicho);
}
