// The invasion map: reading, crossings, lookups, ageing and the saved state.
#include "Juego/Caminos/CGrafoRutas.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstring>

namespace {

// More than any mission lays out; a longer list is a broken file.
constexpr int32_t MAX_ELEMENTOS = 4096;

int32_t NumItems(const CNodoEtiqueta* n) {
    return n ? n->GetNumItems() : 0;
}

// Scans from the back, so among ids 5, 7, 5 a search for 5 gives the third element. The test
// decrements i after comparing it, which keeps the unsigned index from wrapping inside the loop
// and ends at once on an empty vector. The pointer is into the vector and lasts until the next
// Load or Free.
template <class T, class F> T* Ultimo(std::vector<T>& v, F&& es) {
    for (size_t i = v.size(); i-- > 0;)
        if (es(v[i])) return &v[i];
    return nullptr;
}

} // namespace

// The way itself must be open first; then an uncut fence also demands the cutting flag of that
// same way. With flags 0x7 (both ways, cut going) an uncut fence lets direction 0 through and
// stops direction 1; once it is cut both pass. The use counter is not consulted, so a blocked edge
// has to be recognised through IsBloqueada.
bool CAristaInvasion::IsTransitable(int32_t sentido) const {
    if (!(flags & (sentido == 0 ? IDA : VUELTA))) return false;
    const CDatosAlambrada* a = GetDatosAlambrada(entidad);
    if (a && !a->cortada) return (flags & (sentido == 0 ? CORTAR_IDA : CORTAR_VUELTA)) != 0;
    return true;
}

// Only a door crossed from B to A is swapped for its linked one; a door whose behaviour is not a
// ComporPuerta, like any other entity, is returned as it stands.
CBicho* CAristaInvasion::GetEntidad(int32_t sentido) const {
    if (entidad && sentido != 0 && entidad->GetTipoObjeto() == TPB_PUERTA)
        if (const auto* p = dynamic_cast<const ComporPuerta*>(entidad->GetComportamiento()))
            return p->GetDatos().hermana;
    return entidad;
}

bool CAristaInvasion::IsEntidadAbierta() const {
    const CDatosAlambrada* a = GetDatosAlambrada(entidad);
    return a && a->cortada;
}

// A bad item does not stop the reading: falla remembers it and the loops go on, so after a failure
// the arrays may be filled while IsCargado is false. A list over the limit returns earlier, with
// the graph empty.
int32_t CGrafoRutas::Load(const CNodoEtiqueta* nodo, const CEntornoGrafoRutas& entorno) {
    Free();
    const CNodoEtiqueta* nodos = nodo ? nodo->GetHijo("NODOS") : nullptr;
    // A mission without nodes is valid and gives an empty map that counts as loaded.
    if (!nodos) {
        m_cargado = true;
        return 0;
    }
    const CNodoEtiqueta* aristas = nodo->GetHijo("ARISTAS");
    const int32_t nn = NumItems(nodos), na = NumItems(aristas);
    if (nn > MAX_ELEMENTOS || na > MAX_ELEMENTOS) return 1;
    bool falla = false;
    // The edges point at the nodes and the nodes at the edges: both arrays stand before any is read.
    m_nodos.resize(size_t(nn));
    m_aristas.resize(size_t(na));
    for (int32_t i = 0; i < nn; ++i) {
        const CNodoEtiqueta* item = nodos->GetItem(i);
        CNodoInvasion& n = m_nodos[size_t(i)];
        if (!item) {
            falla = true;
            continue;
        }
        n.token = item->GetCadenaPtr("TOKEN", "");
        const int32_t esc = entorno.escenario ? entorno.escenario(item->GetCadenaPtr("ESC", "EXTERIOR")) : -1;
        item->GetVector3("POS", n.posicion, 0, 0, 0);
        n.id = item->GetInt("ID", -1);
        // Without a known scenario or a floor lookup the sector stays null, which fails the node
        // just below.
        n.sector = esc >= 0 && entorno.sectorBajo ? entorno.sectorBajo(esc, n.posicion) : nullptr;
        if (n.id == -1 || !n.sector) falla = true;
    }
    for (int32_t i = 0; i < na; ++i) {
        const CNodoEtiqueta* item = aristas->GetItem(i);
        CAristaInvasion& a = m_aristas[size_t(i)];
        if (!item) {
            falla = true;
            continue;
        }
        a.token = item->GetCadenaPtr("TOKEN", "");
        // All nodes are read by now, so an edge may name any of them. A missing NODO_A asks for id
        // -1, which only a node without an id can match, and such a node has already set falla.
        CNodoInvasion* na0 = FindNodoId(item->GetInt("NODO_A", -1));
        CNodoInvasion* nb0 = FindNodoId(item->GetInt("NODO_B", -1));
        if (na0 && nb0) {
            // An edge from a node to itself keeps its id and does not fail the load, but it stays
            // unlinked with no way open, so IsTransitable refuses it in both directions.
            if (na0 != nb0) {
                a.nodoA = na0;
                a.nodoB = nb0;
                na0->aristas.push_back(&a);
                nb0->aristas.push_back(&a);
                a.flags = (item->GetBool("IDA", true) ? CAristaInvasion::IDA : 0u) |
                          (item->GetBool("VUELTA", true) ? CAristaInvasion::VUELTA : 0u);
            }
            // Set only when both ends exist, so that the single test for -1 below catches a
            // missing id and a missing node alike.
            a.id = item->GetInt("ID", -1);
        }
        if (a.id == -1) falla = true;
    }
    m_cargado = !falla;
    return falla ? 1 : 0;
}

