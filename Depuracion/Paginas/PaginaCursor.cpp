// The cursor inspector: what lies under the mouse in the active world view (map and world point,
// entity, dummy, sector with its flags and ground, the wall edge, the area and the grid cells).
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "Interfaz/Visor/CGraficosEscenarioMotor.h"
#include "Interfaz/Visor/CSeleccionMundo.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Sonido/CLienzoDebug.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Turns the active view's mouse pick into lines of text on the debug canvas. PaginaCursor fetches
// the pick once into a CSeleccionMundo and the helpers work from that copy: the Texto functions
// make strings of the sector or the wall edge, and GetProfundidades reads the background's depths.
// The wall's height is the exception, as AlturaPickPared casts its ray afresh. Nothing is kept
// between calls, so a draw starts from its defaults, and what the pick lacks shows as NULL, Null,
// -1, zero or an empty text.
struct CEtiquetaBit {
    int32_t bit;
    const char* texto;
};

// Sector flags as the page names them, in its order (bit 6 has two names).
const CEtiquetaBit kFlagsSector[] = {{31, " PROX-INTRANS."},
                                     {13, " SECTOR-VALLA."},
                                     {16, " HASTA TECHO."},
                                     {28, " SECTOR-PUERTA-INTERIOR"},
                                     {14, " VALLA-OCLUSORA."},
                                     {1, " OCLUSOR."},
                                     {5, " SOLO_AGACH."},
                                     {6, " NO_PERM_EXPL."},
                                     {4, " NO_DIBU_VISTA."},
                                     {22, " INTR_VEHICULOS."},
                                     {3, " DOBLE."},
                                     {24, " CUBIERTO."},
                                     {9, " ESCALERA."},
                                     {10, " DEJAN_HUELLAS."},
                                     {6, " OCLUSOR EXPLO."},
                                     {11, " ALAMBRADA."},
                                     {26, " AUTOTRANSFER PEATONES."},
                                     {27, " AUTOTRANSFER VEHICULOS."},
                                     {7, " RALENTIZA."},
                                     {25, " HAY BICHOS ESQUIV."},
                                     {21, " COLCHONETA."},
                                     {19, " NO_ACANTILADO."},
                                     {12, " SOLO CANIJOS."},
                                     {8, " ENTERRABLE."},
                                     {20, " SALTABLE."},
                                     {15, " SOMBRA."},
                                     {17, " FUERA_MAPA."},
                                     {23, " MUERTE INST."}};

// Indexed directly by the sector's terreno in TextoTerreno, so the order here gives each number
// its name: 0 is TIERRA and 16 is BARRO. The bound check there follows the array's size by itself.
const char* const kTerrenos[] = {
    "TIERRA",        "HIERBA",   "ASFALTO", "ADOQUINES", "AZULEJOS", "MADERA",           "ARENA",
    "NIEVE",         "HIELO",    "ROCAS",   "ARBUSTOS",  "METAL",    "METAL_ENCHARCADO", "ORILLA",
    "AGUA_PROFUNDA", "GRAVILLA", "BARRO"};

// Appends without letting the text pass 255 characters.
void Anade(std::string& s, const std::string& pieza) {
    // The size test comes first because 255 - s.size() is unsigned and would wrap on a longer
    // text. With 250 characters held, a piece of 10 gives its first 5 and the rest is dropped
    // silently.
    if (s.size() < 255) s += pieza.substr(0, 255 - s.size());
}

// The height the view ray meets at the cursor, picked again through the wall's own scenario: the kept
// pick stands a little above the floor it found, and in the view's scenario.
float AlturaPickPared(const CBordeSector* borde, const CSeleccionMundo& sel, const CProyeccion* camara) {
    // The edge and its sector must be non-null here; TextoPared calls this from the branch that
    // has tested both.
    const CEscenario* e = borde->sector->escenario;
    if (!e || !camara) return 0.0f;
    CSector* sector = nullptr;
    CPunto3D punto;
    CBordeSector* tocado = nullptr;
    float t = 0, altura = 0;
    // PickRayo fills several outputs, of which the height alone is used. A failed pick gives 0.0,
    // which on the page looks the same as a real height of zero.
    return e->PickRayo(sel.mapa, *camara, &sector, &punto, &tocado, &t, &altura) ? altura : 0.0f;
}

