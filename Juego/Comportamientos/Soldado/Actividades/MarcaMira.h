// The sniper's aim marker as the player sees it: the enemy's lens picture of the cursor library standing
// in the world where the sniper's wandering aim is, in the enemy's scenario. Only drawn: the soldier keeps
// and saves the marker's place; this picture follows it and is made again after a reload.
#pragma once

#include <cstdint>

class CDibujable;
class CEscenarioGrafico;
class CLibreriaGrafica;

class CMarcaMira {
public:
    CMarcaMira() = default;
    CMarcaMira(const CMarcaMira&) = delete;
    CMarcaMira& operator=(const CMarcaMira&) = delete;
    ~CMarcaMira();

    // Puts the picture at the point of the scenario, making it when there is none (or it stood in
    // another scenario); without scenario graphics or the picture nothing is drawn.
    void Coloca(int32_t escenario, const float* pos);
    void Quita();
    bool IsMostrada() const { return m_pDibujable != nullptr; }
    const CDibujable* GetDibujable() const { return m_pDibujable; }

private:
    CDibujable* m_pDibujable = nullptr;
    CEscenarioGrafico* m_pGrafico = nullptr;
    int32_t m_escenario = -1;
    CLibreriaGrafica* m_pLibreria = nullptr;
};
