// The world's static chunk of a saved game, read back by building the scenarios and managers again
// from the mission's world section and taking only their changing state from the stream; and the
// world's saved parts of its managers (impacts, door lists, managers).
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Mundo/CGestorZonasPeligro.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Mundo/MapaInvasionMundo.h"

#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Objetos/Olas/CGestorOlas.h"
#include "Juego/Objetos/Tren/CFaseTren.h"
#include "Juego/Objetos/Cables/CablesMundo.h"
#include "Juego/Mundo/GrabacionListasMundo.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "Sonido/CFuenteAmbiente.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

int32_t Etiqueta(int32_t e, CFlujoGrabacion* f, const char* nombre) {
    return SerializeEtiqueta(e, nombre, f);
}
int32_t Nada(int32_t e, CFlujoGrabacion* f, const char* que) {
    return SerializeNinguno(e, que, f);
}

// A present manager: a presence word 1 (any non-zero word when read) and then its saved form; a
// saved game must hold the managers that the mission's world section makes.
template <class T> int32_t Gestor(int32_t e, CFlujoGrabacion* f, T* gestor, const char* que) {
    uint32_t presente = gestor ? 1 : 0;
    if (SerializeU32(e, &presente, f) != 0) return 1;
    if (!e && (presente != 0) != (gestor != nullptr)) {
        plat::Traza("Mundo: la partida %s %s", presente ? "guarda" : "no guarda", que);
        return 1;
    }
    return presente ? gestor->Serialize(e, f) : 0;
}

} // namespace

int32_t CMundo::ReloadMundoEstatico(int32_t e, CFlujoGrabacion* f) {
    if (Etiqueta(e, f, "MISA") != 0) return 1;
    if (!e) {
        if (!m_ctxRestauracion) {
            plat::Traza("Mundo: la partida se lee sin la seccion MUNDO de su mision");
            return 1;
        }
        if (CargaPartesEstaticas(m_ctxRestauracion, m_ctxRestauracionBase) != 0) return 1;
    }
    // 2: the collidable manager keeps no state of its own between ticks here: its built byte 0.
    uint8_t colisionables = 0;
    if (SerializeU8(e, &colisionables, f) != 0 || colisionables != 0) return 1;
    // 3: the known object kinds.
    uint32_t hayTipos = m_tiposConocidos ? 1 : 0;
    if (SerializeU32(e, &hayTipos, f) != 0 || (!e && !hayTipos != !m_tiposConocidos)) return 1;
    if (hayTipos && SerializeDatos(f, e, m_tiposConocidos, NUM_TIPOS_OBJETO) != 0) return 1;
    // 4: the name counters.
    if (Gestor(e, f, m_contadorNombres, "contadores de nombres") != 0) return 1;
    // 5: the scenarios by name; reading checks them against the ones the section built again.
    int32_t n = GetNumEscenarios();
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e && n != GetNumEscenarios()) {
        plat::Traza("Mundo: la partida tiene %d escenarios y la mision %d", n, GetNumEscenarios());
        return 1;
    }
    for (int32_t i = 0; i < n; i++) {
        char nombre[260] = {};
        if (e)
            std::snprintf(nombre, sizeof(nombre), "%s", GetNombreEscenario(i) ? GetNombreEscenario(i) : "");
        if (SerializeCadena(e, nombre, int32_t(sizeof(nombre)), f) != 0) return 1;
        if (!e && strcasecmp(nombre, GetNombreEscenario(i) ? GetNombreEscenario(i) : "") != 0) {
            plat::Traza("Mundo: el escenario %d de la partida es %s y en la mision %s", i, nombre,
                        GetNombreEscenario(i));
            return 1;
        }
    }
    // 7: the scenario descriptions.
    if (Gestor(e, f, m_descEscenarios, "descripciones de escenario") != 0) return 1;
    // 8, 10, 11, 13-16: wall sections, light cones, ambient sounds, position bank, prisons,
    // destruction scripts and in-map escape positions.
    if (GetMapaMundo().SerializeSecciones(e, f) != 0) return 1;
    if (GetMapaMundo().SerializeCuerdas(e, f) != 0) return 1;
    if (SerializeConosLuz(*this, e, f) != 0 || Gestor(e, f, m_sonidosAmbiente, "sonidos ambiente") != 0 ||
        SerializeBancoPosiciones(*this, e, f) != 0 || Nada(e, f, "carceles") != 0)
        return 1;
    if (m_destrozos->scripts.Serialize(e, f) != 0) return 1;
    for (const char* que : {"puntos de huida", "grupos de script"})
        if (Nada(e, f, que) != 0) return 1;
    // 19-21: fences, cables, hittable walls.
    if (GetMapaMundo().SerializeVallas(e, f) != 0 || SerializeCablesMundo(e, f) != 0 ||
        GetMapaMundo().SerializeParedes(e, f) != 0)
        return 1;
    // 23: the invasion map's state, when the mission has one.
    if (SerializeMapaInvasion(*this, e, f) != 0) return 1;
    // 24: the mission script.
    if (Gestor(e, f, m_script, "el guion de la mision") != 0) return 1;
    // 27: alarm zones; 28: numbered points (next id, count).
    if (Gestor(e, f, m_gestorZonasAlarma, "zonas de alarma") != 0 ||
        Gestor(e, f, m_gestorZonasPeligro, "zonas de peligro de granada") != 0)
        return 1;
    if (Nada(e, f, "un identificador de puntos") != 0 || Nada(e, f, "puntos numerados") != 0) return 1;
    // 29-30: kind masks and per-scenario noise flags.
    if (Gestor(e, f, m_mascarasEscenario, "mascaras de escenario") != 0 ||
        Gestor(e, f, m_ruidoEscenarios, "ruido por escenario") != 0)
        return 1;
    // 31-32: bombardments and waves.
    if (m_destrozos->SerializeBombardeos(e, f) != 0 || GetOlasMundo().Serialize(e, f) != 0) return 1;
    // A train mission's phase: its clock and generator (the load made the phase anew).
    if (EsFaseTren(*this) && (!GetFaseTren() || GetFaseTren()->Serialize(e, f) != 0)) return 1;
    return Etiqueta(e, f, "MISA");
}

