// A raining, snowing or foggy scenario's weather clock. Its graphic scenario steps it once per frame:
// snow moves two slow curves along fixed point tables, rain runs a four-row lightning pattern with a
// few random re-flashes. The rain effect of a view reads the lightning value (lit over 11..19, thunder
// at 17); the clock itself draws nothing and plays nothing.
#pragma once

#include <cstdint>

#include "EngineGrafico/Clima/IClima.h"
#include "utils/CAleatorio.h"

class CFlujoGrabacion;

class CMeteo : public IRelojMeteo {
public:
    static constexpr int32_t NIEBLA = 0, NIEVE = 1, LLUVIA = 2, LLUVIA_FUERTE = 3;
    static constexpr int32_t PRIMER_TICK_LLUVIA = 5250;
    static constexpr int32_t RAYO_INICIAL = 200;
    // The lightning value that opens a lit window of the views (lit over 11..19).
    static constexpr int32_t RAYO_ENCENDIDO = 11;
    static constexpr int32_t MAX_REFLASHES = 4;
    static constexpr int32_t PUNTOS_A = 40, PUNTOS_B = 80;

    struct CCurva {
        int32_t siguiente = 1, anterior = 0;
        float fraccion = 0.0f, valor = 0.0f;
        const float* puntos = nullptr;
        int32_t numPuntos = 0;
        void Avanza(float paso);
    };

    CMeteo() = default;
    ~CMeteo() override { Free(); }
    CMeteo(const CMeteo&) = delete;
    CMeteo& operator=(const CMeteo&) = delete;

    int32_t Init(int32_t escenario, bool enCinematica);
    void SetModo(int32_t tipo);
    void Update() override;
    int32_t GetRayo() const override { return m_rayo; }
    void Activa() { m_bActivo = true; }
    void Desactiva();
    void Free();
    // The saved form: built, counters, flags, the pattern's place and both curves, then the generator's
    // state, so that a reloaded clock draws what the uninterrupted one would. 0 in both directions
    // unless the stream runs out or holds a kind or pattern place no clock has.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    // The mission's cut-scene screen is up (the application tells): a clock without the cut-scene flag
    // stands still. Null: never.
    using PreguntaCinematica = bool (*)();
    static void SetPreguntaCinematica(PreguntaCinematica pregunta) { s_cinematica = pregunta; }

    bool IsConstruido() const { return m_bConstruido; }
    bool IsActivo() const { return m_bActivo; }
    int32_t GetTipo() const { return m_tipo; }
    int32_t GetEscenario() const { return m_escenario; }
    int32_t GetContador() const { return m_contador; }
    int32_t GetPrimerTickLluvia() const { return m_primerTickLluvia; }
    void SetPrimerTickLluvia(int32_t tick) { m_primerTickLluvia = tick; }
    int32_t GetFila() const { return m_fila; }
    int32_t GetPaso() const { return m_paso; }
    int32_t GetTickPaso() const { return m_tickPaso; }
    int32_t GetReflashes() const { return m_reflashes; }
    const CCurva& GetCurvaA() const { return m_curvaA; }
    const CCurva& GetCurvaB() const { return m_curvaB; }
    bool IsSonidosCargados() const { return m_bSonidosCargados; }

private:
    void Limpia();
    void CargaSonidos();
    void PasoRayos();
    void TomaTablas();

    bool m_bConstruido = false;
    int32_t m_contador = 0;
    int32_t m_tipo = NIEBLA;
    int32_t m_escenario = 0;
    int32_t m_sonidoLluvia = -1;
    int32_t m_primerTickLluvia = PRIMER_TICK_LLUVIA;
    bool m_bActivo = false;
    bool m_bEnCinematica = false;
    int32_t m_fila = 0, m_paso = 0, m_tickPaso = 0;
    int32_t m_rayo = RAYO_INICIAL;
    int32_t m_reflashes = 0;
    bool m_bSonidosCargados = false;
    CCurva m_curvaA, m_curvaB;
    CAleatorio m_aleatorio;

    static PreguntaCinematica s_cinematica;
};
