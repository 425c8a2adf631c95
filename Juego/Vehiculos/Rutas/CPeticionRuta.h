// A route request on the road and rail graph: the shortest way along the graph's edges from where a
// unit on the track stands to a point of a given edge, driven one edge order at a time through its
// engine by an edge feeder, and both saved field by field.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CBicho;
class CFlujoGrabacion;
class CGrafoCarreteras;
struct CAristaCarretera;
struct CNodoCarretera;

// The way found: the edges to travel, in order, the first the one the unit stands on, and the graph
// nodes between them; the start and the target on the first and last edges.
struct CRutaCarreteras {
    int32_t escenario = -1;
    std::vector<CAristaCarretera*> aristas;
    std::vector<CNodoCarretera*> nodos; // nodos[i] joins aristas[i] and aristas[i + 1]
    float posInicio[3] = {};
    float tInicio = 0.0f;
    float posObjetivo[3] = {};
    float tObjetivo = 0.0f;
    uint8_t adelante = 0;

    void Clear();
    // The orders the feeder issues: one per node crossed, then the final one.
    int32_t GetNumOrdenes() const { return int32_t(aristas.size()); }
};

// The shortest way from (edge, t) to (target edge, t) over the complete, usable ordinary edges of the
// graph, by length along the curves: 0 with the route filled, 1 when none joins them.
int32_t FindRutaCarreteras(CGrafoCarreteras* grafo, CAristaCarretera* desde, float tDesde,
                           CAristaCarretera* hasta, float tHasta, CRutaCarreteras* ruta);

class CAlimentadorAristas {
public:
    enum Estado : int32_t { NINGUNO = 0, MOVIENDOSE = 1, LLEGADO = 2, PAUSADO = 3, FALLIDO = 4 };

    int32_t SetBicho(CBicho* bicho);
    void SetRuta(const CRutaCarreteras* ruta) { m_pRuta = ruta; }
    void Start();
    void Update();
    void Stop();
    void Pausa();
    void Reanuda();

    CBicho* GetBicho() const { return m_bicho.Get(); }
    int32_t GetEstado() const { return m_estado; }
    // The 17 bytes after the unit: state, running, final issued, paused, a pad, next order, speed, option.
    int32_t SerializeDatos(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t m_bInicializado = 0;
    float m_velocidad = 1.0f;
    uint8_t m_opcionFinal = 0;

private:
    void Emite();
    int32_t EstadoDeMotor() const;

    // Weak: a vehicle taken out of the world leaves the feeder without one.
    CRefBicho m_bicho;
    const CRutaCarreteras* m_pRuta = nullptr;
    int32_t m_estado = NINGUNO;
    uint8_t m_bEnMarcha = 0;
    uint8_t m_bFinalEmitido = 0;
    uint8_t m_bPausado = 0;
    int32_t m_siguiente = 0;
};

class CPeticionRuta {
public:
    // Every request is listed while it lives, for the readers of the live requests.
    CPeticionRuta();
    CPeticionRuta(const CPeticionRuta& otra);
    CPeticionRuta& operator=(const CPeticionRuta&) = default;
    ~CPeticionRuta();
    int32_t Init();
    void Free();
    int32_t SetBicho(CBicho* bicho);
    void ClearBicho() { m_bEnlazada = 0; }
    // To parameter t of the edge: 0 when the unit is under way, 1 when no way was found (the request
    // then stands stopped).
    int32_t RequestRutaAArista(CAristaCarretera* arista, float t, float velocidad, uint8_t opcionFinal);
    // To the point of the unit's graph nearest a plan point, stopping there: 0 under way, 1 when none is
    // reached (the request then stands failed).
    int32_t RequestRutaAPunto(const float* punto, float velocidad);
    int32_t Update();
    void Reset();
    void Pausa();
    void Reanuda();

    int32_t GetEstado() const { return m_estado; }
    bool IsActiva() const { return m_bActiva != 0; }
    bool IsInicializada() const { return m_bInicializada != 0; }
    const CRutaCarreteras& GetRuta() const { return m_ruta; }
    CBicho* GetBicho() const { return m_alimentador.GetBicho(); }

    // Initialised flag; state; the way found (nodes by id and graph, edge ids, start and target) and the
    // feeder (the unit and its 17 bytes), each behind a presence word; then the list slot and the
    // active and paused flags. Reading resolves the ids in the saved scenario's graph.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    int32_t SerializeRuta(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t m_bInicializada = 0;
    uint8_t m_bEnlazada = 0;
    int32_t m_estado = 0;
    CRutaCarreteras m_ruta;
    CAlimentadorAristas m_alimentador;
    uint8_t m_bActiva = 0;
    uint8_t m_bPausada = 0;
};

// The live route requests, in the order they were made.
const std::vector<const CPeticionRuta*>& GetPeticionesRuta();
