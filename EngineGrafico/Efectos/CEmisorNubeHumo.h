// The smoke cloud's emitter: one particle source whose particles rise with a small random sideways push
// and are drawn as one smoke picture, brightening and fading over their life, added (light smoke) or
// subtracted (dark smoke). CObjetoGraficoParticulas shows an emitter in a drawable's slot.
#pragma once

#include "EngineGrafico/Efectos/CFuenteParticulas.h"
#include "EngineGrafico/Engine/CObjetoGrafico.h"

#include <cstdint>

class CImagen;
class CAleatorio;

// What a graphic object asks of the emitter it shows.
class IEmisorDibujable {
public:
    virtual ~IEmisorDibujable() = default;
    // Screen points for a camera; the rectangle (min x, min y, max x, max y) grows around them.
    virtual void CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect) = 0;
    virtual void DibujaSoftware(int32_t camara, CSuperficieDibujo* superficie, void* mascara) const = 0;
    virtual void DibujaHardware(int32_t camara, CSuperficieDibujo* superficie) const = 0;
};

class CEmisorNubeHumo : public IEmisorDibujable {
public:
    static constexpr float VELOCIDAD_LATERAL = 0.16666667f;

    // The pool, cooldown and life of the record; the picture or, when null, none is drawn. 0 on success.
    int32_t Init(int32_t tamPool, int32_t enfriamiento, const CImagen* imagen, int32_t vida);
    void Free();
    void SetPosicion(const float* pos);
    void Start() { m_fuente.emitiendo = 1; }
    void Stop() { m_fuente.emitiendo = 0; }
    // One step: a fresh sideways velocity for the births of this tick, then the source's step; finished
    // once nothing is emitted and no particle lives.
    void Paso(CAleatorio& azar);
    bool IsTerminado() const { return !m_fuente.emitiendo && m_fuente.CuentaVivas() == 0; }

    void CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect) override;
    void DibujaSoftware(int32_t camara, CSuperficieDibujo* superficie, void* mascara) const override;
    void DibujaHardware(int32_t camara, CSuperficieDibujo* superficie) const override;

    CFuenteParticulas& GetFuente() { return m_fuente; }
    const CFuenteParticulas& GetFuente() const { return m_fuente; }
    ParametrosParticulas& GetParametros() { return m_parametros; }
    uint8_t sustractivo = 0;

private:
    ParametrosParticulas m_parametros;
    CFuenteParticulas m_fuente;
    const CImagen* m_imagen = nullptr;
};

class CObjetoGraficoParticulas : public CObjetoGrafico {
public:
    explicit CObjetoGraficoParticulas(IEmisorDibujable* emisor) : m_emisor(emisor) { m_tipo = 6; }
    void Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                const CVistaDibujo* vista, int32_t pase) override;
    void DrawSoftware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, const CRectPantalla* recorte, void* mascara) override;
    void DrawHardware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, void* extra) override;
    // The emitter belongs to the effect that made it: the wrapper never deletes it.
    void SetEmisor(IEmisorDibujable* emisor) { m_emisor = emisor; }

private:
    IEmisorDibujable* m_emisor;
};
