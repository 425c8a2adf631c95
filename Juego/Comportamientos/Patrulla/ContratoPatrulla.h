// The two sides of a patrol and its soldiers: what the patrol asks of a soldier's behaviour, and what
// the soldier asks of and reports to its patrol. The patrol entity and the patrol soldier's behaviour
// each implement one side.
#pragma once

#include "Juego/Comportamientos/Patrulla/COrdenSoldado.h"

#include <cstdint>

class CBicho;
class CSector;
struct CRuido;
class CPatrullaSoldados;

// One entry of a soldier's seen-creature or perceived-object list, as it reaches the patrol.
struct CEntradaPercibida {
    CBicho* bicho = nullptr;
    float pos[3] = {};
    CSector* sector = nullptr;
    uint8_t tipo = 0;
};

class CSoldadoPatrulla {
public:
    // Bits of the order status word.
    enum : uint32_t { ORDEN_HECHA = 2, ORDEN_FALLIDA = 4, OCUPADO = 8, OBJETIVO_CAMBIADO = 0x40 };
    // Look modes the patrol gives for each of its states (0 nothing .. 11 look longer at the stimulus).
    enum : int32_t { NUM_MODOS_MIRAR = 12 };

    virtual ~CSoldadoPatrulla() = default;
    // Taken unless it equals the running order (COrdenSoldado::IsIgual) and that order is neither done
    // nor failed.
    virtual void SetOrden(const COrdenSoldado& orden) = 0;
    virtual const COrdenSoldado& GetOrden() const = 0;
    virtual uint32_t GetEstadoOrden() const = 0;
    virtual void SetModoMirar(int32_t modo) = 0;
    // At creation and after a saved game is loaded; null unbinds.
    virtual void SetPatrulla(CPatrullaSoldados* patrulla) = 0;
    // Once, when the patrol makes the soldier: the binding and what his uniform brings him. 0, or the
    // error of the uniform's object.
    virtual int32_t AlistaEnPatrulla(CPatrullaSoldados* patrulla) {
        SetPatrulla(patrulla);
        return 0;
    }
    virtual bool PercibeEstimulo(const CRegistroEstimulo& estimulo) const = 0;
    // The object of a running kind-6 order; null otherwise.
    virtual CBicho* GetObjetoOrden() const = 0;
    // A running kind 19, 21, 22, 23 or 32 order whose creature is still a target.
    virtual bool TieneObjetivoVivo() const = 0;
    virtual bool PuedeCoger(CBicho* objeto) const = 0;
};

class CPatrullaSoldados {
public:
    virtual ~CPatrullaSoldados() = default;
    // A soldier's senses, each tick: its seen creatures, perceived objects and heard noises.
    virtual void PercibirListas(CBicho* soldado, const CEntradaPercibida* vistos, int32_t numVistos,
                                const CEntradaPercibida* objetos, int32_t numObjetos,
                                const CRuido* const* ruidos, int32_t numRuidos) = 0;
    virtual void PercibirEstimulo(const CRegistroEstimulo& estimulo) = 0;
    // The soldier leaves its column; `quitaAlerta` also clears its alerted bit.
    virtual void OnMiembroBaja(CBicho* soldado, bool quitaAlerta) = 0;
    // A player's unit that walked in the column leaves it: the column closes up, the patrol's state stays.
    virtual void QuitarMiembro(CBicho* miembro) = 0;
    virtual void InsertarMiembro(CBicho* soldado) = 0;
    virtual void IncorporarMiembro(CBicho* soldado) = 0;
    virtual void IncorporarMiembroAlerta(CBicho* soldado) = 0;
    virtual bool IsRetaguardia(const CBicho* soldado) const = 0;
    virtual float GetEspaciado(float longitud) const = 0;
    // The path clearance the column's head asks with his walks, so the path fits the whole column.
    virtual int32_t GetHolguraCamino() const { return 0; }
    virtual const char* GetAnimMiembro(const CBicho* soldado) const = 0;
    virtual const char* GetAspectoMiembro(const CBicho* soldado) const = 0;
    // The flag word of the patrol's state, which each soldier copies into its creature every tick.
    virtual uint32_t GetFlagsEstado() const = 0;
    // The reaction target the look mode 4 looks at.
    virtual const float* GetPosDestino() const = 0;
    // The creature at the column's head (null without one): the soldiers march in step with him and
    // run back to him.
    virtual CBicho* GetLider() const { return nullptr; }
    // The patrol soldier nearest to a stimulus, where a chase that cannot start goes instead; null
    // when there is none.
    virtual CBicho* GetMiembroCercano(const CRegistroEstimulo& /*estimulo*/) const { return nullptr; }
};

// The patrol side of a member creature's behaviour; null when the creature is no patrol soldier.
CSoldadoPatrulla* GetSoldadoPatrulla(CBicho* bicho);
