// The renderer's own debug overlays over a view: its drawables with their boxes and labels, the
// outlines of the scenery elements, and the scenery masks.
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "EngineGrafico/Render/DepuracionRenderer.h"
#include "Interfaz/Visor/CVentanaMundo.h"

void PaginaRenderer1(const CContextoPagina& c) {
    if (c.vista && c.vista->GetRenderer() && c.superficie) DrawDebug(*c.vista->GetRenderer(), c.superficie);
}

void PaginaRenderer2(const CContextoPagina& c) {
    if (c.vista && c.vista->GetRenderer() && c.superficie)
        DrawContornos(*c.vista->GetRenderer(), c.superficie);
}

void PaginaRenderer3(const CContextoPagina& c) {
    if (c.vista && c.vista->GetRenderer() && c.superficie)
        DrawMascaras(*c.vista->GetRenderer(), c.superficie);
}
