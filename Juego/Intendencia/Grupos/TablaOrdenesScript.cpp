// The member-script order table and its overloads.
#include "Juego/Intendencia/Grupos/TablaOrdenesScript.h"

#include <strings.h>
#include <vector>

namespace {

using D = CDescOrdenScript;
// Short names for the argument types, so that each row of the table reads as a signature: {P, EL,
// BO, BO} is a position, a logical state and two booleans.
constexpr int32_t E = TDS_ETIQUETA, C = TDS_CADENA, N = TDS_NUMERO, ANG = TDS_ANGULO, P = TDS_POSXYZESC,
                  PP = TDS_POSPREDEF, B = TDS_BICHO, M = TDS_MIEMBRO, EL = TDS_ESTADOLOGICO, BO = TDS_BOOL,
                  FR = TDS_FLAGSREACT;
// Flags: 1 overloaded, 2 variable first, 4 repeated on return, 8 structure.
constexpr int32_t SOB = 1, VAR = 2, REP = 4, EST = 8;

// Builds one row of the table. The optional arguments are the last ones in tipos, and defectos
// holds a text with one value for each of them, in order. Each entry of palabras pairs an argument
// position, counted from 0, with the words accepted for that boolean.
D Orden(int32_t id, const char* palabra, int32_t clase, int32_t flags, std::initializer_list<int32_t> tipos,
        int32_t opcionales = 0, const char* defectos = nullptr,
        std::initializer_list<std::pair<int32_t, CPalabrasBool>> palabras = {}) {
    D d;
    d.id = id;
    d.palabra = palabra;
    d.clase = clase;
    d.sobrecargada = (flags & SOB) != 0;
    d.variablePrimero = (flags & VAR) != 0;
    d.repetirAlVolver = (flags & REP) != 0;
    d.estructura = (flags & EST) != 0;
    d.args.numArgs = int32_t(tipos.size());
    // The count is not checked against the size of args.tipos, so a new row must fit in that
    // array. The longest one here, PON_ANIM_COSTUMBRISTA, has nine types.
    int32_t i = 0;
    for (int32_t t : tipos)
        d.args.tipos[i++] = t;
    d.args.numOpcionales = opcionales;
    // Only the pointer is stored, so the text must outlive the table; the rows pass string
    // literals.
    d.args.defectos = defectos;
    for (const auto& [a, w] : palabras)
        d.args.palabras[a] = w;
    return d;
}

// Holds two lists: ordenes has one row per order, and sobrecargas has the concrete signatures of
// the orders marked SOB. An overload repeats the id of its order, and that id is the link between
// the lists.
struct CTabla {
    std::vector<D> ordenes, sobrecargas;
    CTabla() {
        // The rows are grouped by class: ids 0 to 12 are control or passive, 13 to 35 immediate
        // and 36 to 94 actions. Among the actions, only ENGANCHA_POSICION and SEGUIR_MAPA_INVASION
        // lack REP.
        const int32_t PAS = D::PASIVA, CON = D::CONTROL, INM = D::INMEDIATA, ACC = D::ACCION;
        // Default for the label that ELSE, FOR, NEXT, END_WHILE_DO and the two WHILE forms may
        // leave out.
        const char* NULA = "( _ETIQUETA_NULA_ )";
        // Word pairs for boolean arguments. In IRAPOS, {2, correr} goes with the third argument
        // and {3, lento} with the fourth, and the defaults text uses those same words: ANDANDO and
        // FALSE.
        const CPalabrasBool correr{"CORRIENDO", "ANDANDO"}, lento{"SLOW", "FALSE"}, mantener{"MANTENER", "FALSE"},
            mantenerAnt{"MANTENER_ANT", "FALSE"}, glog{"CON_GLOG", "FALSE"};
        // A row's position must equal its id, because GetOrden uses the id as an index: a row
        // inserted in the middle would shift all the later ones. As an example of the counts,
        // IRAPOS has 4 types with 3 optional, so it takes from 1 to 4 arguments. Rows marked SOB
        // leave the types empty, since these depend on the first argument.
        ordenes = {
            Orden(0, "GOTO", CON, 0, {E}),
            Orden(1, ":", PAS, 0, {E}),
            Orden(2, "//", PAS, 0, {C, C, C, C, C}, 5, "( _ _ _ _ _ )"),
            Orden(3, "IF", CON, SOB | EST, {}, 2),
            Orden(4, "ELSE", CON, EST, {E}, 1, NULA),
            Orden(5, "ENDIF", PAS, EST, {}),
            Orden(6, "FOR", CON, VAR | EST, {N, N, C, N, E}, 1, NULA),
            Orden(7, "NEXT", CON, EST, {E}, 1, NULA),
            Orden(8, "WHILE_DO", CON, SOB | EST, {}, 1),
            Orden(9, "END_WHILE_DO", CON, EST, {E}, 1, NULA),
            Orden(10, "DO", PAS, EST, {}),
            Orden(11, "WHILE", CON, SOB | EST, {}, 1),
            Orden(12, "FIN", CON, 0, {}),
            Orden(13, "SETVAR", INM, SOB | VAR, {}),
            Orden(14, "ADDVAR", INM, SOB | VAR, {}),
            Orden(15, "GLOGVAR", INM, SOB | VAR, {}),
            Orden(16, "GLOG", INM, 0, {C}),
            Orden(17, "ACTIVA_FLAGS", INM, 0, {FR}),
            Orden(18, "DESACTIVA_FLAGS", INM, 0, {FR}),
            Orden(19, "BREAKPOINT", INM, 0, {}),
            Orden(20, "LANZAR_SCRIPT", INM, 0, {N, N, M, BO}, 1, "( FALSE )", {{3, mantenerAnt}}),
            Orden(21, "LANZAR_SCRIPT_NOMBRE", INM, 0, {C, C, M, BO}, 1, "( FALSE )", {{3, mantenerAnt}}),
            Orden(22, "SET_ETIQ_RECONTINUAR", INM, 0, {E}),
            Orden(23, "SET_POS_RECONTINUAR", INM, 0, {PP}),
            Orden(24, "QUITA_POS_RECONTINUAR", INM, 0, {}),
            Orden(25, "ACTUALIZAR_POS_RECONTINUAR", INM, 0, {BO}),
            Orden(26, "NOTIFICA_APLICACION", INM, REP, {C, BO}, 1, "( FALSE )", {{1, glog}}),
            Orden(27, "LANZA_EVENTO", INM, REP, {C}),
            Orden(28, "LANZA_WAV_STREAM", INM, REP, {C, C, C}, 1, "( - )"),
            Orden(29, "LANZA_WAV", INM, REP, {C}),
            Orden(30, "LANZA_WAV_POS", INM, REP, {C, P}),
            Orden(31, "LANZA_WAV_BICHO", INM, REP, {C, M}),
            Orden(32, "SET_NO_CONTROLABLE_CHUSMA", INM, REP, {}),
            Orden(33, "SET_EVENTO_INTERRUPCION", INM, REP, {C}),
            Orden(34, "MUERE", INM, REP, {B, C}),
            Orden(35, "ACTIVA_FLAGS_GRUPO", INM, 0, {C}),
            Orden(36, "ESPERAR_TIEMPO", ACC, REP, {N, C}, 1, "( * )"),
            Orden(37, "ESPERAR_INFINITO", ACC, REP, {}),
            Orden(38, "IRAPOS", ACC, REP, {P, EL, BO, BO}, 3, "( NORMAL ANDANDO FALSE )", {{2, correr}, {3, lento}}),
            Orden(39, "IRAPOSP", ACC, REP, {PP, EL, BO, BO}, 3, "( NORMAL ANDANDO FALSE )", {{2, correr}, {3, lento}}),
            Orden(40, "ENGANCHA_POSICION", ACC, 0, {PP}),
            Orden(41, "DISPARA_POS", ACC, REP, {P}),
            Orden(42, "SET_ANGULO", ACC, REP, {ANG, B}, 1, "(-)"),
            Orden(43, "PARAPETARSE_ABAJO", ACC, REP, {}),
            Orden(44, "SET_ESTADO_LOGICO", ACC, REP, {EL}),
            Orden(45, "SET_INSTANTANEO_ESTADO_LOGICO", ACC, REP, {EL}),
            Orden(46, "USA_RUTA", ACC, REP, {C}),
            Orden(47, "SE_FANTASMA", ACC, REP, {}),
            Orden(48, "NOSEAS_FANTASMA", ACC, REP, {}),
            Orden(49, "ASOMA_POR_TRANSFER", ACC, REP, {}),
            Orden(50, "DEJA_DE_ASOMARTE", ACC, REP, {}),
            Orden(51, "SET_EL_VENTANA_ABAJO", ACC, REP, {B}),
            Orden(52, "PON_ANIMSECUENCIA", ACC, REP, {C, BO}, 1, "( FALSE )", {{1, mantener}}),
            Orden(53, "DISPARA_MATA", ACC, REP, {M}),
            Orden(54, "SEGUIR_MAPA_INVASION", ACC, 0, {C, C}),
            Orden(55, "VIGILA_ZONAPOSACT", ACC, REP, {N}, 1, "( -1 )"),
            Orden(56, "TELEPORT", ACC, REP, {P}),
            Orden(57, "SET_INVISIBLE", ACC, REP, {BO}, 1, "( TRUE )"),
            Orden(58, "PONTE_A_ESCANEAR", ACC, REP, {}),
            Orden(59, "DEJA_DE_ESCANEAR", ACC, REP, {}),
            Orden(60, "ESCANEA_POR_DEFECTO", ACC, REP, {BO}, 1, "( TRUE )"),
            Orden(61, "PONTE_EN_MODO_ESPECIAL", ACC, REP, {C, N}, 1, " ( 0 ) "),
            Orden(62, "SET_PERCEPCION_INVASION", ACC, REP, {}),
            Orden(63, "CORTA_ALAMBRADA", ACC, REP, {B}),
            Orden(64, "SET_MODO_HUIDA", ACC, REP, {}),
            Orden(65, "ENGANCHA_POSTE", ACC, REP, {C}),
            Orden(66, "BAJA_DE_POSTE", ACC, REP, {}),
            Orden(67, "SUBE_POSTE", ACC, REP, {}),
            Orden(68, "PONTE_EN_HABITACULO", ACC, REP, {B, N}),
            Orden(69, "TESTEA_SI_CAJABOTELLAS_ESTA_NARCOTIZADA", ACC, REP, {B}),
            Orden(70, "ENTRA_EN_HABITACULO", ACC, REP, {B}),
            Orden(71, "SAL_DEL_HABITACULO", ACC, REP, {}),
            Orden(72, "BEBE_LOGICO", ACC, REP, {}),
            Orden(73, "PON_ANIM_COSTUMBRISTA", ACC, REP, {N, C, N, N, C, N, N, C, C}, 7, "( 1 1 * 1 1 * * )"),
            Orden(74, "EMERGER", ACC, REP, {}),
            Orden(75, "PON_VARIACION_ANDAR", ACC, REP, {C}),
            Orden(76, "QUITA_VARIACION_ANDAR", ACC, REP, {}),
            Orden(77, "SET_CONTROLABLE", ACC, REP, {}),
            Orden(78, "SET_NO_CONTROLABLE", ACC, REP, {}),
            Orden(79, "DESACTIVA_SENTIDOS", ACC, REP, {}),
            Orden(80, "ACTIVA_SENTIDOS", ACC, REP, {}),
            Orden(81, "SE_INUTIL", ACC, REP, {}),
            Orden(82, "FUMAR", ACC, REP, {N}),
            Orden(83, "PON_VARIACION_ANDAR_ALEATORIA", ACC, REP, {C}),
            // Both arguments are optional with no defaults text: the data always gives both.
            Orden(84, "GENERA_NUMERO_ALEATORIO", ACC, REP, {N, N}, 0),
            Orden(85, "PON_ANIMSECUENCIA_ALEATORIA", ACC, REP, {C, BO}, 1, "( FALSE )", {{1, mantener}}),
            Orden(86, "PON_MOVILIDAD_ESPECIAL", ACC, REP, {C}),
            Orden(87, "QUITA_MOVILIDAD_ESPECIAL", ACC, REP, {}),
            Orden(88, "SET_ESTADO_ESPECIAL", ACC, REP, {C}),
            Orden(89, "QUITA_MODO_AGRESIVO", ACC, REP, {}),
            Orden(90, "SELECCIONAR", ACC, REP, {}),
            Orden(91, "ABRIR_DRAMATICA_BICHO", ACC, REP, {B, N, C, N, N}, 3, "( NO_SEGUIR 0 0 )"),
            Orden(92, "ABRIR_DRAMATICA_POS", ACC, REP, {P, ANG, ANG, N}),
            Orden(93, "ABRIR_PUERTA_SECTOR", ACC, REP, {B}),
            Orden(94, "CERRAR_PUERTA_SECTOR", ACC, REP, {B}),
        };
        // Both arguments share one type, so a variable can only be set from a value of its own
        // type. The overloads leave out SOB, which marks the general row, but keep the order's
        // other flags.
        for (int32_t t : {E, C, N, P, PP, B, M, EL, FR, BO, ANG, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
            sobrecargas.push_back(Orden(13, "SETVAR", INM, VAR, {t, t}));
        // Adding is limited to three types: text, number and position.
        for (int32_t t : {C, N, P})
            sobrecargas.push_back(Orden(14, "ADDVAR", INM, VAR, {t, t}));
        // The second argument is text whatever the type of the variable.
        for (int32_t t : {E, C, N, P, PP, B, M, BO, ANG, 11, 12, 13})
            sobrecargas.push_back(Orden(15, "GLOGVAR", INM, VAR, {t, C}));
        // Kept out of the loop because here the second argument is a logical state too, not text.
        sobrecargas.push_back(Orden(15, "GLOGVAR", INM, VAR, {EL, EL}));
        // After the value come two pairs of word and label, one for each branch. The four are
        // optional, so an IF may give only its condition, and the defaults then fill both pairs
        // with NOGOTO and NOELSE and the null label.
        for (int32_t t : {BO, N, PP, B, M})
            sobrecargas.push_back(
                Orden(3, "IF", CON, EST, {t, C, E, C, E}, 4, "( NOGOTO _ETIQUETA_NULA_ NOELSE _ETIQUETA_NULA_ )"));
        // Same five condition types as IF, followed by one optional label.
        for (int32_t t : {BO, N, PP, B, M})
            sobrecargas.push_back(Orden(8, "WHILE_DO", CON, EST, {t, E}, 1, NULA));
        for (int32_t t : {BO, N, PP, B, M})
            sobrecargas.push_back(Orden(11, "WHILE", CON, EST, {t, E}, 1, NULA));
    }
};

// The table is built on the first call and never changes afterwards. The pointers handed out by
// the three searches below therefore stay valid for as long as the program runs, and callers must
// not free them.
const CTabla& Tabla() {
    static const CTabla t;
    return t;
}

} // namespace

// Compares without regard to case and returns null for a null or unknown word. Only the general
// rows are searched, so for an order like SETVAR the result has no argument types; FindSobrecarga
// gives those.
const CDescOrdenScript* FindOrden(const char* palabra) {
    for (const D& d : Tabla().ordenes)
        if (palabra && strcasecmp(d.palabra, palabra) == 0) return &d;
    return nullptr;
}

// Direct access by position, with null outside the table: 94 gives CERRAR_PUERTA_SECTOR, 95 gives
// null.
const CDescOrdenScript* GetOrden(int32_t id) {
    return id >= 0 && id < int32_t(Tabla().ordenes.size()) ? &Tabla().ordenes[size_t(id)] : nullptr;
}

// Chooses the signature by the type of the first argument and by how many were given, that first
// one included. IF has 5 with 4 optional, so dados may be 1 to 5; SETVAR has 2 with none optional,
// so only 2 will do. An order without overloads finds no row with its id and gives null, even
// though its own row is valid.
const CDescOrdenScript* FindSobrecarga(const CDescOrdenScript* desc, int32_t tipoPrimero, int32_t dados) {
    if (!desc) return nullptr;
    for (const D& d : Tabla().sobrecargas)
        if (d.id == desc->id && d.args.tipos[0] == tipoPrimero && dados <= d.args.numArgs &&
            dados >= d.args.numArgs - d.args.numOpcionales)
            return &d;
    return nullptr;
}
