// The tool registries and the item tables.
#include "Interfaz/Mando/AccionesGrupo.h"
#include "Interfaz/Mando/CAccionInterfazAgua.h"
#include "Interfaz/Mando/CAccionInterfazAmordazar.h"
#include "Interfaz/Mando/CAccionInterfazArma.h"
#include "Interfaz/Mando/CAccionInterfazCuchillo.h"
#include "Interfaz/Mando/CAccionInterfazArmaEstatica.h"
#include "Interfaz/Mando/CAccionInterfazConducir.h"
#include "Interfaz/Mando/CAccionInterfazDisparoVehiculo.h"
#include "Interfaz/Mando/CAccionInterfazViajeCamara.h"
#include "Interfaz/Mando/CAccionInterfazCuerda.h"
#include "Interfaz/Mando/CAccionInterfazCuidados.h"
#include "Interfaz/Mando/CAccionInterfazDisparos.h"
#include "Interfaz/Mando/CAccionInterfazEspia.h"
#include "Interfaz/Mando/CAccionInterfazGanzua.h"
#include "Interfaz/Mando/CAccionInterfazGolpear.h"
#include "Interfaz/Mando/CAccionInterfazInsignia.h"
#include "Interfaz/Mando/CAccionInterfazObjetos.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Interfaz/Mando/CAccionInterfazIr.h"
#include "Interfaz/Mando/CAccionInterfazColocar.h"
#include "Interfaz/Mando/CAccionInterfazLanzar.h"
#include "Interfaz/Mando/CAccionInterfazLanzallamas.h"
#include "Interfaz/Mando/CAccionInterfazParacaidas.h"
#include "Interfaz/Mando/CAccionInterfazPegarse.h"
#include "Interfaz/Mando/CAccionInterfazEscalada.h"
#include "Interfaz/Mando/CAccionInterfazEscalar.h"
#include "Interfaz/Mando/CAccionInterfazFachada.h"
#include "Interfaz/Mando/CAccionInterfazLlevarCuerpo.h"
#include "Interfaz/Mando/CAccionInterfazPegadoPared.h"
#include "Interfaz/Mando/CAccionInterfazTenazas.h"
#include "Interfaz/Mando/CAccionInterfazMano.h"
#include "Interfaz/Mando/CAccionInterfazRecoger.h"
#include "Interfaz/Mando/CAccionInterfazRifle.h"
#include "Interfaz/Mando/CAccionInterfazSalirVentana.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <cstring>
#include <memory>
#include <span>
#include <strings.h>

