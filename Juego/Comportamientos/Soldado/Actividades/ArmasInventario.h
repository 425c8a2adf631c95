// The weapons a uniform brings as inventory objects: the table from (nation, weapon kind) to object
// kind and macro, its reverse lookups, and the making of the object in a creature's inventory.
#pragma once

#include <cstddef>
#include <cstdint>

class CBicho;
class CBibliotecaMacros;

struct CFilaArmaInventario {
    int32_t nacion;
    int32_t tipoObjeto;
    int32_t tipoArma;
    const char* macro;
};

// The stored nation code of a nation index (0 allied, 1 German, 2 Japanese); any other index gives a
// code no row carries.
int32_t GetCodigoNacion(int32_t nacion);
const CFilaArmaInventario* FindArmaInventario(int32_t codigoNacion, int32_t tipoArma);
// Failure flags: 0 found, 1 not found (the name keeps the placeholder, the kind is 0).
int32_t GetMacroArmaInventario(bool valido, int32_t tipoArma, const char** nombre, int32_t nacion);
int32_t GetTipoObjetoArma(bool valido, int32_t tipoArma, int32_t* tipoObjeto, int32_t nacion);
int32_t GetTipoArmaObjeto(bool valido, int32_t tipoObjeto, int32_t nacion);

// The macro set the objects are made from; the running mission's when null.
void SetMacrosArmas(CBibliotecaMacros* macros);
// Makes the weapon object at the creature's place and puts it into his inventory. 0 made, 1 not made.
int32_t CreateArmaInventario(CBicho* bicho, int32_t tipoArma, int32_t nacion, CBicho** creado);
// The uniform's weapon; tieneArma tells whether the uniform names a weapon at all.
int32_t CreateArmaTraje(CBicho* bicho, const char* animacion, int32_t aspecto, bool* tieneArma);
int32_t GetTipoArmaTraje(const char* animacion, int32_t aspecto);
int32_t GetTipoObjetoArmaTraje(const char* animacion, int32_t aspecto);
// Parses a one-line macro call and makes its entity in the world with the given lists; null when the
// macro is unknown or the entity cannot be made (traced).
CBicho* CreateBichoMacro(const char* texto, uint32_t listas);
