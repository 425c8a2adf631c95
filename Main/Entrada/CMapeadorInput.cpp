// The input mapper: tables of physical inputs and actions, reading of the key configuration with its
// limits checked, the containment exclusions between chords, and the per-event firing of actions.
#include "Main/Entrada/CMapeadorInput.h"

#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Plataforma/Mensajes.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <unordered_set>

namespace {

// The position of a name is its action number, the index FindAccion returns and m_acciones is
// addressed by, so the order must match the ACCION_ constants. Each of the NUM_ACCIONES places
// needs a name: an empty place would be a null pointer that MismoNombre reads. Inputs store action
// numbers in a uint8_t, which limits the table to 256 entries.
const char* const kAcciones[NUM_ACCIONES] = {"SCROLLYZOOM_RAPIDO",
                                             "SCROLLYZOOM_LENTO",
                                             "ZOOM_IN",
                                             "ZOOM_OUT",
                                             "ZOOM_NORMAL",
                                             "SCROLL_UP",
                                             "SCROLL_DOWN",
                                             "SCROLL_LEFT",
                                             "SCROLL_RIGHT",
                                             "CAMARA_LEFT",
                                             "CAMARA_RIGHT",
                                             "CAMARA_UP",
                                             "CAMARA_DOWN",
                                             "SCROLL_BOTON_MIDDLE",
                                             "TOGGLE_INTERFAZ",
                                             "TOGGLE_VENTANA_OBJETIVOS",
                                             "CURSOR_SENSIBLE",
                                             "CURSOR_ARMAS",
                                             "CURSOR_VISTA_A",
                                             "CURSOR_VISTA_B",
                                             "CURSOR_CAMARA",
                                             "CURSOR_GIRA_INTERIOR",
                                             "CURSOR_CAMARA_LEFT",
                                             "CURSOR_CAMARA_RIGHT",
                                             "DESACTIVAR_CHIVATO",
                                             "ACTIVAR_CHIVATO",
                                             "QUITAPONUNO_MULTISELECCION",
                                             "DESACTIVAR_CURSOR_ACTIVO",
                                             "SELECCIONAR_BICHO",
                                             "USAR_CURSOR_ACTIVO",
                                             "OJO",
                                             "BRUJULA",
                                             "CAMARA",
                                             "MAPA",
                                             "INTERROGACION",
                                             "FLASHEAR_OBJETOS",
                                             "FLASHEAR_ENEMIGOS",
                                             "FLASHEAR_CHUSMAS",
                                             "BOTON_SALIR",
                                             "BOTON_SENUELO",
                                             "BOTON_SENUELOON",
                                             "BOTON_SENUELOOFF",
                                             "BOTON_TECLADOON",
                                             "BOTON_TECLADOOFF",
                                             "BOTON_ZODIAK",
                                             "BOTON_MANO",
                                             "BOTON_INSIGNIA",
                                             "BOTON_ESPIAMIRAR",
                                             "BOTON_ESPIAIRA",
                                             "BOTON_SUMERGIR",
                                             "BOTON_EMERGER",
                                             "BOTON_EXAMINAR",
                                             "BOTON_REPARAR",
                                             "BOTON_GRANADA",
                                             "BOTON_MINA",
                                             "BOTON_MINACONTRACARRO",
                                             "BOTON_BOTIQUIN",
                                             "BOTON_PONER_TRAJENIEVE",
                                             "BOTON_QUITAR_TRAJENIEVE",
                                             "BOTON_ASOMAR",
                                             "BOTON_APUNTARVENTANA",
                                             "BOTON_INT_EXT_VEHICULO",
                                             "BOTON_ACTIVADOR",
                                             "BOTON_TENAZAS",
                                             "BOTON_SOPLETE",
                                             "BOTON_DETECTOR",
                                             "BOTON_PRISMATICOS",
                                             "BOTON_BOMBA_ACT",
                                             "BOTON_BOMBA",
                                             "BOTON_CABLETRAMPA",
                                             "BOTON_CEPO",
                                             "BOTON_PALA",
                                             "BOTON_PISTOLA",
                                             "BOTON_LANZALLAMAS",
                                             "BOTON_BAZOOKA",
                                             "BOTON_RIFLE",
                                             "BOTON_METRALLETA",
                                             "BOTON_RIFLECORTO",
                                             "BOTON_SUBFUSIL",
                                             "BOTON_ROMPER_CUELLO",
                                             "BOTON_CUCHILLO",
                                             "BOTON_ARPON",
                                             "BOTON_PINTALABIOS",
                                             "BOTON_BOTELLA",
                                             "BOTON_INTERROGAR",
                                             "BOTON_DISFRAZSOLDADO",
                                             "BOTON_DISFRAZPATRULLERO",
                                             "BOTON_DISFRAZCABO",
                                             "BOTON_DISFRAZOFICIAL",
                                             "BOTON_ATONTAR",
                                             "BOTON_GOLPEAR_PARED",
                                             "BOTON_AMORDAZAR",
                                             "BOTON_PONER_TRAJE_BUZO",
                                             "BOTON_QUITAR_TRAJE_BUZO",
                                             "BOTON_SALTAR_ZODIAK",
                                             "BOTON_GANZUA",
                                             "BOTON_JERINGUILLA",
                                             "BOTON_ENTERRARSE",
                                             "BOTON_EMPUJAR",
                                             "BOTON_NOATACAR",
                                             "BOTON_ATACAR",
                                             "BOTON_MODO_AGRESIVO",
                                             "BOTON_AP_TUMBADO",
                                             "BOTON_AP_ARRODILLADO",
                                             "BOTON_AP_ALIADO",
                                             "BOTON_APVEN",
                                             "BOTON_SIGUEME",
                                             "BOTON_QUEDATE",
                                             "BOTON_LLAVE",
                                             "BOTON_PONER_TRAJEPRESO",
                                             "BOTON_QUITAR_TRAJEPRESO",
                                             "BOTON_TABACO",
                                             "BOTON_PEGARSE_BICHO",
                                             "BOTON_ESCALA",
                                             "BOTON_ESCALA_SABANAS",
                                             "BOTON_BOMBA_GAS",
                                             "BOTON_AGACHARSE",
                                             "BOTON_LEVANTARSE_NORMAL",
                                             "BOTON_GOLPEAR_CON_BOTELLA",
                                             "BOTON_NARCOTICOS",
                                             "BOTON_GARFIO",
                                             "BOTON_COGER_ZODIAK",
                                             "BOTON_COMIDAPERRO",
                                             "BOTON_BOTELLA_NARCOTIZADA",
                                             "BOTON_DESPEGAR",
                                             "BOTON_ATERRIZAR",
                                             "BOTON_ASOMAR_BUCEANDO",
                                             "BOTON_DESASOMAR_BUCEANDO",
                                             "BOTON_COMIDAPECES",
                                             "BOTON_COMIDAPERRO_NARCOTIZADA",
                                             "BOTON_DISFRAZCIVIL",
                                             "BOTON_MOLOTOV",
                                             "BOTON_LEVANTARSEM",
                                             "BOTON_AGACHARSEM",
                                             "BOTON_ATACAR_MULTI",
                                             "BOTON_NOATACAR_MULTI",
                                             "VEHICULO_LEFT",
                                             "VEHICULO_RIGHT",
                                             "VEHICULO_UP",
                                             "VEHICULO_DOWN",
                                             "VEHICULO_TURBO",
                                             "VEHICULO_SUPERTURBO",
                                             "EMERGER",
                                             "SUMERGIR",
                                             "AGACHARSE_LEVANTARSE",
                                             "DESELECCIONAR_INTERFACES",
                                             "SELECCIONAR_ALIADO_1",
                                             "SELECCIONAR_ALIADO_2",
                                             "SELECCIONAR_ALIADO_3",
                                             "SELECCIONAR_ALIADO_4",
                                             "SELECCIONAR_ALIADO_5",
                                             "SELECCIONAR_ALIADO_6",
                                             "SELECCIONAR_ALIADO_7",
                                             "SELECCIONAR_ALIADO_8",
                                             "SELECCIONAR_ALIADO_9",
                                             "SELECCIONAR_ALIADO_MULTIPLE_1",
                                             "SELECCIONAR_ALIADO_MULTIPLE_2",
                                             "SELECCIONAR_ALIADO_MULTIPLE_3",
                                             "SELECCIONAR_ALIADO_MULTIPLE_4",
                                             "SELECCIONAR_ALIADO_MULTIPLE_5",
                                             "SELECCIONAR_ALIADO_MULTIPLE_6",
                                             "SELECCIONAR_ALIADO_MULTIPLE_7",
                                             "SELECCIONAR_ALIADO_MULTIPLE_8",
                                             "SELECCIONAR_ALIADO_MULTIPLE_9",
                                             "SELECCIONAR_SIGUIENTE_CHUSMA",
                                             "SELECCIONAR_ANTERIOR_CHUSMA",
                                             "CREAR_GRUPO_1",
                                             "CREAR_GRUPO_2",
                                             "CREAR_GRUPO_3",
                                             "CREAR_GRUPO_4",
                                             "CREAR_GRUPO_5",
                                             "CREAR_GRUPO_6",
                                             "CREAR_GRUPO_7",
                                             "CREAR_GRUPO_8",
                                             "CREAR_GRUPO_9",
                                             "SELECCIONAR_GRUPO_1",
                                             "SELECCIONAR_GRUPO_2",
                                             "SELECCIONAR_GRUPO_3",
                                             "SELECCIONAR_GRUPO_4",
                                             "SELECCIONAR_GRUPO_5",
                                             "SELECCIONAR_GRUPO_6",
                                             "SELECCIONAR_GRUPO_7",
                                             "SELECCIONAR_GRUPO_8",
                                             "SELECCIONAR_GRUPO_9",
                                             "QUICK_SAVE",
                                             "QUICK_LOAD",
                                             "IR_A_MENU",
                                             "PAUSA",
                                             "FULL_SCREEN",
                                             "PINTAR_SONIDOS",
                                             "FORMATO_ESCRITORIO_1",
                                             "FORMATO_ESCRITORIO_2",
                                             "FORMATO_ESCRITORIO_3",
                                             "FORMATO_ESCRITORIO_4",
                                             "FORMATO_ESCRITORIO_5",
                                             "FORMATO_ESCRITORIO_6",
                                             "AYUDA",
                                             "TECLEAR_CHAT",
                                             "TECLEAR_CHAT_SOLO_AMIGO",
                                             "ARMA_ANTERIOR",
                                             "ARMA_POSTERIOR",
                                             "NUM_VISORES",
                                             "ESTADISTICAS",
                                             "SELECCIONAR_TODOS",
                                             "ANYADIR_TODOS",
                                             "ANYADIR_SIGUIENTE_CHUSMA",
                                             // Drops the selected unit's newest item at its feet: the
                                             // one way to drop by play while no inventory window exists.
                                             "BOTON_SOLTAR",
                                             // Climbs the nearest facade, or leaves the one the unit
                                             // hangs on; no command table of the game names it.
                                             "BOTON_TREPAR",
                                             // Presses the unit flat against the nearest wall, or
                                             // takes it off; no command table of the game names it.
                                             "BOTON_PEGARSE_PARED"};

// The position is the tipo of an input: 0 keyboard, 1 pad, 2 mouse. FindEntrada compares and then
// skips exactly four characters, so a prefix of another length would break it.
const char* const kPrefijos[3] = {"KEY_", "JOY_", "MOU_"};

// With flag 0 an input can both fire an action and count as held. 'H' inputs never fire by
// themselves, and 'M' inputs never count as held.
struct DefEntrada {
    const char* nombre;
    int32_t codigo;
    char bandera; // 'H' held only, 'M' momentary
};

// The codes are Windows virtual-key codes, compared with the key of the event in TraduceEvento and
// looked up in the key state by IsMantenida. The row number is the input's index, 0 to 34.
const DefEntrada kTeclado[35] = {
    {"TAB", 9, 0},        {"BACK", 8, 0},     {"ESC", 27, 0},    {"SUPER_O", 220, 'M'}, {"SPACE", 32, 0},
    {"PAUSE", 19, 'M'},   {"EGNE", 192, 'M'}, {"F1", 112, 'M'},  {"F2", 113, 'M'},      {"F3", 114, 'M'},
    {"F4", 115, 'M'},     {"F5", 116, 'H'},   {"F6", 117, 'H'},  {"F7", 118, 'H'},      {"F8", 119, 'M'},
    {"F9", 120, 'M'},     {"F10", 121, 'M'},  {"F11", 122, 'M'}, {"F12", 123, 'M'},     {"SHIFT", 16, 'H'},
    {"CONTROL", 17, 'H'}, {"ALT", 18, 'H'},   {"ADD", 107, 'H'}, {"SUB", 109, 'H'},     {"MULTIPLY", 106, 0},
    {"DIVIDE", 111, 0},   {"UP", 38, 0},      {"DOWN", 40, 0},   {"LEFT", 37, 0},       {"RIGHT", 39, 0},
    {"HOME", 36, 'H'},    {"END", 35, 'H'},   {"ENTER", 13, 0},  {"PAGEUP", 33, 'M'},   {"PAGEDOWN", 34, 'M'},
};

// The rows must stay in the order of the ENTRADA_ constants from 72 to 80, which TraduceEvento
// uses to name the trigger. Wheel and release rows carry code 0 because IsMantenida turns
// momentary inputs away before it looks at the code.
const DefEntrada kRaton[9] = {
    {"BMIDDLE", 1, 0}, {"BLEFT", 0, 0},          {"DOBLE_BLEFT", 3, 'M'},
    {"BRIGHT", 2, 0},  {"DOBLE_BRIGHT", 4, 'M'}, {"RUP", 0, 'M'},
    {"RDOWN", 0, 'M'}, {"UBRIGHT", 0, 'M'},      {"UBLEFT", 0, 'M'},
};

// Names of the keyboard letters and digits and of the pad inputs, built once.
struct NombresGenerados {
    // One character and its terminator, so each row can be used as a C string.
    char letras[26][2];
    char digitos[10][2];
    // 32 buttons, 4 hats of 4 directions, 4 axes and 2 sliders of 2 ways each: 32 + 16 + 8 + 4 =
    // 60. The longest name, SLIDER_0_DOWN, takes 14 bytes with its terminator.
    char joy[60][16];
    NombresGenerados() {
        for (int i = 0; i < 26; ++i)
            letras[i][0] = char('A' + i), letras[i][1] = 0;
        for (int i = 0; i < 10; ++i)
            digitos[i][0] = char('0' + i), digitos[i][1] = 0;
        // Runs through all four groups, so their order fixes the index of each pad input: POV_1_UP
        // is name 32 + 4 = 36 and input 81 + 36 = 117.
        int n = 0;
        for (int i = 0; i < 32; ++i)
            std::snprintf(joy[n++], 16, "BOTON_%d", i);
        // Right comes before left here; changing the order would move the names to other input
        // indices.
        static const char* const kDir[4] = {"UP", "DOWN", "RIGHT", "LEFT"};
        for (int p = 0; p < 4; ++p)
            for (int d = 0; d < 4; ++d)
                std::snprintf(joy[n++], 16, "POV_%d_%s", p, kDir[d]);
        for (int e = 0; e < 4; ++e) {
            std::snprintf(joy[n++], 16, "EJE_%d_UP", e);
            std::snprintf(joy[n++], 16, "EJE_%d_DOWN", e);
        }
        for (int s = 0; s < 2; ++s) {
            std::snprintf(joy[n++], 16, "SLIDER_%d_UP", s);
            std::snprintf(joy[n++], 16, "SLIDER_%d_DOWN", s);
        }
    }
};

// The inputs of each mapper keep pointers into these names, so the names must outlive all mappers.
// The local static is built on first use, which also serves a mapper constructed before other
// globals.
const NombresGenerados& Nombres() {
    static const NombresGenerados n;
    return n;
}

// One pointer shared by all mappers; while it is null the wheel steps are handed to nobody and the
// wheel just fires its mapped actions.
void (*s_pfnPasosRueda)(int32_t) = nullptr;

// These indices repeat the layout that CreaEntradas gives the mouse (72 + i) and the pad (81 + i).
// If an input is added before them, both places have to move together.
constexpr int ENTRADA_BMIDDLE = 72, ENTRADA_BLEFT = 73, ENTRADA_DOBLE_BLEFT = 74, ENTRADA_BRIGHT = 75;
constexpr int ENTRADA_DOBLE_BRIGHT = 76, ENTRADA_RUP = 77, ENTRADA_RDOWN = 78, ENTRADA_UBRIGHT = 79;
constexpr int ENTRADA_UBLEFT = 80, ENTRADA_JOY_BOTON_0 = 81;

// One number per (action, chord): the inputs in their order, so only exact repeats share it.
uint64_t ClaveAlternativa(int accion, const int* entradas, int num) {
    // The chord is written as digits after the action. Adding 1 to each index keeps input 0 (TAB)
    // from being a zero digit, and since position counts, CONTROL F1 and F1 CONTROL get different
    // keys, as they must: the last input is the one that fires.
    uint64_t clave = uint64_t(accion);
    for (int k = 0; k < num; ++k)
        clave = clave * (NUM_ENTRADAS_FISICAS + 1) + uint64_t(entradas[k] + 1);
    // The length goes in as the final digit, so chords of different lengths cannot meet in one
    // key.
    return clave * (MAX_ENTRADAS_ALTERNATIVA + 1) + uint64_t(num);
}

using ConjuntoEntradas = std::bitset<NUM_ENTRADAS_FISICAS>;

// Looks through the used part of the list; entries past numAcciones are not part of the mapping.
bool TieneAccion(const CEntradaFisica& e, int accion) {
    return std::find(e.acciones, e.acciones + e.numAcciones, uint8_t(accion)) != e.acciones + e.numAcciones;
}

static_assert(ACCION_QUICK_SAVE < NUM_ACCIONES && ACCION_QUICK_LOAD < NUM_ACCIONES);

// strcasecmp's answer, with names whose first letters differ in any case turned away before the call:
// a mapping file's names are looked up in long lists, and nearly every entry differs there.
bool MismoNombre(const char* a, const char* b) {
    // Setting bit 0x20 folds ASCII case: 'S' (0x53) and 's' (0x73) both become 0x73. A few
    // non-letters fold together too, which does no harm because strcasecmp has the last word.
    // Neither name may be null.
    return (uint8_t(a[0]) | 0x20) == (uint8_t(b[0]) | 0x20) && strcasecmp(a, b) == 0;
}

} // namespace

