// Scenario lights: the global light sets a base colour, the point light brightens or scales it.
#pragma once

#include <cstdint>

enum TipoLuz : int32_t {
    LUZ_NINGUNA = -1,
    LUZ_GLOBAL = 0,
    LUZ_OMNI = 2,
};

class CLuz {
public:
    virtual ~CLuz() { tipo = LUZ_NINGUNA; }
    // Changes the red, green and blue bytes of color (4 bytes, alpha untouched).
    virtual void Ilumina(const float* punto, const float* normal, uint8_t* color) const = 0;
    // The light list's name for the same operation.
    void Aplica(const float* punto, const float* normal, uint8_t* color) const {
        Ilumina(punto, normal, color);
    }

    // The saved record, in this order (44 bytes).
    int32_t tipo = LUZ_NINGUNA;
    float posicion[3] = {0, 0, 0};
    uint8_t reservado[12] = {};
    uint8_t color[4] = {0, 0, 0, 255};
    float radio = 0;
    float radio2 = 0;
    float inversoRadio = 0;
};

class CLuzGlobal : public CLuz {
public:
    void Init(const uint8_t* rgb);
    void Ilumina(const float* punto, const float* normal, uint8_t* color) const override;
};

class CLuzOmni : public CLuz {
public:
    void Init(const float* posicion, const uint8_t* rgb, float radio);
    void Ilumina(const float* punto, const float* normal, uint8_t* color) const override;
};
