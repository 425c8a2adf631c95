// The route builder: turns a found path into the points and crossing positions a creature follows.
#pragma once

#include <cstdint>

class CBicho;
class CRuta;
class CCamino;

// 0 on success, 1 on failure.
int32_t ConstruyeRuta(CBicho* bicho, CRuta* ruta, CCamino* camino, float holgura, int32_t tipoMovimiento,
                      uint8_t tresD, uint32_t flags);
int32_t ConstruyeRutaRecta(int32_t tipoMovimiento, CRuta* ruta, CCamino* camino, float holgura,
                           uint8_t tresD);
// The places where the creature starts swimming, stands up or crawls.
int32_t MarcaCambiosMedio(CBicho* bicho, CRuta* ruta);
