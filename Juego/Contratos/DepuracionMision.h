// What the running mission asks of the debug tools above it: the developer's hot keys and the global
// debug pages drawn over the whole screen. Nothing here changes the simulation.
#pragma once

class CMision;
class CSuperficieDibujo;
struct CEventoEntrada;

class IDepuracionMision {
public:
    virtual ~IDepuracionMision() = default;
    // Every input event the mission handles, before the windows: the modifiers held for the help texts.
    virtual void OnEvento(CMision& mision, const CEventoEntrada& evento) = 0;
    // A keyboard event no window took: the hot keys. True when a command ran.
    virtual bool OnTecla(CMision& mision, const CEventoEntrada& evento) = 0;
    // The mission's global pages, after everything else of its frame.
    virtual void DrawPaginasGlobales(CMision& mision, CSuperficieDibujo* superficie) = 0;
};
