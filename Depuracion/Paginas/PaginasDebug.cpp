// The debug page table, its dispatchers, the help texts and the trace colours.
#include "Depuracion/Paginas/PaginasDebug.h"

#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Sonido/CLienzoDebug.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <strings.h>

// Stands in the table for pages that draw nothing and is what GetRutinaPagina returns for a bad
// number, so callers can call the result without a null test.
void PaginaVacia(const CContextoPagina&) {}

namespace {

// A page's routine, its name on the selector's line and the help line of its options (null without).
struct CFilaPagina {
    // The dispatchers call this without a test. A row missing at the end of the table would be
    // filled with a null pointer, so every page number needs its own row, even an empty one.
    RutinaPagina rutina;
    const char* nombre;
    const char* ayuda = nullptr;
};

// The two sector trace pages share their options.
constexpr const char* kAyudaTraza =
    "1->Solo Resaltados 2->Vallas 3->Huellas 4->Agachado 5->Enterrable 6->Escaleras";

// By page number; the global pages follow the 58 view pages.
const CFilaPagina kTabla[NUM_PAGINAS_DEBUG] = {
    {PaginaVacia, "vacia"},
    {PaginaVacia, "vacia"},
    {PaginaTrazaSectores, "traza sectores", kAyudaTraza},
    {PaginaTrazaSectores, "traza sectores 3d", kAyudaTraza},
    {PaginaVacia, "vacia"},
    {PaginaVacia, "vacia"},
    {PaginaZonas, "zonas", "1->Avanzar  2->Intendencia/fisicas  3->Ver una/ver seis"},
    {PaginaSectores3D, "sectores 3d"},
    {PaginaVolumenes, "volumenes", "1->Ocluidas   2->Esferas  3->Interes."},
    {PaginaPuertas, "puertas y ventanas"},
    {PaginaBichos, "bichos"},
    {PaginaListaChoque, "lista CHOC"},
    {PaginaListaSeleccion, "lista SELE"},
    {PaginaListaVision, "lista VISI"},
    {PaginaListaBajas, "bajas"},
    {PaginaListaOclusores, "lista OCLU"},
    {PaginaListaEjecucion, "lista EJEC"},
    {PaginaListaEsquivar, "lista ESQU"},
    {PaginaConosVision, "conos de vision", "1->Solo visibles   2->Flags que ejecutan vistas"},
    {PaginaRenderer1, "renderer dibujables"},
    {PaginaRenderer2, "renderer contornos"},
    {PaginaRenderer3, "renderer mascaras"},
    {PaginaNombres, "nombres", "1->Vivos, 2->Vallas, 3->Puertas&ventanas, 4->Otros, 5->Contenidos ON/OFF"},
    {PaginaRuidos, "ruidos"},
    {PaginaSonidos, "sonidos"},
    {PaginaCaminos, "caminos"},
    {PaginaRejillaBichos, "rejilla unidades"},
    {PaginaRejillaVision, "rejilla vision"},
    {PaginaVelocidades, "velocidades"},
    {PaginaFachadas, "fachadas", "1->IdGrupo OnOff,  2->Lineas OnOFF"},
    {PaginaPlanoFachada, "plano fachada"},
    {PaginaCeldas, "celdas"},
    {PaginaExplosiones, "explosiones"},
    {PaginaCachosOclusores, "cachos oclusores"},
    {PaginaCarreteras, "carreteras"},
    {PaginaGrafoRutas, "grafo rutas"},
    {PaginaParedes, "paredes"},
    {PaginaEjes, "ejes"},
    {PaginaVolcado, "escenario y camara", "1->Info adicional 2->Info Super adicional"},
    {PaginaObjetosVision, "objetos rejilla vision"},
    {PaginaCables, "cables"},
    {PaginaPosiciones, "posiciones estrategicas", "1->Nombres   2->Zonas"},
    {PaginaTiemposSonido, "tiempos sonido"},
    {PaginaDireccionVehiculos, "direccion vehiculos"},
    {PaginaSondasMotor, "sondas motores"},
    {PaginaConosMostrados, "conos mostrados", "1->Afecta sombra 2->Tokens"},
    {PaginaTrazasHuesos, "trazas huesos"},
    {PaginaSegmentos, "conectividad y vallas", "1->Conectividad, 2->Valla"},
    {PaginaFachadasSeleccion, "fachadas cercanas"},
    {PaginaVallasSeleccion, "vallas cercanas"},
    {PaginaPuntosSalida, "puntos de salida"},
    {PaginaPuntoRecordado, "punto recordado"},
    {PaginaParedesGolpeables, "paredes golpeables"},
    {PaginaLineasRoce, "lineas de roce"},
    {PaginaCirculosChoque, "circulos choque"},
    {PaginaCacheBuscador, "cache buscador"},
    {PaginaDetectoresExplosion, "detectores explosion"},
    {PaginaVacia, "vacia"},
    // Global pages, k 0 to 16.
    {PaginaFps, "fps"},
    {PaginaCursor, "cursor"},
    {PaginaMemoria, "memoria"},
    {PaginaBandera61, "bandera 61"},
    {PaginaGestoresSonido, "gestores sonido", "1->Stream,  2->GestorDatos"},
    {PaginaVacia, "vacia"},
    {PaginaRed, "red", "1->Info adicional 2->Historial Simplificado"},
    {PaginaTeclas, "teclas", "1->Alfabetico"},
    {PaginaVacia, "vacia"},
    {PaginaJoystick, "joystick"},
    {PaginaVacia, "mapeador"},
    {PaginaVacia, "lector mando"},
    {PaginaVacia, "vacia"},
    {PaginaScrollVacia, "reglas"},
    {PaginaScrollVacia, "cola ordenes"},
    {PaginaEscenarios, "escenarios", "1->info 2d"},
    {PaginaInteresantes, "bichos interesantes"},
};

struct CTipoTraza {
    uint8_t r, g, b;
    const char* nombre;
};
// The index is the trace type itself: GetTipoTraza returns it and the name and colour getters take
// it, so the order of rows is part of the contract. Row 0 doubles as the answer for a type out of
// range.
const CTipoTraza kTiposTraza[NUM_TIPOS_TRAZA] = {
    {255, 255, 255, "NODEFINIDO"}, {255, 0, 0, "MUERTO"},   {0, 255, 0, "VEHICULO"},
    {0, 0, 255, "ALEMAN"},         {255, 255, 0, "ALIADO"}, {255, 0, 255, "ALIADOCHUSMA"}};
const CTipoTraza kSubtiposTraza[NUM_SUBTIPOS_TRAZA] = {{0, 0, 0, "NODEFINIDO"},    {255, 0, 0, "SUBTIPO_0"},
                                                       {0, 255, 0, "SUBTIPO_1"},   {0, 0, 255, "SUBTIPO_2"},
                                                       {255, 255, 0, "SUBTIPO_3"}, {255, 0, 255, "SUBTIPO_4"},
                                                       {0, 255, 255, "SUBTIPO_5"}};

// Pixels from one character to the next. It must match the canvas's font, or the runs of a line
// with several colours would overlap or drift apart.
constexpr int32_t kAnchoLetra = 8;

} // namespace

