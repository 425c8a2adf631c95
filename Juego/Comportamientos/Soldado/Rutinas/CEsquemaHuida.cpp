// The flee scheme's data: reading it, resolving its names, freeing and saving it.
#include "Juego/Comportamientos/Soldado/Rutinas/CEsquemaHuida.h"

#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <strings.h>

namespace {

// Bounds a saved scheme must keep: nothing a mission writes comes near them.
constexpr int32_t MAX_ZONAS = 256;
constexpr int32_t MAX_POSICIONES = 256;

// Copies into a zeroed 32-byte buffer whose last byte is forced to zero, so at most 31 characters
// come back. A null node gives an empty string, which the callers take as no name.
std::string Nombre31(const CNodoEtiqueta* n) {
    char nombre[32] = {};
    if (n) n->ToNombre32(nombre);
    nombre[31] = 0;
    return nombre;
}

} // namespace

// A pointer means nothing in a later session, so the position's name is written and looked up
// again on reading. Returns 1 on failure, like the other serializers here.
int32_t SerializePosicionNombre(int32_t bEscribe, CPosicionEstrategica** p, CFlujoGrabacion* flujo) {
    char nombre[32] = {};
    if (bEscribe && *p) std::memcpy(nombre, (*p)->nombre, sizeof nombre - 1);
    if (SerializeNombre32(bEscribe, nombre, flujo)) return 1;
    if (bEscribe) return 0;
    *p = nombre[0] ? BuscaPosicionEstrategica(nombre) : nullptr;
    // An empty name reads back as a null position and succeeds; only a name that is present but
    // not found fails.
    return nombre[0] && !*p ? 1 : 0;
}

// Also null while there is no world, so callers test the result before using it. The cast relies
// on the world's script being a CSeccionesScript.
CGestorZonasMapa* ZonasMapa() {
    CMundo* mundo = GetMundo();
    auto* script = mundo ? static_cast<CSeccionesScript*>(mundo->GetScript()) : nullptr;
    return script ? &script->GetZonas() : nullptr;
}

void CEsquemaHuida::Free() {
    // The counts go to -1 and not 0 because IsCargado takes zero as loaded. Clearing m_bResuelto
    // lets Resolve work again after the next Load.
    m_numZonasAliado = m_numZonasHuida = -1;
    m_zonaInicial = 0;
    m_bResuelto = 0;
    m_nombresZonasAliado.clear();
    m_zonasAliado.clear();
    m_zonasHuida.clear();
    m_tabla.clear();
    m_nombreAliado.clear();
    m_aliado.Set(nullptr);
}

