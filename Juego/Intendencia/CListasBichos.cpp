// Named unit lists: reading, resolving names into units, and the members' queries.
#include "Juego/Intendencia/CListasBichos.h"

#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Intendencia/ServiciosGuion.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>

namespace {

// Keeps groups of units under a name and answers questions about their members. Init reads the
// groups as names alone; Start turns the names into unit references through the world, and the
// queries read those references. A save keeps the names and not the references, so after reading
// one, Restore has to look the units up again before a query can find them. The table holds the
// groups by index and passes Start, Restore and deaths on to the valid ones only.
constexpr uint32_t kCondicionMarca = 1u << 27;
constexpr uint32_t kEstadoNoActivo = 1u << 22;

// Out of play is either of the two inactive bits or not being alive. It reads through the pointer,
// so the callers rule out null first.
bool Inactivo(const CBicho* b) {
    return (b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) != 0 || !b->EstaVivo();
}

bool Marcado(const CBicho* b) {
    return (b->GetFlags(12) & kCondicionMarca) != 0;
}

bool Sostenido(const CBicho* b, const CBicho* contenedor) {
    return servicios_guion::IsSostenidoPor(b, contenedor);
}

} // namespace

// Also goes back to unresolved, so that a request for the special group made afterwards waits for
// Start.
void CListaBichos::Reset() {
    m_entradas.clear();
    numMiembros = 0;
    resuelta = pendienteAlemanes = false;
    inicializada = true;
}

// Each item takes an entry and counts in numMiembros, even a null one, whose name stays empty. The
// references are left for Start.
void CListaBichos::LoadNombres(const CNodoEtiqueta* nodo) {
    Reset();
    for (int i = 0; nodo && i < nodo->GetNumItems(); ++i) {
        char nombre[256] = {};
        if (const CNodoEtiqueta* item = nodo->GetItem(i)) item->ToCadena(nombre, sizeof(nombre));
        m_entradas.emplace_back();
        CopiaNombre(m_entradas.back().nombreBicho, 32, nombre);
        ++numMiembros;
    }
}

// Works in two steps. Before Start it only notes the request; Start sets resuelta and calls it
// again, and then the soldiers and patrollers of side 2 that the world holds at that moment are
// appended. Units created later are not added by that call.
void CListaBichos::AddTodosLosAlemanes() {
    if (!resuelta) {
        pendienteAlemanes = true;
        return;
    }
    CMundo* mundo = ::GetMundo();
    if (!mundo) return;
    const CLista<CBicho*>& bichos = mundo->GetBichos().GetElementos();
    // The list is circular: the walk starts after the head node and ends on coming back to it, so
    // an empty list gives no step.
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || b->GetBando() != 2) continue;
        if (b->GetTipoObjeto() != TPB_SOLDADO && b->GetTipoObjeto() != TPB_PATRULLERO) continue;
        m_entradas.emplace_back();
        CopiaNombre(m_entradas.back().nombreBicho, 32, b->GetNombre());
        m_entradas.back().bicho.Set(b);
        ++numMiembros;
    }
}

// Replaces whatever each entry pointed at. With no world the references become null but the names
// stay, so it can be run again.
void CListaBichos::Resuelve() {
    CMundo* mundo = ::GetMundo();
    for (CEntradaListaBichos& e : m_entradas)
        e.bicho.Set(mundo ? mundo->FindBicho(e.nombreBicho) : nullptr);
}

void CListaBichos::Start() {
    // Has to be set before the call below, which would otherwise just note the request again and
    // add nobody.
    resuelta = true;
    if (pendienteAlemanes) {
        AddTodosLosAlemanes();
        // Cleared so that a second Start does not append the same units again.
        pendienteAlemanes = false;
    }
    Resuelve();
}

void CListaBichos::Restore() {
    Resuelve();
}

// Lowers the count only. The entry stays in the list, so queries that want the living test each
// member's state.
void CListaBichos::OnMuerte(const CBicho* bicho) {
    if (bicho && Contiene(bicho)) --numMiembros;
}

// Counts from the units' present state, not from numMiembros. Of five entries, one unresolved, one
// dead and one marked, it gives 3 without soloActivos and 2 with it.
int32_t CListaBichos::CuentaVivos(bool soloActivos) const {
    int32_t n = 0;
    for (const CEntradaListaBichos& e : m_entradas) {
        const CBicho* b = e.bicho.Get();
        if (!b || Inactivo(b)) continue;
        if (soloActivos && ((b->GetFlags(11) & kEstadoNoActivo) || Marcado(b))) continue;
        ++n;
    }
    return n;
}

