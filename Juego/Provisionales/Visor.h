// Stand-in of the world viewer: it keeps the start camera it was given and its flags, and draws nothing,
// until the world view subsystem replaces it.
#pragma once

#include <cstdint>

struct CPosicionCamara;

class CVisorMundo {
public:
    int Init(const CPosicionCamara* camara) {
        m_pCamara = camara;
        return 0;
    }
    void Start() { ++m_numStart; }
    void Update() {}
    void PreparaDibujo() {}
    void Reset() {}
    void OnResolucion(int32_t, int32_t) {}
    void SetPausa(bool pausa) { m_bPausa = pausa; }
    bool IsPausa() const { return m_bPausa; }
    uint8_t GetFlag() const { return m_flag; }
    void SetFlag(uint8_t flag) { m_flag = flag; }
    const CPosicionCamara* GetCamara() const { return m_pCamara; }
    int32_t GetNumStart() const { return m_numStart; }

private:
    const CPosicionCamara* m_pCamara = nullptr;
    int32_t m_numStart = 0;
    bool m_bPausa = false;
    uint8_t m_flag = 0;
};