namespace {

// Holds the tool objects behind the interface, one array for a single unit and one for a group,
// and the constant tables that tie item names, keys and numbers to verbs, tools and weapons. The
// registration functions fill the arrays with initialised tools and point the table views at their
// rows, and the lookups read what was registered, giving null for an empty slot. The arrays own
// their tools: callers borrow pointers that last until the slot is replaced, registered again or
// freed.
CAccionInterfaz* g_herramientas[NUM_HERRAMIENTAS_INTERFAZ] = {};
// Set at the very end of a full registration; FreeHerramientasInterfaz does nothing while it is
// false.
bool g_bHerramientas = false;
CAccionInterfazMultiple* g_multiples[NUM_HERRAMIENTAS_MULTIPLES] = {};
bool g_bMultiples = false;

// The first number is the row's key and the second its interface item. Keys are unique across the
// three single-unit tables, so a new row needs one that none of them uses. Items may repeat: the
// plain and the snow soldier disguises both have item 24, and a search by item gives the earlier
// row. The two weapon-cycling rows carry verb 0.
constexpr CRegistroItemVerbo kItemsVerboSimples[] = {
    {"IT_AGACHARSE_S", 4, 7, V_AGACHATE},
    {"IT_LEVANTARSE_NORMAL_S", 5, 8, V_LEVANTATE},
    {"IT_LEVANTARSE_SIGILO_S", 6, 9, V_LEVANTATE},
    {"IT_AGACHARSE_LEVANTARSE_S", 7, 10, V_AGACHA_LEVANTA},
    {"IT_SALIR_S", 8, 13, V_SAL_DE_VEHICULO},
    {"IT_SENUELOON_S", 10, 17, V_DESACTIVA_SENUELO},
    {"IT_SENUELOOFF_S", 11, 18, V_ACTIVA_SENUELO},
    {"IT_ZODIAK_S", 12, 19, V_SUELTA_BICHO_DESDE_JUEGO},
    {"IT_RIFLE_ASOMADO_S", 15, 21, V_APUNTA_RIFLE_POR_VENTANA},
    {"IT_TECLADOON_S", 16, 22, V_TERMINA_CONTROL_POR_TECLADO},
    {"IT_TECLADOOFF_S", 17, 23, V_EMPIEZA_CONTROL_POR_TECLADO},
    {"IT_DISFRAZSOLDADO_S", 18, 24, V_USA_DISFRAZ_SOLDADO},
    {"IT_DISFRAZCABO_S", 20, 25, V_USA_DISFRAZ_CABO},
    {"IT_DISFRAZOFICIAL_S", 21, 26, V_USA_DISFRAZ_OFICIAL},
    {"IT_DISFRAZSOLDADONIEVE_S", 22, 24, V_USA_DISFRAZ_SOLDADONIEVE},
    {"IT_DISFRAZCABONIEVE_S", 24, 25, V_USA_DISFRAZ_CABONIEVE},
    {"IT_DISFRAZOFICIALNIEVE_S", 25, 26, V_USA_DISFRAZ_OFICIALNIEVE},
    {"IT_DISFRAZCIVIL_S", 26, 27, V_QUITAR_TRAJE},
    {"IT_EMERGER_S", 32, 32, V_EMERGE},
    {"IT_PEGARSE_S", 34, 35, V_PEGATE_A_PARED},
    {"IT_DESPEGARSE_S", 35, 36, V_DESPEGATE_DE_PARED},
    {"IT_INT_EXT_VEHICULO_S", 41, 42, V_INTERIOR_EXTERIOR_VEHICULO},
    {"IT_PONER_TRAJE_BUZO_S", 55, 49, V_PONTE_TRAJE_BUZO},
    {"IT_QUITAR_TRAJE_BUZO_S", 56, 50, V_QUITAR_TRAJE},
    {"IT_PONER_TRAJENIEVE_S", 73, 51, V_PONTE_TRAJENIEVE},
    {"IT_QUITAR_TRAJENIEVE_S", 74, 52, V_QUITAR_TRAJE},
    {"IT_PONER_TRAJEPRESO_S", 75, 53, V_PONTE_TRAJE_PRESO},
    {"IT_QUITAR_TRAJEPRESO_S", 76, 54, V_QUITAR_TRAJE},
    {"IT_ACTIVADOR_1_S", 88, 125, V_ACTIVA_BOMBA_1},
    {"IT_ACTIVADOR_2_S", 89, 126, V_ACTIVA_BOMBA_2},
    {"IT_ACTIVADOR_3_S", 90, 127, V_ACTIVA_BOMBA_3},
    {"IT_ACTIVADOR_4_S", 91, 128, V_ACTIVA_BOMBA_4},
    {"IT_ACTIVADOR_5_S", 92, 129, V_ACTIVA_BOMBA_5},
    {"IT_ACTIVADOR_6_S", 93, 130, V_ACTIVA_BOMBA_6},
    {"IT_ASOMAR_BUCEANDO_S", 94, 131, V_ASOMA_BUCEANDO},
    {"IT_DESASOMAR_BUCEANDO_S", 95, 132, V_DESASOMA_BUCEANDO},
    {"IT_TRAJE_NIEVE_ALIADO_S", 98, 136, V_PONTE_TRAJE_NIEVE_ALIADO},
    {"IT_MODO_AGRESIVO_PONER_S", 104, 143, V_MODO_AGRESIVO},
    {"IT_MODO_AGRESIVO_QUITAR_S", 105, 144, V_MODO_AGRESIVO},
    {"IT_ARMA_SIGUIENTE_S", 107, 160, 0},
    {"IT_ARMA_ANTERIOR_S", 108, 159, 0},
    {"IT_PISTOLA_EN_APOSTADO_S", 109, 161, V_DESENFUNDA_PISTOLA},
    {"IT_RIFLECORTO_EN_APOSTADO_S", 110, 162, V_DESENFUNDA_RIFLECORTO},
    {"IT_METRALLETA_EN_APOSTADO_S", 111, 163, V_DESENFUNDA_METRALLETA},
    {"IT_SUBFUSIL_EN_APOSTADO_S", 112, 164, V_DESENFUNDA_SUBFUSIL},
    {"IT_BAZOOKA_EN_APOSTADO_S", 113, 165, V_DESENFUNDA_BAZOOKA},
    {"IT_ACTIVADOR_BOMBAS_LAPA_SUBMARINAS_S", 116, 168, V_ACTIVA_BOMBAS_LAPA_SUBMARINAS},
    {"IT_MASCARA_ANTIGAS", 117, 169, V_PONTE_MASCARA_ANTIGAS},
    {"IT_LANZAR_PARACAIDISTA", 118, 171, V_VE_A_PUNTO_EN_PARACAIDAS},
};
// IT_INTERROGAR_S is the one row with a verb in its last field; the others hold 0 there.
constexpr CRegistroItemHerramienta kItemsHerramientaSimples[] = {
    {"IT_CUCHILLO_S", 2, 5, 9, 0},
    {"IT_CUCHILLO_LANZABLE_S", 3, 6, 76, 0},
    {"IT_SENUELO_S", 9, 16, 70, 0},
    {"IT_INSIGNIA_S", 27, 28, 17, 0},
    {"IT_ESPIAMIRAR_S", 29, 29, 67, 0},
    {"IT_ESPIAIRA_S", 30, 30, 68, 0},
    {"IT_EXAMINAR_S", 33, 33, 21, 0},
    {"IT_SELECALICHUSMA_S", 60, 34, 22, 0},
    {"IT_REPARAR_S", 37, 38, 23, 0},
    {"IT_GRANADA_S", 38, 39, 24, 0},
    {"IT_BOTIQUIN_S", 42, 43, 39, 0},
    {"IT_TENAZAS_S", 43, 44, 40, 0},
    {"IT_BOMBA_ACT_S", 48, 15, 45, 0},
    {"IT_BOMBA_TIEMPO_S", 49, 14, 46, 0},
    {"IT_MINA_S", 50, 47, 47, 0},
    {"IT_MINACONTRACARRO_S", 51, 48, 48, 0},
    {"IT_GANZUA_S", 52, 55, 49, 0},
    {"IT_JERINGUILLA_S", 54, 56, 52, 0},
    {"IT_GOLPEAR_S", 58, 57, 53, 0},
    {"IT_MOLOTOV_S", 59, 58, 54, 0},
    {"IT_PEGARSE_A_BICHO_S", 68, 59, 58, 0},
    {"IT_COMIDAPERRO_S", 69, 60, 59, 0},
    {"IT_USARCOMIDAPECES_S", 70, 61, 60, 0},
    {"IT_LANZARTABACO_S", 72, 40, 62, 0},
    {"IT_ESCALA_ENROLLABLE_S", 78, 63, 64, 0},
    {"IT_CEPO_S", 80, 64, 66, 0},
    {"IT_INTERROGAR_S", 83, 121, 69, V_DEJA_DE_IR},
    {"IT_NARCOTICOS_S", 85, 123, 71, 0},
    {"IT_BOTELLA_S", 86, 37, 72, 0},
    {"IT_COGER_ZODIAK_S", 87, 124, 73, 0},
    {"IT_GARFIO_S", 96, 135, 79, 0},
    {"IT_BOMBA_GAS_S", 99, 137, 80, 0},
    {"IT_BOTELLA_NARCOTIZADA_S", 100, 138, 82, 0},
    {"IT_COMIDA_PERRO_NARCOTIZADA_S", 101, 139, 83, 0},
    {"IT_ESCALA_DE_SABANAS_S", 102, 141, 84, 0},
    {"IT_CUERDA_S", 114, 166, 86, 0},
    {"IT_BOMBA_LAPA_SUBMARINA_S", 115, 167, 87, 0},
};
// Being in this table decides how an item is reported, not whether it is a firearm: diving and the
// detector are here too, so a search returns them through arma. Diving has 0 where the other rows
// have their second verb.
constexpr CRegistroItemArma kItemsArmaSimples[] = {
    {"IT_PISTOLA_S", 1, 1, V_DESENFUNDA_PISTOLA, V_ENFUNDA_ARMA, 5},
    {"IT_RIFLE_S", 14, 20, V_DESENFUNDA_RIFLE, V_ENFUNDA_ARMA, 16},
    {"IT_SUMERGIR_S", 31, 31, V_SUMERGETE, 0, 19},
    {"IT_LANZALLAMAS_S", 45, 45, V_DESENFUNDA_LANZALLAMAS, V_ENFUNDA_LANZALLAMAS, 43},
    {"IT_BAZOOKA_S", 46, 46, V_DESENFUNDA_BAZOOKA, V_ENFUNDA_BAZOOKA, 44},
    {"IT_DETECTOR_S", 39, 41, V_DETECTA_EXPLOSIVOS, V_GUARDA_DETECTOR, 25},
    {"IT_DISPARAR_ARPON_S", 71, 62, V_DESENFUNDA_ARPON, V_ENFUNDA_ARPON, 61},
    {"IT_METRALLETA_S", 77, 2, V_DESENFUNDA_METRALLETA, V_ENFUNDA_METRALLETA, 6},
    {"IT_RIFLECORTO_S", 79, 3, V_DESENFUNDA_RIFLECORTO, V_ENFUNDA_RIFLECORTO, 7},
    {"IT_SUBFUSIL_S", 106, 4, V_DESENFUNDA_SUBFUSIL, V_ENFUNDA_SUBFUSIL, 8},
};
// Group keys are a numbering of their own: key 2 is crouching here and the knife in the
// single-unit tables. A key therefore means nothing without knowing which of the two sets it
// belongs to. Diving is a plain verb row here, though it is a weapon row for a single unit.
constexpr CRegistroItemVerbo kItemsVerboMultiples[] = {
    {"IT_AGACHARSE_M", 2, 11, V_AGACHATE},
    {"IT_LEVANTARSE_M", 3, 12, V_LEVANTATE},
    {"IT_SALIR_M", 5, 13, V_SAL_DE_VEHICULO},
    {"IT_TECLADOON_M", 6, 22, V_TERMINA_CONTROL_POR_TECLADO},
    {"IT_TECLADOOFF_M", 7, 23, V_EMPIEZA_CONTROL_POR_TECLADO},
    {"IT_AGACHARSE_LEVANTARSE_M", 4, 10, V_AGACHA_LEVANTA},
    {"IT_MODO_AGRESIVO_PONER_M", 13, 143, V_MODO_AGRESIVO_PONER},
    {"IT_MODO_AGRESIVO_QUITAR_M", 14, 144, V_MODO_AGRESIVO_QUITAR},
    {"IT_SUMERGIR_M", 15, 31, V_SUMERGETE},
    {"IT_EMERGER_M", 16, 32, V_EMERGE},
};
constexpr CRegistroItemArma kItemsArmaMultiples[] = {
    {"IT_PISTOLA_M", 1, 1, V_DESENFUNDA_PISTOLA, V_ENFUNDA_ARMA, 3},
};

// A table as the registration leaves it: its rows, or none when it overflowed.
template <class T> struct CTablaItems {
    // A view, not a copy: the rows are constants of static storage, so it cannot dangle.
    std::span<const T> filas;
    bool registrada = false;
};
// Before registration these are empty, so a search finds nothing instead of failing.
CTablaItems<CRegistroItemVerbo> g_verbosSimples, g_verbosMultiples;
CTablaItems<CRegistroItemHerramienta> g_herramientasSimples, g_herramientasMultiples;
CTablaItems<CRegistroItemArma> g_armasSimples, g_armasMultiples;

// N is deduced from the array, so the row count cannot drift from the table. The view is cleared
// before the size test, so a table with too many rows ends up empty and unregistered instead of
// cut short, and registering again simply replaces the view.
template <class T, size_t N> bool Registra(CTablaItems<T>& tabla, const T (&filas)[N], size_t maximo) {
    tabla = {};
    if (N > maximo) return false;
    tabla.filas = std::span<const T>(filas, N);
    tabla.registrada = true;
    return true;
}

// Goes through the rows in order and returns the first match, so row order decides between
// duplicates. The pointer leads into the constant table and stays valid for the whole run.
template <class T, class Prueba> const T* Busca(const CTablaItems<T>& tabla, Prueba prueba) {
    for (const T& fila : tabla.filas)
        if (prueba(fila)) return &fila;
    return nullptr;
}

// Searches weapons, then tools, then verbs, and stops at the first table with a match. The caller
// learns the kind of item from which pointer of the result is set. The test is a generic lambda
// because the three row types are unrelated and share just the field names it reads.
template <class Prueba>
CItemEncontrado BuscaEn(const CTablaItems<CRegistroItemArma>& armas,
                        const CTablaItems<CRegistroItemHerramienta>& herramientas,
                        const CTablaItems<CRegistroItemVerbo>& verbos, Prueba prueba) {
    CItemEncontrado r;
    if ((r.arma = Busca(armas, prueba))) return r;
    if ((r.herramienta = Busca(herramientas, prueba))) return r;
    r.verbo = Busca(verbos, prueba);
    return r;
}

// Compares without regard to case, and a null name matches no row. The lambda keeps the pointer
// and not the text, so it has to be used while the caller's string is alive, as the searches below
// do.
auto PorNombre(const char* nombre) {
    return [nombre](const auto& fila) { return nombre && strcasecmp(fila.nombre, nombre) == 0; };
}
// Key 0 needs no guard, since no row uses it.
auto PorClave(int32_t clave) {
    return [clave](const auto& fila) { return fila.clave == clave; };
}

// Deleting null does nothing, so this also works on an array that is partly filled or already
// empty. Slots are set to null so that later lookups see them as empty and a second call deletes
// nothing twice. The tools are deleted through their base class, which therefore needs a virtual
// destructor.
template <class T> void Vacia(T** slots, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        delete slots[i];
        slots[i] = nullptr;
    }
}

} // namespace

