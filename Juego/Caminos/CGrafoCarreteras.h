// The road and rail graph of one scenario: nodes on the map joined by edges, each edge a planar cubic
// curve between its two nodes, and the track operations that place a vehicle on an edge, walk it along
// the curve onto the next edge and find the edge nearest to a point.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CEscenario;
class CNodoEtiqueta;
class CSector;
class CGrafoCarreteras;
struct CAristaCarretera;

// A cubic Hermite segment of the plan from P0 (t = 0) to P1 (t = 1) with tangents T0 and T1 there.
class CCurvaCubica {
public:
    void Build(const float* p0, const float* p1, const float* t0, const float* t1);
    // The point and/or the tangent at t; either output may be null.
    void GetPunto(float t, float* punto, float* tangente) const;
    // The length summed over chords of the given parameter step (a step above 1: the straight chord).
    float GetLongitud(float paso) const;
    // The squared plan distance to the nearest sample t = 0, paso, 2 paso, ... below 1, and its t.
    float GetDistancia2Cercana(const float* punto, float paso, float* t) const;

private:
    float m_a[2] = {}, m_b[2] = {}, m_c[2] = {}, m_d[2] = {};
    float m_p0[2] = {}, m_p1[2] = {};
};

struct CNodoCarretera {
    int32_t id = 0;
    int32_t escenario = -1;
    CGrafoCarreteras* grafo = nullptr;
    float posicion[3] = {};
    std::vector<CAristaCarretera*> aristas; // one entry per edge end that meets this node
};

struct CAristaCarretera {
    static constexpr float LONGITUD_INFINITA = 3.4028235e38f;
    int32_t tipo = 0; // 0 an ordinary edge; any other kind is inert
    int32_t id = 0;
    int32_t componente = -1;
    bool sentidoUnico = false;
    bool sentidoInvertido = false;
    bool maniobras = false;
    CNodoCarretera* nodo0 = nullptr;
    CNodoCarretera* nodo1 = nullptr;
    int32_t idNodo0 = 0, idNodo1 = 0;
    float r1[2] = {}, r4[2] = {};
    float longitud = LONGITUD_INFINITA;
    bool utilizable = true;
    // The search stamp of the last visit in each sense (0 entered at nodo1, 1 entered at nodo0).
    uint32_t marcas[2] = {0, 0};

    bool IsCompleta() const { return nodo0 && nodo1; }
    // The direction rule: a one-way edge is left only through nodo1 (through nodo0 when inverted);
    // salida 0 is nodo0, 1 is nodo1.
    bool IsSalidaPermitida(int32_t salida) const {
        return !sentidoUnico || salida == (sentidoInvertido ? 0 : 1);
    }
    bool HasNodo(int32_t idNodo) const;
    CCurvaCubica Curva() const;
};

class CGrafoCarreteras {
public:
    int32_t escenario = -1;
    CEscenario* geometria = nullptr; // where the nodes stand, for heights and sectors
    std::vector<CNodoCarretera> nodos;
    std::vector<CAristaCarretera> aristas;

    // The ids of the edges blocked so far, in the order they were blocked.
    std::vector<int32_t> bloqueadas;
    // The road search's stamp: an edge counts as visited in a sense when its stamp there equals it.
    uint32_t marca = 0;

