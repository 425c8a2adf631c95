// The uniform kinds that suits and map objects name in their data.
#pragma once

#include <cstdint>

// The kind of a name the table lacks, and of a uniform not set.
constexpr int32_t UNIFORME_NINGUNO = 41;

// The name of the first record with the code; null when none.
const char* GetNombreUniforme(int32_t tipo);
// The code of the first record whose name matches exactly (case counts); UNIFORME_NINGUNO when none.
int32_t GetTipoUniforme(const char* nombre);
