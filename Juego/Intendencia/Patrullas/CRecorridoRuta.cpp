// The invasion map's walker: its choice at a node, the steps it hands out, and its saved record.
#include "Juego/Intendencia/Patrullas/CRecorridoRuta.h"

#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {

// A borrowed pointer that may be null. A walker copies it only in Load and when Serialize reads,
// so a new map does not reach a walk under way, and the old one must outlive the walkers still on
// it.
IMapaInvasion* g_mapa = nullptr;

std::unique_ptr<IRecorridoRuta> CreaSobreMapa() {
    return std::make_unique<CRecorridoRuta>();
}

std::unique_ptr<IRecorridoRuta> (*g_fabrica)() = CreaSobreMapa;

// Edge types as GetTipo returns them; a plain edge is 0 and has no name here. GetSiguientePaso
// hands out step types one higher, so a TIPO_RUTA edge, 4, becomes step type 5.
constexpr int32_t TIPO_TRANSFER = 1, TIPO_ALAMBRADA = 2, TIPO_POSICIONES = 3, TIPO_RUTA = 4;

} // namespace

void SetMapaInvasion(IMapaInvasion* mapa) {
    g_mapa = mapa;
}

IMapaInvasion* GetMapaInvasion() {
    return g_mapa;
}

std::unique_ptr<IRecorridoRuta> CreaRecorridoRuta() {
    return g_fabrica();
}

void SetFabricaRecorridoRuta(std::unique_ptr<IRecorridoRuta> (*fabrica)()) {
    // Null brings the default back, which keeps g_fabrica callable in CreaRecorridoRuta.
    g_fabrica = fabrica ? fabrica : CreaSobreMapa;
}

void CRecorridoRuta::Clear() {
    if (!m_mapaFijo) m_mapa = nullptr;
    m_arista = m_siguiente = -1;
    m_sentido = m_sentidoSiguiente = 0;
    m_cargado = 0;
}

// A direction is the number of the end it leaves from: 0 runs from end 0 to end 1, and 1 runs
// back. m_mapa must be set.
int32_t CRecorridoRuta::Llegada(int32_t arista, int32_t sentido) const {
    return m_mapa->GetNodoArista(arista, sentido == 0 ? 1 : 0);
}

int32_t CRecorridoRuta::Load(const char* nombre) {
    Clear();
    if (!m_mapaFijo) m_mapa = g_mapa;
    if (!m_mapa || m_mapa->GetNumNodos() <= 0) return 1;
    int32_t nodo = nombre ? m_mapa->FindNodo(nombre) : -1;
    if (nodo < 0) nodo = 0;
    if (m_mapa->GetNumAristasDe(nodo) <= 0) return 1;
    m_arista = m_mapa->GetAristaDe(nodo, 0);
    if (m_arista < 0) return 1;
    // Travelled so that it arrives at the start node.
    const int32_t lado = m_mapa->GetNodoArista(m_arista, 0) == nodo ? 0 : 1;
    // If the start node is end 0 of the edge, lado is 0 and the direction 1, so Llegada gives end
    // 0 and the first choice is made at the start node itself.
    m_sentido = 1 - lado;
    m_cargado = 1;
    return 0;
}

bool CRecorridoRuta::IsTransitable(int32_t arista, int32_t sentido, int32_t* posicion) const {
    if (!m_mapa->IsTransitable(arista, sentido)) return false;
    switch (m_mapa->GetTipo(arista)) {
    case TIPO_ALAMBRADA:
        return m_mapa->HayPasoAlambrada(arista);
    case TIPO_POSICIONES:
        for (int32_t i = 0; i < m_mapa->GetNumPosiciones(arista); ++i) {
            const CPosicionEstrategica* p = m_mapa->GetPosicion(arista, i);
            if (p && !p->ocupante) {
                // Written only when a free position is found, so callers set their own -1
                // beforehand.
                if (posicion) *posicion = i;
                return true;
            }
        }
        return false;
    default:
        return true;
    }
}

