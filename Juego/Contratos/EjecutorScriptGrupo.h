// What a scripted player unit needs of the group-script executor: a script bound to one unit that a
// group launches and ends, hands out one order at a time, steps on when told, takes events, and saves
// its frames and tail. The script groups build it over their member-script runner.
#pragma once

#include "Juego/Contratos/ScriptMiembro.h"

#include <cstdint>
#include <memory>

class CBicho;
class CSector;
class CFlujoGrabacion;

class CEjecutorScriptGrupo {
public:
    virtual ~CEjecutorScriptGrupo() = default;
    virtual int32_t Init() = 0;
    virtual void Free() = 0;
    // 0 when the unit takes the script.
    virtual int32_t SetBicho(CBicho* bicho) = 0;
    // A group's launch request (message 93) and the end of the script (message 96); the status the
    // group reads goes to `estado`.
    virtual void Start(CLanzamientoScript& lanzamiento, CEstadoEjecutor* estado) = 0;
    virtual void Stop(CEstadoEjecutor* estado) = 0;
    // The status the group reads, as the owner keeps its copy (a loaded game copies it back).
    virtual void GetEstado(CEstadoEjecutor* estado) const = 0;
    // The running script's name; null without one.
    virtual const char* GetScript() const = 0;
    // The current order's keyword, for the trace; "" without one.
    virtual const char* GetNombreOrden() const = 0;
    // An event from an entity; the event record keeps the script positions it concerns.
    virtual void Evento(CBicho* entidad, int32_t* registroEvento) = 0;
    virtual void Step(int32_t* registroEvento) = 0;
    virtual bool IsTerminado() const = 0;
    // The current order; null when there is none.
    virtual const COrdenScript* GetOrden() const = 0;
    // Its 48-byte header, three references and a counter, its frames and its tail; 0 on success.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) = 0;
};

std::unique_ptr<CEjecutorScriptGrupo> CreaEjecutorScriptGrupo();
