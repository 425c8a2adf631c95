// The four-wheeled cars and lorries ("WILLIS", "L3000"): the body tilts, rises and turns about a pivot,
// every wheel rolls and follows the ground at its own height, and the front pair steers.
#pragma once

#include <cstdint>

#include "Juego/Modelos/GirosVehiculo.h"
#include "Juego/Modelos/ModeloRodado.h"

// The wheels in the order of the model's operations: front right, front left, rear right, rear left.
enum : int32_t { RUEDA_DD = 0, RUEDA_DI, RUEDA_TD, RUEDA_TI, NUM_RUEDAS_COCHE };
constexpr uint32_t COCHE_INCLINACION = 0x1, COCHE_DIRECCION = 0x2, COCHE_GIRO_COMUN = 0x4, COCHE_GIROS = 0x8,
                   COCHE_ALTURA = 0x10, COCHE_ALTURA_RUEDA = 0x20 /* << wheel */, COCHE_PIVOTE = 0x200;
struct CBitsCoche {
    static constexpr uint32_t INCLINACION = COCHE_INCLINACION, ALTURA = COCHE_ALTURA, DIRECCION = COCHE_DIRECCION,
                              PIVOTE = COCHE_PIVOTE;
};

class CControlCuatroRuedas : public CControlVehiculo {
public:
    bool IsHuesoControlado(uint32_t hueso) override;
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;

    int32_t carroceria = -1;
    int32_t ruedas[NUM_RUEDAS_COCHE] = {-1, -1, -1, -1};
    float direccion = 0; // radians
    float giros[NUM_RUEDAS_COCHE] = {};
    float alturas[NUM_RUEDAS_COCHE] = {};
    CPivoteControl pivote;
    float a = 0, b = 0, altura = 0;
};

class CModeloCuatroRuedas : public CModeloRodado<CControlCuatroRuedas, CBitsCoche> {
public:
    // The body's bone name, then front left, front right, rear left and rear right.
    explicit CModeloCuatroRuedas(const char* const* nombres) : m_nombres(nombres) {}
    void SetGiroRuedas(int32_t b) override;
    void SetGirosRuedas(int32_t dd, int32_t di, int32_t td, int32_t ti) override;
    void SetAlturasRuedas(const bool* flags, const float* alturas) override;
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
    int32_t m_giroComun = 0;
    int32_t m_giros[NUM_RUEDAS_COCHE] = {};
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
