// The tile source that stands in when streaming is switched off: it accepts every file, view and request
// and keeps none, so no tile ever arrives and the views show empty tiles.
#pragma once

#include "EngineGrafico/Fondo/CFuenteMosaico.h"

class CLectorInerte : public CFuenteMosaico {
public:
    ~CLectorInerte() override { Close(); }

    bool Start() { return Open(); }
    bool AddFichero(int32_t, const char*, const CCurvasColor*) override { return true; }
    bool AddCliente(CMosaicoFondo*) override { return true; }
    bool RemoveCliente(CMosaicoFondo*) override { return true; }
    bool SendPeticiones(int32_t) override { return true; }
    CDirectorioMosaico* GetDirectorio(int32_t) override { return nullptr; }
    const CTablasColorMosaico* GetTablasColor(int32_t) override { return nullptr; }
    CFicheroFondo* GetFichero(int32_t) override { return nullptr; }
    void ApplyCambios(int32_t, uint32_t, int32_t) override {}
};
