// The world's side of the invasion map: what its reading asks of the world, and its saved state.
#include "Juego/Mundo/MapaInvasionMundo.h"

#include "Juego/Caminos/CGrafoRutas.h"
#include "Juego/Caminos/LecturaMapaInvasion.h"
#include "Juego/Contratos/RecorridoRuta.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Posiciones/CPosicionesEstrategicas.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <memory>

namespace {

// Keeps a single invasion map for the whole program, with the world that made it and the reading
// published over it. CargaMapaInvasion drops what was held, reads the graph and publishes the
// reading; for a restored game the entity pass waits for ResuelveMapaInvasion. Resolving, saving
// and freeing compare g_dueno with the world they are given, so one world cannot touch another's
// map.
std::unique_ptr<CGrafoRutas> g_mapa;
const CMundo* g_dueno = nullptr;

std::unique_ptr<IMapaInvasion> g_lectura;

void SueltaMapa() {
    // Another reading may have been published since, so the contract is cleared only while it
    // still points here. This comes before the resets, or walkers would keep a freed reading; the
    // reading then goes before the graph it was made over.
    if (g_lectura && GetMapaInvasion() == g_lectura.get()) SetMapaInvasion(nullptr);
    g_lectura.reset();
    g_mapa.reset();
    g_dueno = nullptr;
}

CEntornoGrafoRutas Entorno(CMundo& m) {
    CEntornoGrafoRutas e;
    // The lookups hold the world by reference, so the environment must not outlive it.
    e.escenario = [&m](const char* nombre) { return m.GetNumEscenario(nombre); };
    e.sectorBajo = [&m](int32_t i, const float* p) -> CSector* {
        const CEscenario* esc = m.GetEscenario(i);
        // A node laid on its floor stands a hair above it.
        return esc ? esc->GetSectorBajo(p[0], p[1], p[2] + 1.0f) : nullptr;
    };
    e.bicho = [&m](const char* nombre) { return m.FindBicho(nombre); };
    e.posicion = [&m](const char* nombre) -> CPosicionEstrategica* {
        CPosicionesEstrategicas* banco = m.GetListasMundo().posiciones.get();
        return banco ? banco->FindPosicion(nombre) : nullptr;
    };
    return e;
}

} // namespace

CGrafoRutas* GetGrafoInvasion() {
    return g_mapa.get();
}

int32_t CargaMapaInvasion(CMundo& mundo, const CNodoEtiqueta* mision, bool restaurando) {
    // Done before the mission is looked at, so that loading a mission without a map also drops the
    // previous one.
    SueltaMapa();
    const CNodoEtiqueta* nodo = mision ? mision->GetHijo("MAPA_INVASION") : nullptr;
    if (!nodo) return 0;
    g_mapa = std::make_unique<CGrafoRutas>();
    g_dueno = &mundo;
    if (g_mapa->Load(nodo, Entorno(mundo)) != 0) {
        plat::Traza("Mundo: MAPA_INVASION no se lee");
        return 1;
    }
    if (!restaurando) g_mapa->ResolveObjetos(nodo, Entorno(mundo));
    g_lectura = CreaLecturaMapaInvasion(*g_mapa);
    SetMapaInvasion(g_lectura.get());
    plat::Traza("Mundo: mapa de invasion de %u nodos y %u aristas", g_mapa->GetNumNodos(), g_mapa->GetNumAristas());
    return 0;
}

void ResuelveMapaInvasion(CMundo& mundo, const CNodoEtiqueta* mision) {
    const CNodoEtiqueta* nodo = mision ? mision->GetHijo("MAPA_INVASION") : nullptr;
    if (g_mapa && g_dueno == &mundo && nodo) g_mapa->ResolveObjetos(nodo, Entorno(mundo));
}

void TickMapaInvasion() {
    if (g_mapa) g_mapa->Tick();
}

int32_t SerializeMapaInvasion(CMundo& mundo, int32_t e, CFlujoGrabacion* f) {
    // A mission without an invasion map saves nothing of it; the restored world has rebuilt its map
    // from the same mission data before this point.
    if (!g_mapa || g_dueno != &mundo) return 0;
    // When loading, the saved byte overwrites this value, so the save and not the current map
    // decides whether edges follow.
    uint8_t cargado = g_mapa->IsCargado() ? 1 : 0;
    if (SerializeEtiqueta(e, "MAPA_INVASION", f) != 0 || SerializeU8(e, &cargado, f) != 0) return 1;
    if (cargado && g_mapa->Serialize(e, f) != 0) return 1;
    return SerializeEtiqueta(e, "MAPA_INVASION", f);
}

void LiberaMapaInvasion(const CMundo& mundo) {
    if (g_dueno == &mundo) SueltaMapa();
}
