// The running mission's music: the pieces its MUSICA section names, one per scenario description,
// following the scenario the active view shows. Each piece is a looping stream kept by the world
// sound manager; a piece with a position in its scenario grows louder as that point nears the
// view's centre, and is paused and parked (not stopped) when the player leaves its scenario.
//
// The mission owns one: Load with its MUSICA node (or null) when it reads a mission or a saved
// game, then Serialize to read the saved state back; Update once per mission tick after the world
// viewer; Serialize into a saved game after the world viewer's block; Free with its parts.
#pragma once

#include <cstdint>

class CNodoEtiqueta;
class CFlujoGrabacion;

struct CRanuraMusica {
    int32_t entrada = -1;
    int32_t stream = 0; // 0, or -1 after StopAll/Desactiva: none
    uint8_t guardado = 1;

    bool HayStream() const { return stream != 0 && stream != -1; }
    void Vacia() {
        entrada = -1;
        stream = 0;
        guardado = 1;
    }
};

struct CEntradaMusica {
    char fichero[33] = {};
    char nombre[32] = {};
};

class CGestorMusica {
public:
    enum Estado : int32_t { SIN_CARGAR = 0, SIGUIENDO = 1, CALLADO = 2, DESACTIVADO = 4 };
    // Bytes of the saved state.
    static constexpr int32_t TAM_GUARDADO = 49;

    CGestorMusica() = default;
    ~CGestorMusica() { Free(); }
    CGestorMusica(const CGestorMusica&) = delete;
    CGestorMusica& operator=(const CGestorMusica&) = delete;

    // 0 on success; 1 when MUSICA_POR_DEFECTO names no entry (the manager stays uninitialised).
    int Load(const CNodoEtiqueta* seccion);
    void Free();
    void Update();
    float GetVolumenMusica() const;
    void PlayMusica(CRanuraMusica& ranura, float volumen);
    void StopMusica(CRanuraMusica& ranura);
    void StopAll();
    void Desactiva();
    void Activa();
    void SetMusicaActiva(bool activa);
    void SetVolumenMusica(float volumen);
    void SetVolumenEfectos(float volumen);
    // Writes or reads the saved state; 0 on success, 1 on a short or damaged stream.
    int Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsInicializado() const { return m_bInicializado; }
    int32_t GetEstado() const { return m_estado; }
    const CRanuraMusica& GetActual() const { return m_actual; }
    const CRanuraMusica& GetAparcada() const { return m_aparcada; }
    int32_t GetNumEntradas() const { return int32_t(m_numEntradas); }
    const CEntradaMusica& GetEntrada(int32_t i) const { return m_entradas[i]; }
    int32_t GetEntradaEscenario(int32_t escenario) const;
    int32_t GetEscenarioFallido() const { return m_escenarioFallido; }
    // The positional law's factor at distance m from the view's centre.
    float GetFactorDistancia(float m) const;

private:
    int32_t FindEntrada(const char* nombre) const;
    void StopStream(const CRanuraMusica& ranura);

    uint8_t m_bInicializado = 0;
    CRanuraMusica m_actual;
    CRanuraMusica m_segunda;
    int32_t* m_musicaEscenarios = nullptr;
    int32_t m_numEscenarios = 0;
    CEntradaMusica* m_entradas = nullptr;
    uint32_t m_numEntradas = 0;
    int32_t m_estado = SIN_CARGAR;
    uint8_t m_reservados[2] = {};
    int32_t m_reservadoValor = -1;
    int32_t m_reservadoContador = 0;
    float m_maxDistVol = 500.0f;
    float m_minDistVol = 800.0f;
    CRanuraMusica m_aparcada;
    uint8_t m_bAparcando = 0;
    int32_t m_escenarioFallido = -1;
};
