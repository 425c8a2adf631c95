// Test fixture: the world and view the sound tests hand down, each question answered by the lambda a
// test sets, else by the plain default.
#pragma once

#include "Sonido/EnlacesMundoSonido.h"

#include <functional>

// Lets a test answer the sound code's questions about the world and the view one at a time. The
// test puts a lambda in a hook through GanchosPrueba, which also registers the single static test
// world as both interfaces; each override then calls its hook if set, or the interface's own
// default. QuitaGanchosPrueba ends the arrangement, and has to run before anything a lambda
// captured by reference is gone.
struct GanchosSonido {
    std::function<bool(const CCamaraOyente&, const float*, float*)> ProyectaPunto;
    std::function<int32_t(int32_t)> GetEscenarioAnfitrion;
    std::function<bool(int32_t)> IsEscenario3D;
    std::function<bool()> IsVisorMundo;
    std::function<CGestorSonidosFisicos*()> GetGestorSonidos;
    std::function<int32_t()> GetTickMundo;
    std::function<int32_t(const char*)> GetNumEscenario;
    std::function<int32_t()> GetEscenarioActivo;
    std::function<int32_t()> GetNumEscenarios;
    std::function<bool(int32_t, CMusicaEscenario*)> GetMusicaEscenario;
    std::function<float(const float*)> GetDistanciaCentroVista;
};

class EnlacesSonidoPrueba : public IMundoSonido, public IVistaSonido {
public:
    GanchosSonido ganchos;

    bool ProyectaPunto(const CCamaraOyente& c, const float p[3], float s[2]) const override {
        // An empty std::function tests false, and calling it would throw, hence the check. The
        // qualified name calls the base version directly; a plain call would come back here
        // without end.
        return ganchos.ProyectaPunto ? ganchos.ProyectaPunto(c, p, s) : IMundoSonido::ProyectaPunto(c, p, s);
    }
    int32_t GetEscenarioAnfitrion(int32_t e) const override {
        return ganchos.GetEscenarioAnfitrion ? ganchos.GetEscenarioAnfitrion(e)
                                             : IMundoSonido::GetEscenarioAnfitrion(e);
    }
    bool IsEscenario3D(int32_t e) const override {
        return ganchos.IsEscenario3D ? ganchos.IsEscenario3D(e) : IMundoSonido::IsEscenario3D(e);
    }
    CGestorSonidosFisicos* GetGestorSonidos() const override {
        return ganchos.GetGestorSonidos ? ganchos.GetGestorSonidos() : IMundoSonido::GetGestorSonidos();
    }
    int32_t GetTickMundo() const override {
        return ganchos.GetTickMundo ? ganchos.GetTickMundo() : IMundoSonido::GetTickMundo();
    }
    int32_t GetNumEscenario(const char* n) const override {
        return ganchos.GetNumEscenario ? ganchos.GetNumEscenario(n) : IMundoSonido::GetNumEscenario(n);
    }
    int32_t GetNumEscenarios() const override {
        return ganchos.GetNumEscenarios ? ganchos.GetNumEscenarios() : IMundoSonido::GetNumEscenarios();
    }
    bool GetMusicaEscenario(int32_t e, CMusicaEscenario* m) const override {
        // The hook gets the caller's own m, so a lambda that returns true has to fill it itself.
        return ganchos.GetMusicaEscenario ? ganchos.GetMusicaEscenario(e, m)
                                          : IMundoSonido::GetMusicaEscenario(e, m);
    }
    bool IsVisorMundo() const override {
        return ganchos.IsVisorMundo ? ganchos.IsVisorMundo() : IVistaSonido::IsVisorMundo();
    }
    int32_t GetEscenarioActivo() const override {
        return ganchos.GetEscenarioActivo ? ganchos.GetEscenarioActivo() : IVistaSonido::GetEscenarioActivo();
    }
    float GetDistanciaCentroVista(const float p[3]) const override {
        return ganchos.GetDistanciaCentroVista ? ganchos.GetDistanciaCentroVista(p)
                                               : IVistaSonido::GetDistanciaCentroVista(p);
    }
};

// The hooks of the one test world, handed down on first use.
inline GanchosSonido& GanchosPrueba() {
    // One object for the whole program, so hooks set in one test last into the next unless they
    // are removed.
    static EnlacesSonidoPrueba enlaces;
    // Registration is repeated on every call, so the first use after QuitaGanchosPrueba installs
    // the world again. A reference kept from before doesn't do that: setting a hook through it
    // leaves the world unregistered.
    SetMundoSonido(&enlaces);
    SetVistaSonido(&enlaces);
    return enlaces.ganchos;
}

// Every hook back to its default, and the test world taken back.
inline void QuitaGanchosPrueba() {
    // This has to come first, since GanchosPrueba registers the world again as it hands out the
    // hooks; after the two null calls it would undo them. Assigning the empty struct also destroys
    // the lambdas with their captures.
    GanchosPrueba() = {};
    SetMundoSonido(nullptr);
    SetVistaSonido(nullptr);
}
