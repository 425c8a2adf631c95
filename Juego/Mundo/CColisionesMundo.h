// What the running world hands its collision passes: the active scenarios, its search stamps, its
// hittable walls, its wall sections and its push-out cylinders.
#pragma once

#include "Juego/Geometria/CGestorColisionables.h"

class CMundo;

class CColisionesMundo : public CEntornoColisionables {
public:
    explicit CColisionesMundo(CMundo& mundo) : m_mundo(mundo) {}

    const uint8_t* GetFiltro(int32_t* num) override;
    int32_t EmpiezaBusqueda() override;
    int32_t GetNumParedes() override;
    bool GetPared(int32_t i, CParedContacto* pared) override;
    void TocaPared(int32_t i, CBicho* bicho) override;
    int32_t GetNumSecciones() override;
    CSeccionColisionable* GetSeccion(int32_t i) override;
    int32_t GetNumCuerdas() override;
    CCuerda* GetCuerda(int32_t i) override;
    int32_t GetNumCilindros() override;
    const CCilindroEmpuje* GetCilindro(int32_t i) override;

private:
    CMundo& m_mundo;
};
