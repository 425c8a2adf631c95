// What the world views and the window system read of the application's input state: held mapped
// actions, the mouse, the keyboard focus, playback and the mouse capture; and the one screen the
// world itself asks for, an examined object's picture. The application hands its
// answers down at start-up; without them nothing is held, the mouse is outside and nobody has focus.
#pragma once

#include <cstdint>

struct CRegistro32;

class IEntradaAplicacion {
public:
    virtual ~IEntradaAplicacion() = default;
    // Whether the mapped action of that number is held this frame.
    virtual bool IsAccionActiva(int32_t /*accion*/) const { return false; }
    // The mouse in screen pixels; false when it is outside the main window.
    virtual bool GetRaton(int32_t* x, int32_t* y) const {
        *x = *y = 0;
        return false;
    }
    // The main window holds the keyboard focus.
    virtual bool IsFoco() const { return false; }
    // The input dispatcher is playing a recording back.
    virtual bool IsReproduccion() const { return false; }
    virtual void SetCapturaRaton(bool /*captura*/) {}
    // A line for the trace of the input recording being made (nothing when none is traced).
    virtual void AddTextoGrabacion(const char* /*texto*/) {}
    // The game pad's state of this frame; false (and nothing written) without a pad reader.
    virtual bool GetEstadoMando(CRegistro32* /*estado*/) const { return false; }
    // An examined object's picture file, shown full screen until the player goes back to the game.
    virtual void ShowImagenObjeto(const char* /*fichero*/) {}
};

inline IEntradaAplicacion*& EntradaAplicacionInstalada() {
    static IEntradaAplicacion* instalada = nullptr;
    return instalada;
}
// Never null: the idle answers when none is installed.
inline IEntradaAplicacion& GetEntradaAplicacion() {
    static IEntradaAplicacion nada;
    IEntradaAplicacion* e = EntradaAplicacionInstalada();
    return e ? *e : nada;
}
// Null puts the idle answers back.
inline void SetEntradaAplicacion(IEntradaAplicacion* entrada) {
    EntradaAplicacionInstalada() = entrada;
}
