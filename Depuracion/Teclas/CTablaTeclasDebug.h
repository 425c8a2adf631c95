// The developer's hot keys of a running mission: one fixed table of key, modifiers and command, answered
// only while the debug switch is on; the key-name formatter and the page that lists the table; the
// page selector that reaches every debug page from the keyboard.
#pragma once

#include <cstdint>
#include <vector>

class CMision;
class CVisorMundo;
struct CEventoEntrada;

struct CTeclaDebug {
    int32_t modificadores; // exactly these: 1 shift, 2 control, 4 alt
    int32_t tecla;         // virtual-key code
    const char* nombre;
    void (*manejador)(CMision* mision, int32_t p1, int32_t p2);
    int32_t p1, p2;
    bool repeticion; // also on auto-repeated key-downs
    bool siempre;    // even with the debug switch off
};

// The table the key list page shows.
const std::vector<CTeclaDebug>& GetTablaTeclasDebug();
// The page and option keys, answered after the table by the same rules and not listed.
const std::vector<CTeclaDebug>& GetTeclasPaginasDebug();

// A keyboard event no window took; true when at least one command ran.
bool OnTeclaDebug(CMision* mision, const CEventoEntrada& evento);
// The key's name ("CTRL+SHIFT+N"), cut to size - 1 characters.
void FormatTecla(const CTeclaDebug& tecla, char* buffer, int32_t tam);
// The key list's scroll by wheel steps.
void ScrollPaginaTeclas(int32_t pasos);
int32_t GetScrollPaginaTeclas();

// Switches a page on or off: a view page on the viewer's active view (and the dramatic view when it
// shows), a global page (58 and up) on the mission.
void ConmutaPaginaDebug(CMision* mision, int32_t pagina);
void TogglePaginaVisor(CVisorMundo* visor, int32_t pagina);
void ToggleOpcionVisor(CVisorMundo* visor, int32_t bit);
// Flips option `bit` of the view page or the global page switched on last.
void ToggleOpcionDebug(CMision* mision, int32_t bit, int32_t);

// The page selector: the page the selector stands on and the frames it stays on screen.
int32_t GetPaginaElegida();
int32_t ConsumeFotogramaSelector();
