// Ambient sound sources and the world's list of them: each source repeats a one-shot sound after a
// cycle of delays or plays one looping sound, from its points or everywhere in its scenario; only
// the sources of the scenario the active view shows sound.
#pragma once

#include <cstdint>

class CNodoEtiqueta;

class CFuenteAmbiente {
public:
    CFuenteAmbiente() = default;
    ~CFuenteAmbiente() { Free(); }
    CFuenteAmbiente(const CFuenteAmbiente&) = delete;
    CFuenteAmbiente& operator=(const CFuenteAmbiente&) = delete;

    int Load(const CNodoEtiqueta* nodo);
    void Free();
    void Update();
    void PlayContinuo();
    void StopContinuo();
    void SetMudo(bool mudo);

    // The names the world's ambient manager also uses for these steps.
    void Start() { PlayContinuo(); }
    void Stop() { StopContinuo(); }
    void SetSilencio(bool silencio) { SetMudo(silencio); }

    bool IsCargado() const { return m_bCargado; }
    bool IsContinuo() const { return m_bContinuo; }
    int32_t GetEscenario() const { return m_escenario; }
    uint32_t GetCodigo() const { return m_codigo; }
    int32_t GetCuenta() const { return m_cuenta; }
    int32_t GetHandle() const { return m_handle; }
    float GetVolumen() const { return m_volumen; }

private:
    bool m_bCargado = false;
    bool m_bOmnipresente = false;
    bool m_bContinuo = false;
    float m_volumen = 0.75f;
    int32_t m_cuenta = 0;
    uint32_t m_codigo = 0;
    int32_t m_escenario = -1;
    int32_t m_numRetardos = 0, m_indiceRetardo = 0;
    int32_t m_handle = 0;
    int32_t m_numPuntos = 0;
    float* m_puntos = nullptr;
    int32_t* m_retardos = nullptr;
};
using CSonidoAmbiente = CFuenteAmbiente;

// The world's ambient list, read from the MUNDO section's "SONIDOSAMBIENTE".
class CGestorSonidosAmbiente {
public:
    ~CGestorSonidosAmbiente() { Free(); }
    void Load(const CNodoEtiqueta* lista);
    void Free();
    void Update();
    void Pause() { SetPausa(true); }
    void Resume() { SetPausa(false); }
    void SetPausa(bool pausa);
    void StopEscenario(int32_t escenario);

    bool IsCargado() const { return m_bCargado; }
    bool IsPausado() const { return m_bPausado; }
    int32_t GetNumFuentes() const { return m_numFuentes; }
    CFuenteAmbiente& GetFuente(int32_t i) { return m_fuentes[i]; }

private:
    bool m_bCargado = false;
    bool m_bPausado = false;
    int32_t m_escenarioActual = -1;
    bool m_bPrimera = true;
    CFuenteAmbiente* m_fuentes = nullptr;
    int32_t m_numFuentes = 0;
};
