// Particle sources: a fixed pool of particles driven by one parameter record, emitted from a point or a
// disc, stepped with acceleration, damping and an optional plane, and drawn as small squares into the
// 16-bit target. Randomness comes from the owner's generator: two owners never share a sequence.
#pragma once

#include "EngineGrafico/Engine/CObjetoGrafico.h"

#include <cstdint>
#include <vector>

class CAleatorio;
class CFlujoGrabacion;
class CPaleta;
class CProyeccion;
class CSuperficieDibujo;

// A plane a x + b y + c z + d = 0 that kills or bounces a particle once it crosses to its negative side.
struct PlanoParticulas {
    static constexpr int32_t MATA = 1, REBOTA = 2;
    float a = 0, b = 0, c = 1, d = 0;
    int32_t flags = 0;
    float restitucion = 0;
    float dispersion[3] = {};
};

struct ParametrosParticulas {
    // Look flags.
    static constexpr uint8_t COLOR_LINEAL = 1, COLOR_PALETA = 2, ADITIVO = 4, SEMITRANSPARENTE = 8,
                             ALFA_LINEAL = 32, COLOR_FIJO = 64, ESTELA = 128;
    float origen[3] = {};
    float velocidad[3] = {};
    float dispersion[3] = {};
    int32_t radioDisco = 0;
    int32_t tamPool = 0;
    int32_t porTick = 1;
    int32_t enfriamiento = 0;
    const CPaleta* paleta = nullptr;
    uint8_t colorInicial[4] = {};
    uint8_t colorFinal[4] = {};
    uint8_t largoEstela = 0;
    float tamNacer = 1.0f, tamMorir = 1.0f;
    int32_t periodoPaleta = 0;
    const int32_t* tablaPaleta = nullptr;
    uint8_t numPlanos = 0;
    const PlanoParticulas* planos = nullptr;
    int16_t vida = 1;
    float aceleracion[3] = {};
    float amortiguacion[3] = {1.0f, 1.0f, 1.0f};
    uint8_t flagsAspecto = 0;
    uint16_t imagen = 0;
};

struct Particula {
    static constexpr uint16_t VIVA = 0x100;
    bool IsViva() const { return (flags & VIVA) != 0; }
    // One physics step with a push added to the velocity first.
    void Paso(const float* empuje, CAleatorio& azar);

    bool conPlano = false;
    PlanoParticulas plano;
    float vel[3] = {}, pos[3] = {};
    float pantalla[NUM_CAMARAS_DIBUJO][2] = {};
    float escala[NUM_CAMARAS_DIBUJO] = {};
    uint16_t vida = 0;
    uint32_t color = 0; // 0x00RRGGBB, or an RGB565 value taken from a palette
    uint8_t alfa = 255;
    uint16_t flags = 0;
    float tam = 1.0f;
    uint16_t imagen = 0;
};

class CFuenteParticulas {
public:
    // A fresh pool of the record's size; the record stays the caller's.
    void SetParametros(const ParametrosParticulas* parametros);
    void Free();
    // Up to n particles born from free slots, unless the cooldown holds them back.
    void Emite(int32_t n, CAleatorio& azar);
    void Paso(CAleatorio& azar);
    int32_t CuentaVivas() const;
    void MataTodas();
    // Screen points and looks of the live particles for a camera; grows the rectangle (min x, min y,
    // max x, max y).
    void CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect);
    // Squares into the surface; the screen transform maps picture points to the surface's own (the
    // world view's framing), with its zoom.
    void DibujaSoftware(int32_t camara, CSuperficieDibujo* superficie) const;

    // Cooldown, emitting flag, the pool size and every particle's state. 0, or 1 on a short record or a
    // pool that does not match the parameters.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    const ParametrosParticulas* GetParametros() const { return m_parametros; }
    std::vector<Particula>& GetParticulas() { return m_particulas; }
    const std::vector<Particula>& GetParticulas() const { return m_particulas; }

    int32_t enfriamiento = 0;
    uint8_t emitiendo = 0;

private:
    const ParametrosParticulas* m_parametros = nullptr;
    std::vector<Particula> m_particulas;
};

// An RGB565 pixel blended into the target: additive with saturation, by alpha 0..32, or replacing it.
uint16_t MezclaAditiva565(uint16_t destino, uint16_t color);
uint16_t MezclaAlfa565(uint16_t destino, uint16_t color, uint32_t alfa32);
