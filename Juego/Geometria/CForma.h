// Footprint shapes: the ground plan of a vertical prism standing on a placement point (a circle,
// a convex polygon in its own frame, or a point). The placement is passed with every query; a
// polygon caches its placed outline for the last placement asked.
#pragma once

#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

class CNodoEtiqueta;
class CFlujoGrabacion;

class CForma {
public:
    enum : int32_t { TIPO_BASE = 0, TIPO_CILINDRO = 1, TIPO_POLIGONO = 2, TIPO_PUNTO = 3 };
    static constexpr float RADIO_SIN_CALCULAR = -1.0f;

    CForma() = default;
    virtual ~CForma();
    CForma(const CForma&) = delete;
    CForma& operator=(const CForma&) = delete;

    virtual int Read(const CNodoEtiqueta* nodo);
    virtual void Free();
    virtual float GetRadio();
    virtual float GetRadio2();
    virtual int Serialize(int32_t escribe, CFlujoGrabacion* flujo);

    int Init(int32_t tipo, float altura);
    int InitPunto(float altura) { return Init(TIPO_PUNTO, altura); }
    int InitCilindro(float altura, float radio);
    int InitPoligono(float altura, int32_t num, const CPunto2D* puntos);
    int InitPoligonoDesde(float altura, const CPoligono2D& poligono);
    int SetVertice(int32_t indice, const CPunto2D& punto);
    void SetSucio() { sucio = true; }
    bool PuedeArrascarHorario(int32_t indice) const;
    bool PuedeArrascarAntihorario(int32_t indice) const;

    // The placed outline; valid until the next call, Free or destruction of this shape.
    const CPoligonoAristas& GetPoligonoMundo(const CPunto3D& posicion, uint32_t angulo);
    int RecalculaPoligonoMundo(int32_t mantener);

    static bool ContainsPunto(const CPunto2D& punto, CForma* forma, const CPunto3D& posicion,
                              uint32_t angulo);

    bool inicializado = false;
    int32_t tipo = TIPO_BASE;
    float altura = 0;
    float radio = 0; // circles
    // Polygons: points clockwise in the shape's frame, their no-scrape flags, the placed outline.
    CPoligono2D puntos;
    uint32_t* flagsVertices = nullptr;
    CPoligonoAristas mundo;
    CPunto3D posCache{1e8f, 1e8f, 1e8f};
    uint32_t angCache = 0;
    bool sucio = true;
    float radioCache = RADIO_SIN_CALCULAR;
    float radio2Cache = RADIO_SIN_CALCULAR;

protected:
    int ReadAltura(const CNodoEtiqueta* nodo, int32_t tipoLeido);
    void SueltaFlags();
};

class Cilindro : public CForma {
public:
    int Read(const CNodoEtiqueta* nodo) override;
};
class Punto : public CForma {
public:
    int Read(const CNodoEtiqueta* nodo) override;
};
class Poligono : public CForma {
public:
    int Read(const CNodoEtiqueta* nodo) override;
};

// Made by class name ("Cilindro", "Punto", "Poligono") through the class registry:
// CreateVolumenColision in Juego/Objetos/CTablaFactoria.h.

// cos and sin of a binary angle, rounded to float.
void GetSenoCoseno(uint32_t angulo, float* c, float* s);
void GetPoligonoMundoEscalado(CPoligonoAristas& contorno, const CForma* poligono, const CPunto3D& posicion,
                              uint32_t angulo, float escala);
void GetPoligono2DMundo(CPoligono2D& destino, const CForma* poligono, const CPunto3D& posicion,
                        uint32_t angulo);
bool IntersectaFormas(CForma* a, const CPunto3D& pa, uint32_t anguloA, CForma* b, const CPunto3D& pb,
                      uint32_t anguloB);
bool IntersectaCirculoForma(const CPunto2D& centro, float radio, CForma* forma, const CPunto3D& posicion,
                            uint32_t angulo);
inline bool IsCercaPunto2D(const CPunto2D& a, const CPunto2D& b, float limite2) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy <= limite2;
}
inline bool IsCercaPosicion2D(const CPunto2D& a, const CPunto3D& p, float limite2) {
    return IsCercaPunto2D(a, {p.x, p.y}, limite2);
}
inline bool IntersectaIntervalos(float min1, float max1, float min2, float max2) {
    return min1 < max2 && min2 < max1;
}