bool CRecorridoRuta::ElegirSiguiente(int32_t* posicion) {
    if (posicion) *posicion = -1;
    if (!m_cargado || !m_mapa || m_arista < 0) return false;
    const int32_t nodo = Llegada(m_arista, m_sentido);
    // False until a choice has been made. The edge Load stored was not really walked, so the first
    // choice may take it; later the edge of arrival is left to the dead-end branch below.
    const bool elegidaAntes = m_siguiente >= 0;
    int32_t mejor = -1, mejorPosicion = -1, mejorSentido = 0;
    uint32_t mejorCuenta = 0xFFFFFFFFu;
    for (int32_t k = 0; k < m_mapa->GetNumAristasDe(nodo); ++k) {
        const int32_t a = m_mapa->GetAristaDe(nodo, k);
        if (a < 0) continue;
        const int32_t lado = m_mapa->GetNodoArista(a, 0) == nodo ? 0 : 1;
        // Being considered ages an edge too.
        const uint32_t cuenta = uint32_t(m_mapa->BajaRecencia(a));
        // Skipped only after its count was lowered. Barring m_siguiente makes a second call
        // without Avanza try another edge; after Avanza it is the same edge as m_arista.
        if ((elegidaAntes && a == m_arista) || a == m_siguiente) continue;
        int32_t p = -1;
        // The strict comparison lets the edge listed first win a tie: with counts 7, 3, 3 the
        // second edge is taken.
        if (cuenta < mejorCuenta && IsTransitable(a, lado, &p)) {
            mejor = a, mejorSentido = lado, mejorCuenta = cuenta, mejorPosicion = p;
        }
    }
    if (mejor < 0) {
        // A dead end: back along the edge it came by, when that way is open.
        int32_t p = -1;
        if (!IsTransitable(m_arista, 1 - m_sentido, &p)) return false;
        mejor = m_arista, mejorSentido = 1 - m_sentido, mejorPosicion = p;
    }
    // Renewed at the choice and not in Avanza, so another walker reaching the node meanwhile
    // already finds the edge recently used.
    m_mapa->RenuevaRecencia(mejor);
    m_siguiente = mejor;
    m_sentidoSiguiente = mejorSentido;
    if (posicion) *posicion = mejorPosicion;
    return true;
}

void CRecorridoRuta::GetSiguientePaso(CPasoRecorrido* paso) {
    if (!paso) return;
    *paso = CPasoRecorrido();
    int32_t posicion = -1;
    if (!ElegirSiguiente(&posicion)) {
        // Closed for now by its crossing (a fence, taken positions) but open by its flags: the next call
        // turns back.
        if (m_cargado && m_mapa && m_arista >= 0 && m_mapa->IsTransitable(m_arista, 1 - m_sentido)) {
            // The step handed out stays at its defaults. If Avanza follows, the walker is turned
            // round on its edge and the next choice is made at the other end.
            m_siguiente = m_arista;
            m_sentidoSiguiente = 1 - m_sentido;
        }
        return;
    }
    m_mapa->GetPosNodo(Llegada(m_siguiente, m_sentidoSiguiente), paso->pos, &paso->sector);
    switch (m_mapa->GetTipo(m_siguiente)) {
    case 0:
        paso->tipo = 1;
        break;
    case TIPO_TRANSFER:
    case TIPO_ALAMBRADA:
        paso->tipo = m_mapa->GetTipo(m_siguiente) == TIPO_TRANSFER ? 2 : 3;
        paso->objeto.Set(m_mapa->GetEntidad(m_siguiente, m_sentidoSiguiente));
        break;
    case TIPO_POSICIONES:
        paso->tipo = 4;
        paso->posicion = posicion >= 0 ? m_mapa->GetPosicion(m_siguiente, posicion) : nullptr;
        break;
    case TIPO_RUTA:
        paso->tipo = 5;
        m_mapa->GetRuta(m_siguiente, paso->nombre);
        paso->nombre[sizeof paso->nombre - 1] = 0;
        break;
    default:
        break;
    }
}

void CRecorridoRuta::Avanza() {
    if (m_siguiente < 0) return;
    // m_siguiente keeps its value, which tells ElegirSiguiente that a choice was made; a second
    // call without a new choice changes nothing.
    m_arista = m_siguiente;
    m_sentido = m_sentidoSiguiente;
}

void CRecorridoRuta::PasoYAvanza(CPasoRecorrido* paso) {
    GetSiguientePaso(paso);
    Avanza();
}

int32_t CRecorridoRuta::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Clear();
        if (!m_mapaFijo) m_mapa = g_mapa;
    }
    if (SerializeU8(bEscribe, &m_cargado, flujo)) return 1;
    // An unloaded walker's record is this single byte, and reading it leaves the walker as Clear
    // set it.
    if (!m_cargado) return 0;
    int32_t id = m_mapa && m_arista >= 0 ? m_mapa->GetIdArista(m_arista) : -1;
    int32_t idSiguiente = m_mapa && m_siguiente >= 0 ? m_mapa->GetIdArista(m_siguiente) : -1;
    if (SerializeI32(bEscribe, &m_sentido, flujo) || SerializeI32(bEscribe, &m_sentidoSiguiente, flujo) ||
        SerializeI32(bEscribe, &id, flujo) || SerializeI32(bEscribe, &idSiguiente, flujo)) {
        Clear();
        return 1;
    }
    if (bEscribe) return 0;
    // A direction is 0 or 1 and the edges are the map's own, found again by id.
    if ((m_sentido != 0 && m_sentido != 1) || (m_sentidoSiguiente != 0 && m_sentidoSiguiente != 1) || !m_mapa) {
        Clear();
        return 1;
    }
    m_arista = id >= 0 ? m_mapa->FindArista(id) : -1;
    m_siguiente = idSiguiente >= 0 ? m_mapa->FindArista(idSiguiente) : -1;
    // Only the current edge is indispensable, since the next choice starts from its far node. A
    // next edge that is not found just stays -1 and can be chosen again.
    if (m_arista < 0) {
        Clear();
        return 1;
    }
    return 0;
}
