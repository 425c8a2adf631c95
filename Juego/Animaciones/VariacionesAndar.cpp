// The walk-variation and rank tables.
#include "Juego/Animaciones/VariacionesAndar.h"

#include <strings.h>

namespace {

// Turns a walk's name, a carrying gait or a score into animator kinds or rank codes by looking
// them up in constant tables. A name goes through FindVariacionAndar to a row index, which the
// getters or GetFilaVariacion then read. Nothing here changes at run time, so calls need no set
// order.
struct Variacion {
    const char* nombre;
    int32_t avance, correr, quieto, giroAndar90, giroAndar180, giroQuieto90, giroQuieto180;
};
// A row's position is its index. Row 0 must stay the normal walk, since failed lookups fall back
// on it.
constexpr Variacion kVariaciones[NUM_VARIACIONES_ANDAR] = {
    {"VARIACION_ANDAR_NORMAL", 1, 22, 1, 5, 6, 1, 2},
    {"VARIACION_ANDAR_LINTERNA", 3, 23, 2, 5, 6, 0, 0},
    {"VARIACION_ANDAR_DETECTOR", 4, 24, 3, 7, 8, 0, 0},
    {"VARIACION_ANDAR_AMENAZANTE", 5, 25, 4, 9, 10, 0, 0},
    {"VARIACION_ANDAR_CAJA_PUERTO_1", 68, 22, 30, 26, 27, 0, 0},
    {"VARIACION_ANDAR_CAJA_PUERTO_2", 69, 22, 31, 28, 29, 0, 0},
    {"VARIACION_ANDAR_CAJA_PUERTO_3", 70, 22, 32, 30, 31, 0, 0},
    {"VARIACION_ANDAR_MARCIAL", 58, 22, 1, 22, 23, 0, 0},
    {"VARIACION_ANDAR_CON_METRALLON", 65, 22, 36, 24, 25, 0, 0},
    {"VARIACION_CORRIENDO_PANICO", 66, 66, 1, 0, 0, 0, 0},
    {"VARIACION_ANDAR_DESFILANDO", 71, 22, 1, 0, 0, 0, 0},
};

// {movement, idle, 90-degree turn, 180-degree turn} of each carrying gait.
constexpr int32_t kMarchasEspeciales[NUM_MARCHAS_ESPECIALES][4] = {
    {16, 21, 12, 13}, {17, 22, 14, 15}, {18, 23, 16, 17}, {16, 21, 5, 6}, {19, 24, 18, 19}, {43, 10, 20, 21},
};

// The uint8_t casts stop a negative char from spreading its sign over the higher bytes. "R002"
// gives 0x52303032.
constexpr uint32_t Codigo(const char (&c)[5]) {
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
           uint32_t(uint8_t(c[3]));
}

struct Rango {
    int32_t rango, minimo;
    uint32_t texto;
};
// Keep minimo ascending, because GetRango stops at the first one not reached, and keep each rango
// equal to its position, because GetCodigoTextoRango indexes by it.
constexpr Rango kRangos[NUM_RANGOS] = {
    {0, 0, Codigo("R000")},  {1, 3, Codigo("R002")},  {2, 6, Codigo("R003")},   {3, 10, Codigo("R004")},
    {4, 14, Codigo("R005")}, {5, 19, Codigo("R006")}, {6, 24, Codigo("R007")},  {7, 29, Codigo("R008")},
    {8, 35, Codigo("R009")}, {9, 41, Codigo("R010")}, {10, 48, Codigo("R011")},
};

} // namespace

int32_t FindVariacionAndar(const char* nombre) {
    if (nombre)
        for (int32_t i = 0; i < NUM_VARIACIONES_ANDAR; ++i)
            if (strcasecmp(kVariaciones[i].nombre, nombre) == 0) return i;
    return 0;
}

// This getter and the six after it index unchecked; GetFilaVariacion does check.
int32_t GetAvanceVariacion(int32_t i) {
    return kVariaciones[i].avance;
}
int32_t GetCorrerVariacion(int32_t i) {
    return kVariaciones[i].correr;
}
int32_t GetQuietoVariacion(int32_t i) {
    return kVariaciones[i].quieto;
}
int32_t GetGiroAndar90Variacion(int32_t i) {
    return kVariaciones[i].giroAndar90;
}
int32_t GetGiroAndar180Variacion(int32_t i) {
    return kVariaciones[i].giroAndar180;
}
int32_t GetGiroQuieto90Variacion(int32_t i) {
    return kVariaciones[i].giroQuieto90;
}
int32_t GetGiroQuieto180Variacion(int32_t i) {
    return kVariaciones[i].giroQuieto180;
}

CFilaAndar GetFilaVariacion(int32_t i) {
    const Variacion& v = kVariaciones[i >= 0 && i < NUM_VARIACIONES_ANDAR ? i : 0];
    return {v.avance, v.correr, v.quieto, v.giroAndar90, v.giroAndar180, v.giroQuieto90, v.giroQuieto180};
}

CFilaAndar GetFilaMarchaEspecial(int32_t fila) {
    if (fila < 0 || fila >= NUM_MARCHAS_ESPECIALES) return {};
    const int32_t* f = kMarchasEspeciales[fila];
    // The movement fills the running slot too, so a request to run keeps the carrying gait: row 0
    // gives {16, 16, 21, 12, 13, 0, 0}.
    return {f[0], f[0], f[1], f[2], f[3], 0, 0};
}

// With 12 points the loop passes minimums 0, 3, 6 and 10, stops at 14 and returns 3. Negative
// scores give 0, and 48 or more gives 10.
int32_t GetRango(int32_t puntos) {
    int32_t r = 0;
    for (const Rango& f : kRangos) {
        if (puntos < f.minimo) break;
        r = f.rango;
    }
    return r;
}

uint32_t GetCodigoTextoRango(int32_t rango) {
    // A rank outside the table gives code 0.
    return rango >= 0 && rango < NUM_RANGOS ? kRangos[rango].texto : 0;
}
