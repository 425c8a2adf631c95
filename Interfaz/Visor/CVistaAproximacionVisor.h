// The view approach's window on the world viewer: the active view is the one the planner reads and
// moves, so a unit that crosses into another scenario takes the view with it.
#pragma once

#include "Juego/Contratos/VistaAproximacion.h"

class CVisorMundo;
class CVentanaMundo;

class CVistaAproximacionVisor : public IVistaAproximacion {
public:
    explicit CVistaAproximacionVisor(CVisorMundo* visor) : m_visor(visor) {}

    int32_t GetEscenarioActivo() const override;
    CAnguloVista GetAngulosActivos() const override;
    bool IsPuntoEnVista(const CLugar& lugar) const override;
    bool ProyectaPunto(const CLugar& lugar, float* x, float* y) const override;
    void GetRectPantalla(int32_t* rect) const override;
    // The drawn cameras carry no yaw of their own: the planner keeps the angles it has.
    bool GetCamarasGraficas(int32_t, std::vector<CAnguloVista>*) const override { return false; }
    bool GetCamarasDescripcion(int32_t, std::vector<CAnguloVista>*) const override { return false; }
    // The angles the unit's controller kept when it last let the unit go or took it.
    bool GetAngulosControlador(const void* bicho, CAnguloVista* angulos) const override;

    void Viaja(const CLugar& desde, const CLugar& hasta, int32_t escenario, CAnguloVista angulos,
               float velocidad) override;
    void GiraA(uint32_t giro) override;
    void Centra(const CLugar& lugar, int32_t escenario, CAnguloVista angulos) override;
    void CentraPunto(const CLugar& lugar, int32_t escenario, uint32_t inclinacion, float velocidad) override;
    void GoToPunto(float x, float y) override;
    void AvisaEscenario(int32_t) override {}
    bool GetPuntosPantalla(float centro[3], float esquina[3]) const override;
    void CentraEnMundo(const float punto[3]) override;

private:
    CVentanaMundo* Activa() const;
    // The active view shows the place's scenario centred on it (a trace line when the scenario changes).
    void Muestra(const CLugar& lugar, int32_t escenario, const CAnguloVista* angulos);

    CVisorMundo* m_visor;
};
