// Watching start-up and tear-down from outside: each step reports its name in order, so the fixed
// order of both can be checked, and an initialisation can be made to fail.
#pragma once

class IObservadorArranque {
public:
    virtual ~IObservadorArranque() = default;
    // A manager created, or a start-up service run, in start-up order.
    virtual void OnCreado(const char* /*paso*/) {}
    // A manager destroyed, or a tear-down service run, in tear-down order.
    virtual void OnDestruido(const char* /*paso*/) {}
    // Asked before an initialisation whose result counts for start-up: a non-zero answer stands
    // for that initialisation's result.
    virtual int OnInit(const char* /*paso*/) { return 0; }
    // One frame of the main loop ran.
    virtual void OnFotograma() {}
};

// nullptr removes the observer.
void SetObservadorArranque(IObservadorArranque* observador);
IObservadorArranque* GetObservadorArranque();
