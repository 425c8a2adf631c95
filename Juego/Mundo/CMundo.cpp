// The world object: the entity registry, the lookups and the world services the entities call.
#include "Juego/Mundo/CMundo.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/EscuchasEventos.h"
#include "Juego/Contratos/EstadisticasMision.h"
#include "Juego/Contratos/SalidaMundo.h"
#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"

#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CCreadorTramosPared.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CGestorBichosPorEsc.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Red/CPropietariosRed.h"
#include "utils/Contadores.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <strings.h>

// Read straight by the mission script's event delivery, which runs at every event.
CMundo* g_pMundo = nullptr;

namespace {
// Shared by the whole process, not by one world: the hook survives a change of world, and null
// means that Orden does nothing.
CMundo::FuncionOrden g_funcionOrden = nullptr;
void* g_usuarioOrden = nullptr;

// The order in which a registry change visits the categories.
constexpr uint16_t ORDEN_CATEGORIAS[CMundo::NUM_CATEGORIAS] = {
    CMundo::CAT_CHOC, CMundo::CAT_OCLU, CMundo::CAT_VISI, CMundo::CAT_SELE, CMundo::CAT_SELP,
    CMundo::CAT_ESQU, CMundo::CAT_EJEC, CMundo::CAT_FLAS, CMundo::CAT_FLAE, CMundo::CAT_FLAC};
// An entity already in one of these three highlight lists is refused the others by AddBichoListas
// until it has left that one.
constexpr uint16_t CAT_FLASHEO = CMundo::CAT_FLAS | CMundo::CAT_FLAE | CMundo::CAT_FLAC;

// Polygon-footprint entities are applied before the others and ignore the ring's lock.
bool IsPoligono(const CBicho* b) {
    // An entity without a collision volume counts as not polygonal and is queued at the end.
    const CForma* f = b->GetVolumenColision();
    return f && f->tipo == CForma::TIPO_POLIGONO;
}
// Takes exactly one bit: 1 << 3 gives 3, while zero or two bits together match nothing and give
// -1.
int IndiceCategoria(uint32_t bit) {
    for (int i = 0; i < CMundo::NUM_CATEGORIAS; ++i)
        if (bit == (1u << i)) return i;
    return -1;
}
} // namespace

float g_semiAnguloBichosInteresantes = 0.0f;

CMundo* GetMundo() {
    return g_pMundo;
}
// Only stores the pointer: the world that was current before is neither freed nor emptied. Null
// leaves no world current.
void SetMundo(CMundo* mundo) {
    g_pMundo = mundo;
    // Its bombardments are what the script's events may start.
    CambianEscuchasEventos();
}

void CMundo::SetTrazaOrden(FuncionOrden funcion, void* usuario) {
    g_funcionOrden = funcion;
    g_usuarioOrden = usuario;
}

void CMundo::Orden(const char* paso) const {
    if (g_funcionOrden) g_funcionOrden(paso, g_usuarioOrden);
}

namespace {
// One count for all worlds, so a world made after another does not start again at a number the
// earlier one used, and a value remembered from the old world does not match by chance.
uint64_t s_generacionesEntes = 0;
} // namespace

void CMundo::CambianEntes() {
    m_generacionEntes = ++s_generacionesEntes;
}

CMundo::CMundo() {
    CambianEntes();
    m_efectos = new CEfectosMundo;
    m_destrozos = new CDestrozosMundo;
    m_bichosManejables.Reserve(20);
    Clear();
}

CMundo::~CMundo() {
    if (m_cargado) Free();
    m_cargado = 0;
    // A world that failed its load is already freed; what a partial construction left goes too.
    Free();
    delete m_efectos;
    delete m_destrozos;
    // Another world may have become the current one by now; its registration has to stay.
    if (g_pMundo == this) g_pMundo = nullptr;
}

// Anything but a single category bit falls through to the main list, so a combined mask would make
// the caller work on all entities instead of on a category.
CListaDiferida<CBicho>& CMundo::GetLista(uint32_t bit) {
    const int i = IndiceCategoria(bit);
    return i >= 0 ? m_listas[i] : m_bichos;
}

