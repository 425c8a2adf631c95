// The transitions of the path search as the geometry's access tests read them; the sector
// requirement record is the path search's own (Juego/Caminos/CRequisitosSector.h).
#pragma once

#include <cstdint>

class CSector;

// One side of a path-search transition: types 0 and 1 are sector elements.
struct CElementoTransicion {
    int32_t tipo = 0;
    CSector* sector = nullptr;
};
struct CTransicion {
    CElementoTransicion desde;
    CElementoTransicion hasta;
    int32_t indiceBorde = 0; // the border of the from sector the transition crosses
};
