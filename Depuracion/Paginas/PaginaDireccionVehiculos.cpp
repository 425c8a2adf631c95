// The vehicles' steering page: each moving vehicle's run-over warning zone ahead (or behind, backing) as a
// box 50 units high round its floor, both zones while it stands or creeps.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/CGeometriaDireccion.h"

namespace {

// Draws steering zones as wire boxes for the engines that ParaCadaMotorVista hands to the page.
// The page's lambda drops engines without their own zones or with unloaded ones, picks zones by
// the sign of the speed, and passes each polygon to DrawCaja with the vehicle's height as the
// box's middle.
void DrawCaja(const CContextoPagina& c, const CPoligono2D& zona, float z, uint32_t color) {
    const int32_t n = zona.GetNum();
    const CPunto2D* p = zona.GetPuntos();
    for (int32_t k = 0; k < n; ++k) {
        const CPunto2D& a = p[k];
        // The modulo closes the outline: with 4 points, side 3 joins point 3 to point 0. An empty
        // polygon never enters the loop.
        const CPunto2D& b = p[(k + 1) % n];
        const float arribaA[3] = {a.x, a.y, z + 25.0f}, arribaB[3] = {b.x, b.y, z + 25.0f};
        const float abajoA[3] = {a.x, a.y, z - 25.0f}, abajoB[3] = {b.x, b.y, z - 25.0f};
        DrawLineaMundo(c, arribaA, arribaB, color);
        DrawLineaMundo(c, abajoA, abajoB, color);
        DrawLineaMundo(c, abajoA, arribaA, color);
    }
}

} // namespace

void PaginaDireccionVehiculos(const CContextoPagina& c) {
    const uint32_t color = ColorDebug(92, 192, 78);
    ParaCadaMotorVista(c, [&](CBicho* b, CMotor* motor) {
        if (!(motor->GetFlags() & FLAG_MOTOR_ZONAS_PROPIAS)) return;
        const auto* zonas = dynamic_cast<const CGeometriaDireccion*>(motor->m_pZonasAviso);
        if (!zonas || !zonas->IsCargado()) return;
        const float v = motor->GetVelocidad(), z = b->GetPosicion()[2];
        // The two tests overlap between -0.3 and 0.3: speed 1 draws the front zone, -1 the rear,
        // 0.1 both.
        if (v >= -0.3f) DrawCaja(c, zonas->GetZonaMundo(CGeometriaDireccion::ZONA_DELANTERA), z, color);
        if (v <= 0.3f) DrawCaja(c, zonas->GetZonaMundo(CGeometriaDireccion::ZONA_TRASERA), z, color);
    });
}