// Builds the whole single-unit set anew and returns 0, or 1 as soon as a tool's Init fails. Each
// tool stays in a unique_ptr until its Init has returned 0, and then passes to its slot. Pointers
// obtained from GetHerramientaInterfaz before this call are dead after it, including those to
// tools put in by InstalaHerramientaInterfaz.
int32_t RegisterHerramientasInterfaz() {
    // Without this, a second registration would overwrite the pointers and leak the earlier tools.
    Vacia(g_herramientas, NUM_HERRAMIENTAS_INTERFAZ);
    g_bHerramientas = false;
    auto ir = std::make_unique<CAccionInterfazIr>();
    auto mano = std::make_unique<CAccionInterfazMano>();
    auto pistola = std::make_unique<CAccionInterfazArma>();
    auto rifle = std::make_unique<CAccionInterfazRifle>();
    auto cuchillo = std::make_unique<CAccionInterfazCuchillo>();
    // The conditions are evaluated in order and stop at the first failure. No slot has been
    // written yet, so the five unique_ptrs free everything on the way out.
    if (ir->Init() != 0 || mano->Init(1, 1, V_VETE_A_PUNTO, V_DEJA_DE_IR, 0, 0) != 0 ||
        pistola->Init({152, 151, TPB_PISTOLA, V_DISPARA_PISTOLA_A_BICHO, V_DISPARA_PISTOLA_A_DUMMY,
                       V_DISPARA_PISTOLA_A_POSICION}) != 0 ||
        rifle->Init({0, 7, TPB_RIFLE_FRANCO, V_DISPARA_RIFLE_A_BICHO, V_DISPARA_RIFLE_A_DUMMY,
                     V_DISPARA_RIFLE_A_POSICION, false}) != 0 ||
        cuchillo->Init(5, 6, V_VETE_A_PUNTO, V_ACUCHILLA, V_DEJA_DE_IR, 0) != 0)
        return 1;
    g_herramientas[HERRAMIENTA_IR] = ir.release();
    g_herramientas[HERRAMIENTA_MANO] = mano.release();
    g_herramientas[HERRAMIENTA_PISTOLA] = pistola.release();
    g_herramientas[HERRAMIENTA_RIFLE] = rifle.release();
    g_herramientas[HERRAMIENTA_CUCHILLO] = cuchillo.release();
    // The other firearms: they aim as the pistol does, each at its own kind.
    const struct {
        int32_t slot;
        // The rows for the short rifle and the submachine gun stop after the third verb and take
        // the defaults of the remaining members; the other two spell out true and false.
        CAccionInterfazArma::CParametros p;
    } kArmas[] = {
        {HERRAMIENTA_METRALLETA,
         {152, 151, TPB_METRALLETA, V_DISPARA_METRALLETA_A_BICHO, V_DISPARA_METRALLETA_A_DUMMY,
          V_DISPARA_METRALLETA_A_POSICION, true, false}},
        {HERRAMIENTA_RIFLECORTO,
         {152, 151, TPB_RIFLECORTO, V_DISPARA_RIFLECORTO_A_BICHO, V_DISPARA_RIFLECORTO_A_DUMMY,
          V_DISPARA_RIFLECORTO_A_POSICION}},
        {HERRAMIENTA_SUBFUSIL,
         {152, 151, TPB_SUBFUSIL, V_DISPARA_SUBFUSIL_A_BICHO, V_DISPARA_SUBFUSIL_A_DUMMY,
          V_DISPARA_SUBFUSIL_A_POSICION}},
        {HERRAMIENTA_BAZOOKA,
         {152, 151, TPB_BAZOOKA, V_DISPARA_BAZOOKA_A_BICHO, V_DISPARA_BAZOOKA_A_DUMMY,
          V_DISPARA_BAZOOKA_A_POSICION, true, false}},
    };
    // Each row gets an object of its own because each slot deletes its tool; one object in two
    // slots would be deleted twice.
    for (const auto& a : kArmas) {
        auto arma = std::make_unique<CAccionInterfazArma>();
        if (arma->Init(a.p) != 0) return 1;
        g_herramientas[a.slot] = arma.release();
    }
    auto lanzallamas = std::make_unique<CAccionInterfazLanzallamas>();
    if (lanzallamas->Init() != 0) return 1;
    g_herramientas[HERRAMIENTA_LANZALLAMAS] = lanzallamas.release();
    // The throwing tools: grenade, molotov and gas bomb.
    const struct {
        int32_t slot;
        // A reference to the class's own constant set, so nothing is copied into this table.
        const CAccionInterfazLanzar::CParametros& p;
    } kLanzar[] = {{HERRAMIENTA_GRANADA, CAccionInterfazLanzar::GRANADA},
                   {HERRAMIENTA_MOLOTOV, CAccionInterfazLanzar::MOLOTOV},
                   {HERRAMIENTA_BOMBA_GAS, CAccionInterfazLanzar::BOMBA_GAS}};
    for (const auto& l : kLanzar) {
        auto lanzar = std::make_unique<CAccionInterfazLanzar>();
        if (lanzar->Init(l.p) != 0) return 1;
        g_herramientas[l.slot] = lanzar.release();
    }
    // The placing tools: remote-controlled bomb, time bomb, mine and anti-tank mine.
    constexpr struct {
        // One class serves the four kinds of explosive, told apart by the verb given to Init
        // alone.
        int32_t slot, verbo;
    } kColocar[] = {{HERRAMIENTA_BOMBA_ACT, V_PON_BOMBA_ACT_EN_POSICION},
                    {HERRAMIENTA_BOMBA_TIEMPO, V_PON_BOMBA_TIEMPO_EN_POSICION},
                    {HERRAMIENTA_MINA, V_PON_MINA_EN_POSICION},
                    {HERRAMIENTA_MINA_CONTRACARRO, V_PON_MINACONTRACARRO_EN_POSICION}};
    for (const auto& c : kColocar) {
        auto colocar = std::make_unique<CAccionInterfazColocar>();
        if (colocar->Init(c.verbo) != 0) return 1;
        g_herramientas[c.slot] = colocar.release();
    }
    auto espiaIrA = std::make_unique<CAccionInterfazEspiaIrA>();
    if (espiaIrA->Init() != 0) return 1;
    g_herramientas[HERRAMIENTA_ESPIA_IR_A] = espiaIrA.release();
    auto tenazas = std::make_unique<CAccionInterfazTenazas>();
    if (tenazas->Init() != 0) return 1;
    g_herramientas[HERRAMIENTA_TENAZAS] = tenazas.release();
    auto cable = std::make_unique<CAccionInterfazCable>();
    if (cable->Init() != 0) return 1;
    g_herramientas[HERRAMIENTA_CABLE] = cable.release();
    // GetSlotHerramientaExclusiva returns this slot for both of the drop's buttons, so they end up
    // at the same object.
    auto paracaidas = std::make_unique<CAccionInterfazParacaidas>();
    if (paracaidas->Init() != 0) return 1;
    g_herramientas[HERRAMIENTA_PARACAIDAS] = paracaidas.release();
    // The group's driving tool is initialised with the same two verbs and the same 13; a change to
    // either probably concerns both.
    auto conducir = std::make_unique<CAccionInterfazConducir>();
    if (conducir->Init(13, V_CONDUCE_A_PUNTO, V_DEJA_DE_CONDUCIR, 0, 0) != 0) return 1;
    g_herramientas[HERRAMIENTA_CONDUCIR] = conducir.release();
    auto armaEstatica = std::make_unique<CAccionInterfazArmaEstatica>();
    if (armaEstatica->Init() != 0) return 1;
    g_herramientas[HERRAMIENTA_ARMA_ESTATICA] = armaEstatica.release();
    // The item tools: each stateless, shared by every unit.
    const struct {
        int32_t slot;
        // Owning raw pointers: every object in the table is created before the first Init runs, so
        // the loop below has to visit every row, even after a failure. The picklock and the key
        // are one class built with two modes.
        CAccionInterfaz* herramienta;
    } kItems[] = {{HERRAMIENTA_EXAMINAR, new CAccionInterfazExaminar},
                  {HERRAMIENTA_BOTIQUIN, new CAccionInterfazBotiquin},
                  {HERRAMIENTA_COMIDA_PERRO, new CAccionInterfazComidaPerro},
                  {HERRAMIENTA_CEPO, new CAccionInterfazCepo},
                  {HERRAMIENTA_SENUELO, new CAccionInterfazSenuelo},
                  {HERRAMIENTA_TABACO, new CAccionInterfazTabaco},
                  {HERRAMIENTA_CUERDA, new CAccionInterfazCuerda},
                  {HERRAMIENTA_JERINGUILLA, new CAccionInterfazJeringuilla},
                  {HERRAMIENTA_DETECTOR, new CAccionInterfazDetector},
                  {HERRAMIENTA_PEGARSE_A_BICHO, new CAccionInterfazPegarseABicho},
                  {HERRAMIENTA_CUCHILLO_LANZABLE, new CAccionInterfazCuchilloLanzable},
                  {HERRAMIENTA_BOTELLA, new CAccionInterfazBotella},
                  {HERRAMIENTA_BOTELLA_NARCOTIZADA, new CAccionInterfazBotellaNarcotizada},
                  {HERRAMIENTA_COMIDA_PERRO_NARCOTIZADA, new CAccionInterfazComidaPerroNarcotizada},
                  {HERRAMIENTA_BOMBA_LAPA, new CAccionInterfazBombaLapa},
                  {HERRAMIENTA_GARFIO, new CAccionInterfazGarfio},
                  {HERRAMIENTA_ESCALA_ENROLLABLE, new CAccionInterfazEscalaEnrollable},
                  {HERRAMIENTA_ESCALA_SABANAS, new CAccionInterfazEscalaSabanas},
                  {HERRAMIENTA_RECOGER, new CAccionInterfazRecoger},
                  {HERRAMIENTA_GOLPEAR, new CAccionInterfazGolpear},
                  {HERRAMIENTA_AMORDAZAR, new CAccionInterfazAmordazar},
                  {HERRAMIENTA_NADAR_A_PUNTO, new CAccionInterfazNadarAPunto},
                  {HERRAMIENTA_SUMERGIDO, new CAccionInterfazSumergido},
                  {HERRAMIENTA_NADAR, new CAccionInterfazNadar},
                  {HERRAMIENTA_BUCEAR, new CAccionInterfazBucear},
                  {HERRAMIENTA_ESCALAR, new CAccionInterfazEscalar},
                  {HERRAMIENTA_PEGADO_PARED, new CAccionInterfazPegadoPared},
                  {HERRAMIENTA_TREPAR, new CAccionInterfazTrepar},
                  {HERRAMIENTA_FACHADA, new CAccionInterfazFachada},
                  {HERRAMIENTA_LLEVAR_CUERPO, new CAccionInterfazLlevarCuerpo},
                  {HERRAMIENTA_DISPARO_ARMA, new CAccionInterfazDisparoArma},
                  {HERRAMIENTA_GANZUA, new CAccionInterfazGanzua(CAccionInterfazGanzua::MODO_GANZUA)},
                  {HERRAMIENTA_LLAVE, new CAccionInterfazGanzua(CAccionInterfazGanzua::MODO_LLAVE)},
                  {HERRAMIENTA_ARPON, new CAccionInterfazArpon},
                  {HERRAMIENTA_METRALLETA_POSICION, new CAccionInterfazMetralletaPosicion},
                  {HERRAMIENTA_DISPARO_VENTANA, new CAccionInterfazDisparoVentana},
                  {HERRAMIENTA_ESPIA_MIRAR, new CAccionInterfazEspiaMirar},
                  {HERRAMIENTA_SALIR_VENTANA, new CAccionInterfazSalirVentana},
                  {HERRAMIENTA_INSIGNIA, new CAccionInterfazInsignia},
                  {HERRAMIENTA_INTERROGAR, new CAccionInterfazInterrogar},
                  {HERRAMIENTA_DISPARO_VEHICULO, new CAccionInterfazDisparoVehiculo},
                  {HERRAMIENTA_VIAJE_CAMARA, new CAccionInterfazViajeCamara}};
    bool ok = true;
    for (const auto& i : kItems) {
        // Takes ownership before anything can fail, so a tool that is refused or skipped is
        // deleted at the end of its turn.
        std::unique_ptr<CAccionInterfaz> h(i.herramienta);
        // After one failure no further Init is called, but the loop goes on so that the remaining
        // objects are freed. If the third row fails, the first two already sit in their slots, and
        // the third and all later ones are deleted here.
        if (!ok || h->Init() != 0) {
            ok = false;
            continue;
        }
        g_herramientas[i.slot] = h.release();
    }
    if (!ok) {
        // Empties the array completely, including the firearms and other tools stored before this
        // table.
        Vacia(g_herramientas, NUM_HERRAMIENTAS_INTERFAZ);
        return 1;
    }
    g_bHerramientas = true;
    return 0;
}

