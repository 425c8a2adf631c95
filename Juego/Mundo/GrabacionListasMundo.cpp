// Saved forms of the world's object lists. Every reader reads the whole group into new storage and
// only then puts it in the world, so a failed read leaves the group as it was and leaks nothing.
#include "Juego/Mundo/GrabacionListasMundo.h"

#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Posiciones/ListaPropia.h"
#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Efectos/CEfectosMundo.h"

#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// A count read from a save: refused (with a trace) when negative or above the limit.
int32_t SerializeCuenta(int32_t bEscribe, int32_t* n, int32_t maximo, const char* que,
                        CFlujoGrabacion* flujo) {
    // The range check runs only on reading; a count being written goes out as given. With a limit
    // of 10, a stored 10 passes, while 11 or -1 is refused with the bad value already in *n, so
    // callers must test the result before sizing anything from it.
    if (SerializeI32(bEscribe, n, flujo) != 0) return 1;
    if (!bEscribe && (*n < 0 || *n > maximo)) {
        plat::Traza("partida: %d elementos de %s", *n, que);
        return 1;
    }
    return 0;
}

// A presence word: 1 or 0 written; on reading 0 is absent and anything else present.
int32_t SerializePresente(int32_t bEscribe, bool* presente, CFlujoGrabacion* flujo) {
    // The flag is read here even when loading, so callers must give it a value first. After a
    // successful read it is normalised: a stored 7 comes back as true.
    int32_t v = *presente ? 1 : 0;
    if (SerializeI32(bEscribe, &v, flujo) != 0) return 1;
    *presente = v != 0;
    return 0;
}

// The low half goes first, then the high half: a value of 2^32 + 5 is stored as 5 and then 1. On
// writing, the value is put together again from the same halves, so *v does not change.
int32_t SerializeU64(int32_t bEscribe, uint64_t* v, CFlujoGrabacion* flujo) {
    uint32_t partes[2] = {uint32_t(*v), uint32_t(*v >> 32)};
    if (SerializeU32(bEscribe, &partes[0], flujo) != 0 || SerializeU32(bEscribe, &partes[1], flujo) != 0)
        return 1;
    *v = uint64_t(partes[0]) | uint64_t(partes[1]) << 32;
    return 0;
}

// Three floats, then the sector reference. Reading goes straight into *p, so a failure after the
// floats leaves it half filled; the callers here pass a local or a copy, never the world's own
// position.
int32_t SerializePosicion(int32_t bEscribe, CPosicionMundo* p, CFlujoGrabacion* flujo) {
    if (SerializeF32s(bEscribe, p->pos, 3, flujo) != 0) return 1;
    return SerializeRefEnte(bEscribe, &p->sector, flujo);
}

// Copies the items by walking the ring from the node after the head until the head comes round
// again; a head linked to itself gives an empty vector. The writers use the copy because the count
// has to be saved before the first item. For a list of pointers only the pointers are copied, so
// ownership stays where it was.
template <class T> std::vector<T> AVector(const CLista<T>& l) {
    std::vector<T> v;
    for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig)
        v.push_back(static_cast<const CNodoLista<T>*>(n)->m_item);
    return v;
}

// A list of units as a count and references; reading refuses an empty reference and replaces the
// list only when every reference was read and every node could be had.
int32_t SerializeListaUnidades(int32_t bEscribe, CLista<CBicho*>& lista, const char* que,
                               CFlujoGrabacion* flujo) {
    // On reading the vector is empty, so n starts at 0 and is then overwritten by the saved count.
    std::vector<CBicho*> v = bEscribe ? AVector(lista) : std::vector<CBicho*>{};
    int32_t n = int32_t(v.size());
    if (SerializeCuenta(bEscribe, &n, CListasMundo::MAX_ELEMENTOS, que, flujo) != 0) return 1;
    if (bEscribe) {
        for (CBicho*& b : v)
            if (SerializeRefBicho(1, &b, flujo) != 0) return 1;
        return 0;
    }
    // Units are collected here first. A reference that fails or is null at position 3 of 5 returns
    // with the caller's list still untouched.
    CLista<CBicho*> nueva;
    for (int32_t i = 0; i < n; i++) {
        CBicho* b = nullptr;
        if (SerializeRefBicho(0, &b, flujo) != 0 || !b || !nueva.Add(b)) return 1;
    }
    lista.Clear();
    CBicho* b = nullptr;
    while (nueva.PopPrimero(&b))
        lista.Add(b);
    return 0;
}

