// The process-wide registries of interface tools (88 slots for single units, 7 for the multiple
// selection) and the item tables that tie a backpack's item names to a terminal item, a verb and a
// tool slot. Filled once at start-up, emptied at exit.
#pragma once

#include <cstdint>

class CAccionInterfaz;
class CAccionInterfazMultiple;

constexpr int32_t NUM_HERRAMIENTAS_INTERFAZ = 88;
constexpr int32_t NUM_HERRAMIENTAS_MULTIPLES = 7;
constexpr int32_t MAX_ITEMS_SIMPLES = 119;
constexpr int32_t MAX_ITEMS_MULTIPLES = 17;

// Slots of the tools the interface takes by number.
enum ESlotHerramienta : int32_t {
    HERRAMIENTA_IR = 1,
    HERRAMIENTA_MANO = 2,
    HERRAMIENTA_RECOGER = 4,
    HERRAMIENTA_PISTOLA = 5,
    HERRAMIENTA_METRALLETA = 6,
    HERRAMIENTA_RIFLECORTO = 7,
    HERRAMIENTA_SUBFUSIL = 8,
    HERRAMIENTA_PEGARSE_A_BICHO = 58,
    HERRAMIENTA_TABACO = 62,
    HERRAMIENTA_BAZOOKA = 44,
    HERRAMIENTA_JERINGUILLA = 52,
    HERRAMIENTA_DETECTOR = 25,
    HERRAMIENTA_SENUELO = 70,
    HERRAMIENTA_CUCHILLO_LANZABLE = 76,
    HERRAMIENTA_CUERDA = 86,
    HERRAMIENTA_CUCHILLO = 9,
    HERRAMIENTA_RIFLE = 16,
    HERRAMIENTA_LANZALLAMAS = 43,
    HERRAMIENTA_TENAZAS = 40,
    HERRAMIENTA_GRANADA = 24,
    HERRAMIENTA_BOMBA_ACT = 45,
    HERRAMIENTA_BOMBA_TIEMPO = 46,
    HERRAMIENTA_MINA = 47,
    HERRAMIENTA_MINA_CONTRACARRO = 48,
    HERRAMIENTA_GOLPEAR = 53,
    HERRAMIENTA_MOLOTOV = 54,
    HERRAMIENTA_AMORDAZAR = 65,
    HERRAMIENTA_BOMBA_GAS = 80,
    HERRAMIENTA_VIAJE_CAMARA = 10,
    HERRAMIENTA_CONDUCIR = 11,
    HERRAMIENTA_DISPARO_VEHICULO = 13,
    HERRAMIENTA_ARMA_ESTATICA = 20,
    HERRAMIENTA_PARACAIDAS = 77,
    HERRAMIENTA_EXAMINAR = 21,
    HERRAMIENTA_BOTIQUIN = 39,
    HERRAMIENTA_COMIDA_PERRO = 59,
    HERRAMIENTA_CEPO = 66,
    HERRAMIENTA_BOTELLA = 72,
    HERRAMIENTA_BOTELLA_NARCOTIZADA = 82,
    HERRAMIENTA_COMIDA_PERRO_NARCOTIZADA = 83,
    HERRAMIENTA_BOMBA_LAPA = 87,
    HERRAMIENTA_ESCALA_ENROLLABLE = 64,
    HERRAMIENTA_ESCALA_SABANAS = 84,
    HERRAMIENTA_GARFIO = 79,
    HERRAMIENTA_NADAR_A_PUNTO = 15,
    HERRAMIENTA_SUMERGIDO = 19,
    HERRAMIENTA_BUCEAR = 3,
    HERRAMIENTA_NADAR = 74,
    HERRAMIENTA_ESCALAR = 12,
    HERRAMIENTA_CABLE = 29,
    HERRAMIENTA_PEGADO_PARED = 63,
    HERRAMIENTA_TREPAR = 56,
    HERRAMIENTA_FACHADA = 57,
    HERRAMIENTA_LLEVAR_CUERPO = 81,
    HERRAMIENTA_DISPARO_ARMA = 37,
    HERRAMIENTA_GANZUA = 49,
    HERRAMIENTA_LLAVE = 50,
    HERRAMIENTA_ARPON = 61,
    HERRAMIENTA_ESPIA_MIRAR = 67,
    HERRAMIENTA_ESPIA_IR_A = 68,
    HERRAMIENTA_METRALLETA_POSICION = 85,
    HERRAMIENTA_DISPARO_VENTANA = 28,
    HERRAMIENTA_SALIR_VENTANA = 55,
    HERRAMIENTA_INSIGNIA = 17,
    // The interrogation item's tool: a slot of its own, empty in the registry's first table.
    HERRAMIENTA_INTERROGAR = 69,
};

int32_t RegisterHerramientasInterfaz();
// None outside 0..87 and for an empty slot.
CAccionInterfaz* GetHerramientaInterfaz(int32_t slot);
void FreeHerramientasInterfaz();
// Puts a tool into a slot in place of the one there, which is freed (null leaves the slot empty); the
// registry owns it from then on and frees it with the others. False (and the tool freed) for a bad slot.
bool InstalaHerramientaInterfaz(int32_t slot, CAccionInterfaz* herramienta);
int32_t RegisterHerramientasMultiples();
// None outside 0..6 and for the empty slots (0, and 5 while climbing as a group is not built).
CAccionInterfazMultiple* GetHerramientaMultiple(int32_t slot);
void FreeHerramientasMultiples();

// The three record shapes of the item tables.
struct CRegistroItemVerbo {
    const char* nombre;
    int32_t clave;
    int32_t item;
    int32_t verbo;
};
struct CRegistroItemHerramienta {
    const char* nombre;
    int32_t clave;
    int32_t item;
    int32_t slot;
    int32_t verboSoltar;
};
struct CRegistroItemArma {
    const char* nombre;
    int32_t clave;
    int32_t item;
    int32_t verboDesenfunda;
    int32_t verboEnfunda;
    int32_t slot;
};

// An item record found by name (case ignored) or by key: the weapon table first, then the tool table,
// then the verb table; exactly one of the three pointers is set, or none when no record matches.
struct CItemEncontrado {
    const CRegistroItemArma* arma = nullptr;
    const CRegistroItemHerramienta* herramienta = nullptr;
    const CRegistroItemVerbo* verbo = nullptr;
    bool IsVacio() const { return !arma && !herramienta && !verbo; }
};

int32_t RegisterItemsSimples();
int32_t RegisterItemsMultiples();
CItemEncontrado FindItemSimple(const char* nombre);
CItemEncontrado FindItemSimplePorClave(int32_t clave);
// The record of a terminal item number (the first of the three tables that has it).
CItemEncontrado FindItemSimplePorItem(int32_t item);
CItemEncontrado FindItemMultiple(const char* nombre);
CItemEncontrado FindItemMultiplePorClave(int32_t clave);
