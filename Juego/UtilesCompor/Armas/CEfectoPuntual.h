// An effect that happens at one point of a sector on behalf of a source and then ends by itself (a
// splash where a unit meets the water): the place, an active flag and the running and finished
// states. Subclasses start and step what they show.
#pragma once

#include "Juego/Contratos/ObjetoEfimero.h"

#include <cstdint>

class CBicho;
class CSector;

class CEfectoPuntual : public IObjetoEfimero {
public:
    CEfectoPuntual() = default;
    ~CEfectoPuntual() override { CEfectoPuntual::Stop(); }
    CEfectoPuntual(const CEfectoPuntual&) = delete;
    CEfectoPuntual& operator=(const CEfectoPuntual&) = delete;

    // Clears the active flag; whether it was set.
    virtual bool Stop();
    virtual void Start() = 0;
    void Update() override = 0;

    // Stops whatever ran, resets the place, then takes the new one: 0, or 1 (and inactive) when the
    // source, the point or the sector is missing.
    int32_t SetLugar(CBicho* fuente, const float* punto, CSector* sector);

    bool IsActivo() const { return m_bActivo != 0; }
    bool IsEnCurso() const { return m_bEnCurso != 0; }
    bool IsAcabado() const override { return m_bAcabado != 0; }
    CBicho* GetFuente() const { return m_pFuente; }
    const float* GetPunto() const { return m_punto; }
    CSector* GetSector() const { return m_pSector; }

protected:
    uint8_t m_bActivo = 0;
    CBicho* m_pFuente = nullptr;
    float m_punto[3] = {};
    CSector* m_pSector = nullptr;
    uint8_t m_bEnCurso = 0;
    uint8_t m_bAcabado = 1;
};
