// The craft that only pitch, roll and rise on one root bone ("BARCAZA", "LANCHA_MOTORA", "ZODIAK",
// "AVION_CAZA") and the patrol boat, whose hull does the same under a turning turret.
#pragma once

#include <cstdint>

#include "Juego/Modelos/ModeloConControl.h"

constexpr uint32_t CASCO_INCLINACION = 0x1, CASCO_ALTURA = 0x2, CASCO_TORRETA = 0x4;

// The hull's pose: Y(a) then X(b) as its local rotation and its local height.
struct CPoseCasco {
    int32_t hueso = -1;
    float a = 0, b = 0, altura = 0; // radians
    bool Controla(uint32_t h) const { return hueso >= 0 && uint32_t(hueso) == h && (a != 0 || b != 0 || altura != 0); }
    void Pose(CTransformNodo* t) const;
};

class CControlCasco : public CControlVehiculo {
public:
    bool IsHuesoControlado(uint32_t hueso) override { return casco.Controla(hueso); }
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;

    CPoseCasco casco;
};

class CModeloCasco : public CModeloConControl<CControlCasco> {
public:
    explicit CModeloCasco(const char* raiz) : m_raiz(raiz) {}
    void SetInclinacion(int32_t a, int32_t b) override;
    void SetAlturaCarroceria(float h) override;
    void BindHuesos(CDescripcionFigura* figura) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

protected:
    void Limpia() override;
    void Aplica() override;

private:
    const char* m_raiz;
    int32_t m_hueso = -1;
    int32_t m_a = 0, m_b = 0;
    float m_altura = 0;
};

class BARCAZA : public CModeloCasco {
public:
    BARCAZA() : CModeloCasco("Root") {}
};
class LANCHA_MOTORA : public CModeloCasco {
public:
    LANCHA_MOTORA() : CModeloCasco("LANCHA") {}
};
class ZODIAK : public CModeloCasco {
public:
    ZODIAK() : CModeloCasco("RAIZ") {}
};
class AVION_CAZA : public CModeloCasco {
public:
    AVION_CAZA() : CModeloCasco("LANCHA") {}
};

// The patrol boat's bones in the order of its saved indices.
enum : int32_t { PATRULLERA_FOGONAZO1 = 0, PATRULLERA_FOGONAZO2, PATRULLERA_TORRETA, PATRULLERA_CASCO, NUM_HUESOS_PATRULLERA };

class CControlPatrullera : public CControlVehiculo {
public:
    bool IsHuesoControlado(uint32_t hueso) override;
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;

    CPoseCasco casco;
    int32_t torreta = -1;
    float giroTorreta = 0; // radians
};

class PATRULLERA : public CModeloConControl<CControlPatrullera> {
public:
    void SetInclinacion(int32_t a, int32_t b) override;
    void SetAlturaCarroceria(float h) override;
    void SetGiroTorreta(float radianes) override;
    void BindHuesos(CDescripcionFigura* figura) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

protected:
    void Limpia() override;
    void Aplica() override;

private:
    int32_t m_huesos[NUM_HUESOS_PATRULLERA] = {-1, -1, -1, -1};
    int32_t m_a = 0, m_b = 0;
    float m_altura = 0, m_torreta = 0;
};