// Replaces the earlier function for all mappers at once; null turns the handover off. The function
// must stay callable as long as it is set.
void CMapeadorInput::SetFuncionPasosRueda(void (*funcion)(int32_t pasos)) {
    s_pfnPasosRueda = funcion;
}

// Case does not matter and the first match wins. Null and unknown names both give ACCION_NINGUNA,
// which the callers must test before using the result as an index.
int FindAccion(const char* nombre) {
    if (!nombre) return ACCION_NINGUNA;
    for (int i = 0; i < NUM_ACCIONES; ++i)
        if (MismoNombre(kAcciones[i], nombre)) return i;
    return ACCION_NINGUNA;
}

// A number out of range gives an empty string instead of null, so the result can be printed
// directly.
const char* GetNombreAccion(int accion) {
    return accion >= 0 && accion < NUM_ACCIONES ? kAcciones[accion] : "";
}

CMapeadorInput::CMapeadorInput() {
    // Done here as well as in Load, so that a mapper that has loaded nothing can already resolve
    // input names; IsMapeadoSano depends on that.
    CreaEntradas();
}

// Gives each physical input a fixed index, which chords, exclusions and the ENTRADA_ constants all
// use. It also wipes the action lists of the inputs, so it must run before alternatives are added,
// not after.
void CMapeadorInput::CreaEntradas() {
    for (int i = 0; i < NUM_ENTRADAS_FISICAS; ++i)
        m_entradas[i] = CEntradaFisica{};
    const NombresGenerados& n = Nombres();
    // Fills one input. A flag of 0 leaves both soloMantener and momentanea false.
    auto pon = [&](int i, const char* nombre, int32_t codigo, char bandera, int32_t tipo) {
        CEntradaFisica& e = m_entradas[i];
        e.nombre = nombre;
        e.codigo = codigo;
        e.soloMantener = bandera == 'H';
        e.momentanea = bandera == 'M';
        e.tipo = tipo;
        e.indice = i;
    };
    // Layout of the indices: 0 to 34 named keys, 35 to 60 letters, 61 to 70 digits, 71 MINUS, 72
    // to 80 mouse, 81 to 140 pad.
    for (int i = 0; i < 35; ++i)
        pon(i, kTeclado[i].nombre, kTeclado[i].codigo, kTeclado[i].bandera, 0);
    // Letter and digit codes equal their ASCII characters: D is input 35 + 3 = 38 with code 68.
    // Being momentary, they can fire an action but cannot keep one active in IsAccionActiva.
    for (int i = 0; i < 26; ++i)
        pon(35 + i, n.letras[i], 'A' + i, 'M', 0);
    for (int i = 0; i < 10; ++i)
        pon(61 + i, n.digitos[i], '0' + i, 'M', 0);
    pon(71, "MINUS", 226, 'M', 0);
    for (int i = 0; i < 9; ++i)
        pon(72 + i, kRaton[i].nombre, kRaton[i].codigo, kRaton[i].bandera, 2);
    // Pad codes start at 0x10000, above the keyboard codes. They are not momentary, yet
    // IsMantenida refuses them by their tipo.
    for (int i = 0; i < 60; ++i)
        pon(81 + i, n.joy[i], 0x10000 + i, 0, 1);
}

