// The network statistics panel as the mission sees it: the companion made with every mission, which
// holds the panel and its pictures (a mission without them runs without it), and the players'
// information screen that the mission shows on request, which reads the network game's settings and
// players into the panel's layout, draws it and hands it the key that closes it.
#pragma once

#include "Interfaz/ControlTerminal/CPanelInfoMultiplayer.h"
#include "Juego/Contratos/InterfazMando.h"

class IAccionesMapeadas;

class CInfoMultijugador : public IInfoMultijugador {
public:
    CInfoMultijugador();
    ~CInfoMultijugador() override;
    int Init() override;
    void Free() override;
    bool IsInicializado() const override { return m_panel.IsInicializada(); }
    const CPanelInfoMultiplayer& GetPanel() const { return m_panel; }

    // The running mission's companion (null when none).
    static CInfoMultijugador* GetActual();
    // Where the closing key is read (the application's input mapper).
    static void SetAcciones(const IAccionesMapeadas* acciones);
    static const IAccionesMapeadas* GetAcciones();
    // The panel's description of the running network game: its settings and the session's players,
    // each with the side of his units and his two counters.
    static CPanelInfoMultiplayer::CPartida GetPartida();

private:
    CPanelInfoMultiplayer m_panel;
};

class CPantallaInfoJugadores : public IPantallaInfoJugadores {
public:
    bool IsActiva() const override;
    void Update() override {}
    // Draws on the surface and reads the event the mission hands its overlays meanwhile.
    void Draw() override;
    void OnAccion(int32_t codigo) override;
};
