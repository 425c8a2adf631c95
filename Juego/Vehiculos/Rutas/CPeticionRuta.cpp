// The road-graph route request, its search and its edge feeder.
#include "Juego/Vehiculos/Rutas/CPeticionRuta.h"

#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/Vehiculos/MotorRailes.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace {

// Counts read back are bounded by what a graph can hold.
constexpr int32_t MAX_TRAMOS = CRedCarreteras::MAX_ELEMENTOS;

// An edge whose length is LONGITUD_INFINITA or more counts as 0, so a weight cannot reach that
// mark and distances built from it stay finite.
float Longitud(const CAristaCarretera* a) {
    return a->longitud < CAristaCarretera::LONGITUD_INFINITA ? a->longitud : 0.0f;
}

// Asked of the edges the search enters, the target included when it differs from the start. The
// start edge is not asked for utilizable, because its unit already stands on it.
bool Transitable(const CAristaCarretera* a) {
    return a && a->tipo == 0 && a->IsCompleta() && a->utilizable;
}

// Turns a node pointer into its position in g->nodos by pointer subtraction, which relies on the
// nodes lying in one contiguous block. Null, an empty graph or a pointer outside the block gives
// -1, and the callers test for it before using it as an index.
int32_t Indice(const CGrafoCarreteras* g, const CNodoCarretera* n) {
    if (!n || g->nodos.empty() || n < &g->nodos.front() || n > &g->nodos.back()) return -1;
    return int32_t(n - &g->nodos.front());
}

CMotor* Motor(CBicho* b) {
    return b ? b->GetMotor() : nullptr;
}

} // namespace

void CRutaCarreteras::Clear() {
    *this = CRutaCarreteras{};
}

