// A vehicle driver's rail patrol: its bank of routes over the road and rail graph, each a list of
// commands (follow an edge, wait, face the turret, fire, raise or await an event, change route), and
// where the patrol stands in them; the saved forms of the patrol, its bank, its routes and commands.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CFlujoGrabacion;
struct CAristaCarretera;
class CNodoEtiqueta;

struct CComandoRail {
    enum Tipo : int32_t {
        INVALIDO = 0,
        SIGUE_ARISTA = 1,
        ESPERA = 2,
        ENCARA_TORRETA = 3,
        DISPARA = 4,
        LANZA_EVENTO = 5,
        ESPERA_EVENTO = 6,
        CAMBIA_RUTA = 7,
    };
    // How the turret is faced: an angle to the hull, a world heading, toward a point.
    enum Encare : int32_t { ENCARE_LOCAL = 1, ENCARE_MUNDO = 2, ENCARE_PUNTO = 3 };
    uint8_t presente = 1;
    int32_t tipo = SIGUE_ARISTA;
    float lambda = 1.0f;      // "LAMBDA"
    int32_t tipoVel = 1;      // 1 "VEL_NORMAL", 2 "VEL_RAPIDA", 3 "VEL_TURBO"
    uint8_t bTorreta = 0;     // an "ENCARA_TORRETA" child
    uint32_t angulo = 0;      // binary
    float pos[3] = {};        // "POS_MUNDO"
    int32_t tiempo = 0;       // "TIEMPO"
    int32_t encare = ENCARE_LOCAL;
    int32_t escenarioArista = -1;
    uint32_t evento = 0;      // "FLI_EVENTO"
    char texto[31] = {};      // the route "CAMBIA_RUTA" names
    uint8_t bFrena = 0;       // "FRENA"
    int32_t idArista = -1;    // "ID_ARISTA"
    CAristaCarretera* arista = nullptr;

    // One "ESCALAS" entry (name, parameter block) of a route of that scenario and default speed kind; a
    // command that cannot be built stays INVALIDO.
    void Load(CNodoEtiqueta* entrada, int32_t escenario, int32_t tipoVelDefecto);
    // The edge of "SIGUE_ARISTA" in its scenario's graph, which the world reads after its units: a
    // command on an edge the graph lacks becomes INVALIDO (false).
    bool ResuelveArista(float velTurbo);
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

struct CRutaRail {
    static constexpr int32_t MAX_COMANDOS = 256;
    uint8_t presente = 1;
    char nombre[32] = {};
    int32_t escenario = -1;
    int32_t palabra = 0;
    float velocidades[3] = {}; // "VEL_NORMAL", "VEL_RAPIDA", "VEL_TURBO"
    int32_t tipoVelDefecto = 1; // "TIPO_VEL_DEFECTO": 1..3
    std::vector<CComandoRail> comandos;
    uint32_t bucle = 0; // bit 0 "LOOP"

    // 1 for a block whose command list is too long.
    int32_t Load(CNodoEtiqueta* nodo);
    float GetVelocidad(int32_t tipoVel) const {
        return velocidades[tipoVel >= 1 && tipoVel <= 3 ? tipoVel - 1 : 0];
    }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

class CBancoRutasRail {
public:
    static constexpr int32_t MAX_RUTAS = 64;
    std::vector<CRutaRail> rutas;
    int32_t palabra = 0;
    // The cursor: the route and the command in it (-1 before the first); the default route.
    int32_t actual = -1;
    int32_t indice = -1;
    int32_t defecto = -1;

    // "RUTAS" and "RUTA_DEFECTO" of the patrol's route block: 1 without routes.
    int32_t Load(CNodoEtiqueta* nodo);
    void ResuelveAristas();
    CRutaRail* GetRuta() { return actual >= 0 && actual < int32_t(rutas.size()) ? &rutas[size_t(actual)] : nullptr; }
    CComandoRail* GetOrdenActual();
    bool IsFinRuta();
    void Avanza();
    // The named route (without case; the last of that name) from its first command: 1 when none is.
    int32_t SetRuta(const char* nombre);
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

class CArtilleroPatrullera;
class CNodoEtiqueta;
class CPeticionRuta;

class CPatrullaRail {
public:
    // Working states the patrol steps through; a saved one outside them is a corrupt record.
    static constexpr int32_t NUM_ESTADOS = 16;
    enum Estado : int32_t {
        SIN_RUTAS = 1,
        TERMINADA = 2,
        SIGUIENDO = 3,
        ESPERANDO = 4,
        ENCARANDO = 5,
        DISPARANDO = 6,
        PARADA = 7,
        ESPERANDO_EVENTO = 8,
        ARRANCANDO = 9,
        GIRANDO = 10,
    };
    // The wait bits: the path is being driven, the turret is turning.
    enum Flags : int32_t { USA_PETICION = 1, USA_ARTILLERO = 2 };
    static constexpr int32_t TICKS_REINTENTO = 100;

    void Clear();
    // The driver's "PATRULLAJE_RAIL" block (its child "RECPATRULLA_RAIL"): 0, or 1 when it holds no
    // routes (the patrol then stays inert). No block at all only marks it loaded.
    int32_t Load(CNodoEtiqueta* patrullaje);
    void Attach(CBicho* vehiculo);
    // Not owned, not saved: the driver links them again after a load.
    void SetPeticionRuta(CPeticionRuta* peticion) { m_pPeticion = peticion; }
    void SetArtillero(CArtilleroPatrullera* artillero) { m_pArtillero = artillero; }
    void SetTicksArranque(int32_t ticks) { m_ticksArranque = ticks < 0 ? 0 : ticks; }
    void Update();
    void Detiene();
    void Reanuda();
    void CambiaRuta(const char* nombre);
    void OnMensaje(int32_t codigo, void* datos);
    bool IsArrancando() const { return m_estado == ARRANCANDO; }
    bool IsDetenida() const { return m_bPausada != 0; }
    int32_t GetEstado() const { return m_estado; }
    CBicho* GetVehiculo() const { return m_vehiculo.Get(); }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t m_bCargado = 0;
    int32_t m_estado = 0;
    int32_t m_estadoAnterior = 0;
    int32_t m_motivoFin = 0;
    int32_t m_flags = 0;
    CRefBicho m_vehiculo;
    std::unique_ptr<CBancoRutasRail> m_banco;
    uint8_t m_bPausada = 0;
    int32_t m_espera = 0;
    uint8_t m_bDisparoPendiente = 0;
    float m_objetivo[3] = {};
    uint8_t m_bEventoLlegado = 0;
    int32_t m_opciones = 0;
    uint32_t m_eventoEsperado = 0;
    int32_t m_ticksArranque = 0;
    uint8_t m_bOrientarHaciaArista = 0; // "ORIENTAR_HACIA_ARISTA"
    uint8_t m_bReintento = 0;
    int32_t m_cuentaReintento = 0;
    uint8_t m_bEventoRutaPendiente = 0;

private:
    void Ejecuta();
    void AvanzaYEjecuta();
    void Gait(int32_t valor);
    CPeticionRuta* m_pPeticion = nullptr;
    CArtilleroPatrullera* m_pArtillero = nullptr;
};