    CNodoCarretera* FindNodoId(int32_t id);
    CAristaCarretera* FindAristaId(int32_t id);
    // The place of the first node or edge with the id, or -1.
    int32_t IndexOfNodoId(int32_t id) const;
    int32_t IndexOfAristaId(int32_t id) const;
    // The two edges share an end node; an edge of the first node ends at the second.
    bool AreAristasContiguas(int32_t id1, int32_t id2);
    bool AreNodosVecinos(int32_t id1, int32_t id2);
    // A new search: the stamp grows by one; past the largest value it restarts at 1 and every edge's
    // stamps are cleared, so that no edge counts as visited.
    void NuevaMarca();
    bool IsVisitada(const CAristaCarretera& a, int32_t sentido) const { return a.marcas[sentido & 1] == marca; }
    void MarcaVisitada(CAristaCarretera& a, int32_t sentido) { a.marcas[sentido & 1] = marca; }
    // Numbers the manoeuvre areas from 0: each is a largest set of manoeuvre edges joined through nodes
    // that meet manoeuvre edges only; every other edge keeps -1.
    void EtiquetaManiobras();
    // The first edge with that id, when it is still usable, becomes unusable and its id is kept for the
    // saved game: 0, or 1 when no usable edge has the id.
    int32_t BloqueaArista(int32_t id);
    // Once the nodes and edges are in place: the ordinary edges' ends linked to their nodes, the nodes'
    // heights laid on the floor under them and the edges measured.
    void Enlaza();
};

// The world's graphs, one per scenario that has one. The world that loads them installs the network
// for the engines to find; without one no scenario has a graph.
class CRedCarreteras {
public:
    // More than any mission lays out in one scenario; a bigger list is a broken file.
    static constexpr int32_t MAX_ELEMENTOS = 4096;
    static constexpr int32_t MAX_GRAFOS = 256;

    std::vector<CGrafoCarreteras> grafos;
    // The first graph of the scenario, or null.
    CGrafoCarreteras* FindGrafo(int32_t escenario);
    // The graph's place among the world's, or -1.
    int32_t IndexOfGrafo(const CGrafoCarreteras* grafo) const;
    // The mission's graphs, one block per scenario: its name ("ESCENARIO"), nodes ("NODOS": "ID", "POS")
    // and edges ("ARISTAS": "TIPO", "ID", "MANIOBRAS", "NODO0", "NODO1", "SENTIDO_UNICO",
    // "SENTIDO_INVERTIDO", "R1", "R4"). A block without nodes or edges ends the reading: it and those after
    // it stay empty, in no scenario. 0, or 1 with no graph kept when a list is too long.
    int32_t Load(const CNodoEtiqueta* nodo, const std::function<int32_t(const char*)>& indiceEscenario,
                 const std::function<CEscenario*(int32_t)>& geometria);
    // Every graph's manoeuvre areas, once loaded.
    void EtiquetaManiobras();
};
void SetRedCarreteras(CRedCarreteras* red);
CRedCarreteras* GetRedCarreteras();
CGrafoCarreteras* FindGrafoEscenario(int32_t escenario);

// The point of an edge at t with its sector (found walking from the sector under the edge's first node)
// and heading (the tangent's, plus half a turn when the vehicle faces against the curve): 0, or 1 when
// the edge is incomplete, t is outside [0, 1] or no sector lies under the point.
int32_t GetPosicionEnArista(const CAristaCarretera* arista, float t, bool adelante, float* pos,
                            CSector** sector, uint32_t* rumbo);

// Moves t along the edge by a straight distance from the point at t, forwards (growing t) or back; past
// the edge's end it continues on the next edge (from its start when desdeInicio, else from its end)
// and reports it, or stops at the end without one. The last parameter step is given out.
void AvanzaEnAristas(const CAristaCarretera* arista, const CAristaCarretera* siguiente, bool desdeInicio,
                     bool adelante, float distancia, float* t, bool* enSiguiente, float* paso);

// The edge of the graph nearest to a plan point, the parameter of its nearest curve point and whether a
// heading is within a quarter turn of the curve there: 0, else 1. Filter 0 takes every edge, 1 skips
// the manoeuvre edges, 2 skips those of any manoeuvre area but `area`; any other filter takes none.
int32_t FindAristaCercana(const float* punto, uint32_t rumbo, CGrafoCarreteras* grafo, int32_t filtro,
                          CAristaCarretera** arista, float* t, bool* mismoRumbo, int32_t area = -1);
