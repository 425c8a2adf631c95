// Test fixture: a player unit, a window with its clone, a door, a ladder and a hook on the hand-made
// scenario, their kind data owned by the fixture, and an engine whose current ladder and hook a test
// sets.
#pragma once

#include "tests/Juego/Geometria/EscenarioFijo.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "tests/Juego/Manejables/JugadorPrueba.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"

// Both getters answer with whatever the test last stored in the public pointers, and with null
// until it does.
class MotorEnganches : public CMotor {
public:
    CBicho* GetEscalaActual() override { return escala; }
    CBicho* GetGanchoActual() override { return gancho; }
    CBicho* escala = nullptr;
    CBicho* gancho = nullptr;
};

class ObjetosMapaPrueba : public prueba::EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        // A second scenario built from the same text, so the clone can stand in a different one
        // from its window.
        otro = prueba::Carga(prueba::Compila(prueba::TextoEscenario(), 2));
        unidad.Init("UNIDAD", "ALIADO", "");
        info = &HazJugador(unidad);
        motor = new MotorEnganches;
        unidad.SetMotor(motor);
        // The unit stands at x 350 and the objects at 360 on the same y, so 10 apart.
        Pon(unidad, S(prueba::CAMPO), 350, 50);
        for (CBicho* b : {&ventana, &clon, &puerta, &escala, &gancho})
            b->Init("OBJETO", "NEUTRAL", "");
        ventana.SetTipoObjeto(TPB_VENTANA, &dVentana);
        clon.SetTipoObjeto(TPB_VENTANA, &dClon);
        // The link runs both ways: each window's data leads to the other.
        dVentana.clon = &clon;
        dClon.clon = &ventana;
        puerta.SetTipoObjeto(TPB_PUERTA, &dPuerta);
        escala.SetTipoObjeto(TPB_ESCALA, &dEscala);
        gancho.SetTipoObjeto(TPB_GANCHO, &dGancho);
        // The ladder stands in CAMPO but leads up to CORNISA; the hook shares its data type and
        // gets no destination here.
        dEscala.destinoSubida = S(prueba::CORNISA);
        for (CBicho* b : {&ventana, &puerta, &escala, &gancho})
            Pon(*b, S(prueba::CAMPO), 360, 50);
        // Same sector number and coordinates as the window, but looked up in the other scenario.
        Pon(clon, otro->GetSectorPorNumero(prueba::CAMPO), 360, 50);
    }
    static void Pon(CBicho& b, CSector* s, float x, float y) {
        const float p[3] = {x, y, 0};
        b.SetPosicion(p, s, 0);
    }
    // Usable only after SetUp, since info is null before it.
    InfoManejable& Info() { return *info; }

    // Declared before the units so that it is destroyed after them, the clone being placed in one
    // of its sectors.
    std::unique_ptr<CEscenario> otro;
    CBicho unidad, ventana, clon, puerta, escala, gancho;
    InfoManejable* info = nullptr;
    MotorEnganches* motor = nullptr;
    CDatosVentanaMapa dVentana, dClon;
    CDatosPuertaMapa dPuerta;
    CDatosEscalaVolumen dEscala, dGancho;
};
