// The side relation table, the per-side switches and the tests on them.
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/CBicho.h"

#include <cstring>

namespace {

// Rows ask, columns answer: [0][2] is 1, enemies. Sides 1 and 3 hold 3 throughout, so they are
// neither friend nor enemy to anyone; side 4 is neutral even to itself.
constexpr int32_t kRelacionDefecto[NUM_BANDOS][NUM_BANDOS] = {
    {0, 3, 1, 3, 2}, {3, 3, 3, 3, 3}, {1, 3, 0, 3, 2}, {3, 3, 3, 3, 3}, {2, 3, 2, 3, 2},
};

int32_t g_relacion[NUM_BANDOS][NUM_BANDOS] = {
    {0, 3, 1, 3, 2}, {3, 3, 3, 3, 3}, {1, 3, 0, 3, 2}, {3, 3, 3, 3, 3}, {2, 3, 2, 3, 2},
};
uint8_t g_flags[3][NUM_BANDOS] = {};
// While null, no unit counts as a network player's.
FuncPropietarioRed g_propietario = nullptr;

} // namespace

void SetRelacionBandos(const int32_t relacion[NUM_BANDOS][NUM_BANDOS]) {
    // The size is taken from g_relacion because the array parameter is really a pointer, whose
    // sizeof would copy only a few bytes.
    std::memcpy(g_relacion, relacion, sizeof(g_relacion));
}

void ResetRelacionBandos() {
    std::memcpy(g_relacion, kRelacionDefecto, sizeof(g_relacion));
}

int32_t GetRelacionBandos(int32_t a, int32_t b) {
    return g_relacion[a][b];
}

void SetFlagBando(int32_t conjunto, int32_t bando, bool activo) {
    // A set or side out of range is ignored.
    if (conjunto >= 0 && conjunto < 3 && bando >= 0 && bando < NUM_BANDOS) g_flags[conjunto][bando] = activo;
}

bool GetFlagBando(int32_t conjunto, int32_t bando) {
    return conjunto >= 0 && conjunto < 3 && bando >= 0 && bando < NUM_BANDOS && g_flags[conjunto][bando];
}

void ClearFlagsBandos() {
    std::memset(g_flags, 0, sizeof(g_flags));
}

void SetPropietarioRed(FuncPropietarioRed propietario) {
    g_propietario = propietario;
}

bool IsBandoAmigo(int32_t a, int32_t b) {
    return GetRelacionBandos(a, b) == RELACION_AMIGO;
}

bool IsBandoEnemigo(int32_t a, int32_t b) {
    return GetRelacionBandos(a, b) == RELACION_ENEMIGO;
}

bool IsBichoAmigo(const CBicho* u, const CBicho* v) {
    // The relation is read from u's row, so swapping the units can change the answer if a
    // mission's table is not symmetric.
    return u && v && IsBandoAmigo(u->GetBando(), v->GetBando());
}

bool IsBichoEnemigo(const CBicho* u, const CBicho* v) {
    return u && v && IsBandoEnemigo(u->GetBando(), v->GetBando());
}

bool IsBichoEnemigoActual(const CBicho* u, const CBicho* v) {
    // Goes by GetBandoActual on both units, where IsBichoEnemigo goes by GetBando.
    return u && v && IsBandoEnemigo(u->GetBandoActual(), v->GetBandoActual());
}

bool IsMismoBando(const CBicho* u, const CBicho* v) {
    return u->GetBando() == v->GetBando();
}

bool IsBandoConFlagJuego(const CBicho* u) {
    if (!u) return false;
    const int32_t b = u->GetBando();
    // The first set covers any unit of the side; the second needs a controllable one.
    return g_flags[FLAG_BANDO_JUEGO][b] ||
           (u->GetTipoObjeto() == TPB_MANEJABLE && g_flags[FLAG_BANDO_MANEJABLES][b]);
}

bool IsBandoCiego(const CBicho* u) {
    return u && g_flags[FLAG_BANDO_CIEGO][u->GetBando()];
}

bool IsManejableDeJugadorRed(const CBicho* u) {
    // The callback is reached only for a controllable unit.
    return u && u->GetTipoObjeto() == TPB_MANEJABLE && g_propietario && g_propietario(u);
}
