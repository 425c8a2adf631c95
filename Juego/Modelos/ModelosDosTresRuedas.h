// The motorcycle with sidecar, whose three wheels roll and follow the ground under a tilting body, and
// the towed gun, whose two wheels roll. Neither saves its values: the vehicle sets them every tick.
#pragma once

#include <cstdint>

#include "Juego/Modelos/ModeloConControl.h"

// The sidecar's bones: front, sidecar and rear wheel, then the main bone.
enum : int32_t { MOTO_DELANTERA = 0, MOTO_SIDECAR, MOTO_TRASERA, MOTO_PRINCIPAL, NUM_HUESOS_MOTO };

class CControlSidecar : public CControlVehiculo {
public:
    bool IsHuesoControlado(uint32_t hueso) override;
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;

    int32_t huesos[NUM_HUESOS_MOTO] = {-1, -1, -1, -1};
    float giros[3] = {}, alturas[3] = {}; // radians; wheels in bone order
    float altura = 0, a = 0, b = 0;
};

class SIDECAR : public CModeloConControl<CControlSidecar> {
public:
    void SetInclinacion(int32_t a, int32_t b) override;
    void SetAlturaCarroceria(float h) override;
    void SetGirosRuedasMoto(int32_t delantera, int32_t sidecar, int32_t trasera) override;
    void SetAlturasRuedasMoto(const bool* flags, const float* alturas) override;
    void BindHuesos(CDescripcionFigura* figura) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

protected:
    void Limpia() override;
    void Aplica() override;

private:
    int32_t m_huesos[NUM_HUESOS_MOTO] = {-1, -1, -1, -1};
};

enum : int32_t { CANON_IZQUIERDA = 0, CANON_DERECHA, NUM_RUEDAS_CANON };

class CControlCanonArrastrable : public CControlVehiculo {
public:
    bool IsHuesoControlado(uint32_t hueso) override;
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;

    int32_t huesos[NUM_RUEDAS_CANON] = {-1, -1};
    float giros[NUM_RUEDAS_CANON] = {}; // radians
};

class CANON_ARRASTRABLE : public CModeloConControl<CControlCanonArrastrable> {
public:
    void SetGirosRuedasCanon(int32_t derecha, int32_t izquierda) override;
    void BindHuesos(CDescripcionFigura* figura) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

protected:
    void Limpia() override;
    void Aplica() override;

private:
    int32_t m_huesos[NUM_RUEDAS_CANON] = {-1, -1};
};
