// The network trace's open file and its buffer, shared by the game's files that open and close it.
#pragma once

#include "Red/CPartidaRed.h"

#include "utils/Ficheros/CFichero.h"

#include <vector>

struct CPartidaRed::CTraza {
    CFicheroDisco fichero;
    std::vector<char> buffer;
    size_t usado = 0;
};
