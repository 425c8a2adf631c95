// An interface tool: turns the player's mouse input on the world into orders for one unit. Tools are
// made once into the registry and shared by every unit; each call receives the unit it works for, so
// a tool keeps no per-unit state.
#pragma once

#include "Interfaz/Visor/CSeleccionMundo.h"
#include "Juego/Ordenes/COrdenBicho.h"

#include <cstdint>

class CBicho;
class CAreaBase;
class CFlujoGrabacion;

class CAccionInterfaz {
public:
    CAccionInterfaz() = default;
    virtual ~CAccionInterfaz() { m_bInicializado = 0; }
    CAccionInterfaz(const CAccionInterfaz&) = delete;
    CAccionInterfaz& operator=(const CAccionInterfaz&) = delete;

    virtual void Free() { m_bInicializado = 0; }
    virtual bool IsAplicable(CBicho* /*objetivo*/, CBicho* /*bicho*/) { return false; }
    virtual bool IsAplicableObjeto(CAreaBase* /*area*/, CBicho* /*bicho*/) { return false; }
    virtual int32_t GetCursor(const CSeleccionMundo* /*pick*/, CBicho* /*bicho*/) { return 0; }
    virtual void OnInput(const CEntradaInterfaz& /*entrada*/, CBicho* /*bicho*/) {}
    virtual void OnMouseMove(const CEntradaInterfaz& /*entrada*/, CBicho* /*bicho*/) {}
    virtual void OnEventoInterfaz(const CEventoEntrada& /*evento*/, CBicho* /*bicho*/) {}
    virtual void OnEventoPosicion(const CEventoEntrada& /*evento*/, CBicho* /*bicho*/) {}
    // While false, the player's own units under the cursor are the interface's business (selection).
    virtual bool IsParaBichosPropios() { return false; }
    virtual bool IsEspecial() { return false; }
    // Whether releasing button 2 ends the current item.
    virtual bool IsFinConBoton2(CBicho* /*bicho*/) { return true; }
    virtual void OnDesactivar() {}
    // The initialised flag as one byte; a tool's own data follow it while it is set.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    int32_t Init() {
        m_bInicializado = 1;
        return 0;
    }
    bool IsInicializado() const { return m_bInicializado != 0; }

    // The one way a tool delivers an order: verb 0 is nothing to do; otherwise the active controller of
    // the running interface takes it (none: dropped). bFinItem ends the controller's current item.
    static void SendOrden(const COrdenBicho& orden, bool bFinItem);

protected:
    uint8_t m_bInicializado = 0;
};

// Helpers the tools share.
namespace AccionInterfaz {
// The order of a button event: 514 and 520 (run) build, 518 releases; other codes give nothing.
enum class Pulsacion { NINGUNA, CLIC, SOLTAR };
Pulsacion Clasifica(const CEntradaInterfaz& entrada, COrdenBicho* orden);
// The standard start of a click: true for 514/520, with the cleared order (run set on 520) for the
// tool to fill and send; for 518 the release order (`V_DEJA_DE_IR` while an order is under way) and for
// any other code the empty one are sent here, and the answer is false.
bool EmpiezaClic(const CEntradaInterfaz& entrada, CBicho* bicho, COrdenBicho* orden);
// As EmpiezaClic, but a release always sends `verboSoltar`, whether an order is under way or not.
bool EmpiezaClicSoltando(const CEntradaInterfaz& entrada, COrdenBicho* orden, int32_t verboSoltar);
// Point and sector of the pick into A0..A3.
void SetPuntoPick(COrdenBicho* orden, const CSeleccionMundo& pick, int primero = 0);
// A click's target: the entity verb at the picked entity when the tool applies to it, else the point
// verb at the picked floor. False when neither (no verb set).
bool ApuntaPick(COrdenBicho* orden, const CSeleccionMundo& pick, bool aplicaAlBicho, int32_t verboBicho,
                int32_t verboPunto);
// Whether the unit has an order under way (its state record's bit 7); `conRegistro` tells whether the
// unit has a state record at all.
bool IsOrdenEnCurso(CBicho* bicho, bool* conRegistro = nullptr);
// The scenario index of a sector in the world's scenario array, -1 outside it or for none.
int32_t GetEscenarioSector(const CSector* sector);
// Whether the unit reaches the picked point: through the window he looks out of by the window row, else
// from where he stands, in his own scenario, by the ground row.
bool IsPuntoAlAlcance(CBicho* bicho, const CSeleccionMundo& pick, int32_t filaVentana, int32_t filaSuelo);
// The binary angle of the direction from a to b.
uint32_t AnguloHacia(const float* a, const float* b);
// Whether the sector is water or submerged.
bool IsSectorAgua(const CSector* sector);
// Hanging from a cable (the walking engine's posture code).
constexpr int32_t POSTURA_CABLE = 3;
// A click while hanging from a cable sends the unit along it to where the click falls on the cable's
// line (the fraction of the way from its first node to its last). False when the unit hangs from none.
bool OrdenCable(CBicho* bicho, const CSeleccionMundo& pick, COrdenBicho* orden);
// The entity a controller's event names in its second word: its place in the world's entity list,
// which every machine and every replay of a recording shares. None for a place no entity holds.
CBicho* GetBichoEvento(const CEventoEntrada& evento);
void SetBichoEvento(CEventoEntrada* evento, const CBicho* bicho);
} // namespace AccionInterfaz