// Registry.

int32_t CMundo::AddBicho(CBicho* bicho) {
    // The world bit is the guard against a second add; null and an entity already in the world
    // both give 1.
    if (!bicho || (bicho->m_estadoMundo & EST_EN_MUNDO)) return 1;
    int32_t r = 1;
    if (!m_bichos.Contiene(bicho)) {
        const bool encolado =
            IsPoligono(bicho) ? m_bichos.EncolaAltaDelante(bicho) : m_bichos.EncolaAlta(bicho);
        // A dropped add leaves the entity out of the world: bits and lists never disagree.
        if (!encolado) return 1;
        r = 0;
    }
    // Also reached when the list already holds the entity while its bit is clear: the bit is set,
    // but the result stays 1 and the per-scenario manager is not told again.
    bicho->m_estadoMundo |= EST_EN_MUNDO;
    if (r == 0 && m_gestorBichosPorEsc) m_gestorBichosPorEsc->AddBicho(bicho);
    // This list changes at once, without a queue. SacaBicho leaves a unit in it, so without the
    // check a unit put back into the world would be listed twice.
    if (bicho->GetTipoObjeto() == TPB_MANEJABLE && !m_bichosManejables.Contains(bicho))
        m_bichosManejables.Add(bicho);
    return r;
}

// Only queues the entity; ProcessBajas later takes it out of the lists and deletes it. An entity
// already waiting gives 1 and is not queued again. To take one out and keep it alive, use
// SacaBicho.
int32_t CMundo::RemoveBicho(CBicho* bicho) {
    if (!bicho || !(bicho->m_estadoMundo & EST_EN_MUNDO)) return 1;
    if (m_bajas.FindNodo(bicho)) {
        bicho->m_estadoMundo |= EST_EN_BAJAS;
        return 1;
    }
    const bool encolado = IsPoligono(bicho) ? m_bajas.AddPrimero(bicho) : m_bajas.Add(bicho);
    bicho->m_estadoMundo |= EST_EN_BAJAS;
    return encolado ? 0 : 1;
}

void CMundo::AplicaExtraCategoria(CBicho* bicho, uint16_t bit, bool entra) {
    // Entering or leaving "ESQU" tells the wall-run builder; the highlight categories would reset the
    // look, which the entity does not keep yet.
    if (bit != CAT_ESQU) return;
    if (entra)
        GetCreadorTramosPared().AddBichoEsquivable(bicho);
    else
        GetCreadorTramosPared().RemoveBichoEsquivable(bicho);
}

// Copies only the applied elements: an entity queued for the dodgeable list appears in this copy
// once AplicaCambios has run, although the builder heard of it when it was queued.
void CMundo::UpdateTramosPared() {
    // The builder's own list, kept between ticks: once it has room for the dodgeable set, a tick
    // allocates nothing.
    CCreadorTramosPared& creador = GetCreadorTramosPared();
    std::vector<CBicho*>& esquivables = creador.GetListaTick();
    esquivables.clear();
    CIteradorLista<CBicho*> it;
    for (it.Begin(&GetLista(CAT_ESQU).GetElementos(), true); !it.IsFin(); it.Next())
        esquivables.push_back(it.GetActual());
    m_listaVolumenesTick.clear();
    CIteradorLista<CObjetoVolumen*> iv;
    for (iv.Begin(&m_objetosVolumen, true); !iv.IsFin(); iv.Next())
        m_listaVolumenesTick.push_back(iv.GetActual());
    creador.Update(esquivables, m_listaVolumenesTick);
}

// Adding an object twice is harmless: the second call finds it, changes nothing and still gives
// true. False means null or a list that did not take it.
bool CMundo::AddObjetoVolumen(CObjetoVolumen* objeto) {
    if (!objeto) return false;
    return m_objetosVolumen.FindNodo(objeto) != nullptr || m_objetosVolumen.Add(objeto);
}