// A group of objects this world does not hold yet: written as an empty count (or absent), and a
// saved game that carries some is refused rather than half read.
int32_t SerializeGrupoVacio(int32_t bEscribe, const char* que, CFlujoGrabacion* flujo) {
    // n stays 0 on writing, so a save written here passes its own check on loading. Any other
    // value, negative ones included, is refused: the records behind it would not be consumed, and
    // everything read afterwards would start at the wrong place.
    int32_t n = 0;
    if (SerializeI32(bEscribe, &n, flujo) != 0) return 1;
    if (!bEscribe && n != 0) {
        plat::Traza("partida: %s no se pueden restaurar (%d)", que, n);
        return 1;
    }
    return 0;
}

} // namespace

// The filter index and its three colour bytes pass through locals and are stored together. The
// colour is read before the index is checked, but an index outside 0 to NUM_FILTROS - 1 returns
// before either is stored, so the old filter keeps its old colour.
int32_t SerializeFiltroVisual(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CListasMundo& l = mundo.GetListasMundo();
    int32_t filtro = l.filtroVisual;
    uint8_t color[3] = {l.colorFiltro[0], l.colorFiltro[1], l.colorFiltro[2]};
    if (SerializeI32(bEscribe, &filtro, flujo) != 0) return 1;
    for (uint8_t& c : color)
        if (SerializeU8(bEscribe, &c, flujo) != 0) return 1;
    if (bEscribe) return 0;
    if (filtro < 0 || filtro >= CListasMundo::NUM_FILTROS) {
        plat::Traza("partida: filtro visual %d", filtro);
        return 1;
    }
    l.filtroVisual = filtro;
    for (int i = 0; i < 3; i++)
        l.colorFiltro[i] = color[i];
    return 0;
}

// The world is not used: SerializeFachadasMundo needs only the direction and the stream. The
// signature matches that of the group functions around it.
int32_t SerializeFachadas(CMundo& /*mundo*/, int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeFachadasMundo(bEscribe, flujo);
}

// Works on the map returned by GetMapaMundo(), not on anything reached through the world passed
// in.
int32_t SerializeAreas(CMundo& /*mundo*/, int32_t bEscribe, CFlujoGrabacion* flujo) {
    return GetMapaMundo().SerializeAreas(bEscribe, flujo);
}

