// The human animator's tables.
#include "Juego/Animaciones/TablasAnimadorHumano.h"

#include <cstddef>

#include "Juego/Animaciones/AnimadorHumano.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"

namespace {

// Maps the numeric advance, still and turn types to catalogue animations, and supplies the blend
// lists used when one animation gives way to another. The type lookups are linear scans over fixed
// arrays and report a type that has no row with -1 or false. GetTablaTransiciones picks a list
// from the request and the current layer; the layer decides what the first number of a row means
// and the request decides the second, so the same number can be an advance, still or turn type, or
// an animation index. The data is constant, so no call depends on an earlier one.
struct AnimacionTipo {
    int32_t tipo, animacion;
};
// Searched by type, so the order of rows is free and several types may share an animation: 5 and
// 25 both give ANIM_ANDAR_AMENAZANTE. Types 26, 27, 28, 43 and 46 have no row and give -1,
// although 26, 27 and 43 do appear in the transition lists.
constexpr AnimacionTipo kAvances[] = {
    {1, ANIM_ANDAR},
    {2, ANIM_ANDAR_SUBIR_ESCALON},
    {3, ANIM_ANDAR_CON_LINTERNA},
    {4, ANIM_ANDAR_CON_DETECTOR},
    {5, ANIM_ANDAR_AMENAZANTE},
    {25, ANIM_ANDAR_AMENAZANTE},
    {6, ANIM_ANDAR_HACIA_IZQ},
    {8, ANIM_ANDAR_HACIA_IZQ},
    {7, ANIM_ANDAR_HACIA_DER},
    {9, ANIM_ANDAR_HACIA_DER},
    {10, ANIM_ANDAR_LADO_PARED_DRH},
    {11, ANIM_ANDAR_LADO_PARED_IZQ},
    {12, ANIM_BAJAR_ESCALERAS},
    {13, ANIM_SUBIR_ESCALERAS},
    {14, ANIM_CORRER_BAJAR_ESCALERAS},
    {15, ANIM_CORRER_SUBIR_ESCALERAS},
    {16, ANIM_LLEVAR_MUERTO_ANDAR},
    {17, ANIM_ARRASTRAR_MUERTO_ANDAR},
    {18, ANIM_LLEVAR_CAJA_ANDAR},
    {19, ANIM_LLEVAR_BIDON_ANDAR},
    {20, ANIM_ANDAR_AGUA},
    {21, ANIM_ANDAR_SIGILO},
    {22, ANIM_CORRER},
    {24, ANIM_CORRER},
    {23, ANIM_CORRER_CON_LINTERNA},
    {29, ANIM_CORRER_AGUA},
    {30, ANIM_ARRASTRARSE},
    {31, ANIM_SUBIR_ESCALA},
    {32, ANIM_BAJAR_ESCALA},
    {33, ANIM_SUBIR_GARFIO},
    {34, ANIM_BAJAR_GARFIO},
    {35, ANIM_ESCALAR},
    {36, ANIM_PASAR_BARRA},
    {37, ANIM_SUBIR_PALO},
    {38, ANIM_BAJAR_PALO},
    {39, ANIM_NADAR_LENTO},
    {53, ANIM_NADAR_LENTO},
    {40, ANIM_NADAR},
    {41, ANIM_BUCEAR},
    {42, ANIM_BUCEAR},
    {52, ANIM_BUCEAR},
    {44, ANIM_MA_ANDAR},
    {45, ANIM_MA_CORRER},
    {47, ANIM_FACHADA_MUEVE_ARRIBA},
    {48, ANIM_FACHADA_MUEVE_ABAJO},
    {49, ANIM_FACHADA_MUEVE_LATERAL_DERECHA},
    {50, ANIM_FACHADA_MUEVE_LATERAL_IZQUIERDA},
    {51, ANIM_CORRER_GIRO_IZQ},
    {54, ANIM_RETROCEDER_CON_CABLE_GARFIO},
    {55, ANIM_RETROCEDER_CON_CABLE_GARFIO},
    {56, ANIM_MOVERSE_IZ_CON_AMETRALLADORA},
    {57, ANIM_MOVERSE_DER_CON_AMETRALLADORA},
    {58, ANIM_ANDAR_MARCIAL},
    {59, ANIM_CONDUCE_CANON_ARRASTRABLE},
    {60, ANIM_CONDUCE_CANON_ARRASTRABLE_MA},
    {61, ANIM_OPERADOR_CONDUCE_CANON_ARRAS},
    {62, ANIM_OPERADOR_CONDUCE_CANON_ARRAS_MA},
    {63, ANIM_COPILOTO_CONDUCE_CANON_ARRAS},
    {64, ANIM_COPILOTO_CONDUCE_CANON_ARRAS_MA},
    {65, ANIM_ANDAR_CON_METRALLON},
    {66, ANIM_CORRIENDO_PANICO_DE_ARRIBA},
    {67, ANIM_ANDAR_CON_TAMBALEO},
    {68, ANIM_LLEVAR_CAJA_1_ANDAR},
    {69, ANIM_LLEVAR_CAJA_2_ANDAR},
    {70, ANIM_LLEVAR_CAJA_3_ANDAR},
    {71, ANIM_DESFILAR},
};
// A numbering of its own, separate from the advance types: 22 is ANIM_ARRASTRAR_MUERTO_QUIETO here
// and ANIM_CORRER in kAvances. Types 10 and 29 have no row and give -1.
constexpr AnimacionTipo kQuietos[] = {
    {1, ANIM_QUIETO_DE_PIE},
    {7, ANIM_QUIETO_DE_PIE},
    {2, ANIM_QUIETO_DE_PIE_CON_LINTERNA},
    {3, ANIM_QUIETO_CON_DETECTOR},
    {4, ANIM_ANDAR_AMENAZANTE},
    {5, ANIM_QUIETO_EN_TIERRA},
    {6, ANIM_PEGADO_PARED},
    {8, ANIM_QUIETO_NADAR},
    {9, ANIM_QUIETO_BUCEANDO},
    {11, ANIM_QUIETO_EN_ESCALA},
    {12, ANIM_QUIETO_EN_GARFIO},
    {13, ANIM_QUIETO_EN_BARRA},
    {14, ANIM_QUIETO_EN_BARRA},
    {15, ANIM_MA_QUIETO},
    {25, ANIM_MA_QUIETO},
    {16, ANIM_ARROD_QUIETO},
    {17, ANIM_VENTANA_ABAJO},
    {18, ANIM_VIGILAR_VENTANA},
    {19, ANIM_TUMBADO_ABAJO},
    {20, ANIM_PARAPETADO_ABAJO},
    {21, ANIM_LLEVAR_MUERTO_QUIETO},
    {22, ANIM_ARRASTRAR_MUERTO_QUIETO},
    {23, ANIM_LLEVAR_CAJA_QUIETO},
    {24, ANIM_LLEVAR_BIDON_QUIETO},
    {26, ANIM_FACHADA_QUIETO_EN_FACHADA},
    {27, ANIM_QUIETO_EN_PALO},
    {28, ANIM_QUIETO_CON_CABLE_GARFIO},
    {30, ANIM_LLEVAR_CAJA_1_QUIETO},
    {31, ANIM_LLEVAR_CAJA_2_QUIETO},
    {32, ANIM_LLEVAR_CAJA_3_QUIETO},
    {33, ANIM_PARADO_EN_CANON_ARRASTRABLE},
    {34, ANIM_OPERADOR_PARADO_EN_CANON_ARRAS},
    {35, ANIM_COPILOTO_PARADO_EN_CANON_ARRAS},
    {36, ANIM_QUIETO_DE_PIE_CON_METRALLON},
    {37, ANIM_QUIETO_CON_TAMBALEO},
};

// Binary angles, where a full turn is 2^32: a quarter is 0x40000000 and a half 0x80000000. The
// half turn does not fit a signed 32-bit integer, so the type has to stay unsigned.
constexpr uint32_t G90 = 0x40000000u, G180 = 0x80000000u;
// One turn type with its right and left animations and the angle that goes with both. A turn with
// no separate sides repeats the same animation, as type 11 does with ANIM_GIRAR_180_BARRA.
struct Giro {
    int32_t tipo, derecha, izquierda;
    uint32_t nominal;
};
// The angle must be read from the row, since the type's parity does not give it: 1 is a 90 degree
// turn and 11 a 180 degree one. Types 9 and 10 share one animation and differ only in the angle.
// Types 20 and 21 have no row, so GetAnimacionesGiro returns false for them.
constexpr Giro kGiros[] = {
    {1, ANIM_QUIETO_GIRO_90_DRH, ANIM_QUIETO_GIRO_90_IZQ, G90},
    {2, ANIM_QUIETO_GIRO_180_DRH, ANIM_QUIETO_GIRO_180_IZQ, G180},
    {3, ANIM_ARRASTRARSE_GIRO_90_DRH, ANIM_ARRASTRARSE_GIRO_90_IZQ, G90},
    {4, ANIM_ARRASTRARSE_GIRO_180_DRH, ANIM_ARRASTRARSE_GIRO_180_IZQ, G180},
    {5, ANIM_COMIENZA_ANDAR_GIRO_90_DRH, ANIM_COMIENZA_ANDAR_GIRO_90_IZQ, G90},
    {6, ANIM_COMIENZA_ANDAR_GIRO_180_DRH, ANIM_COMIENZA_ANDAR_GIRO_180_IZQ, G180},
    {7, ANIM_COMZA_ANDAR_GIRO_90_DRH_DETEC, ANIM_COMZA_ANDAR_GIRO_90_IZQ_DETEC, G90},
    {8, ANIM_COMZA_ANDAR_GIRO_180_DRH_DETEC, ANIM_COMZA_ANDAR_GIRO_180_IZQ_DETEC, G180},
    {9, ANIM_ANDAR_AMENAZANTE, ANIM_ANDAR_AMENAZANTE, G90},
    {10, ANIM_ANDAR_AMENAZANTE, ANIM_ANDAR_AMENAZANTE, G180},
    {11, ANIM_GIRAR_180_BARRA, ANIM_GIRAR_180_BARRA, G180},
    {12, ANIM_COMZA_ANDAR_GIRO_90_DRH_MUERTO, ANIM_COMZA_ANDAR_GIRO_90_IZQ_MUERTO, G90},
    {13, ANIM_COMZA_ANDAR_GIRO_180_DRH_MUERTO, ANIM_COMZA_ANDAR_GIRO_180_IZQ_MUERTO, G180},
    {14, ANIM_COMZA_ANDAR_GIRO_90_DRH_ARRMUE, ANIM_COMZA_ANDAR_GIRO_90_IZQ_ARRMUE, G90},
    {15, ANIM_COMZA_ANDAR_GIRO_180_DRH_ARRMUE, ANIM_COMZA_ANDAR_GIRO_180_IZQ_ARRMUE, G180},
    {16, ANIM_COMZA_ANDAR_GIRO_90_DRH_CAJA, ANIM_COMZA_ANDAR_GIRO_90_IZQ_CAJA, G90},
    {17, ANIM_COMZA_ANDAR_GIRO_180_DRH_CAJA, ANIM_COMZA_ANDAR_GIRO_180_IZQ_CAJA, G180},
    {18, ANIM_COMZA_ANDAR_GIRO_90_DRH_BIDON, ANIM_COMZA_ANDAR_GIRO_90_IZQ_BIDON, G90},
    {19, ANIM_COMZA_ANDAR_GIRO_180_DRH_BIDON, ANIM_COMZA_ANDAR_GIRO_180_IZQ_BIDON, G180},
    {22, ANIM_COMZA_ANDARMARC_GIRO_90_DRH, ANIM_COMZA_ANDARMARC_GIRO_90_IZQ, G90},
    {23, ANIM_COMZA_ANDARMARC_GIRO_180_DRH, ANIM_COMZA_ANDARMARC_GIRO_180_IZQ, G180},
    {24, ANIM_COMIENZA_ANDAR_GIRO90DER_METRA, ANIM_COMIENZA_ANDAR_GIRO90IZQ_METRA, G90},
    {25, ANIM_COMIENZA_ANDAR_GIRO180DER_METRA, ANIM_COMIENZA_ANDAR_GIRO180IZQ_METRA, G180},
    {26, ANIM_COMZA_ANDAR_GIRO_90_DRH_CAJA_1, ANIM_COMZA_ANDAR_GIRO_90_IZQ_CAJA_1, G90},
    {27, ANIM_COMZA_ANDAR_GIRO_180_DRH_CAJA_1, ANIM_COMZA_ANDAR_GIRO_180_IZQ_CAJA_1, G180},
    {28, ANIM_COMZA_ANDAR_GIRO_90_DRH_CAJA_2, ANIM_COMZA_ANDAR_GIRO_90_IZQ_CAJA_2, G90},
    {29, ANIM_COMZA_ANDAR_GIRO_180_DRH_CAJA_2, ANIM_COMZA_ANDAR_GIRO_180_IZQ_CAJA_2, G180},
    {30, ANIM_COMZA_ANDAR_GIRO_90_DRH_CAJA_3, ANIM_COMZA_ANDAR_GIRO_90_IZQ_CAJA_3, G90},
    {31, ANIM_COMZA_ANDAR_GIRO_180_DRH_CAJA_3, ANIM_COMZA_ANDAR_GIRO_180_IZQ_CAJA_3, G180},
};

// Taking the array by reference lets the compiler deduce N, so the loop covers exactly the rows
// present and these tables need no closing row, unlike the transition lists.
template <size_t N> int32_t Busca(const AnimacionTipo (&tabla)[N], int32_t tipo) {
    for (const AnimacionTipo& a : tabla)
        if (a.tipo == tipo) return a.animacion;
    // The same value as ANIMACION_NINGUNA, and no catalogue index is negative, so it cannot be
    // mistaken for an animation.
    return -1;
}

// Generated from the transition lists: (from, to, blend frames, keep phase), by request and current layer.
constexpr CTransicionCapa kPlayLibre[] = {
    {ANIM_CONDUCE_WILLIS, ANIM_CONDUCE_WILLIS_MA, 5, 1},
    {ANIM_CONDUCE_WILLIS_MA, ANIM_CONDUCE_WILLIS, 5, 1},
    {ANIM_CONDUCE_KUBEL, ANIM_CONDUCE_KUBEL_MA, 5, 1},
    {ANIM_CONDUCE_KUBEL_MA, ANIM_CONDUCE_KUBEL, 5, 1},
    {ANIM_CONDUCE_LANCHA_MOTORA, ANIM_CONDUCE_LANCHA_MOTORA_MA, 5, 1},
    {ANIM_CONDUCE_LANCHA_MOTORA_MA, ANIM_CONDUCE_LANCHA_MOTORA, 5, 1},
    {ANIM_VA_APUNTAR_FUSIL, ANIM_VA_A_EN_TIERRA, 5, 1},
    {ANIM_NADAR_A_QUIETO_NADAR, ANIM_QUIETO_NADAR_A_NADAR, 5, 1},
    {ANIM_QUIETO_NADAR_A_NADAR, ANIM_NADAR_A_QUIETO_NADAR, 5, 1},
    {ANIM_CORRER_FRENADA, ANIM_SALTO_BARANDA_T1, 3, 1},
    {ANIM_CORRER_FRENADA, ANIM_SALTITO, 0, 1},
    {ANIM_CORRER_FRENADA, ANIM_ENCARAMARSE, 0, 1},
    {ANIM_DISPARA_CANON_ARRASTRABLE, ANIM_LEVANTA_CANON_ARRASTRABLE, 4, 0},
    {ANIM_LEVANTA_CANON_ARRASTRABLE, ANIM_DISPARA_CANON_ARRASTRABLE, 4, 0},
    {ANIM_CONDUCE_SIDECAR, ANIM_CONDUCE_SIDECAR_MA, 4, 0},
    {ANIM_CONDUCE_SIDECAR, ANIM_QUIETO_CONDUCIENDO_SIDECAR, 4, 0},
    {ANIM_CONDUCE_SIDECAR_MA, ANIM_CONDUCE_SIDECAR, 4, 0},
    {ANIM_CONDUCE_SIDECAR_MA, ANIM_QUIETO_CONDUCIENDO_SIDECAR, 4, 0},
    {ANIM_QUIETO_CONDUCIENDO_SIDECAR, ANIM_CONDUCE_SIDECAR, 4, 0},
    {ANIM_QUIETO_CONDUCIENDO_SIDECAR, ANIM_CONDUCE_SIDECAR_MA, 4, 0},
    {-1, -1, 0, 0}};
// From an advance type to an animation index. {22, ANIM_CORRER_FRENADA, 5, 0} leaves advance type
// 22, ANIM_CORRER, over 5 frames without keeping the phase; the rows to ANIM_SALTITO have 0 blend
// frames.
constexpr CTransicionCapa kPlayAvance[] = {{26, ANIM_CORRER_FRENADA, 5, 0},
                                           {27, ANIM_CORRER_FRENADA, 5, 0},
                                           {22, ANIM_CORRER_FRENADA, 5, 0},
                                           {22, ANIM_INC_ESCALA_DESDE_ABAJO, 5, 0},
                                           {22, ANIM_EMPIEZA_SUBIR_PALO, 5, 0},
                                           {22, ANIM_SALTITO, 0, 0},
                                           {22, ANIM_DE_CABEZA, 3, 0},
                                           {29, ANIM_CORRER_FRENADA, 5, 0},
                                           {1, ANIM_SALTITO, 0, 0},
                                           {1, ANIM_INC_ESCALA_DESDE_ABAJO, 5, 0},
                                           {1, ANIM_EMPIEZA_SUBIR_PALO, 5, 0},
                                           {1, ANIM_DE_CABEZA, 3, 0},
                                           {21, ANIM_SALTITO, 0, 0},
                                           {21, ANIM_INC_ESCALA_DESDE_ABAJO, 5, 0},
                                           {21, ANIM_EMPIEZA_SUBIR_PALO, 5, 0},
                                           {21, ANIM_DE_CABEZA, 3, 0},
                                           {30, ANIM_NADAR_A_QUIETO_NADAR, 10, 0},
                                           {30, ANIM_ATONTAR_EN_TIERRA_A_EN_TIERRA, 3, 0},
                                           {39, ANIM_NADAR_A_QUIETO_NADAR, 5, 0},
                                           {39, ANIM_NADAR_A_DE_PIE, 5, 0},
                                           {40, ANIM_NADAR_A_QUIETO_NADAR, 5, 0},
                                           {40, ANIM_NADAR_A_DE_PIE, 5, 0},
                                           {33, ANIM_COLARSE_VENTANA_T1, 4, 0},
                                           {41, ANIM_BUCEANDO_PARAR, 7, 0},
                                           {42, ANIM_BUCEANDO_PARAR, 7, 0},
                                           {37, ANIM_SAL_PALO_POR_ARRIBA, 8, 0},
                                           {36, ANIM_SAL_DE_BARRA_A_POSTE, 5, 0},
                                           {51, ANIM_CORRER_GIRO_IZQ, 5, 0},
                                           {-1, -1, 0, 0}};
// From a still type to an animation index. Types 1 and 7 both stand in ANIM_QUIETO_DE_PIE, but
// rows name types and not animations, so each of the two has its own three rows.
constexpr CTransicionCapa kPlayQuieto[] = {{1, ANIM_SALTITO, 0, 0},
                                           {1, ANIM_EMPIEZA_SUBIR_PALO, 5, 0},
                                           {1, ANIM_DE_CABEZA, 3, 0},
                                           {5, ANIM_NADAR_A_QUIETO_NADAR, 10, 0},
                                           {5, ANIM_ATONTAR_EN_TIERRA_A_EN_TIERRA, 3, 0},
                                           {7, ANIM_SALTITO, 0, 0},
                                           {7, ANIM_EMPIEZA_SUBIR_PALO, 5, 0},
                                           {7, ANIM_DE_CABEZA, 3, 0},
                                           {11, ANIM_SALTO_BARANDA_T3, 3, 0},
                                           {12, ANIM_COLARSE_VENTANA_T1, 4, 0},
                                           {-1, -1, 0, 0}};
// From an animation index to a turn type: 5 and 6 are the 90 and 180 degree rows of kGiros that
// start a walk.
constexpr CTransicionCapa kGiroLibre[] = {{ANIM_CORRER_FRENADA, 5, 3, 0},
                                          {ANIM_CORRER_FRENADA, 6, 3, 0},
                                          {ANIM_ENCARAMARSE, 5, 0, 0},
                                          {ANIM_ENCARAMARSE, 6, 0, 0},
                                          {-1, -1, 0, 0}};
// From an advance type to a turn type, over 3 frames in every row. The pairs keep what is being
// carried: 16, ANIM_LLEVAR_MUERTO_ANDAR, goes to turns 12 and 13, whose animations end in MUERTO,
// and 18, with the box, goes to 16 and 17, which end in CAJA.
constexpr CTransicionCapa kGiroAvance[] = {
    {1, 1, 3, 0},   {1, 2, 3, 0},   {1, 5, 3, 0},   {1, 6, 3, 0},   {21, 1, 3, 0},  {21, 2, 3, 0},
    {21, 5, 3, 0},  {21, 6, 3, 0},  {16, 12, 3, 0}, {16, 13, 3, 0}, {18, 16, 3, 0}, {18, 17, 3, 0},
    {19, 18, 3, 0}, {19, 19, 3, 0}, {17, 14, 3, 0}, {17, 15, 3, 0}, {43, 20, 3, 0}, {43, 21, 3, 0},
    {36, 11, 3, 0}, {71, 5, 3, 0},  {71, 6, 3, 0},  {-1, -1, 0, 0}};
// From a still type to a turn type. Still types 13 and 14 share ANIM_QUIETO_EN_BARRA, and both go
// to turn 11, ANIM_GIRAR_180_BARRA.
constexpr CTransicionCapa kGiroQuieto[] = {
    {13, 11, 3, 0}, {14, 11, 3, 0}, {1, 5, 3, 0}, {1, 6, 3, 0}, {-1, -1, 0, 0}};
// From an animation index to an advance type. {ANIM_DESFILAR, 71, 5, 0} has the same animation on
// both sides, because advance type 71 also plays ANIM_DESFILAR; it covers the passage from a free
// play to an advance.
constexpr CTransicionCapa kAvanceLibre[] = {{ANIM_EMPIEZA_SUBIR_PALO, 37, 5, 0},
                                            {ANIM_CORRER_FRENADA, 22, 5, 0},
                                            {ANIM_CORRER_FRENADA, 1, 5, 0},
                                            {ANIM_CORRER_FRENADA, 21, 5, 0},
                                            {ANIM_BUCEANDO_PARAR, 41, 5, 0},
                                            {ANIM_SAL_PALO_POR_ARRIBA, 36, 5, 0},
                                            {ANIM_ENCARAMARSE, 1, 0, 0},
                                            {ANIM_ENCARAMARSE, 22, 0, 0},
                                            {ANIM_SALTO_VAGONES, 22, 4, 0},
                                            {ANIM_OPERADOR_LEVANTA_CANON_ARRAS, 61, 5, 0},
                                            {ANIM_COPILOTO_LEVANTA_CANON_ARRAS, 63, 5, 0},
                                            {ANIM_DESFILAR, 71, 5, 0},
                                            {ANIM_DESFILAR, 1, 5, 0},
                                            {-1, -1, 0, 0}};
// Both numbers are advance types, and each direction is a row of its own: 1 to 22, walking to
// running, blends over 3 frames, while 22 to 1 takes 5. The phase is kept except between 31 and 32
// and between 33 and 34, the ladder and hook climbs, where up and down swap without it.
constexpr CTransicionCapa kAvanceAvance[] = {
    {1, 22, 3, 1},   {1, 13, 3, 1},  {1, 12, 3, 1},  {1, 21, 5, 1},   {1, 20, 5, 1},  {1, 29, 5, 1},
    {1, 71, 5, 1},   {21, 1, 5, 1},  {21, 20, 5, 1}, {21, 29, 5, 1},  {21, 22, 3, 1}, {21, 13, 3, 1},
    {21, 12, 3, 1},  {41, 42, 3, 1}, {42, 41, 3, 1}, {13, 1, 3, 1},   {13, 21, 3, 1}, {13, 15, 3, 1},
    {12, 21, 3, 1},  {12, 14, 3, 1}, {31, 32, 3, 0}, {32, 31, 3, 0},  {33, 34, 3, 0}, {34, 33, 3, 0},
    {15, 22, 3, 1},  {15, 13, 3, 1}, {14, 22, 3, 1}, {14, 12, 3, 1},  {29, 22, 5, 1}, {29, 20, 5, 1},
    {20, 1, 5, 1},   {20, 21, 5, 1}, {20, 29, 5, 1}, {22, 29, 5, 1},  {22, 1, 5, 1},  {22, 21, 5, 1},
    {22, 51, 5, 1},  {22, 15, 3, 1}, {22, 14, 3, 1}, {39, 30, 5, 1},  {39, 40, 5, 1}, {40, 30, 5, 1},
    {40, 39, 5, 1},  {37, 38, 3, 1}, {38, 37, 3, 1}, {26, 22, 10, 1}, {26, 29, 5, 1}, {26, 51, 5, 1},
    {27, 22, 10, 1}, {27, 29, 5, 1}, {27, 51, 5, 1}, {71, 1, 5, 1},   {-1, -1, 0, 0}};
// From a still type to an advance type, so the two columns use different numberings. {22, 17, 3,
// 0} starts from still type 22, ANIM_ARRASTRAR_MUERTO_QUIETO, whereas the 22 in {1, 22, 5, 0} is
// advance type ANIM_CORRER. No row keeps the phase.
constexpr CTransicionCapa kAvanceQuieto[] = {
    {9, 41, 10, 0}, {9, 42, 10, 0}, {10, 43, 10, 0}, {8, 39, 5, 0},  {8, 40, 5, 0},  {11, 31, 5, 0},
    {11, 32, 5, 0}, {12, 33, 5, 0}, {12, 34, 5, 0},  {1, 1, 5, 0},   {1, 21, 5, 0},  {1, 20, 5, 0},
    {1, 22, 5, 0},  {1, 29, 5, 0},  {7, 1, 5, 0},    {7, 21, 5, 0},  {7, 20, 5, 0},  {7, 22, 5, 0},
    {7, 29, 5, 0},  {5, 30, 5, 0},  {13, 36, 5, 0},  {14, 36, 5, 0}, {21, 16, 3, 0}, {23, 18, 3, 0},
    {24, 19, 3, 0}, {22, 17, 3, 0}, {27, 37, 3, 0},  {27, 38, 3, 0}, {28, 55, 5, 0}, {28, 54, 5, 0},
    {33, 59, 5, 0}, {33, 60, 5, 0}, {34, 61, 5, 0},  {34, 62, 5, 0}, {35, 63, 5, 0}, {35, 64, 5, 0},
    {36, 65, 5, 0}, {-1, -1, 0, 0}};
// From an animation index to a still type. ANIM_DE_PIE_A_EN_TIERRA has two rows since it can end
// in 19, ANIM_TUMBADO_ABAJO, or in 5, ANIM_QUIETO_EN_TIERRA.
constexpr CTransicionCapa kQuietoLibre[] = {{ANIM_CORRER_FRENADA, 1, 5, 0},
                                            {ANIM_NADAR_A_QUIETO_NADAR, 8, 5, 0},
                                            {ANIM_BUCEANDO_PARAR, 9, 5, 0},
                                            {ANIM_DE_PIE_A_EN_TIERRA, 19, 5, 0},
                                            {ANIM_DE_PIE_A_EN_TIERRA, 5, 5, 0},
                                            {ANIM_FACHADA_PEGAR_POR_VALLA, 26, 0, 0},
                                            {ANIM_FACHADA_PEGARSE_POR_ARRIBA, 26, 0, 0},
                                            {ANIM_HABLAR_1, 1, 5, 0},
                                            {ANIM_HABLAR_2, 1, 5, 0},
                                            {ANIM_HABLAR_3, 1, 5, 0},
                                            {ANIM_HABLAR_4, 1, 5, 0},
                                            {ANIM_HABLAR_5, 1, 5, 0},
                                            {ANIM_TAMBALEO_BORRACHO, 1, 5, 0},
                                            {-1, -1, 0, 0}};
// From an advance type to a still type, the reverse of kAvanceQuieto but not its mirror: 41 to 9
// blends over 7 frames, while 9 to 41 there takes 10. Only the four stair types, 12 to 15, keep
// the phase.
constexpr CTransicionCapa kQuietoAvance[] = {
    {1, 1, 5, 0},   {1, 7, 5, 0},   {21, 1, 5, 0},  {21, 7, 5, 0},  {20, 1, 5, 0},  {20, 7, 5, 0},
    {31, 11, 5, 0}, {32, 11, 5, 0}, {32, 8, 5, 0},  {33, 12, 5, 0}, {34, 12, 5, 0}, {22, 1, 5, 0},
    {29, 1, 5, 0},  {26, 1, 5, 0},  {27, 1, 5, 0},  {39, 8, 5, 0},  {39, 5, 5, 0},  {39, 11, 5, 0},
    {40, 8, 5, 0},  {40, 5, 5, 0},  {40, 11, 5, 0}, {30, 5, 5, 0},  {36, 13, 5, 0}, {41, 9, 7, 0},
    {42, 9, 7, 0},  {43, 10, 7, 0}, {16, 21, 3, 0}, {18, 23, 3, 0}, {19, 24, 3, 0}, {17, 22, 3, 0},
    {37, 27, 3, 0}, {38, 27, 3, 0}, {38, 1, 5, 0},  {13, 1, 5, 1},  {12, 1, 5, 1},  {15, 1, 5, 1},
    {14, 1, 5, 1},  {54, 28, 4, 0}, {55, 28, 4, 0}, {59, 33, 5, 0}, {60, 33, 5, 0}, {61, 34, 5, 0},
    {62, 34, 5, 0}, {63, 35, 5, 0}, {64, 35, 5, 0}, {65, 36, 5, 0}, {-1, -1, 0, 0}};
// Both numbers are still types. 19 with 5 and 8 with 11 are listed in both directions, while 8 to
// 26 goes one way only.
constexpr CTransicionCapa kQuietoQuieto[] = {{19, 5, 5, 0}, {5, 19, 5, 0}, {8, 11, 5, 0},
                                             {8, 26, 6, 0}, {11, 8, 5, 0}, {-1, -1, 0, 0}};

} // namespace

