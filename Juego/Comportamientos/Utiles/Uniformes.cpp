// The uniform table (see the header).
#include "Juego/Comportamientos/Utiles/Uniformes.h"

#include <cstring>

namespace {
// Translates uniform codes to names and back through one constant table, which both functions scan
// from the top. A record's position is not its code: index 12 holds code 19, so the table has to
// be searched and cannot be indexed by code. The codes 0 to 39 appear once each, which keeps
// UNIFORME_NINGUNO (41) distinct from every real kind.
struct CUniforme {
    int32_t tipo;
    const char* nombre;
};
// Searched in this order: the codes 12 to 21 are not in code order, and a search meets them as here.
constexpr CUniforme kUniformes[] = {
    {0, "UNIFORME_METRALLERO"},
    {1, "UNIFORME_FUSILERO"},
    {2, "UNIFORME_FRANCOTIRADOR"},
    {3, "UNIFORME_CABO"},
    {4, "UNIFORME_OFICIAL"},
    {5, "UNIFORME_METRALLERO_JAPO"},
    {6, "UNIFORME_FUSILERO_JAPO"},
    {7, "UNIFORME_CABO_JAPO"},
    {8, "UNIFORME_OFICIAL_JAPO"},
    {9, "UNIFORME_JAPO_RASO"},
    {10, "UNIFORME_JAPO_INFANTE"},
    {11, "UNIFORME_JAPO_MARINERO"},
    {19, "UNIFORME_JAPO_ALMIRANTE"},
    {20, "UNIFORME_JAPO_CASCO"},
    {21, "UNIFORME_JAPO_FRANCO"},
    {16, "UNIFORME_CARCELERO_JAPO"},
    {12, "UNIFORME_JAPO_MECANICO"},
    {13, "UNIFORME_PILOTO_JAPO"},
    {14, "UNIFORME_VIGIA_JAPO"},
    {17, "UNIFORME_JAPO_IGNIFUGO"},
    {18, "UNIFORME_JAPO_CURRITO"},
    {15, "UNIFORME_CANIONERO_JAPO"},
    {22, "UNIFORME_SOLDADO_SS"},
    {23, "UNIFORME_OFICIAL_SS"},
    {24, "UNIFORME_OFICIAL_SS2"},
    {25, "UNIFORME_GRANADERO"},
    {26, "UNIFORME_METRALLERO_NIEVE"},
    {27, "UNIFORME_FUSILERO_NIEVE"},
    {28, "UNIFORME_FRANCOTIRADOR_NIEVE"},
    {29, "UNIFORME_CABO_NIEVE"},
    {30, "UNIFORME_OFICIAL_NIEVE"},
    {31, "UNIFORME_MECANICO"},
    {32, "UNIFORME_CORONEL"},
    {33, "UNIFORME_SANITARIO"},
    {34, "UNIFORME_MARINERO"},
    {35, "UNIFORME_SS"},
    {36, "UNIFORME_ALMIRANTE"},
    {37, "UNIFORME_OFICINISTA"},
    {38, "UNIFORME_PARACAIDISTA"},
    {39, "UNIFORME_ODI_PARACAIDISTA"},
};
} // namespace

// The name returned is a string literal, so it stays valid for the whole run and the caller must
// not free it.
const char* GetNombreUniforme(int32_t tipo) {
    for (const CUniforme& u : kUniformes)
        if (u.tipo == tipo) return u.nombre;
    // UNIFORME_NINGUNO ends here too, so a caller that prints the name must handle null.
    return nullptr;
}

int32_t GetTipoUniforme(const char* nombre) {
    // strcmp needs a real string, so a null name is answered before the scan.
    if (!nombre) return UNIFORME_NINGUNO;
    for (const CUniforme& u : kUniformes)
        if (std::strcmp(u.nombre, nombre) == 0) return u.tipo;
    return UNIFORME_NINGUNO;
}