bool CListaBichos::EnZona(const CGestorZonasMapa& zonas, int32_t zona, bool soloVivos, bool todos,
                          bool sinMarca) const {
    for (const CEntradaListaBichos& e : m_entradas) {
        const CBicho* b = e.bicho.Get();
        if (todos) {
            // An unresolved member is skipped only with soloVivos; otherwise it reaches the zone
            // test below and makes the answer false.
            if (soloVivos && (!b || Inactivo(b))) continue;
            if (sinMarca && b && Marcado(b)) continue;
            if (!b || !zonas.IsBichoEnZona(b, zona)) return false;
        } else if (b && zonas.IsBichoEnZona(b, zona) && !(soloVivos && Inactivo(b)) &&
                   !(sinMarca && Marcado(b))) {
            return true;
        }
    }
    return todos;
}

bool CListaBichos::TodosEnZona(const CGestorZonasMapa& z, int32_t zona, bool soloVivos) const {
    return EnZona(z, zona, soloVivos, true, false);
}
bool CListaBichos::TodosEnZonaSinMarca(const CGestorZonasMapa& z, int32_t zona, bool soloVivos) const {
    return EnZona(z, zona, soloVivos, true, true);
}
bool CListaBichos::AlgunoEnZona(const CGestorZonasMapa& z, int32_t zona, bool soloVivos) const {
    return EnZona(z, zona, soloVivos, false, false);
}
bool CListaBichos::AlgunoEnZonaSinMarca(const CGestorZonasMapa& z, int32_t zona, bool soloVivos) const {
    return EnZona(z, zona, soloVivos, false, true);
}

bool CListaBichos::Contiene(const CBicho* bicho) const {
    for (const CEntradaListaBichos& e : m_entradas)
        if (bicho && e.bicho.Get() == bicho) return true;
    return false;
}

bool CListaBichos::ContieneContenedorDe(const CBicho* bicho) const {
    if (!bicho) return false;
    for (const CEntradaListaBichos& e : m_entradas)
        if (e.bicho.Get() && Sostenido(bicho, e.bicho.Get())) return true;
    return false;
}

bool CListaBichos::ContenidosEn(const CListaBichos& otra, bool todos) const {
    return ContenidosEnTrasMeter(otra, nullptr, nullptr, todos);
}

bool CListaBichos::ContenidosEnTrasMeter(const CListaBichos& otra, const CBicho* objeto,
                                         const CBicho* contenedor, bool todos) const {
    for (const CEntradaListaBichos& e : otra.m_entradas) {
        const CBicho* b = e.bicho.Get();
        const bool dentro = (objeto && b == objeto && Contiene(contenedor)) || ContieneContenedorDe(b);
        if (todos && !dentro) return false;
        if (!todos && dentro) return true;
    }
    return todos;
}

bool CListaBichos::TienenItemDeTipo(int32_t tipo, bool todos) const {
    for (const CEntradaListaBichos& e : m_entradas) {
        const bool tiene = e.bicho.Get() && e.bicho.Get()->TieneItemDeTipo(tipo);
        if (todos && !tiene) return false;
        if (!todos && tiene) return true;
    }
    return todos;
}

bool CListaBichos::EnBicho(const CBicho* contenedor, bool todos) const {
    return EnBichoOSonEl(contenedor, nullptr, todos);
}

// objeto, when given, counts as inside without asking who holds it; the other members must be held
// by contenedor.
bool CListaBichos::EnBichoOSonEl(const CBicho* contenedor, const CBicho* objeto, bool todos) const {
    for (const CEntradaListaBichos& e : m_entradas) {
        const CBicho* b = e.bicho.Get();
        const bool dentro = b && ((objeto && b == objeto) || Sostenido(b, contenedor));
        if (todos && !dentro) return false;
        if (!todos && dentro) return true;
    }
    return todos;
}

// When reading, the entries are rebuilt with empty references for Restore to fill. If reading the
// count failed, the list is left empty instead of being sized from n.
void CListaBichos::Serialize(CCursorGrabacion& c) {
    int32_t n = int32_t(m_entradas.size());
    c.Cuenta(n);
    if (!c.Escribe()) m_entradas = std::vector<CEntradaListaBichos>(c.Fallo() ? 0 : size_t(n));
    for (CEntradaListaBichos& e : m_entradas)
        c.Nombre(e.nombreBicho, 32);
}

