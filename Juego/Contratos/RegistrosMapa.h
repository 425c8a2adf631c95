// The map-object records that the selection volumes, the areas and the positional
// tables read: facade descriptions, the kind data of ladders and hooks, the world's line objects and
// strategic positions. The map-objects subsystem replaces them, keeping their names and fields.
// Their stand-in implementation lives in Juego/Provisionales/ until the subsystem is built.
#pragma once

#include "Juego/Contratos/ParesBordes.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>
#include <vector>

class CNodoEtiqueta;
class CSector;
class CBicho;
class CBordeSector;

// A facade description: outline vertices (the first two are the base), scenario, number, flags.
class CInfoFachada {
public:
    std::vector<CPunto3D> vertices;
    int32_t escenario = 0;
    int32_t numero = 0;
    uint8_t activa = 0;       // its description was read successfully
    uint8_t zonaSelCrece = 0; // "ZONASELCRECE"
    // The face's height above its base, for the stand-in face tests.
    float alturaCara = 100.0f;
    // "FLAGS": the base cannot be reached from the water, the face can be climbed with hands or with
    // crampons.
    static constexpr uint32_t BASE_INACCESIBLE = 0x1, ESCALABLE = 0x2, CRAMPEABLE = 0x4;
    uint32_t flags = 0;

    void GetBase(CPunto2D* a, CPunto2D* b) const;
    void GetBase3D(CPunto3D* a, CPunto3D* b) const;
    // On the face: along the base and between its foot and the face's height.
    bool IsPuntoEnCara(const CPunto3D& p) const;
    // The facade map's adjustment: a point beyond the base's ends is brought back over the face.
    void AjustaPunto(const CPunto3D& p, CPunto3D* salida, int32_t* indice) const;
};

// What a ladder or hook entity's kind data tells its selection volume.
struct CDatosEscalaVolumen {
    CParBordesObjeto pares; // first, as every kind data that holds a pair: the pair a placed ladder occupies
    float longitud = 0.0f;
    float alturas[2] = {};
    CBordeSector* borde = nullptr;
    uint8_t portatil = 0, sabana = 0, enCama = 0, automatica = 0;
    uint8_t colocada = 0;   // a portable ladder stands placed
    uint8_t desplegado = 0; // a hook is deployed
    uint8_t anguloPropio = 0;
    uint8_t liberaSegundo = 0; // the occupants' registry releases the second border on its own
    // What the usability tests read: the in-use byte a ladder's action sets while it runs, the sector
    // its climb takes a unit to (none: the ladder cannot be used), and for a hanging ladder or a hook
    // whether it hangs and the window it hangs at (for a ladder the window's clone).
    uint8_t enUso = 0;
    CSector* destinoSubida = nullptr;
    uint8_t colgada = 0;
    CBicho* ventanaColgada = nullptr;
};
// The kind data of a ladder (kinds 3, 62, 96) or hook (83) entity; null for other kinds or none.
const CDatosEscalaVolumen* GetDatosEscalaVolumen(const CBicho* bicho);

// A line object of the world: two end points.
struct CLineaMundo {
    float a[3] = {};
    float b[3] = {};
};
