// The command classes of the line script by family, and the helpers their loaders share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Menus/Secuencias/CSecuenciaBriefing.h"

class CNodoEtiqueta;

enum class ClaseInstr {
    SET_POS,
    SET_ESCENARIO,
    SET_CAMARA,
    SET_ZOOM,
    RUN_JUEGO,
    DRAW_JUEGO,
    SOUND_OFF,
    VOLUMEN_CERO,
    RESTORE_VOLUMEN,
    INVULNERABLE,
    IR_A_PUNTO,
    TRAVELLING,
    GIRA_CAMARA,
    SIGUE_BICHO,
    SONIDO,
    FADE_OUT_MUSICA,
    BMP,
    TEXTO,
    FUNDIDO,
    VIDEO,
    ESPERA,
    STOP,
    FORMATO,
    ESPERA_MENSAJE,
    ESPERA_EVENTO,
    LANZA_EVENTO,
    PRECARGA_VIDEO,
    SALTO_SI,
    SALTO,
    SALTO_ESC,
    QUITAR_CARA,
    ENMUDECE_MUSICA,
    CURSOR_OFF,
};

// Each family makes its own classes and answers null for the others.
std::unique_ptr<CInstruccionSecuencia> CreaInstrFlujo(ClaseInstr clase);
std::unique_ptr<CInstruccionSecuencia> CreaInstrSonido(ClaseInstr clase);
std::unique_ptr<CInstruccionSecuencia> CreaInstrPantalla(ClaseInstr clase);
std::unique_ptr<CInstruccionSecuencia> CreaInstrVisor(ClaseInstr clase);

// A text sub-key cut to the script's bound of 255 characters; empty when absent.
std::string CadenaSecuencia(const CNodoEtiqueta* parametros, const char* clave);
// A sub-key that is a list of exactly n numbers: true and the values; false leaves them alone.
bool ListaEnteros(const CNodoEtiqueta* parametros, const char* clave, int32_t* valores, int32_t n);
bool ListaFloats(const CNodoEtiqueta* parametros, const char* clave, float* valores, int32_t n);