// Splits a name into prefix and rest: KEY_TAB picks tipo 0 and then finds TAB at index 0. Case is
// ignored in both parts. Null, a name under four characters, an unknown prefix or an unknown rest
// gives -1.
int CMapeadorInput::FindEntrada(const char* nombre) const {
    if (!nombre || std::strlen(nombre) < 4) return -1;
    int tipo = -1;
    for (int k = 0; k < 3; ++k)
        if (strncasecmp(nombre, kPrefijos[k], 4) == 0) tipo = k;
    if (tipo < 0) return -1;
    // The tipo has to match as well as the name, so MOU_TAB finds nothing although TAB exists.
    for (int i = 0; i < NUM_ENTRADAS_FISICAS; ++i)
        if (m_entradas[i].tipo == tipo && MismoNombre(m_entradas[i].nombre, nombre + 4)) return i;
    return -1;
}

// Drops the mapping but keeps the names and codes of the inputs. The alternatives per action and
// the actions per input are two views of one mapping, so they must be emptied together.
void CMapeadorInput::Free() {
    for (auto& a : m_acciones)
        a.clear();
    for (CEntradaFisica& e : m_entradas)
        e.numAcciones = 0;
    m_teclas = CEstadoTeclas{};
    m_botones = CEstadoTeclas{};
    m_listas.clear();
    m_numListas = 0;
    m_bCargado = false;
}

