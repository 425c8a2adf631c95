// A rope stretched between two points of one scenario: the grappling hook's, laid along the ground or
// hanging from the hook while a unit climbs. An active rope trips the enemies of its owner's side who
// walk into it at its height, and one in mode 1 is drawn as a grey line that follows its ends.
#pragma once

#include "Juego/Objetos/CDibujoLineas.h"
#include "utils/Contenedores/CArrayPunteros.h"

#include <cstdint>
#include <memory>

class CBicho;
class CFlujoGrabacion;

// The drawn part of a rope: its ends, scenario and colour, shown as a line where its scenario is drawn.
class CLineaCuerda {
public:
    void SetExtremos(const float* a, const float* b, int32_t escenario);
    // 0 on success; the colour and ends of a read line are checked to be finite.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t valida = 1;
    float a[3] = {};
    float b[3] = {};
    int32_t escenario = -1;
    uint8_t color[3] = {55, 55, 55};
    uint8_t flag = 1;

private:
    void Dibuja();
    CDibujoLineas m_dibujo;
};

class CCuerda {
public:
    // Messages: to the tripped unit (no data) and to the rope's owner (the tripped unit).
    static constexpr int32_t MSG_TROPIEZA = 245;
    static constexpr int32_t MSG_CUERDA_TROPIEZO = 246;
    // Half the width of the band around the rope that trips.
    static constexpr float MEDIO_ANCHO = 12.0f;
    static constexpr int32_t POSTURA_AGACHADO = 11;

    int32_t Init(int32_t id);
    void Free();
    void SetExtremos(const float* inicio, const float* fin, int32_t escenario);
    // A rope without a scenario cannot be drawn: mode 1 is refused (1) until its ends are set.
    int32_t SetModo(int32_t modo);
    int32_t SetActiva(bool activa);
    // Trips the enemies of the owner's side among the candidates; true when at least one was tripped.
    // `enemigos` tells whether a side is an enemy of another.
    bool TestTropiezo(const CArrayPunteros<CBicho>& candidatos, bool (*enemigos)(int32_t, int32_t));
    // The rope's height over a plan point of it, by its fraction along the rope in plan.
    float GetAlturaEn(const float* punto) const;

    // 0 on success; a failed read leaves the rope inactive, without line and without owner.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsValida() const { return valida != 0; }
    bool IsActiva() const { return activa != 0; }
    const CLineaCuerda* GetLinea() const { return linea.get(); }

    uint8_t valida = 0;
    uint8_t visible = 0;
    uint8_t activa = 0;
    float inicio[3] = {};
    float fin[3] = {};
    int32_t escenario = -1;
    int32_t modo = 0;
    int32_t bando = -1;
    int32_t id = 0;
    CBicho* dueno = nullptr;

private:
    void CreaLinea();
    std::unique_ptr<CLineaCuerda> linea;
};
