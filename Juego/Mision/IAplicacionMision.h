// What the running mission and the player slot ask of the application above them: its requests and
// its state. The application implements it and hands itself to each user; without one every request is
// dropped, as when no application exists.
#pragma once

#include <cstdint>

// The preview picture of a saved game: 133 x 100 RGB565 pixels.
constexpr int32_t kPixelsMiniaturaPartida = 133 * 100;

class IAplicacionMision {
public:
    virtual ~IAplicacionMision() = default;

    // A network game is running.
    virtual bool IsPartidaRed() const = 0;
    // A recorded demo is being shown: its mission's result is the recording's, never the player's.
    virtual bool IsReproduccion() const { return false; }
    // A network game's end: the mission asks the session to end the game, then waits until the session
    // is ready to. Outside a network game the session is always ready and the request does nothing.
    virtual bool IsFinRedListo() { return true; }
    virtual void PideFinRed() {}
    // True when a network turn is due this frame (always, outside a network game).
    virtual bool ConsumeTurnoEspera() = 0;
    // The drawn cursor on or off (the mission draws its own while it loads).
    virtual void SetCursorDibujado(bool dibujado) = 0;

    // Requests run at the start of the next frame, by the application's priorities.
    virtual void PostPeticionMision(int32_t mision, bool preview, bool video) = 0;
    virtual void PostMisionRed(int32_t mision) = 0;
    virtual void PostMisionGrabando(int32_t mision, const char* fichero, uint8_t a, uint8_t b) = 0;
    virtual void PostReproduccion(const char* fichero, const char* carpeta, uint8_t b1, uint8_t b2,
                                  uint8_t b3, uint8_t b4, uint8_t b5) = 0;
    virtual void PostCargaPartida(const char* fichero) = 0;
    virtual void PostGrabaPartida(const char* fichero) = 0;
    // The mission ended: how it is shown (FIN_* of CMision) and its two texts. Without an end screen
    // of its own an application drops it.
    virtual void PostFinMision(int32_t /*forma*/, const char16_t* /*texto1*/, const char16_t* /*texto2*/) {}
    // A loader's progress: its step table (0 a mission file, 1 a saved game, 2 a save), the step and the
    // percent of the step done. Without a loading screen it goes nowhere.
    virtual void SetProgresoCarga(int32_t /*tabla*/, int32_t /*paso*/, int32_t /*porcentaje*/) {}
    // The step of the running loading that the progress of loaders knowing no steps (the scenarios'
    // cameras) advances; -1 for none.
    virtual void SetPasoInformeCarga(int32_t /*paso*/) {}
    // A save's progress screen: shown from the save's start, its steps through SetProgresoCarga with
    // table 2, taken away at its end.
    virtual void StartProgresoGrabacion() {}
    virtual void EndProgresoGrabacion() {}
    // The developer's commands: one of the application's debug switches toggled, and the mission
    // ended as completed (the catalogue's next mission, or the main menu).
    virtual void ToggleSwitch(int /*i*/) {}
    virtual void GoSiguienteMisionOMenu() {}
    // Resume the quick-rolling recording: at its next step the application takes up the recording's
    // last quick save (the recording so far and its saved game) and goes on recording from there.
    virtual void SetPeticionCargaRapida() {}
    // The game screen's preview picture that a save by name carries (133 x 100 RGB565 pixels), taken
    // when the in-game menu opened; null when there is none.
    virtual const uint16_t* GetMiniatura() const { return nullptr; }
    // The program's build, as the developer's frame-rate line names it.
    virtual const char* GetTextoVersion() const { return ""; }
};
