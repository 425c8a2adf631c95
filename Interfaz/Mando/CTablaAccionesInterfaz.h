// The game-wide keyboard commands of a running mission: a fixed table that binds input-mapper actions
// to handlers with two parameters. The mission hands every mapped-action event to it after the command
// interface has taken the event; several records may run for one event.
#pragma once

#include <cstdint>

struct CEventoEntrada;
class CSupraInterfaz;

// What the handlers act on; the running mission's form is `GetDestinoMision`. An operation the game
// does not have yet answers with a trace line.
class IDestinoAccionesInterfaz {
public:
    virtual ~IDestinoAccionesInterfaz() = default;
    virtual bool IsPartidaRed() const { return false; }
    virtual CSupraInterfaz* GetInterfaz() = 0;
    // The world viewer's layout, -1 without a viewer.
    virtual int32_t GetFormato() const = 0;
    virtual void SetFormato(int32_t formato) = 0;
    // Commands whose subsystem answers on its own: quick save and load, menu, pause, help, full screen,
    // cameras, chat and the statistics panel, by the record's command number.
    virtual void Comando(int32_t comando, int32_t p1) = 0;
};

class CTablaAccionesInterfaz {
public:
    using Manejador = void (*)(IDestinoAccionesInterfaz& destino, int32_t p1, int32_t p2);
    struct CRegistro {
        int32_t accion;
        Manejador manejador;
        int32_t p1, p2;
    };
    static constexpr int32_t NUM_REGISTROS = 39;
    // Commands handed to the destination as they are.
    enum EComando : int32_t {
        CMD_QUICK_SAVE = 1,
        CMD_QUICK_LOAD,
        CMD_MENU,
        CMD_PAUSA,
        CMD_AYUDA,
        CMD_PANTALLA_COMPLETA,
        CMD_CAMARA_SIGUIENTE,
        CMD_CAMARA_ANTERIOR,
        CMD_CHAT,
        CMD_ESTADISTICAS,
    };

    static const CRegistro* GetRegistros();
    // Runs, in table order, every record whose action the event carries (as the interface's mapper
    // reads it). True when at least one ran.
    static bool Dispatch(const CEventoEntrada& evento, IDestinoAccionesInterfaz& destino);
};

// The running mission as the table's destination.
IDestinoAccionesInterfaz& GetDestinoMision();
