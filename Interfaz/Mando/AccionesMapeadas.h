// What the command interface asks of the input mapper: whether an action is held now, and whether a
// mapped-action event carries an action. The application hands its mapper down; without one no action
// is ever held.
#pragma once

#include "utils/Entrada/CEventoEntrada.h"

#include <cstdint>
#include <string>

class IAccionesMapeadas {
public:
    virtual ~IAccionesMapeadas() = default;
    virtual bool IsAccionActiva(int32_t accion) const = 0;
    virtual bool IsAccionEnEvento(const CEventoEntrada& evento, int32_t accion) const = 0;
    // The index of a mapped action by name; -1 when the mapper has none of that name.
    virtual int32_t FindAccion(const char* /*nombre*/) const { return -1; }
    // The names of the inputs bound to an action, each binding in single quotes, separated by blanks;
    // empty when nothing is bound.
    virtual std::string GetNombresTeclas(int32_t /*accion*/) const { return {}; }
};

// Action numbers of the input mapper the interface tests.
enum EAccionMapeada : int32_t {
    ACCION_CAMARA_LIBRE = 13,
    ACCION_TERMINAL = 14,
    ACCION_OBJETIVOS = 15,
    ACCION_FORZAR_ORDEN = 16,
    ACCION_ANADIR_SELECCION = 17,
    ACCION_MIRAR = 18,
    ACCION_MIRAR2 = 19,
    ACCION_ARRASTRE = 20,
    ACCION_GIRO = 21,
    ACCION_GESTO_IZQUIERDA = 22,
    ACCION_GESTO_DERECHA = 23,
    ACCION_BOTON_GRANADA = 53,
    ACCION_BOTON_ACTIVADOR = 62,
    ACCION_BOTON_TENAZAS = 63,
    ACCION_BOTON_BOMBA_ACT = 67,
    ACCION_BOTON_BOMBA = 68,
    ACCION_BOTON_PISTOLA = 72,
    ACCION_BOTON_RIFLE = 75,
    ACCION_BOTON_CUCHILLO = 80,
    ACCION_BOTON_ATONTAR = 89,
    ACCION_SELECCIONAR = 27,
    ACCION_SIGUIENTE = 164,
    ACCION_ANTERIOR = 165,
    // Store selection group n: 166 + n; recall it: 175 + n (n 0 to 8).
    ACCION_CREAR_GRUPO = 166,
    ACCION_SELECCIONAR_GRUPO = 175,
    ACCION_SELECCIONAR_TODOS = 203,
    ACCION_ANADIR_TODOS = 204,
    ACCION_BOTON_SOLTAR = 206,
    ACCION_BOTON_TREPAR = 207,
    ACCION_BOTON_PEGARSE_PARED = 208,
    ACCION_BOTON_GOLPEAR_PARED = 90,
};
