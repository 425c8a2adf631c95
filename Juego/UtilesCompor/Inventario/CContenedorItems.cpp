// The inventory's entry list and its searches.
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"

#include <new>

namespace {
// Every world category list.
constexpr uint32_t MASCARA_TODAS = 1023;
// A dropped object faces 45 degrees.
constexpr uint32_t ANGULO_SOLTADO = 0x20000000;
} // namespace

uint16_t SacaDeListas(CBicho* objeto, uint32_t mascara) {
    // The bits are read before the removal, as they must describe the lists the object was in. The
    // result holds all its categories, not just those in mascara.
    const uint16_t bits = objeto->m_categoriasMundo;
    if (CMundo* m = GetMundo()) m->RemoveBichoListas(objeto, mascara);
    return bits;
}

// Counterpart of SacaDeListas: it takes the bits that call returned. Without a world neither
// touches a list.
void VuelveAListas(CBicho* objeto, uint16_t listas) {
    if (CMundo* m = GetMundo()) m->AddBichoListas(objeto, listas);
}

// Saves or loads the two parts of an entry that persist, in this order: the object reference, then
// its list bits. Returns 0 on success and 1 on failure.
int32_t SerializeListaBits(int32_t bEscribe, CBicho** objeto, uint16_t* listas, CFlujoGrabacion* flujo) {
    if (SerializeRefBicho(bEscribe, objeto, flujo) != 0) return 1;
    // The bits go low byte first, whatever the machine's own order: 0x0123 is stored as 0x23,
    // 0x01.
    uint8_t b[2] = {uint8_t(*listas & 0xFF), uint8_t(*listas >> 8)};
    if (SerializeDatos(flujo, bEscribe, b, 2) != 0) return 1;
    if (!bEscribe) *listas = uint16_t(b[0] | (b[1] << 8));
    // An entry without an object is refused on loading because the searches, the weight sums and
    // Update use e->objeto without a null check.
    if (!bEscribe && !*objeto) {
        plat::Traza("Inventario: entrada sin objeto en la partida");
        return 1;
    }
    return 0;
}

int32_t CContenedorItems::Init(CBicho* duenio) {
    m_pDuenio = duenio;
    m_bInicializado = 1;
    return 0;
}

// Releases the entries and leaves the objects alone: they are neither deleted nor told that they
// have no carrier.
void CContenedorItems::Free() {
    FreeEntradas();
    m_bInicializado = 0;
}

void CContenedorItems::FreeEntradas() {
    for (CEntradaItem* e : m_entradas)
        delete e;
    m_entradas.clear();
}

// Moves the carried objects that follow their carrier to its scenario, position and sector. Items
// set aside are moved too.
void CContenedorItems::Update() {
    if (!m_pDuenio) return;
    for (CEntradaItem* e : m_entradas)
        if (e->objeto->m_bSigueAPortador)
            e->objeto->SetPosicionYSector(m_pDuenio->GetEscenario(), m_pDuenio->GetPosicion(),
                                          m_pDuenio->GetSector());
}

// Takes an object out of the world and into the inventory, and keeps its list bits in the entry so
// that Remove or Drop can put it back. The object must not be null or already held, as neither is
// checked.
int32_t CContenedorItems::Add(CBicho* objeto) {
    auto* e = new (std::nothrow) CEntradaItem;
    // The entry is allocated before the object is touched, so a failure here leaves the object in
    // the world as it was.
    if (!e) return 1;
    e->objeto = objeto;
    e->listas = SacaDeListas(objeto, MASCARA_TODAS);
    objeto->SetPortador(m_pDuenio);
    objeto->SetPintable(0);
    m_entradas.push_back(e);
    return 0;
}

// Skips items set aside, so the calls built on it (FindEntrada, Take, Remove, Drop and Transfer)
// treat those as not held. The list size stands for not found.
size_t CContenedorItems::Posicion(const CBicho* objeto) const {
    for (size_t i = 0; i < m_entradas.size(); i++)
        if (m_entradas[i]->objeto == objeto && !(m_entradas[i]->flags & FLAG_APARTADO)) return i;
    return m_entradas.size();
}

CEntradaItem* CContenedorItems::FindEntrada(const CBicho* objeto) const {
    const size_t i = Posicion(objeto);
    return i < m_entradas.size() ? m_entradas[i] : nullptr;
}

// Lets go of an object without returning it to the world: it stays undrawn and out of the lists.
// Its saved bits die with the entry, so a caller who needs them must read them through FindEntrada
// first.
int32_t CContenedorItems::Take(CBicho* objeto) {
    const size_t i = Posicion(objeto);
    if (i == m_entradas.size()) return 0;
    delete m_entradas[i];
    m_entradas.erase(m_entradas.begin() + std::ptrdiff_t(i));
    objeto->SetPortador(nullptr);
    return 0;
}

