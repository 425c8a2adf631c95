// Ambient sound sources and the world's list of them: each source repeats a one-shot sound after a
// cycle of delays or plays one looping sound, from its points or everywhere in its scenario; only
// the sources of the scenario the active view shows sound.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CFlujoGrabacion;
class CNodoEtiqueta;

class CFuenteAmbiente {
public:
    CFuenteAmbiente() = default;
    ~CFuenteAmbiente() { Free(); }
    CFuenteAmbiente(const CFuenteAmbiente&) = delete;
    CFuenteAmbiente& operator=(const CFuenteAmbiente&) = delete;

    int Load(const CNodoEtiqueta* nodo);
    // The same, for a source whose scenario the caller has looked up already.
    int Load(const CNodoEtiqueta* nodo, int32_t escenario);
    // What a source changes while it plays: its delay, its place in the delay list, its loop's handle.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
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

// The world's ambient sounds, read from the MUNDO section's "SONIDOSAMBIENTE": the sources filed by
// the scenario their "ESC" names, each scenario's in the order of the block.
class CGestorSonidosAmbiente {
public:
    CGestorSonidosAmbiente() = default;
    ~CGestorSonidosAmbiente() { Free(); }
    CGestorSonidosAmbiente(const CGestorSonidosAmbiente&) = delete;
    CGestorSonidosAmbiente& operator=(const CGestorSonidosAmbiente&) = delete;

    // Reads the block (may be null) against the world's scenarios, named through the world's lookup.
    void Load(const CNodoEtiqueta* lista);
    void Load(const CNodoEtiqueta* lista, int32_t numEscenarios,
              const std::function<int32_t(const char*)>& buscaEscenario);
    void Free();
    void Update();
    void Pause() { SetPausa(true); }
    void Resume() { SetPausa(false); }
    void SetPausa(bool pausa);
    void StopEscenario(int32_t escenario);
    // Over a manager read again from the same block: what changes while the sources play.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsCargado() const { return m_bCargado; }
    bool IsPausado() const { return m_bPausado; }
    int32_t GetEscenarioActual() const { return m_escenarioActual; }
    uint32_t GetNumEscenarios() const { return m_numEscenarios; }
    uint32_t GetNumFuentes(int32_t escenario) const;
    CFuenteAmbiente& GetFuente(int32_t escenario, uint32_t i) { return m_slots[escenario].fuentes[i]; }

private:
    struct CSlot {
        std::unique_ptr<CFuenteAmbiente[]> fuentes;
        uint32_t num = 0;
    };
    bool m_bCargado = false;
    int32_t m_escenarioActual = -1;
    uint32_t m_numEscenarios = 0;
    bool m_bPausado = false;
    std::unique_ptr<CSlot[]> m_slots;
};
