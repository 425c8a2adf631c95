// What the units' actions ask of the command interface: the exchange window between a unit and another
// (none: the unit's own inventory alone). The interface that listens records the pair and the mission
// opens the window on its next tick; with nobody listening the request is only traced.
#pragma once

class CBicho;

using FuncPideIntercambio = void (*)(CBicho* bicho, CBicho* otro);
void PideIntercambio(CBicho* bicho, CBicho* otro);
void SetReceptorIntercambio(FuncPideIntercambio receptor);