int32_t CContextoPagina::GetEscenario() const {
    return vista ? vista->GetEscenario() : -1;
}

// Without a view the scale is a neutral 1, so a page can divide by it.
float CContextoPagina::GetZoom() const {
    return vista ? vista->GetZoom() : 1.0f;
}

// Works in two steps, world to map and map to canvas. The result may already be written when the
// answer is false, so callers must not use it then.
bool CContextoPagina::Proyecta(const float mundo[3], float pantalla[2]) const {
    float mapa[2];
    if (!vista || !vista->ProyectaMundo(mundo, mapa)) return false;
    // Through the framing the frame is drawn with (a 3D view on the device ignores the camera's corner).
    vista->MapaAPantalla(mapa, pantalla);
    // A NaN or infinite coordinate has no pixel, and rounding it in ProyectaEntero would give a
    // meaningless integer.
    return std::isfinite(pantalla[0]) && std::isfinite(pantalla[1]);
}

// Clamps before rounding to nearest, so 12.7 gives 13 and 2500000 gives 1000000. On false the
// output is left untouched.
bool CContextoPagina::ProyectaEntero(const float mundo[3], int32_t pantalla[2]) const {
    float p[2];
    if (!Proyecta(mundo, p)) return false;
    // Far off-screen points are kept in range: the lines are clipped by the surface.
    pantalla[0] = int32_t(std::lround(std::fmax(-1.0e6f, std::fmin(1.0e6f, p[0]))));
    pantalla[1] = int32_t(std::lround(std::fmax(-1.0e6f, std::fmin(1.0e6f, p[1]))));
    return true;
}