// Can be called again to reload, since it starts from Free. The result is 0 even when neither
// document could be read; the mapper then works but no action has inputs.
int CMapeadorInput::Load() {
    Free();
    CreaEntradas();
    // Free has just put fresh state objects in place, so both have to be marked valid again on
    // each load.
    m_teclas.SetValido(true);
    m_botones.SetValido(true);
    // The player's own mapping first, then the one that comes with the game.
    if (ReadDocumento(kFicheroUsuario, true))
        ReparaDobles();
    else if (!ReadDocumento(kFicheroDefecto, false))
        plat::Traza("MAPEADOINPUT.MSB: no hay mapeado de teclas legible; ninguna accion tiene teclas");
    // Has to follow the whole reading, because the exclusions of one chord depend on the chords of
    // all the other actions.
    CalculaExclusiones();
    // Ten lists are made ready in advance; m_numListas tells how many of them are in use, and
    // TraduceEvento adds ten more when they run out.
    m_listas.assign(10, CListaAccionesEvento{});
    m_numListas = 0;
    m_bCargado = true;
    return 0;
}

// Returns the index of the first item that does not read whole, or -1 when all do. It changes
// nothing in the mapper, and motivo is written only together with a defect. A mapping with no
// items at all has no defect and also gives -1.
int CMapeadorInput::PrimerDefecto(const CNodoEtiqueta* mapeado, char* motivo, int capacidad) const {
    char nombre[64];
    for (int i = 0; i < mapeado->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = mapeado->GetItem(i);
        const CNodoEtiqueta* nodoAccion = item ? item->GetItem(0) : nullptr;
        const CNodoEtiqueta* nodoEntradas = item ? item->GetItem(1) : nullptr;
        // A null item makes nodoAccion null, so the test ends before item is dereferenced. Exactly
        // two children are demanded here, which is stricter than ReadDocumento, where further
        // children are passed over.
        if (!nodoAccion || !nodoEntradas || item->GetNumItems() != 2) {
            std::snprintf(motivo, size_t(capacidad), "incompleta");
            return i;
        }
        nodoAccion->ToCadena(nombre, sizeof(nombre));
        if (FindAccion(nombre) == ACCION_NINGUNA) {
            std::snprintf(motivo, size_t(capacidad), "accion '%s' desconocida", nombre);
            return i;
        }
        const int num = nodoEntradas->GetNumItems();
        // The same limit as in ReadDocumento, whose fixed array of inputs depends on it.
        if (num < 1 || num > MAX_ENTRADAS_ALTERNATIVA) {
            std::snprintf(motivo, size_t(capacidad), "%d teclas", num);
            return i;
        }
        for (int k = 0; k < num; ++k) {
            const CNodoEtiqueta* n = nodoEntradas->GetItem(k);
            if (n) n->ToCadena(nombre, sizeof(nombre));
            // A missing node is tested first, since nombre would then still hold the previous
            // text.
            if (!n || FindEntrada(nombre) < 0) {
                std::snprintf(motivo, size_t(capacidad), "tecla '%s' desconocida", n ? nombre : "");
                return i;
            }
        }
    }
    return -1;
}