// Null for a number out of range as well as for a slot without a tool, so callers must test the
// result. The array keeps ownership.
CAccionInterfaz* GetHerramientaInterfaz(int32_t slot) {
    return slot >= 0 && slot < NUM_HERRAMIENTAS_INTERFAZ ? g_herramientas[slot] : nullptr;
}

// Takes ownership of the tool in every case: with a slot out of range it is deleted and false is
// returned, so the caller must not use or delete it afterwards. Null empties the slot. Init is not
// called here, and the tool must not already be in a slot.
bool InstalaHerramientaInterfaz(int32_t slot, CAccionInterfaz* herramienta) {
    std::unique_ptr<CAccionInterfaz> h(herramienta);
    if (slot < 0 || slot >= NUM_HERRAMIENTAS_INTERFAZ) return false;
    // The former tool goes first, so pointers to it that were fetched earlier must no longer be
    // used.
    delete g_herramientas[slot];
    g_herramientas[slot] = h.release();
    return true;
}

// Calling it twice is harmless, because the first call lowers the flag.
void FreeHerramientasInterfaz() {
    if (!g_bHerramientas) return;
    Vacia(g_herramientas, NUM_HERRAMIENTAS_INTERFAZ);
    g_bHerramientas = false;
}

// Builds the group tools on the same ownership plan, but tests all six in one condition before any
// slot is filled. A failure therefore leaves the group array entirely empty, never with part of a
// set.
int32_t RegisterHerramientasMultiples() {
    Vacia(g_multiples, NUM_HERRAMIENTAS_MULTIPLES);
    auto formacion = std::make_unique<CAccionGrupoFormacion>();
    auto ir = std::make_unique<CAccionGrupoIr>();
    auto pistola = std::make_unique<CAccionGrupoPistola>();
    auto conducir = std::make_unique<CAccionGrupoConducir>();
    auto escalar = std::make_unique<CAccionGrupoEscalar>();
    auto inactiva = std::make_unique<CAccionGrupoInactiva>();
    if (formacion->Init() != 0 || ir->Init(1, V_VETE_A_PUNTO, V_DEJA_DE_IR, 0, true) != 0 || pistola->Init() != 0 ||
        conducir->Init(13, V_CONDUCE_A_PUNTO, V_DEJA_DE_CONDUCIR, 1) != 0 || escalar->Init() != 0 ||
        inactiva->Init() != 0)
        return 1;
    // From here on nothing can fail; each release hands its tool to the array.
    g_multiples[GRUPO_FORMACION] = formacion.release();
    g_multiples[GRUPO_IR] = ir.release();
    g_multiples[GRUPO_PISTOLA] = pistola.release();
    g_multiples[GRUPO_CONDUCIR] = conducir.release();
    g_multiples[GRUPO_ESCALAR] = escalar.release();
    g_multiples[GRUPO_INACTIVA] = inactiva.release();
    g_bMultiples = true;
    return 0;
}

