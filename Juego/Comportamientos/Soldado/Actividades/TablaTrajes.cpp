// The appearance table and its lookups.
#include "Juego/Comportamientos/Soldado/Actividades/TablaTrajes.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"

#include <cstring>
#include <strings.h>

namespace {

// The first matching row wins: a few later rows repeat an earlier pair and are never found.
const CFilaTraje kTrajes[] = {
    {"XP.ANI", 14, {2, 3, 0, 1, 0, 0, 2, Codigo4("RCAB")}},
    {"XF.ANI", 32, {3, 0, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 32, {2, 0, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XF.ANI", 34, {3, 1, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 34, {2, 1, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XF.ANI", 35, {3, 0, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 35, {2, 0, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XF.ANI", 33, {3, 1, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 33, {2, 1, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XM.ANI", 11, {1, 0, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XF.ANI", 12, {3, 1, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 32, {3, 1, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XF.ANI", 13, {4, 2, 0, 1, 0, 0, 1, Codigo4("RFRA")}},
    {"XF.ANI", 30, {4, 28, 1, 1, 0, 0, 1, Codigo4("RFRA")}},
    {"XP.ANI", 13, {2, 2, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XF.ANI", 36, {3, 27, 1, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 36, {2, 29, 1, 1, 0, 0, 2, Codigo4("RCAB")}},
    {"XM.ANI", 36, {1, 26, 1, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 38, {2, 4, 0, 1, 0, 0, 3, Codigo4("ROFI")}},
    {"XP.ANI", 54, {2, 40, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 17, {0, 31, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 37, {0, 31, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 8, {0, 34, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 19, {2, 36, 0, 1, 0, 0, 3, Codigo4("ROFI")}},
    {"XP.ANI", 15, {2, 3, 0, 1, 0, 0, 2, Codigo4("RCAB")}},
    {"XP.ANI", 41, {2, 0, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 23, {2, 25, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 23, {2, 0, 0, 1, 0, 0, 1, Codigo4("RGRA")}},
    {"XM.ANI", 18, {1, 33, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 18, {2, 33, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XF.ANI", 18, {3, 33, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 25, {0, 40, 0, 1, 0, 0, 0, Codigo4("RSOL")}},
    {"XP.ANI", 20, {2, 23, 0, 1, 1, 0, 3, Codigo4("ROFI")}},
    {"XM.ANI", 50, {1, 22, 0, 1, 1, 0, 1, Codigo4("RSOL")}},
    {"XM.ANI", 42, {1, 22, 0, 1, 1, 0, 1, Codigo4("RSOL")}},
    {"XM.ANI", 57, {1, 3, 0, 1, 1, 0, 2, Codigo4("ALGS")}},
    {"XP.ANI", 29, {2, 30, 1, 1, 0, 0, 3, Codigo4("ROFI")}},
    {"XP.ANI", 48, {2, 32, 0, 1, 0, 0, 3, Codigo4("ROFI")}},
    {"XP.ANI", 22, {2, 32, 0, 1, 0, 0, 3, Codigo4("ROFI")}},
    {"XP.ANI", 49, {2, 32, 0, 1, 0, 0, 3, Codigo4("ROFI")}},
    {"XP.ANI", 5, {0, 37, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XF.ANI", 46, {3, 1, 0, 0, 0, 0, 1, Codigo4("CCHU")}},
    {"XP.ANI", 46, {2, 0, 0, 0, 0, 0, 1, Codigo4("CCHU")}},
    {"XF.ANI", 43, {3, 1, 0, 0, 0, 0, 1, Codigo4("CCHU")}},
    {"XP.ANI", 47, {7, 0, 0, 0, 0, 0, 1, Codigo4("CCHB")}},
    {"XP.ANI", 43, {2, 0, 0, 0, 0, 0, 1, Codigo4("CCHU")}},
    {"XF.ANI", 44, {3, 1, 0, 0, 0, 0, 1, Codigo4("CCHU")}},
    {"XP.ANI", 44, {2, 0, 0, 0, 0, 0, 1, Codigo4("CCHU")}},
    {"XF.ANI", 43, {6, 0, 0, 0, 0, 0, 1, Codigo4("CCHU")}},
    {"XP.ANI", 51, {2, 40, 0, 0, 0, 0, 0, Codigo4("CPIL")}},
    {"XF.ANI", 13, {4, 2, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XF.ANI", 40, {8, 38, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XF.ANI", 116, {3, 38, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 39, {2, 24, 0, 1, 1, 0, 3, Codigo4("ROFI")}},
    {"XP.ANI", 24, {2, 39, 0, 1, 0, 0, 3, Codigo4("ROFI")}},
    {"XM.ANI", 52, {1, 40, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"XP.ANI", 53, {2, 40, 0, 1, 0, 0, 1, Codigo4("RSOL")}},
    {"", 0, {}},
};

// Names for the uniform codes. The codes have gaps (5 to 21, and 35), and some appearance rows use
// code 40, which is not listed either, so a valid row may still have no name.
const struct {
    int32_t codigo;
    const char* nombre;
} kUniformes[] = {{0, "UNIFORME_METRALLERO"},        {1, "UNIFORME_FUSILERO"},
                  {2, "UNIFORME_FRANCOTIRADOR"},     {3, "UNIFORME_CABO"},
                  {4, "UNIFORME_OFICIAL"},           {22, "UNIFORME_SOLDADO_SS"},
                  {23, "UNIFORME_OFICIAL_SS"},       {24, "UNIFORME_OFICIAL_SS2"},
                  {25, "UNIFORME_GRANADERO"},        {26, "UNIFORME_METRALLERO_NIEVE"},
                  {27, "UNIFORME_FUSILERO_NIEVE"},   {28, "UNIFORME_FRANCOTIRADOR_NIEVE"},
                  {29, "UNIFORME_CABO_NIEVE"},       {30, "UNIFORME_OFICIAL_NIEVE"},
                  {31, "UNIFORME_MECANICO"},         {32, "UNIFORME_CORONEL"},
                  {33, "UNIFORME_SANITARIO"},        {34, "UNIFORME_MARINERO"},
                  {36, "UNIFORME_ALMIRANTE"},        {37, "UNIFORME_OFICINISTA"},
                  {38, "UNIFORME_PARACAIDISTA"},     {39, "UNIFORME_OFI_PARACAIDISTA"}};

// Both the appearance number and the animation name must match, the name regardless of case. For
// "xf.ani" with 43 the row of weapon type 3 is returned, and the later one of type 6 is never
// reached.
const CFilaTraje* FindFila(const char* animacion, int32_t aspecto) {
    if (!animacion) return nullptr;
    for (const CFilaTraje* f = kTrajes; f->animacion[0]; ++f)
        if (f->aspecto == aspecto && strcasecmp(f->animacion, animacion) == 0) return f;
    return nullptr;
}

} // namespace

// The pointer is to static data that lasts as long as the program, so callers must not free it. No
// length is given: whoever walks the table has to stop at the row with an empty name, as the loops
// here do.
const CFilaTraje* GetTablaTrajes() {
    return kTrajes;
}

// Returns null for a code without a name, so the result has to be tested before it is used as
// text.
const char* GetNombreCodigoUniforme(int32_t codigo) {
    for (const auto& u : kUniformes)
        if (u.codigo == codigo) return u.nombre;
    return nullptr;
}

// On success the whole record is overwritten with the row's.
bool GetRegistroTraje(CRegistroTraje* registro, const char* animacion, int32_t aspecto) {
    if (!registro) return false;
    // Cleared before the search, so that a failed lookup leaves weapon type 0 and not an old
    // value. The other fields then keep whatever the caller had in them.
    registro->tipoArma = 0;
    const CFilaTraje* f = FindFila(animacion, aspecto);
    if (!f) return false;
    *registro = f->registro;
    return true;
}

// Goes from appearance to row, from row to uniform code and from code to name. "XP.ANI" with 14
// gives code 3 and so "UNIFORME_CABO"; with 54 it gives code 40, which has no name, and the result
// is false.
bool GetNombreUniforme(char* buffer, size_t tam, const char* animacion, int32_t aspecto) {
    const CFilaTraje* f = FindFila(animacion, aspecto);
    const char* nombre = f ? GetNombreCodigoUniforme(f->registro.codigoUniforme) : nullptr;
    // On any failure the buffer is left untouched, so the caller must not read it after a false.
    if (!nombre || !buffer || tam == 0) return false;
    std::strncpy(buffer, nombre, tam);
    // strncpy writes no terminator when the name fills the buffer. With tam 8, "UNIFORME_CABO" is
    // cut to "UNIFORM" plus this zero, and the result is still true.
    buffer[tam - 1] = 0;
    return true;
}

// The four-letter code comes back as an integer, and 0 means that no row matched.
int32_t GetCodigoTooltipTraje(const char* animacion, int32_t aspecto) {
    const CFilaTraje* f = FindFila(animacion, aspecto);
    return f ? int32_t(f->registro.tooltip) : 0;
}

// Compares just these six fields. The tooltip does not count, so the two "XF.ANI" rows for 13,
// which differ only in RFRA and RSOL, are the same outfit here. A new field that should tell
// outfits apart has to be added by hand.
bool IsMismoTraje(const CRegistroTraje& a, const CRegistroTraje& b) {
    return a.tipoArma == b.tipoArma && a.codigoUniforme == b.codigoUniforme && a.bNieve == b.bNieve &&
           a.nacion == b.nacion && a.bEspecial == b.bEspecial && a.uniformeMuerte == b.uniformeMuerte;
}

// Only a record of weapon type 7 gets an answer. The name comes from the first row of that type in
// the given table, whatever uniform or nation the record has, and the pointer returned belongs to
// that table.
const char* GetAnimacionArma7(const CRegistroTraje& registro, const CFilaTraje* tabla) {
    if (registro.tipoArma != 7 || !tabla) return nullptr;
    // A table passed in must end with a row whose name is empty, or the loop would run past its
    // end.
    for (const CFilaTraje* f = tabla; f->animacion[0]; ++f)
        if (f->registro.tipoArma == 7) return f->animacion;
    return nullptr;
}

// Searches the built-in table, where the only row of type 7 is "XP.ANI" with 47, so the result is
// "XP.ANI" or null.
const char* GetAnimacionArma7(const CRegistroTraje& registro) {
    return GetAnimacionArma7(registro, kTrajes);
}
