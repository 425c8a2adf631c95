// The facade climb orders of the tools: from the foot, and by a route along the facades.
#include "Interfaz/Mando/OrdenRutaFachada.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Interfaz/Visor/CSeleccionMundo.h"
#include "Juego/Caminos/CPathToolFachadas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Plataforma/Traza.h"

namespace AccionInterfaz {

namespace {
// Turns a click's pick into a facade climbing order, which the caller gets back and has to issue.
// A unit already hanging, known by this posture, gets a route to the picked point; the other climb
// asks the facade area, through the camera, for a foot and a top and chooses the verb by what the
// top edge carries. When either function returns false, the order has not been touched.
constexpr int32_t POSTURA_FACHADA = 37;
} // namespace

bool OrdenRutaFachada(CBicho* bicho, const CSeleccionMundo& pick, COrdenBicho* orden) {
    if (!bicho || !orden || bicho->GetPostura() != POSTURA_FACHADA || !GetFachadaDeBicho(bicho)) return false;
    // The cast gives null for a null facade as well as for an area of another class, so both end
    // in the failure below.
    const auto* area = dynamic_cast<const Fachada*>(pick.fachada);
    CInfoFachada* f = area ? area->GetInfoFachada() : nullptr;
    if (!f || !f->activa || !pick.sectorFachada) {
        plat::Traza("Interfaz: %s no tiene fachada a la que trepar bajo el cursor%s", bicho->GetNombre(),
                    f ? " (sin sitio donde colgarse)" : "");
        return false;
    }
    orden->Verbo = V_MUEVETE_POR_PARED;
    orden->SetRef(0, f);
    // A point fills three argument slots, here 1 to 3, which is why the sector goes to 4.
    orden->SetPunto(1, {pick.puntoFachada[0], pick.puntoFachada[1], pick.puntoFachada[2]});
    orden->SetRef(4, pick.sectorFachada);
    plat::Traza("Interfaz: %s trepa hasta la fachada %d en (%.1f, %.1f, %.1f)", bicho->GetNombre(), int(f->numero),
                double(pick.puntoFachada[0]), double(pick.puntoFachada[1]), double(pick.puntoFachada[2]));
    return true;
}

// The result can be null or not a facade at all, so OrdenTrepaFachada still casts it.
CAreaBase* AreaFachada(const CSeleccionMundo& pick) {
    return pick.fachada ? pick.fachada : pick.area;
}

bool OrdenTrepaFachada(const CBicho* bicho, const CSeleccionMundo& pick, const CProyeccion* camara,
                       COrdenBicho* orden) {
    auto* area = dynamic_cast<Fachada*>(AreaFachada(pick));
    CInfoFachada* f = area ? area->GetInfoFachada() : nullptr;
    if (!bicho || !f || !camara || !orden) return false;
    const int32_t cursor[2] = {int32_t(pick.mapa[0]), int32_t(pick.mapa[1])};
    float pie[3] = {}, arriba[3] = {};
    CSector* sectorPie = nullptr;
    CSector* sectorArriba = nullptr;
    if (!(f->flags & CInfoFachada::BASE_INACCESIBLE) && !area->GetPuntoBase(cursor, *camara, pie, &sectorPie))
        sectorPie = nullptr;
    void* objeto = nullptr;
    int32_t tipo = 0;
    // With no top found, tipo 0 leads to the plain climb, which the foot alone can justify.
    if (!area->GetPuntoEscalada(cursor, *camara, arriba, &objeto, &tipo, &sectorArriba)) tipo = 0;
    // One end with a sector is enough; the order then carries a null sector for the other.
    if (!sectorPie && !sectorArriba) return false;
    switch (tipo) {
    case 0:
    case CInfoFachada::ELEM_SALIDA:
        orden->Verbo = V_TREPA_PARED;
        orden->SetRef(0, f);
        orden->SetPunto(1, {arriba[0], arriba[1], arriba[2]});
        orden->SetRef(4, sectorArriba);
        orden->SetPunto(5, {pie[0], pie[1], pie[2]});
        orden->SetRef(8, sectorPie);
        break;
    case CInfoFachada::ELEM_VALLA:
    case CInfoFachada::ELEM_CANALON:
        orden->Verbo = tipo == CInfoFachada::ELEM_VALLA ? V_TREPA_PARED_CON_VALLA : V_TREPA_PARED_CON_CABLE;
        // These two verbs lay out their arguments differently from the plain climb: top in 0 to 2,
        // its sector in 3, foot in 4 to 6, its sector in 7, then the facade and the edge object.
        orden->SetPunto(0, {arriba[0], arriba[1], arriba[2]});
        orden->SetRef(3, sectorArriba);
        orden->SetPunto(4, {pie[0], pie[1], pie[2]});
        orden->SetRef(7, sectorPie);
        orden->SetRef(8, f);
        orden->SetRef(9, objeto);
        break;
    default:
        return false;
    }
    plat::Traza("Interfaz: %s trepa la fachada %d", bicho->GetNombre(), int(f->numero));
    return true;
}

} // namespace AccionInterfaz
