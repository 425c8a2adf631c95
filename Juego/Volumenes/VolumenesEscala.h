// Volumes of things a unit climbs: the ladder and the grappling hook. Besides the point and rectangle
// tests they tell whether a screen point lies on the top part, which tells climbing up from down.
#pragma once

#include "Juego/Volumenes/VolumenesBasicos.h"

class CBicho;
struct CDatosEscalaVolumen;

class Gancho : public CVolumenEspecial {
public:
    int32_t Read(CNodoEtiqueta* nodo) override;
    int32_t GetTipo() const override { return 12; }
    bool TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t* centro) override;
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    bool TestCimaGancho(const CProyeccion& camara, const int32_t* punto) override;
    void SetAngulo(uint32_t angulo) override { m_angulo = angulo; }
    uint32_t GetAngulo() const override { return m_angulo; }
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetNumVertices() const override { return 4; }
    void GetVertices(CPunto3D* salida, const CProyeccion& camara) const override;
    float GetSemiAltura() const override { return m_alturaEscala * 0.5f; }

    // Attaches the hook entity (kind "TPB_GANCHO"); 1 for another kind or when its length is not taken.
    int32_t SetGancho(CBicho* bicho);
    CBicho* GetBicho() const { return m_pBicho; }
    float GetSemiAnchura() const { return m_semiAnchura; }
    float GetAlturaEscala() const { return m_alturaEscala; }

protected:
    // The ladder's and the hook's shared set-up over the accepted kinds.
    int32_t Engancha(CBicho* bicho, bool aceptado, bool plegado);
    const CDatosEscalaVolumen* GetDatos() const;
    // Whether the thing faces the camera.
    bool MiraCamara(const CProyeccion& camara) const;
    // The small box used while the ladder or hook is not standing, as a screen rectangle.
    void GetRectCaja(const CProyeccion& camara, int32_t* rect) const;
    // The upright face at the position, its top shifted back by (dx, dy).
    void Cara(CPunto3D* p, float dx, float dy) const;
    // The answer of the top-part test once the point lies in the outline and the facing allows.
    static bool EnCima(const CPoligono2DFijo& contorno, const int32_t* punto);
    int32_t SerializeGancho(int32_t bEscribe, CFlujoGrabacion* flujo);
    void Limpia();

    float m_semiAnchura = 0.0f;
    float m_alturaEscala = 0.0f;
    uint8_t m_igualInvertida = 0;
    uint32_t m_angulo = 0;
    CBicho* m_pBicho = nullptr;
    float m_alturaCaja = 0.0f;
    float m_radioCaja = 0.0f;
};

class Escala : public Gancho {
public:
    int32_t GetTipo() const override { return 11; }
    bool TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t* centro) override;
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    bool TestCimaGancho(const CProyeccion&, const int32_t*) override { return false; }
    bool TestCimaEscala(const CProyeccion& camara, const int32_t* punto) override;
    void SetDesvio(float x, float y) override {
        m_desvio[0] = x;
        m_desvio[1] = y;
    }
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // Attaches the ladder entity (kinds "TPB_ESCALA", "TPB_ESCALA_ENROLLABLE", "TPB_ESCALA_SABANA").
    int32_t SetEscalera(CBicho* bicho);

private:
    bool IsCajaPequena() const;
    bool GetContornoEnPie(const CProyeccion& camara, CPoligono2DFijo& contorno) const;
    float m_desvio[2] = {};
};

// Radians to a binary angle: the radians rounded to a float, times 2^31 x 0.31830987, truncated.
uint32_t RadianesABinario(double radianes);
