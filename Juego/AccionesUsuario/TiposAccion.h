// The action-type table of the player units' user actions: lookups by type and by order verb.
#pragma once

#include <cstdint>

constexpr int32_t NUM_TIPOS_ACCION = 88;
constexpr int32_t TIPO_AU_GOTO = 1;
constexpr int32_t TIPO_AU_DISPARAR_ARMA = 3;
constexpr int32_t TIPO_AU_CAMBIAR_POSTURA = 30;

// The type's name ("AUGoTo" ...), empty for type 0 and for a number outside the table.
const char* GetNombreTipoAccion(int32_t tipo);
// The type of a name (compared exactly); 0 for an empty name, -1 for one that is no type.
int32_t FindTipoAccion(const char* nombre);
// The type that carries out a verb; 0 for verbs outside 0..327 and those no action serves.
int32_t GetTipoAccionVerbo(int32_t verbo);