// The view's presence picks the set of bits, because the two kinds of page number overlap: page 3
// with a view is table row 3, without one it is global page 3, row 61.
bool CContextoPagina::IsOpcion(int32_t bit) const {
    CEstadoPaginasDebug& estado = GetEstadoPaginasDebug();
    return vista ? estado.IsOpcionVista(pagina, bit) : estado.IsOpcionGlobal(pagina, bit);
}

// Takes the number in the whole table, so a global page k must be passed as PRIMERA_PAGINA_GLOBAL
// + k, unlike in DrawPaginaGlobal.
RutinaPagina GetRutinaPagina(int32_t pagina) {
    return pagina >= 0 && pagina < NUM_PAGINAS_DEBUG ? kTabla[pagina].rutina : PaginaVacia;
}

const char* GetNombrePagina(int32_t pagina) {
    return pagina >= 0 && pagina < NUM_PAGINAS_DEBUG ? kTabla[pagina].nombre : "";
}

// Stops at the view pages, so a global page's number never runs here; any number out of range
// draws nothing.
void DrawPaginaDebug(const CContextoPagina& c) {
    if (c.pagina >= 0 && c.pagina < NUM_PAGINAS_VISTA) kTabla[c.pagina].rutina(c);
}

// The context keeps k, not the table row, because IsOpcion looks the options up by k. For example,
// k 6 runs row 64, "red".
void DrawPaginaGlobal(const CContextoPagina& c) {
    if (c.pagina >= 0 && c.pagina < NUM_PAGINAS_GLOBALES) kTabla[PRIMERA_PAGINA_GLOBAL + c.pagina].rutina(c);
}

const char* GetAyudaPaginaVista(int32_t pagina) {
    return pagina >= 0 && pagina < NUM_PAGINAS_VISTA ? kTabla[pagina].ayuda : nullptr;
}

const char* GetAyudaPaginaGlobal(int32_t k) {
    return k >= 0 && k < NUM_PAGINAS_GLOBALES ? kTabla[PRIMERA_PAGINA_GLOBAL + k].ayuda : nullptr;
}

// The page comes from the argument, not from the context. With a view 400 high on a screen of 600
// the line goes at y 380; with a height of 0 in the context it goes at 580.
void DrawAyudaPagina(const CContextoPagina& c, int32_t pagina, int32_t altoPantalla) {
    const int32_t m = GetEstadoPaginasDebug().GetModificadores();
    const char* ayuda = GetAyudaPaginaVista(pagina);
    // A view shorter than the screen would clip the line away: it goes on the view's own last row.
    const int32_t y = (c.alto > 0 && c.alto < altoPantalla ? c.alto : altoPantalla) - 20;
    if ((m & MOD_ALT) && (m & MOD_SHIFT) && ayuda && c.lienzo)
        DrawTextoColores(c.lienzo, 50, y, ColorDebug(255, 255, 255), ayuda);
}

