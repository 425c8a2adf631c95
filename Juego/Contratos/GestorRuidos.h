// What the world, the sound front and the hearing ask of the noise manager: the kinds of noise by
// four-character code, the live noises and their ageing.
#pragma once

#include <cstdint>

class CBicho;
class CSector;

// A live noise: what enemy soldiers hear.
struct CRuido {
    int32_t tipo = 0;
    float radio = 0.0f;
    float pos[3] = {};
    CSector* sector = nullptr;
    int32_t escenario = -1;
    CBicho* fuente = nullptr;
    int32_t vida = 0; // ticks left; -1 never ends
    bool terminado = false;
};

class IGestorRuidos {
public:
    struct CTipoRuido {
        uint32_t codigo = 0;
        float radio = 0.0f;
        int32_t vida = 0;
    };

    virtual ~IGestorRuidos() = default;
    // Fills the table of kinds; 0 on success.
    virtual int32_t Init() = 0;
    // -1 for an unknown code.
    virtual int32_t FindTipo(uint32_t codigo) const = 0;
    // Null for a kind out of range.
    virtual const CTipoRuido* GetTipo(int32_t tipo) const = 0;
    virtual void SetRadioTipo(int32_t tipo, float radio) = 0;
    // Null when the manager is full.
    virtual CRuido* AddRuido(int32_t tipo, float radio, const float* pos, CSector* sector, int32_t escenario,
                             CBicho* fuente, int32_t vida) = 0;
    // False for a noise the manager does not hold.
    virtual bool Termina(const CRuido* ruido) = 0;
    // Ages the live noises and drops the ended ones.
    virtual void Update() = 0;
    virtual int32_t GetNumRuidos() const = 0;
    virtual const CRuido* GetRuido(int32_t i) const = 0;
};
