// Test helpers: the in-memory file object and a trace capture.
#pragma once

#include "Plataforma/Traza.h"
#include "utils/Ficheros/CFicheroMemoria.h"

#include <string>

// Collects the trace lines while it lives.
struct CCapturaTraza {
    CCapturaTraza() {
        plat::SetCapturaTraza(
            [](const char* linea, void* u) { static_cast<CCapturaTraza*>(u)->texto += linea; }, this);
    }
    ~CCapturaTraza() { plat::SetCapturaTraza(nullptr, nullptr); }
    std::string texto;
};