int32_t FindRutaCarreteras(CGrafoCarreteras* g, CAristaCarretera* desde, float tDesde, CAristaCarretera* hasta,
                           float tHasta, CRutaCarreteras* ruta) {
    // Cleared before the checks, so a return of 1 leaves no edges and no nodes. After the later
    // failures the scenario and both parameters are already filled in, so an empty aristas is the
    // sign that there is no route.
    ruta->Clear();
    // A vehicle may leave a blocked edge it stands on, or drive along it to a point of its own; it
    // never enters one.
    if (!g || !desde || desde->tipo != 0 || !desde->IsCompleta() || !hasta) return 1;
    if (desde != hasta && !Transitable(hasta)) return 1;
    ruta->escenario = g->escenario;
    ruta->tInicio = tDesde;
    ruta->tObjetivo = tHasta;
    // One edge and no nodes: GetNumOrdenes() is then 1, and the feeder goes straight to its final
    // order.
    if (desde == hasta) {
        ruta->aristas.push_back(desde);
        return 0;
    }
    // Shortest distances to the nodes from the start point, leaving by either end of its edge.
    const size_t n = g->nodos.size();
    // Infinity marks a node not reached yet. llegada keeps the edge each node was best reached by,
    // which is what the walk back follows.
    std::vector<float> dist(n, std::numeric_limits<float>::infinity());
    std::vector<CAristaCarretera*> llegada(n, nullptr);
    using Par = std::pair<float, int32_t>;
    // std::greater puts the smallest pair on top, so the nearest node comes out first; equal
    // distances are ordered by node index.
    std::priority_queue<Par, std::vector<Par>, std::greater<Par>> cola;
    // Only a strictly shorter way replaces the known one. An equal way is refused, so edges of
    // length 0 cannot send the search round in circles. The queue entry of the replaced way is
    // left in place and dropped when it comes out.
    auto relaja = [&](const CNodoCarretera* nodo, float d, CAristaCarretera* por) {
        const int32_t i = Indice(g, nodo);
        if (i < 0 || !(d < dist[size_t(i)])) return;
        dist[size_t(i)] = d;
        llegada[size_t(i)] = por;
        cola.push({d, i});
    };
    // A one-way edge is travelled only toward the end it may be left through.
    if (desde->IsSalidaPermitida(0)) relaja(desde->nodo0, tDesde * Longitud(desde), desde);
    // With tDesde 0.25 on an edge of length 40, nodo0 starts at 10 and nodo1 at 30. These two
    // calls are the only ones that record desde as the arrival edge, so finding it in llegada
    // means the walk back has reached the start.
    if (desde->IsSalidaPermitida(1)) relaja(desde->nodo1, (1.0f - tDesde) * Longitud(desde), desde);
    while (!cola.empty()) {
        const auto [d, i] = cola.top();
        cola.pop();
        // A leftover entry: the node was queued again with a shorter distance after this one was
        // pushed.
        if (d > dist[size_t(i)]) continue;
        const CNodoCarretera& nodo = g->nodos[size_t(i)];
        for (CAristaCarretera* a : nodo.aristas) {
            // The start edge is already paid for by the two seeds, and the target edge is costed
            // after the search with only the part up to tHasta, so neither is crossed whole here.
            if (!Transitable(a) || a == desde || a == hasta) continue;
            // An edge does not know which way it is being driven: coming from its nodo0 means
            // leaving by end 1, and otherwise by end 0.
            const bool haciaNodo1 = a->nodo0 == &nodo;
            if (!a->IsSalidaPermitida(haciaNodo1 ? 1 : 0)) continue;
            relaja(haciaNodo1 ? a->nodo1 : a->nodo0, d + Longitud(a), a);
        }
    }
    // The target is reached from whichever of its edge's nodes gives the shorter way.
    const int32_t i0 = Indice(g, hasta->nodo0), i1 = Indice(g, hasta->nodo1);
    // Entering by nodo0 means driving toward end 1, so that is the exit that must be allowed, and
    // the part driven is tHasta of the length. For length 50 and tHasta 0.2, a nodo0 at 30 gives
    // 40 and a nodo1 at 10 gives 10 + 40 = 50, so nodo0 is chosen. A node the search did not reach
    // keeps its infinity in the sum.
    const float d0 = i0 < 0 || !hasta->IsSalidaPermitida(1) ? INFINITY : dist[size_t(i0)] + tHasta * Longitud(hasta);
    const float d1 =
        i1 < 0 || !hasta->IsSalidaPermitida(0) ? INFINITY : dist[size_t(i1)] + (1.0f - tHasta) * Longitud(hasta);
    if (!std::isfinite(d0) && !std::isfinite(d1)) return 1;
    CNodoCarretera* nodo = d0 <= d1 ? hasta->nodo0 : hasta->nodo1;
    std::vector<CAristaCarretera*> aristas{hasta};
    std::vector<CNodoCarretera*> nodos;
    // Walks from the target to the start, so both lists fill backwards: edges {hasta, b, desde}
    // with nodes {N2, N1} become {desde, b, hasta} and {N1, N2} below. There is one edge more than
    // nodes, and nodos[i] joins aristas[i] and aristas[i + 1]. The count bounds the walk by the
    // size of the graph.
    for (int32_t vueltas = 0; vueltas <= int32_t(n); vueltas++) {
        nodos.push_back(nodo);
        CAristaCarretera* por = llegada[size_t(Indice(g, nodo))];
        if (!por) return 1;
        aristas.push_back(por);
        if (por == desde) break;
        // Steps to the other end of the edge the node was reached by, which is the node before it
        // on the way.
        nodo = por->nodo0 == nodo ? por->nodo1 : por->nodo0;
    }
    if (aristas.back() != desde) return 1;
    ruta->aristas.assign(aristas.rbegin(), aristas.rend());
    ruta->nodos.assign(nodos.rbegin(), nodos.rend());
    return 0;
}

// ---- the edge feeder ----

int32_t CAlimentadorAristas::SetBicho(CBicho* bicho) {
    *this = CAlimentadorAristas{};
    // The assignment above has also dropped the route pointer and put speed, option and progress
    // back to their defaults, so SetRuta must follow before Start can do anything.
    m_bicho.Set(bicho);
    m_bInicializado = 1;
    return 0;
}