namespace {

// One dummy's world record: initialised byte (0 ends it); flags and angle (8 bytes); its world
// position; its owner; angle offset, selection kind and the two further words (16 bytes); a byte
// with the visible request (bit 0) and the enabled byte (bit 1); the collision volume's class name
// (this body carries none); then the body's own part.
int32_t SerializeRegistroDummy(int32_t bEscribe, CDummy& d, CFlujoGrabacion* flujo) {
    // Read into a local, so a byte above 1 is refused before it reaches the dummy.
    uint8_t ini = d.inicializado;
    if (SerializeU8(bEscribe, &ini, flujo) != 0) return 1;
    if (!bEscribe && ini > 1) return 1;
    d.inicializado = ini;
    // An uninitialised dummy is this single byte and counts as success. It therefore skips the
    // owner check further down, which is why SerializeDummies has to allow for a null owner.
    if (!ini) return 0;
    // Position, turn and the packed state travel through locals, while flags, angle, owner,
    // selection kind and the two words are read directly into d. A failed read can leave d partly
    // filled, so the caller must discard it, as SerializeDummies does.
    CPosicionMundo p;
    for (int i = 0; i < 3; i++)
        p.pos[i] = d.pos[i];
    p.sector = d.sector;
    uint32_t giro = d.giro;
    // Visible request and enabled both set give 3; enabled alone gives 2, which the reading side
    // splits back into request 0 and enabled 1. A byte above 3 is therefore no valid state.
    uint8_t estado = uint8_t((d.peticionVisible ? 1 : 0) | (d.activo ? 2 : 0));
    char clase[256] = {};
    // The order of these terms is the order of the record, and the first failure ends the chain.
    // Moving, adding or dropping a term changes the saved format.
    if (SerializeU32(bEscribe, &d.flags, flujo) != 0 || SerializeU32(bEscribe, &d.angulo, flujo) != 0 ||
        SerializePosicion(bEscribe, &p, flujo) != 0 || SerializeRefBicho(bEscribe, &d.bicho, flujo) != 0 ||
        SerializeU32(bEscribe, &giro, flujo) != 0 || SerializeI32(bEscribe, &d.tipoSeleccion, flujo) != 0 ||
        SerializeI32(bEscribe, &d.palabras[0], flujo) != 0 ||
        SerializeI32(bEscribe, &d.palabras[1], flujo) != 0 || SerializeU8(bEscribe, &estado, flujo) != 0 ||
        SerializeCadena(bEscribe, clase, sizeof clase, flujo) != 0)
        return 1;
    // Checked only on reading, before the place is stored and before the body's own part is read.
    // An initialised dummy needs an owner, an empty class name, flags within the low seven bits
    // and a selection kind between SELECCION_NINGUNA and SELECCION_CILINDRO.
    if (!bEscribe &&
        (clase[0] || estado > 3 || d.flags > 0x7F || d.tipoSeleccion < CDummy::SELECCION_NINGUNA ||
         d.tipoSeleccion > CDummy::SELECCION_CILINDRO || !d.bicho))
        return 1;
    // The place comes first: the body's own part makes its selection shape there.
    if (!bEscribe) {
        for (int i = 0; i < 3; i++)
            d.pos[i] = p.pos[i];
        d.sector = p.sector;
        d.giro = giro;
        d.peticionVisible = estado & 1;
        d.activo = (estado >> 1) & 1;
    }
    // Whatever non-zero value the body's own part returns is reduced to 1, the one failure code
    // used here.
    return d.Serialize(bEscribe, flujo) != 0 ? 1 : 0;
}

} // namespace

// Saves the dummies, or reads them and adds them to those the list already holds; nothing is
// removed here. Loading also sets each owner's m_pDummy, which SerializeDummiesVisibles follows to
// find a body, so this group has to be restored before that one.
int32_t SerializeDummies(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CListasMundo& l = mundo.GetListasMundo();
    if (bEscribe) {
        // Queued changes are applied before the list is copied, so the count and the records both
        // describe the list after them.
        l.dummies.Aplica();
        std::vector<CDummy*> v = AVector(l.dummies.GetElementos());
        int32_t n = int32_t(v.size());
        if (SerializeI32(1, &n, flujo) != 0) return 1;
        for (CDummy* d : v)
            if (SerializeRegistroDummy(1, *d, flujo) != 0) return 1;
        return 0;
    }
    int32_t n = 0;
    if (SerializeCuenta(0, &n, CListasMundo::MAX_ELEMENTOS, "dummies", flujo) != 0) return 1;
    // The unique_ptrs own the new dummies until all checks have passed, so every early return
    // frees those read so far. No owner has been linked to one of them yet.
    std::vector<std::unique_ptr<CDummy>> leidos;
    for (int32_t i = 0; i < n; i++) {
        auto d = std::make_unique<CDummy>();
        if (SerializeRegistroDummy(0, *d, flujo) != 0) return 1;
        // Each owner has one body, and an owner that already has one keeps it.
        if (d->bicho && d->bicho->m_pDummy) return 1;
        // m_pDummy is not set until the second loop, so the test above cannot notice two records
        // in this same save that name one owner; comparing with the earlier records does. Dummies
        // without an owner never clash.
        for (const auto& otro : leidos)
            if (d->bicho && otro->bicho == d->bicho) return 1;
        leidos.push_back(std::move(d));
    }
    // No check follows from here on. Each dummy leaves its unique_ptr, is linked from its owner
    // and is queued for the list.
    for (auto& d : leidos) {
        CDummy* p = d.release();
        if (p->bicho) p->bicho->m_pDummy = p;
        l.dummies.EncolaAlta(p);
        // Membership of the second list is not saved: it is rebuilt from the flag restored with
        // the dummy.
        if (p->HasFlag(CDummy::FL_DUMMY_EN_MUNDO)) l.dummiesEnMundo.EncolaAlta(p);
    }
    // The additions above are only queued, so both lists must be applied before the function
    // returns.
    l.dummies.Aplica();
    l.dummiesEnMundo.Aplica();
    return 0;
}