void CMundo::RemoveObjetoVolumen(CObjetoVolumen* objeto) {
    if (!objeto || !m_objetosVolumen.Remove(objeto)) return;
    // It may be destroyed before the next rebuild: nothing of it may stay with the builder.
    GetCreadorTramosPared().OlvidaObjeto(objeto);
}

// The flag and the builder's entry change together, here and in ClearObjetoEsquivable; setting the
// flag directly would leave the builder unaware.
void CMundo::SetObjetoEsquivable(CObjetoVolumen* objeto) {
    if (!objeto) return;
    objeto->flags |= CObjetoVolumen::FLAG_ESQUIVABLE;
    GetCreadorTramosPared().AddObjetoEsquivable(objeto);
}

void CMundo::ClearObjetoEsquivable(CObjetoVolumen* objeto) {
    if (!objeto) return;
    objeto->flags &= ~CObjetoVolumen::FLAG_ESQUIVABLE;
    GetCreadorTramosPared().RemoveObjetoEsquivable(objeto);
}

// Gives 0 when at least one category was added. With CAT_CHOC already set and a mask of CAT_CHOC |
// CAT_VISI, only CAT_VISI is queued, and the per-scenario manager receives that bit alone.
int32_t CMundo::AddBichoListas(CBicho* bicho, uint32_t mascara) {
    if (!bicho || !(bicho->m_estadoMundo & EST_EN_MUNDO)) return 1;
    const uint16_t viejo = bicho->m_categoriasMundo;
    int32_t r = 1;
    uint32_t anadidos = 0;
    for (uint16_t bit : ORDEN_CATEGORIAS) {
        if (!(mascara & bit) || (viejo & bit)) continue;
        // Compared with the bits held on entry, not with those added during this loop.
        if ((bit & CAT_FLASHEO) && (viejo & CAT_FLASHEO)) continue;
        CListaDiferida<CBicho>& lista = GetLista(bit);
        if (!lista.Contiene(bicho)) {
            const bool encolado =
                IsPoligono(bicho) ? lista.EncolaAltaDelante(bicho) : lista.EncolaAlta(bicho);
            if (!encolado) continue; // dropped: the bit stays clear with the list
        }
        bicho->m_categoriasMundo |= bit;
        AplicaExtraCategoria(bicho, bit, true);
        anadidos |= bit;
        r = 0;
    }
    if (r == 0 && m_gestorBichosPorEsc) m_gestorBichosPorEsc->AddBichoActivo(bicho, anadidos);
    return r;
}

// The entity must still carry its world bit, so categories have to be removed before that bit is
// cleared, as ProcessBajas does.
int32_t CMundo::RemoveBichoListas(CBicho* bicho, uint32_t mascara) {
    if (!bicho || !(bicho->m_estadoMundo & EST_EN_MUNDO)) return 1;
    const uint16_t viejo = bicho->m_categoriasMundo;
    uint32_t quitados = 0;
    for (uint16_t bit : ORDEN_CATEGORIAS) {
        if (!(mascara & bit) || !(viejo & bit)) continue;
        if (!GetLista(bit).EncolaBaja(bicho))
            continue; // dropped: the entity stays in the list and the bit set
        bicho->m_categoriasMundo &= uint16_t(~bit);
        AplicaExtraCategoria(bicho, bit, false);
        quitados |= bit;
    }
    // An entity that had no category at all also counts as done, and the manager then gets the
    // whole mask. With only CAT_CHOC set and a mask of CAT_VISI nothing is removed, and the result
    // is 1.
    if (viejo == 0 || quitados) {
        if (m_gestorBichosPorEsc)
            m_gestorBichosPorEsc->RemoveBichoActivo(bicho, quitados ? quitados : mascara);
        return 0;
    }
    return 1;
}

