// Stand-in of the world viewer: it keeps the start camera it was given and its flags, and draws nothing,
// until the world view subsystem replaces it.
#pragma once

#include "Juego/Contratos/VisorMundo.h"

class CVisorMundoProvisional : public IVisorMundo {
public:
    int Init(const CPosicionCamara* camara) override {
        m_pCamara = camara;
        return 0;
    }
    void Start() override { ++m_numStart; }
    void Update() override {}
    void PreparaDibujo() override {}
    void Reset() override {}
    void OnResolucion(int32_t, int32_t) override {}
    void SetPausa(bool pausa) override { m_bPausa = pausa; }
    bool IsPausa() const override { return m_bPausa; }
    uint8_t GetFlag() const override { return m_flag; }
    void SetFlag(uint8_t flag) override { m_flag = flag; }
    const CPosicionCamara* GetCamara() const override { return m_pCamara; }

private:
    const CPosicionCamara* m_pCamara = nullptr;
    int32_t m_numStart = 0;
    bool m_bPausa = false;
    uint8_t m_flag = 0;
};
