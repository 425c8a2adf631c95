// The switched-on debug pages carried over when a mission replaces another or a saved game is loaded:
// the global pages and the pages of the first view come back, without their parameters.
#pragma once

#include <cstdint>
#include <vector>

class CMision;

struct CPaginasGuardadas {
    std::vector<int32_t> globales;
    std::vector<int32_t> vista;
};

// Taken just before the old mission goes (nothing without a mission).
CPaginasGuardadas GuardaPaginas(const CMision* mision);
// Switched on again once the new mission is loaded.
void RestauraPaginas(CMision* mision, const CPaginasGuardadas& paginas);