// Takes the entity out of the world without deleting it. Its category bits and its place among the
// controllable units are not touched here. If the removal cannot be queued, the world bit stays
// set so that it agrees with the list.
int32_t CMundo::SacaBicho(CBicho* bicho) {
    if (!bicho || !(bicho->m_estadoMundo & EST_EN_MUNDO)) return 1;
    if (!m_bichos.EncolaBaja(bicho)) return 1;
    bicho->m_estadoMundo &= uint8_t(~EST_EN_MUNDO);
    if (m_gestorBichosPorEsc) {
        m_gestorBichosPorEsc->RemoveBicho(bicho);
        m_gestorBichosPorEsc->RemoveForzado(bicho);
    }
    return 0;
}

namespace {
// What a unit carries, rides in or owns keeps plain links to him: they go with him, or a save (and any
// reader) would follow them into freed memory.
void OlvidaEnlaces(CLista<CBicho*>& bichos, const CBicho* ido) {
    // The list is a ring closed by its head node, so reaching the head again ends the walk, and an
    // empty list ends it at once.
    for (CNodoListaBase* nodo = bichos.GetPrimerNodo(); nodo != bichos.GetCabeza(); nodo = nodo->m_sig) {
        CBicho* b = static_cast<CNodoLista<CBicho*>*>(nodo)->m_item;
        if (b->GetPadre() == ido) b->SetPadre(nullptr);
        if (b->GetPortador() == ido) b->SetPortador(nullptr);
        if (b->GetPropietario() == ido) b->SetPropietario(nullptr);
    }
}
} // namespace

void CMundo::ProcessBajas() {
    // Every entity of the pass is let go of first and deleted after: the main list still holds the
    // pass's earlier ones until its removals apply, and forgetting the links walks it.
    std::vector<CBicho*> borrados;
    CIteradorLista<CBicho*> it;
    // The loop has no step of its own: RemoveActual at the end of the body takes the current node
    // out and moves the walk on.
    for (it.Begin(&m_bajas, true); !it.IsFin();) {
        CBicho* b = it.GetActual();
        // The behaviour is told first, while the entity is still in its lists and the links to it
        // are whole. Without a behaviour the cast gives null and nothing is called.
        if (auto* s = dynamic_cast<ISalidaMundo*>(b->GetComportamiento())) s->OnSaleDelMundo();
        // Must come before the world bit is cleared below, since RemoveBichoListas refuses an
        // entity without it.
        if (b->m_categoriasMundo) RemoveBichoListas(b, b->m_categoriasMundo);
        if ((b->m_estadoMundo & EST_EN_MUNDO) && m_bichos.EncolaBaja(b)) {
            b->m_estadoMundo &= uint8_t(~EST_EN_MUNDO);
            if (m_gestorBichosPorEsc) m_gestorBichosPorEsc->RemoveBicho(b);
        }
        // Repeats until the list no longer reports the entity; a removal that cannot be queued
        // also ends the loop, so it cannot spin forever.
        while (m_bichosEstado.Contiene(b) && m_bichosEstado.EncolaBaja(b)) {
        }
        m_bichosInsertados.EncolaBaja(b);
        for (CListaDiferida<CBicho>* bando : m_bichosBando)
            if (bando) bando->EncolaBaja(b);
        m_bichosManejables.RemoveTodos(b);
        m_listasMundo.Olvida(b);
        m_efectos->Olvida(b);
        OlvidaEnlaces(m_bichos.GetElementos(), b);
        borrados.push_back(b);
        it.RemoveActual();
    }
    // AplicaCambios has to run before anything such as FindBicho walks the main list again,
    // because the list holds these addresses until its queued removals apply.
    for (CBicho* b : borrados)
        delete b;
}

// Adds and removals queued during the tick take effect here, the main list first and the
// per-scenario lists last. Until then a walk over the elements sees the old state, which is why
// FindBicho reads the queue as well.
void CMundo::AplicaCambios() {
    m_bichos.Aplica();
    static constexpr uint16_t orden[NUM_CATEGORIAS] = {CAT_SELE, CAT_SELP, CAT_VISI, CAT_CHOC, CAT_OCLU,
                                                       CAT_ESQU, CAT_EJEC, CAT_FLAS, CAT_FLAE, CAT_FLAC};
    for (uint16_t bit : orden)
        GetLista(bit).Aplica();
    m_bichosEstado.Aplica();
    for (CListaDiferida<CBicho>* bando : m_bichosBando)
        if (bando) bando->Aplica();
    m_bichosInsertados.Aplica();
    m_listasMundo.dummies.Aplica();
    if (m_gestorBichosPorEsc) m_gestorBichosPorEsc->ApplyPendientes();
}