// Each impact is its kind word followed by its own record. Two impacts are saved as the count 2,
// then 0 and a record, then 0 and a record.
int32_t SerializeImpactos(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CListasMundo& l = mundo.GetListasMundo();
    // The kind word that precedes each impact: there is one kind of impact.
    constexpr int32_t TIPO_IMPACTO = 0;
    if (bEscribe) {
        std::vector<CImpactoBala*> v = AVector(l.impactos);
        int32_t n = int32_t(v.size());
        if (SerializeI32(1, &n, flujo) != 0) return 1;
        for (CImpactoBala* i : v) {
            int32_t tipo = TIPO_IMPACTO;
            if (SerializeI32(1, &tipo, flujo) != 0 || i->Serialize(1, flujo) != 0) return 1;
        }
        return 0;
    }
    int32_t n = 0;
    if (SerializeCuenta(0, &n, CListasMundo::MAX_ELEMENTOS, "impactos", flujo) != 0) return 1;
    std::vector<std::unique_ptr<CImpactoBala>> leidos;
    for (int32_t k = 0; k < n; k++) {
        int32_t tipo = 0;
        auto i = std::make_unique<CImpactoBala>();
        if (SerializeI32(0, &tipo, flujo) != 0 || i->Serialize(0, flujo) != 0) return 1;
        leidos.push_back(std::move(i));
    }
    // The list owns its impacts, so the old ones are deleted and not just unlinked. This waits
    // until every new impact has been read, because there is no way back after it.
    CImpactoBala* viejo = nullptr;
    while (l.impactos.PopPrimero(&viejo))
        delete viejo;
    // An impact is released only once the list has taken it. If Add fails, the unique_ptr still
    // owns the impact and deletes it at the end.
    for (auto& i : leidos)
        if (l.impactos.Add(i.get())) i.release();
    return 0;
}

// An outer count of scenarios, then for each scenario a list with its own count. Two scenarios
// holding one unit and none are saved as 2, 1, the reference, 0.
int32_t SerializeObjetosEscenario(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    int32_t n = mundo.GetNumEscenariosObjetos();
    if (SerializeCuenta(bEscribe, &n, CMundo::MAX_ESCENARIOS, "listas de puertas", flujo) != 0) return 1;
    if (bEscribe) {
        for (int32_t i = 0; i < n; i++)
            if (SerializeListaUnidades(1, *mundo.GetObjetosEscenario(i), "puertas", flujo) != 0) return 1;
        return 0;
    }
    // With no scenarios nothing is allocated and the pointer stays null, which is valid; the next
    // test therefore treats null as a failure only when n is not zero.
    std::unique_ptr<CLista<CBicho*>[]> listas(n ? new (std::nothrow) CLista<CBicho*>[size_t(n)] : nullptr);
    if (n && !listas) return 1;
    for (int32_t i = 0; i < n; i++)
        if (SerializeListaUnidades(0, listas[size_t(i)], "puertas", flujo) != 0) return 1;
    // The array is given up to the world together with its length. With n at 0 the world receives
    // a null array.
    mundo.SetObjetosPorEscenario(listas.release(), n);
    return 0;
}

// The count is followed by a presence word that must agree with it: a count of 3 marked absent, or
// a count of 0 marked present, is refused.
int32_t SerializePuntosSalida(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CListasMundo& l = mundo.GetListasMundo();
    int32_t n = int32_t(l.puntosSalida.size());
    bool presente = n > 0;
    if (SerializeCuenta(bEscribe, &n, CListasMundo::MAX_ELEMENTOS, "puntos de salida", flujo) != 0 ||
        SerializePresente(bEscribe, &presente, flujo) != 0)
        return 1;
    if (!bEscribe && presente != (n > 0)) return 1;
    // The vector is sized only after SerializeCuenta has accepted n, so a negative count never
    // reaches the conversion to size_t. On writing, a copy of the world's points is serialised.
    std::vector<CPosicionMundo> v = bEscribe ? l.puntosSalida : std::vector<CPosicionMundo>(size_t(n));
    for (CPosicionMundo& p : v)
        if (SerializePosicion(bEscribe, &p, flujo) != 0) return 1;
    if (!bEscribe) l.puntosSalida = std::move(v);
    return 0;
}

