// The four-wheeled cars and lorries ("WILLIS", "L3000"): the body tilts, rises and turns about a pivot,
// every wheel rolls and follows the ground at its own height, and the front pair steers.
#pragma once

#include <cstdint>

#include "Juego/Modelos/GirosVehiculo.h"
#include "Juego/Modelos/ModeloConControl.h"

// The wheels in the order of the model's operations: front right, front left, rear right, rear left.
enum : int32_t { RUEDA_DD = 0, RUEDA_DI, RUEDA_TD, RUEDA_TI, NUM_RUEDAS_COCHE };
constexpr uint32_t COCHE_INCLINACION = 0x1, COCHE_DIRECCION = 0x2, COCHE_GIRO_COMUN = 0x4, COCHE_GIROS = 0x8,
                   COCHE_ALTURA = 0x10, COCHE_ALTURA_RUEDA = 0x20 /* << wheel */, COCHE_PIVOTE = 0x200;

class CControlCuatroRuedas : public CControlHuesos {
public:
    bool IsHuesoControlado(uint32_t hueso) override;
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;
    bool IsMaterialAnimado(int32_t) override { return false; }
    bool HasMaterialesAnimados() override { return false; }

    int32_t carroceria = -1;
    int32_t ruedas[NUM_RUEDAS_COCHE] = {-1, -1, -1, -1};
    float direccion = 0; // radians
    float giros[NUM_RUEDAS_COCHE] = {};
    float alturas[NUM_RUEDAS_COCHE] = {};
    CPivoteControl pivote;
    float a = 0, b = 0, altura = 0;
};

class CModeloCuatroRuedas : public CModeloConControl<CControlCuatroRuedas> {
public:
    // The body's bone name, then front left, front right, rear left and rear right.
    explicit CModeloCuatroRuedas(const char* const* nombres) : m_nombres(nombres) {}
    void SetInclinacion(int32_t a, int32_t b) override;
    void SetAlturaCarroceria(float h) override;
    void SetAnguloDireccion(int32_t b) override;
    void SetGiroRuedas(int32_t b) override;
    void SetGirosRuedas(int32_t dd, int32_t di, int32_t td, int32_t ti) override;
    void SetAlturasRuedas(const bool* flags, const float* alturas) override;
    void SetPivote(const float* punto) override;
    void SetAnguloPivote(int32_t b) override;
    void QuitaPivote() override;
    void BindHuesos(CDescripcionFigura* figura) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const float* GetAlturasRuedas() const { return m_alturas; }

protected:
    void Limpia() override;
    void Aplica() override;

private:
    const char* const* m_nombres;
    int32_t m_carroceria = -1;
    int32_t m_ruedas[NUM_RUEDAS_COCHE] = {-1, -1, -1, -1};
    float m_pivote[3] = {};
    int32_t m_anguloPivote = 0;
    int32_t m_a = 0, m_b = 0, m_direccion = 0, m_giroComun = 0;
    int32_t m_giros[NUM_RUEDAS_COCHE] = {};
    float m_altura = 0;
    float m_alturas[NUM_RUEDAS_COCHE] = {};
};

class WILLIS : public CModeloCuatroRuedas {
public:
    WILLIS();
};

class L3000 : public CModeloCuatroRuedas {
public:
    L3000();
};
