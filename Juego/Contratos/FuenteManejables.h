// What the command interface reads of the player's units: the player-unit record's words and the
// unit-interaction tests that the player-unit subsystem owns. The interface asks through this one
// interface, which the player units' behaviour answers.
#pragma once

#include <cstdint>

class CBicho;

// The player-unit record's words the interface and its tools read.
struct CEstadoManejable {
    // State bits: 0 out of action, 7 an order runs, 12 aiming through a transfer, 8-11 and 31 leaning
    // out, 18 hiding.
    uint32_t estado = 0;
    // Ability bits: 2 swims.
    uint32_t habilidades = 0;
    // Situation bits: 17 leaning out.
    uint32_t situacion = 0;
    // Flags of the record: 0x40 keeps the unit quiet when it is selected.
    uint32_t flags = 0;
    // The hiding place while state bit 18 is set.
    CBicho* escondite = nullptr;
};

class IFuenteManejables {
public:
    virtual ~IFuenteManejables() = default;
    // False when the unit has no player-unit record.
    virtual bool GetEstado(const CBicho* bicho, CEstadoManejable* estado) = 0;
    // The selectable bit: a unit the player may command.
    virtual bool IsSeleccionable(const CBicho* bicho) = 0;
    // The hand tool's test: a click on the entity gives the unit an interaction.
    virtual bool CanUsarMano(const CBicho* objetivo, const CBicho* bicho) = 0;
    // The interaction verb of the hand tool for the entity (0 for none), with the run flag.
    virtual int32_t GetVerboInteraccion(const CBicho* objetivo, const CBicho* bicho, bool correr) = 0;
};

// The source in use; never null (the player units' own unless a test sets another).
IFuenteManejables* GetFuenteManejables();
void SetFuenteManejables(IFuenteManejables* fuente);
