// What the running mission and the application ask of the command interface and its terminal: the
// interface itself, the terminal's portrait sequences and the in-game screens it owns.
#pragma once

#include "Juego/Contratos/EscuchasEventos.h"

#include <cstdint>
#include <memory>

class CBicho;
class CNodoEtiqueta;
class CFlujoGrabacion;
class CSuperficieDibujo;
struct CEventoEntrada;
struct COrdenBicho;

class ISupraInterfaz {
public:
    virtual ~ISupraInterfaz() = default;
    // Reads the mission's interface section; 0 on success.
    virtual int Init(const CNodoEtiqueta* nodo) = 0;
    virtual void Update() = 0;
    virtual int PostCarga() = 0;
    virtual bool IsInicializado() const = 0;
    // While the hints window is open nothing else of the mission runs.
    virtual bool IsVentanaConsejosAbierta() const = 0;
    virtual void SetVentanaConsejosAbierta(bool abierta) = 0;
    // While the hints window is open it takes every input event and draws over the mission.
    virtual bool OnInputConsejos(const CEventoEntrada& /*evento*/) { return false; }
    virtual void DrawConsejos(CSuperficieDibujo* /*superficie*/) {}
    // A mission event, for the tutorial and hints windows.
    virtual void OnEventoMision(uint32_t /*codigo*/) {}
    // The codes it may hear (an interface that does not say hears them all).
    virtual void AddEscuchas(CCodigosEscuchados& escuchas) const { escuchas.AddTodos(); }
    // An event for the modal handler, then for the interface; true when taken.
    virtual bool OnModal(int32_t codigo) = 0;
    virtual bool OnEvento(const CEventoEntrada& evento) = 0;
    // The units' actions ask for the exchange window between a unit and another (none: its own
    // inventory alone); the mission opens it on its next tick.
    virtual void PideIntercambio(CBicho* /*bicho*/, CBicho* /*otro*/) {}
    virtual void PreparaInventario() = 0;
    virtual void StepInventarioAbierto() = 0;
    virtual void OnResolucion(int32_t ancho, int32_t alto) = 0;
    virtual void SetPausa(bool pausa) = 0;
    virtual void SetPausaTerminal(bool pausa) = 0;
    virtual bool IsPausa() const = 0;
    virtual bool IsPausaTerminal() const = 0;
    // An item sent to the terminal.
    virtual void Envia(int32_t item) = 0;
    // Whether the mission's interface holds a countdown element (its clock), whose running time the
    // mission's statistics take as the mission's time.
    virtual bool HasCuentaAtras() const { return false; }
    // The interface's part of a saved game; a non-zero flag writes. 0 on success.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) = 0;
    // Whether the unit is the one the active controller commands; while several are selected together,
    // only when `valeMulti` and the unit is among them.
    virtual bool IsBichoSeleccionado(const CBicho* /*bicho*/, bool /*valeMulti*/) const { return false; }
};

// The mission's command interface; the interface layer gives its body.
std::unique_ptr<ISupraInterfaz> CreaSupraInterfaz();

// The terminal's portrait sequences.
class ISecuencias3D {
public:
    virtual ~ISecuencias3D() = default;
    // nueva: a mission starts (every portrait takes aspect 0); false when a saved game is restored,
    // whose own aspects follow.
    virtual int Load(bool nueva) = 0;
    virtual void PostCarga() = 0;
    // What the portraits ask: the frame count of a face's animation (-1 unknown), an animation's index
    // by name (-1 unknown) and the face's health aspect 0..4 (false for a face without sequence).
    virtual int32_t GetValor(int32_t /*cara*/, int32_t /*indice*/) const { return -1; }
    virtual int32_t GetIndiceAnimacion(int32_t /*cara*/, const char* /*nombre*/) const { return -1; }
    virtual bool SetAspecto(int32_t /*cara*/, int32_t /*aspecto*/) { return false; }
    // Its part of a saved game: the entry count and the entries; without entries of its own, 0. 0 on
    // success.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// The inventory screen and the network players' information screen.
class IPantallaInventario {
public:
    virtual ~IPantallaInventario() = default;
    virtual bool PuedeCerrar() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual void OnAccion(int32_t accion) = 0;
    // Its part of a saved game ("INVE"); a screen without saved state writes its flag 0. 0 on success.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};
class IPantallaInfoJugadores {
public:
    virtual ~IPantallaInfoJugadores() = default;
    virtual bool IsActiva() const = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual void OnAccion(int32_t accion) = 0;
};

// The interface's companions made with each mission.
class IComplementoInterfaz {
public:
    virtual ~IComplementoInterfaz() = default;
    virtual int Init() = 0;
};
class IInfoMultijugador {
public:
    virtual ~IInfoMultijugador() = default;
    virtual int Init() = 0;
    virtual void Free() = 0;
    virtual bool IsInicializado() const = 0;
};