// CuentaSeleccion() returns a reference, so the same call supplies the value to save and takes the
// one loaded. Both values are read before either is stored. A null unit is accepted here, unlike
// in the unit lists.
int32_t SerializeSeleccionEspecial(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CListasMundo& l = mundo.GetListasMundo();
    CBicho* b = l.bichoSeleccionEspecial;
    int32_t cuenta = mundo.CuentaSeleccion();
    if (SerializeRefBicho(bEscribe, &b, flujo) != 0 || SerializeI32(bEscribe, &cuenta, flujo) != 0) return 1;
    if (!bEscribe) {
        l.bichoSeleccionEspecial = b;
        mundo.CuentaSeleccion() = cuenta;
    }
    return 0;
}

int32_t SerializeVehiculos(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CListasMundo& l = mundo.GetListasMundo();
    // The || stops at the first list that fails and turns the result into 0 or 1. The active
    // vehicles are saved as a full list of references, not as positions within the first list.
    if (bEscribe)
        return SerializeListaUnidades(1, l.vehiculos, "vehiculos", flujo) != 0 ||
               SerializeListaUnidades(1, l.vehiculosActivos, "vehiculos activos", flujo) != 0;
    // Both lists change only when both were read.
    CLista<CBicho*> v, a;
    if (SerializeListaUnidades(0, v, "vehiculos", flujo) != 0 ||
        SerializeListaUnidades(0, a, "vehiculos activos", flujo) != 0)
        return 1;
    l.vehiculos.Clear();
    l.vehiculosActivos.Clear();
    CBicho* b = nullptr;
    while (v.PopPrimero(&b))
        l.vehiculos.Add(b);
    while (a.PopPrimero(&b))
        l.vehiculosActivos.Add(b);
    return 0;
}

// Saves item count, capacity and growth step, then the references. Without a list all three are
// zero. An empty list that has a capacity and a step is saved as such and comes back as a list
// object, not as none.
int32_t SerializeBichosUsuario(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CListasMundo& l = mundo.GetListasMundo();
    CListaUsuarios* u = l.bichosUsuario.get();
    int32_t n = u ? int32_t(u->items.size()) : 0, capacidad = u ? u->capacidad : 0, paso = u ? u->paso : 0;
    if (SerializeCuenta(bEscribe, &n, CListasMundo::MAX_ELEMENTOS, "bichos de usuario", flujo) != 0 ||
        SerializeCuenta(bEscribe, &capacidad, CListasMundo::MAX_ELEMENTOS, "huecos de usuario", flujo) != 0 ||
        SerializeCuenta(bEscribe, &paso, CListasMundo::MAX_ELEMENTOS, "paso de usuario", flujo) != 0)
        return 1;
    if (bEscribe) {
        for (CBicho* b : u ? u->items : std::vector<CBicho*>{})
            if (SerializeRefBicho(1, &b, flujo) != 0) return 1;
        return 0;
    }
    // No list is written as three zeros; a list needs room for its items and a step to grow by.
    if (capacidad == 0 && paso == 0 && n == 0) {
        l.bichosUsuario.reset();
        return 0;
    }
    // Three items with room for 8 and a step of 4 pass; three items with room for 2 do not, nor
    // does a step of 0 once any of the three numbers is non-zero.
    if (n > capacidad || paso <= 0) return 1;
    auto nueva = std::make_unique<CListaUsuarios>(capacidad, paso);
    for (int32_t i = 0; i < n; i++) {
        CBicho* b = nullptr;
        // A unit may appear only once: a repeated reference makes the whole load fail, as does a
        // null one.
        if (SerializeRefBicho(0, &b, flujo) != 0 || !b || nueva->Contiene(b)) return 1;
        nueva->items.push_back(b);
    }
    l.bichosUsuario = std::move(nueva);
    return 0;
}