std::string TextoPared(const CBordeSector* borde, const CSeleccionMundo& sel, const CProyeccion* camara) {
    if (!borde) return "NULL";
    char buf[128];
    const CBordeSector* gemelo = borde->gemelo;
    std::string s;
    // The pair form needs both sectors, as in " 12->15 (G:3, Z = 40.000) ". Otherwise the edge
    // prints " 12->(null) (G:3)", with -1 for a missing sector of its own, and no ray is cast.
    if (gemelo && gemelo->sector && borde->sector) {
        std::snprintf(buf, sizeof(buf), " %i->%i (G:%i, Z = %.3f) ", int(borde->sector->numero),
                      int(gemelo->sector->numero), int(borde->grupoPared),
                      double(AlturaPickPared(borde, sel, camara)));
    } else {
        std::snprintf(buf, sizeof(buf), " %i->(null) (G:%i)", borde->sector ? int(borde->sector->numero) : -1,
                      int(borde->grupoPared));
    }
    Anade(s, buf);
    const uint32_t f = borde->flags;
    if (f & (1u << 19)) Anade(s, "ENCARAMABLE ");
    if (f & (1u << 0)) Anade(s, "ESCALABLE ");
    if (f & (1u << 18)) Anade(s, "BAJADA ");
    if (f & (1u << 20)) Anade(s, "SOLIDA ");
    if (f & (1u << 21)) Anade(s, "GOLPEABLE ");
    // These three words come from the flags of the gemelo, not from f, so an edge without one
    // can't show them.
    if (gemelo) {
        if (gemelo->flags & (1u << 22)) Anade(s, "ESCALA-DESPLEGABLE ");
        if (gemelo->flags & (1u << 23)) Anade(s, "GANCHO-COLGABLE ");
        if (gemelo->flags & (1u << 17)) Anade(s, "GANCHO-USABLE ");
    }
    // The literal is split after \xA1 because a hex escape swallows every hex digit that follows,
    // and the E of ESTO is one. An edge with this bit but no occupant prints that text in place of
    // a name.
    if (f & (1u << 16))
        Anade(s, std::string("\t090 Escala:\t990") + (borde->ocupante ? borde->ocupante->GetNombre()
                                                                      : "NULL. \xA1"
                                                                        "ESTO NO DEBERIA PASAR!"));
    return s;
}

std::string TextoFlags(const CSector* s) {
    const uint32_t f = uint32_t(s->GetFlags());
    // Bit 0 yields one of two words, so the text is never empty; the others follow the table's
    // order, not the bits'. Bits 1 and 13 alone give " NO_TRANSIT. SECTOR-VALLA. OCLUSOR.", and
    // bit 6 adds both its names.
    std::string t = (f & 1u) ? " TRANSIT." : " NO_TRANSIT.";
    for (const CEtiquetaBit& e : kFlagsSector)
        if (f & (1u << e.bit)) t += e.texto;
    return t;
}

std::string TextoTerreno(const CSector* s) {
    static const char* const kMedios[] = {"TIERRA", "NIEVE", "AGUA", "ORILLA", "SUBMARINO"};
    const uint8_t medio = s->medio, terreno = s->terreno;
    // The two numbers are looked up and bounded separately, so an unknown one still leaves the
    // other readable: medio 2 with terreno 13 gives "AGUA (TERRENOGRAFICO_ORILLA)".
    std::string t = medio < 5 ? kMedios[medio] : "DESCONOCIDO (actualizar TRAZAS)";
    if (terreno < sizeof(kTerrenos) / sizeof(kTerrenos[0]))
        t += std::string(" (TERRENOGRAFICO_") + kTerrenos[terreno] + ")";
    else
        t += " (TERRENOGRAFICO_DESCONOCIDO, actualizar TRAZAS)";
    return t;
}

