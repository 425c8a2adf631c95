// The appearance table: for an animation set and an aspect, the weapon, uniform item, nation, special
// kind, uniform type and tooltip of a uniformed character.
#pragma once

#include <cstddef>
#include <cstdint>

struct CRegistroTraje {
    int32_t tipoArma = 0;
    int32_t codigoUniforme = 0;
    uint8_t bNieve = 0;
    int32_t nacion = 0;
    uint8_t bEspecial = 0;
    uint8_t uniformeMuerte = 0;
    int32_t tipoUniforme = 0;
    uint32_t tooltip = 0;
};

struct CFilaTraje {
    const char* animacion;
    int32_t aspecto;
    CRegistroTraje registro;
};

// Nations of the records.
constexpr int32_t NACION_ALIADA = 0;
constexpr int32_t NACION_ALEMANA = 1;
constexpr int32_t NACION_JAPONESA = 2;

// The weapon kind is cleared first; the rest of the record is left as it was when the pair is not found.
bool GetRegistroTraje(CRegistroTraje* registro, const char* animacion, int32_t aspecto);
bool GetNombreUniforme(char* buffer, size_t tam, const char* animacion, int32_t aspecto);
int32_t GetCodigoTooltipTraje(const char* animacion, int32_t aspecto);
bool IsMismoTraje(const CRegistroTraje& a, const CRegistroTraje& b);
// The animation set of the first row of weapon kind 7 when the record's weapon is of that kind.
const char* GetAnimacionArma7(const CRegistroTraje& registro);
const char* GetAnimacionArma7(const CRegistroTraje& registro, const CFilaTraje* tabla);
// The uniform item's name of a code, or null for a code that names none.
const char* GetNombreCodigoUniforme(int32_t codigo);
const CFilaTraje* GetTablaTrajes();
