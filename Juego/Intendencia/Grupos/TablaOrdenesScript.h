// The member scripts' order table: 95 orders and the 52 overloads of those whose argument types depend
// on their first argument.
#pragma once

#include "Juego/Intendencia/Grupos/VariablesScript.h"

#include <cstdint>

// One row of the table, for a general order or for one overload. An overload has the same id and
// palabra as its order and differs in args.
struct CDescOrdenScript {
    enum Clase : int32_t { PASIVA = 0, CONTROL = 1, INMEDIATA = 2, ACCION = 3 };
    int32_t id = 0;
    // Not owned: it points to a literal in the table.
    const char* palabra = "";
    int32_t clase = PASIVA;
    // Used as booleans. When sobrecargada is set, args has no types, and they must be taken from
    // FindSobrecarga.
    uint8_t sobrecargada = 0, variablePrimero = 0, repetirAlVolver = 0, estructura = 0;
    CDescArgumentos args;
};

// Each value is the position of the order's row in the table, so both must change together. Not
// every row has a name here: 41 and 43, for instance, are reached only by word or by number.
enum IdOrdenScript : int32_t {
    OS_GOTO = 0, OS_ETIQUETA = 1, OS_COMENTARIO = 2, OS_IF = 3, OS_ELSE = 4, OS_ENDIF = 5, OS_FOR = 6,
    OS_NEXT = 7, OS_WHILE_DO = 8, OS_END_WHILE_DO = 9, OS_DO = 10, OS_WHILE = 11, OS_FIN = 12, OS_SETVAR = 13,
    OS_ADDVAR = 14, OS_GLOGVAR = 15, OS_GLOG = 16, OS_ACTIVA_FLAGS = 17, OS_DESACTIVA_FLAGS = 18,
    OS_BREAKPOINT = 19, OS_LANZAR_SCRIPT = 20, OS_LANZAR_SCRIPT_NOMBRE = 21, OS_SET_ETIQ_RECONTINUAR = 22,
    OS_SET_POS_RECONTINUAR = 23, OS_QUITA_POS_RECONTINUAR = 24, OS_ACTUALIZAR_POS_RECONTINUAR = 25,
    OS_NOTIFICA_APLICACION = 26, OS_LANZA_EVENTO = 27, OS_LANZA_WAV_STREAM = 28, OS_LANZA_WAV = 29,
    OS_LANZA_WAV_POS = 30, OS_LANZA_WAV_BICHO = 31, OS_SET_NO_CONTROLABLE_CHUSMA = 32,
    OS_SET_EVENTO_INTERRUPCION = 33, OS_MUERE = 34, OS_ACTIVA_FLAGS_GRUPO = 35, OS_ESPERAR_TIEMPO = 36,
    OS_ESPERAR_INFINITO = 37, OS_IRAPOS = 38, OS_IRAPOSP = 39, OS_ENGANCHA_POSICION = 40, OS_SET_ANGULO = 42,
    OS_SET_ESTADO_LOGICO = 44, OS_SET_INSTANTANEO_ESTADO_LOGICO = 45, OS_USA_RUTA = 46, OS_SE_FANTASMA = 47,
    OS_NOSEAS_FANTASMA = 48, OS_PON_ANIMSECUENCIA = 52, OS_PONTE_EN_MODO_ESPECIAL = 61, OS_TELEPORT = 56, OS_SET_INVISIBLE = 57,
    OS_ENGANCHA_POSTE = 65, OS_BAJA_DE_POSTE = 66, OS_SUBE_POSTE = 67, OS_ENTRA_EN_HABITACULO = 70,
    OS_SAL_DEL_HABITACULO = 71, OS_SET_CONTROLABLE = 77, OS_SET_NO_CONTROLABLE = 78, OS_PON_ANIMSECUENCIA_ALEATORIA = 85, OS_SET_ESTADO_ESPECIAL = 88,
    OS_QUITA_MODO_AGRESIVO = 89, OS_SELECCIONAR = 90,
    OS_ABRIR_DRAMATICA_BICHO = 91,
};

// These two counts are written by hand and must follow any row added or removed. The overloads are
// 21 of SETVAR, 3 of ADDVAR, 13 of GLOGVAR and 5 each of IF, WHILE_DO and WHILE.
constexpr int32_t NUM_ORDENES_SCRIPT = 95;
constexpr int32_t NUM_SOBRECARGAS_SCRIPT = 52;

const CDescOrdenScript* FindOrden(const char* palabra);
const CDescOrdenScript* GetOrden(int32_t id);
const CDescOrdenScript* FindSobrecarga(const CDescOrdenScript* desc, int32_t tipoPrimero, int32_t dados);
