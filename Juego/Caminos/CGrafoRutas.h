// The mission's invasion map: a small hand-made graph of strategic hops between places, each edge
// saying which ways it may be crossed and how (a walk, a transfer, a wire fence to cut, strategic
// positions to take or a step route to follow). The enemy's invading groups walk it node by node; it is
// not the path search's graph.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CBicho;
class CFlujoGrabacion;
class CNodoEtiqueta;
class CPosicionEstrategica;
class CSector;
struct CAristaInvasion;

struct CNodoInvasion {
    float posicion[3] = {};
    CSector* sector = nullptr;
    int32_t id = -1;
    std::string token;
    std::vector<CAristaInvasion*> aristas; // those that start or end here, in the order read
};

struct CAristaInvasion {
    static constexpr uint32_t IDA = 0x1, VUELTA = 0x2, CORTAR_IDA = 0x4, CORTAR_VUELTA = 0x8;
    static constexpr int32_t RECENCIA_MAXIMA = 1024;
    enum : int32_t { ANDAR = 0, TRANSFER = 1, ALAMBRADA = 2, POSICIONES = 3, RUTA = 4 };

    uint32_t flags = 0;
    int32_t id = -1;
    CNodoInvasion* nodoA = nullptr;
    CNodoInvasion* nodoB = nullptr;
    CBicho* entidad = nullptr;
    char ruta[32] = {};
    // 1024 right after a walker chose the edge, falling toward 0; -1 blocked.
    int32_t recencia = 0;
    std::string token;
    int32_t tipo = ANDAR;
    uint32_t numPosiciones = 0;
    std::vector<CPosicionEstrategica*> posiciones; // null where a name matched no position

    // Direction 0 goes from A to B, 1 from B to A.
    bool IsTransitable(int32_t sentido) const;
    CNodoInvasion* GetNodoOrigen(int32_t sentido) const { return sentido == 0 ? nodoA : nodoB; }
    CNodoInvasion* GetNodoDestino(int32_t sentido) const { return sentido == 0 ? nodoB : nodoA; }
    int32_t GetSentidoDesde(const CNodoInvasion* nodo) const { return nodo == nodoA ? 0 : 1; }
    // The crossing's entity; a door crossed back gives the door it is linked to.
    CBicho* GetEntidad(int32_t sentido) const;
    // Whether the edge's wire fence is cut; false without one.
    bool IsEntidadAbierta() const;
    CPosicionEstrategica* GetPosicion(uint32_t i) const {
        return i < numPosiciones && i < posiciones.size() ? posiciones[i] : nullptr;
    }

    void SubeRecencia() {
        if (recencia >= 0 && recencia < RECENCIA_MAXIMA) ++recencia;
    }
    int32_t BajaRecencia() {
        if (recencia != 0 && recencia != -1) --recencia;
        return recencia;
    }
    void RenuevaRecencia() { recencia = RECENCIA_MAXIMA; }
    void Bloquea() { recencia = -1; }
    bool IsBloqueada() const { return recencia == -1; }
};

// What loading the map needs of the world: a scenario's index by name (-1 for none), the sector under a
// point of a scenario, an entity and a strategic position by name.
struct CEntornoGrafoRutas {
    std::function<int32_t(const char*)> escenario;
    std::function<CSector*(int32_t, const float*)> sectorBajo;
    std::function<CBicho*(const char*)> bicho;
    std::function<CPosicionEstrategica*(const char*)> posicion;
};

class CGrafoRutas {
public:
    // Reads "NODOS" and "ARISTAS"; 1 when a node or an edge fails (a node without id or floor under it,
    // an edge without id or naming a missing node), and then the graph is not loaded.
    int32_t Load(const CNodoEtiqueta* nodo, const CEntornoGrafoRutas& entorno);
    // The second pass, once the mission's entities exist: each edge's crossing. 0.
    int32_t ResolveObjetos(const CNodoEtiqueta* nodo, const CEntornoGrafoRutas& entorno);
    void Free();
    // Every edge neither idle nor blocked ages by one.
    void Tick();
    // The edges' run-time state: their count, then each edge's use counter in the order read. A count
    // other than the mission's or a counter out of range fails the read, and nothing of it is applied.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    bool IsCargado() const { return m_cargado; }

    uint32_t GetNumAristas() const { return uint32_t(m_aristas.size()); }
    uint32_t GetNumNodos() const { return uint32_t(m_nodos.size()); }
    CAristaInvasion* GetArista(uint32_t i) { return i < m_aristas.size() ? &m_aristas[i] : nullptr; }
    CNodoInvasion* GetNodo(uint32_t i) { return i < m_nodos.size() ? &m_nodos[i] : nullptr; }
    // Lookups take the last match; tokens compare byte for byte.
    CNodoInvasion* FindNodoId(int32_t id);
    CAristaInvasion* FindAristaId(int32_t id);
    CNodoInvasion* FindNodoToken(const char* token);
    CAristaInvasion* FindAristaToken(const char* token);
    // The token of the node nearest in plan among those in the sector's scenario; null when none is.
    const char* GetTokenNodoMasCercano(const float* pos, const CSector* sector) const;
    void BloqueaAristaToken(const char* token);
    void BloqueaAristaId(int32_t id);

private:
    std::vector<CNodoInvasion> m_nodos;
    std::vector<CAristaInvasion> m_aristas;
    bool m_cargado = false;
};
