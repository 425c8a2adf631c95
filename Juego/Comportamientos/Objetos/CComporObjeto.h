// The base of the carried and placed objects' behaviours: a reset that also puts the class's own
// fields back to their initial values.
#pragma once

#include "Juego/Comportamientos/ComporRegistrados.h"

class CComporObjeto : public CComporConRegistro {
public:
    int32_t Reset() override {
        const int32_t antes = CComportamiento::Reset();
        LiberaPropio();
        return antes;
    }
};
