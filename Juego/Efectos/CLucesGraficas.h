// The lamps' light cones shown on their scenarios' backgrounds: one graphic cone per shown light, in the
// cone list of its scenario's graphic scenario, its ends and width the light's every frame. Only the
// drawing side makes and moves them: nothing of it is saved, and the simulation reads none of it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CConoLuz;
class CEscenarioGrafico;
struct CConosMundo;

class CLucesGraficas {
public:
    // The graphic scenario of a scenario index; null while it has none.
    using BuscaEscenario = CEscenarioGrafico* (*)(int32_t escenario);

    CLucesGraficas();
    ~CLucesGraficas();
    CLucesGraficas(const CLucesGraficas&) = delete;
    CLucesGraficas& operator=(const CLucesGraficas&) = delete;

    // Makes the cones of lights newly shown, moves the others and drops those no longer shown (or whose
    // scenario's graphic scenario changed).
    void Update(const CConosMundo* conos, BuscaEscenario busca);
    // Drops every cone; one whose graphic scenario is no longer the scenario's leaves it alone. Going, the
    // cones are dropped so through the last Update's lookup.
    void Clear(BuscaEscenario busca);
    size_t GetNum() const { return m_luces.size(); }

private:
    struct CLuz;
    std::vector<std::unique_ptr<CLuz>> m_luces;
    BuscaEscenario m_busca = nullptr;
};