int32_t SerializeAcompanantes(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeListaUnidades(bEscribe, mundo.GetListasMundo().acompanantes, "acompanantes", flujo);
}

// A shown body is saved through its owner's reference and found again on loading through that
// owner's m_pDummy. The owners must already have their bodies by then, which is what
// SerializeDummies sets up.
int32_t SerializeDummiesVisibles(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CListasMundo& l = mundo.GetListasMundo();
    std::vector<CDummy*> v = bEscribe ? AVector(l.dummiesVisibles) : std::vector<CDummy*>{};
    int32_t n = int32_t(v.size());
    if (SerializeCuenta(bEscribe, &n, CListasMundo::MAX_ELEMENTOS, "dummies visibles", flujo) != 0) return 1;
    if (bEscribe) {
        for (CDummy* d : v) {
            bool presente = d != nullptr;
            CBicho* b = d ? d->bicho : nullptr;
            if (SerializePresente(1, &presente, flujo) != 0 || SerializeRefBicho(1, &b, flujo) != 0) return 1;
        }
        return 0;
    }
    for (int32_t i = 0; i < n; i++) {
        bool presente = false;
        CBicho* b = nullptr;
        if (SerializePresente(0, &presente, flujo) != 0 || SerializeRefBicho(0, &b, flujo) != 0) return 1;
        // Only the body of a unit of this save can be shown.
        if (!presente || !b || !b->m_pDummy) return 1;
        v.push_back(b->m_pDummy);
    }
    // The flag mirrors membership of this list, so the old members lose it before the new ones get
    // it. In the opposite order, a dummy present in both lists would end up shown but without its
    // flag.
    for (CDummy* d : AVector(l.dummiesVisibles))
        d->flags &= ~CDummy::FL_DUMMY_MOSTRADO;
    l.dummiesVisibles.Clear();
    for (CDummy* d : v) {
        d->flags |= CDummy::FL_DUMMY_MOSTRADO;
        l.dummiesVisibles.Add(d);
    }
    return 0;
}

int32_t SerializeRegistrosSector(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CListasMundo& l = mundo.GetListasMundo();
    int32_t n = int32_t(l.registrosSector.size());
    if (SerializeCuenta(bEscribe, &n, CListasMundo::MAX_ELEMENTOS, "registros de sector", flujo) != 0)
        return 1;
    // On reading, n blank records are filled in place; on writing, a copy of the world's records
    // is used. Either way the world's own vector is not touched until the final move.
    std::vector<CRegistroSector> v = bEscribe ? l.registrosSector : std::vector<CRegistroSector>(size_t(n));
    for (CRegistroSector& r : v) {
        if (SerializeRefEnte(bEscribe, &r.sector, flujo) != 0 ||
            SerializeRefEnte(bEscribe, &r.segundo, flujo) != 0 ||
            SerializeU64(bEscribe, &r.activa, flujo) != 0 || SerializeU64(bEscribe, &r.desactiva, flujo) != 0)
            return 1;
        // The first sector is required, while the second may be null.
        if (!bEscribe && !r.sector) return 1;
    }
    if (!bEscribe) l.registrosSector = std::move(v);
    return 0;
}

// The tone goes through a local, so a value outside 0 to NUM_TONOS_HUELLAS - 1 is traced and
// refused with the current tone kept.
int32_t SerializeTonoHuellas(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CListasMundo& l = mundo.GetListasMundo();
    int32_t tono = l.tonoHuellas;
    if (SerializeI32(bEscribe, &tono, flujo) != 0) return 1;
    if (bEscribe) return 0;
    if (tono < 0 || tono >= CListasMundo::NUM_TONOS_HUELLAS) {
        plat::Traza("partida: tono de huellas %d", tono);
        return 1;
    }
    l.tonoHuellas = tono;
    return 0;
}