// The units the sector asks the passers-by to walk round, each name followed by a blank.
std::string TextoEsquivar(const CSector* s) {
    std::string t;
    // The array may be null and is tested before GetNum. Null entries and those without a bicho
    // are skipped, so the text can be empty though the array is not.
    for (uint32_t i = 0; s->obstaculos && i < s->obstaculos->GetNum(); ++i)
        if (const CRefColisionable* r = (*s->obstaculos)[i]; r && r->bicho)
            (t += r->bicho->GetNombre()) += ' ';
    return t;
}

// The two depth layers of the active view's background under the cursor's map point, and the depth of
// the picked world point against the description's plane of the view's quarter turn; zeros without a
// background.
void GetProfundidades(const CVisorMundo& visor, const CSeleccionMundo& sel, int32_t z[3]) {
    // Zeroed before any lookup, because PaginaCursor passes an uninitialised array and prints it
    // whatever happens here.
    z[0] = z[1] = z[2] = 0;
    const CVentanaMundo* vista = visor.GetVistaActiva();
    const CElementoGrafico* r = vista ? vista->GetRenderer() : nullptr;
    IVistaMosaico* mosaico = r ? r->GetMosaico() : nullptr;
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* descripciones = mundo ? mundo->GetDescEscenarios() : nullptr;
    const CDescripcionEscenario* d =
        mosaico && descripciones ? descripciones->GetDescripcion(vista->GetEscenario()) : nullptr;
    // A non-null d vouches for the whole chain: it is looked up when mosaico exists, which takes a
    // renderer and so a view. That is why vista and mosaico are used below without further tests.
    if (!d) return;
    uint16_t capa[2] = {};
    // One point read, stepped as the view's zoom steps the background's pixels.
    const float paso = vista->GetZoom() > 0.0f ? vista->GetZoom() : 1.0f;
    mosaico->GetAlturasFila(int32_t(sel.mapa[0]), int32_t(sel.mapa[1]), paso, 1, &capa[0], &capa[1]);
    z[0] = capa[0];
    z[1] = capa[1];
    // The planes of the description the view shows, by its quarter turn.
    if (const auto* g = dynamic_cast<const CGraficosEscenarioMotor*>(d->GetGraficos())) {
        // The turn is a 32-bit angle with 2^32 to the full circle; the uint32_t cast brings a
        // negative value into the range from 0 to 360 degrees.
        const double grados = double(uint32_t(vista->GetGiro())) * 360.0 / 4294967296.0;
        // Truncates to the quarter turn: 0x40000000 is 90 degrees, (90 + 360) / 90 is 5, and 5 & 3
        // is 1. At 135 degrees 5.5 also gives 1, so the plane changes at multiples of 90, not
        // halfway between.
        const int32_t plano = int32_t((grados + 360.0) / 90.0) & 3;
        const float f = g->GetProfundidad().GetProfundidad(sel.mundo, plano);
        // A depth off any plane reads as a number too large for the line: shown clamped.
        z[2] = std::isfinite(f) ? int32_t(std::clamp(f, -2.0e9f, 2.0e9f)) : 0;
    }
}

} // namespace