// Tells whether the player's mapping would pass the strict reading, without touching the mapping
// in use. A missing parser, document or MAPEADO_JVKEYS node counts as not sound.
bool CMapeadorInput::IsMapeadoSano(const char* fichero) {
    if (!g_pGestorParser) return false;
    CFicheroEtiquetas* doc = g_pGestorParser->LoadFichero(fichero, nullptr);
    if (!doc) return false;
    const CNodoEtiqueta* raiz = doc->GetRaiz();
    const CNodoEtiqueta* mapeado = raiz ? raiz->GetHijo("MAPEADO_JVKEYS") : nullptr;
    char motivo[96];
    // A fresh mapper is enough as judge, because its constructor has built the table of input
    // names.
    const CMapeadorInput juez;
    const bool sano = mapeado && juez.PrimerDefecto(mapeado, motivo, sizeof(motivo)) < 0;
    // Released after the verdict is taken, as mapeado points into the document.
    g_pGestorParser->Release(doc);
    return sano;
}

// Reads one document into the mapping. Each return of false comes before the first alternative is
// added, so Load can go on to the default file without clearing again. True means the document was
// read, not that it gave any alternative: in the lenient mode bad items are traced and skipped one
// by one.
bool CMapeadorInput::ReadDocumento(const char* fichero, bool estricto) {
    if (!g_pGestorParser) return false;
    CFicheroEtiquetas* doc = g_pGestorParser->LoadFichero(fichero, nullptr);
    if (!doc) {
        // A player without a mapping file is an ordinary case and passes silently; the trace is
        // for a file that is there (size 0 or more) but cannot be loaded.
        if (estricto && g_pGestorFicheros && g_pGestorFicheros->GetTamano(fichero) >= 0)
            plat::Traza("%s: no se puede leer; se usan las teclas de fabrica", fichero);
        return false;
    }
    const CNodoEtiqueta* raiz = doc->GetRaiz();
    const CNodoEtiqueta* mapeado = raiz ? raiz->GetHijo("MAPEADO_JVKEYS") : nullptr;
    if (!mapeado) {
        plat::Traza("%s: falta MAPEADO_JVKEYS%s", fichero, estricto ? "; se usan las teclas de fabrica" : "");
        g_pGestorParser->Release(doc);
        return false;
    }
    // The player's file is outside bytes: one that does not read whole is not half believed.
    char motivo[96];
    // The strict check goes over all items before the loop below adds the first one, so a defect
    // in item 50 does not leave items 0 to 49 in the mapping.
    if (const int malo = estricto ? PrimerDefecto(mapeado, motivo, sizeof(motivo)) : -1; malo >= 0) {
        plat::Traza("%s: danado (entrada %d: %s); se usan las teclas de fabrica", fichero, malo, motivo);
        g_pGestorParser->Release(doc);
        return false;
    }
    // Lives for this one document, so repeats are recognised within a file.
    std::unordered_set<uint64_t> vistas;
    int repetidas = 0;
    for (int i = 0; i < mapeado->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = mapeado->GetItem(i);
        const CNodoEtiqueta* nodoAccion = item ? item->GetItem(0) : nullptr;
        const CNodoEtiqueta* nodoEntradas = item ? item->GetItem(1) : nullptr;
        // A skipped item does not stop the reading; the items after it are still taken.
        if (!nodoAccion || !nodoEntradas) {
            plat::Traza("%s: entrada %d incompleta, ignorada", fichero, i);
            continue;
        }
        char nombre[64];
        nodoAccion->ToCadena(nombre, sizeof(nombre));
        int accion = FindAccion(nombre);
        if (accion == ACCION_NINGUNA) {
            plat::Traza("%s: entrada %d: accion '%s' desconocida, ignorada", fichero, i, nombre);
            continue;
        }
        int num = nodoEntradas->GetNumItems();
        // Checked before the array below is filled, which has room for MAX_ENTRADAS_ALTERNATIVA
        // inputs. The lower limit matters as much: TraduceEvento and IsTeclaDeAccion read
        // entradas[numEntradas - 1].
        if (num < 1 || num > MAX_ENTRADAS_ALTERNATIVA) {
            plat::Traza("%s: entrada %d: %d teclas (de 1 a %d), ignorada", fichero, i, num,
                        MAX_ENTRADAS_ALTERNATIVA);
            continue;
        }
        int entradas[MAX_ENTRADAS_ALTERNATIVA];
        bool valida = true;
        // Stops at the first unknown input. The places after it stay unset, which is why an
        // invalid chord is left before the array is used.
        for (int k = 0; k < num && valida; ++k) {
            const CNodoEtiqueta* n = nodoEntradas->GetItem(k);
            if (n) n->ToCadena(nombre, sizeof(nombre));
            entradas[k] = n ? FindEntrada(nombre) : -1;
            if (entradas[k] < 0) {
                plat::Traza("%s: entrada %d: tecla '%s' desconocida, ignorada", fichero, i, n ? nombre : "");
                valida = false;
            }
        }
        if (!valida) continue;
        // An exact repeat adds nothing but work for every later step.
        if (!vistas.insert(ClaveAlternativa(accion, entradas, num)).second) {
            ++repetidas;
            continue;
        }
        // The inputs go on in the order of the file, because the last one is the trigger and the
        // ones before it must be held.
        AddAlternativa(accion, entradas, num, fichero, i);
    }
    if (repetidas) plat::Traza("%s: %d entradas repetidas, ignoradas", fichero, repetidas);
    g_pGestorParser->Release(doc);
    return true;
}

