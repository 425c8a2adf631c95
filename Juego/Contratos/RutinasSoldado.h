// What an enemy soldier who ends a state asks of the subsystems that give him a routine besides his
// post: the squad that commands him and his group script, and the seat a reviving soldier belongs to.
// The squads answer them (Juego/Intendencia/Escuadras/); a test may put its own answers in place.
#pragma once

#include <cstdint>

class CBicho;
class CSector;
struct CRegistroEstimulo;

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
    // A report to his squad (1 lost, 2 leaves the formation, 3 rejoins, 7 who shot him, 10 an enemy
    // seen); the stimulus may be null. Nothing outside a squad.
    virtual void AvisaEscuadra(CBicho* /*soldado*/, int32_t /*tipo*/, const CRegistroEstimulo* /*estimulo*/) {}
    // A report of what he perceives, to a squad that is under way (4 an enemy unit, 5 a point, 6 a loud
    // noise's point, 8 a find, 11 a noise's point), with the report's point (null: none).
    virtual void AvisaPercepcionEscuadra(CBicho* /*soldado*/, int32_t /*tipo*/, const CRegistroEstimulo& /*estimulo*/,
                                         const float* /*pos*/, CSector* /*sector*/) {}
    // The two are soldiers of one squad.
    virtual bool IsMismaEscuadra(const CBicho* /*a*/, const CBicho* /*b*/) const { return false; }
    // His tick: a member free to answer takes up the order his squad wrote for him.
    virtual void AtiendeEscuadra(CBicho* /*soldado*/) {}
    // The step of the squad routine (mode 20) and what leaving it undoes.
    virtual void UpdateRutinaEscuadra(CBicho* /*soldado*/) {}
    virtual void ExitRutinaEscuadra(CBicho* /*soldado*/) {}
};

CRutinasSoldado& GetRutinasSoldado();
// Puts another implementation in place; null puts the stand-in back.
void SetRutinasSoldado(CRutinasSoldado* rutinas);