void PaginaCursor(const CContextoPagina& c) {
    CMision* mision = c.mision;
    auto* visor = mision ? dynamic_cast<CVisorMundo*>(mision->GetVisor()) : nullptr;
    // The cast gives null for a visor of another type as well as for a missing one, and the page
    // then draws nothing.
    if (!visor || !c.lienzo) return;
    CSeleccionMundo sel;
    int32_t escenario = 0;
    visor->GetSeleccion(&sel, &escenario);
    const uint32_t verde = ColorDebug(0, 255, 0);
    CLienzoDebug* l = c.lienzo;
    PrintfColores(l, 10, 21, verde, "\t090Mapa:  \t990%f, %f", double(sel.mapa[0]), double(sel.mapa[1]));
    PrintfColores(l, 10, 37, verde, "\t090Mundo: \t990%f, %f %f", double(sel.mundo[0]), double(sel.mundo[1]),
                  double(sel.mundo[2]));
    PrintfColores(l, 10, 53, verde, "\t090Bicho: \t990%s",
                  sel.GetBicho() ? sel.GetBicho()->GetNombre() : "NULL");
    PrintfColores(l, 10, 69, verde, "\t090Dummy: \t990%s",
                  sel.dummy && sel.dummy->bicho ? sel.dummy->bicho->GetNombre() : "NULL");
    // These defaults are what the page prints when no sector was picked: "Null", empty texts and
    // cells (-1,-1).
    std::string numero = "Null", flags, transfer, grupo, terreno, esquivar;
    int32_t celda[2] = {-1, -1}, celdaVision[2] = {-1, -1};
    if (const CSector* s = sel.sector) {
        numero = std::to_string(s->numero);
        flags = TextoFlags(s);
        transfer = s->transferencia ? " TIENE... TRANSFER" : " TIENE...";
        grupo = std::to_string(s->FindSubPoligono(CPunto2D{sel.mundo[0], sel.mundo[1]}));
        terreno = TextoTerreno(s);
        esquivar = TextoEsquivar(s);
        CMundo* mundo = GetMundo();
        if (CEscenario* e = mundo ? mundo->GetEscenario(sel.escenario) : nullptr) {
            // Each grid is asked for a cell once built; until then its pair stays at (-1,-1),
            // independently of the other grid.
            if (e->rejillaCeldas.IsConstruida())
                e->rejillaCeldas.GetCelda(sel.mundo[0], sel.mundo[1], &celda[0], &celda[1]);
            if (e->rejillaVision.IsConstruida())
                e->rejillaVision.GetCelda(sel.mundo[0], sel.mundo[1], &celdaVision[0], &celdaVision[1]);
        }
    }
    PrintfColores(l, 10, 85, verde, "\t090Sector: \t990%s%s%s\t090 GrupoTramos: \t990%s", numero.c_str(),
                  flags.c_str(), transfer.c_str(), grupo.c_str());
    PrintfColores(l, 10, 101, verde, "\t090Terreno Sector: \t990%s", terreno.c_str());
    PrintfColores(l, 10, 117, verde, "\t090BichosEsquiv: \t990%s", esquivar.c_str());
    // TextoPared takes a null edge as well as a null projection, the latter giving Z = 0.000 for a
    // wall between two sectors. The temporary string lives until the call ends, so its c_str() is
    // valid throughout.
    PrintfColores(l, 10, 133, verde, "\t090Pared: \t990%s", TextoPared(sel.objeto, sel, visor->GetVistaActiva() ? visor->GetVistaActiva()->GetProyeccion3D() : nullptr)
                      .c_str());
    PrintfColores(l, 10, 149, verde, "\t090Area: \t990%s", sel.area ? sel.area->GetNombre() : "NULL");
    PrintfColores(l, 10, 165, verde, "\t090Celda Hash Bichos (%d,%d)", celda[0], celda[1]);
    PrintfColores(l, 10, 181, verde, "\t090Celda Hash Bichos Visibles(%d,%d)", celdaVision[0],
                  celdaVision[1]);
    int32_t z[3];
    GetProfundidades(*visor, sel, z);
    PrintfColores(l, 10, 197, verde, "\t090Z        (%d)", int(z[0]));
    PrintfColores(l, 10, 213, verde, "\t090Z Alias  (%d)", int(z[1]));
    PrintfColores(l, 10, 229, verde, "\t090Z Sector (%d)", int(z[2]));
}
