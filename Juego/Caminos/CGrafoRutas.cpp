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

template <class T, class F> T* Ultimo(std::vector<T>& v, F&& es) {
    for (size_t i = v.size(); i-- > 0;)
        if (es(v[i])) return &v[i];
    return nullptr;
}

} // namespace

bool CAristaInvasion::IsTransitable(int32_t sentido) const {
    if (!(flags & (sentido == 0 ? IDA : VUELTA))) return false;
    const CDatosAlambrada* a = GetDatosAlambrada(entidad);
    if (a && !a->cortada) return (flags & (sentido == 0 ? CORTAR_IDA : CORTAR_VUELTA)) != 0;
    return true;
}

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

int32_t CGrafoRutas::Load(const CNodoEtiqueta* nodo, const CEntornoGrafoRutas& entorno) {
    Free();
    const CNodoEtiqueta* nodos = nodo ? nodo->GetHijo("NODOS") : nullptr;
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
        CNodoInvasion* na0 = FindNodoId(item->GetInt("NODO_A", -1));
        CNodoInvasion* nb0 = FindNodoId(item->GetInt("NODO_B", -1));
        if (na0 && nb0) {
            if (na0 != nb0) {
                a.nodoA = na0;
                a.nodoB = nb0;
                na0->aristas.push_back(&a);
                nb0->aristas.push_back(&a);
                a.flags = (item->GetBool("IDA", true) ? CAristaInvasion::IDA : 0u) |
                          (item->GetBool("VUELTA", true) ? CAristaInvasion::VUELTA : 0u);
            }
            a.id = item->GetInt("ID", -1);
        }
        if (a.id == -1) falla = true;
    }
    m_cargado = !falla;
    return falla ? 1 : 0;
}

int32_t CGrafoRutas::ResolveObjetos(const CNodoEtiqueta* nodo, const CEntornoGrafoRutas& entorno) {
    const CNodoEtiqueta* aristas = nodo ? nodo->GetHijo("ARISTAS") : nullptr;
    const int32_t n = std::min<int32_t>(NumItems(aristas), int32_t(m_aristas.size()));
    auto bicho = [&](const char* nombre) { return entorno.bicho ? entorno.bicho(nombre) : nullptr; };
    m_resuelto = true;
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
                a.posiciones[size_t(j)] = nombre && entorno.posicion ? entorno.posicion(nombre) : nullptr;
                alguna = alguna || a.posiciones[size_t(j)];
            }
            if (alguna) a.tipo = CAristaInvasion::POSICIONES;
            continue;
        }
        if (const char* r = item->GetCadenaPtr("RUTA", nullptr)) {
            std::strncpy(a.ruta, r, sizeof(a.ruta) - 1);
            a.tipo = CAristaInvasion::RUTA;
        }
    }
    AplicaLeidos();
    return 0;
}

void CGrafoRutas::Free() {
    m_aristas.clear();
    m_nodos.clear();
    m_leidos.clear();
    m_cargado = m_resuelto = false;
}

void CGrafoRutas::Tick() {
    for (CAristaInvasion& a : m_aristas)
        a.BajaRecencia();
}

int32_t CGrafoRutas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) m_leidos.assign(m_aristas.size(), CEstadoArista{});
    for (size_t i = m_aristas.size(), k = 0; i-- > 0; ++k) {
        CAristaInvasion& a = m_aristas[i];
        CEstadoArista x{};
        if (bEscribe) {
            x = {{}, a.recencia, a.tipo, a.flags, a.numPosiciones};
            std::memcpy(x.ruta, a.ruta, sizeof(x.ruta));
        }
        if (SerializeDatos(flujo, bEscribe, x.ruta, int32_t(sizeof(x.ruta))) != 0 ||
            SerializeI32(bEscribe, &x.recencia, flujo) != 0 || SerializeU32(bEscribe, &x.flags, flujo) != 0 ||
            SerializeI32(bEscribe, &x.tipo, flujo) != 0 || SerializeU32(bEscribe, &x.numPosiciones, flujo) != 0)
            return 1;
        if (bEscribe) continue;
        // A state the mission's own edge could not have held is a damaged file.
        if (x.recencia < -1 || x.recencia > CAristaInvasion::RECENCIA_MAXIMA || x.tipo < CAristaInvasion::ANDAR ||
            x.tipo > CAristaInvasion::RUTA || x.numPosiciones > uint32_t(MAX_ELEMENTOS)) {
            m_leidos.clear();
            return 1;
        }
        x.ruta[sizeof(x.ruta) - 1] = 0;
        m_leidos[k] = x;
    }
    if (!bEscribe && m_resuelto) AplicaLeidos();
    return 0;
}

void CGrafoRutas::AplicaLeidos() {
    if (m_leidos.size() != m_aristas.size()) {
        m_leidos.clear();
        return;
    }
    for (size_t k = 0; k < m_leidos.size(); ++k) {
        CAristaInvasion& a = m_aristas[m_aristas.size() - 1 - k];
        const CEstadoArista& x = m_leidos[k];
        std::memcpy(a.ruta, x.ruta, sizeof(a.ruta));
        a.recencia = x.recencia;
        a.flags = x.flags;
        a.tipo = x.tipo;
        // The positions themselves come from the mission's data: a count past them names none.
        a.numPosiciones = std::min<uint32_t>(x.numPosiciones, uint32_t(a.posiciones.size()));
    }
    m_leidos.clear();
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

void CGrafoRutas::BloqueaAristaToken(const char* token) {
    if (CAristaInvasion* a = FindAristaToken(token)) a->Bloquea();
}

void CGrafoRutas::BloqueaAristaId(int32_t id) {
    if (CAristaInvasion* a = FindAristaId(id)) a->Bloquea();
}
