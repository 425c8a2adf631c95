// The special volumes (selection zones) every object may hold: the base with its saved common block,
// the upright cylinder, the polygon and the line. The geometry brings the other kinds.
#pragma once

#include <cstdint>

class CNodoEtiqueta;
class CFlujoGrabacion;

// The 28 bytes every special volume saves as one block, kept as fields.
struct CBloqueVolumen {
    int32_t radio = 0;
    int32_t escenario = 0;
    uint8_t fija = 0;
    float pos[3] = {};
    uint32_t angulo = 0;
};

// Special volume (selection zone). Kinds as each class gives them; 0 for the base.
class CVolumenEspecial {
public:
    virtual ~CVolumenEspecial() = default;
    virtual void Free() { m_bCargado = 0; }
    // Reads the volume's keys; 0 on success.
    virtual int32_t Load(CNodoEtiqueta* nodo);
    virtual int32_t GetTipo() const { return 0; }
    virtual void SetPosicion(const float* pos);
    virtual void SetAngulo(uint32_t angulo) { m_comun.angulo = angulo; }
    virtual void SetEscenario(int32_t escenario) { m_comun.escenario = escenario; }
    virtual void SetValor64(uint32_t /*bajo*/, uint32_t /*alto*/) {}
    // The loaded byte, then the common block while loaded.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    virtual int32_t GetConsulta() const { return 4; }
    virtual float GetMitadAltura() const { return 0.0f; }

    bool IsCargado() const { return m_bCargado != 0; }
    const float* GetPosicion() const { return m_comun.pos; }
    uint32_t GetAngulo() const { return m_comun.angulo; }
    int32_t GetEscenario() const { return m_comun.escenario; }

protected:
    int32_t SerializeComun(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Before a record is read: not loaded, common block cleared.
    void ReiniciaComun() {
        m_bCargado = 0;
        m_comun = CBloqueVolumen{};
    }

    uint8_t m_bCargado = 0;
    CBloqueVolumen m_comun;
};

// The upright cylinder zone, "Cilindro" in the special-volume table.
class VolumenCilindro : public CVolumenEspecial {
public:
    int32_t GetTipo() const override { return 7; }
    void SetDimensiones(float radio, float altura);
    float GetRadio() const { return m_radio; }
    float GetAlturaCilindro() const { return m_altura; }

private:
    float m_radio = 0.0f;
    float m_altura = 0.0f;
};

class Poly3d : public CVolumenEspecial {
public:
    int32_t GetTipo() const override { return 3; }
};
class Linea : public CVolumenEspecial {
public:
    int32_t GetTipo() const override { return 10; }
};
