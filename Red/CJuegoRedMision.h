// The running mission as the network game sees it: its tick and order queue, the world's checksum
// and debug hashes, and the application's save, load, restart and end of game.
#pragma once

#include "Red/IJuegoRed.h"

#include <functional>

class CJuegoRedMision : public IJuegoRed {
public:
    bool HayMision() override;
    int32_t GetTicks() override;
    CEstadoTraza GetEstadoTraza() override;
    void Tick(bool mundo) override;
    int32_t TomaOrdenes(std::vector<uint8_t>* bytes) override;
    void EjecutaOrdenes(const uint8_t* bytes, uint32_t tam, int32_t n, int32_t jugador) override;
    uint32_t GetCrcMundo() override;
    uint32_t GetHashSubsistema(int32_t subsistema) override;
    uint32_t GetCrcDatos() override;
    bool ConsumeTurnoEspera() override { return consumeTurno ? consumeTurno() : true; }
    int32_t SavePartida(const char* fichero) override { return save ? save(fichero) : 1; }
    int32_t LoadPartida(const char* fichero) override { return load ? load(fichero) : 1; }
    void RestartMision() override {
        if (restart) restart();
    }
    void TerminaPartida() override {
        if (termina) termina();
    }

    bool IsSecuencia() override { return secuencia.actual && secuencia.actual(); }
    bool StepSecuencia() override { return !secuencia.step || secuencia.step(); }
    void SalirDeBriefing() override {
        if (secuencia.salir) secuencia.salir();
    }
    void FinWave() override {
        if (secuencia.finWave) secuencia.finWave();
    }

    // The application's answers.
    std::function<int32_t(const char*)> save, load;
    struct {
        std::function<bool()> actual, step;
        std::function<void()> salir, finWave;
    } secuencia;
    std::function<void()> restart, termina;
    std::function<bool()> consumeTurno;
    // Hooks around each world tick (the application's quick save and hash trace, a test's scripted player).
    std::function<void()> antesDeTick, trasTick;
};

// The turn checksum of a world: the position and angle (16 bytes) of every active command entity's lead
// creature (zeros for one without members), then of every entity whose status lacks bit 0x10; CRC-32
// of the records.
uint32_t CalculaCrcMundo();
