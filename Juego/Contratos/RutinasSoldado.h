// What an enemy soldier who ends a state asks of the subsystems that give him a routine besides his
// post: the squad that commands him and his group script, and the seat a reviving soldier belongs to.
// Until they are built a stand-in in Juego/Provisionales/ answers that he has none of them and traces
// the squad reports it is asked to carry out; a subsystem that is built replaces one answer, no caller.
#pragma once

#include <cstdint>

class CBicho;

class CRutinasSoldado {
public:
    virtual ~CRutinasSoldado() = default;
    // The soldier belongs to a squad that is under way.
    virtual bool IsEscuadraEnMarcha(const CBicho* soldado) const = 0;
    // Takes the soldier's member record and carries out the report it holds.
    virtual void EjecutaAvisoEscuadra(CBicho* soldado) = 0;
    // The entity of the seat a reviving soldier belongs to; none without one.
    virtual CBicho* GetEntidadAsiento(const CBicho* /*soldado*/) const { return nullptr; }
    virtual bool TieneScript(const CBicho* soldado) const = 0;
};

CRutinasSoldado& GetRutinasSoldado();
// Puts another implementation in place; null puts the stand-in back.
void SetRutinasSoldado(CRutinasSoldado* rutinas);
