// Prisoners and the people the player's units deal with: a unit held by an enemy patrol (walked in its
// column, led to a detention spot, freed), the interrogation of an enemy, and freeing a captive.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

class CReceptorMensajes;
class CSector;

// A place and the heading to take there (the data of the patrol's walk-and-turn message).
struct CLugarGiro {
    float pos[3] = {};
    CSector* sector = nullptr;
    uint32_t angulo = 0;
};

class AUDetenido : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_LIBRE = 0,
        FASE_QUIETO = 1,
        FASE_EN_COLUMNA = 2,
        FASE_A_DETENCION = 3,
        FASE_A_GIRO = 4,
        FASE_GIRANDO = 5,
        FASE_SENTANDOSE = 6,
        FASE_LEVANTANDOSE = 7,
    };
    // The patrol's messages.
    enum : int32_t {
        MSG_ARRESTADO = 52,
        MSG_SOLTADO = 53,
        MSG_A_DETENCION = 54,
        MSG_PARA = 55,
        MSG_PREGUNTA_QUIETO = 56,
        MSG_ANDA_EN_COLUMNA = 57,
        MSG_ANDA_Y_GIRA = 58,
        MSG_LIBERADO = 234,
    };
    static constexpr float FACTOR_MINIMO = 0.5f, FACTOR_MAXIMO = 4.13f;
    // A route length at or beyond this is the route finder's "no route".
    static constexpr float SIN_CAMINO = 100000000.0f;

    // The speed factor that keeps a prisoner up with the patrol's column: the distance less 50 (at
    // least 2) over the column's rows plus one, held between 0.5 and 4.13. A distance that is no route
    // length (no route found, negative, not finite) counts as the straight-line distance `recta`.
    static float FactorVelocidadColumna(float distancia, float recta, int32_t miembros, int32_t columnas);

    // The world's detention spots: entry n holds up to 8 spot entities, the world's objects named
    // "PUNTO_DETENCION_<n>_<k>" for k = 1..8; the entry's spot is the first of them that is a plain marker
    // (object kind 0). None for a negative entry or one without such a spot.
    static constexpr int32_t MAX_PUNTOS_ENTRADA = 8;
    static CBicho* GetPuntoDetencion(int32_t n);

    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    void StartMensaje(int32_t codigo, void* datos) override { RecibeMensaje(codigo, datos); }
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_LIBRE; }
    int32_t GetTipo() const override { return 11; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    const char* GetNombrePatrulla() const { return m_nombrePatrulla; }

private:
    void Limpia();

    int32_t m_fase = FASE_LIBRE;
    uint32_t m_anguloFinal = 0;
    // Weak: a patrol that goes while he is held leaves him no column to leave.
    CRefTipo<CReceptorMensajes> m_pPatrulla;
    char m_nombrePatrulla[32] = {};
};

class AUInterrogar : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_INICIAL = 0, FASE_QUIETO = 1, FASE_YENDO = 2, FASE_GIRANDO = 3, FASE_ANDANDO = 5,
                           FASE_FRENANDO = 6 };
    static constexpr int32_t MSG_INTERROGA = 210;
    static constexpr int32_t MSG_PREGUNTA = 211;

    // The question's record sent with message 211: the answer byte comes back 1 when answered.
    struct CPregunta {
        CBicho* preguntador = nullptr;
        uint32_t pregunta = 0;
        uint8_t respuesta = 0;
    };

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 72; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    uint32_t GetPregunta() const { return m_pregunta; }
    bool IsRespondida() const { return m_bRespondida != 0; }
    // An enemy of the local player's side carrying the interrogable flag, not dead.
    static bool IsInterrogable(const CBicho* bicho);

private:
    void Limpia();

    int32_t m_fase = FASE_INICIAL;
    CRefBicho m_interrogado;
    uint32_t m_pregunta = 0;
    uint8_t m_bRespondida = 0;
    CRefBicho m_enInterrogatorio;
};

class AULiberarChusma : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_GIRANDO = 2, FASE_LIBERANDO = 3 };
    static constexpr int32_t MSG_LIBERADO = 204;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 71; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    // A captive crowd member of a side friendly to the unit.
    static bool IsPreso(const CBicho* unidad, const CBicho* preso);

private:
    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_preso;
};