// Returns 0 in every case. A bad item keeps its place as an invalid list, so an index is still the
// item's position in the section.
int32_t CListasBichos::Init(const CNodoEtiqueta* nodo) {
    Free();
    for (int i = 0; nodo && i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = nodo->GetItem(i);
        m_listas.emplace_back();
        CListaNombrada& l = m_listas.back();
        char nombre[201] = {};
        if (item) item->GetCadena("NOMBRE", nombre, sizeof(nombre), "");
        // A null item leaves the name empty and stops here too, so the lines below can use item
        // without a test.
        if (!nombre[0]) continue;
        l.nombre = nombre;
        if (const CNodoEtiqueta* bichos = item->GetHijo("BICHOS")) {
            l.lista.LoadNombres(bichos);
            l.valida = true;
        } else if (item->GetHijo("ESPECIAL")) {
            char especial[32];
            item->GetCadena("ESPECIAL", especial, sizeof(especial), "");
            if (MismoNombre(especial, "TODOS_LOS_ALEMANES")) {
                l.lista.Reset();
                // Reset has just cleared resuelta, so no unit is added yet: the request waits for
                // Start.
                l.lista.AddTodosLosAlemanes();
                l.valida = true;
            }
        }
        if (!l.valida) {
            TrazaGuion("WAR: LISTAS_BICHOS: la lista \"%s\" no dice sus miembros", nombre);
            l.nombre.clear();
            l.lista = CListaBichos();
        }
    }
    m_inicializada = true;
    return 0;
}

void CListasBichos::Free() {
    m_listas.clear();
    m_inicializada = false;
}

void CListasBichos::Start() {
    for (CListaNombrada& l : m_listas)
        if (l.valida) l.lista.Start();
}

void CListasBichos::Restore() {
    for (CListaNombrada& l : m_listas)
        if (l.valida) l.lista.Restore();
}

void CListasBichos::OnMuerte(const CBicho* bicho) {
    for (CListaNombrada& l : m_listas)
        if (l.valida) l.lista.OnMuerte(bicho);
}

// The pointer goes into the vector, so it must not be kept across Init, Free or the reading of a
// save.
const CListaBichos* CListasBichos::GetLista(int32_t i) const {
    if (!m_inicializada || i < 0 || size_t(i) >= m_listas.size() || !m_listas[size_t(i)].valida)
        return nullptr;
    return &m_listas[size_t(i)].lista;
}

CListaBichos* CListasBichos::GetLista(int32_t i) {
    return const_cast<CListaBichos*>(static_cast<const CListasBichos*>(this)->GetLista(i));
}

int32_t CListasBichos::FindLista(const char* nombre) const {
    if (!m_inicializada || !nombre) return -1;
    for (size_t i = 0; i < m_listas.size(); ++i)
        if (m_listas[i].valida && m_listas[i].nombre == nombre) return int32_t(i);
    return -1;
}

// The order of the fields and the padding are the saved format, the same in both directions.
// numMiembros travels apart from the entries because deaths lower it: a list of five units that
// lost two saves 3 beside its five names.
int32_t CListasBichos::Serialize(CCursorGrabacion& c) {
    int32_t n = int32_t(m_listas.size());
    c.Bool(m_inicializada);
    c.Relleno(3);
    c.Cuenta(n);
    const bool hay = c.Presencia(!m_listas.empty());
    if (!c.Escribe()) m_listas = std::vector<CListaNombrada>(hay ? size_t(n) : 0);
    for (CListaNombrada& l : m_listas) {
        c.Bool(l.lista.inicializada);
        c.Relleno(3);
        c.I32(l.lista.numMiembros);
        l.lista.Serialize(c);
        c.Bool(l.lista.resuelta);
        c.Relleno(3);
        // Saved as a 32-bit number, so the flag passes through a local and is set back from it;
        // when writing, that leaves it unchanged.
        int32_t pendiente = l.lista.pendienteAlemanes ? 1 : 0;
        c.I32(pendiente);
        l.lista.pendienteAlemanes = pendiente != 0;
        // valida has no field of its own in the save: the presence flag of the name carries it.
        bool tieneNombre = l.valida;
        c.Texto(l.nombre, &tieneNombre);
        l.valida = tieneNombre;
    }
    return c.Resultado();
}
