// The installed world services and the empty world that stands in without one.
#include "Juego/Objetos/CServiciosMundo.h"

namespace {
CServiciosMundo g_mundoVacio;
CServiciosMundo* g_pServicios = &g_mundoVacio;
} // namespace

CServiciosMundo* GetServiciosMundo() {
    return g_pServicios;
}
void SetServiciosMundo(CServiciosMundo* servicios) {
    g_pServicios = servicios ? servicios : &g_mundoVacio;
}
