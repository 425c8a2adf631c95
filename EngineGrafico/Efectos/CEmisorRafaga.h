// A one-burst emitter: every particle of its pool is born in its first step from one point and lives out
// a short life under gravity, drawn as small squares (sparks of a bullet on stone or metal, a splash on
// water, a spurt of blood). The kinds' lifetime rules live in one table.
#pragma once

#include "EngineGrafico/Efectos/CEmisorNubeHumo.h"
#include "EngineGrafico/Efectos/CFuenteParticulas.h"

#include <cstdint>

class CAleatorio;
class CFlujoGrabacion;

class CEmisorRafaga : public IEmisorDibujable {
public:
    enum Tipo : int32_t { CHISPAS = 0, SALPICADURA, SANGRE, NUM_TIPOS };

    // How one kind's particles are born, move, look and die.
    struct Regla {
        int32_t particulas;
        int16_t vida;
        float velocidadZ;
        float dispersion[3];
        float gravedad;
        float amortiguacion;
        float restitucion; // bounce off the ground at the burst's height; 0 dies there
        uint8_t flagsAspecto;
        uint8_t colorInicial[4], colorFinal[4];
        float tamNacer, tamMorir;
    };
    static const Regla& GetRegla(int32_t tipo);

    // The burst of the kind at the point; 0, or 1 for an unknown kind.
    int32_t Init(int32_t tipo, const float* pos);
    void Free();
    // One step: the births in the first, then the particles move and age.
    void Paso(CAleatorio& azar);
    bool IsTerminado() const { return !m_fuente.emitiendo && m_fuente.CuentaVivas() == 0; }
    int32_t GetTipo() const { return m_tipo; }

    void CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect) override;
    void DibujaSoftware(int32_t camara, CSuperficieDibujo* superficie, void* mascara) const override;
    void DibujaHardware(int32_t camara, CSuperficieDibujo* superficie) const override;

    const CFuenteParticulas& GetFuente() const { return m_fuente; }

private:
    int32_t m_tipo = -1;
    ParametrosParticulas m_parametros;
    PlanoParticulas m_suelo;
    CFuenteParticulas m_fuente;
};
