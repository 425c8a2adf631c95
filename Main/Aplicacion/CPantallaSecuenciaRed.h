// The network cut-scene screen: the same cut-scene over the mission, played inside the lockstep turns so
// that every machine steps its script on the same turns; a skip is a request of the network game that
// every machine carries out in one turn.
#pragma once

#include "Main/Aplicacion/CPantallaSecuencia.h"

class CJuegoRedMision;

class CPantallaSecuenciaRed : public CPantallaSecuencia {
public:
    CPantallaSecuenciaRed();
    void Update() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnInput(const CEventoEntrada& evento) override;
    void Enter() override;
    void Leave() override;

    // What the turns ask: one turn's step of the script (true once it has ended, or without one), whether
    // the world ticks in the turn, the skip every machine carries out, and the end of a wave every player
    // reached.
    bool Step();
    bool IsRunJuego() const;
    void ExecuteSkip();
    void FinWave() { m_secuencia.m_bContinuar = true; }
};

// Hands the network game the screen's answers (screen 11 of the application).
void EnlazaSecuenciaRed(CJuegoRedMision& juego);
