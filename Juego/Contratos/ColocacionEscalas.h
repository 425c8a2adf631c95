// What the world reads of a ladder's or hook's behaviour when it places one across a sector border or
// walks a unit to one already placed, and the messages it sends them.
#pragma once

#include <cstdint>

class CBicho;
class CBordeSector;
class CSector;

enum : int32_t {
    MSG_ESCALA_COLOCA = 62,
    MSG_ESCALA_VENTANA = 63,
    MSG_ESCALA_RECOGE = 64,
    MSG_ESCALA_DESPLIEGA = 65,
    MSG_GANCHO_COLOCA = 68,
    MSG_GANCHO_VENTANA = 69,
    MSG_GANCHO_RECOGE = 70,
    MSG_GANCHO_SUBE_A = 71,
    MSG_GANCHO_SUBE_B = 72,
};

// The payload of messages 62 and 68: the border across which the object stands and the point.
struct CColocacionBorde {
    CBordeSector* borde = nullptr;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct CEstadoEscala {
    uint8_t colocada = 0;
    uint8_t enVentana = 0;
    // Placed across a wall top: its foot stands beyond that sector.
    uint8_t cruza = 0;
    uint8_t sabana = 0;
    uint8_t cambiaSector = 0;
    // The border on whose side its foot stands, and the second one it recorded.
    CBordeSector* bordePie = nullptr;
    CBordeSector* bordeOtro = nullptr;
    CBicho* ocupantes[3] = {};
};

struct CEstadoGancho {
    uint8_t enganchado = 0;
    uint8_t cruza = 0;
    uint8_t enVentana = 0;
    CBicho* ocupantes[3] = {};
    float pos[3] = {};
    CSector* sector = nullptr;
};

// Answered by the ladder and hook behaviours: false when the behaviour is not of that kind.
class IColocacionEscala {
public:
    virtual ~IColocacionEscala() = default;
    virtual bool GetEstadoEscala(CEstadoEscala* /*estado*/) const { return false; }
    virtual bool GetEstadoGancho(CEstadoGancho* /*estado*/) const { return false; }
};