// Gives 1 for a side without a list, a null entity or one that the side already holds.
int32_t CMundo::AddBichoBando(CBicho* bicho, int32_t bando) {
    CListaDiferida<CBicho>* lista = GetListaBando(bando);
    if (!lista || !bicho || lista->Contiene(bicho)) return 1;
    lista->EncolaAlta(bicho);
    return 0;
}

int32_t CMundo::RemoveBichoBando(CBicho* bicho, int32_t bando) {
    CListaDiferida<CBicho>* lista = GetListaBando(bando);
    return lista && bicho && lista->EncolaBaja(bicho) ? 0 : 1;
}

int32_t CMundo::AddBichoInsertado(CBicho* bicho) {
    if (!bicho || m_bichosInsertados.Contiene(bicho)) return 1;
    m_bichosInsertados.EncolaAlta(bicho);
    return 0;
}

int32_t CMundo::RemoveBichoInsertado(CBicho* bicho) {
    return bicho && m_bichosInsertados.EncolaBaja(bicho) ? 0 : 1;
}

// Entities go back to mark 0 while the search number restarts at 1, so none looks as if the
// current search had visited it. The use count stays raised during the walk and drops only after
// the iterator is released.
void CMundo::ClearMarcasBichos() {
    m_marcaBusqueda = 1;
    m_bichos.m_usos++;
    CIteradorLista<CBicho*> it;
    for (it.Begin(&m_bichos.GetElementos(), true); !it.IsFin(); it.Next())
        it.GetActual()->m_marcaBusqueda = 0;
    it.Release();
    m_bichos.m_usos--;
}

int32_t CMundo::AvanzaMarcaBusqueda() {
    // -1 is the last value before 0. Clearing there and restarting at 1 keeps 0, the mark of a
    // wiped entity, from being handed out as a search number.
    if (m_marcaBusqueda == -1)
        ClearMarcasBichos();
    else
        m_marcaBusqueda = PasoCiclico(m_marcaBusqueda);
    return m_marcaBusqueda;
}

// Lookups.

CBicho* CMundo::FindBicho(const char* nombre) {
    if (!nombre) return nullptr;
    // While a saved game is read, names answer from its name table.
    if (m_tablasNombres) return FindBichoTabla(nombre);
    CBicho* r = nullptr;
    CLista<CBicho*>& elementos = m_bichos.GetElementos();
    // Stops at the first match, ignoring case, so of two applied entities with the same name the
    // earlier one answers.
    for (CNodoListaBase* n = elementos.GetPrimerNodo(); n != elementos.GetCabeza() && !r; n = n->m_sig) {
        CBicho* b = static_cast<CNodoLista<CBicho*>*>(n)->m_item;
        if (strcasecmp(b->GetNombre(), nombre) == 0) r = b;
    }
    // Replays the queued changes over that result, so the answer is what the list will hold once
    // applied. If "A" is listed and its removal is queued, the answer is null; if a new "A" is
    // queued after that, the new one is returned.
    const auto& pendientes = m_bichos.GetPendientes();
    for (const CNodoListaBase* n = pendientes.GetCabeza()->m_sig; n != pendientes.GetCabeza(); n = n->m_sig) {
        const auto& op = static_cast<const CNodoLista<CListaDiferida<CBicho>::COperacion>*>(n)->m_item;
        if (op.tipo == CListaDiferida<CBicho>::OP_ALTA && strcasecmp(op.item->GetNombre(), nombre) == 0)
            r = op.item;
        else if ((op.tipo == CListaDiferida<CBicho>::OP_BAJA && op.item == r) ||
                 op.tipo == CListaDiferida<CBicho>::OP_VACIA)
            r = nullptr;
    }
    return r;
}

