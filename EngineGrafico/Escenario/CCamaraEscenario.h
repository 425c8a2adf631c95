// A fixed camera of a graphic scenario: its view, its state bits and the mask groups of its
// scenery elements with the data block they live in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "EngineGrafico/Escenario/CGrupoMascaras.h"

class CEscenarioGrafico;

class CCamaraEscenario {
public:
    static constexpr uint32_t EST_PREPARADA = 2, EST_MASCARAS = 4;
    static constexpr int32_t PITCH_CENITAL = 0x40000000;

    CCamaraEscenario() = default;
    ~CCamaraEscenario() { Free(); }
    CCamaraEscenario(const CCamaraEscenario&) = delete;
    CCamaraEscenario& operator=(const CCamaraEscenario&) = delete;

    int32_t Init(CEscenarioGrafico* dueno, uint32_t indice);
    void SetVista(int32_t yawCamara, int32_t pitchCamara, const float* origenCamara);
    // count groups and a data block of tamDatos rounded up to 4 bytes; 1 without owner or memory.
    int32_t AllocMascaras(uint32_t num, uint32_t tamDatos);
    void FreeMascaras();
    void Free();

    CGrupoMascaras* GetGrupo(int32_t i) const {
        return i >= 0 && i < numGrupos ? &grupos[size_t(i)] : nullptr;
    }
    uint8_t* GetDatos() { return datos.empty() ? nullptr : datos.data(); }
    uint32_t GetTamDatos() const { return uint32_t(datos.size()); }

    CEscenarioGrafico* dueno = nullptr;
    uint32_t estado = 0;
    uint32_t indice = 0;
    uint8_t bUltima = 0;
    int32_t yaw = 0, pitch = PITCH_CENITAL;
    float origen[2] = {};
    int32_t numGrupos = 0;
    std::unique_ptr<CGrupoMascaras[]> grupos;
    std::vector<uint8_t> datos;
    uint8_t bAlineada = 1;
};
