// What the world, the sound front and the hearing ask of the noise manager: noises raised by
// four-character code or by kind, the live noises that hearers read, their ageing and their save.
#pragma once

#include <cstdint>

class CBicho;
class CSector;
class CFlujoGrabacion;

// One noise. Its radius is kept squared so that a hearer compares squared distances.
struct CRuido {
    static constexpr float RADIO2_ECO = 100000000.0f;

    int32_t id = 0;
    uint32_t codigo = 0; // 0 for a noise raised by kind
    int32_t tipo = 0;    // the kind, 0..16
    float radio2 = 0.0f;
    float pos[3] = {};
    int32_t vida = 0; // ticks left; -1 until ended
    uint8_t terminado = 0;
    CSector* sector = nullptr;
    CBicho* fuente = nullptr;
    CBicho* handle = nullptr;
    int32_t escenario = -1; // the scenario of the sector, taken at creation

    // An echo is heard anywhere in its scenario.
    bool IsEco() const { return radio2 == RADIO2_ECO; }
};

class IGestorRuidos {
public:
    virtual ~IGestorRuidos() = default;
    // 0 on success.
    virtual int32_t Init() = 0;
    virtual void Free() = 0;
    // Ages the lists once per world tick, before the creatures.
    virtual void Update() = 0;
    // A noise of the code's row; false for a null sector, an unknown code or no memory.
    virtual bool AddRuido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente) = 0;
    virtual bool AddRuidoTipo(int32_t tipo, float radio, const float* pos, CSector* sector, CBicho* fuente,
                              int32_t vida) = 0;
    // Persistent noises the caller keeps and ends; null for a row with a finite life.
    virtual CRuido* CreateRuido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente) = 0;
    virtual CRuido* CreateRuidoTipo(int32_t tipo, float radio, const float* pos, CSector* sector,
                                    CBicho* fuente) = 0;
    // False for a noise in neither the live nor the new list.
    virtual bool EndRuido(const CRuido* ruido) = 0;
    virtual void AddEco(const CRuido& ruido, const float* punto, CSector* sector) = 0;
    virtual void SetRadio(uint32_t codigo, float radio) = 0;
    // -1 for an unknown code.
    virtual float GetRadio(uint32_t codigo) const = 0;
    // The live list, in creation order; -1 / null outside it.
    virtual int32_t GetNumRuidos() const = 0;
    virtual CRuido* GetRuido(int32_t i) const = 0;
    virtual int32_t GetIndice(const CRuido* ruido) const = 0;
    // The noise of that id in the live or the new list, not ended; null for none.
    virtual CRuido* FindRuido(int32_t id) const = 0;
    virtual void ResetIds() = 0;
    // 0 on success; a failed load leaves the manager empty and not initialised.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) = 0;
};
