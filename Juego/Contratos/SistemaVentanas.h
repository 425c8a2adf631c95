// What the running mission and the application ask of the front end: the mission's window system with
// its root window, and the in-game manual.
#pragma once

#include <cstdint>

class CSuperficieDibujo;
class V_Ventana;
struct CEventoEntrada;

class ISistemaVentanas {
public:
    virtual ~ISistemaVentanas() = default;
    virtual int Init() = 0;
    virtual bool IsInicializado() const = 0;
    // The root window: a plain window of that name over the whole screen.
    virtual void SetRaiz(const char* nombre, int32_t ancho, int32_t alto) = 0;
    // The root window, where the world views and the terminal hang; null before SetRaiz.
    virtual V_Ventana* GetRaiz() const = 0;
    // The root window follows a new screen size.
    virtual void OnResolucion(int32_t ancho, int32_t alto) = 0;
    virtual void Update() = 0;
    virtual void Draw(CSuperficieDibujo* superficie) = 0;
    // Input for the windows; true when one took it. The context is the owner's, passed to every handler.
    virtual bool OnMouse(const CEventoEntrada& evento) = 0;
    virtual bool OnTecla(const CEventoEntrada& evento) = 0;
    virtual bool OnRaiz(const CEventoEntrada& evento) = 0;
    // The cursor the windows ask for; 0 for none.
    virtual int32_t GetCursor() const = 0;
    virtual void FocoARaiz() = 0;
};

class IManualJuego {
public:
    virtual ~IManualJuego() = default;
    virtual int Init() = 0;
};