int32_t SerializeTransfers(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CListasMundo& l = mundo.GetListasMundo();
    uint8_t cargada = l.transfers.cargada;
    int32_t n = int32_t(l.transfers.registros.size());
    if (SerializeU8(bEscribe, &cargada, flujo) != 0 ||
        SerializeCuenta(bEscribe, &n, CListasMundo::MAX_ELEMENTOS, "transfers", flujo) != 0)
        return 1;
    // The loaded byte is a plain 0 or 1; anything higher rejects the group before its records are
    // read.
    if (!bEscribe && cargada > 1) return 1;
    std::vector<CTransfer> v = bEscribe ? l.transfers.registros : std::vector<CTransfer>(size_t(n));
    for (CTransfer& t : v) {
        // The 29 bytes after the two sector references: destination scenario, point, both angles,
        // crossing flags and one pad byte.
        uint8_t relleno = 0;
        // After the two references the sizes are 4 + 12 + 4 + 4 + 4 + 1 = 29 bytes. The pad byte
        // is written as 0 and its value is ignored on reading, but it must be consumed or the next
        // transfer would start one byte early.
        if (SerializeRefEnte(bEscribe, &t.origen, flujo) != 0 ||
            SerializeRefEnte(bEscribe, &t.destino, flujo) != 0 ||
            SerializeI32(bEscribe, &t.escenarioDestino, flujo) != 0 ||
            SerializeF32s(bEscribe, t.puntoDestino, 3, flujo) != 0 ||
            SerializeU32(bEscribe, &t.anguloOrigen, flujo) != 0 ||
            SerializeU32(bEscribe, &t.anguloDestino, flujo) != 0 ||
            SerializeU32(bEscribe, &t.flags, flujo) != 0 || SerializeU8(bEscribe, &relleno, flujo) != 0)
            return 1;
        // A transfer needs both its sectors, and its flags may not exceed the pedestrian and
        // vehicle bits taken together.
        if (!bEscribe && (!t.origen || !t.destino || t.flags > (CTransfer::PEATONES | CTransfer::VEHICULOS)))
            return 1;
    }
    if (!bEscribe) {
        // The order matters: Free acts on the old records, so it comes before the new ones are
        // stored, and Registra acts on the new ones, so it comes last.
        l.transfers.Free();
        l.transfers.cargada = cargada;
        l.transfers.registros = std::move(v);
        l.transfers.Registra();
    }
    return 0;
}

// A null reference is valid and leaves no unit set.
int32_t SerializeBichoConoFijo(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    CBicho* b = mundo.GetListasMundo().bichoConoFijo;
    if (SerializeRefBicho(bEscribe, &b, flujo) != 0) return 1;
    if (!bEscribe) mundo.GetListasMundo().bichoConoFijo = b;
    return 0;
}

// t refers to the world's own pointer, so assigning to it changes the world. A save without a
// witness removes the current one, while one with a witness is read into a new object first; if
// that read fails, the new object is destroyed and the current one stays.
int32_t SerializeTestigo(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    std::unique_ptr<CTestigo>& t = mundo.GetListasMundo().testigo;
    bool presente = t != nullptr;
    if (SerializePresente(bEscribe, &presente, flujo) != 0) return 1;
    if (bEscribe) return presente ? t->Serialize(1, flujo) : 0;
    if (!presente) {
        t.reset();
        return 0;
    }
    auto nuevo = std::make_unique<CTestigo>();
    if (nuevo->Serialize(0, flujo) != 0) return 1;
    t = std::move(nuevo);
    return 0;
}

int32_t SerializeBancoPosiciones(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    std::unique_ptr<CPosicionesEstrategicas>& banco = mundo.GetListasMundo().posiciones;
    // A missing bank and an empty one are both saved as 0, and loading 0 gives an empty bank, so
    // the pointer is set after any successful load.
    int32_t n = banco ? int32_t(banco->GetNum()) : 0;
    if (SerializeI32(bEscribe, &n, flujo) != 0) return 1;
    if (bEscribe) {
        if (!banco) return 0;
        int32_t r = 0;
        // r holds only the latest result. The lambda returns false on a failure so that the walk
        // ends there; a later success would otherwise overwrite the error.
        RecorreLista(banco->GetLista(), [&](CPosicionEstrategica* p) {
            r = p->Serialize(1, flujo);
            return r == 0;
        });
        return r;
    }
    if (n < 0 || n > CListasMundo::MAX_ELEMENTOS) {
        plat::Traza("partida: %d posiciones estrategicas", n);
        return 1;
    }
    auto nuevo = std::make_unique<CPosicionesEstrategicas>();
    for (int32_t i = 0; i < n; ++i) {
        auto* p = new (std::nothrow) CPosicionEstrategica;
        if (!p) return 1;
        // Until Add succeeds the position belongs to this loop, which must delete it on failure.
        // After that it belongs to the new bank's list.
        if (p->Serialize(0, flujo) != 0 || !nuevo->GetLista().Add(p)) {
            delete p;
            return 1;
        }
    }
    banco = std::move(nuevo);
    return 0;
}

