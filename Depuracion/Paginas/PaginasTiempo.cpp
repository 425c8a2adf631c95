// The global pages of frame timing, memory and the scenarios: the frame-rate line, the allocator and
// video memory, the page-61 flag, the network lines and the scenario lists.
#include "Depuracion/CDepuracionMision.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Sonido/CLienzoDebug.h"

#include <set>

namespace {

// Shown after "Version: ".
constexpr const char* kVersion = "Zelmar 3 (" __DATE__ ")";

void ResetScroll(int32_t k) {
    int32_t* s = GetEstadoPaginasDebug().Scroll(k);
    s[0] = s[1] = 0;
}

} // namespace

void PaginaFps(const CContextoPagina& c) {
    const int32_t alto = c.alto;
    const uint32_t verde = ColorDebug(0, 255, 0);
    c.lienzo->Printf(10, alto - 20, verde, "FPS: %3.2f ( %3.2f ms) Vuelta: %ld", double(GetFpsDebug()),
                     double(GetMsFotogramaDebug()), long(c.mision ? c.mision->GetFotogramasDibujados() : 0));
    c.lienzo->Printf(10, alto - 35, verde, "Version: %s", kVersion);
}

void PaginaMemoria(const CContextoPagina& c) {
    // The allocator keeps no statistics: its record reads zeros.
    const long cero = 0;
    const uint32_t rojo = ColorDebug(255, 0, 0);
    CLienzoDebug* l = c.lienzo;
    PrintfColores(l, 10, 96, rojo, "\t090Total de News        \t990%ld", cero);
    PrintfColores(l, 10, 112, rojo, "\t090Total de Deletes     \t990%ld", cero);
    PrintfColores(l, 10, 128, rojo, "\t090Punteros sin liberar \t990%ld", cero);
    PrintfColores(l, 10, 144, rojo, "\t090Maximo punteros pedidos a la vez \t990%ld", cero);
    PrintfColores(l, 10, 160, rojo, "\t090Memoria pedida actualmente \t990%5.3f Kb", 0.0);
    PrintfColores(l, 10, 176, rojo, "\t090Memoria maxima pedida      \t990%5.3f Kb", 0.0);
    PrintfColores(l, 10, 208, rojo, "\t090Bloques Libres \t990%d", 0);
    PrintfColores(l, 10, 224, rojo, "\t090Bloques Liberados \t990%d", 0);
    PrintfColores(l, 10, 240, rojo, "\t999Memoria de Video (Hardware)");
    uint64_t texturas = 0, paletas = 0;
    if (g_pDispositivoD3D)
        if (const CGestorTexturas* t = g_pDispositivoD3D->GetGestorTexturas()) {
            texturas = t->GetBytesTexturas();
            paletas = t->GetBytesPaletas();
        }
    PrintfColores(l, 10, 256, rojo, "\t090Texturas \t660 %d Kb", int(texturas >> 10));
    PrintfColores(l, 10, 272, rojo, "\t090Paletas  \t660 %d Kb", int(paletas >> 10));
}

void PaginaBandera61(const CContextoPagina& c) {
    ResetScroll(c.pagina);
}

// No network game draws its frame-rate lines on a page yet.
void PaginaRed(const CContextoPagina& c) {
    ResetScroll(c.pagina);
}

void PaginaScrollVacia(const CContextoPagina& c) {
    ResetScroll(c.pagina);
}

void PaginaEscenarios(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    auto* visor = c.mision ? dynamic_cast<CVisorMundo*>(c.mision->GetVisor()) : nullptr;
    if (!mundo) return;
    std::set<int32_t> pintados;
    for (int32_t i = 0; visor && i < MAX_VISTAS; ++i)
        if (CVentanaMundo* v = visor->GetVista(i);
            v && !v->IsOculta() && i < visor->GetNumVistas() && v->GetEscenario() >= 0)
            pintados.insert(v->GetEscenario());
    const uint32_t blanco = ColorDebug(255, 255, 255), amarillo = ColorDebug(255, 255, 0);
    int32_t y = 40;
    c.lienzo->Texto(10, y, amarillo, "Pintandose:");
    for (int32_t e : pintados)
        c.lienzo->Printf(20, y += 16, blanco, "%d %s", e, mundo->GetNombreEscenario(e));
    c.lienzo->Texto(10, y += 24, amarillo, "Cargados en memoria:");
    for (int32_t e = 0; e < mundo->GetNumEscenarios() && y < c.alto - 16; ++e)
        c.lienzo->Printf(20, y += 16, blanco, "%d %s", e, mundo->GetNombreEscenario(e));
}

void PaginaInteresantes(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    const uint32_t blanco = ColorDebug(255, 255, 255), amarillo = ColorDebug(255, 255, 0);
    int32_t y = 40;
    std::set<int32_t> ejecutandose;
    c.lienzo->Texto(c.ancho / 2, y, amarillo, "Bichos Interesantes:");
    for (int32_t i = 0; i < mundo->GetNumManejables(); ++i)
        if (const CBicho* b = mundo->GetManejable(i)) {
            ejecutandose.insert(b->GetEscenario());
            if (y < c.alto - 32)
                c.lienzo->Printf(c.ancho / 2 + 10, y += 16, blanco, "%s (%s)", b->GetNombre(),
                                 mundo->GetNombreEscenario(b->GetEscenario()));
        }
    c.lienzo->Texto(c.ancho / 2, y += 24, amarillo, "Ejecutandose:");
    for (int32_t e : ejecutandose)
        if (y < c.alto - 16)
            c.lienzo->Printf(c.ancho / 2 + 10, y += 16, blanco, "%d %s", e, mundo->GetNombreEscenario(e));
}
