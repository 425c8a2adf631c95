// What a soldier on an authored route, or a patrol, asks of the walker that picks his way over the
// world's invasion map: the next step (a place to walk to, a passage to cross, a wire fence to cut, a
// strategic position to take, a named route) and, once the step is reached, to make it his for good.
// The walker reads the map through `IMapaInvasion`, which the world puts in place while it holds one;
// without a map a walk never starts. A test may put its own walker or its own map in place.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>

class CBicho;
class CFlujoGrabacion;
class CPosicionEstrategica;
class CSector;

// One step of the walk. Kinds: 0 none, 1 a place, 2 a passage (the object), 3 a wire fence (the object),
// 4 a strategic position, 5 a named route.
struct CPasoRecorrido {
    int32_t tipo = 0;
    float pos[3] = {};
    CSector* sector = nullptr;
    CRefBicho objeto;
    CPosicionEstrategica* posicion = nullptr;
    char nombre[32] = {};
};

class IRecorridoRuta {
public:
    virtual ~IRecorridoRuta() = default;
    // Starts at the named node of the world's map (its first node when none bears the name); 0 on
    // success, 1 when the world has no map or the node gives nowhere to go.
    virtual int32_t Load(const char* nodo) = 0;
    virtual bool IsCargado() const = 0;
    // Chooses the next step from where the walk stands (a step of kind 0 when there is none).
    virtual void GetSiguientePaso(CPasoRecorrido* paso) = 0;
    // The chosen step was reached.
    virtual void Avanza() = 0;
    // 0 on success; a walker that cannot be restored fails.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) = 0;
};

// The world's invasion map as the walker reads it: nodes and edges by index (edges of a node in the
// order the map read them). An edge joins its node A (side 0) to its node B (side 1); direction 0 goes
// from A to B, direction 1 from B to A. Edge kinds: 0 plain, 1 transfer, 2 wire fence, 3 strategic
// positions, 4 named route.
class IMapaInvasion {
public:
    virtual ~IMapaInvasion() = default;
    virtual int32_t GetNumNodos() const = 0;
    // The node bearing the token, -1 when none does.
    virtual int32_t FindNodo(const char* token) const = 0;
    virtual int32_t GetNumAristasDe(int32_t nodo) const = 0;
    virtual int32_t GetAristaDe(int32_t nodo, int32_t k) const = 0;
    virtual int32_t GetNodoArista(int32_t arista, int32_t lado) const = 0;
    virtual int32_t GetIdArista(int32_t arista) const = 0;
    // The edge of that id, -1 when none has it.
    virtual int32_t FindArista(int32_t id) const = 0;
    // The direction is allowed by the edge's flags, and an uncut wire fence on it may be crossed that way.
    virtual bool IsTransitable(int32_t arista, int32_t sentido) const = 0;
    virtual int32_t GetTipo(int32_t arista) const = 0;
    // The object crossed in that direction (a door's far side going back), null when none.
    virtual CBicho* GetEntidad(int32_t arista, int32_t sentido) const = 0;
    // The fence on a kind-2 edge keeps no crossing places or has one free.
    virtual bool HayPasoAlambrada(int32_t arista) const = 0;
    virtual int32_t GetNumPosiciones(int32_t arista) const = 0;
    virtual CPosicionEstrategica* GetPosicion(int32_t arista, int32_t i) const = 0;
    // The route's name (31 characters and the end) of a kind-4 edge.
    virtual void GetRuta(int32_t arista, char* nombre) const = 0;
    // The use counter lowered by one unless it is 0 or -1 (blocked); the resulting value.
    virtual int32_t BajaRecencia(int32_t arista) = 0;
    // The counter of an edge just taken: 1024.
    virtual void RenuevaRecencia(int32_t arista) = 0;
    virtual void GetPosNodo(int32_t nodo, float* pos, CSector** sector) const = 0;
};

// The map the walkers read; null while the world holds none.
void SetMapaInvasion(IMapaInvasion* mapa);
IMapaInvasion* GetMapaInvasion();

std::unique_ptr<IRecorridoRuta> CreaRecorridoRuta();
// Puts another maker in place; null puts the walker over the world's map back.
void SetFabricaRecorridoRuta(std::unique_ptr<IRecorridoRuta> (*fabrica)());
