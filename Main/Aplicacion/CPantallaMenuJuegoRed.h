// The network in-game menu screen (screen 5): the mission under a grey veil with the network in-game
// menu and the option windows over it. The network game's turns go on every frame underneath, so the
// other players' game never waits for this one's menu.
#pragma once

#include "Main/Aplicacion/CPantallaVentanas.h"

class CPantallaMenuJuegoRed : public CPantallaVentanas {
public:
    static constexpr int32_t kContexto = 4;

    CPantallaMenuJuegoRed() : CPantallaVentanas(kContexto, 2) {}
    ~CPantallaMenuJuegoRed() override;

    int Init();
    void Free();
    void Update() override;
    void Draw(CSuperficieDibujo* superficie) override;
    void Enter() override;
    void Leave() override { SalirVentanas(); }

    void VolverAlJuego() override;
    void VolverVentana() override { AbrirVentanaJuego(VJ_MENU); }
    void AbrirVentanaJuego(int32_t cual) override;
    void SetCursorDibujado(bool dibujado) override;
    void RecargaTeclas() override;
    void AbandonarPartida() override;
    void ReiniciarRed() override;
    bool IsAnfitrion() const override;

    CVentanaMenu* GetVentana(int32_t cual) const {
        return cual >= 0 && cual < NUM_VJ ? m_ventanas[cual] : nullptr;
    }

protected:
    int32_t GetPagina(const CVentanaMenu* ventana) const override;

private:
    // The in-game menu and the option windows; a network game has no save or load windows.
    CVentanaMenu* m_ventanas[NUM_VJ] = {};
};
