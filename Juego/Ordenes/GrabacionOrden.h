// The saved form of an order a unit holds: the verb, then the verb again, the fields its argument kind
// makes live and the run flag as a 32-bit word. The issuing player is not saved.
#pragma once

#include <cstdint>

class CFlujoGrabacion;
struct COrdenBicho;

bool IsVerboValido(int32_t verbo);
// The fields after the leading verb: 1, moving nothing, for a verb outside 0..327; 1 for a reference
// the world does not know or a flag word that is not 0 or 1.
int32_t SerializeArgsOrden(int32_t bEscribe, CFlujoGrabacion* flujo, COrdenBicho* orden);
// The whole record: the verb, then its fields. Reading clears the order first (the player stays).
int32_t SerializeOrden(int32_t bEscribe, CFlujoGrabacion* flujo, COrdenBicho* orden);
// False for the verbs that leave the engine's current move alone, and for verbs outside the table.
bool IsVerboConParadaMotor(int32_t verbo);