// Gives a catalogue index, not an index into the model file's list; -1 has to be expected even for
// types the transition lists use, such as 26.
int32_t GetAnimacionAvance(int32_t tipo) {
    return Busca(kAvances, tipo);
}

// The argument is a still type; an advance type passed by mistake often finds a row too and gives
// an unrelated animation.
int32_t GetAnimacionQuieto(int32_t tipo) {
    return Busca(kQuietos, tipo);
}

// The three outputs are written without a null check, so all of them must be supplied. They are
// written only when the result is true; for type 20 they keep what they held.
bool GetAnimacionesGiro(int32_t tipo, int32_t* derecha, int32_t* izquierda, uint32_t* nominal) {
    for (const Giro& g : kGiros)
        if (g.tipo == tipo) {
            *derecha = g.derecha;
            *izquierda = g.izquierda;
            *nominal = g.nominal;
            return true;
        }
    return false;
}

// Groups advance types into 0, 1, 2, 3 or 5; 4 is never returned. The type decides, not its
// animation: 22 and 24 both play ANIM_CORRER but give 3 and 5, and 6 and 8 both play
// ANIM_ANDAR_HACIA_IZQ but give 2 and 1.
int32_t GetCategoriaAvance(int32_t t) {
    // Tested first, so everything past 71 ends here. A new type 72 would give 0 until this bound
    // is moved, and the 65 to 71 range below would need its own change.
    if (t == 28 || t == 33 || t == 34 || t == 43 || t == 46 || (t >= 59 && t <= 64) || t > 71) return 0;
    if (t >= 8 && t <= 11) return 1;
    if (t == 1 || t == 2 || t == 6 || t == 7 || t == 12 || t == 13 || t == 20 || t == 21 || t == 44 ||
        t == 56 || t == 57 || t == 58 || (t >= 65 && t <= 71))
        return 2;
    if (t == 14 || t == 15 || t == 22 || t == 26 || t == 27 || t == 29 || t == 45 || t == 51 || t == 54 ||
        t == 55)
        return 3;
    // Whatever is not listed above, such as 3, 16 or 30 to 32. Zero and negative types also arrive
    // here, while those above 71 give 0.
    return 5;
}

// Returns a pointer with no length, so the row starting with -1 is what marks the end of a list
// and must stay last. It cannot clash with data, as animation indices start at 0 and the types in
// the lists are positive.
const CTransicionCapa* GetTablaTransiciones(int32_t peticion, int32_t capa) {
    // Rows are requests: 0 play, 1 turn, 2 advance, 3 still. Columns are layers, and 0 and 2 have
    // no list for any request. Request 2 in layer 4 gives kAvanceQuieto, whose rows run from a
    // still type to an advance type.
    static const CTransicionCapa* const tablas[4][5] = {
        {nullptr, kPlayLibre, nullptr, kPlayAvance, kPlayQuieto},
        {nullptr, kGiroLibre, nullptr, kGiroAvance, kGiroQuieto},
        {nullptr, kAvanceLibre, nullptr, kAvanceAvance, kAvanceQuieto},
        {nullptr, kQuietoLibre, nullptr, kQuietoAvance, kQuietoQuieto},
    };
    // Both indices are checked before the array is touched, so an out-of-range pair gives null,
    // the same answer as a layer with no list; callers must test for it before reading rows.
    return peticion >= 0 && peticion < 4 && capa >= 0 && capa < 5 ? tablas[peticion][capa] : nullptr;
}
