// The capability table and the bits a unit's inventory gives.
#include "Juego/Manejables/CapacidadesUnidad.h"

#include "Juego/AccionesUsuario/AULanzarCuchillo.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

namespace {

struct CParClave {
    int32_t clave, bit;
};
constexpr CParClave kTablaCapacidad[] = {
    {2, 7},   {3, 53},  {49, 1},  {48, 2},  {9, 4},   {12, 9},  {27, 11}, {42, 19},
    {43, 20}, {45, 21}, {38, 22}, {99, 51}, {39, 24}, {50, 25}, {51, 26}, {52, 27},
    {59, 30}, {69, 31}, {101, 32}, {72, 35}, {78, 39}, {80, 40}, {102, 52}, {114, 54},
};

struct CParTipo {
    int32_t bit, tipo;
};
// The carried objects that give a bit: those of the table's keys, the bottles, the syringe, the hook,
// the gas mask and the decoy's remote control, whose buttons read their bits by their own rules, and the
// firearms whose fire tests ask that the unit carries one (machine gun, submachine gun, short rifle, bazooka).
constexpr CParTipo kTiposCapacidad[] = {
    {36, TPB_METRALLETA},   {37, TPB_SUBFUSIL},      {38, TPB_RIFLECORTO}, {23, TPB_BAZOOKA},
    {7, TPB_CUCHILLO},      {1, TPB_BOMBA},          {2, TPB_BOMBA_ACT},   {4, TPB_SENUELO},
    {9, TPB_BARCA},         {19, TPB_BOTIQUIN},      {20, TPB_TENAZAS},    {21, TPB_LANZALLAMAS},
    {22, TPB_GRANADA},      {51, TPB_BOMBA_GAS},     {24, TPB_DETECTOR},   {25, TPB_MINA},
    {26, TPB_MINACONTRACARRO}, {27, TPB_GANZUA},     {30, TPB_MOLOTOV},    {31, TPB_COMIDA_PERRO},
    {32, TPB_COMIDA_PERRO_NARCOTIZADA}, {35, TPB_TABACO}, {39, TPB_ESCALA_ENROLLABLE}, {40, TPB_CEPO},
    {52, TPB_ESCALA_SABANA}, {54, TPB_CUERDA},       {13, TPB_BOTELLA},    {14, TPB_BOTELLA_NARCOTIZADA},
    {28, TPB_JERINGUILLA},  {48, TPB_GANCHO},        {56, TPB_MASCARA_ANTIGAS}, {44, TPB_ACTIVADOR},
};

} // namespace

bool TablaCapacidadItems(int32_t clave, int32_t* bit) {
    for (const CParClave& p : kTablaCapacidad)
        if (p.clave == clave) {
            if (bit) *bit = p.bit;
            return true;
        }
    return false;
}

int32_t GetTipoCapacidad(int32_t bit) {
    for (const CParTipo& p : kTiposCapacidad)
        if (p.bit == bit) return p.tipo;
    return 0;
}

uint64_t GetCapacidadesUnidad(const CBicho* bicho) {
    const CContenedorItems* inventario = bicho ? bicho->GetInventario() : nullptr;
    uint64_t bits = 0;
    if (inventario)
        for (const CParTipo& p : kTiposCapacidad)
            if (inventario->HasItem(p.tipo)) bits |= uint64_t(1) << p.bit;
    const auto* compor = bicho ? dynamic_cast<const ComporUsuario*>(bicho->GetComportamiento()) : nullptr;
    if (compor && compor->GetModoDistraccion() == 2) bits |= uint64_t(1) << CAPACIDAD_INSIGNIA;
    // The thrown knife is the knife he carries: the throw only for a unit with the throwing action.
    if (compor && inventario && inventario->HasItem(TPB_CUCHILLO) && compor->FindAccionTipo(AULanzarCuchillo::TIPO))
        bits |= uint64_t(1) << CAPACIDAD_CUCHILLO_LANZABLE;
    return bits;
}

bool TieneCapacidad(const CBicho* bicho, int32_t bit) {
    return bit >= 0 && bit < 64 && ((GetCapacidadesUnidad(bicho) >> bit) & 1u);
}

bool TieneCapacidad(const InfoManejable& info, int32_t bit) {
    if (bit < 0 || bit >= 64) return false;
    return (info.bloque.equipo[bit / 32] >> (bit % 32)) & 1u;
}
