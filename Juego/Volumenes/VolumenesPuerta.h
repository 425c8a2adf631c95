// The door volume of one or two leaves turning about hinges in world coordinates, and the band
// between an entity and a fixed point of the world.
#pragma once

#include "Juego/Volumenes/VolumenesBasicos.h"

class CBicho;

class Puertas : public CVolumenEspecial {
public:
    int32_t Read(CNodoEtiqueta* nodo) override;
    bool TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t* centro) override;
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    void ProyectaCentro(int32_t* salida, const CProyeccion& camara) const override;

    // The door behaviour copies its leaves' current angles here.
    void SetAngulosHojas(uint32_t hoja1, uint32_t hoja2) {
        m_anguloHoja1 = hoja1;
        m_anguloHoja2 = hoja2;
    }
    bool IsDoble() const { return m_doble != 0; }
    float GetLongitudHoja() const { return m_longitudHoja; }
    const float* GetCentroCaja() const { return m_centroCaja; }

private:
    bool ContornoHoja(const CProyeccion& camara, const float* bisagra, uint32_t angulo,
                      CPoligono2DFijo& contorno) const;
    // Sweeps the leaves' box; the distance from its centre to the first hinge.
    float MideCaja();
    void Limpia();

    uint8_t m_doble = 0;
    float m_bisagra1[3] = {}, m_bisagra2[3] = {};
    float m_centroCaja[3] = {};
    uint32_t m_anguloHoja1 = 0, m_anguloHoja2 = 0;
    uint8_t m_ocultarInvertido = 0;
    float m_longitudHoja = 0.0f;
    float m_alturaPuerta = 0.0f;
};

// "Linea": a band 16 units wide from an entity to a fixed point.
class VolumenLinea : public CVolumenEspecial {
public:
    int32_t GetTipo() const override { return 10; }
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t SetLinea(CBicho* bicho, float x, float y, float z, int32_t escenario);
    CBicho* GetBicho() const { return m_pBicho; }

private:
    CBicho* m_pBicho = nullptr;
    float m_extremo[3] = {};
    int32_t m_escenarioExtremo = -1;
};