// A unit that is gone or has no engine reads as failed, so a run that loses its vehicle ends the
// same way as one its engine gives up.
int32_t CAlimentadorAristas::EstadoDeMotor() const {
    CMotor* m = Motor(m_bicho.Get());
    return m ? m->GetEstado() : ESTADO_MOTOR_FALLIDO;
}

// Issues order number m_siguiente, counted from 1. With three edges, order 1 crosses nodos[0] into
// aristas[1], order 2 crosses nodos[1] into aristas[2], and order 3 drives to tObjetivo on the
// last edge. The final order does not advance the counter; m_bFinalEmitido records it instead.
void CAlimentadorAristas::Emite() {
    CMotor* m = Motor(m_bicho.Get());
    if (!m_pRuta || !m) return;
    const int32_t ordenes = m_pRuta->GetNumOrdenes();
    // Also covers a feeder not started yet, with m_siguiente at 0, and an empty route, which has 0
    // orders.
    if (m_siguiente < 1 || m_siguiente > ordenes) return;
    if (m_siguiente < ordenes) {
        const size_t i = size_t(m_siguiente);
        m->GoToAristaSiguiente(reinterpret_cast<intptr_t>(m_pRuta->nodos[i - 1]),
                               reinterpret_cast<intptr_t>(m_pRuta->aristas[i]), ArgReal(m_velocidad));
        m_siguiente++;
        return;
    }
    m->GoToParametroArista(ArgReal(m_pRuta->tObjetivo), ArgReal(m_velocidad), m_opcionFinal);
    m_bFinalEmitido = 1;
}

namespace {
// PAUSADO does not come from here: Pausa() sets it itself. An engine state other than these three
// reads as NINGUNO.
int32_t Traduce(int32_t motor) {
    switch (motor) {
    case ESTADO_MOTOR_MOVIENDOSE:
        return CAlimentadorAristas::MOVIENDOSE;
    case ESTADO_MOTOR_LLEGADO:
        return CAlimentadorAristas::LLEGADO;
    case ESTADO_MOTOR_FALLIDO:
        return CAlimentadorAristas::FALLIDO;
    default:
        return CAlimentadorAristas::NINGUNO;
    }
}
} // namespace

// Without a living unit or a route it returns and leaves the former state as it was.
void CAlimentadorAristas::Start() {
    if (!m_bicho.Get() || !m_bicho.Get()->EstaVivo() || !m_pRuta) return;
    m_bEnMarcha = m_bFinalEmitido = 0;
    m_estado = NINGUNO;
    m_siguiente = 1;
    // Orders the engine finishes at once (a node already reached) are followed by the next in the tick.
    for (int32_t i = 0; i <= m_pRuta->GetNumOrdenes() && !m_bFinalEmitido; i++) {
        Emite();
        if (EstadoDeMotor() != ESTADO_MOTOR_LLEGADO) break;
    }
    m_estado = Traduce(EstadoDeMotor());
    // Set even when the engine has already arrived or failed, so that the next Update() is the one
    // that closes the run.
    m_bEnMarcha = 1;
}

void CAlimentadorAristas::Update() {
    if (!m_bEnMarcha) return;
    int32_t e = EstadoDeMotor();
    // Bounded by the orders left: each pass issues one or ends the run.
    for (int32_t i = 0; m_bEnMarcha && i <= (m_pRuta ? m_pRuta->GetNumOrdenes() : 0) + 1; i++) {
        if (e == ESTADO_MOTOR_MOVIENDOSE) break;
        // A failure, an arrival after the final order or a lost route ends the run. In other cases
        // where the engine is not moving, the next order is due.
        if (e == ESTADO_MOTOR_FALLIDO || m_bFinalEmitido || !m_pRuta) {
            m_bEnMarcha = m_bFinalEmitido = 0;
            break;
        }
        Emite();
        e = EstadoDeMotor();
    }
    // Read from the engine again, so the tick that ends a run still reports LLEGADO or FALLIDO.
    // Later calls return at the top and leave that result standing.
    m_estado = Traduce(EstadoDeMotor());
}

