// The application as the sound managers ask it: its frame-time measurement, whether a unit may speak
// and where a unit stands, read from the managers of the moment.
#pragma once

#include "Sonido/EstadoAplicacionSonido.h"

class CAplicacionSonido : public IAplicacionSonido {
public:
    bool IsMedicionFotograma() const override;
    bool IsVozPermitida() const override;
    bool GetSitioBicho(const CBicho* bicho, const float** posicion, int32_t* escenario) const override;
};