CBicho* CMundo::GetManejable(int32_t i) const {
    return i >= 0 && i < GetNumManejables() ? m_bichosManejables[uint32_t(i)] : nullptr;
}

const char* CMundo::GetNombreManejable(int32_t i) const {
    const CBicho* b = GetManejable(i);
    return b ? b->GetNombre() : nullptr;
}

// Gives the position that GetManejable takes, or -1. Other object types are turned away without a
// search.
int32_t CMundo::FindManejable(const CBicho* bicho) const {
    if (!bicho || bicho->GetTipoObjeto() != TPB_MANEJABLE) return -1;
    for (int32_t i = 0; i < GetNumManejables(); ++i)
        if (m_bichosManejables[uint32_t(i)] == bicho) return i;
    return -1;
}

// Unlike FindBicho this compares case exactly, and an empty name finds nothing.
int32_t CMundo::FindManejablePorNombre(const char* nombre) const {
    if (!nombre || !nombre[0]) return -1;
    for (int32_t i = 0; i < GetNumManejables(); ++i)
        if (std::strcmp(m_bichosManejables[uint32_t(i)]->GetNombre(), nombre) == 0) return i;
    return -1;
}

CEscenario* CMundo::GetEscenario(int32_t i) const {
    // The sign is checked before the conversion, since -1 would become a huge unsigned index.
    return m_escenarios && i >= 0 ? m_escenarios->Get(uint32_t(i)) : nullptr;
}

CEscenario* CMundo::GetEscenarioPorNombre(const char* nombre) const {
    // Without descriptions the number is -1, and GetEscenario turns that into null.
    return GetEscenario(GetNumEscenario(nombre));
}

int32_t CMundo::GetNumEscenario(const char* nombre) const {
    return m_descEscenarios ? m_descEscenarios->FindEscenario(nombre) : -1;
}

int32_t CMundo::GetNumEscenarios() const {
    return m_descEscenarios ? m_descEscenarios->GetNumDescripciones() : 0;
}

CDescripcionEscenario* CMundo::GetDescripcionEscenario(const char* nombre) const {
    return m_descEscenarios ? m_descEscenarios->GetDescripcionPorNombre(nombre) : nullptr;
}

const char* CMundo::GetNombreEscenario(int32_t i) const {
    const CDescripcionEscenario* d = m_descEscenarios ? m_descEscenarios->GetDescripcion(i) : nullptr;
    return d ? d->GetNombre() : nullptr;
}

int32_t CMundo::GetDestinoSalidaBuceo(int32_t i) const {
    return m_descEscenarios ? m_descEscenarios->GetDestinoSalidaBuceo(i) : -1;
}

int32_t CMundo::GetDestinoBuceoEscenario(int32_t i) const {
    return m_descEscenarios ? m_descEscenarios->GetDestinoBuceo(i) : -1;
}

// The sector leads to its scenario and so to its description, whose diving zones are asked with
// the scenario's own destination handed along. -1 when a link of that chain is absent.
int32_t CMundo::GetDestinoBuceo(const CSector* sector) const {
    if (!sector || !m_descEscenarios || !m_escenarios) return -1;
    const int32_t i = m_escenarios->GetIndice(sector->escenario);
    const CDescripcionEscenario* d = m_descEscenarios->GetDescripcion(i);
    return d ? d->GetZonasBuceo().FindDestino(sector, d->GetDestinoBuceo()) : -1;
}

uint32_t CMundo::GetColorVista(int color, int32_t escenario) const {
    if (color < 0 || color >= CDescripcionEscenario::NUM_COLORES_VISTA) return 0;
    // The world's colour is filled in first because the description's answer is not checked: if it
    // writes nothing, or there is no description, this value stands. A colour index out of range
    // gives 0.
    uint32_t argb = m_coloresVista[color];
    if (const CDescripcionEscenario* d =
            m_descEscenarios ? m_descEscenarios->GetDescripcion(escenario) : nullptr)
        d->GetColorVista(color, &argb);
    return argb;
}

