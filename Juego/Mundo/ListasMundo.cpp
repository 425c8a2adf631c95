// The world's object lists: dummies, vehicles, companions, impacts, sector records, the focus and
// selection forwarders and the player-recorded units.
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ConosMundo.h"

#include "Juego/Comportamientos/AS_Sentidos/CRegistroAtencion.h"
#include "Juego/Comportamientos/AS_Sentidos/CTrazasLaser.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Posiciones/ListaPropia.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <strings.h>

namespace {

// Each pointer leaves the list before its object is destroyed, so the list never holds a freed
// item, even while a destructor runs.
template <class T> void VaciaYBorra(CLista<T*>& lista) {
    T* x = nullptr;
    while (lista.PopPrimero(&x))
        delete x;
}

// Remove is repeated until it finds nothing, so an item filed more than once leaves no entry
// behind.
template <class T> void QuitaTodos(CLista<T>& lista, const T& item) {
    while (lista.Remove(item)) {
    }
}

} // namespace

bool CListaUsuarios::Contiene(const CBicho* b) const {
    return std::find(items.begin(), items.end(), b) != items.end();
}

// Null and units already present are ignored, so a unit appears at most once and a single Remove
// is enough to drop it.
void CListaUsuarios::Add(CBicho* b) {
    if (!b || Contiene(b)) return;
    // The capacity is a number kept beside the vector, whose own storage grows independently. With
    // a capacity of 17 and a step of 4, the 18th unit raises it to 21. A step of zero or less
    // still grows it by 1.
    if (int32_t(items.size()) >= capacidad) capacidad += paso > 0 ? paso : 1;
    items.push_back(b);
}

// The order of the remaining units is kept and the capacity does not shrink. A unit that is not in
// the list changes nothing.
void CListaUsuarios::Remove(CBicho* b) {
    const auto it = std::find(items.begin(), items.end(), b);
    if (it != items.end()) items.erase(it);
}

// Leaves the lists empty and reusable, so it can run more than once, the last time from the
// destructor. The registers reset here have to be built again before the world uses them.
void CListasMundo::Free() {
    // Dummies still waiting in the queue are moved into the list first. Otherwise the loop below
    // would not reach them and they would never be deleted.
    dummies.Aplica();
    // This list and the visible one only refer to dummies that the main list owns, so both are
    // emptied before the dummies are destroyed.
    dummiesEnMundo.EncolaVaciado();
    dummiesEnMundo.Aplica();
    dummiesVisibles.Clear();
    CDummy* d = nullptr;
    // The owners may already be gone (the world frees its entities first): they are not touched.
    while (dummies.GetElementos().PopPrimero(&d))
        delete d;
    dummies.EncolaVaciado();
    dummies.Aplica();
    vehiculos.Clear();
    vehiculosActivos.Clear();
    acompanantes.Clear();
    VaciaYBorra(impactos);
    puntosSalida.clear();
    registrosSector.clear();
    transfers.Free();
    datosPuertas.Free();
    filtroVisual = 0;
    colorFiltro[0] = colorFiltro[1] = colorFiltro[2] = 0;
    tonoHuellas = 0;
    // These two only point at units owned elsewhere, so they are cleared and nothing is deleted.
    bichoSeleccionEspecial = bichoConoFijo = nullptr;
    bichosUsuario.reset();
    gestorFoco.reset();
    testigo.reset();
    FreeConosMundo();
    // The next world's links and trace switch are its own.
    GetRegistroAtencion()->ClearEnlaces();
    GetTrazasLaser()->Free();
    posiciones.reset();
    gestorCambiosSector.reset();
}

// The unit must still be alive here, because its dummy pointer is read and then cleared.
// Everything else only compares its address.
void CListasMundo::Olvida(CBicho* bicho) {
    if (!bicho) return;
    if (CDummy* d = bicho->m_pDummy) {
        QuitaTodos(dummiesVisibles, d);
        // Pending adds are applied first, so that no later flush files the freed body again.
        for (CListaDiferida<CDummy>* lista : {&dummies, &dummiesEnMundo}) {
            lista->Aplica();
            QuitaTodos(lista->GetElementos(), d);
        }
        // The unit's pointer is cleared before the delete, so it never refers to a destroyed
        // dummy.
        bicho->m_pDummy = nullptr;
        delete d;
    }
    QuitaTodos(vehiculos, bicho);
    QuitaTodos(vehiculosActivos, bicho);
    QuitaTodos(acompanantes, bicho);
    // The impacts themselves stay in the world and only lose their shooter. The walk ends when it
    // comes back round to the head node.
    for (CNodoListaBase* n = impactos.GetPrimerNodo(); n != impactos.GetCabeza(); n = n->m_sig) {
        CImpactoBala* i = static_cast<CNodoLista<CImpactoBala*>*>(n)->m_item;
        if (i->tirador == bicho) i->tirador = nullptr;
    }
    if (bichoSeleccionEspecial == bicho) bichoSeleccionEspecial = nullptr;
    if (bichoConoFijo == bicho) bichoConoFijo = nullptr;
    if (bichosUsuario) bichosUsuario->Remove(bicho);
    if (gestorFoco) gestorFoco->Olvida(bicho);
    OlvidaConosMundo(bicho);
    // A position's holder or its transfer that leaves the world leaves the position too.
    if (posiciones)
        RecorreLista(posiciones->GetLista(), [bicho](CPosicionEstrategica* p) {
            // The four links are tested separately because one unit can hold several of them at
            // once.
            if (p->ocupante == bicho) p->ocupante = nullptr;
            if (p->reservadaPor == bicho) p->reservadaPor = nullptr;
            if (p->objetoTransfer == bicho) p->objetoTransfer = nullptr;
            if (p->enlace == bicho) p->enlace = nullptr;
            return true;
        });
}

