// The posture knowledge of the walking engine, built by code.
#include "Juego/Motores/Peaton/CTransicionesPostura.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"

#include <cstdint>

namespace {

// The transition names, resolved on the first build only.
const char* const g_nombres[] = {
    "EN_TIERRA_A_DE_PIE", "EN_TIERRA_A_MA", "EN_TIERRA_A_PA",
    "EN_TIERRA_A_ARROD",  "EN_TIERRA_A_VA", "NADAR_A_DE_PIE",
    "DE_PIE_A_EN_TIERRA", "DE_PIE_A_ARROD", "DE_PIE_A_MA",
    "DE_PIE_A_VA",        "DE_PIE_A_PA",    "DE_PIE_A_BV",
    "PA_A_DE_PIE",        "PA_A_EN_TIERRA", "ARROD_A_DE_PIE",
    "ARROD_A_EN_TIERRA",  "ARROD_A_MA",     "TUMBADO_ABAJO",
    "VA_A_DE_PIE",        "VA_A_EN_TIERRA", "VA_A_MA",
    "VA_A_ARROD",         "MA_A_DE_PIE",    "MA_A_ARROD",
    "MA_A_EN_TIERRA",     "MA_A_VA",        "SER_ATADO",
    "SER_LIBERADO",
};
constexpr int32_t NUM_NOMBRES = static_cast<int32_t>(sizeof(g_nombres) / sizeof(g_nombres[0]));
int32_t g_ids[NUM_NOMBRES];
// The mask has 32 bits and there are 28 names; a list of more than 32 needs a wider type, as the
// shift in Id would pass its width.
uint32_t g_resueltos = 0; // one bit per name

// Looks a name up once and keeps the answer. The bit is set whatever IndexOfAnimacion returns, so
// a name it does not find is not searched for again.
int32_t Id(int32_t i) {
    if (!(g_resueltos & (1u << i))) {
        g_ids[i] = IndexOfAnimacion(g_nombres[i]);
        g_resueltos |= 1u << i;
    }
    return g_ids[i];
}

// One allowed change of posture: two posture codes, not matrix indices, and a position in
// g_nombres. Inserting or reordering names therefore shifts the animations of the entries unless
// their numbers are changed too.
struct CEntrada {
    int32_t desde, hasta, nombre;
};
// clang-format off
const CEntrada g_entradas[] = {
        {1, 16, 7}, // DE_PIE_A_ARROD
        {1, 17, 6}, // DE_PIE_A_EN_TIERRA
        {1, 18, 9}, // DE_PIE_A_VA
        {1, 11, 6}, // DE_PIE_A_EN_TIERRA
        {1, 12, 8}, // DE_PIE_A_MA
        {1, 26, 10}, // DE_PIE_A_PA
        {1, 40, 11}, // DE_PIE_A_BV
        {1, 44, 26}, // SER_ATADO
        {5, 1, 5}, // NADAR_A_DE_PIE
        {16, 1, 14}, // ARROD_A_DE_PIE
        {16, 17, 15}, // ARROD_A_EN_TIERRA
        {16, 11, 15}, // ARROD_A_EN_TIERRA
        {16, 12, 16}, // ARROD_A_MA
        {16, 44, 26}, // SER_ATADO
        {17, 1, 0}, // EN_TIERRA_A_DE_PIE
        {17, 16, 3}, // EN_TIERRA_A_ARROD
        {17, 18, 4}, // EN_TIERRA_A_VA
        {17, 12, 1}, // EN_TIERRA_A_MA
        {17, 26, 2}, // EN_TIERRA_A_PA
        {17, 44, 26}, // SER_ATADO
        {11, 1, 0}, // EN_TIERRA_A_DE_PIE
        {11, 16, 3}, // EN_TIERRA_A_ARROD
        {11, 18, 4}, // EN_TIERRA_A_VA
        {11, 12, 1}, // EN_TIERRA_A_MA
        {11, 26, 2}, // EN_TIERRA_A_PA
        {11, 44, 26}, // SER_ATADO
        {18, 1, 18}, // VA_A_DE_PIE
        {18, 16, 21}, // VA_A_ARROD
        {18, 17, 19}, // VA_A_EN_TIERRA
        {18, 11, 19}, // VA_A_EN_TIERRA
        {18, 12, 20}, // VA_A_MA
        {18, 44, 26}, // SER_ATADO
        {12, 1, 22}, // MA_A_DE_PIE
        {12, 16, 23}, // MA_A_ARROD
        {12, 17, 24}, // MA_A_EN_TIERRA
        {12, 18, 25}, // MA_A_VA
        {12, 44, 26}, // SER_ATADO
        {26, 1, 12}, // PA_A_DE_PIE
        {26, 11, 13}, // PA_A_EN_TIERRA
        {26, 44, 26}, // SER_ATADO
        {38, 44, 26}, // SER_ATADO
        {40, 44, 26}, // SER_ATADO
        {44, 1, 27}, // SER_LIBERADO
};
// Rows follow the index from GetIndicePostura, not the posture code: the fifth row, index 4,
// belongs to code 17. Values stand in the field order of CDatosPostura, so a new field or posture
// must be added in the same place in both.
const CDatosPostura g_datos[CTransicionesPostura::NUM_POSTURAS] = {
    {50, 50, 20, false, false, false, 12, 0, 0},
    {10, 10, 20, true, false, false, 17, -5, 0},
    {10, 10, 20, false, false, false, 12, 0, 10},
    {25, 25, 20, false, false, false, 12, 0, 12},
    {10, 10, 35, true, true, false, 18, -6, 12},
    {25, 25, 20, false, false, true, 12, 0, 12},
    {10, 10, 35, true, true, false, 18, -6, 0},
    {40, 40, 20, false, false, false, 12, 0, 0},
    {25, 25, 20, false, false, false, 12, 0, 12},
    {50, 50, 20, false, false, false, 12, 0, 0},
    {0, 0, 20, false, false, false, 12, 0, 17},
    {50, 50, 20, false, false, false, 12, 0, 16},
    {50, 50, 20, false, false, true, 12, 0, 12},
    {50, 50, 20, false, false, true, 12, 0, 12},
    {10, 10, 20, true, false, false, 18, -6, 12},
};
// clang-format on
const CDatosPostura g_datosDesconocida{};

CTransicionesPostura Construye() {
    CTransicionesPostura t;
    t.Init();
    t.InitDatosPostura();
    return t;
}

// Built during static initialisation, so IndexOfAnimacion must already work at that time. It
// stands below the tables and the id cache because Construye reads them.
const CTransicionesPostura g_transiciones = Construye();

} // namespace

