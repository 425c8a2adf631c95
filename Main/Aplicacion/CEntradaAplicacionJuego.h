// The application's input state as the world views and the window system read it.
#pragma once

#include "Juego/Contratos/EntradaAplicacion.h"

class CEntradaAplicacionJuego : public IEntradaAplicacion {
public:
    bool IsAccionActiva(int32_t accion) const override;
    bool GetRaton(int32_t* x, int32_t* y) const override;
    bool IsFoco() const override;
    bool IsReproduccion() const override;
    void SetCapturaRaton(bool captura) override;
    void AddTextoGrabacion(const char* texto) override;
    bool GetEstadoMando(CRegistro32* estado) const override;
    void ShowImagenObjeto(const char* fichero) override;
};

// Installs the application's answers for the game (once; later calls change nothing).
void InstalaEntradaAplicacion();
// The mapper reads the held keys and buttons of the input dispatcher; the game screen copies them each frame,
// the keys only when `teclas` (not while the network game's chat line takes them).
void CopiaEstadoEntrada(bool teclas = true);
