// The rail driver's route set: reading, stepping and its saved form.
#include "Juego/Vehiculos/Rutas/CRutasVehiculo.h"

#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {
// What every leg asks of the request: its speed and a coast to the leg's end.
constexpr float VELOCIDAD_TRAMO = 5.0f;
constexpr uint8_t INERCIA_TRAMO = 1;

// Gives the %s of the traces a string when there is no vehicle.
const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "";
}
} // namespace

// The vehicle reference stays, but the request's feeder is reset and loses its unit.
void CRutasVehiculo::Free() {
    m_peticion.Free();
    m_rutas.clear();
    m_bCargado = m_bSeleccionada = m_bEnMarcha = m_bDirecta = m_bUltimoTramo = m_bEnPausa = 0;
    m_indiceRuta = -1;
    m_siguientePunto = 0;
}

// Init() resets the request's feeder, so SetVehiculo must be called after Load or the request has
// no unit to drive. A missing block or list is no error: the set counts as loaded, with no routes.
int32_t CRutasVehiculo::Load(CNodoEtiqueta* nodo) {
    Free();
    m_peticion.Init();
    m_bCargado = 1;
    CNodoEtiqueta* lista = nodo ? nodo->GetHijo("RUTAS") : nullptr;
    const int32_t n = lista ? lista->GetNumItems() : 0;
    if (n > MAX_RUTAS) {
        plat::Traza("RutasVehiculo: %d rutas (maximo %d)", n, MAX_RUTAS);
        Free();
        return 1;
    }
    CMundo* mundo = GetMundo();
    for (int32_t i = 0; i < n; i++) {
        CNodoEtiqueta* item = lista->GetItem(i);
        // Added before the item is checked, so a route's index matches its place in the list even
        // when an item is null; such a route stays empty.
        CRutaRecorrido& r = m_rutas.emplace_back();
        if (!item) continue;
        item->GetCadena("NOMBRE", r.nombre, sizeof(r.nombre), "");
        r.sentidoInicial = item->GetBool("ES_SENTIDO_INICIAL_DEFECTO", false) ? 1 : 0;
        const char* escenario = item->GetCadenaPtr("ESCENARIO", nullptr);
        r.escenario = escenario && mundo ? mundo->GetNumEscenario(escenario) : -1;
        // A route of no known scenario stays without points.
        if (r.escenario < 0) continue;
        CNodoEtiqueta* puntos = item->GetHijo("NODOS_RECORRIDO");
        // For a known scenario the points are required, and one bad route drops the whole set,
        // including the routes already read. A list of 256 points passes and one of 257 does not.
        if (!puntos || puntos->GetNumItems() > MAX_PUNTOS) {
            plat::Traza("RutasVehiculo: la ruta %s no tiene NODOS_RECORRIDO validos", r.nombre);
            Free();
            return 1;
        }
        for (int32_t k = 0; k < puntos->GetNumItems(); k++) {
            CNodoEtiqueta* p = puntos->GetItem(k);
            // A null item still adds a point, with edge 0 and t 0, so the later points keep their
            // positions.
            r.puntos.push_back({p ? p->GetInt("ID_ARISTA", 0) : 0, p ? p->GetFloat("T", 0.0f) : 0.0f});
        }
    }
    return 0;
}

// Both need the vehicle: the set for its messages and scenario, the request for its engine.
void CRutasVehiculo::SetVehiculo(CBicho* vehiculo) {
    m_vehiculo.Set(vehiculo);
    m_peticion.SetBicho(vehiculo);
}

void CRutasVehiculo::ClearVehiculo() {
    m_vehiculo.Set(nullptr);
    // Only lowers the link mark, with which the request's Serialize writes no feeder; the feeder
    // itself keeps its reference to the unit.
    m_peticion.ClearBicho();
}

void CRutasVehiculo::Avisa(int32_t orden) {
    CBicho* v = m_vehiculo.Get();
    if (!v) return;
    int32_t valor = orden;
    // The code travels as the address of a local, so it can be read only during the call.
    v->RecibeMensaje(MSG_ORDEN_RUTA, &valor);
}

