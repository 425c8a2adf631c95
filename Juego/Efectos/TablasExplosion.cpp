// The explosion tables and the indicator rows.
#include "Juego/Efectos/TablasExplosion.h"

#include <strings.h>

namespace {

// A name's position is its kind, since GetTipoExplosion returns the index found. The order must
// match the EXPLO_ constants and the rows of the tables below.
constexpr const char* kNombres[NUM_TIPOS_EXPLOSION] = {
    "EXPLO_MINA_ANTIPERSONAL", "EXPLO_MINA_ANTICARRO", "EXPLO_MINA_SUBMARINA", "EXPLO_BOMBA",
    "EXPLO_GRANADA",           "EXPLO_CANION",         "EXPLO_TANQUE",         "EXPLO_BAZOOKA",
    "EXPLO_GAY_TORVELO",
};

// The first column repeats the row's index. The submarine mine's row alone starts with a radius
// above 0 (20) and has no height.
constexpr DatosExplosion kDatos[NUM_TIPOS_EXPLOSION] = {
    {0, 0, 20, 20, 10, 11, 0},  {1, 0, 20, 20, 10, 11, 1}, {2, 20, 20, 0, 10, 11, 1},
    {3, 0, 200, 50, 20, 11, 2}, {4, 0, 95, 60, 20, 6, 1},  {5, 0, 95, 60, 20, 6, 2},
    {6, 0, 95, 60, 20, 6, 2},   {7, 0, 95, 60, 20, 6, 1},  {8, 0, 100, 30, 5, 20, 1},
};

// The antipersonnel mine's kind (the scripts' explosions) and the bomb's (the one a grenade shows) leave a
// cloud too: a blast that vanishes without smoke reads as a flash, not an explosion.
constexpr VistaExplosion kVistas[NUM_TIPOS_EXPLOSION] = {
    {8, 0, 1.0f}, {0, 1, 0.5f}, {0, 1, 1.0f},  {8, 0, 0.8f}, {0, 0, 1.0f},
    {0, 1, 1.0f}, {0, 1, 1.0f}, {30, 1, 1.0f}, {8, 0, 1.0f},
};

// Pairs of kind and icon row. The rows are not the kind plus a fixed step: kind 4 gives 7 and kind
// 5 gives 6.
constexpr int32_t kIndicadores[7][2] = {{0, 1}, {1, 3}, {2, 4}, {3, 5}, {4, 7}, {5, 6}, {6, 8}};

bool TipoValido(int32_t t) {
    return t >= 0 && t < NUM_TIPOS_EXPLOSION;
}

} // namespace

int32_t GetTipoExplosion(const char* nombre) {
    if (!nombre) return EXPLO_GRANADA;
    for (int32_t i = 0; i < NUM_TIPOS_EXPLOSION; ++i)
        if (strcasecmp(nombre, kNombres[i]) == 0) return i;
    return EXPLO_GRANADA;
}

const char* GetNombreTipoExplosion(int32_t tipo) {
    // Kind -1 or 9 reads index 4, the grenade.
    return kNombres[TipoValido(tipo) ? tipo : EXPLO_GRANADA];
}

const DatosExplosion& GetDatosExplosion(int32_t tipo) {
    return kDatos[TipoValido(tipo) ? tipo : EXPLO_GRANADA];
}

const VistaExplosion& GetVistaExplosion(int32_t tipo) {
    return kVistas[TipoValido(tipo) ? tipo : EXPLO_GRANADA];
}

// Unlike the table readers, an unknown kind does not fall back to the grenade's 900 but gives -1,
// which callers must not take for damage.
int32_t GetDanoExplosion(int32_t tipo) {
    switch (tipo) {
    case 0:
    case 2:
    case 4:
        return 900;
    case 7:
        return 1300;
    case 1:
    case 3:
    case 5:
    case 6:
    case 8:
        return 2500;
    default:
        return -1;
    }
}

int32_t GetFrameIndicador(int32_t tipo) {
    // Must come before the lookup, which has seven rows.
    if (tipo < 0 || tipo > 6) return 0;
    return kIndicadores[tipo][0] == tipo ? kIndicadores[tipo][1] : 0;
}

// Hands back a pointer from the pairs or the caller's own, never a copy, so the text must outlive
// its use. Pairs without a name are skipped.
const char* GetNombreSustituto(const ParNombreSustituto* pares, int32_t n, const char* nombre) {
    if (!pares || !nombre) return nombre;
    for (int32_t i = 0; i < n; ++i)
        if (pares[i].nombre && strcasecmp(pares[i].nombre, nombre) == 0) return pares[i].sustituto;
    return nombre;
}
