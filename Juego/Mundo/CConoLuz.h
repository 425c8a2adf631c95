// The beam of a lamp a soldier carries: from the lamp, high up, to a point on the ground, lighting an
// elliptic zone of the floor around that point (an inner ellipse and an outer ring 40 units wider along
// the beam). It answers whether a position is lit and which way the beam casts a position's shadow.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CBicho;
class CFlujoGrabacion;

class CConoLuz {
public:
    static constexpr float ANCHO_ANILLO = 40.0f;

    // Clears the cone; with a name it becomes initialised and active.
    void Init(const char* nombre, bool activo);
    bool IsInit() const { return m_bInit != 0; }
    bool IsActivo() const { return m_bActivo != 0; }
    const char* GetNombre() const { return m_nombre; }

    // Moves the cone; a cone moved into another scenario is drawn there from now on.
    void SetGeometria(int32_t escenario, const float inicio[3], const float fin[3], float ancho);
    void SetInicio(const float p[3]);
    void SetFin(const float p[3]);
    void SetAncho(float ancho);
    void SetVisible(bool visible) { m_bMostrado = visible ? 1 : 0; }
    bool IsVisible() const { return m_bMostrado != 0 && m_bActivo != 0; }
    int32_t GetEscenario() const { return m_escenario; }
    const float* GetInicio() const { return m_inicio; }
    const float* GetFin() const { return m_fin; }
    float GetAncho() const { return m_ancho; }
    void SetDueno(CBicho* dueno) { m_pDueno = dueno; }
    CBicho* GetDueno() const { return m_pDueno; }

    // Membership of the inner ellipse and of the outer one.
    bool ContienePunto(const float p[3]);
    bool ContienePuntoExterior(const float p[3]);
    // The shadow the beam gives a position: angle in degrees and length (at most 2). With `exterior`
    // the position lies in the outer ring and the scenario's own shadow (angulo0, largo0) is blended in.
    void CalculaSombra(const float p[3], float* angulo, float* largo, bool exterior, float angulo0 = 0.0f,
                       float largo0 = 0.0f);
    // 20 world points of each ellipse's outline at the end point's height; both outlines are worked out
    // together, once for each place of the beam.
    void GetContorno(bool exterior, float puntos[20][3]);

    // The ellipses: semi-major axis, semi-minor axis, focal distance, centre.
    float GetA() {
        Elipse();
        return m_a;
    }
    float GetB() {
        Elipse();
        return m_b;
    }
    float GetA2() {
        Elipse();
        return m_a2;
    }
    const float* GetCentro() {
        Elipse();
        return m_centro;
    }

    // The saved cone: its fields after the initialised byte up to the end of the name (119 bytes), the
    // owner, and a word that says whether it is drawn. Reading makes the cone initialised; 1 for a failed
    // stream, a scenario outside 0..numEscenarios - 1 (or -1), a name without its end or a bad float.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo, int32_t numEscenarios);

    void ClearListas() {
        iluminados.Clear();
        objetosIluminados.Clear();
    }
    // The swing of the lamp that carries the beam, kept by its soldier.
    float fase = 0.0f;
    CLista<CBicho*> iluminados;
    CLista<CBicho*> objetosIluminados;

private:
    void Elipse();
    void Contornos();
    // The beam moved: the ellipses and outlines are worked out again when next read.
    void Mueve() { m_bElipse = m_bContorno = 0; }
    bool Contiene(const float p[3], float a, float c) const;

    uint8_t m_bInit = 0;
    uint8_t m_bMostrado = 0;
    uint8_t m_bElipse = 0;
    uint8_t m_bContorno = 0;
    int32_t m_escenario = -1;
    uint8_t m_bActivo = 0;
    float m_ancho = 0, m_desplazamiento = 0;
    float m_inicio[3] = {}, m_fin[3] = {};
    uint32_t m_direccion = 0;
    float m_a = 0, m_b = 0, m_c = 0;
    float m_centro[2] = {};
    float m_a2 = 0, m_b2 = 0, m_c2 = 0;
    float m_contorno[2][20][3] = {}; // inner, outer
    char m_nombre[32] = {};
    CBicho* m_pDueno = nullptr;
};