// The same contract as the single-unit lookup, with the GRUPO_ numbers as slots; the two
// numberings are not interchangeable.
CAccionInterfazMultiple* GetHerramientaMultiple(int32_t slot) {
    return slot >= 0 && slot < NUM_HERRAMIENTAS_MULTIPLES ? g_multiples[slot] : nullptr;
}

void FreeHerramientasMultiples() {
    if (!g_bMultiples) return;
    Vacia(g_multiples, NUM_HERRAMIENTAS_MULTIPLES);
    g_bMultiples = false;
}

// The limit applies to each table by itself, not to their sum. The chain stops at the first table
// that is too long, so the ones after it are not touched by this call.
int32_t RegisterItemsSimples() {
    const bool ok = Registra(g_verbosSimples, kItemsVerboSimples, MAX_ITEMS_SIMPLES) &&
                    Registra(g_herramientasSimples, kItemsHerramientaSimples, MAX_ITEMS_SIMPLES) &&
                    Registra(g_armasSimples, kItemsArmaSimples, MAX_ITEMS_SIMPLES);
    return ok ? 0 : 1;
}

int32_t RegisterItemsMultiples() {
    g_herramientasMultiples = {}; // the multiple selection has no tool items
    // Marked by hand so that a table which is empty on purpose is not taken for one that
    // overflowed. Searches for a group simply pass over it.
    g_herramientasMultiples.registrada = true;
    const bool ok = Registra(g_verbosMultiples, kItemsVerboMultiples, MAX_ITEMS_MULTIPLES) &&
                    Registra(g_armasMultiples, kItemsArmaMultiples, MAX_ITEMS_MULTIPLES);
    return ok ? 0 : 1;
}