void CAlimentadorAristas::Stop() {
    // A finished run is no longer marked as running, so it keeps its LLEGADO or FALLIDO instead of
    // falling back to NINGUNO.
    if (!m_bEnMarcha) return;
    if (CMotor* m = Motor(m_bicho.Get())) m->Stop();
    m_bEnMarcha = m_bFinalEmitido = 0;
    m_estado = NINGUNO;
}

// Clearing m_bEnMarcha makes Update() return at once, so PAUSADO is not overwritten by the
// engine's state. The order counter and the final flag stay, and Reanuda() goes on from there.
void CAlimentadorAristas::Pausa() {
    if (m_bPausado) return;
    m_bPausado = 1;
    m_bEnMarcha = 0;
    m_estado = PAUSADO;
    if (CMotor* m = Motor(m_bicho.Get())) m->Pausa();
}

void CAlimentadorAristas::Reanuda() {
    if (!m_bPausado) return;
    m_bPausado = 0;
    m_bEnMarcha = 1;
    // Assumed until the next Update(), which replaces it with what the engine reports.
    m_estado = MOVIENDOSE;
    if (CMotor* m = Motor(m_bicho.Get())) m->Reanuda();
}

// The unit and the route are not part of these bytes; the caller handles both.
int32_t CAlimentadorAristas::SerializeDatos(int32_t e, CFlujoGrabacion* f) {
    uint8_t hueco = 0;
    int32_t r = SerializeI32(e, &m_estado, f) | SerializeU8(e, &m_bEnMarcha, f) |
                SerializeU8(e, &m_bFinalEmitido, f) | SerializeU8(e, &m_bPausado, f) | SerializeU8(e, &hueco, f) |
                SerializeI32(e, &m_siguiente, f) | SerializeF32(e, &m_velocidad, f) |
                SerializeU8(e, &m_opcionFinal, f);
    // The checks run when writing as well as when reading. m_siguiente may be 0, the value before
    // a first Start(), and an infinite or NaN speed is refused.
    if (r || m_estado < NINGUNO || m_estado > FALLIDO || m_bEnMarcha > 1 || m_bFinalEmitido > 1 ||
        m_bPausado > 1 || m_opcionFinal > 1 || m_siguiente < 0 || m_siguiente > MAX_TRAMOS ||
        !std::isfinite(m_velocidad))
        return 1;
    return 0;
}

// ---- the request ----

int32_t CPeticionRuta::Init() {
    // Free() leaves the link, state, active and paused fields alone, so they are put back here one
    // by one.
    Free();
    m_bEnlazada = 0;
    m_estado = 0;
    m_bActiva = m_bPausada = 0;
    m_bInicializada = 1;
    return 0;
}

// The engine is not told. A run in progress is halted by Reset(), which stops the feeder before
// clearing the route.
void CPeticionRuta::Free() {
    m_ruta.Clear();
    m_alimentador = CAlimentadorAristas{};
    m_bInicializada = 0;
}

int32_t CPeticionRuta::SetBicho(CBicho* bicho) {
    m_bEnlazada = 0;
    if (m_alimentador.SetBicho(bicho) != 0) return 1;
    // The feeder was reset by its SetBicho, so the route is attached again. It holds a pointer,
    // not a copy, and reads m_ruta as it stands at each order.
    m_alimentador.SetRuta(&m_ruta);
    m_bEnlazada = 1;
    return 0;
}

