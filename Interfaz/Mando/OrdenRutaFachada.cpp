// The facade route order of the go tool.
#include "Interfaz/Mando/OrdenRutaFachada.h"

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
constexpr int32_t POSTURA_FACHADA = 37;
} // namespace

bool OrdenRutaFachada(CBicho* bicho, const CSeleccionMundo& pick, COrdenBicho* orden) {
    if (!bicho || !orden || bicho->GetPostura() != POSTURA_FACHADA || !GetFachadaDeBicho(bicho)) return false;
    const auto* area = dynamic_cast<const Fachada*>(pick.fachada);
    CInfoFachada* f = area ? area->GetInfoFachada() : nullptr;
    if (!f || !f->activa || !pick.sectorFachada) {
        plat::Traza("Interfaz: %s no tiene fachada a la que trepar bajo el cursor%s", bicho->GetNombre(),
                    f ? " (sin sitio donde colgarse)" : "");
        return false;
    }
    orden->Verbo = V_MUEVETE_POR_PARED;
    orden->SetRef(0, f);
    orden->SetPunto(1, {pick.puntoFachada[0], pick.puntoFachada[1], pick.puntoFachada[2]});
    orden->SetRef(4, pick.sectorFachada);
    plat::Traza("Interfaz: %s trepa hasta la fachada %d en (%.1f, %.1f, %.1f)", bicho->GetNombre(), int(f->numero),
                double(pick.puntoFachada[0]), double(pick.puntoFachada[1]), double(pick.puntoFachada[2]));
    return true;
}

} // namespace AccionInterfaz
