// The firing tools that are not an item's own weapon: the shot with whatever weapon kind the unit holds
// (its tool in the aggressive mode), the harpoon, which fires at an enemy it reaches or at any point of
// floor its fire test allows, the heavy machine gun's burst at a place the carrier sees near him, and the
// rifle's shots while the unit aims through a window.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CDummy;

class CAccionInterfazDisparoArma : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 151, CURSOR_NO = 152;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    // The weapon kind in the unit's hands, 0 for none.
    static int32_t GetTipoArma(const CBicho* bicho);
};

class CAccionInterfazArpon : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 151, CURSOR_NO = 152;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override;
};

class CAccionInterfazMetralletaPosicion : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 151, CURSOR_NO = 152;
    // The burst's reach: the first entry of the interaction distances, alike alone and in a network game.
    static constexpr float ALCANCE = 500.0f;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
    // A place counts when it lies within reach and the carrier's eyes see it, 50 units above the floor.
    static bool IsPosicionAlcanzable(const float* punto, CSector* sector, CBicho* bicho);
};

class CAccionInterfazDisparoVentana : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_MIRA = 59, CURSOR_SI = 28, CURSOR_NO = 29;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override;
    // The window the unit aims through, none while its sight is in none.
    static CBicho* GetVentanaApuntada(const CBicho* bicho);
};
