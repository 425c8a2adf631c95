// The crowd parameter file's three tables: vision types (sight ranges and cone widths), weapon types
// (range, rate of fire, ammunition) and crowd soldier types that name one of each. One set exists at a
// time for the whole process; the world reads it when it loads and keeps it in the saved game.
#pragma once

#include <cstdint>
#include <vector>

class CNodoEtiqueta;
class CFlujoGrabacion;

struct CTipoVista {
    char nombre[32] = {};
    float rangoCorto = 0, rangoNormal = 0, rangoLargo = 0;
    float amplitudCorta = 0, amplitudNormal = 0, amplitudLarga = 0;
};

struct CTipoArma {
    char nombre[32] = {};
    float alcanceMax = 0;
    int32_t cadencia = 0;
    uint8_t municionFinita = 0;
    int32_t balasIniciales = 0;
    int32_t balasPorDisparo = 0;
    // The weapon object's kind, 0 for a name not in the table.
    int32_t tipoObjeto = 0;
};

struct CTipoChusma {
    char nombre[32] = {};
    char anim[32] = {};
    char vista[32] = {};
    char arma[32] = {};
    // The types of those names, none when unknown; indices into the tables, -1 for none.
    int32_t indiceVista = -1;
    int32_t indiceArma = -1;
};

class CTablasSoldados {
public:
    // The file the world names, or "CHUSMA.DAT", in the parameter folder.
    static constexpr const char* FICHERO_DEFECTO = "CHUSMA.DAT";
    // No crowd file holds more types; a saved count beyond it is a corrupt save.
    static constexpr int32_t MAX_TIPOS = 1024;

    // Reads the three tables from the file's root. 1 when already loaded (nothing read) or when any
    // table failed (the tables are then loaded but not valid), 0 when all three were read.
    static int32_t Load(const CNodoEtiqueta* raiz);
    // Reads "DATA\PARAMETRICA\<name>" through the parser; a missing file leaves the tables unloaded.
    static int32_t LoadFichero(const char* nombre);
    static void Free();
    static bool IsCargada();
    static bool IsValida();

    // Lookups by name (case ignored) and by index; none (null) outside the table or, for the crowd
    // types and every index lookup, while the tables are not valid.
    static const CTipoChusma* FindChusma(const char* nombre);
    static const CTipoVista* FindVista(const char* nombre);
    static const CTipoArma* FindArma(const char* nombre);
    static int32_t GetNumChusmas();
    static int32_t GetNumVistas();
    static int32_t GetNumArmas();
    static const CTipoChusma* GetChusma(int32_t i);
    static const CTipoVista* GetVista(int32_t i);
    static const CTipoArma* GetArma(int32_t i);
    static const CTipoVista* GetVistaDe(const CTipoChusma& c) { return GetVista(c.indiceVista); }
    static const CTipoArma* GetArmaDe(const CTipoChusma& c) { return GetArma(c.indiceArma); }

    // The saved form: "PRCH", the two flags, then weapons, visions and crowd types (each a count, a
    // presence word and fixed-size records), then "PRCH". Reading replaces the tables only when the
    // whole form reads; 0 on success.
    static int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// The object kind a weapon's "SHOOT" name gives; 0 for any other name.
int32_t GetTipoShoot(const char* nombre);
