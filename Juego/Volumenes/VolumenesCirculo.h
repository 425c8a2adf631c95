// Volumes built on circles and rectangles: the upright cylinder (the default selection zone of
// units), the flat disc, the flat rotated rectangle and the upright disc turned to a direction.
#pragma once

#include "Juego/Volumenes/VolumenesBasicos.h"

// "Cilindro": drawn as a camera-facing quad.
class VolumenCilindro : public CVolumenEspecial {
public:
    int32_t Read(CNodoEtiqueta* nodo) override;
    // The answer differs from the 13, 15 and 16 of the other classes below, so code holding a
    // plain CVolumenEspecial can tell the shapes apart by number.
    int32_t GetTipo() const override { return 7; }
    bool TestRectanguloEnRegion(const CProyeccion& camara, const int32_t* rect, const int32_t* centro,
                                const CPoligono2D& region) override;
    bool TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t* centro) override;
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    void SetAngulo(uint32_t angulo) override { m_angulo = angulo; }
    uint32_t GetAngulo() const override { return m_angulo; }
    bool GetContornoFino(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    // GetVertices receives no capacity, so the array passed to it has to be sized from this count.
    int32_t GetNumVertices() const override { return 6; }
    void GetVertices(CPunto3D* salida, const CProyeccion& camara) const override;
    // Half of the full height: a cylinder 50 units tall answers 25.
    float GetSemiAltura() const override { return m_altura * 0.5f; }

    int32_t SetDimensiones(float radio, float altura);
    void SetAltura(float altura);
    float GetRadioEnvolvente() const;
    float GetRadioCilindro() const { return m_radio; }
    float GetAlturaCilindro() const { return m_altura; }
    // The quad's screen rectangle (projected without the 3D check).
    void GetRectPantalla(const CProyeccion& camara, int32_t* rect) const;

private:
    // The corners depend on the camera because the quad turns to face it, so they have to be
    // worked out again for each view.
    void Esquinas(const CProyeccion& camara, CPunto3D* p) const;
    // Binary angle in which a full turn is 2^32, so 90 degrees is 1073741824 and sums wrap round
    // by themselves.
    uint32_t m_angulo = 0;
    float m_radio = 0.0f;
    float m_altura = 0.0f;
};

// A flat disc on the ground: the puddle zone.
class Charco : public CVolumenEspecial {
public:
    int32_t Read(CNodoEtiqueta* nodo) override;
    int32_t GetTipo() const override { return 13; }
    bool TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t* centro) override;
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetNumVertices() const override { return 5; }
    void GetVertices(CPunto3D* salida, const CProyeccion& camara) const override;
    // The disc lies at a single height, so there is no vertical extent to halve.
    float GetSemiAltura() const override { return 0.0f; }

    void SetRadio(int32_t radio);
    // This is the radius of the disc itself. After SetRadioCharco it can differ from the bounding
    // radius, so one may not stand in for the other.
    int32_t GetRadioCharco() const { return m_radioCharco; }
    // The entity may change the disc alone; the bounding radius keeps its value.
    void SetRadioCharco(int32_t radio) { m_radioCharco = radio; }

private:
    int32_t m_radioCharco = 0;
};

// A flat rectangle on the ground, held as two integer sizes and a turn about its position.
class CharcoRectangular : public CVolumenEspecial {
public:
    int32_t Read(CNodoEtiqueta* nodo) override;
    int32_t GetTipo() const override { return 15; }
    bool TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t* centro) override;
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetNumVertices() const override { return 4; }
    void GetVertices(CPunto3D* salida, const CProyeccion& camara) const override;
    float GetSemiAltura() const override { return 0.0f; }
    // The signed member is handed out as the same 32 bits without sign: -1073741824, which is -90
    // degrees, becomes 3221225472, which is 270 degrees and the same direction.
    uint32_t GetAngulo() const override { return uint32_t(m_angulo); }

    void SetRectangulo(int32_t ancho, int32_t alto, int32_t angulo);
    int32_t GetAncho() const { return m_ancho; }
    int32_t GetAlto() const { return m_alto; }

private:
    // Takes no camera: the rectangle does not turn with the view, so its corners follow from the
    // volume's own state.
    void Esquinas(CPunto3D* p) const;
    int32_t m_ancho = 0, m_alto = 0, m_angulo = 0;
};

// An upright disc whose facing is fixed by its own angle, so it narrows when seen from the side,
// where the cylinder's quad keeps facing the viewer.
class CircularVertical : public CVolumenEspecial {
public:
    int32_t Read(CNodoEtiqueta* nodo) override;
    int32_t GetTipo() const override { return 16; }
    bool TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t* centro) override;
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetNumVertices() const override { return 4; }
    void GetVertices(CPunto3D* salida, const CProyeccion& camara) const override;
    float GetSemiAltura() const override { return 0.0f; }
    uint32_t GetAngulo() const override { return uint32_t(m_angulo); }

    void SetCirculo(int32_t radio, int32_t angulo);
    int32_t GetRadioDisco() const { return m_radioDisco; }

private:
    CPunto3D PuntoDisco(double a) const;
    // Signed storage of a binary angle: a quarter turn is 1073741824 and a negative value turns
    // the other way.
    int32_t m_radioDisco = 0, m_angulo = 0;
};

// Degrees of a data key to a binary angle (x 2^31 / 180, truncated).
int32_t GradosDatoABinario(float grados);