// Alt alone is enough here, so with Shift held as well both this help and the view page's can
// show, starting at different columns.
void DrawAyudaPaginaGlobal(const CContextoPagina& c, int32_t k, int32_t altoPantalla) {
    const int32_t m = GetEstadoPaginasDebug().GetModificadores();
    const char* ayuda = GetAyudaPaginaGlobal(k);
    if ((m & MOD_ALT) && ayuda && c.lienzo)
        DrawTextoColores(c.lienzo, 130, altoPantalla - 20, ColorDebug(255, 255, 255), ayuda);
}

const char* GetNombreTipoTraza(int32_t tipo) {
    return tipo >= 0 && tipo < NUM_TIPOS_TRAZA ? kTiposTraza[tipo].nombre : kTiposTraza[0].nombre;
}

uint32_t GetColorTipoTraza(int32_t tipo) {
    const CTipoTraza& t = kTiposTraza[tipo >= 0 && tipo < NUM_TIPOS_TRAZA ? tipo : 0];
    return ColorDebug(t.r, t.g, t.b);
}

uint32_t GetColorSubtipoTraza(int32_t subtipo) {
    const CTipoTraza& t = kSubtiposTraza[subtipo >= 0 && subtipo < NUM_SUBTIPOS_TRAZA ? subtipo : 0];
    return ColorDebug(t.r, t.g, t.b);
}

// The search runs on after a match, which is what makes the last one win. A result of 0 can mean
// no match, a null name or the name of row 0 itself.
int32_t GetTipoTraza(const char* nombre) {
    int32_t tipo = 0;
    for (int32_t i = 0; nombre && i < NUM_TIPOS_TRAZA; ++i)
        if (strcasecmp(nombre, kTiposTraza[i].nombre) == 0) tipo = i;
    return tipo;
}

// Gathers plain characters into a run and draws it when the colour changes or the text ends. The
// colour given holds until the first escape.
void DrawTextoColores(CLienzoDebug* lienzo, int32_t x, int32_t y, uint32_t color, const char* texto) {
    if (!lienzo || !texto) return;
    std::string tramo;
    int32_t columna = 0;
    // Draws the pending run and moves the column past it. Only visible characters count, so
    // escapes take no width: after 5 characters from x 10 the next run starts at 50. It reads the
    // colour by reference, so it must be called before the colour changes.
    auto vuelca = [&] {
        if (!tramo.empty()) lienzo->Texto(x + columna * kAnchoLetra, y, color, tramo.c_str());
        columna += int32_t(tramo.size());
        tramo.clear();
    };
    for (const char* p = texto; *p; ++p) {
        // The tests run left to right and stop at the first failure, so a text ending inside an
        // escape is not read past its terminator. A tab without three digits stays as ordinary
        // text.
        const bool escape = p[0] == '\t' && p[1] >= '0' && p[1] <= '9' && p[2] >= '0' && p[2] <= '9' &&
                            p[3] >= '0' && p[3] <= '9';
        if (!escape) {
            tramo += *p;
            continue;
        }
        vuelca();
        // Integer ninths of 255: 0 gives 0, 5 gives 141 and 9 gives 255, so "\t090" is pure green.
        const auto canal = [](char d) { return uint32_t((d - '0') * 255 / 9); };
        color = ColorDebug(canal(p[1]), canal(p[2]), canal(p[3]));
        // Skips the three digits; the loop's own step skips the tab.
        p += 3;
    }
    // The last run has no escape after it to draw it.
    vuelca();
}

// Formats first and reads the escapes afterwards, so an escape inside a string argument also
// changes the colour. An escape takes exactly three digits, so a number printed right after one
// stays text. Output beyond 1999 characters is cut off, escapes included in the count.
void PrintfColores(CLienzoDebug* lienzo, int32_t x, int32_t y, uint32_t color, const char* formato, ...) {
    char linea[2000];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(linea, sizeof(linea), formato, args);
    va_end(args);
    DrawTextoColores(lienzo, x, y, color, linea);
}