int32_t CMundo::CambiaEscenarioBicho(CBicho* bicho, int32_t nuevo) {
    if (!m_gestorBichosPorEsc) return 1;
    m_gestorBichosPorEsc->MoveBicho(bicho, nuevo);
    return 0;
}

CGestorSonidosFisicos* CMundo::GetGestorSonidos() const {
    return m_gestorSonidos;
}
CGestorDescEscenarios* CMundo::GetDescEscenarios() const {
    return m_descEscenarios;
}
ISeccionesScript* CMundo::GetScript() const {
    return m_script;
}

void CMundo::SetEscenarioActual(int32_t escenario) {
    // The views draw another scenario: the descriptions refresh their views at the next frame.
    if (m_descEscenarios && escenario >= 0 && escenario < GetNumEscenarios()) m_descEscenarios->SetRefresco();
}

void CMundo::RecalculaTiposConocidos() {
    if (!m_tiposConocidos) return;
    std::memset(m_tiposConocidos, 0, NUM_TIPOS_OBJETO);
}

// World services.

int32_t CMundo::GetNumEscenario(const char* nombre) {
    // The cast selects the const overload. Without it the call would choose this same method and
    // recurse without end.
    return static_cast<const CMundo*>(this)->GetNumEscenario(nombre);
}

bool CMundo::IsEscenarioValido(int32_t escenario) {
    return GetEscenario(escenario) != nullptr;
}

// Joins the boxes of all scenarios: X from 0 to 100 and from 50 to 300 gives 0 to 300. When it
// returns false the outputs were not written, so the caller must check the result before reading
// them.
bool CMundo::GetCajaMundo(float* minimo, float* maximo) {
    bool hay = false;
    for (int32_t i = 0; i < GetNumEscenarios(); ++i) {
        const CEscenario* e = GetEscenario(i);
        // A maximum below the minimum marks a box that holds nothing; joining it would distort the
        // result.
        if (!e || e->maxX < e->minX) continue;
        const float a[3] = {e->minX, e->minY, e->minZ}, b[3] = {e->maxX, e->maxY, e->maxZ};
        for (int k = 0; k < 3; ++k) {
            // The first box taken is copied whole, as the outputs hold no usable value before it.
            minimo[k] = hay ? std::min(minimo[k], a[k]) : a[k];
            maximo[k] = hay ? std::max(maximo[k], b[k]) : b[k];
        }
        hay = true;
    }
    return hay;
}

int32_t CMundo::GetEscenarioSector(const CSector* sector) {
    if (!sector || !m_escenarios) return -1;
    return m_escenarios->GetIndice(sector->escenario);
}

CSector* CMundo::GetSectorBajo(int32_t escenario, const float* pos) {
    const CEscenario* e = GetEscenario(escenario);
    return e && pos ? e->GetSectorBajo(pos[0], pos[1], pos[2]) : nullptr;
}

CSector* CMundo::GetSectorEncima(int32_t escenario, const float* pos) {
    const CEscenario* e = GetEscenario(escenario);
    return e && pos ? e->GetSectorEncima(pos[0], pos[1], pos[2]) : nullptr;
}

// The point is the scenario's minimum corner, not a place taken from the sector, and is left
// unwritten when there is no sector.
CSector* CMundo::GetPrimerSector(int32_t escenario, float* punto) {
    const CEscenario* e = GetEscenario(escenario);
    CSector* s = e ? e->GetSectorPorIndice(0) : nullptr;
    if (s && punto) {
        punto[0] = e->minX;
        punto[1] = e->minY;
        punto[2] = e->minZ;
    }
    return s;
}

// A null sector gives 0, which a caller cannot tell from a real height of 0.
float CMundo::GetAlturaPlano(const CSector* sector, float x, float y) {
    return sector ? sector->GetAltura(x, y) : 0.0f;
}

uint32_t CMundo::GetFlagsSector(const CSector* sector) {
    return sector ? uint32_t(sector->GetFlags()) : 0;
}

