// The script's 30 built-in functions: their table (names, signatures, result types), lookup and call.
// Every call writes into the one result slot of its result type.
#pragma once

#include "Juego/Intendencia/Grupos/VariablesScript.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr int32_t NUM_FUNCIONES_SCRIPT = 30;

int32_t FindFuncion(const char* nombre);
const CDescArgumentos* GetRegistroFuncion(int32_t id);
int32_t GetTipoResultadoFuncion(int32_t id);
const char* GetNombreFuncion(int32_t id);
// Frees and re-types the eleven result slots (at every load of the script groups).
void ResetResultadosFunciones();
CDatoScript* CallFuncion(int32_t id, std::vector<std::unique_ptr<CArgumentoScript>>& args,
                         CListaVariablesScript* vars);
