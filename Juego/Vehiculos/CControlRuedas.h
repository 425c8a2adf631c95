// The wheel bones of a vehicle model: each bound wheel is spun about its axle and steered about the
// vertical on top of what the animation gives the bone, so that the model's wheels follow the driving.
#pragma once

#include "Juego/Modelos/CModelo.h"

#include <cstdint>

class CControlRuedas : public CControlHuesos {
public:
    // The half-track's nine wheels a side is the most any kind binds.
    static constexpr int32_t MAX_RUEDAS = 18;

    void Clear();
    // Wheel `rueda` is the model's node `nodo`; a negative node leaves the wheel unbound.
    void SetNodo(int32_t rueda, int32_t nodo);
    int32_t GetNodo(int32_t rueda) const;
    int32_t GetNumLigadas() const;
    // Steer about the vertical and spin about the axle, in radians.
    void SetGiro(int32_t rueda, float direccion, float giro);

    bool IsHuesoControlado(uint32_t hueso) override { return Rueda(hueso) >= 0; }
    void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre, const float* r,
                      const float* o) override;
    bool IsMaterialAnimado(int32_t) override { return false; }
    bool HasMaterialesAnimados() override { return false; }

private:
    int32_t Rueda(uint32_t hueso) const;

    int32_t m_nodos[MAX_RUEDAS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    float m_direccion[MAX_RUEDAS] = {};
    float m_giro[MAX_RUEDAS] = {};
};
