// The stateless tests by which the command interface and the player units' actions ask whether a
// unit can look, jump, squeeze or climb through a window, door, ladder, ladder access, cable end or
// facade now: the object's own state and options, where the unit stands, and what its actions
// published in its record this tick. None changes anything.
#pragma once

#include <cstdint>

class CBicho;
class CCable;
class CAreaBase;
class CInfoFachada;
class CSector;
struct CLugar;
struct CDatosVentanaMapa;

// The window's data when it exists, is active and is a window; null otherwise.
const CDatosVentanaMapa* GetDatosVentana(const CBicho* ventana);
bool GetObjetivoVentana(const CBicho* ventana, const CBicho* unidad);
bool CanUsarPuerta(const CBicho* puerta, const CBicho* unidad);
bool CanUsarEscala(const CBicho* escala, const CBicho* unidad);
bool IsTransferLibre(const CSector* origen, const CBicho* unidad);
bool CanUsarAccesoEscala(const CBicho* acceso, const CBicho* unidad);
bool IsExtremoCable(const CBicho* objeto, const CCable* cable, const CBicho* unidad);
// The unit may jump out through the window in one of the ways its jump action allows.
bool CanUsarVentana(const CBicho* ventana, const CBicho* unidad);
// ... into the landing the window found beyond it.
bool CanSaltarVentana(const CBicho* ventana, const CBicho* unidad);
// The unit may squeeze through the window.
bool GetBichoEnVentana(const CBicho* ventana, const CBicho* unidad);
// The unit leaning at the door (or any unit, when the door is free) may go through it; unlike a new
// use of the door, the lean it holds does not stand in the way.
bool CanCruzarPuerta(const CBicho* puerta, const CBicho* unidad);
bool CanSeguirMirarPuerta(const CBicho* puerta, const CBicho* unidad);
bool CanSeguirMirarEscala(const CBicho* escala, const CBicho* unidad);
bool CanSeguirMirarAccesoEscala(const CBicho* acceso, const CBicho* unidad);
bool IsLugarEnEscenarioBicho(const CLugar* lugar, const CBicho* unidad);
bool IsVentanaDeCableBicho(const CBicho* ventana, const CBicho* unidad);
bool CanTreparFachada(const CAreaBase* area, const CBicho* unidad);
bool CanTreparInfoFachada(const CInfoFachada* fachada, const CBicho* unidad);
bool IsMinaVisibleParaBando(const CBicho* mina, const CBicho* unidad);
bool IsMinaSubmarinaActiva(const CBicho* mina, const CBicho* unidad);

// Busy when either busy byte is set on the window or on its clone.
bool IsVentanaOcupada(const CDatosVentanaMapa* datos);
// The window's kind data with the cable or gutter it names, the ladder hanging from it and the hook
// hung at its clone; each null when absent.
const CCable* GetCableVentana(const CDatosVentanaMapa* datos);
const CCable* GetCanalonVentana(const CDatosVentanaMapa* datos);
const CBicho* GetGanchoClonVentana(const CDatosVentanaMapa* datos);
