// The item pictures' names.
#include "Juego/Objetos/GraficosItem.h"

#include <strings.h>

namespace {
// Item pictures and grids are kept in fixed tables and translated between index and name, with a
// further table that leads from one picture to a related one. A picture's index is its position in
// kNombres, and the relations use those positions as bare numbers, so inserting or moving a name
// means renumbering them. Searches that find nothing return the table's size, which the name
// getters in turn answer with null, so the results can be chained without a check in between.
constexpr const char* kNombres[NUM_GRAFICOS_ITEM] = {
    "CSENUELO", "CBOMBA", "CBOMBAA", "CZODIAK", "CPISTOLA", "CPISTALE", "CPISTJAPO", "CRIFLE", "CRIFLEAL",
    "CRIFLEJAPO", "CRIFLEMP", "CRIFLEF", "CRIFLEFA", "CRIFLEFR", "CRIFLEFJ", "CSUBFUSILALE", "CCUCHI",
    "CUNIFORME", "CUSOLD", "CUCABO", "CUOFIC", "CUFUSI", "CUHSOLD", "CUCABOH", "CUHOFIC", "CUHFUSI", "CUFRAN",
    "CUMECA", "CUCORO", "CUSANI", "CUSOLDJAPO", "CUCABOJAPO", "CUOFIJAPO", "CUFUSIJAPO", "CUJAPOVI",
    "CUCANIO", "CUJCARC", "CUJPILO", "CUIGNI", "CUJCURR", "CUJMARI", "CUJINFAN", "CUJALM", "CUJCASCO",
    "CUJMECA", "CUJFRAN", "CUSOLDSS", "CUOFISS", "CUOFISS2", "CUGRANA", "CUOFICIN", "CCARGA", "CCARGAB",
    "CCARGARC", "CCARGAZ", "CCARGAP", "CCARGAA", "CCARGAS", "CBOTELLA", "CTABACO", "CMALETIN", "CTENAZAS",
    "CSOPLETE", "CLANZALL", "CBAZOKA", "CGRANA", "CDETEC", "CMINA", "CPRISMAT", "CBUCEO", "CGANZUA",
    "CJERING", "CMOLOTOV", "CMETRALL", "CCOMIDAPERRO", "CCOMIDAPECES", "CARPON", "CMINACONTRACARRO",
    "CESCALAENROLLABLE", "CCEPO", "CPALA", "CCABLETRAMPA", "CTRAJENIEVE", "CAMPOLLA", "CLLAVE", "CTRAJEPRESO",
    "CDOCSENIGMA", "CSANTOYSENA", "CACTIVADOR", "CCODIGOSRADIO", "CMAPAI", "CNARCOTICOS", "CCAJADEBOTELLAS",
    "CESPEJO", "CGARFIO", "CBOMBAHUMO", "CTRAJENIEVEALIADO", "CTRAPO", "CENIGMA", "CUMARI", "CGAS",
    "CRENIGMA", "CUALM", "CUJAPO", "CESCALASABANAS", "CENCRIP", "CDETONADOR", "CCUERDA", "CBANDERACTF",
    "CSOLDADOBLANCO", "CSOLDADOVERDE", "CSOLDADOMARRON", "CSOLDADOAZUL", "CSOLDADOGRIS", "CSOLDADONEGRO",
    "COFICIALBLANCO", "COFICIALVERDE", "COFICIALMARRON", "COFICIALAZUL", "COFICIALGRIS", "COFICIALNEGRO",
    "CCABOBLANCO", "CCABOVERDE", "CCABOMARRON", "CCABOAZUL", "CCABOGRIS", "CCABONEGRO", "CDOCTUTORIAL2",
    "CBOMBALAPA", "CMASCARAANTIGAS", "CMORADO",
};
// The related pictures, as pairs searched in order.
struct CRelacion {
    // Both ends of the range belong to it; a single picture has desde equal to hasta.
    int32_t desde, hasta, relacionado;
};
// The position of "CTRAPO" in kNombres.
constexpr int32_t kTrapo = 97;
constexpr CRelacion kRelaciones[] = {
    {4, 6, 55},
    {7, 9, 53},
    {11, 12, 51},
    {14, 14, 51},
    {15, 15, 57},
    {76, 76, 56},
    {64, 64, 52},
    {73, 73, 54},
    // The uniforms, all but the mechanic's, and the coloured soldiers, officers and corporals.
    {17, 33, kTrapo},
    {102, 102, kTrapo},
    {34, 43, kTrapo},
    {45, 50, kTrapo},
    {109, 126, kTrapo},
};

struct CCuadricula {
    const char* marco;
    const char* extra;
};
// The position is the grid type. Types 0, 2, 3 and 4 share the frame "CUADRIC" and differ only in
// the second name.
constexpr CCuadricula kCuadriculas[NUM_CUADRICULAS] = {
    {"CUADRIC", ""},
    {"CUADPERR", ""},
    {"CUADRIC", "CUADFUSIL"},
    {"CUADRIC", "CUADPISTOLA"},
    {"CUADRIC", "CUADBAZOOKA"},
};

} // namespace

int32_t GetGraficoRelacionado(int32_t indice) {
    // Index 8, "CRIFLEAL", falls in 7 to 9 and gives 53, "CCARGARC"; index 44, "CUJMECA", lies
    // between two ranges and gives NUM_GRAFICOS_ITEM. The ranges do not overlap, so their order
    // matters only if a new one does.
    for (const CRelacion& r : kRelaciones)
        if (indice >= r.desde && indice <= r.hasta) return r.relacionado;
    return NUM_GRAFICOS_ITEM;
}

const char* GetNombreCuadricula(int32_t tipo) {
    // Null means a type out of range, so a caller must test the result before using it as text.
    return tipo >= 0 && tipo < NUM_CUADRICULAS ? kCuadriculas[tipo].marco : nullptr;
}

const char* GetNombreCuadriculaExtra(int32_t tipo) {
    return tipo >= 0 && tipo < NUM_CUADRICULAS ? kCuadriculas[tipo].extra : nullptr;
}

int32_t FindCuadricula(const char* nombre) {
    // Case is ignored and the first match wins, so "CUADRIC" always gives 0 and types 2 to 4
    // cannot be found by their frame. A null name ends the loop at once and gives NUM_CUADRICULAS.
    for (int32_t i = 0; nombre && i < NUM_CUADRICULAS; ++i)
        if (strcasecmp(nombre, kCuadriculas[i].marco) == 0) return i;
    return NUM_CUADRICULAS;
}

const char* GetNombreGraficoItem(int32_t indice) {
    return indice >= 0 && indice < NUM_GRAFICOS_ITEM ? kNombres[indice] : nullptr;
}

int32_t FindGraficoItem(const char* nombre) {
    // The test of nombre in the loop condition keeps a null from reaching strcasecmp. The result
    // is a valid index only when it is below NUM_GRAFICOS_ITEM.
    for (int32_t i = 0; nombre && i < NUM_GRAFICOS_ITEM; ++i)
        if (strcasecmp(nombre, kNombres[i]) == 0) return i;
    return NUM_GRAFICOS_ITEM;
}