// Records a chord in both directions: each input learns the action, and the action gets the
// alternative. TraduceEvento starts from the input and follows the first link to the second. A
// chord that does not fit is dropped whole.
void CMapeadorInput::AddAlternativa(int accion, const int* entradas, int num, const char* fichero, int item) {
    // Every input of the chord must have room for this action before anything is changed.
    for (int k = 0; k < num; ++k) {
        const CEntradaFisica& e = m_entradas[entradas[k]];
        // An input that already lists the action needs no new place, so a full input still accepts
        // further chords of the actions it has.
        if (!TieneAccion(e, accion) && e.numAcciones >= MAX_ACCIONES_ENTRADA) {
            plat::Traza("%s: entrada %d: la tecla %s ya tiene %d acciones, ignorada", fichero, item, e.nombre,
                        MAX_ACCIONES_ENTRADA);
            return;
        }
    }
    CAlternativaAccion a;
    a.numEntradas = num;
    for (int k = 0; k < num; ++k) {
        a.entradas[k] = entradas[k];
        CEntradaFisica& e = m_entradas[entradas[k]];
        // An action is listed once per input however many of its chords use it. A second entry
        // would make TraduceEvento walk the same alternatives twice and fire the action twice.
        if (!TieneAccion(e, accion)) e.acciones[e.numAcciones++] = uint8_t(accion);
    }
    // File order is kept, and the first alternative is the one GetTextoAccion shows.
    m_acciones[accion].push_back(a);
}

// An alternative is silenced while any other input of a longer chord that holds all of its inputs is
// held. Only chords of one or two inputs have longer ones: the inputs of the longer chords are
// gathered once per single input and per pair, so the pass stays linear in the alternatives.
void CMapeadorInput::CalculaExclusiones() {
    // For each input, the union of the inputs of all chords of two or more that contain it. The
    // chords of all actions count, so a chord of one action can silence a shorter chord of
    // another.
    std::vector<ConjuntoEntradas> porEntrada(NUM_ENTRADAS_FISICAS);
    std::unordered_map<int, ConjuntoEntradas> porPar;
    // The smaller index goes first, so a pair has the same key in either order.
    auto par = [](int x, int y) { return std::min(x, y) * NUM_ENTRADAS_FISICAS + std::max(x, y); };
    for (const auto& alternativas : m_acciones)
        for (const CAlternativaAccion& b : alternativas) {
            ConjuntoEntradas todas;
            for (int k = 0; k < b.numEntradas; ++k)
                todas.set(size_t(b.entradas[k]));
            // A chord of one input is left out, as it cannot be longer than any other.
            if (b.numEntradas >= 2)
                for (int k = 0; k < b.numEntradas; ++k)
                    porEntrada[size_t(b.entradas[k])] |= todas;
            // Starting k at j also files each input paired with itself, so a chord of two that
            // names one input twice finds its longer chords too.
            if (b.numEntradas == 3)
                for (int j = 0; j < 3; ++j)
                    for (int k = j; k < 3; ++k)
                        porPar[par(b.entradas[j], b.entradas[k])] |= todas;
        }
    // Momentary inputs never count as held, so they could not silence anything; taking them out
    // keeps the lists short.
    ConjuntoEntradas momentaneas;
    for (int e = 0; e < NUM_ENTRADAS_FISICAS; ++e)
        if (m_entradas[e].momentanea) momentaneas.set(size_t(e));
    for (auto& alternativas : m_acciones)
        for (CAlternativaAccion& a : alternativas) {
            // The list is built from nothing each time, so running the pass again does not pile up
            // old entries.
            a.exclusiones.clear();
            ConjuntoEntradas otras;
            // Take CONTROL (20) alone while other actions use SHIFT CONTROL and CONTROL ALT: the
            // union for 20 is {19, 20, 21}, and without its own input it leaves 19 and 21. CONTROL
            // alone is then silent while SHIFT or ALT is down.
            if (a.numEntradas == 1) {
                otras = porEntrada[size_t(a.entradas[0])];
            } else if (a.numEntradas == 2) {
                // No entry means that no chord of three holds this pair, and the set stays empty.
                // A chord of three itself gets no exclusions.
                auto it = porPar.find(par(a.entradas[0], a.entradas[1]));
                if (it != porPar.end()) otras = it->second;
            }
            // The chord's own inputs must go, or holding the chord would silence it.
            for (int k = 0; k < a.numEntradas; ++k)
                otras.reset(size_t(a.entradas[k]));
            otras &= ~momentaneas;
            // Removing each bit once it is stored lets the loop end at the last one instead of
            // running through all inputs. The list comes out in ascending order.
            for (int e = 0; e < NUM_ENTRADAS_FISICAS && otras.any(); ++e)
                if (otras.test(size_t(e))) {
                    a.exclusiones.push_back(e);
                    otras.reset(size_t(e));
                }
            a.exclusiones.shrink_to_fit();
        }
}

