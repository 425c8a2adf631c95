// Volumes that stand on a line of the world: the wall along a sector border, the fence box, the
// climbable face of a facade, the upright panel between two base points and the upright rectangle
// extruded across a direction (doors and windows).
#pragma once

#include "Juego/Volumenes/VolumenesBasicos.h"

class CBordeSector;
class CInfoValla;
class CInfoFachada;

class Pared : public CVolumenEspecial {
public:
    int32_t GetTipo() const override { return 8; }
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetNumVertices() const override { return 0; }
    void GetVertices(CPunto3D*, const CProyeccion&) const override {}

    // 0 on success; 1 for a border whose two floors cross (the volume is then invalid).
    int32_t SetPared(CBordeSector* borde);
    CBordeSector* GetBorde() const { return m_borde; }

private:
    // The end points and the floors of both sides there; false without a floor across.
    bool Mide(CPunto2D* a, CPunto2D* b, float* z, float* w) const;
    CBordeSector* m_borde = nullptr;
};

class VolumenValla : public CVolumenEspecial {
public:
    int32_t GetTipo() const override { return 9; }
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t SetValla(CInfoValla* valla);
    CInfoValla* GetValla() const { return m_valla; }

private:
    void Normal(float* nx, float* ny) const;
    CInfoValla* m_valla = nullptr;
};

class VolumenFachada : public CVolumenEspecial {
public:
    uint8_t Libera() override;
    int32_t GetTipo() const override { return 14; }
    bool TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t* centro) override;
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetNumVertices() const override { return 0; }

    int32_t SetFachada(CInfoFachada* fachada);
    CInfoFachada* GetFachada() const { return m_fachada; }
    const int32_t* GetIndices() const { return m_indices; }

private:
    uint8_t m_tieneFachada = 0;
    CInfoFachada* m_fachada = nullptr;
    int32_t m_indices[3] = {0, 1, 2};
};

class Mampara : public CVolumenEspecial {
public:
    int32_t GetTipo() const override { return 5; }
    bool TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t* centro) override;
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetNumVertices() const override { return 4; }
    void GetVertices(CPunto3D* salida, const CProyeccion& camara) const override;

    int32_t SetMampara(const float* p, const float* q, float altura, bool dobleCara);

private:
    float m_extremo1[3] = {}, m_extremo2[3] = {};
    float m_alturaPanel = 0.0f;
    uint8_t m_dobleCara = 0;
};

class LinExtru : public CVolumenEspecial {
public:
    int32_t Read(CNodoEtiqueta* nodo) override;
    int32_t GetTipo() const override { return 4; }
    bool TestRectangulo(const CProyeccion& camara, const int32_t* rect, const int32_t* centro) override;
    bool TestPunto(const CProyeccion& camara, const int32_t* punto, const int32_t* centro) override;
    void SetAngulo(uint32_t angulo) override { m_angulo = angulo; }
    uint32_t GetAngulo() const override { return m_angulo; }
    bool GetContorno(const CProyeccion& camara, CPoligono2DFijo& contorno) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetNumVertices() const override { return 5; }
    void GetVertices(CPunto3D* salida, const CProyeccion& camara) const override;
    float GetSemiAltura() const override { return m_altura * 0.5f + m_despZ; }

    int32_t SetLinExtru(float altura, float anchDer, float anchIzq, float despZ, float despAtras,
                        uint32_t angulo, bool ocultarInvertido);
    int32_t SetLinExtruSimetrica(float altura, float anchura, float despZ, float despAtras, uint32_t angulo,
                                 bool ocultarInvertido);
    float GetAnchDer() const { return m_anchDer; }
    float GetAnchIzq() const { return m_anchIzq; }
    float GetAlturaLinExtru() const { return m_altura; }
    float GetDespAtras() const { return m_despAtras; }

private:
    void Esquinas(CPunto3D* p) const;
    void Limpia();
    uint8_t m_ocultarInvertido = 0;
    float m_anchDer = 0, m_anchIzq = 0, m_altura = 0, m_despZ = 0, m_despAtras = 0;
    uint32_t m_angulo = 0;
};

// Where the horizontal line of the view ray through a screen point crosses a base segment A-B: A when
// the crossing lies before it, B beyond it, else the crossing at the ray's height there (taken at
// heights 100 and -100). False when the line runs along the base.
bool PuntoBajoCursor(const CProyeccion& camara, const int32_t* punto, const CPunto3D& a, const CPunto3D& b,
                     CPunto3D* salida);