// Items pair with edges by position, so this needs the same data that Load read. The first key
// present decides the crossing, in the order TRANSFER, ALAMBRADA_IDA, ALAMBRADA_VUELTA,
// POSICIONES, RUTA; the later ones are not tried even when the name it gives matches nothing, and
// the edge is then a plain walk.
int32_t CGrafoRutas::ResolveObjetos(const CNodoEtiqueta* nodo, const CEntornoGrafoRutas& entorno) {
    const CNodoEtiqueta* aristas = nodo ? nodo->GetHijo("ARISTAS") : nullptr;
    const int32_t n = std::min<int32_t>(NumItems(aristas), int32_t(m_aristas.size()));
    auto bicho = [&](const char* nombre) { return entorno.bicho ? entorno.bicho(nombre) : nullptr; };
    for (int32_t i = 0; i < n; ++i) {
        const CNodoEtiqueta* item = aristas->GetItem(i);
        CAristaInvasion& a = m_aristas[size_t(i)];
        if (!item) continue;
        a.tipo = CAristaInvasion::ANDAR;
        if (const char* t = item->GetCadenaPtr("TRANSFER", nullptr)) {
            a.entidad = bicho(t);
            if (a.entidad) a.tipo = CAristaInvasion::TRANSFER;
            continue;
        }
        const char* ida = item->GetCadenaPtr("ALAMBRADA_IDA", nullptr);
        const char* vuelta = ida ? nullptr : item->GetCadenaPtr("ALAMBRADA_VUELTA", nullptr);
        if (ida || vuelta) {
            a.entidad = bicho(ida ? ida : vuelta);
            if (a.entidad) {
                a.tipo = CAristaInvasion::ALAMBRADA;
                a.flags |= ida ? CAristaInvasion::CORTAR_IDA : CAristaInvasion::CORTAR_VUELTA;
            }
            continue;
        }
        if (const CNodoEtiqueta* lista = item->GetHijo("POSICIONES")) {
            const int32_t k = std::min(NumItems(lista), MAX_ELEMENTOS);
            a.numPosiciones = uint32_t(k);
            a.posiciones.assign(size_t(k), nullptr);
            bool alguna = false;
            for (int32_t j = 0; j < k; ++j) {
                const CNodoEtiqueta* p = lista->GetItem(j);
                const char* nombre = p ? p->ToCadenaPtr() : nullptr;
                // An unknown name keeps its slot as null so that the indices still follow the
                // mission's list: three names with the second unknown give numPosiciones 3 and a
                // null at index 1.
                a.posiciones[size_t(j)] = nombre && entorno.posicion ? entorno.posicion(nombre) : nullptr;
                alguna = alguna || a.posiciones[size_t(j)];
            }
            if (alguna) a.tipo = CAristaInvasion::POSICIONES;
            continue;
        }
        if (const char* r = item->GetCadenaPtr("RUTA", nullptr)) {
            // Copies at most 31 characters; the array starts zeroed, so its last byte stays the
            // terminator and a longer name is cut short.
            std::strncpy(a.ruta, r, sizeof(a.ruta) - 1);
            a.tipo = CAristaInvasion::RUTA;
        }
    }
    return 0;
}

