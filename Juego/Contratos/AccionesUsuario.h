// The family of the player units' user actions, which the registry makes by class name; the
// player-action subsystem builds them.
#pragma once

class CAccionUsuario {
public:
    virtual ~CAccionUsuario() = default;
};