// Each register is built only when missing, so a repeated call keeps the existing ones and their
// state. Until this has run, the focus and player-unit calls below have nothing to forward to and
// do nothing.
void CMundo::CreaRegistrosListas() {
    if (!m_listasMundo.gestorFoco) m_listasMundo.gestorFoco = std::make_unique<CGestorFoco>();
    if (!m_listasMundo.testigo) {
        m_listasMundo.testigo = std::make_unique<CTestigo>();
        m_listasMundo.testigo->Init();
    }
    if (!m_listasMundo.gestorCambiosSector) {
        m_listasMundo.gestorCambiosSector = std::make_unique<CGestorCambiosSector>();
        m_listasMundo.gestorCambiosSector->Init();
    }
    if (!m_listasMundo.bichosUsuario) m_listasMundo.bichosUsuario = std::make_unique<CListaUsuarios>(17, 4);
}

// The world takes ownership of the array, which must come from new[], and frees the previous one.
// A null array forces the count to 0 whatever n says.
void CMundo::SetObjetosPorEscenario(CLista<CBicho*>* listas, int32_t n) {
    delete[] m_objetosPorEscenario;
    m_objetosPorEscenario = listas;
    m_numEscenariosObjetos = listas ? n : 0;
}

// Dummies.

int32_t CMundo::RegistraDummy(CDummy* dummy) {
    if (!dummy || !dummy->activo || dummy->HasFlag(CDummy::FL_DUMMY_REGISTRADO)) return 1;
    // The dummy is only queued here, but its flag is set at once, so a second call is refused even
    // before the queue is applied.
    m_listasMundo.dummies.EncolaAlta(dummy);
    dummy->flags |= CDummy::FL_DUMMY_REGISTRADO;
    return 0;
}

int32_t CMundo::AddDummyMundo(CDummy* dummy) {
    // Registration has to come first: a dummy without the registered flag is refused, and so is
    // one already in the world.
    if (!dummy || !dummy->activo || !dummy->HasFlag(CDummy::FL_DUMMY_REGISTRADO) ||
        dummy->HasFlag(CDummy::FL_DUMMY_EN_MUNDO))
        return 1;
    AddDummyAlMundo(dummy);
    m_listasMundo.dummiesEnMundo.EncolaAlta(dummy);
    m_listasMundo.dummiesEnMundo.Aplica();
    dummy->flags |= CDummy::FL_DUMMY_EN_MUNDO;
    return 0;
}

int32_t CMundo::RemoveDummyMundo(CDummy* dummy) {
    // A locked list refuses the removal before any flag or list has changed, so the caller can try
    // again later.
    if (!dummy || !dummy->activo || !dummy->HasFlag(CDummy::FL_DUMMY_REGISTRADO) ||
        !dummy->HasFlag(CDummy::FL_DUMMY_EN_MUNDO) || m_listasMundo.dummiesEnMundo.IsBloqueada())
        return 1;
    if (dummy->HasFlag(CDummy::FL_DUMMY_MOSTRADO)) RemoveDummyDelMundo(dummy);
    m_listasMundo.dummiesEnMundo.EncolaBaja(dummy);
    // The registered flag stays set, so the same dummy can be put back with AddDummyMundo.
    dummy->flags &= ~CDummy::FL_DUMMY_EN_MUNDO;
    m_listasMundo.dummiesEnMundo.Aplica();
    return 0;
}

