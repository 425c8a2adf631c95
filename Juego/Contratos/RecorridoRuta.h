// What a soldier on an authored route asks of the walker that picks his way over the world's invasion
// net: the next step (a place to walk to, a passage to cross, a wire fence to cut, a strategic position
// to take, a named route) and, once the step is reached, to make it his for good. The net and its walker
// belong to the world and the patrols; until they are built a stand-in in Juego/Provisionales/ answers
// that the world has no net, and a test may put its own walker in place.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>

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
    // Starts at the named node of the world's net; 0 on success, 1 when the world has no net or the
    // node gives nowhere to go.
    virtual int32_t Load(const char* nodo) = 0;
    virtual bool IsCargado() const = 0;
    // Chooses the next step from where the walk stands (a step of kind 0 when there is none).
    virtual void GetSiguientePaso(CPasoRecorrido* paso) = 0;
    // The chosen step was reached.
    virtual void Avanza() = 0;
    // 0 on success; a walker that cannot be restored fails.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) = 0;
};

std::unique_ptr<IRecorridoRuta> CreaRecorridoRuta();
// Puts another maker in place; null puts the stand-in back.
void SetFabricaRecorridoRuta(std::unique_ptr<IRecorridoRuta> (*fabrica)());
