// The camera list of a scenario description ("CAMARAS", "CAMARASINC") and the lookup of the scenario's
// camera nearest to an angle.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class CNodoEtiqueta;

struct CAnguloCamara {
    int32_t angulo;
    int32_t inclinacion;
};

class CListaCamaras {
public:
    static constexpr float INCLINACION_DEFECTO = 40.0f;

    // "CAMARAS" (angles in degrees, each with "INCLINACION", default 40) replaced entirely by a non-empty
    // "CAMARASINC" (angle and inclination pairs).
    void Load(const CNodoEtiqueta* nodo);
    const std::vector<CAnguloCamara>& GetCamaras() const { return m_camaras; }
    // A list read back from a saved game.
    void SetCamaras(std::vector<CAnguloCamara> camaras) { m_camaras = std::move(camaras); }

private:
    std::vector<CAnguloCamara> m_camaras;
};

// Degrees to a binary angle as the descriptions convert them (x 2^31 / 180).
int32_t GradosABinario(float grados);

// The index of the camera whose yaw is nearest to the angle (absolute 32-bit signed difference), skipping
// those not usable; the first strictly nearer wins, from 360 degrees away. -1 when none.
int32_t FindCamaraPorAngulo(const int32_t* yaws, const bool* usables, int32_t num, int32_t angulo);