void CMundo::RegistraEnBando(CBicho* bicho, int32_t bando) {
    AddBichoBando(bicho, bando);
}
void CMundo::QuitaDeBando(CBicho* bicho, int32_t bando) {
    RemoveBichoBando(bicho, bando);
}

void CMundo::CambiaEscenario(CBicho* bicho, int32_t /*de*/, int32_t a) {
    if (!bicho) return;
    // Only an entity in the world has per-scenario lists to move between; the statistics and the
    // ownership table are told in either case.
    if (bicho->m_estadoMundo & EST_EN_MUNDO) CambiaEscenarioBicho(bicho, a);
    // The statistics count the scenarios the network players' units enter; the ownership table keeps,
    // for this machine's player alone, the scenarios his own units have been in.
    if (IEstadisticasMision* e = EstadisticasMisionActual()) e->OnCambioEscenario(bicho, a);
    CPropietariosRed& red = GetPropietariosRed();
    if (red.IsRed() && bicho->GetTipoObjeto() == TPB_MANEJABLE && red.IsBichoMio(bicho->GetNombre()))
        red.SetVisitado(a);
}

CBicho* CMundo::BuscaBicho(const char* nombre) {
    return FindBicho(nombre);
}

// Turns a sector into the pair of numbers that BuscaSector takes back. Both output pointers must
// be valid; on failure, a null sector included, they hold -1.
bool CMundo::GetRefSector(const CSector* sector, int32_t* numero, int32_t* escenario) {
    *numero = *escenario = -1;
    const int32_t e = GetEscenarioSector(sector);
    if (e < 0) return false;
    *numero = sector->numero;
    *escenario = e;
    return true;
}

CSector* CMundo::BuscaSector(int32_t numero, int32_t escenario) {
    // A sector's number counts the overlay sectors (bridges) after the ground ones, as the sector
    // file does: a reference written from that number must find an overlay sector too.
    const CEscenario* e = GetEscenario(escenario);
    return e && numero >= 0 ? e->GetSectorPorNumero(uint32_t(numero)) : nullptr;
}

// More than a query: it counts an explosion, adds it to the world's effects and returns what
// AddExplosion gives. Without a sector or a position nothing is counted.
void* CMundo::GetRadioGranada(const float* pos, CSector* sector, int32_t tipo, CBicho* fuente) {
    if (!sector || !pos) return nullptr;
    m_numExplosiones = PasoSaturado(m_numExplosiones);
    // Static, so the two indices are shared by all worlds and keep between calls whatever the
    // parameter lookup stores in them; -1 is their starting value.
    static int32_t indiceNormal = -1, indiceDificil = -1;
    float normal = 0.0f, dificil = 0.0f;
    // Other kinds of explosion reach the effects with both radii at 0.
    if (tipo == EXPLOSION_GRANADA) {
        GetParametroGlobalFloat("RADIO_GRANADA_MODO_NORMAL", &indiceNormal, &normal);
        GetParametroGlobalFloat("RADIO_GRANADA_MODO_DIFICIL", &indiceDificil, &dificil);
    }
    return m_efectos->AddExplosion(pos, sector, tipo, fuente, normal, dificil);
}

// Adds to the same count as GetRadioGranada, but passes on neither a source nor radii and returns
// nothing.
void CMundo::Explosion(const float* pos, CSector* sector, int32_t tipo) {
    if (!sector || !pos) return;
    m_numExplosiones = PasoSaturado(m_numExplosiones);
    CreateExplosion(pos, sector, tipo);
}

// The logical and graphic managers receive this world along with the code; the script manager
// below gets the code alone.
void CMundo::ActivaDestrozoLogico(uint32_t codigo) {
    m_destrozos->logicos.Activa(codigo, *this);
}

void CMundo::ActivaDestrozoGrafico(uint32_t codigo) {
    m_destrozos->graficos.Activa(codigo, *this);
}

void CMundo::ActivaScriptDestruccion(uint32_t codigo) {
    m_destrozos->scripts.Activa(codigo);
}