int32_t CContenedorItems::Remove(CBicho* objeto) {
    const size_t i = Posicion(objeto);
    if (i == m_entradas.size()) return 0;
    // Copied out before the delete, since the entry is the one place that remembers the lists.
    const uint16_t listas = m_entradas[i]->listas;
    delete m_entradas[i];
    m_entradas.erase(m_entradas.begin() + std::ptrdiff_t(i));
    VuelveAListas(objeto, listas);
    objeto->SetPortador(nullptr);
    objeto->SetPintable(1);
    return 0;
}

// Does what Remove does and also gives the object a new place and angle. An object that is not
// held is left untouched.
void CContenedorItems::Drop(CBicho* objeto, const float* pos, CSector* superficie, CSector* sector) {
    const size_t i = Posicion(objeto);
    if (i == m_entradas.size()) return;
    const uint16_t listas = m_entradas[i]->listas;
    delete m_entradas[i];
    m_entradas.erase(m_entradas.begin() + std::ptrdiff_t(i));
    objeto->SetPortador(nullptr);
    // Without an owner the object stays in its own scenario.
    const int32_t escenario = m_pDuenio ? m_pDuenio->GetEscenario() : objeto->GetEscenario();
    objeto->SetPosicionYSector(escenario, pos, sector);
    if (superficie) objeto->SetReferenciaSuperficie(superficie);
    objeto->SetAngulo(ANGULO_SOLTADO);
    objeto->SetPintable(1);
    // Comes last, so that the object re-enters the world lists with its new position, sector and
    // angle already set.
    VuelveAListas(objeto, listas);
}

// Hands the object to another inventory without passing through the world. Unlike Take and Remove,
// it reports an object that is not held as a failure, 1.
int32_t CContenedorItems::Transfer(CContenedorItems* otro, CBicho* objeto) {
    const size_t i = Posicion(objeto);
    if (!otro || i == m_entradas.size()) return 1;
    CEntradaItem* e = m_entradas[i];
    m_entradas.erase(m_entradas.begin() + std::ptrdiff_t(i));
    objeto->SetPortador(nullptr);
    e->flags &= ~FLAG_APARTADO;
    objeto->SetPortador(otro->m_pDuenio);
    // The same entry moves over instead of a new one from Add, which would record the object's
    // lists after it has left the world. A later Drop from the other inventory thus restores the
    // original ones.
    otro->m_entradas.push_back(e);
    return 0;
}

// Shared search of the Find functions: the first item of the kind, in list order, that is not set
// aside, is not excluido and meets condicion. A null excluido leaves nothing out.
template <class F> CBicho* CContenedorItems::Busca(int32_t tipo, const CBicho* excluido, F condicion) const {
    for (const CEntradaItem* e : m_entradas)
        if (!(e->flags & FLAG_APARTADO) && e->objeto != excluido && e->objeto->GetTipoObjeto() == tipo &&
            condicion(e->objeto))
            return e->objeto;
    return nullptr;
}

CBicho* CContenedorItems::FindItem(int32_t tipo, const CBicho* excluido) const {
    return Busca(tipo, excluido, [](const CBicho*) { return true; });
}

int32_t CContenedorItems::CountItems(int32_t tipo) const {
    int32_t n = 0;
    for (const CEntradaItem* e : m_entradas)
        if (!(e->flags & FLAG_APARTADO) && e->objeto->GetTipoObjeto() == tipo) n++;
    return n;
}

int32_t CContenedorItems::CountItemsLibres() const {
    int32_t n = 0;
    for (const CEntradaItem* e : m_entradas)
        if (!(e->flags & FLAG_APARTADO)) n++;
    return n;
}

CBicho* CContenedorItems::FirstItemLibre() const {
    for (const CEntradaItem* e : m_entradas)
        if (!(e->flags & FLAG_APARTADO)) return e->objeto;
    return nullptr;
}

CBicho* CContenedorItems::FindArmaConMunicion(int32_t tipo, const CBicho* excluido,
                                              bool saltaIlimitadas) const {
    return Busca(tipo, excluido, [saltaIlimitadas](const CBicho* b) {
        // A weapon without data reads 0 here and is passed over like an empty one. One with 32000
        // is found unless saltaIlimitadas is set.
        const int32_t m = GetDatoTipo(b, 1);
        return m != 0 && !(saltaIlimitadas && m == MUNICION_ILIMITADA);
    });
}

CBicho* CContenedorItems::FindItemLimitado(int32_t tipo, const CBicho* excluido) const {
    return Busca(tipo, excluido, [](const CBicho* b) {
        // The data check is needed because missing data reads as 0, which differs from the
        // unlimited mark and would pass for a limited amount.
        return b->GetDatosTipo() && GetDatoTipo(b, 1) != MUNICION_ILIMITADA;
    });
}

CBicho* CContenedorItems::FindItemIlimitado(int32_t tipo, const CBicho* excluido) const {
    return Busca(tipo, excluido, [](const CBicho* b) {
        return b->GetDatosTipo() && GetDatoTipo(b, 1) == MUNICION_ILIMITADA;
    });
}

CBicho* CContenedorItems::FindCargadorDeArma(int32_t tipoArma, const CBicho* excluido) const {
    return Busca(TPB_CARGADOR, excluido,
                 [tipoArma](const CBicho* b) { return GetDatoTipo(b, 2) == tipoArma; });
}