// Asks for the leg to point m_siguientePunto and moves the index on, whether or not the edge was
// found.
void CRutasVehiculo::PideTramo() {
    const CRutaRecorrido* r = GetRuta(m_indiceRuta);
    CBicho* v = m_vehiculo.Get();
    if (!r || !v || m_siguientePunto < 0 || m_siguientePunto >= int32_t(r->puntos.size())) return;
    const CPuntoRecorrido& p = r->puntos[size_t(m_siguientePunto)];
    CGrafoCarreteras* g = FindGrafoEscenario(v->GetEscenario());
    CAristaCarretera* a = g ? g->FindAristaId(p.arista) : nullptr;
    // A point off the graph is passed over: the request keeps its state and the next tick goes on.
    if (a) {
        plat::Traza("RutasVehiculo: %s va a la arista %d (%.2f) de la ruta %s", v->GetNombre(), p.arista,
                    double(p.t), r->nombre);
        m_peticion.RequestRutaAArista(a, p.t, VELOCIDAD_TRAMO, INERCIA_TRAMO);
    }
    // Compared before the index moves: with 4 points, asking for point 3 gives 3 + 1 == 4 and
    // marks the last leg, so that the next arrival ends the route.
    if (m_siguientePunto + 1 == int32_t(r->puntos.size())) m_bUltimoTramo = 1;
    m_siguientePunto++;
}

int32_t CRutasVehiculo::StartRuta(int32_t indice) {
    const CRutaRecorrido* r = GetRuta(indice);
    if (!r) return 1;
    // Selected before the length check, so a route with fewer than 2 points returns 1 but still
    // becomes the current index.
    m_indiceRuta = indice;
    m_bSeleccionada = 1;
    // Point 0 is where the vehicle stands.
    if (r->puntos.size() < 2) return 1;
    plat::Traza("RutasVehiculo: %s empieza la ruta %s", Nombre(m_vehiculo.Get()), r->nombre);
    m_siguientePunto = 1;
    m_bEnMarcha = 1;
    // Put back before the first leg is asked for, since an earlier route may have left it at 1 and
    // the first arrival would then end this one.
    m_bUltimoTramo = r->puntos.size() == 2 ? 1 : 0;
    PideTramo();
    Avisa(ORDEN_ARRANCA);
    return 0;
}

// Compares at most the 32 bytes of the name field. With duplicate names the first route in the
// list is started.
int32_t CRutasVehiculo::StartRutaPorNombre(const char* nombre) {
    if (!nombre) return 1;
    for (int32_t i = 0; i < GetNumRutas(); i++)
        if (std::strncmp(m_rutas[size_t(i)].nombre, nombre, sizeof(CRutaRecorrido::nombre)) == 0)
            return StartRuta(i);
    return 1;
}

void CRutasVehiculo::Update() {
    // Also keeps the request from being stepped during a pause, which would make it inactive and
    // its Reanuda() a no-op.
    if (m_bEnPausa) return;
    if (m_bEnMarcha) {
        const int32_t e = m_peticion.Update();
        // With 3 points, StartRuta asks for point 1, the first arrival asks for point 2 and marks
        // it as the last, and the second arrival goes to the branch below. That branch sends the
        // same ORDEN_PARA for an arrival and for a failure.
        if (e == CAlimentadorAristas::LLEGADO && !m_bUltimoTramo) {
            PideTramo();
        } else if (e == CAlimentadorAristas::LLEGADO || e == CAlimentadorAristas::FALLIDO) {
            m_bEnMarcha = 0;
            const CRutaRecorrido* r = GetRuta(m_indiceRuta);
            plat::Traza("RutasVehiculo: %s %s la ruta %s", Nombre(m_vehiculo.Get()),
                        e == CAlimentadorAristas::LLEGADO ? "termina" : "no puede seguir", r ? r->nombre : "");
            Avisa(ORDEN_PARA);
        }
    }
    // A direct run has no further points, so the first arrival or failure ends it.
    if (m_bDirecta) {
        const int32_t e = m_peticion.Update();
        if (e == CAlimentadorAristas::LLEGADO || e == CAlimentadorAristas::FALLIDO) {
            m_bDirecta = 0;
            Avisa(ORDEN_PARA);
        }
    }
}

void CRutasVehiculo::Pausa() {
    if (m_bEnPausa) return;
    m_bEnPausa = 1;
    m_peticion.Pausa();
    Avisa(ORDEN_PAUSA);
}