// Everything is built in locals and moved into the members after the last check, so each failing
// return leaves the scheme as Free left it.
int32_t CEsquemaHuida::Load(const CNodoEtiqueta* nodo) {
    Free();
    if (!nodo) return 1;
    const CNodoEtiqueta* aliado = nodo->GetHijo("ALIADO_DEL_QUE_HUIMOS");
    const CNodoEtiqueta* zonasAliado = nodo->GetHijo("ZONAS_INTENDENCIA_ALIADO");
    const CNodoEtiqueta* zonasHuida = nodo->GetHijo("ZONAS_HUIDA_BICHO");
    const CNodoEtiqueta* tabla = nodo->GetHijo("TABLA_ACCIONES");
    // The ally key is not required: without it the scheme still loads, m_aliado stays null and
    // FindZonaAliado answers -1.
    if (!zonasAliado || !zonasHuida || !tabla) return 1;
    const int32_t na = zonasAliado->GetNumItems(), nh = zonasHuida->GetNumItems();
    if (na > MAX_ZONAS || nh > MAX_ZONAS) return 1;
    std::vector<std::string> nombresAliado;
    for (int32_t i = 0; i < na; ++i)
        nombresAliado.push_back(Nombre31(zonasAliado->GetItem(i)));
    std::vector<CZonaHuida> huida(size_t(nh < 0 ? 0 : nh));
    for (int32_t h = 0; h < nh; ++h) {
        const CNodoEtiqueta* lista = zonasHuida->GetItem(h);
        const int32_t n = lista ? lista->GetNumItems() : 0;
        // One flee zone without positions refuses the whole scheme, so a loaded flee zone has at
        // least one name.
        if (n <= 0 || n > MAX_POSICIONES) return 1;
        for (int32_t k = 0; k < n; ++k)
            huida[size_t(h)].nombres.push_back(Nombre31(lista->GetItem(k)));
    }
    // One cell for each pair of zones: 3 ally zones and 2 flee zones need exactly 6 items.
    if (tabla->GetNumItems() != na * nh) return 1;
    std::vector<std::vector<CAccion>> filas(size_t(na < 0 ? 0 : na),
                                            std::vector<CAccion>(size_t(nh < 0 ? 0 : nh)));
    for (int32_t h = 0; h < nh; ++h)
        for (int32_t a = 0; a < na; ++a) {
            // The script lists the cells flee zone by flee zone, while the table in memory is
            // indexed by ally zone first. With na = 3, item 5 is h = 1, a = 2 and lands in
            // filas[2][1].
            const CNodoEtiqueta* celda = tabla->GetItem(h * na + a);
            CAccion& acc = filas[size_t(a)][size_t(h)];
            // A skipped cell keeps the CAccion defaults, ACC_NADA and no destination. The keys
            // below are tried in order and the first one present decides the cell.
            if (!celda || celda->GetHijo("IND")) continue;
            if (const CNodoEtiqueta* ap = celda->GetHijo("AP")) {
                acc.nombre = Nombre31(ap);
                if (!acc.nombre.empty()) acc.tipo = ACC_POSICION;
            } else if (const CNodoEtiqueta* apx = celda->GetHijo("APX")) {
                const int32_t n = apx->GetNumItems();
                if (n > MAX_POSICIONES) return 1;
                for (int32_t k = 0; k < n; ++k) {
                    // Only a position of this cell's own flee zone is kept.
                    std::string nombre = Nombre31(apx->GetItem(k));
                    bool propia = false;
                    for (const std::string& p : huida[size_t(h)].nombres)
                        propia = propia || strcasecmp(p.c_str(), nombre.c_str()) == 0;
                    // A name from outside the zone leaves an empty entry instead of being dropped,
                    // so the list keeps its length and order. Resolve turns that entry into a null
                    // position, which users of the list must expect.
                    acc.nombres.push_back(propia ? nombre : std::string());
                }
                if (n > 0) acc.tipo = ACC_POSICIONES;
            } else if (const CNodoEtiqueta* huir = celda->GetHijo("HUIR")) {
                acc.tipo = ACC_HUIR;
                // The script counts flee zones from 1 and the table from 0: HUIR 2 is stored as
                // index 1.
                acc.zonaDestino = huir->ToInt() - 1;
                // A flee zone the scheme lacks leaves the cell idle rather than pointing outside it.
                if (acc.zonaDestino < 0 || acc.zonaDestino >= nh) {
                    acc.tipo = ACC_NADA;
                    acc.zonaDestino = -1;
                }
            } else if (celda->GetHijo("ALTERNAR")) {
                acc.tipo = ACC_ALTERNAR;
            }
        }
    m_numZonasAliado = na;
    m_numZonasHuida = nh;
    const int32_t inicio = nodo->GetInt("ZONA_HUIDA_INICIO", 0);
    // Counted from 1 as well. With 3 flee zones, 3 gives index 2, while 4 or a missing key falls
    // back to index 0.
    m_zonaInicial = inicio >= 1 && inicio <= nh ? inicio - 1 : 0;
    m_nombresZonasAliado = std::move(nombresAliado);
    m_zonasHuida = std::move(huida);
    m_tabla = std::move(filas);
    m_nombreAliado = Nombre31(aliado);
    if (!aliado) m_nombreAliado.clear();
    return 0;
}

void CEsquemaHuida::Resolve() {
    if (!IsCargado() || m_bResuelto) return;
    CMundo* mundo = GetMundo();
    // Leaves before the flag is set, so a call made without a world can be repeated later.
    if (!mundo) return;
    m_bResuelto = 1;
    m_aliado.Set(m_nombreAliado.empty() ? nullptr : mundo->FindBicho(m_nombreAliado.c_str()));
    m_nombreAliado.clear();
    // An entry stays -1 when there are no map zones to search, and FindZonaAliado passes over
    // negative entries.
    m_zonasAliado.assign(m_nombresZonasAliado.size(), -1);
    for (size_t i = 0; i < m_nombresZonasAliado.size(); ++i)
        if (ZonasMapa()) m_zonasAliado[i] = ZonasMapa()->FindZona(m_nombresZonasAliado[i].c_str());
    m_nombresZonasAliado.clear();
    for (CZonaHuida& z : m_zonasHuida) {
        z.posiciones.clear();
        for (const std::string& n : z.nombres)
            z.posiciones.push_back(BuscaPosicionEstrategica(n.c_str()));
    }
    for (std::vector<CAccion>& fila : m_tabla)
        for (CAccion& a : fila) {
            // The cell's names are dropped once turned into pointers; posiciones keeps the order
            // of nombres, nulls included.
            if (a.tipo == ACC_POSICION) a.posicion = BuscaPosicionEstrategica(a.nombre.c_str());
            a.nombre.clear();
            for (const std::string& n : a.nombres)
                a.posiciones.push_back(n.empty() ? nullptr : BuscaPosicionEstrategica(n.c_str()));
            a.nombres.clear();
        }
}

