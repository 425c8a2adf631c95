// The group-script executor of a scripted player unit: the member-script runner with the player unit
// as its performer, its current action order read out into the order record the unit carries out.
#pragma once

#include "Juego/Contratos/EjecutorScriptGrupo.h"
#include "Juego/Intendencia/Grupos/CEjecutorMiembro.h"

class CEjecutorGrupoManejable : public CEjecutorScriptGrupo {
public:
    int32_t Init() override;
    void Free() override;
    int32_t SetBicho(CBicho* bicho) override;
    void Start(CLanzamientoScript& lanzamiento, CEstadoEjecutor* estado) override;
    void Stop(CEstadoEjecutor* estado) override;
    void GetEstado(CEstadoEjecutor* estado) const override { m_runner.GetEstado(estado); }
    const char* GetScript() const override;
    const char* GetNombreOrden() const override { return m_runner.GetNombreOrdenActual(); }
    // The unit was taken from its order: the interruption snapshot, then back to the resume label.
    void Evento(CBicho* entidad, int32_t* registroEvento) override;
    void Step(int32_t* registroEvento) override;
    bool IsTerminado() const override;
    const COrdenScript* GetOrden() const override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CEjecutorMiembro& GetRunner() const { return m_runner; }

private:
    CEjecutorMiembro m_runner;
    mutable COrdenScript m_orden;
};
