// What the view approach asks of the world viewer and its active view: the scenario shown and its
// angles, whether a place lies inside the view and where on the screen, the camera angles the
// scenario's graphics and description offer, and the moves (travel, turn, centre, go to a screen
// point). The world view hands its implementation down at start-up; without one no view moves.
#pragma once

#include <cstdint>
#include <vector>

struct CLugar;

// A camera direction: yaw and pitch, binary angles.
struct CAnguloVista {
    uint32_t giro = 0;
    uint32_t inclinacion = 0;
};

class IVistaAproximacion {
public:
    virtual ~IVistaAproximacion() = default;
    // The scenario the active view shows (-1 for none) and its angles.
    virtual int32_t GetEscenarioActivo() const = 0;
    virtual CAnguloVista GetAngulosActivos() const = 0;
    virtual bool IsPuntoEnVista(const CLugar& lugar) const = 0;
    // The place's screen point; false when it cannot be projected.
    virtual bool ProyectaPunto(const CLugar& lugar, float* x, float* y) const = 0;
    // The viewer's screen rectangle: left, top, right, bottom.
    virtual void GetRectPantalla(int32_t* rect) const = 0;
    // The cameras of the scenario's graphic scenario, and its description's authored angles; false
    // when the scenario has no graphic scenario.
    virtual bool GetCamarasGraficas(int32_t escenario, std::vector<CAnguloVista>* camaras) const = 0;
    virtual bool GetCamarasDescripcion(int32_t escenario, std::vector<CAnguloVista>* camaras) const = 0;
    // The view's remembered angles for the unit's controller; false when it keeps none.
    virtual bool GetAngulosControlador(const void* bicho, CAnguloVista* angulos) const = 0;

    virtual void Viaja(const CLugar& desde, const CLugar& hasta, int32_t escenario, CAnguloVista angulos,
                       float velocidad) = 0;
    virtual void GiraA(uint32_t giro) = 0;
    // Centres with the camera nearest to the angles.
    virtual void Centra(const CLugar& lugar, int32_t escenario, CAnguloVista angulos) = 0;
    // Centres keeping its camera and yaw, at that pitch and speed.
    virtual void CentraPunto(const CLugar& lugar, int32_t escenario, uint32_t inclinacion,
                             float velocidad) = 0;
    virtual void GoToPunto(float x, float y) = 0;
    // The command interface is told the scenario the approach goes to.
    virtual void AvisaEscenario(int32_t escenario) = 0;
    // The world points under the active view's centre and under its top left corner; false without a
    // view that can tell.
    virtual bool GetPuntosPantalla(float /*centro*/[3], float /*esquina*/[3]) const { return false; }
    // The active view centred on a world point of its scenario, its zoom unchanged.
    virtual void CentraEnMundo(const float /*punto*/[3]) {}
};

IVistaAproximacion* GetVistaAproximacion();
void SetVistaAproximacion(IVistaAproximacion* vista);
