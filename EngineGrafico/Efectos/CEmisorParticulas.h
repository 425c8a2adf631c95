// The numbered particle emitters that particle systems own: splashes, sparks, the blowtorch's flame,
// bubbles, smoke and breath, exhaust smoke and falling water. One class holds every kind: each kind
// fills one parameter record per source (one, or three for the flame) from its row of the kind table.
#pragma once

#include "EngineGrafico/Efectos/CEmisorNubeHumo.h"
#include "EngineGrafico/Efectos/CFuenteParticulas.h"

#include <cstdint>

class CAleatorio;
class CFlujoGrabacion;

enum TipoParticulas : int32_t {
    PART_CHAPOTEO_NORMAL = 0,
    PART_CHAPOTEO_SUAVE,
    PART_CHAPOTEO_ESTELA,
    PART_CHAPOTEO_ESTELA_EMBARCACION,
    PART_CHAPOTEO_DUCHA,
    PART_CHISPA_NORMAL,
    PART_CHISPA_SMALL,
    PART_LLAMA_SOPLETE,
    PART_BUBBLES_SUPERFICIE,
    PART_BUBBLES_UNDERWATER,
    PART_BUBBLES_ARPON,
    PART_HUMILLO,
    PART_HUMO_TREN,
    PART_CHAPOTEO_ESTELA_EMBARCACION_GORDA,
    PART_VAHO,
    PART_HUMO_TUBO_ESCAPE,
    PART_AGUA_CAYENDO,
    NUM_TIPOS_PARTICULAS
};

// The kind of a data file's name, compared ignoring case; an unknown name gives the wake splash (2).
int32_t GetParticleKindByName(const char* nombre);
const char* GetNombreTipoParticulas(int32_t tipo);

class CEmisorParticulas : public IEmisorDibujable {
public:
    static constexpr uint32_t EMITIENDO = 1, TERMINADO = 2, TERMINA_VACIO = 32;
    static constexpr int32_t MAX_FUENTES = 3;

    CEmisorParticulas() = default;
    ~CEmisorParticulas() override { Free(); }
    CEmisorParticulas(const CEmisorParticulas&) = delete;
    CEmisorParticulas& operator=(const CEmisorParticulas&) = delete;

    // The kind's sources and records at the origin with the direction; vida and extra feed the exhaust
    // and falling-water kinds (life, pool). 0, or 1 for a kind out of range or a pool that cannot be had.
    int32_t Init(int32_t tipo, const float* origen, const float* direccion, uint8_t vida = 0,
                 int32_t extra = 0);
    void Free();

    void StartEmision();
    void StopEmision();
    // Finished at once: every particle dead, every source reset.
    void Stop();
    void SetOrigen(const float* v);
    void SetVelocidadBase(const float* v);
    void SetAceleracion(const float* v);
    void SetPlano(int32_t k, float a, float b, float c, float d);
    // Start and end colour of the first source (bubbles: unless it runs on a palette table); true when set.
    bool SetColores(const uint8_t inicial[3], const uint8_t final_[3]);
    // One step of every source, then finished when nothing emits (or it ends when empty) and nothing lives.
    void Update(CAleatorio& azar);

    bool IsTerminado() const { return (m_estado & TERMINADO) != 0; }
    bool IsEmitiendo() const { return (m_estado & EMITIENDO) != 0; }
    uint32_t GetEstado() const { return m_estado; }
    int32_t GetTipo() const { return m_tipo; }
    int32_t GetNumFuentes() const { return m_numFuentes; }
    const CFuenteParticulas& GetFuente(int32_t i) const { return m_fuentes[i]; }
    const ParametrosParticulas& GetParametros(int32_t i) const { return m_parametros[i]; }
    int32_t CuentaVivas() const;
    // 1 for the splashes, 2 for the others: how the graphic object showing it is drawn.
    uint8_t GetModoDibujo() const { return m_tipo >= 0 && m_tipo <= 4 ? 1 : 2; }

    void CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect) override;
    void DibujaSoftware(int32_t camara, CSuperficieDibujo* superficie, void* mascara) const override;
    void DibujaHardware(int32_t camara, CSuperficieDibujo* superficie) const override;

    // The state word, each record's moving fields and each source's particles. 0, or 1 on a bad record
    // (a kind or a source count that does not match what Init made).
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    int32_t m_tipo = -1;
    uint32_t m_estado = 0;
    int32_t m_numFuentes = 0;
    ParametrosParticulas m_parametros[MAX_FUENTES];
    CFuenteParticulas m_fuentes[MAX_FUENTES];
    PlanoParticulas m_plano;
};