int32_t CPeticionRuta::RequestRutaAArista(CAristaCarretera* arista, float t, float velocidad, uint8_t opcion) {
    // Refused before anything is touched, so a run in progress goes on. The failures further down
    // come after the stop and leave an inactive request with no edges.
    if (!arista || !arista->IsCompleta()) return 1;
    // The feeder reads m_ruta through its pointer, so it is stopped before the route is cleared.
    m_alimentador.Stop();
    m_estado = m_alimentador.GetEstado();
    m_bActiva = 0;
    m_ruta.Clear();
    CBicho* b = m_alimentador.GetBicho();
    // Only an engine that keeps to the graph says where on it the unit stands.
    const auto* motor = dynamic_cast<const MotorRailes*>(Motor(b));
    const CPosicionGrafo* donde = motor ? &motor->GetPosicionGrafo() : nullptr;
    // Written as a negated range so that a NaN t is refused too.
    if (!donde || !donde->arista || !(t >= 0.0f && t <= 1.0f)) return 1;
    CGrafoCarreteras* g = donde->arista->nodo0 ? donde->arista->nodo0->grafo : nullptr;
    if (FindRutaCarreteras(g, donde->arista, donde->t, arista, t, &m_ruta) != 0) {
        plat::Traza("PeticionRuta: %s no encuentra camino a la arista %d", b->GetNombre(), arista->id);
        return 1;
    }
    // The search clears the route when it begins, so direction and positions can only be filled in
    // after it succeeds.
    m_ruta.adelante = donde->adelante;
    for (int i = 0; i < 3; i++)
        m_ruta.posInicio[i] = b->GetPosicion()[i];
    float punto[2] = {};
    arista->Curva().GetPunto(t, punto, nullptr);
    // The curve gives a plan point, so the third coordinate keeps the 0 that Clear() left.
    m_ruta.posObjetivo[0] = punto[0];
    m_ruta.posObjetivo[1] = punto[1];
    m_alimentador.m_velocidad = velocidad;
    // Reduced to 0 or 1, since SerializeDatos refuses a larger value.
    m_alimentador.m_opcionFinal = opcion ? 1 : 0;
    m_alimentador.SetRuta(&m_ruta);
    m_alimentador.Start();
    m_estado = m_alimentador.GetEstado();
    m_bActiva = 1;
    return 0;
}

int32_t CPeticionRuta::RequestRutaAPunto(const float* punto, float velocidad) {
    // Asks the engine for its edge only to learn which graph to look in; the route itself is
    // searched by RequestRutaAArista.
    const auto* motor = dynamic_cast<const MotorRailes*>(Motor(m_alimentador.GetBicho()));
    const CAristaCarretera* aqui = motor ? motor->GetPosicionGrafo().arista : nullptr;
    CGrafoCarreteras* g = aqui && aqui->nodo0 ? aqui->nodo0->grafo : nullptr;
    CAristaCarretera* arista = nullptr;
    float t = 0.0f;
    bool mismo = false;
    // A way that cannot be found is a failed request: its driver sees it so.
    if (!punto || !g || FindAristaCercana(punto, 0, g, 1, &arista, &t, &mismo) != 0 ||
        RequestRutaAArista(arista, t, velocidad, 0) != 0) {
        // RequestRutaAArista returns 1 without setting FALLIDO, so it is written over whatever
        // state that call left.
        m_estado = CAlimentadorAristas::FALLIDO;
        return 1;
    }
    return 0;
}

int32_t CPeticionRuta::Update() {
    // A request that found no way stays failed until the next one.
    if (m_estado == CAlimentadorAristas::FALLIDO && !m_bActiva) return m_estado;
    m_alimentador.Update();
    m_estado = m_alimentador.GetEstado();
    // Update() must not be called between Pausa() and Reanuda(): PAUSADO would clear m_bActiva
    // here, and Reanuda() ignores an inactive request. CRutasVehiculo keeps to this by leaving its
    // own Update() early while paused.
    if (m_estado != CAlimentadorAristas::MOVIENDOSE) m_bActiva = 0;
    return m_estado;
}

