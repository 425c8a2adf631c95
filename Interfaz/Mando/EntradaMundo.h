// What a world view hands the command interface: the pick under the cursor each frame, and for every
// mouse event over the world the event with its modifier bits and that pick; and the small interface
// through which the view hands them, with the drag boxes that select units.
#pragma once

#include "utils/Entrada/CEventoEntrada.h"

#include <cstdint>
#include <vector>

class CBicho;
class CSector;
class CAreaBase;
class CBordeSector;

// The world view's pick of the point under the cursor.
struct CSeleccionMundo {
    float punto[3] = {};
    // The floor under the point; null when the cursor is not over a floor.
    CSector* sector = nullptr;
    CBicho* bicho = nullptr;
    // The entity of the graphic piece under the cursor, which counts when no entity was hit.
    CBicho* bichoPieza = nullptr;
    CBordeSector* borde = nullptr;
    CAreaBase* area = nullptr;
    int32_t vista = 0;
    int32_t pantallaY = 0;

    // Empty: no surface and the point (0, 0, 0).
    bool IsVacia() const { return !sector && punto[0] == 0 && punto[1] == 0 && punto[2] == 0; }
    CBicho* GetBicho() const { return bicho ? bicho : bichoPieza; }
};

// One mouse event over a world view, as the tools receive it.
struct CEntradaInterfaz {
    CEventoEntrada evento;
    // 1 shift, 2 control, 4 alt.
    int32_t modificadores = 0;
    const CSeleccionMundo* pick = nullptr;
};

// The command interface as a world view sees it.
class IReceptorMundo {
public:
    virtual ~IReceptorMundo() = default;
    virtual void SetPick(const CSeleccionMundo& pick) = 0;
    // Every mouse event but moves; moves go to OnMouseMoveMundo.
    virtual void OnMouseMundo(const CEntradaInterfaz& entrada) = 0;
    virtual void OnMouseMoveMundo(const CEntradaInterfaz& entrada) = 0;
    virtual int32_t GetCursor() = 0;
    // Whether the pick may hold this entity.
    virtual bool IsBichoApuntable(CBicho* bicho) = 0;
    // A drag box: select the units in it, or add them to the selection.
    virtual void SeleccionaLista(std::vector<CBicho*>& bichos) = 0;
    virtual void AnadeLista(std::vector<CBicho*>& bichos) = 0;
};
