// What the sound managers ask of the application above them. The application hands one down at
// start-up and takes it back (null) at the end; with none, no measurement runs and no line is spoken.
#pragma once

#include <cstdint>

class CBicho;

class IAplicacionSonido {
public:
    virtual ~IAplicacionSonido() = default;
    // The first start's frame-time measurement runs: no sound may start.
    virtual bool IsMedicionFotograma() const = 0;
    // A unit's spoken line may start: input is not being replayed and no mission is loading.
    virtual bool IsVozPermitida() const = 0;
    // Where a unit stands, for the effect sounds played at it; false for none.
    virtual bool GetSitioBicho(const CBicho* bicho, const float** posicion, int32_t* escenario) const = 0;
};

void SetAplicacionSonido(const IAplicacionSonido* aplicacion);
// Null while no application is handed down.
const IAplicacionSonido* GetAplicacionSonido();

bool IsMedicionFotogramaEnCurso();
