// What the network game asks of the running game: the mission's tick and its order queue, the
// checksums of the world, saving, loading and restarting, and leaving the game. The running program
// answers through CJuegoRedMision; the tests answer with a small simulation of their own.
#pragma once

#include <cstdint>
#include <vector>

class IJuegoRed {
public:
    // The subsystems a debug checksum names.
    enum ESubsistema : int32_t { SUB_UNIDADES = 0, SUB_GENERADORES = 1, SUB_GUION = 2, NUM_SUBSISTEMAS = 3 };

    virtual ~IJuegoRed() = default;
    virtual bool HayMision() = 0;
    virtual int32_t GetTicks() = 0;
    // One mission tick; the world advances only when asked (else the interface alone stays live).
    virtual void Tick(bool mundo) = 0;
    // The local orders given since the last call, as their byte messages one after another; the count.
    virtual int32_t TomaOrdenes(std::vector<uint8_t>* bytes) = 0;
    // Decodes and delivers n orders of one player from the bytes, in their order; an order to a unit
    // that player does not own is refused.
    virtual void EjecutaOrdenes(const uint8_t* bytes, uint32_t tam, int32_t n, int32_t jugador) = 0;
    // The checksum of the world's positions after a turn, and the debug hashes of three subsystems.
    virtual uint32_t GetCrcMundo() = 0;
    virtual uint32_t GetHashSubsistema(int32_t subsistema) = 0;
    // The checksum of every data byte this machine's mission load read: machines with different data
    // files give different values.
    virtual uint32_t GetCrcDatos() { return 0; }
    // What the trace's turn-start block tells of the mission: its per-side debug switches (the allies
    // are side 0, the Germans side 1) and how many units the players control.
    struct CEstadoTraza {
        int32_t aliadosInvulnerables = 0, alemanesInvulnerables = 0;
        int32_t aliadosCiegos = 0, alemanesCiegos = 0;
        int32_t controlables = 0;
    };
    virtual CEstadoTraza GetEstadoTraza() { return {}; }
    // The single-step gate of the debug tools: whether a tick may run now.
    virtual bool ConsumeTurnoEspera() { return true; }
    virtual int32_t SavePartida(const char* fichero) = 0;
    virtual int32_t LoadPartida(const char* fichero) = 0;
    virtual void RestartMision() = 0;
    // The game ends: back to the main menu.
    virtual void TerminaPartida() = 0;

    // The network cut-scene screen, which plays its script inside the turns. Whether it is the current
    // screen; its step in a turn, answering whether the world ticks in that turn; a skip every machine
    // carries out in one turn; and the end of a wave every player reached.
    virtual bool IsSecuencia() { return false; }
    virtual bool StepSecuencia() { return true; }
    virtual void SalirDeBriefing() {}
    virtual void FinWave() {}
};