CBicho* CContenedorItems::FindTrapos(int32_t traje, const CBicho* excluido) const {
    return Busca(TPB_TRAPOS, excluido, [traje](const CBicho* b) { return GetDatoTipo(b, 1) == traje; });
}

CBicho* CContenedorItems::FindUniforme(int32_t traje, const CBicho* excluido) const {
    // Word 1 names the suit in subtype 3, so the subtype is checked along with it.
    return Busca(TPB_TRAJEGENERICO, excluido,
                 [traje](const CBicho* b) { return GetDatoTipo(b, 0) == 3 && GetDatoTipo(b, 1) == traje; });
}

CBicho* CContenedorItems::FindTrajePorDato(int32_t valor, const CBicho* excluido) const {
    return Busca(TPB_TRAJEGENERICO, excluido,
                 [valor](const CBicho* b) { return GetDatoTipo(b, 0) == valor; });
}

// Items set aside still weigh, unlike in CountItems and the searches.
int32_t CContenedorItems::GetPesoTotal() const {
    int32_t total = 0;
    for (const CEntradaItem* e : m_entradas)
        total += e->objeto->m_pesoGramos;
    return total;
}

bool CContenedorItems::IsPesoMenor(int32_t limite) const {
    int32_t total = 0;
    for (const CEntradaItem* e : m_entradas) {
        total += e->objeto->m_pesoGramos;
        // Stops as soon as the limit is reached. The limit itself is too much: 500 grams against
        // 500 gives false, and an empty inventory fails a limit of 0.
        if (total >= limite) return false;
    }
    return total < limite;
}

void CContenedorItems::SetApartado(const CBicho* objeto, bool on) {
    // Searches the list directly, as Posicion does not see items set aside and the mark could then
    // never be taken off again.
    for (CEntradaItem* e : m_entradas)
        if (e->objeto == objeto) {
            e->flags = on ? (e->flags | FLAG_APARTADO) : (e->flags & ~FLAG_APARTADO);
            return;
        }
}

bool CContenedorItems::IsApartado(const CBicho* objeto) const {
    for (const CEntradaItem* e : m_entradas)
        if (e->objeto == objeto) return (e->flags & FLAG_APARTADO) != 0;
    return false;
}

int32_t CContenedorItems::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeContenedor(bEscribe, &m_bInicializado, &m_pDuenio, &m_entradas, nullptr, flujo);
}

namespace {
// Accepts null because a container passes just one of its two lists to SerializeContenedor.
template <class E> void Libera(std::vector<E*>* lista) {
    if (!lista) return;
    for (E* e : *lista)
        delete e;
    lista->clear();
}
// Writes or reads the count and then each entry, for either entry type. FLAG_APARTADO is not part
// of the data.
template <class E>
int32_t SerializeEntradas(int32_t bEscribe, std::vector<E*>& lista, CFlujoGrabacion* flujo) {
    int32_t n = int32_t(lista.size());
    if (SerializeI32(bEscribe, &n, flujo) != 0) return 1;
    if (bEscribe) {
        for (E* e : lista)
            if (SerializeListaBits(1, &e->objeto, &e->listas, flujo) != 0) return 1;
        return 0;
    }
    if (n < 0) {
        plat::Traza("Inventario: %d entradas en la partida", n);
        return 1;
    }
    // One by one, so a huge count ends at the end of the data, not in an allocation.
    for (int32_t i = 0; i < n; i++) {
        // Read into a local first, so an entry that fails halfway never gets into the list.
        E leida;
        if (SerializeListaBits(0, &leida.objeto, &leida.listas, flujo) != 0) return 1;
        auto* e = new (std::nothrow) E(leida);
        if (!e) return 1;
        lista.push_back(e);
    }
    return 0;
}
} // namespace

// Common save format of both container types: the initialised flag, then the owner, then the
// entries. Exactly one of items and remolque is expected; with items null, remolque is used
// unchecked.
int32_t SerializeContenedor(int32_t bEscribe, uint8_t* inicializado, CBicho** duenio,
                            std::vector<CEntradaItem*>* items, std::vector<CEntradaRemolque*>* remolque,
                            CFlujoGrabacion* flujo) {
    // Loading replaces the contents, so old entries are released first; otherwise the loaded ones
    // would be added behind them.
    if (!bEscribe) {
        Libera(items);
        Libera(remolque);
        *duenio = nullptr;
    }
    int32_t r = SerializeU8(bEscribe, inicializado, flujo);
    // An uninitialised container is just its flag byte; on loading it ends up empty and without an
    // owner.
    if (r == 0 && *inicializado) {
        r = SerializeRefBicho(bEscribe, duenio, flujo);
        if (r == 0)
            r = items ? SerializeEntradas(bEscribe, *items, flujo)
                      : SerializeEntradas(bEscribe, *remolque, flujo);
    }
    // A load that breaks off midway must not leave part of an inventory behind, so the entries
    // read so far are released and the flag is cleared.
    if (r != 0) {
        Libera(items);
        Libera(remolque);
        *inicializado = 0;
    }
    return r;
}
