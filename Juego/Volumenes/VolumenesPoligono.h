// Volumes whose shape is a polygon: the prism standing on a world polygon, polygons given in screen
// pixels, a screen rectangle and the fixed 20-pixel square.
#pragma once

#include "Juego/Volumenes/VolumenesBasicos.h"

#include <vector>

class Poly3d : public CVolumenEspecial {
public:
    int32_t Read(CNodoEtiqueta* nodo) override;
    int32_t GetTipo() const override { return 3; }
    bool TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t* centro) override;
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    void SetAngulo(uint32_t angulo) override { m_angulo = angulo; }
    uint32_t GetAngulo() const override { return m_angulo; }
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetNumVertices() const override { return 2 * m_poligono.GetNum() + 1; }
    void GetVertices(CPunto3D* salida, const CProyeccion& camara) const override;

    float GetAlturaPrisma() const { return m_alturaPrisma; }
    const CPoligono2D& GetPoligono() const { return m_poligono; }

private:
    // The polygon turned by the angle and moved to the position.
    CPunto2D Gira(const CPunto2D& p) const;
    CPoligono2D m_poligono;
    uint32_t m_angulo = 0;
    float m_alturaPrisma = 0.0f;
};

class PolySapelo : public CVolumenEspecial {
public:
    uint8_t Libera() override;
    int32_t Read(CNodoEtiqueta* nodo) override;
    int32_t GetTipo() const override { return 1; }
    void SetPosicion(const float* pos, float altura = 0.0f) override;
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    void ProyectaCentro(int32_t* salida, const CProyeccion& camara) const override;

    int32_t GetNumPoligonos() const { return int32_t(m_poligonos.size()); }

private:
    std::vector<CPoligono2D> m_poligonos;
    int32_t m_centro[2] = {};
    uint8_t m_absoluto = 0;
};

class Bitmap : public CVolumenEspecial {
public:
    int32_t Read(CNodoEtiqueta* nodo) override;
    int32_t GetTipo() const override { return 2; }
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;

private:
    int32_t m_rect[4] = {};
};

class Poliedro : public CVolumenEspecial {
public:
    int32_t Read(CNodoEtiqueta* nodo) override;
    int32_t GetTipo() const override { return 6; }
    void SetAngulo(uint32_t angulo) override { m_angulo = int32_t(angulo); }
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;

private:
    int32_t m_angulo = 0;
};