void CRutasVehiculo::Reanuda() {
    if (!m_bEnPausa) return;
    m_bEnPausa = 0;
    m_peticion.Reanuda();
    Avisa(ORDEN_REANUDA);
}

// The message goes out even when no route was running. The selected index stays.
void CRutasVehiculo::Stop() {
    m_peticion.Reset();
    m_bEnMarcha = 0;
    Avisa(ORDEN_PARA);
}

int32_t CRutasVehiculo::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Free();
    auto falla = [&] {
        if (!e) Free();
        return 1;
    };
    // Read into a local: m_bCargado is set only at the very end, so a set that failed part way
    // does not count as loaded. An unloaded set is this one byte.
    uint8_t cargado = m_bCargado;
    if (SerializeU8(e, &cargado, f) != 0 || cargado > 1) return falla();
    if (!cargado) return 0;
    CBicho* v = m_vehiculo.Get();
    if (SerializeRefBicho(e, &v, f) != 0) return falla();
    if (!e) m_vehiculo.Set(v);
    bool hayPeticion = m_peticion.IsInicializada();
    if (SerializePresencia(e, &hayPeticion, f) != 0 || !hayPeticion || m_peticion.Serialize(e, f) != 0)
        return falla();
    // The request is present, so it was set up: one saved unset would be written back absent.
    if (!e && !m_peticion.IsInicializada()) {
        plat::Traza("Rutas: peticion de ruta sin iniciar en la partida");
        return falla();
    }
    int32_t n = GetNumRutas();
    bool hayRutas = n > 0;
    // Count and presence must agree: n of 0 with a list present, or the reverse, is refused.
    if (SerializeI32(e, &n, f) != 0 || n < 0 || n > MAX_RUTAS || SerializePresencia(e, &hayRutas, f) != 0 ||
        hayRutas != (n > 0))
        return falla();
    // Sized before the loop, so the same loop fills the routes when reading and walks the existing
    // ones when writing. The points below work the same way.
    if (!e) m_rutas.resize(size_t(n));
    for (CRutaRecorrido& r : m_rutas) {
        int32_t puntos = int32_t(r.puntos.size());
        bool hayPuntos = puntos > 0;
        int32_t res = SerializeTextoFijo(e, r.nombre, sizeof(r.nombre), f) | SerializeI32(e, &r.escenario, f) |
                      SerializeU8(e, &r.sentidoInicial, f) | SerializeI32(e, &puntos, f);
        if (res || r.sentidoInicial > 1 || puntos < 0 || puntos > MAX_PUNTOS ||
            SerializePresencia(e, &hayPuntos, f) != 0 || hayPuntos != (puntos > 0))
            return falla();
        if (!e) r.puntos.resize(size_t(puntos));
        for (CPuntoRecorrido& p : r.puntos)
            if (SerializeI32(e, &p.arista, f) != 0 || SerializeF32(e, &p.t, f) != 0) return falla();
    }
    uint8_t hueco[3] = {};
    int32_t palabras = 0;
    int32_t res = SerializeU8(e, &m_bSeleccionada, f) | SerializeU8(e, &m_bEnMarcha, f) |
                  SerializeU8(e, &m_bDirecta, f) | SerializeU8(e, &m_bUltimoTramo, f) |
                  SerializeU8(e, &m_bEnPausa, f) | SerializeU8(e, &hueco[0], f) | SerializeU8(e, &hueco[1], f) |
                  SerializeU8(e, &hueco[2], f) | SerializeI32(e, &m_indiceRuta, f) |
                  SerializeI32(e, &m_siguientePunto, f) | SerializeI32(e, &palabras, f);
    // The index must name one of the n routes or be -1, so with n of 0 only -1 passes.
    // m_siguientePunto may equal MAX_PUNTOS, because it stands one past the last point once the
    // final leg of a full route is asked for.
    if (res || m_bSeleccionada > 1 || m_bEnMarcha > 1 || m_bDirecta > 1 || m_bUltimoTramo > 1 || m_bEnPausa > 1 ||
        m_indiceRuta < -1 || m_indiceRuta >= n || m_siguientePunto < 0 || m_siguientePunto > MAX_PUNTOS)
        return falla();
    // The trailing word array holds nothing here: a count and presence of 0.
    if (palabras != 0 || SerializeNinguno(e, "las palabras de las rutas", f) != 0) return falla();
    if (!e) m_bCargado = 1;
    return 0;
}
