// The world services of the path tests and the fuzz target: sector references through a scenario
// array, scenarios and creatures found by name.
#pragma once

#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <cstring>
#include <vector>

// Answers world queries for the path tests from a scenario array and a creature list that the test
// fills in and keeps alive. A sector reference is a sector index with a scenario index:
// GetRefSector makes the pair and BuscaSector turns it back into a sector. Until the array is set,
// the scenario queries answer -1, false or null.
class CServiciosCaminos : public CServiciosMundo {
public:
    CArrayEscenarios* escenarios = nullptr;
    std::vector<CBicho*> bichos;

    int32_t GetEscenarioSector(const CSector* s) override {
        return s && escenarios ? escenarios->GetIndice(s->escenario) : -1;
    }
    bool IsEscenarioValido(int32_t e) override {
        return escenarios && e >= 0 && uint32_t(e) < escenarios->GetNum();
    }
    // Both outputs are written even on failure, as -1; the scenario comes first because the sector
    // index depends on it.
    bool GetRefSector(const CSector* s, int32_t* numero, int32_t* escenario) override {
        *escenario = GetEscenarioSector(s);
        *numero = *escenario >= 0 ? s->escenario->GetIndiceSector(s) : -1;
        return *escenario >= 0;
    }
    CSector* BuscaSector(int32_t numero, int32_t escenario) override {
        // Negative numbers are refused before the casts below, which would turn them into huge
        // unsigned values.
        if (!IsEscenarioValido(escenario) || numero < 0) return nullptr;
        CEscenario* e = escenarios->Get(uint32_t(escenario));
        // Only indices below numPrincipal resolve: with 10 of them, 9 gives a sector and 10 gives
        // null.
        return uint32_t(numero) < e->numPrincipal ? e->GetSectorPorIndice(uint32_t(numero)) : nullptr;
    }
    int32_t GetNumEscenario(const char* nombre) override {
        for (uint32_t i = 0; nombre && escenarios && i < escenarios->GetNum(); ++i)
            if (std::strcmp(escenarios->Get(i)->nombre, nombre) == 0) return int32_t(i);
        return -1;
    }
    CBicho* BuscaBicho(const char* nombre) override {
        for (CBicho* b : bichos)
            if (std::strcmp(b->GetNombre(), nombre) == 0) return b;
        return nullptr;
    }
};
