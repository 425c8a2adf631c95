// One request for the dramatic window, and what the dramatic-view manager asks of the running game.
#pragma once

#include <cstdint>

class CBicho;
class CSector;
class CControladorInterfaz;
struct CRectangulo;

struct CPeticionDramatica {
    enum Tipo : int32_t {
        NINGUNO = 0,
        OBJETO = 1,
        OBJETO2 = 2,
        OBJETO_CURSOR = 3,
        BICHO = 4,
        CAMARA = 5,
        ENTIDAD = 6,
        ENTIDAD_RUMBO = 7
    };

    int32_t tipo = NINGUNO;
    int32_t id = -1;
    uint8_t conBicho = 0;
    // A request about a creature.
    CBicho* bicho = nullptr;
    CControladorInterfaz* controlador = nullptr;
    CBicho* objetivo = nullptr;
    float punto[3] = {};
    CSector* sector = nullptr;
    int32_t rumbo = 0, altura = 0;
    // A camera request.
    float camara[3] = {};
    CSector* sectorCamara = nullptr;
    int32_t escenario = 0;
    uint32_t giro = 0, inclinacion = 0;
    float zoom = 0;

    // Camera requests that look from the same place are the same request.
    bool IsMismaCamara(const CPeticionDramatica& o) const {
        return camara[0] == o.camara[0] && camara[1] == o.camara[1] && camara[2] == o.camara[2] &&
               sectorCamara == o.sectorCamara && escenario == o.escenario && giro == o.giro &&
               inclinacion == o.inclinacion && zoom == o.zoom;
    }
};

// The place a dramatic view looks from.
struct CCamaraDramatica {
    float punto[3] = {};
    CSector* sector = nullptr;
    uint32_t angulo = 0, inclinacion = 0;
};

// The game around the manager: screens, ownership, controllers, cursor and the cameras of map objects.
class IEntornoDramaticas {
public:
    virtual ~IEntornoDramaticas() = default;
    virtual bool IsPantallaCinematica() const = 0;
    virtual bool IsPartidaRed() const = 0;
    virtual bool IsBichoMio(const CBicho* bicho) const = 0;
    virtual bool IsInactivo(const CBicho* bicho) const = 0;
    virtual CControladorInterfaz* GetControlador(const CBicho* bicho) const = 0;
    virtual CControladorInterfaz* GetControladorActivo() const = 0;
    // Saved games name a controller; null when none has that name.
    virtual const char* GetNombreControlador(const CControladorInterfaz* c) const = 0;
    virtual CControladorInterfaz* FindControlador(const char* nombre) const = 0;
    // The controller's look offsets (angle, tilt), the pair its look values choose.
    virtual void GetDesplazamientoMirada(CControladorInterfaz* c, int32_t* angulo,
                                         int32_t* inclinacion) const = 0;
    virtual int32_t GetEscenarioSector(const CSector* sector) const = 0;
    virtual int32_t GetEscenarioPadre(int32_t escenario) const = 0;
    // The unit's view at its target map object or through the transfer of its point's sector.
    virtual bool GetCamaraObjeto(const CPeticionDramatica& p, CCamaraDramatica* salida) const = 0;
    // Where a creature stands: its position and sector.
    virtual bool GetPosicion(const CBicho* bicho, CCamaraDramatica* salida) const = 0;
    // A creature from behind and above.
    virtual bool GetCamaraBicho(const CBicho* bicho, CCamaraDramatica* salida) const = 0;
    virtual void SetControlDirecto(bool activo) = 0;
    virtual void SetCursorConvertido(bool convertido) = 0;
    virtual void SetCursorDibujado(bool dibujado) = 0;
    virtual void SetRectCursor(const CRectangulo& rect) = 0;
    virtual void SetAnclaRaton(int32_t x, int32_t y) = 0;
};