// The result is an index into the ally zones, usable as the first argument of GetAccion, not the
// map zone's own number. With m_zonasAliado = {-1, 7, 4} and the ally in map zone 4, it returns 2.
int32_t CEsquemaHuida::FindZonaAliado() const {
    CBicho* aliado = m_aliado.Get();
    if (!aliado || !ZonasMapa()) return -1;
    for (int32_t i = 0; i < int32_t(m_zonasAliado.size()); ++i)
        if (m_zonasAliado[size_t(i)] >= 0 && ZonasMapa()->IsBichoEnZona(aliado, m_zonasAliado[size_t(i)]))
            return i;
    return -1;
}

// One body writes and reads, so the order of the calls is the record's format. Reading fills the
// members as it goes and relies on falla to empty them if a later value is bad.
int32_t CEsquemaHuida::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Free();
    auto falla = [this] {
        Free();
        return 1;
    };
    int32_t na = m_numZonasAliado, nh = m_numZonasHuida;
    if (SerializeI32(bEscribe, &na, flujo) || SerializeI32(bEscribe, &nh, flujo)) return falla();
    // The counts are checked before any vector is sized from them. An unloaded scheme's -1 is
    // refused here too.
    if (!bEscribe && (na < 0 || nh < 0 || na > MAX_ZONAS || nh > MAX_ZONAS)) return falla();
    int32_t hay = m_zonasAliado.empty() ? 0 : 1;
    if (SerializeI32(bEscribe, &hay, flujo)) return falla();
    if (!bEscribe) m_zonasAliado.assign(hay ? size_t(na) : 0, -1);
    for (int32_t& z : m_zonasAliado)
        if (SerializeI32(bEscribe, &z, flujo)) return falla();
    hay = m_zonasHuida.empty() ? 0 : 1;
    if (SerializeI32(bEscribe, &hay, flujo)) return falla();
    if (!bEscribe) m_zonasHuida.assign(hay ? size_t(nh) : 0, CZonaHuida());
    for (CZonaHuida& z : m_zonasHuida) {
        int32_t n = int32_t(z.posiciones.size());
        if (SerializeI32(bEscribe, &n, flujo) || n < 0 || n > MAX_POSICIONES) return falla();
        if (!bEscribe) z.posiciones.assign(size_t(n), nullptr);
        for (CPosicionEstrategica*& p : z.posiciones)
            if (SerializePosicionNombre(bEscribe, &p, flujo)) return falla();
    }
    if (SerializeRefBichoReferencia(bEscribe, &m_aliado, flujo)) return falla();
    if (!bEscribe) m_tabla.assign(size_t(na), std::vector<CAccion>(size_t(nh)));
    for (std::vector<CAccion>& fila : m_tabla)
        for (CAccion& a : fila) {
            int32_t n = int32_t(a.posiciones.size());
            // The count n is tested before it sizes the list below. The type test relies on
            // ACC_POSICION being the lowest code and ACC_NADA the highest; the destination is
            // checked for ACC_HUIR alone, as other cells carry -1.
            if (SerializeI32(bEscribe, &a.tipo, flujo) || SerializeI32(bEscribe, &a.zonaDestino, flujo) ||
                SerializePosicionNombre(bEscribe, &a.posicion, flujo) || SerializeI32(bEscribe, &n, flujo) ||
                n < 0 || n > MAX_POSICIONES || a.tipo < ACC_POSICION || a.tipo > ACC_NADA ||
                (a.tipo == ACC_HUIR && (a.zonaDestino < 0 || a.zonaDestino >= nh)))
                return falla();
            if (!bEscribe) a.posiciones.assign(size_t(n), nullptr);
            for (CPosicionEstrategica*& p : a.posiciones)
                if (SerializePosicionNombre(bEscribe, &p, flujo)) return falla();
        }
    m_numZonasAliado = na;
    m_numZonasHuida = nh;
    // A record holds resolved zones and positions, not the pending names. Without this flag a
    // later Resolve would rebuild the lists from empty names and lose what was read.
    m_bResuelto = 1;
    return 0;
}
