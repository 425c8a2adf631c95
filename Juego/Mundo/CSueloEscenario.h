// A scenario's sectors as the ground the weather effects fall on.
#pragma once

#include "EngineGrafico/Clima/ISueloClima.h"

class CEscenario;
class CSector;

class CSueloEscenario : public ISueloClima {
public:
    explicit CSueloEscenario(const CEscenario* escenario = nullptr) : m_escenario(escenario) {}
    void SetEscenario(const CEscenario* escenario) { m_escenario = escenario; }

    const CSectorSuelo* GetSectorBajo(float x, float y, float z) const override;
    float GetAltura(const CSectorSuelo* sector, float x, float y) const override;
    int32_t GetNumBordes(const CSectorSuelo* sector) const override;
    bool GetBorde(const CSectorSuelo* sector, int32_t indice, CBorde* borde) const override;
    float GetPendiente(const CSectorSuelo* sector) const override;
    uint8_t GetTerreno(const CSectorSuelo* sector) const override;

    // The game's sector behind a handle this ground gave out, and back.
    static const CSector* Sector(const CSectorSuelo* s) { return reinterpret_cast<const CSector*>(s); }
    static const CSectorSuelo* Suelo(const CSector* s) { return reinterpret_cast<const CSectorSuelo*>(s); }

private:
    const CEscenario* m_escenario;
};
