// A group tool: the multiple-selection controller's counterpart of an interface tool. It receives the
// whole selection with every call, decides the cursor for the group and which order each unit gets,
// and hands the orders one by one to the controller. Tools are made once into the group registry and
// hold only constant parameters.
#pragma once

#include "Interfaz/Visor/CSeleccionMundo.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>
#include <vector>

class CAreaBase;
class CBicho;
class CControladorMultiple;
class CFlujoGrabacion;

using SeleccionGrupo = std::vector<CBicho*>;

class CAccionInterfazMultiple {
public:
    CAccionInterfazMultiple() = default;
    virtual ~CAccionInterfazMultiple() { m_bInicializado = 0; }
    CAccionInterfazMultiple(const CAccionInterfazMultiple&) = delete;
    CAccionInterfazMultiple& operator=(const CAccionInterfazMultiple&) = delete;

    virtual void Free() { m_bInicializado = 0; }
    virtual bool IsAplicable(CBicho* /*objetivo*/, const SeleccionGrupo& /*seleccion*/) { return false; }
    virtual bool IsAplicableObjeto(CAreaBase* /*area*/, const SeleccionGrupo& /*seleccion*/) { return false; }
    virtual int32_t GetCursor(const CSeleccionMundo* /*pick*/, const SeleccionGrupo& /*seleccion*/) { return 0; }
    virtual void OnMouseMove(const CEntradaInterfaz& /*entrada*/, const SeleccionGrupo& /*seleccion*/) {}
    virtual void OnInput(const CEntradaInterfaz& /*entrada*/, const SeleccionGrupo& /*seleccion*/) {}
    virtual bool IsParaBichosPropios() { return false; }
    // Asked after a button-2 event: true ends the controller's current item.
    virtual bool IsFinConBoton2() { return true; }
    // The initialised flag as one byte.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    int32_t Init() {
        m_bInicializado = 1;
        return 0;
    }
    bool IsInicializado() const { return m_bInicializado != 0; }

protected:
    uint8_t m_bInicializado = 0;
};

// Formation moves of a group: ten rows of offsets, row n for a group of n units.
namespace FormacionGrupo {
constexpr int32_t MAX_UNIDADES = 10;
constexpr int32_t NUM_DESPLAZAMIENTOS = MAX_UNIDADES * (MAX_UNIDADES + 1) / 2;
// The offset i of the whole table (row n starts at n(n-1)/2).
CPunto2D GetDesplazamiento(int32_t i);
// For units at these places ordered to `objetivo`: the offset of its row that each unit (in the given
// order) takes. The farthest unit chooses first the free offset nearest to it; equal distances keep
// their order, and the first free offset wins ties. Empty for no units or more than ten.
std::vector<int32_t> Asigna(const std::vector<CPunto2D>& posiciones, const CPunto2D& objetivo);

// The verb a unit gets for its destination sector; 0 sends it nothing.
using ElegirVerbo = int32_t (*)(const CBicho* bicho, const CSector* destino, int32_t verboBase);
// Moves the selection in formation to the pick's point. Nothing without a controller or a sector,
// with more than ten units, or when some unit cannot stand anywhere near the point. `modoSector` is
// the sector test option the destinations are checked with.
void Mueve(CControladorMultiple* controlador, const SeleccionGrupo& seleccion, const CSeleccionMundo& pick,
           int32_t verbo, uint8_t correr, int32_t modoSector, ElegirVerbo elegir);
} // namespace FormacionGrupo
