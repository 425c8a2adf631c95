// The debug overlay pages: the table of the 75 page routines (0-57 drawn by a world view over its
// scenario, 58-74 by the mission over the whole screen), their dispatchers, help texts, the entity
// trace colours, and the context a page draws with. A page only reads the game.
#pragma once

#include "Juego/Mision/EstadoPaginasDebug.h"

#include <cstdint>

class CEscenarioGrafico;
class CLienzoDebug;
class CSuperficieDibujo;
class CVentanaMundo;
class CMision;

// What a page draws with: its canvas (the view's clipped surface, or the whole screen), the view of a
// view page, its number (k for a global page) and the canvas size.
struct CContextoPagina {
    CLienzoDebug* lienzo = nullptr;
    // The surface under the canvas; null where a page is drawn as text only.
    CSuperficieDibujo* superficie = nullptr;
    CVentanaMundo* vista = nullptr;
    CMision* mision = nullptr;
    int32_t pagina = 0;
    int32_t ancho = 0, alto = 0;

    // The scenario the view shows; -1 without a view.
    int32_t GetEscenario() const;
    float GetZoom() const;
    // A world point of the view's scenario to canvas coordinates; false without a projection.
    bool Proyecta(const float mundo[3], float pantalla[2]) const;
    bool ProyectaEntero(const float mundo[3], int32_t pantalla[2]) const;
    // The page's option bit n (0 based).
    bool IsOpcion(int32_t bit) const;
};

using RutinaPagina = void (*)(const CContextoPagina&);

// The routine of page 0-74; never null (empty pages have a routine that draws nothing).
RutinaPagina GetRutinaPagina(int32_t pagina);
// Short name of each page, for the page selector's line.
const char* GetNombrePagina(int32_t pagina);
// The graphic scenario of the world's first picture (not 3D) scenario, whose layers the scenarios page
// shows and the layer keys switch; null without one.
CEscenarioGrafico* GetEscenarioGraficoInfo2D();
void DrawPaginaDebug(const CContextoPagina& contexto);
void DrawPaginaGlobal(const CContextoPagina& contexto);

// Help texts by page number (view) and k (global); null without one.
const char* GetAyudaPaginaVista(int32_t pagina);
const char* GetAyudaPaginaGlobal(int32_t k);
// Alt and Shift held: the view page's help at (50, screen height - 20); Alt held: the global page's
// at (130, screen height - 20).
void DrawAyudaPagina(const CContextoPagina& contexto, int32_t pagina, int32_t altoPantalla);
void DrawAyudaPaginaGlobal(const CContextoPagina& contexto, int32_t k, int32_t altoPantalla);

// The entity trace types and subtypes: their names and colours (ARGB).
constexpr int32_t NUM_TIPOS_TRAZA = 6, NUM_SUBTIPOS_TRAZA = 7;
const char* GetNombreTipoTraza(int32_t tipo);
uint32_t GetColorTipoTraza(int32_t tipo);
uint32_t GetColorSubtipoTraza(int32_t subtipo);
// The row whose name matches (case-insensitive, the last when several), 0 when none.
int32_t GetTipoTraza(const char* nombre);

// An ARGB colour of opaque bytes.
constexpr uint32_t ColorDebug(uint32_t r, uint32_t g, uint32_t b) {
    return 0xFF000000u | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}
// Text whose tab and three digits ("\t090") set the colour of what follows, each digit a ninth of full
// intensity of red, green and blue; 8 pixels a character.
void DrawTextoColores(CLienzoDebug* lienzo, int32_t x, int32_t y, uint32_t color, const char* texto);
// Who prints the game controller's trace for its page: the program's input layer, which lives above
// the debug pages; without one the page draws nothing.
using FuncionTrazasJoystick = void (*)(CLienzoDebug* lienzo);
void SetTrazasJoystick(FuncionTrazasJoystick funcion);
void PrintfColores(CLienzoDebug* lienzo, int32_t x, int32_t y, uint32_t color, const char* formato, ...)
    __attribute__((format(printf, 5, 6)));
