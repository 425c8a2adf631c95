// The map-object records that the selection volumes, the areas and the positional tables read: the
// kind data of ladders and hooks and the strategic positions. The facade descriptions are in
// Juego/Objetos/Fachadas/CInfoFachada.h and the world's line objects in Juego/Geometria/CLineaMundo.h.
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

