// Save-stream forms the movement records share: a place with its sector and a tag of four characters.
#pragma once

#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CFlujoGrabacion;
class CSector;

// x, y, z, then the sector.
int32_t SerializeDato12(int32_t bEscribe, float* pos, CSector** sector, CFlujoGrabacion* flujo);
// The first four characters of a tag, read and not compared.
int32_t SerializeEtiqueta4(int32_t bEscribe, const char* etiqueta, CFlujoGrabacion* flujo);
// A presence word: written 1 when set and 0 when not; read as present when not 0.
int32_t SerializePresencia(int32_t bEscribe, bool* presente, CFlujoGrabacion* flujo);