namespace {

// The registered dummy that matches, the pending operations deciding as they will when applied.
template <class F> CDummy* BuscaDummy(CListaDiferida<CDummy>& lista, F coincide) {
    CDummy* r = nullptr;
    const CLista<CDummy*>& e = lista.GetElementos();
    for (const CNodoListaBase* n = e.GetCabeza()->m_sig; n != e.GetCabeza(); n = n->m_sig) {
        CDummy* d = static_cast<const CNodoLista<CDummy*>*>(n)->m_item;
        if (d && coincide(d)) {
            r = d;
            break;
        }
    }
    // The queue is replayed in order over the match found so far. If the list holds a match and
    // the queue holds its removal, the result is null; if a matching add follows, that later dummy
    // is returned.
    const auto& pendientes = lista.GetPendientes();
    using Op = typename CListaDiferida<CDummy>::COperacion;
    for (const CNodoListaBase* n = pendientes.GetCabeza()->m_sig; n != pendientes.GetCabeza(); n = n->m_sig) {
        const Op& op = static_cast<const CNodoLista<Op>*>(n)->m_item;
        if (op.tipo == CListaDiferida<CDummy>::OP_VACIA)
            r = nullptr;
        else if (op.tipo == CListaDiferida<CDummy>::OP_ALTA && op.item && coincide(op.item))
            r = op.item;
        else if (op.tipo == CListaDiferida<CDummy>::OP_BAJA && op.item == r)
            r = nullptr;
    }
    return r;
}

} // namespace

// Names are compared without regard to case, and dummies with no unit are skipped.
CDummy* CMundo::FindDummyPorNombre(const char* nombre) {
    if (!nombre) return nullptr;
    return BuscaDummy(m_listasMundo.dummies,
                      [&](CDummy* d) { return d->bicho && strcasecmp(d->bicho->GetNombre(), nombre) == 0; });
}

CDummy* CMundo::FindDummy(const CBicho* bicho) {
    if (!bicho) return nullptr;
    return BuscaDummy(m_listasMundo.dummies, [&](CDummy* d) { return d->bicho == bicho; });
}

// Vehicles and companions.

int32_t CMundo::AddVehiculo(CBicho* bicho) {
    if (!bicho || m_listasMundo.vehiculos.FindNodo(bicho)) return 1;
    const int32_t r = m_listasMundo.vehiculos.Add(bicho) ? 0 : 1;
    // The vehicle is filed as active too, but the result reports only the main list, so being
    // active already is not a failure.
    RegistraVehiculoEscenario(bicho);
    return r;
}

int32_t CMundo::RemoveVehiculo(CBicho* bicho) {
    // A unit that is not in the main list returns 1, and the active list is then left alone.
    if (!bicho || !m_listasMundo.vehiculos.Remove(bicho)) return 1;
    m_listasMundo.vehiculosActivos.Remove(bicho);
    return 0;
}

int32_t CMundo::RegistraVehiculoEscenario(CBicho* bicho) {
    if (!bicho || m_listasMundo.vehiculosActivos.FindNodo(bicho)) return 1;
    return m_listasMundo.vehiculosActivos.Add(bicho) ? 0 : 1;
}

int32_t CMundo::AddAcompanante(CBicho* bicho) {
    if (!bicho || m_listasMundo.acompanantes.FindNodo(bicho)) return 1;
    return m_listasMundo.acompanantes.Add(bicho) ? 0 : 1;
}

// Once added, the impact belongs to the list and Free deletes it. Duplicates are not checked, so
// the same impact must be added only once.
int32_t CMundo::AddImpacto(CImpactoBala* impacto) {
    if (!impacto) return 1;
    return m_listasMundo.impactos.Add(impacto) ? 0 : 1;
}

// Pending sector-flag changes.

void CMundo::AddRegistroSector(CSector* sector, CSector* segundo, uint64_t activa, uint64_t desactiva) {
    // Nothing changes in the sector until AplicaRegistrosSector runs. Several records may name the
    // same sector, and their order matters then.
    m_listasMundo.registrosSector.push_back({sector, segundo, activa, desactiva});
}

CSector* CMundo::GetValorRegistroSector(const CSector* sector) const {
    // The first record with a paired sector wins; earlier records of the same sector without one
    // are passed over.
    for (const CRegistroSector& r : m_listasMundo.registrosSector)
        if (r.sector == sector && r.segundo) return r.segundo;
    return nullptr;
}

void CMundo::AplicaRegistrosSector() {
    CGestorCambiosSector* g = m_listasMundo.gestorCambiosSector.get();
    for (const CRegistroSector& r : m_listasMundo.registrosSector) {
        if (!r.sector) continue;
        if (g) {
            // Clearing comes before setting, so a bit in both masks ends up set. With flags 7, a
            // clear mask of 6 and a set mask of 2, the flags go to 1 and then to 3.
            g->ClearFlags(r.sector, r.desactiva);
            g->SetFlags(r.sector, r.activa);
        } else {
            r.sector->ClearFlags(r.desactiva);
            r.sector->SetFlags(r.activa);
        }
    }
    // The records are dropped once applied, so a second call does not repeat them and
    // GetValorRegistroSector finds no pair afterwards.
    m_listasMundo.registrosSector.clear();
}