// Sets the keyboard and mouse state that the held tests below read. Both masks are copied
// together, so a chord that mixes keys and mouse buttons is judged on one moment.
void CMapeadorInput::SetEstado(const CEstadoTeclas& teclas, const CEstadoTeclas& botones) {
    m_teclas.CopyMascara(teclas);
    m_botones.CopyMascara(botones);
}

// Answers for one input from the state last given to SetEstado. An index out of range or a
// momentary input is not held, whatever the state says.
bool CMapeadorInput::IsMantenida(int entrada) const {
    if (entrada < 0 || entrada >= NUM_ENTRADAS_FISICAS) return false;
    const CEntradaFisica& e = m_entradas[entrada];
    if (e.momentanea) return false;
    switch (e.tipo) {
    case 0:
        return m_teclas.IsTecla(e.codigo);
    case 2:
        return IsBoton(e.codigo);
    default:
        return false; // pad inputs never count as held
    }
}

// For actions that last while their inputs are down. One alternative is enough: all of its inputs
// held and none of its exclusions. An action without alternatives is never active.
bool CMapeadorInput::IsAccionActiva(int accion) const {
    if (accion < 0 || accion >= NUM_ACCIONES) return false;
    for (const CAlternativaAccion& a : m_acciones[accion]) {
        bool activa = true;
        // The order of the chord does not matter here, unlike in TraduceEvento. One momentary
        // input, such as a letter, keeps the whole alternative from being active.
        for (int k = 0; k < a.numEntradas && activa; ++k)
            activa = !m_entradas[a.entradas[k]].momentanea && IsMantenida(a.entradas[k]);
        // This is where the longer chord takes over: with CONTROL and ALT both down, an
        // alternative of CONTROL alone that excludes ALT is refused.
        for (size_t k = 0; k < a.exclusiones.size() && activa; ++k)
            activa = !IsMantenida(a.exclusiones[k]);
        if (activa) return true;
    }
    return false;
}

bool CMapeadorInput::IsMantenidaEn(int entrada, int32_t modificadores) const {
    if (entrada < 0 || entrada >= NUM_ENTRADAS_FISICAS) return false;
    // The event's modifiers can only add to the held state; a key held in the frame's state counts
    // even if the event does not carry it.
    if (IsMantenida(entrada)) return true;
    // Shift, Control and Alt also as the event found them when it was made: the frame's state is
    // copied once a frame, and a chord pressed and let go between two frames is not in it.
    const CEntradaFisica& e = m_entradas[entrada];
    // The event carries no held state for the mouse or the pad, so for them the frame's answer
    // stands.
    if (e.tipo != 0 || e.momentanea) return false;
    switch (e.codigo) {
    case plat::VK_SHIFT:
        return (modificadores & MOD_SHIFT) != 0;
    case plat::VK_CONTROL:
        return (modificadores & MOD_CONTROL) != 0;
    // VK_MENU is the Windows name of the Alt key, code 18, which the key table lists as ALT.
    case plat::VK_MENU:
        return (modificadores & MOD_ALT) != 0;
    default:
        return false;
    }
}

// Compares the key with the last input of each alternative, the one that fires it. The rest of the
// chord and the modifiers are not looked at, so for CONTROL F1 the key F1 matches even without
// CONTROL.
bool CMapeadorInput::IsTeclaDeAccion(int32_t tecla, int accion) const {
    if (accion < 0 || accion >= NUM_ACCIONES) return false;
    for (const CAlternativaAccion& a : m_acciones[accion]) {
        const CEntradaFisica& e = m_entradas[a.entradas[a.numEntradas - 1]];
        if (e.tipo == 0 && e.codigo == tecla) return true;
    }
    return false;
}

