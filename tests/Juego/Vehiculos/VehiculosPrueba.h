// What the vehicle logic's tests stand in for: an engine whose motion the test sets, and a model
// resource that knows only its bones' names and, when given, their rest positions.
#pragma once

#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Motores/CMotor.h"

#include <array>
#include <string>
#include <vector>

namespace prueba {

// Reports the motion the test gives it.
class MotorFijo : public CMotor {
public:
    float v[2] = {};
    float orden = 0.0f;
    uint32_t giro = 0;
    const float* GetVectorVelocidad() override { return v; }
    float GetVelocidad() override { return orden; }
    uint32_t* GetVelocidadAngular(uint32_t* s) override {
        *s = giro;
        return s;
    }
};

// A model resource of named bones in node order, each at its rest position (the origin without one).
class RecursoHuesos : public IRecursoFigura {
public:
    explicit RecursoHuesos(std::vector<std::string> nombres, std::vector<std::array<float, 3>> reposo = {})
        : m_nombres(std::move(nombres)), m_reposo(std::move(reposo)) {}
    int32_t FindNodo(const char* nombre) const override {
        for (size_t i = 0; i < m_nombres.size(); i++)
            if (m_nombres[i] == nombre) return int32_t(i);
        return -1;
    }
    bool GetReposoNodo(int32_t nodo, float* xyz) const override {
        if (nodo < 0 || size_t(nodo) >= m_nombres.size()) return false;
        for (size_t k = 0; k < 3; k++)
            xyz[k] = size_t(nodo) < m_reposo.size() ? m_reposo[size_t(nodo)][k] : 0.0f;
        return true;
    }
    int32_t FindGeometria(const char*) const override { return -1; }
    int32_t FindMaterial(const char*) const override { return -1; }
    int32_t GetNumMateriales() const override { return 0; }
    int32_t GetNumNodos() const override { return int32_t(m_nombres.size()); }
    int32_t FindAnimacion(const char*) const override { return -1; }
    int32_t GetNumAnimaciones() const override { return 0; }
    const char* GetNombreAnimacion(int32_t) const override { return nullptr; }
    int32_t GetNumFramesAnimacion(int32_t) const override { return 0; }
    void SetCiclica(int32_t) override {}
    void SetEncadenada(int32_t, int32_t) override {}

private:
    std::vector<std::string> m_nombres;
    std::vector<std::array<float, 3>> m_reposo;
};

} // namespace prueba
