// The player units' user actions by type: names both ways; the type that serves an order verb is
// the shared tables' GetTipoAccionVerbo.
#pragma once

#include "Juego/Comportamientos/TablasTipos.h"

#include <cstdint>

constexpr int32_t TIPO_AU_GOTO = 1;
constexpr int32_t TIPO_AU_DISPARAR_ARMA = 3;
constexpr int32_t TIPO_AU_CAMBIAR_POSTURA = 30;

// The type's name ("AUGoTo" ...), empty for type 0 and for a number outside the table.
const char* GetNombreTipoAccion(int32_t tipo);
// The type of a name (compared exactly); 0 for an empty name, -1 for one that is no type.
int32_t FindTipoAccion(const char* nombre);
