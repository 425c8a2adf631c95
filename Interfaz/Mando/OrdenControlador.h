// An order handed to the controller of a unit the player commands, for windows that cannot reach the
// command interface themselves; nothing when the unit has no controller.
#pragma once

class CBicho;
struct COrdenBicho;

void EnviaOrdenControlador(CBicho* bicho, const COrdenBicho& orden);
