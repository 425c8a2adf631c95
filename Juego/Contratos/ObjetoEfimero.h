// A short-lived object of the world (a splash where something meets the water): the world steps it
// once a tick and deletes it in the tick it says it has finished.
#pragma once

class IObjetoEfimero {
public:
    virtual ~IObjetoEfimero() = default;
    virtual void Update() = 0;
    virtual bool IsAcabado() const = 0;
};
