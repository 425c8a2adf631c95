// What the water actions share: the posture codes of a unit in water (its situation there) and the zero bytes their saved
// layouts keep in reserve.
#pragma once

#include <cstdint>

class CBicho;
class CFlujoGrabacion;
class ComporUsuario;

constexpr int32_t SITUACION_NADANDO = 5;
constexpr int32_t SITUACION_BUCEANDO = 6;

// n bytes written as zero; read and not compared. 0 on success.
int32_t SerializeCeros(int32_t bEscribe, int32_t n, CFlujoGrabacion* flujo);

// A door reached from the water or under water, used at the swimmer's or diver's arrival: by the door's
// entry mode he is put on its far side walking (1), diving (2, only where the engine finds room under
// water there) or crouched (3); any other mode, a door with no far side or one in use does nothing.
// True when he was put there.
bool UsaTransferAgua(CBicho* unidad, CBicho* puerta);
// Whether the door may be swum or dived to: a door with its record, not in use.
bool IsTransferAguaLibre(const CBicho* puerta);
// Sends the unit to a free water door in his approach posture; false when the door is not free or no way
// leads there.
bool VaATransferAgua(ComporUsuario* compor, CBicho* puerta, uint8_t correr);