void CPeticionRuta::Reset() {
    m_alimentador.Stop();
    m_estado = m_alimentador.GetEstado();
    m_bActiva = 0;
    m_ruta.Clear();
}

void CPeticionRuta::Pausa() {
    if (!m_bActiva || m_bPausada) return;
    m_alimentador.Pausa();
    m_bPausada = 1;
}

void CPeticionRuta::Reanuda() {
    if (!m_bActiva || !m_bPausada) return;
    m_alimentador.Reanuda();
    m_bPausada = 0;
}

int32_t CPeticionRuta::SerializeRuta(int32_t e, CFlujoGrabacion* f) {
    uint8_t presente = 1;
    // The saved count includes the two end points, so a route of 3 edges and 2 nodes writes 4, and
    // the edge count must then be 4 - 1 = 3. The shortest route, one edge, writes 2.
    int32_t numNodos = int32_t(m_ruta.nodos.size()) + 2, escenario = m_ruta.escenario;
    if (SerializeU8(e, &presente, f) != 0 || presente != 1 || SerializeI32(e, &numNodos, f) != 0 ||
        SerializeI32(e, &escenario, f) != 0 || numNodos < 2 || numNodos > MAX_TRAMOS)
        return 1;
    CGrafoCarreteras* g = FindGrafoEscenario(escenario);
    // Only reading needs the graph, to turn ids back into pointers; writing takes the ids from the
    // route itself.
    if (!e && !g) return 1;
    bool hay = true;
    if (SerializePresencia(e, &hay, f) != 0 || !hay) return 1;
    if (!e) {
        m_ruta.escenario = escenario;
        m_ruta.nodos.assign(size_t(numNodos - 2), nullptr);
    }
    // The ends are points, not graph nodes: -1 and -1.
    for (int32_t i = 0; i < numNodos; i++) {
        const bool interior = i > 0 && i < numNodos - 1;
        int32_t id = interior && e ? m_ruta.nodos[size_t(i - 1)]->id : -1;
        int32_t grafo = interior ? escenario : -1;
        if (SerializeI32(e, &id, f) != 0 || SerializeI32(e, &grafo, f) != 0) return 1;
        if (e || !interior) continue;
        // A node of another graph, or an id this graph does not hold, refuses the whole route, so
        // no null pointer is left among the nodes of an accepted one.
        if (grafo != escenario || !(m_ruta.nodos[size_t(i - 1)] = g->FindNodoId(id))) return 1;
    }
    int32_t numAristas = int32_t(m_ruta.aristas.size());
    hay = numAristas > 0;
    if (SerializeI32(e, &numAristas, f) != 0 || numAristas != numNodos - 1 ||
        SerializePresencia(e, &hay, f) != 0 || !hay)
        return 1;
    if (!e) m_ruta.aristas.assign(size_t(numAristas), nullptr);
    for (CAristaCarretera*& a : m_ruta.aristas) {
        int32_t id = e ? a->id : 0;
        if (SerializeI32(e, &id, f) != 0) return 1;
        if (!e && !(a = g->FindAristaId(id))) return 1;
    }
    int32_t adelante = m_ruta.adelante;
    int32_t r = SerializeF32s(e, m_ruta.posInicio, 3, f) | SerializeF32(e, &m_ruta.tInicio, f) |
                SerializeF32s(e, m_ruta.posObjetivo, 3, f) | SerializeF32(e, &m_ruta.tObjetivo, f) |
                SerializeI32(e, &adelante, f);
    // The negated range refuses NaN as well.
    if (r || adelante < 0 || adelante > 1 || !(m_ruta.tObjetivo >= 0.0f && m_ruta.tObjetivo <= 1.0f)) return 1;
    m_ruta.adelante = uint8_t(adelante);
    // Every edge joins the nodes on either side of it.
    for (size_t i = 0; i < m_ruta.nodos.size(); i++)
        if (!m_ruta.aristas[i]->HasNodo(m_ruta.nodos[i]->id) || !m_ruta.aristas[i + 1]->HasNodo(m_ruta.nodos[i]->id))
            return 1;
    return 0;
}