const CTransicionesPostura& CTransicionesPostura::Get() {
    return g_transiciones;
}

// Packs the scattered codes into matrix rows. Codes 27 and 46 share index 9, and 7, 33 and 34
// share index 10, so the codes of a group have the same transitions and the same body data. Codes
// 17 and 11 keep separate rows.
int32_t CTransicionesPostura::GetIndicePostura(int32_t codigo) {
    switch (codigo) {
    case 1:
        return 0;
    case 5:
        return 1;
    case 6:
        return 2;
    case 16:
        return 3;
    case 17:
        return 4;
    case 18:
        return 5;
    case 11:
        return 6;
    case 12:
        return 7;
    case 26:
        return 8;
    case 27:
    case 46:
        return 9;
    case 7:
    case 33:
    case 34:
        return 10;
    case 39:
        return 11;
    case 38:
        return 12;
    case 40:
        return 13;
    case 44:
        return 14;
    default:
        return POSTURA_DESCONOCIDA;
    }
}

int32_t CTransicionesPostura::GetTransicion(int32_t desde, int32_t hasta) const {
    const int32_t r = GetIndicePostura(desde), c = GetIndicePostura(hasta);
    // The unknown index equals NUM_POSTURAS, so one comparison per code rejects it; without it,
    // row 15 would read past the 225 cells.
    if (r >= NUM_POSTURAS || c >= NUM_POSTURAS) return -1;
    // Rows are the starting posture and columns the target: from 16 to 1 is row 3, column 0, cell
    // 45, which holds ARROD_A_DE_PIE.
    return m_matriz[NUM_POSTURAS * r + c];
}

const CDatosPostura& CTransicionesPostura::GetDatosPosturaIndice(int32_t indice) const {
    // The fallback is a static record, so the caller gets a valid reference for a bad index and
    // needs no check of its own.
    return indice >= 0 && indice < NUM_POSTURAS ? m_datos[indice] : g_datosDesconocida;
}

void CTransicionesPostura::Init() {
    int32_t ids[NUM_NOMBRES];
    for (int32_t i = 0; i < NUM_NOMBRES; i++)
        ids[i] = Id(i);
    // The cells start as zero, which would pass for an animation index, so they are all set to
    // "none" before the listed pairs are written.
    for (int32_t& e : m_matriz)
        e = -1;
    // Every code in g_entradas must be known to GetIndicePostura: an unknown target would give
    // column 15, the first cell of the next row. If a pair is listed twice, the later entry wins.
    for (const CEntrada& e : g_entradas)
        m_matriz[NUM_POSTURAS * GetIndicePostura(e.desde) + GetIndicePostura(e.hasta)] = ids[e.nombre];
}

void CTransicionesPostura::InitDatosPostura() {
    for (int32_t i = 0; i < NUM_POSTURAS; i++)
        m_datos[i] = g_datos[i];
}
