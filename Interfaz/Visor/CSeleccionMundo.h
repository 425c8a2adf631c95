// The world pick under the cursor of a world view, the record a world mouse event hands the command
// interface, and the one interface through which the world views talk to the command interface.
#pragma once

#include "utils/Entrada/CEventoEntrada.h"

#include <cstdint>
#include <vector>

class CSector;
class CBicho;
class CAreaBase;
class CDummy;
class CBordeSector;

// A plain record, copied whole between the view, the viewer and the command interface.
struct CSeleccionMundo {
    float mapa[2] = {};
    float mundo[3] = {};
    CSector* sector = nullptr;
    CBicho* bicho = nullptr;
    CAreaBase* area = nullptr;
    // The facade under the cursor, though another area lies nearer, and the hanging point there.
    CAreaBase* fachada = nullptr;
    float puntoFachada[3] = {};
    CSector* sectorFachada = nullptr;
    CDummy* dummy = nullptr;
    // What the view ray hit first, and the height it reports with it.
    CBordeSector* objeto = nullptr;
    float valor = 0;
    int32_t escenario = 0;
    int32_t serieVista = 0;
    // The entity of the graphic piece under the cursor, which counts when no entity was hit.
    CBicho* bichoPieza = nullptr;

    // Something was hit: a sector, or any world coordinate off 0.
    bool IsAlgo() const { return sector || mundo[0] != 0 || mundo[1] != 0 || mundo[2] != 0; }
    bool IsVacia() const { return !IsAlgo(); }
    CBicho* GetBicho() const { return bicho ? bicho : bichoPieza; }
};

// One mouse event over a world view, as the command interface and its tools receive it.
struct CEntradaInterfaz {
    CEventoEntrada evento;
    // 1 shift, 2 control, 4 alt.
    int32_t modificadores = 0;
    const CSeleccionMundo* pick = nullptr;
};

// What the world views ask of the command interface and hand it. The command interface implements it;
// the viewer finds it as the running mission's command interface, or is given one (a test double).
class IInterfazMundo {
public:
    virtual ~IInterfazMundo() = default;
    // Every frame, the pick the viewer keeps under the mouse.
    virtual void SetSeleccion(const CSeleccionMundo& seleccion) = 0;
    // A mouse move over a world view, and the button events (514-522).
    virtual void OnMouseMundo(const CEntradaInterfaz& entrada) = 0;
    virtual void OnInputMundo(const CEntradaInterfaz& entrada) = 0;
    // The cursor the view under the mouse shows for the kept pick: the active tool's answer, a cursor
    // id of the program's cursor set; 0 for the plain one.
    virtual int32_t GetCursor() { return 0; }
    // Whether a creature or an area may be the target of the pick.
    virtual bool AceptaBicho(CBicho* /*bicho*/) { return true; }
    virtual bool AceptaArea(CAreaBase* /*area*/) { return true; }
    // Whether the local player may command a creature: the drag box takes these, the selected ones too.
    virtual bool IsBichoMandable(CBicho* /*bicho*/) { return true; }
    // A right-button box of 4 pixels or more selected these units (in list order).
    virtual void SeleccionaBichos(const std::vector<CBicho*>& /*bichos*/) {}
    // The wheel queue: the oldest pending notch (0 when none), consume one, and whether the wheel belongs
    // to the camera.
    virtual int32_t GetRuedaPendiente() const { return 0; }
    virtual void ConsumeRueda() {}
    virtual bool IsRuedaCamara() const { return false; }
    // The frames since the last zoom, which the viewer counts and a zoom starts again.
    virtual int32_t GetTicksDesdeZoom() const { return 100; }
    virtual void SetTicksDesdeZoom(int32_t /*ticks*/) {}
};
