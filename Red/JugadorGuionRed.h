// Test tools of the two-process network harness: a scripted player that walks this machine's unit to
// a new point now and then through the mission's order queue, as the command interface would; and a
// perturbation that moves one unit on this machine only, so the desync check has something to find.
#pragma once

#include <cstdint>

class CJugadorGuionRed {
public:
    // The unit is the world's controllable unit at the local player's slot; the seed makes each
    // machine's choices its own.
    void Activa(uint32_t semilla, int32_t cada) {
        m_activo = true;
        m_estado = semilla;
        m_cada = cada > 0 ? cada : 40;
    }
    void SetPerturbacion(int32_t tick) { m_tickPerturba = tick; }
    // The control requests of the harness: the joining machine asks for a save at tick 300, the host
    // for a load at tick 600 and a pause at tick 900, which it ends 50 frames later.
    void SetPeticiones(bool host) {
        m_peticiones = true;
        m_host = host;
    }
    // The save of a game while a network player's unit falls: the joining machine asks for it as soon as
    // a unit is marked down, the host for its load 100 ticks after the fall.
    void SetGuardaAlCaer(bool host) {
        m_guardaAlCaer = true;
        m_host = host;
    }
    // A fight for the harness's network victory: the host's unit draws its pistol and shoots the other
    // player's unit until it falls, then walks up to the sentry and shoots him until he falls.
    void SetAtaque(bool host) {
        m_ataque = true;
        m_host = host;
    }
    // After each world tick.
    void TrasTick();
    // Once per frame of the network game.
    void Frame();

private:
    void GuardaAlCaer(int32_t tick);
    void Ataca(int32_t tick);
    bool m_ataque = false, m_desenfundada = false;

    bool m_activo = false;
    uint32_t m_estado = 0;
    int32_t m_cada = 40;
    int32_t m_tickPerturba = -1;
    bool m_peticiones = false, m_host = false;
    int32_t m_framesPausa = 0;
    bool m_cargada = false, m_pausada = false;
    bool m_guardaAlCaer = false, m_guardada = false;
    int32_t m_tickCaida = -1;
};

CJugadorGuionRed& GetJugadorGuionRed();
