// The small world the senses' saved forms are read in by the fuzz target and by the test of its
// seeds: two units by name ("A" and "B") and one sector (number 0 of scenario 0).
#pragma once

#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <strings.h>

struct CMundoSentidosFuzz : CServiciosMundo {
    CBicho a, b;
    CSector sector;
    CMundoSentidosFuzz() {
        a.SetNombre("A");
        b.SetNombre("B");
    }
    CBicho* BuscaBicho(const char* nombre) override {
        if (strcasecmp(nombre, "A") == 0) return &a;
        if (strcasecmp(nombre, "B") == 0) return &b;
        return nullptr;
    }
    bool GetRefSector(const CSector* s, int32_t* numero, int32_t* escenario) override {
        *numero = *escenario = s == &sector ? 0 : -1;
        return s == &sector;
    }
    CSector* BuscaSector(int32_t numero, int32_t escenario) override {
        return numero == 0 && escenario == 0 ? &sector : nullptr;
    }
};