// Nodes and edges hold pointers to each other, so both go together; every node, edge or token
// pointer handed out before is dead afterwards.
void CGrafoRutas::Free() {
    m_aristas.clear();
    m_nodos.clear();
    m_cargado = false;
}

// An edge just chosen, at 1024, is idle again after 1024 calls, while 0 and -1 stay put.
void CGrafoRutas::Tick() {
    for (CAristaInvasion& a : m_aristas)
        a.BajaRecencia();
}

int32_t CGrafoRutas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Only the use counters change in play (a blocked edge is one at -1); everything else of an edge is
    // the mission's data, which the restored world has read again before this point.
    uint32_t num = uint32_t(m_aristas.size());
    if (SerializeU32(bEscribe, &num, flujo) != 0) return 1;
    if (bEscribe) {
        for (CAristaInvasion& a : m_aristas)
            if (SerializeI32(1, &a.recencia, flujo) != 0) return 1;
        return 0;
    }
    // A map saved over other mission data is not this one's.
    if (num != m_aristas.size()) return 1;
    // Read aside first, so that a short stream or a bad counter halfway leaves the edges as they
    // were.
    std::vector<int32_t> leidas(m_aristas.size());
    for (int32_t& r : leidas) {
        if (SerializeI32(0, &r, flujo) != 0) return 1;
        // The lower bound is -1 rather than 0 because a blocked edge is saved with that value.
        if (r < -1 || r > CAristaInvasion::RECENCIA_MAXIMA) return 1;
    }
    for (size_t i = 0; i < leidas.size(); ++i)
        m_aristas[i].recencia = leidas[i];
    return 0;
}

CNodoInvasion* CGrafoRutas::FindNodoId(int32_t id) {
    return Ultimo(m_nodos, [id](const CNodoInvasion& n) { return n.id == id; });
}

CAristaInvasion* CGrafoRutas::FindAristaId(int32_t id) {
    return Ultimo(m_aristas, [id](const CAristaInvasion& a) { return a.id == id; });
}

CNodoInvasion* CGrafoRutas::FindNodoToken(const char* token) {
    if (!token) return nullptr;
    return Ultimo(m_nodos, [token](const CNodoInvasion& n) { return n.token == token; });
}

CAristaInvasion* CGrafoRutas::FindAristaToken(const char* token) {
    if (!token) return nullptr;
    return Ultimo(m_aristas, [token](const CAristaInvasion& a) { return a.token == token; });
}

// Compares squared distances, which order the same way as the distances themselves: from the
// origin a node at (3, 4) gives 25 and beats one at (6, 0) with 36. On a tie the earlier node
// wins, unlike the lookups above. The text belongs to the node and lasts as long as the loaded
// map.
const char* CGrafoRutas::GetTokenNodoMasCercano(const float* pos, const CSector* sector) const {
    if (!pos || !sector) return nullptr;
    const CNodoInvasion* mejor = nullptr;
    float mejorD2 = 0;
    for (const CNodoInvasion& n : m_nodos) {
        if (!n.sector || n.sector->escenario != sector->escenario) continue;
        const float dx = n.posicion[0] - pos[0], dy = n.posicion[1] - pos[1], d2 = dx * dx + dy * dy;
        if (!mejor || d2 < mejorD2) {
            mejor = &n;
            mejorD2 = d2;
        }
    }
    return mejor ? mejor->token.c_str() : nullptr;
}

// An unknown token is ignored, and of several edges sharing one only the last is blocked. Ageing
// and SubeRecencia leave the -1 alone, but RenuevaRecencia would overwrite it.
void CGrafoRutas::BloqueaAristaToken(const char* token) {
    if (CAristaInvasion* a = FindAristaToken(token)) a->Bloquea();
}

void CGrafoRutas::BloqueaAristaId(int32_t id) {
    if (CAristaInvasion* a = FindAristaId(id)) a->Bloquea();
}
