// The interface controller base: stands between the command interface and the units one selection
// commands. It keeps the fields every controller saves and the default body of each operation the
// interface, the tools and the terminal call on the active controller.
#pragma once

#include "Interfaz/ControlTerminal/CEstadoItemInterfaz.h"
#include "Interfaz/Visor/CSeleccionMundo.h"
#include "Juego/Ordenes/COrdenBicho.h"

#include <cstdint>
#include <vector>

class CBicho;
class CFlujoGrabacion;

class CControladorInterfaz {
public:
    static constexpr int TAM_NOMBRE = 40;

    CControladorInterfaz() = default;
    virtual ~CControladorInterfaz() { m_bInicializado = 0; }
    CControladorInterfaz(const CControladorInterfaz&) = delete;
    CControladorInterfaz& operator=(const CControladorInterfaz&) = delete;

    int32_t Init(int32_t dueno, const char* nombre);
    // Init without touching the initialised flag and the owner.
    void Clear();

    virtual void Free() { m_bInicializado = 0; }
    virtual void Update() {}
    virtual void OnMouse(const CEntradaInterfaz& /*entrada*/) {}
    virtual void UpdateCursor(const CEntradaInterfaz& /*entrada*/) {}
    virtual void PulsaItem(int32_t /*item*/) {}
    // The item's key rather than a click on its button.
    virtual void PulsaTeclaItem(int32_t item) { PulsaItem(item); }
    // The next and previous weapon of the controller's unit; false when there is none to take.
    virtual bool SiguienteArma() { return false; }
    virtual bool AnteriorArma() { return false; }
    virtual int32_t GetCursor() { return 1; }
    virtual bool IsAplicable(CBicho* /*objetivo*/) { return false; }
    // While true a click on one of the player's own units goes to the tool instead of selecting it.
    virtual bool IsParaBichosPropios() { return false; }
    virtual bool IsEspecial() { return false; }
    virtual CBicho* GetBicho() { return nullptr; }
    // The units of the selection, in order (a single controller: its unit).
    virtual std::vector<CBicho*> GetListaBichos() { return {}; }
    virtual int32_t GetIndiceBicho() { return -1; }
    // An order from a tool: stamped with the local player and handed on for each receiver.
    virtual void RecibeOrden(const COrdenBicho& /*orden*/, bool /*bFinItem*/) {}
    virtual void RecibeOrdenBicho(const COrdenBicho& /*orden*/, CBicho* /*bicho*/) {}
    virtual bool IsControlDirecto() { return m_bConduceTeclado || m_bBuceaTeclado; }
    virtual void Activa() { m_bActivo = 1; }
    virtual void Desactiva() { m_bActivo = 0; }
    virtual void MarcaSeleccionado() { m_bSeleccionado = 1; }
    virtual void OnDeseleccion() {}
    virtual void SetModificador1(bool estado, bool /*refresca*/, const CSeleccionMundo* /*pick*/) {
        m_modificadores[0] = estado;
    }
    virtual void SetModificador2(bool estado, bool /*refresca*/, const CSeleccionMundo* /*pick*/) {
        m_modificadores[1] = estado;
    }
    virtual void SetModificador3(bool estado, bool /*refresca*/, const CSeleccionMundo* /*pick*/) {
        m_modificadores[2] = estado;
    }
    // The selection cursor under the controller's units, its removal, and a refresh of how they show
    // (each called on activation and deactivation, and after a load on the restored active one).
    virtual void MuestraCursores() {}
    virtual void OcultaCursores() {}
    virtual void ResaltaBichos() {}
    virtual void QuitaBichosInactivos() {}
    virtual void OnTecla(const CEventoEntrada& /*evento*/) {}
    virtual void OnEventoUsuario(const CEventoEntrada& /*evento*/) {}
    virtual void OnEventoPad(const CEventoEntrada& /*evento*/) {}
    // The base record: the initialised byte, then (while set) the name, a 14-byte block and the
    // selected-once byte. 0 on success.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    // The item states of the controller's own panel, appended every frame while it is active.
    virtual void GetEstadoItems(std::vector<CEstadoItemInterfaz>& /*estados*/) {}

    bool IsInicializado() const { return m_bInicializado != 0; }
    bool IsActivo() const { return m_bActivo != 0; }
    const char* GetNombre() const { return m_nombre; }
    int32_t GetDueno() const { return m_dueno; }
    bool GetModificador(int i) const { return m_modificadores[i] != 0; }
    bool IsSeleccionadoAlgunaVez() const { return m_bSeleccionado != 0; }

protected:
    // The selection cursor of a kind under a unit: 0 none, 1 a single unit's, 2 a group member's.
    static void PonCursorSeleccion(CBicho* bicho, int32_t tipo);
    // How a unit shows is worked out again: the vehicle it sits in, else the unit itself.
    static void RefrescaVisibilidad(CBicho* bicho);

    uint8_t m_bInicializado = 0;
    char m_nombre[TAM_NOMBRE] = {};
    int32_t m_itemActivo = 0;
    uint8_t m_bActivo = 0;
    // Three bytes of the saved block that mean nothing; carried as they are.
    uint8_t m_relleno[3] = {};
    int32_t m_dueno = 0;
    uint8_t m_bConduceTeclado = 0;
    uint8_t m_bBuceaTeclado = 0;
    uint8_t m_modificadores[3] = {};
    uint8_t m_bSeleccionado = 0;
};