// Follows the same steps as SerializeTestigo: presence word, then the manager's own record, with
// the world's pointer replaced only after a complete read.
int32_t SerializeGestorFoco(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    std::unique_ptr<CGestorFoco>& g = mundo.GetListasMundo().gestorFoco;
    bool presente = g != nullptr;
    if (SerializePresente(bEscribe, &presente, flujo) != 0) return 1;
    if (bEscribe) return presente ? g->Serialize(1, flujo) : 0;
    if (!presente) {
        g.reset();
        return 0;
    }
    auto nuevo = std::make_unique<CGestorFoco>();
    if (nuevo->Serialize(0, flujo) != 0) return 1;
    g = std::move(nuevo);
    return 0;
}

int32_t SerializeDetectoresExplosion(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The running world decides the form, not the save. Without a destruction manager the group is
    // one zero word, and a save whose first word here is not zero is refused.
    if (!mundo.GetDestrozos()) return SerializeGrupoVacio(bEscribe, "detectores de explosion", flujo);
    return mundo.GetDestrozos()->detectores.Serialize(bEscribe, flujo);
}

// Keeps the group's place in the stream with one zero word. The sector, element and volume change
// groups further down do the same, each with its own name for the trace.
int32_t SerializeSeccionesPuerta(CMundo& /*mundo*/, int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeGrupoVacio(bEscribe, "secciones de puerta", flujo);
}

// Takes no stream and reads nothing: it works on the fences already in the map, so they must be in
// place when it is called. Each fence relinks its facade, then the map registers the fence
// crossings with the world's scenarios. It always returns 0.
int32_t RelinkListasMundo(CMundo& mundo) {
    CMapaMundo& mapa = GetMapaMundo();
    for (const auto& v : mapa.vallas)
        v->RelinkFachada();
    mapa.RegistraCrucesVallas(mundo.GetEscenarios());
    return 0;
}

int32_t SerializeCambiosSectores(CMundo& /*mundo*/, int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeGrupoVacio(bEscribe, "cambios de sectores", flujo);
}

int32_t SerializeCambiosElemento(CMundo& /*mundo*/, int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeGrupoVacio(bEscribe, "cambios de elementos", flujo);
}

int32_t SerializeCambiosVolumen(CMundo& /*mundo*/, int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeGrupoVacio(bEscribe, "cambios de volumen", flujo);
}

// The manager's record is written and read against the world's scenarios, so these must exist in
// both directions. Otherwise the presence word and the replacement work as in SerializeTestigo.
int32_t SerializeGestorCambiosSector(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    std::unique_ptr<CGestorCambiosSector>& g = mundo.GetListasMundo().gestorCambiosSector;
    bool presente = g != nullptr;
    if (SerializePresente(bEscribe, &presente, flujo) != 0) return 1;
    if (bEscribe) return presente ? g->Serialize(1, flujo, mundo.GetEscenarios()) : 0;
    if (!presente) {
        g.reset();
        return 0;
    }
    auto nuevo = std::make_unique<CGestorCambiosSector>();
    if (nuevo->Serialize(0, flujo, mundo.GetEscenarios()) != 0) return 1;
    g = std::move(nuevo);
    return 0;
}

// The effects object is used without a null test, so the world must already have one, both when
// saving and when loading.
int32_t SerializeExplosiones(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    return mundo.GetEfectos()->SerializeExplosiones(bEscribe, flujo);
}

// Saves another part of the same effects object, with the same need for it to exist.
int32_t SerializeAnims2D(CMundo& mundo, int32_t bEscribe, CFlujoGrabacion* flujo) {
    return mundo.GetEfectos()->SerializeEspeciales(bEscribe, flujo);
}
