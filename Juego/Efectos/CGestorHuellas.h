// A scenario's ground decals (an explosion's scorch): at most 300, each one picture of an AN2 sequence
// lying at a point for a number of ticks. The records are the simulation's (they count down every tick
// and travel with the saved game); the picture is drawn only where the scenario has a graphic scenario.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CDibujable;
class CEscenarioGrafico;
class CFlujoGrabacion;

class CGestorHuellas {
public:
    static constexpr int32_t MAX_HUELLAS = 300;
    static constexpr int32_t TAM_NOMBRE = 40;

    struct Huella {
        float pos[3] = {};
        int32_t angulo = 0;
        int32_t escenario = -1;
        int32_t tiempo = 0;
        int32_t extra = -1;
        char an2[TAM_NOMBRE] = {};
        char secuencia[TAM_NOMBRE] = {};
        // The picture's drawable and where it lives; none while not drawn.
        CEscenarioGrafico* grafico = nullptr;
        CDibujable* dibujable = nullptr;
        bool intentado = false;
    };

    CGestorHuellas() = default;
    ~CGestorHuellas() { Free(); }
    CGestorHuellas(const CGestorHuellas&) = delete;
    CGestorHuellas& operator=(const CGestorHuellas&) = delete;

    // A decal of the scenario at the point for `tiempo` ticks (at least one); when the list is full the
    // one with the least time left gives its place. The index it takes.
    int32_t AddHuella(int32_t escenario, const float* pos, int32_t angulo, const char* an2, const char* secuencia,
                      int32_t tiempo, int32_t extra);
    // One tick: every decal's time goes down and the spent ones go; a decal not yet drawn is tried once.
    void Tick();
    void Free();
    int32_t GetNum() const { return int32_t(m_huellas.size()); }
    const Huella& GetHuella(int32_t i) const { return m_huellas[size_t(i)]; }

    // A count, then per decal 108 bytes: position, angle, scenario, time left, the extra word and the two
    // 40-byte names. Reading replaces the list, range-checked; 0, or 1 with the list empty.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    static void Dibuja(Huella& h);
    static void Suelta(Huella& h);

    std::vector<Huella> m_huellas;
};
