// The stateless tests by which the command interface decides what a selected player unit can do to
// whatever lies under the mouse: what a target offers (its interaction masks and kind state) against
// what the unit publishes every tick in its record (ability and status words), and the unit's
// activity code and health state for the portrait.
#pragma once

#include <cstdint>

class CBicho;

// A screen pick: x, y and the world view it was made in.
struct CLugarPantalla {
    int32_t x = 0, y = 0;
    int32_t vista = 0;
};

// The unit stands at no window, door, ladder, ladder access, link or wall corner.
bool IsBichoLibre(const CBicho* unidad);
// Whether the unit can do anything to the target now.
bool IsInteractuable(const CBicho* objetivo, const CBicho* unidad);
// The door's entry mode suits the unit.
bool CanEntrarModoPuerta(const CBicho* puerta, const CBicho* unidad);
// The unit may open or pass the door / the sector door.
bool CanUsarPuertaInterfaz(const CBicho* puerta, const CBicho* unidad);
bool CanUsarPuertaSector(const CBicho* puerta, const CBicho* unidad);
// 0 fine, 1 out of oxygen, 2 out of warmth, 3 wounded, 4 badly wounded.
int32_t GetEstadoSalud(const CBicho* unidad);
// The unit's interface activity code (1, 2, 4, 8, 16 ... 0x10000).
int32_t GetActividadBicho(const CBicho* unidad);
bool IsAccesoSectorEspecial(const CBicho* objetivo, const CBicho* unidad);
bool IsObjetivoMascaraA(const CBicho* objetivo, const CBicho* unidad, const CLugarPantalla* lugar);
bool IsObjetivoMascaraB(const CBicho* objetivo, const CBicho* unidad);
bool IsObjetivoMascaraBLugar(const CBicho* objetivo, const CBicho* unidad, const CLugarPantalla* lugar);
bool IsObjetivoMascaraC(const CBicho* objetivo, const CBicho* unidad);
bool IsObjetivoRegistrado(const CBicho* objetivo, const CBicho* unidad);
// The carrying and door variant of the interaction test.
bool CanActuarSobre(const CBicho* objetivo, const CBicho* unidad);
bool CanDerribarPuerta(const CBicho* puerta, const CBicho* unidad);
bool CanExaminar(const CBicho* objetivo, const CBicho* unidad);
bool CanDesactivarDetonador(const CBicho* objetivo, const CBicho* unidad);
// The scenario beyond the passage the unit uses, or -1.
int32_t GetEscenarioPasoBicho(const CBicho* unidad);
// The jump code through the window (267 impulse, 268 hanging ladder, 269 cable, 270 gutter, 271
// facade, 272 hook), or 0; with impulse first, a found landing wins over the other ways.
int32_t GetTipoSaltoVentana(const CBicho* unidad, const CBicho* ventana, bool impulsoPrimero);
// The unit's window is the one the rope or sheet ladder, or the hook, hangs at.
bool IsVentanaDeEscalaBicho(const CBicho* objeto, const CBicho* unidad);