// At most one kind is reported: "it_rifle_s" gives the weapon row with key 14, and an unknown or
// null name matches nothing.
CItemEncontrado FindItemSimple(const char* nombre) {
    return BuscaEn(g_armasSimples, g_herramientasSimples, g_verbosSimples, PorNombre(nombre));
}
CItemEncontrado FindItemSimplePorClave(int32_t clave) {
    return BuscaEn(g_armasSimples, g_herramientasSimples, g_verbosSimples, PorClave(clave));
}
// Item 0 stands for no item and is refused outright. Where several rows share an item the first
// wins: 24 gives IT_DISFRAZSOLDADO_S, never the snow variant, so code that needs the exact row has
// to search by key or name.
CItemEncontrado FindItemSimplePorItem(int32_t item) {
    return BuscaEn(g_armasSimples, g_herramientasSimples, g_verbosSimples,
                   [item](const auto& fila) { return item > 0 && fila.item == item; });
}
// Knows the group's names alone, so a name from the single-unit tables is not found here.
CItemEncontrado FindItemMultiple(const char* nombre) {
    return BuscaEn(g_armasMultiples, g_herramientasMultiples, g_verbosMultiples, PorNombre(nombre));
}
// Key 15 gives IT_SUMERGIR_M here, while FindItemSimplePorClave gives IT_RIFLE_ASOMADO_S for the
// same number.
CItemEncontrado FindItemMultiplePorClave(int32_t clave) {
    return BuscaEn(g_armasMultiples, g_herramientasMultiples, g_verbosMultiples, PorClave(clave));
}
