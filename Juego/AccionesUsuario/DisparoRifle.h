// The sniper rifle's one shot, shared by the rifle's own action and its fire through a transfer: the
// interaction row at a unit, a unit's second body or a point, from a window when the shot leaves one.
#pragma once

#include <cstdint>

class CBicho;
class CDummy;
struct CLugar;

// Exactly one of bicho, dummy and punto is set; punto needs its scenario. ventana is null for a shot
// that leaves from no window.
void EjecutaDisparoRifle(CBicho* tirador, const CLugar* ventana, CBicho* bicho, const CDummy* dummy,
                         const float* punto, int32_t escenario);