// Focus and selection.

void CMundo::SetBichoSeleccion(CBicho* bicho) {
    // The witness indicator is hidden even when there is no focus manager to take the selection.
    OcultaTestigo(*this);
    if (!m_listasMundo.gestorFoco) return;
    m_listasMundo.gestorFoco->SetBichoSeleccion(bicho);
    // The null test matters: with no special selection both pointers would be null and the counter
    // would restart on a deselection.
    if (bicho && bicho == m_listasMundo.bichoSeleccionEspecial) m_cuentaSeleccion = 25;
}

// The witness indicator.

bool SetPuntoTestigo(CMundo& mundo, const float* pos, CSector* sector) {
    CTestigo* t = mundo.GetListasMundo().testigo.get();
    // A missing indicator, sector or position returns false before anything is shown or the focus
    // suspended.
    if (!t || !sector || !pos) return false;
    t->Show();
    t->SetPosicion(pos, sector);
    mundo.SuspendeFoco();
    plat::Traza("Testigo en (%.0f, %.0f, %.0f)", pos[0], pos[1], pos[2]);
    return true;
}

void OcultaTestigo(CMundo& mundo) {
    CTestigo* t = mundo.GetListasMundo().testigo.get();
    if (t && t->IsMostrado()) {
        t->Hide();
        plat::Traza("Testigo oculto");
    }
}

bool GetPuntoTestigo(CMundo& mundo, float* pos, CSector** sector) {
    const CTestigo* t = mundo.GetListasMundo().testigo.get();
    return t && t->GetPosicion(pos, sector);
}

void AddBichoTestigo(CMundo& mundo, CBicho* bicho) {
    if (CTestigo* t = mundo.GetListasMundo().testigo.get()) t->AddTestigo(bicho);
}

void UpdateTestigo(CMundo& mundo) {
    CListasMundo& l = mundo.GetListasMundo();
    CTestigo* t = l.testigo.get();
    if (!t || !t->IsMostrado()) return;
    // The current soldier is noted before the update, so that the focus is moved only when the
    // turn passes to another one and not on every tick.
    CBicho* antes = t->GetActual();
    t->Update();
    // Each soldier's turn shows his sight to the player through the view's focus.
    CBicho* actual = t->GetActual();
    // The focus manager is called directly because CMundo::SetBichoSeleccion would hide the
    // indicator that is being updated.
    if (actual && actual != antes && actual != l.bichoSeleccionEspecial && l.gestorFoco)
        l.gestorFoco->SetBichoSeleccion(actual);
}

void CMundo::SetBichoFoco(CBicho* bicho) {
    if (m_listasMundo.gestorFoco)
        m_listasMundo.gestorFoco->SetBichoFoco(bicho, CGestorFoco::PRIORIDAD_AGRESOR);
}

void CMundo::SuspendeFoco() {
    if (m_listasMundo.gestorFoco) m_listasMundo.gestorFoco->Suspende();
}

void CMundo::AddBichoFoco(CBicho* bicho) {
    if (m_listasMundo.gestorFoco) m_listasMundo.gestorFoco->AddCola(bicho);
}

void CMundo::RemoveBichoFoco(CBicho* bicho) {
    if (m_listasMundo.gestorFoco) m_listasMundo.gestorFoco->RemoveCola(bicho);
}

void CMundo::PermiteFocoCola(bool permite) {
    if (m_listasMundo.gestorFoco) m_listasMundo.gestorFoco->PermiteCola(permite);
}

CBicho* CMundo::GetBichoFoco() const {
    return m_listasMundo.gestorFoco ? m_listasMundo.gestorFoco->GetFoco() : nullptr;
}

bool CMundo::SetBichoConoFijo(CBicho* bicho) {
    if (!bicho) return false;
    // Only a TPB_MANEJABLE unit is kept. Another type clears the earlier choice, while a null unit
    // leaves it as it was.
    if (bicho->GetTipoObjeto() == TPB_MANEJABLE) {
        m_listasMundo.bichoConoFijo = bicho;
        return true;
    }
    m_listasMundo.bichoConoFijo = nullptr;
    return false;
}

// Player-recorded units.

int32_t CMundo::AddBichoUsuario(CBicho* bicho) {
    // The result is 0 even when the list does not exist or the unit was already in it, so it does
    // not tell whether anything was added.
    if (m_listasMundo.bichosUsuario) m_listasMundo.bichosUsuario->Add(bicho);
    return 0;
}

int32_t CMundo::RemoveBichoUsuario(CBicho* bicho) {
    if (m_listasMundo.bichosUsuario) m_listasMundo.bichosUsuario->Remove(bicho);
    return 0;
}
