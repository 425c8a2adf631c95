// What the running mission and the application ask of the mission's briefings, and what the briefings
// ask of the application (the screen it shows and the cut-scene request), handed down at start-up.
#pragma once

#include "Juego/Contratos/EscuchasEventos.h"

#include <cstdint>

class CFlujoGrabacion;
class CNodoEtiqueta;

class IBriefingsMision {
public:
    virtual ~IBriefingsMision() = default;
    virtual int Init() = 0;
    // Reads the briefing section; an absent node gives empty briefings. 0 on success.
    virtual int Load(const CNodoEtiqueta* nodo) = 0;
    virtual void Update() = 0;
    // The preview and initial scripts' names; null when there is none.
    virtual const char* GetPreview() const = 0;
    virtual const char* GetInicial() const = 0;
    // A mission event: the briefing bound to it plays, once.
    virtual void OnEvento(uint32_t /*codigo*/) {}
    // The codes it may hear (briefings that do not say hear them all).
    virtual void AddEscuchas(CCodigosEscuchados& escuchas) const { escuchas.AddTodos(); }
    // The briefings' part of the saved game; 0 on success.
    virtual int32_t Serialize(int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) { return 0; }
};

// The application's side of a briefing: whether a mission is being loaded on screen, whether the game
// is a network one, the request that plays a line script as an in-game cut-scene, and what the mission
// script hands to the current screen (its events and its messages to a cut-scene or the tutorial).
class ISecuenciasAplicacion {
public:
    virtual ~ISecuenciasAplicacion() = default;
    virtual bool IsPantallaCarga() const { return false; }
    virtual bool IsPartidaRed() const { return false; }
    virtual void PostSecuencia(const char* /*guion*/, int32_t /*modo*/) {}
    virtual void ForwardEventoPantalla(uint32_t /*codigo*/) {}
    // The codes the current screen may hear (an application that does not say: all of them).
    virtual void AddEscuchasPantalla(CCodigosEscuchados& escuchas) const { escuchas.AddTodos(); }
    virtual void ForwardPantallaActual(const char* /*texto*/) {}
};

inline ISecuenciasAplicacion*& SecuenciasAplicacionInstaladas() {
    static ISecuenciasAplicacion* instaladas = nullptr;
    return instaladas;
}
// Never null: without the application a briefing is requested of nobody.
inline ISecuenciasAplicacion& GetSecuenciasAplicacion() {
    static ISecuenciasAplicacion nada;
    ISecuenciasAplicacion* s = SecuenciasAplicacionInstaladas();
    return s ? *s : nada;
}
inline void SetSecuenciasAplicacion(ISecuenciasAplicacion* s) {
    SecuenciasAplicacionInstaladas() = s;
    CambianEscuchasEventos();
}
