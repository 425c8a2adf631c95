// The interface items (every button, panel, face and action of the command interface and its terminal,
// by number 1 to 174, with a kind that tells the controllers how its button acts) and the names of the
// terminal's element groups. Both tables are constant.
#pragma once

#include <cstdint>

constexpr int32_t NUM_ITEMS_INTERFAZ = 175;
constexpr int32_t NUM_GRUPOS_INTERFAZ = 10;

// Item numbers the interface itself tests.
enum EItemInterfaz : int32_t {
    ITEM_NINGUNO = 0,
    ITEM_PISTOLA = 1,
    ITEM_CUCHILLO = 5,
    ITEM_SENUELO_ON = 17,
    ITEM_SENUELO_OFF = 18,
    ITEM_BOMBA = 14,
    ITEM_RIFLE = 20,
    ITEM_BOMBA_ACT = 15,
    ITEM_GRANADA = 39,
    ITEM_TENAZAS = 44,
    ITEM_GOLPEAR = 57,
    ITEM_OJO = 70,
    ITEM_CAMARA = 73,
    ITEM_MAPA = 74,
    ITEM_CUADERNO = 78,
    ITEM_ABREINVENTARIO1 = 157,
    ITEM_ABREINVENTARIO2 = 158,
    ITEM_INTERROGACION = 95,
    ITEM_CARASELECCIONADA = 113,
    ITEM_ACTIVADOR_1 = 125,
    ITEM_RADIO_PARACAIDAS = 134,
    ITEM_CONTADOR = 140,
    ITEM_INFO_MULTIPLAYER = 170,
    ITEM_LANZAR_PARACAIDISTA = 171,
    ITEM_MP_NEXT_SCENARIO = 173,
    ITEM_MP_PREV_SCENARIO = 174,
};

struct CItemInterfazTabla {
    const char* nombre;
    int32_t tipo;
};

extern const CItemInterfazTabla g_itemsInterfaz[NUM_ITEMS_INTERFAZ];

// The first entry whose name matches without regard to case; 0 for none (and for the empty name).
int32_t FindItemInterfaz(const char* nombre);
// "Desconocido" outside 1..174.
const char* GetNombreItemInterfaz(int32_t indice);
// 0 outside 1..174.
int32_t GetTipoItemInterfaz(int32_t indice);
// 0..9, 0 for none.
int32_t FindGrupoInterfaz(const char* nombre);
