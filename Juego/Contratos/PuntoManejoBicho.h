// A unit's handling point as its entity makes, reads, saves and deletes it; the movement floor, which
// works the point, answers (Juego/Movimiento/CPuntoManejo.cpp).
#pragma once

#include <cstdint>

class CFlujoGrabacion;
class CNodoEtiqueta;
class CPuntoManejo;

// Null when memory ran out.
CPuntoManejo* CreaPuntoManejo();
// The point of a unit description's "PUNTOMANEJO" node; 0 when it reads.
int32_t LoadPuntoManejo(CPuntoManejo* punto, const CNodoEtiqueta* nodo);
// Saves (non-zero flag) or loads the point; 0 on success.
int32_t SerializePuntoManejo(CPuntoManejo* punto, int32_t bEscribe, CFlujoGrabacion* flujo);
void DeletePuntoManejo(CPuntoManejo* punto);
