// A strategic position: a named place with its sector, heading and posture mode, the entity linked to
// it, and the unit that reserved or occupies it. The positions tables load it and the movement manager
// reserves it, so both must see this one record; its registry lives with the positions, Juego/Posiciones/.
#pragma once

#include "utils/Referencias/CReceptorMensajes.h"

#include <cstdint>
#include <vector>

class CBicho;
class CNodoEtiqueta;
class CSector;

class CPosicionEstrategica : public CReceptorMensajes {
public:
    CPosicionEstrategica();
    ~CPosicionEstrategica() override;
    void RecibeMensaje(int32_t, void*) override {}

    // "NOMBRE", "ANGULO" (degrees), "POS" {ESC, XYZ} (required), "ENLACE" (an entity's name),
    // "ESTADO_LOGICO" (a posture name; an unknown one fails the read), "TRANSFER" (the window or door
    // the position looks through) and "ZONA_TARGET" (the zone its holder fires into: the zone's name,
    // then its scenario's; any other count of names is no zone).
    int32_t Load(CNodoEtiqueta* nodo);
    // The transfer looked up by its name.
    void ActualizaTransfer();
    // In a new mission a window post stands where its window does.
    void AjustaVentana();
    // The saved record; 0, or 1 when it is cut or its sector is unknown.
    int32_t Serialize(int32_t bEscribe, class CFlujoGrabacion* flujo);
    // Names the record and the message receiver alike, so a lookup by name finds it.
    void SetNombre(const char* texto);
    // The linked entity looked up by its name.
    void ActualizaEnlace();
    // A position that follows its linked entity takes its place.
    void ActualizaPosicion();

    uint8_t cargada = 0;
    uint8_t tieneNombre = 0;
    uint8_t flags = 0;
    char nombre[32] = {};
    char nombreEnlace[32] = {};
    uint32_t angulo = 0;
    float pos[3] = {};
    CSector* sector = nullptr;
    int32_t escenario = -1;
    CBicho* enlace = nullptr;
    uint8_t sigueEnlace = 0;

    int32_t modoPostura = 0;
    // "ESTRATEGICO": how much the place is worth holding; squads take the best first.
    int32_t estrategico = 0;
    char nombreTransfer[32] = {};
    // The target zone by name and scenario (-1 none): a scenario's zone table may grow and move its
    // records, so the record itself is looked up where it is read.
    char nombreZona[32] = {};
    int32_t escenarioZona = -1;
    CBicho* objetoTransfer = nullptr;
    CBicho* reservadaPor = nullptr;
    CBicho* ocupante = nullptr;
};

// Every live strategic position of the world, in the order they were made.
const std::vector<CPosicionEstrategica*>& GetPosicionesEstrategicas();