int32_t CMundo::SerializeImpactos(int32_t e, CFlujoGrabacion* f) {
    return ::SerializeImpactos(*this, e, f);
}

int32_t CMundo::SerializeObjetosEscenario(int32_t e, CFlujoGrabacion* f) {
    int32_t n = m_numEscenariosObjetos;
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e && n != m_numEscenariosObjetos) {
        plat::Traza("Mundo: la partida guarda puertas de %d escenarios para %d", n, m_numEscenariosObjetos);
        return 1;
    }
    for (int32_t i = 0; i < n; i++) {
        CLista<CBicho*>& lista = m_objetosPorEscenario[i];
        int32_t k = int32_t(lista.GetNumElementos());
        if (SerializeI32(e, &k, f) != 0) return 1;
        if (e) {
            for (CNodoListaBase* nodo = lista.GetPrimerNodo(); nodo != lista.GetCabeza(); nodo = nodo->m_sig)
                if (SerializeRefBicho(1, &static_cast<CNodoLista<CBicho*>*>(nodo)->m_item, f) != 0) return 1;
            continue;
        }
        if (k < 0 || k > MAX_BICHOS_LISTA) return 1;
        lista.Clear();
        for (int32_t j = 0; j < k; j++) {
            CBicho* b = nullptr;
            if (SerializeRefBicho(0, &b, f) != 0 || !b || !lista.Add(b)) return 1;
        }
    }
    return 0;
}

int32_t CMundo::SerializeGestores(int32_t e, CFlujoGrabacion* f) {
    // 1: the per-scenario unit manager is filed again from the entities after the read.
    // 2-4: attention registry and the two sight-cone displays.
    for (const char* que : {"un gestor de bichos por escenario", "un registro de atencion",
                            "un cono de vision", "un cono de vision fijo"})
        if (Nada(e, f, que) != 0) return 1;
    // 5: the entity of the fixed cone; 6-9: indicator, focus holder, explosion detectors, door sections.
    if (::SerializeBichoConoFijo(*this, e, f) != 0 || ::SerializeTestigo(*this, e, f) != 0 ||
        ::SerializeGestorFoco(*this, e, f) != 0 || ::SerializeDetectoresExplosion(*this, e, f) != 0 ||
        ::SerializeSeccionesPuerta(*this, e, f) != 0)
        return 1;
    if (!e && ::RelinkListasMundo(*this) != 0) return 1;
    // 10: the perception groups; 11-13: the run-time change registries.
    if (Gestor(e, f, m_gestorListas, "un gestor de listas") != 0) return 1;
    if (::SerializeCambiosSectores(*this, e, f) != 0 || ::SerializeCambiosElemento(*this, e, f) != 0 ||
        ::SerializeCambiosVolumen(*this, e, f) != 0 || ::SerializeGestorCambiosSector(*this, e, f) != 0 ||
        ::SerializeExplosiones(*this, e, f) != 0 || ::SerializeAnims2D(*this, e, f) != 0)
        return 1;
    // 18: the trail manager: presence word, built byte and its two lists.
    if (Gestor(e, f, m_gestorRastros, "rastros") != 0) return 1;
    // The world's explosion count, which the world's tests and managers read.
    return SerializeI32(e, &m_numExplosiones, f);
}
