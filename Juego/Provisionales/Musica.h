// Stand-ins of the mission's sound parts: the mission music and the footstep sound set, until the sound
// subsystem's own ones take their place.
#pragma once

#include <cstdint>

class CNodoEtiqueta;

class CGestorMusica {
public:
    int Load(const CNodoEtiqueta*) {
        m_bInicializado = true;
        return 0;
    }
    void Free() { m_bInicializado = false; }
    bool IsInicializado() const { return m_bInicializado; }
    void Update() {}
    void SetMusica(int32_t musica) { m_musica = musica; }
    void SetVolumen(int32_t volumen) { m_volumen = volumen; }
    int32_t GetVolumen() const { return m_volumen; }
    void OnMisionReiniciada() {}

private:
    bool m_bInicializado = false;
    int32_t m_musica = 0;
    int32_t m_volumen = 0;
};

class CBancoSonidosPasos {
public:
    int Init() { return 0; }
    void Step() {}
};