// Turns a raw event into the index of the input that caused it, then gathers the actions of all
// alternatives that end in that input. The list is stored in the mapper, and salida becomes an
// EV_ACCION event whose teclaX is the number for GetAccionesEvento. The return value tells whether
// anything fired; salida is written on false too, so it must not be used then.
bool CMapeadorInput::TraduceEvento(const CEventoEntrada& evento, CEventoEntrada* salida) {
    CEventoEntrada out;
    out.codigo = 0;
    // Stays -1 for events that no physical input stands for, and those end without actions.
    int disparo = -1;
    switch (evento.codigo) {
    case EV_TECLA_ABAJO:
        // Repeats of a key that stays down are dropped, so one press fires its actions once.
        if (evento.GetRepeticion() != 0) break;
        for (int i = 0; i < NUM_ENTRADAS_FISICAS; ++i)
            if (m_entradas[i].tipo == 0 && m_entradas[i].codigo == evento.teclaX) {
                disparo = i;
                break;
            }
        break;
    case EV_BOTON1_ABAJO:
        disparo = ENTRADA_BLEFT;
        break;
    case EV_BOTON2_ABAJO:
        disparo = ENTRADA_BRIGHT;
        break;
    case EV_BOTON1_ARRIBA:
        // A release has an input of its own, so an action can be mapped to letting the button go
        // as well as to pressing it.
        disparo = ENTRADA_UBLEFT;
        break;
    case EV_BOTON2_ARRIBA:
        disparo = ENTRADA_UBRIGHT;
        break;
    case EV_BOTON1_DOBLE:
        disparo = ENTRADA_DOBLE_BLEFT;
        break;
    case EV_BOTON2_DOBLE:
        disparo = ENTRADA_DOBLE_BRIGHT;
        break;
    case EV_JOY_ABAJO:
        // A pad button fires its actions as a key does; pad inputs are never held, so only alone.
        if (evento.teclaX >= 0 && evento.teclaX < 32) disparo = ENTRADA_JOY_BOTON_0 + evento.teclaX;
        break;
    case EV_RUEDA: {
        // A running mission's command interface takes the wheel steps first.
        int pasos = evento.rueda / 120;
        // The handover does not use the event up: the mapped wheel actions are looked for
        // afterwards as well, once per event whatever the number of steps.
        if (s_pfnPasosRueda && g_pGestorAplicacion && g_pGestorAplicacion->IsMisionEnCurso())
            s_pfnPasosRueda(pasos);
        disparo = pasos > 0 ? ENTRADA_RUP : ENTRADA_RDOWN;
        break;
    }
    default:
        break;
    }
    if (salida) *salida = out;
    // Held-only inputs such as SHIFT or CONTROL end here. They act as the earlier part of a chord
    // or through IsAccionActiva.
    if (disparo < 0 || m_entradas[disparo].soloMantener) return false;

    out.codigo = EV_ACCION;
    // The number of the place the list will take. m_numListas does not move until the list is
    // stored at the end, so the two agree.
    out.teclaX = m_numListas;
    if (salida) *salida = out;
    CListaAccionesEvento lista;
    // While a developer holds Shift and Alt, no mapped action fires; the list stays empty and the
    // result is false.
    bool bloqueo = g_pGestorAplicacion && g_pGestorAplicacion->IsDesarrollador() &&
                   m_teclas.IsTecla(plat::VK_SHIFT) && m_teclas.IsTecla(plat::VK_MENU);
    const CEntradaFisica& e = m_entradas[disparo];
    for (int i = 0; i < e.numAcciones && !bloqueo; ++i) {
        int accion = e.acciones[i];
        for (const CAlternativaAccion& a : m_acciones[accion]) {
            // The input also lists actions in whose chords it is not the last. CONTROL F1 fires
            // when F1 goes down with CONTROL held, not when CONTROL follows F1.
            if (a.entradas[a.numEntradas - 1] != disparo) continue;
            bool dispara = true;
            // Runs over all inputs but the trigger. A momentary one is passed over, because it
            // never counts as held and would keep the chord from ever firing.
            for (int k = 0; k < a.numEntradas - 1 && dispara; ++k)
                if (!m_entradas[a.entradas[k]].momentanea)
                    dispara = IsMantenidaEn(a.entradas[k], evento.modificadores);
            // Exclusions are tested with the event's modifiers too, so a quick CONTROL F1 between
            // two frames does not also fire the action of F1 alone.
            for (size_t k = 0; k < a.exclusiones.size() && dispara; ++k)
                dispara =
                    a.exclusiones[k] != disparo && !IsMantenidaEn(a.exclusiones[k], evento.modificadores);
            if (!dispara) continue;
            if (lista.num >= MAX_ACCIONES_LISTA) {
                // The warning comes once in the life of the mapper, as Free leaves the flag as it
                // is. Further actions of this event are dropped, while those already gathered
                // still fire.
                if (!m_bAvisoLista) {
                    plat::Traza("MAPEADOINPUT.MSB: mas de %d acciones en un evento; se ignoran las demas",
                                MAX_ACCIONES_LISTA);
                    m_bAvisoLista = true;
                }
                continue;
            }
            lista.acciones[lista.num++] = accion;
        }
    }
    // Leaves before a place is taken, so events without actions do not use up list numbers.
    if (lista.num == 0) return false;
    // Adding ten at a time also works from an empty vector, as before the first Load. Growing may
    // move the lists in memory.
    if (m_numListas >= int(m_listas.size())) m_listas.resize(m_listas.size() + 10);
    m_listas[size_t(m_numListas++)] = lista;
    return true;
}

// Takes the number an EV_ACCION event carries in teclaX. The pointer leads into the vector, so it
// should be used before another TraduceEvento, which may move the lists, or a Free or Load.
const CListaAccionesEvento* CMapeadorInput::GetAccionesEvento(int lista) const {
    // The limit is the number in use, not the vector's size: places beyond it may be blank or hold
    // lists that are no longer current.
    if (lista < 0 || lista >= m_numListas) return nullptr;
    return &m_listas[size_t(lista)];
}

int CMapeadorInput::GetNumAlternativas(int accion) const {
    return accion >= 0 && accion < NUM_ACCIONES ? int(m_acciones[accion].size()) : 0;
}

// Writes the first alternative alone, with the names free of their KEY_, JOY_ or MOU_ prefix:
// CONTROL F1, or 'CONTROL F1' with comillas. An action without inputs gives an empty text, with no
// quotes either.
void CMapeadorInput::GetTextoAccion(int accion, char* buffer, int capacidad, bool comillas) const {
    if (!buffer || capacidad <= 0) return;
    // Set before the action is checked, so each return after this point leaves a valid string.
    buffer[0] = '\0';
    if (accion < 0 || accion >= NUM_ACCIONES || m_acciones[accion].empty()) return;
    std::string texto;
    const CAlternativaAccion& a = m_acciones[accion].front();
    for (int k = 0; k < a.numEntradas; ++k) {
        if (k) texto += ' ';
        texto += m_entradas[a.entradas[k]].nombre;
    }
    if (comillas) texto = "'" + texto + "'";
    // One byte is kept for the terminator and a longer text is cut. The quotes count as text: with
    // a capacity of 5, 'CONTROL F1' becomes the quote and CON, without the closing quote.
    size_t n = std::min(texto.size(), size_t(capacidad - 1));
    std::memcpy(buffer, texto.data(), n);
    buffer[n] = '\0';
}

// Unlike GetTextoAccion, gives all the alternatives, each in its own quotes with a space between:
// 'CONTROL F1' 'TAB'. An action out of range or without inputs gives an empty string.
std::string CMapeadorInput::GetNombresTeclas(int accion) const {
    std::string texto;
    if (accion < 0 || accion >= NUM_ACCIONES) return texto;
    for (const CAlternativaAccion& a : m_acciones[accion]) {
        if (!texto.empty()) texto += ' ';
        texto += '\'';
        for (int k = 0; k < a.numEntradas && k < MAX_ENTRADAS_ALTERNATIVA; ++k) {
            if (k) texto += ' ';
            // An input without a name is left out, because appending a null pointer to a
            // std::string is undefined.
            if (const char* n = m_entradas[a.entradas[k]].nombre) texto += n;
        }
        texto += '\'';
    }
    return texto;
}
