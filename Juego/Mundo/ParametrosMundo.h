// The global parameters the world reads, each looked up once per program with its index kept.
// A missing parameter is an error the caller reports: none of them has a safe default.
#pragma once

#include <cstdint>

// 0 and the value when the parameter exists as an integer (a float is truncated); 1 otherwise.
int32_t GetParametroGlobalInt(const char* nombre, int32_t* indiceRecordado, int32_t* valor);
// The same as a float.
int32_t GetParametroGlobalFloat(const char* nombre, int32_t* indiceRecordado, float* valor);