int32_t CPeticionRuta::Serialize(int32_t e, CFlujoGrabacion* f) {
    // Free() does not touch these four fields, and a stream that says "not initialised" returns
    // early, so they are cleared before anything is read.
    if (!e) {
        Free();
        m_bEnlazada = m_bActiva = m_bPausada = 0;
        m_estado = 0;
    }
    // A failed read drops what was half filled in; a failed write leaves the request as it was.
    auto falla = [&] {
        if (!e) Free();
        return 1;
    };
    if (SerializeU8(e, &m_bInicializada, f) != 0 || m_bInicializada > 1) return falla();
    if (!m_bInicializada) return 0;
    if (SerializeI32(e, &m_estado, f) != 0 || m_estado < 0 || m_estado > CAlimentadorAristas::FALLIDO)
        return falla();
    // Having edges is what makes a route present. When the stream says absent, m_ruta stays as
    // Free() left it.
    bool hayRuta = !m_ruta.aristas.empty();
    if (SerializePresencia(e, &hayRuta, f) != 0 || (hayRuta && SerializeRuta(e, f) != 0)) return falla();
    bool hayAlimentador = m_bEnlazada != 0;
    if (SerializePresencia(e, &hayAlimentador, f) != 0) return falla();
    if (hayAlimentador) {
        uint8_t presente = 1;
        CBicho* b = m_alimentador.GetBicho();
        if (SerializeU8(e, &presente, f) != 0 || presente != 1 || SerializeRefBicho(e, &b, f) != 0) return falla();
        // Must come before SerializeDatos: SetBicho resets the whole feeder and would wipe the
        // values just read. The route is attached afterwards for the same reason.
        if (!e && m_alimentador.SetBicho(b) != 0) return falla();
        if (m_alimentador.SerializeDatos(e, f) != 0) return falla();
        if (!e) {
            m_alimentador.SetRuta(&m_ruta);
            m_bEnlazada = 1;
        }
    }
    // No list of live requests is kept: the slot is written empty.
    uint8_t registrada = 0;
    int32_t indice = -1;
    int32_t r = SerializeU8(e, &registrada, f) | SerializeI32(e, &indice, f) | SerializeU8(e, &m_bActiva, f) |
                SerializeU8(e, &m_bPausada, f);
    if (r || registrada != 0 || indice != -1 || m_bActiva > 1 || m_bPausada > 1) return falla();
    return 0;
}

namespace {

// A local static is built on first use, so a request constructed before main() still finds the
// list, and the list outlives it at exit.
std::vector<const CPeticionRuta*>& PeticionesVivas() {
    static std::vector<const CPeticionRuta*> vivas;
    return vivas;
}

} // namespace

CPeticionRuta::CPeticionRuta() {
    PeticionesVivas().push_back(this);
}

// Written by hand so that the copy is listed under its own address. A new field must be added to
// this list too. Assignment can stay defaulted, as both sides are listed already.
CPeticionRuta::CPeticionRuta(const CPeticionRuta& otra)
    : m_bInicializada(otra.m_bInicializada), m_bEnlazada(otra.m_bEnlazada), m_estado(otra.m_estado),
      m_ruta(otra.m_ruta), m_alimentador(otra.m_alimentador), m_bActiva(otra.m_bActiva),
      m_bPausada(otra.m_bPausada) {
    PeticionesVivas().push_back(this);
}

CPeticionRuta::~CPeticionRuta() {
    std::vector<const CPeticionRuta*>& vivas = PeticionesVivas();
    // Erasing this way keeps the remaining requests in the order they were made.
    vivas.erase(std::remove(vivas.begin(), vivas.end(), this), vivas.end());
}

// The list itself, not a copy: creating or destroying a request while walking it invalidates the
// iterators.
const std::vector<const CPeticionRuta*>& GetPeticionesRuta() {
    return PeticionesVivas();
}
