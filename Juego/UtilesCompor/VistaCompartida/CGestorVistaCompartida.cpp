/*
 * Shares sightings among the members of a group through one program-wide state. ReportEstimulo
 * marks both the stimulus and the member who saw it, AsignaObjetivos offers the marked stimuli to
 * members who neither reported nor follow, and the next Tick drops unmarked stimuli and clears the
 * marks, so the three must run in the order Tick, reports, assignment. Groups own their stimuli,
 * but members are raw pointers to records the units own. A follow is stored on both sides, in the
 * stimulus's list and in the member's flag and copied record, and both must change together. Save
 * rebuilds these links through the registry.
 */
#include "CGestorVistaCompartida.h"

#include "Juego/Contratos/VistaCompartidaMundo.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

namespace {

struct Estado {
    uint8_t iniciado = 0;
    std::vector<std::unique_ptr<CGrupoVistaCompartida>> grupos;
    // Members known by unit, whether or not they are in a group. Neither Init nor Free touches
    // this list, so a record stays here until OlvidaMiembro takes it out, which must happen before
    // the record is destroyed.
    std::vector<CMiembroVistaCompartida*> registro;
};
Estado& E() {
    // Built on the first call, so a record may register itself whatever the order in which static
    // objects are constructed.
    static Estado e;
    return e;
}

// More groups, members or stimuli than this in a saved game is damage, not a mission.
constexpr int32_t MAX_ELEMENTOS = 4096;

template <class T> bool Contiene(const std::vector<T*>& v, const T* x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
template <class T> bool Quita(std::vector<T*>& v, const T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it == v.end()) return false;
    v.erase(it);
    return true;
}

// Resets only the member's own side. The caller must also take him out of the group's lists, or a
// stimulus would go on counting him as a follower.
void SueltaMiembro(CMiembroVistaCompartida* m) {
    m->estimulo.Clear();
    m->flags = 0;
    m->enGrupo = false;
}

// A creature is looked up among the units the viewer has seen and an object among his seen
// dummies, so the list is chosen before c falls back to the object. A viewer without sight, or a
// stimulus whose target is gone, counts as not seen.
bool HaVisto(CBicho* visor, const CRegistroEstimulo& e) {
    Vista* v = visor ? visor->GetVista() : nullptr;
    if (!v) return false;
    CBicho* c = e.bicho.Get();
    const std::vector<CRegistroVisto>& lista = c ? v->GetVistos() : v->GetDummiesVistos();
    if (!c) c = e.objeto.Get();
    if (!c) return false;
    for (const CRegistroVisto& r : lista)
        if (r.objetivo.Get() == c) return true;
    return false;
}

// A reference that no longer resolves leaves its last known position and sector as they were.
void UpdatePos(CRegistroEstimulo& e) {
    if (CBicho* c = e.bicho.Get()) {
        std::copy(c->GetPosicion(), c->GetPosicion() + 3, e.posBicho);
        e.sectorBicho = c->GetSector();
    }
    if (CBicho* o = e.objeto.Get()) {
        std::copy(o->GetPosicion(), o->GetPosicion() + 3, e.posObjeto);
        e.sectorObjeto = o->GetSector();
    }
}

// A list of members saved as their units' names; reading finds each member again through its unit.
int32_t SerializeMiembros(int32_t e, std::vector<CMiembroVistaCompartida*>& lista, CFlujoGrabacion* f) {
    int32_t n = int32_t(lista.size());
    // The count is checked before it drives the loop, so a damaged value such as -1 or 5000 is
    // refused before anything is read by it.
    if (SerializeI32(e, &n, f) != 0 || n < 0 || n > MAX_ELEMENTOS) return 1;
    if (!e) lista.clear();
    for (int32_t i = 0; i < n; ++i) {
        CBicho* b = e ? lista[size_t(i)]->bicho : nullptr;
        if (SerializeRefBicho(e, &b, f) != 0) return 1;
        if (e) continue;
        // The member must already be in the registry when the load runs. An unknown unit or one
        // listed twice fails the whole read, since the lists hold each member once.
        CMiembroVistaCompartida* m = CGestorVistaCompartida::FindMiembro(b);
        if (!m || Contiene(lista, m)) {
            plat::Traza("VCHC: %s no es miembro de vista compartida", b ? b->GetNombre() : "(nadie)");
            return 1;
        }
        lista.push_back(m);
    }
    return 0;
}

} // namespace

// The creature decides whenever the first record has one: two records about the same creature
// match even if their objects differ. A record with only an object never matches one that also
// names a creature, and two empty records match each other.
bool MismoObjetivo(const CRegistroEstimulo& a, const CRegistroEstimulo& b) {
    if (!a.bicho.IsNula()) return a.bicho.Get() == b.bicho.Get();
    if (!a.objeto.IsNula()) return b.bicho.IsNula() && a.objeto.Get() == b.objeto.Get();
    return b.bicho.IsNula() && b.objeto.IsNula();
}

int32_t CGestorVistaCompartida::Init() {
    // A second Init leaves the running groups alone.
    if (E().iniciado) return 0;
    E().grupos.clear();
    E().iniciado = 1;
    return 0;
}

void CGestorVistaCompartida::Free() {
    if (!E().iniciado) return;
    // DeleteGrupo removes the first group with the given key, and the front group is always that
    // one, so each turn shortens the list and the loop ends. Deleting one by one, instead of
    // clearing the list, also resets the members' records.
    while (!E().grupos.empty())
        DeleteGrupo(E().grupos.front()->clave);
    E().iniciado = 0;
}

bool CGestorVistaCompartida::IsIniciado() {
    return E().iniciado != 0;
}

void CGestorVistaCompartida::Tick() {
    if (!E().iniciado) return;
    for (auto& g : E().grupos) {
        for (size_t i = 0; i < g->estimulos.size();) {
            CEstimuloCompartido* s = g->estimulos[i].get();
            // Unreported since the last pass, or about a unit that has left the world: it dies.
            if (!(s->flags & 1) || s->estimulo.IsVacio()) {
                // Followers are released before the erase frees the stimulus. They don't get
                // PERDIDO here; only DejaDeVer sets it.
                SueltaSeguidores(s);
                g->estimulos.erase(g->estimulos.begin() + std::ptrdiff_t(i));
                continue;
            }
            // The mark is taken off now, so the stimulus needs a new report before the next Tick
            // to live on. Losing its last viewer in the loop below doesn't remove it at once;
            // without a report it goes one pass later.
            s->flags &= ~1;
            UpdatePos(s->estimulo);
            for (size_t v = 0; v < s->viendo.size();)
                if (!HaVisto(s->viendo[v]->bicho, s->estimulo))
                    s->viendo.erase(s->viendo.begin() + std::ptrdiff_t(v));
                else
                    ++v;
            ++i;
        }
        // Members' marks are cleared together with those of the stimuli, so that AsignaObjetivos
        // sees only the reports made after this pass.
        ClearReportados(g.get());
    }
}

void CGestorVistaCompartida::AsignaObjetivos() {
    if (!E().iniciado) return;
    for (auto& g : E().grupos)
        AsignaObjetivosGrupo(g.get());
}

void CGestorVistaCompartida::AsignaObjetivosGrupo(CGrupoVistaCompartida* g) {
    if (!g) return;
    for (CMiembroVistaCompartida* m : g->miembros) {
        // One who saw something himself has no need of a shared stimulus, and one who already
        // follows keeps his until it is released.
        if (m->flags & (CMiembroVistaCompartida::REPORTADO | CMiembroVistaCompartida::SIGUIENDO)) continue;
        int32_t mejorCuenta = 9999;
        float mejorDist = 9999.0f;
        CEstimuloCompartido* elegido = nullptr;
        for (auto& s : g->estimulos) {
            float d = 0.0f;
            if (!PuedeSeguir(s.get(), m, &d)) continue;
            const int32_t cuenta = int32_t(s->siguiendo.size());
            // Fewest followers first, distance only to break a tie. With A at 10 and B at 30, both
            // unfollowed, the first member takes A; the second then finds one follower on A and
            // none on B, and takes B if he can follow both. This spreading works because
            // SetObjetivo updates the count before the next member is handled.
            if (cuenta < mejorCuenta || (cuenta == mejorCuenta && d < mejorDist)) {
                mejorCuenta = cuenta;
                mejorDist = d;
                elegido = s.get();
            }
        }
        if (!elegido) continue;
        SetObjetivo(elegido, m);
        CBicho* c = elegido->estimulo.bicho.Get();
        if (!c) c = elegido->estimulo.objeto.Get();
        const CBicho* quien = elegido->viendo.empty() ? nullptr : elegido->viendo.front()->bicho;
        plat::Traza("Vista compartida %d: %s sigue a %s, visto por %s", g->clave, m->bicho->GetNombre(),
                    c ? c->GetNombre() : "(nada)", quien ? quien->GetNombre() : "(nadie)");
    }
}

bool CGestorVistaCompartida::PuedeSeguir(const CEstimuloCompartido* s, const CMiembroVistaCompartida* m,
                                         float* distancia) {
    // Only a stimulus reported since the last Tick can be followed, and never by one of its own
    // viewers.
    if (!s || !m || !m->bicho || !(s->flags & 1) || Contiene(s->viendo, m)) return false;
    CBicho* c = s->estimulo.bicho.Get();
    CBicho* o = s->estimulo.objeto.Get();
    CLugar lugar;
    int32_t escenario = -1;
    if (c) {
        std::copy(c->GetPosicion(), c->GetPosicion() + 3, lugar.pos);
        lugar.sector = c->GetSector();
        escenario = c->GetEscenario();
    } else if (o) {
        std::copy(o->GetPosicion(), o->GetPosicion() + 3, lugar.pos);
        lugar.sector = o->GetSector();
        escenario = o->GetEscenario();
    }
    // Stays -1 when neither creature nor object resolves, so a vanished target is refused here.
    if (escenario == -1 || !lugar.sector) return false;
    // A member using his dummy is measured from it.
    const float* p = m->bicho->GetPosicion();
    int32_t suyo = m->bicho->GetEscenario();
    const CDummy* dummy = GetDummyBicho(m->bicho);
    if (dummy && dummy->HasFlag(CDummy::FL_DUMMY_ACTIVO) && dummy->sector) {
        p = dummy->pos;
        int32_t numero = -1;
        // Left at -1 if the world services can't tell the dummy's scenario. The target's scenario
        // can't be -1 at this point, so the comparison below then refuses the stimulus.
        suyo = -1;
        if (CServiciosMundo* s = GetServiciosMundo()) s->GetRefSector(dummy->sector, &numero, &suyo);
    }
    if (suyo != escenario) return false;
    const float dx = lugar.pos[0] - p[0], dy = lugar.pos[1] - p[1], dz = lugar.pos[2] - p[2];
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (distancia) *distancia = d;
    // Strictly less: with a range of 20, a target at exactly 20 is refused. Written as a negation
    // so that a distance that is not a number is refused too. The distance has already been handed
    // out, so it means nothing to the caller unless the result is true.
    if (!(d < m->alcance)) return false;
    // Only these weapon kinds take part; a member with another kind can still report what he sees,
    // but is never given a stimulus.
    switch (m->tipoArma) {
    case TPB_PISTOLA:
    case TPB_RIFLECORTO:
    case TPB_RIFLE_FRANCO:
    case TPB_BAZOOKA:
    case TPB_METRALLETA:
    case TPB_ARPON:
    case TPB_GRANADA_GRANADERO:
    case TPB_SUBFUSIL:
        break;
    default:
        return false;
    }
    return IsEstimuloVisible(m->bicho, lugar, c, c ? nullptr : o);
}

bool CGestorVistaCompartida::CreateGrupo(int32_t clave) {
    if (FindGrupo(clave)) return false;
    return CreateGrupoSinComprobar(clave) != nullptr;
}

// For callers that have already looked the key up, or that start from an empty list as a load
// does. The returned pointer stays good when the list of groups grows, because each group is
// allocated on its own.
CGrupoVistaCompartida* CGestorVistaCompartida::CreateGrupoSinComprobar(int32_t clave) {
    auto g = std::make_unique<CGrupoVistaCompartida>();
    g->clave = clave;
    E().grupos.push_back(std::move(g));
    return E().grupos.back().get();
}

// Creates the group on demand, and adding the same member twice keeps one entry. It doesn't take
// him out of a former group: the caller must do that first, since the old key is overwritten here.
bool CGestorVistaCompartida::AddMiembro(int32_t clave, CMiembroVistaCompartida* m) {
    if (!m) return false;
    CGrupoVistaCompartida* g = FindGrupo(clave);
    if (!g) g = CreateGrupoSinComprobar(clave);
    if (!Contiene(g->miembros, m)) g->miembros.push_back(m);
    m->clave = clave;
    m->enGrupo = true;
    return true;
}

void CGestorVistaCompartida::RemoveMiembro(int32_t clave, CMiembroVistaCompartida* m) {
    CGrupoVistaCompartida* g = FindGrupo(clave);
    if (!g || !m || !Contiene(g->miembros, m)) return;
    // Must come while his own record still names the stimulus, because the lookup goes by that
    // record.
    if (m->flags & CMiembroVistaCompartida::SIGUIENDO) DejaDeVer(clave, &m->estimulo, m);
    // He no longer views anything of the group either: a stimulus he alone saw dies with him.
    for (size_t i = 0; i < g->estimulos.size();) {
        CEstimuloCompartido* s = g->estimulos[i].get();
        Quita(s->siguiendo, m);
        if (Quita(s->viendo, m) && s->viendo.empty()) {
            SueltaSeguidores(s);
            g->estimulos.erase(g->estimulos.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
    Quita(g->miembros, m);
    SueltaMiembro(m);
    // Last step, because deleting the group frees what g points to.
    if (g->miembros.empty()) DeleteGrupo(clave);
}

void CGestorVistaCompartida::DeleteGrupo(int32_t clave) {
    auto& gs = E().grupos;
    auto it = std::find_if(gs.begin(), gs.end(), [clave](const auto& g) { return g->clave == clave; });
    if (it == gs.end()) return;
    // The group leaves the list first, so lookups no longer find it while it is taken apart. The
    // local pointer frees it on return; the members' records belong to the units and are only
    // reset.
    std::unique_ptr<CGrupoVistaCompartida> g = std::move(*it);
    gs.erase(it);
    for (auto& s : g->estimulos)
        ClearEstimulo(s.get());
    for (CMiembroVistaCompartida* m : g->miembros)
        SueltaMiembro(m);
}

CGrupoVistaCompartida* CGestorVistaCompartida::FindGrupo(int32_t clave) {
    for (auto& g : E().grupos)
        if (g->clave == clave) return g.get();
    return nullptr;
}

int32_t CGestorVistaCompartida::GetNumGrupos() {
    return int32_t(E().grupos.size());
}

// Returns 0 only without a group, record or member. A repeated report of a known target adds the
// viewer and renews the mark but leaves the stored record as it is; Tick refreshes its positions.
int32_t CGestorVistaCompartida::ReportEstimulo(int32_t clave, const CRegistroEstimulo* e,
                                               CMiembroVistaCompartida* m) {
    CGrupoVistaCompartida* g = FindGrupo(clave);
    if (!g || !e || !m) return 0;
    CEstimuloCompartido* s = FindEstimulo(g, e);
    std::unique_ptr<CEstimuloCompartido> nuevo;
    if (!s) {
        nuevo = std::make_unique<CEstimuloCompartido>();
        s = nuevo.get();
    }
    // A member who sees something himself stops following.
    if (m->flags & CMiembroVistaCompartida::SIGUIENDO) DejaDeSeguir(g, m);
    if (!Contiene(s->viendo, m)) s->viendo.push_back(m);
    s->flags |= 1;
    m->flags |= CMiembroVistaCompartida::REPORTADO;
    if (!nuevo) return 1;
    // Reached only for a new stimulus, which joins the group once it has its viewer, mark and
    // record. Ownership passes to the group here.
    s->estimulo = *e;
    g->estimulos.push_back(std::move(nuevo));
    return 1;
}

void CGestorVistaCompartida::DejaDeVer(int32_t clave, const CRegistroEstimulo* e, CMiembroVistaCompartida* m) {
    CGrupoVistaCompartida* g = FindGrupo(clave);
    if (!g || !e || !m) return;
    CEstimuloCompartido* s = FindEstimulo(g, e);
    if (!s) return;
    // Also ends his following of the same stimulus. The stimulus itself goes only when he was its
    // last viewer.
    if (Quita(s->siguiendo, m)) {
        m->flags &= ~CMiembroVistaCompartida::SIGUIENDO;
        m->estimulo.Clear();
    }
    if (!Quita(s->viendo, m) || !s->viendo.empty()) return;
    for (CMiembroVistaCompartida* f : s->siguiendo) {
        f->estimulo.Clear();
        // PERDIDO tells a follower that the stimulus was lost because nobody sees it any more.
        // This must be done before QuitaEstimulo, which frees s and its list.
        f->flags = (f->flags & ~CMiembroVistaCompartida::SIGUIENDO) | CMiembroVistaCompartida::PERDIDO;
    }
    s->siguiendo.clear();
    QuitaEstimulo(g, s);
}

void CGestorVistaCompartida::DejaDeSeguir(CGrupoVistaCompartida* g, CMiembroVistaCompartida* m) {
    if (!g || !m) return;
    if (CEstimuloCompartido* s = FindEstimulo(g, &m->estimulo))
        if (Quita(s->siguiendo, m)) {
            m->flags &= ~CMiembroVistaCompartida::SIGUIENDO;
            m->estimulo.Clear();
        }
}

void CGestorVistaCompartida::SetObjetivo(CEstimuloCompartido* s, CMiembroVistaCompartida* m) {
    if (!s || !m) return;
    // A copy: Tick refreshes the group's record, not this one, so the member keeps the positions
    // of the moment he was assigned. Lookups still match, as they compare the target and not the
    // position.
    m->estimulo = s->estimulo;
    m->flags |= CMiembroVistaCompartida::SIGUIENDO;
    if (!Contiene(s->siguiendo, m)) s->siguiendo.push_back(m);
}

// Unlike DeleteGrupo, the empty group stays in the list under its key.
void CGestorVistaCompartida::VaciaGrupo(CGrupoVistaCompartida* g) {
    if (!g) return;
    for (auto& s : g->estimulos)
        ClearEstimulo(s.get());
    g->estimulos.clear();
    for (CMiembroVistaCompartida* m : g->miembros)
        SueltaMiembro(m);
    g->miembros.clear();
}

CEstimuloCompartido* CGestorVistaCompartida::FindEstimulo(CGrupoVistaCompartida* g, const CRegistroEstimulo* e) {
    if (!g || !e) return nullptr;
    for (auto& s : g->estimulos)
        if (MismoObjetivo(*e, s->estimulo)) return s.get();
    return nullptr;
}

// Erasing frees the stimulus, and its followers are not told: the caller must release them first.
void CGestorVistaCompartida::QuitaEstimulo(CGrupoVistaCompartida* g, CEstimuloCompartido* s) {
    if (!g || !s) return;
    auto it = std::find_if(g->estimulos.begin(), g->estimulos.end(), [s](const auto& x) { return x.get() == s; });
    if (it != g->estimulos.end()) g->estimulos.erase(it);
}

// Doesn't touch the members' records, so it suits only callers that reset every member afterwards,
// as DeleteGrupo and VaciaGrupo do.
void CGestorVistaCompartida::ClearEstimulo(CEstimuloCompartido* s) {
    if (!s) return;
    s->viendo.clear();
    s->siguiendo.clear();
    s->estimulo.Clear();
}

void CGestorVistaCompartida::SueltaSeguidores(CEstimuloCompartido* s) {
    if (!s) return;
    for (CMiembroVistaCompartida* f : s->siguiendo) {
        f->flags &= ~CMiembroVistaCompartida::SIGUIENDO;
        f->estimulo.Clear();
    }
    s->siguiendo.clear();
}

void CGestorVistaCompartida::ClearReportados(CGrupoVistaCompartida* g) {
    if (!g) return;
    for (CMiembroVistaCompartida* m : g->miembros)
        m->flags &= ~CMiembroVistaCompartida::REPORTADO;
}

void CGestorVistaCompartida::RegistraMiembro(CMiembroVistaCompartida* m) {
    if (m && !Contiene(E().registro, m)) E().registro.push_back(m);
}

void CGestorVistaCompartida::OlvidaMiembro(CMiembroVistaCompartida* m) {
    if (!m) return;
    // The regular way out comes first, since it also releases those who follow a stimulus only he
    // saw; the sweep below merely drops pointers.
    if (m->enGrupo) RemoveMiembro(m->clave, m);
    // A group may still list him after a load that failed half-way.
    for (auto& g : E().grupos) {
        Quita(g->miembros, m);
        for (auto& s : g->estimulos) {
            Quita(s->viendo, m);
            Quita(s->siguiendo, m);
        }
    }
    Quita(E().registro, m);
}

CMiembroVistaCompartida* CGestorVistaCompartida::FindMiembro(const CBicho* bicho) {
    if (!bicho) return nullptr;
    for (CMiembroVistaCompartida* m : E().registro)
        if (m->bicho == bicho) return m;
    return nullptr;
}

int32_t CGestorVistaCompartida::Save(int32_t e, CFlujoGrabacion* f) {
    auto& gs = E().grupos;
    // Every group, whatever the switch says: a read starts from none and a failed one leaves none.
    auto vacia = []() {
        // Free does nothing while the switch is off, so it is forced on for the call and then put
        // back.
        const uint8_t iniciado = E().iniciado;
        E().iniciado = 1;
        Free();
        E().iniciado = iniciado;
    };
    auto falla = [&]() {
        if (!e) vacia();
        return 1;
    };
    // The groups come back whole from the chunk: the members' bindings at the load made none to keep.
    if (!e) vacia();
    char etiqueta[4] = {'V', 'C', 'H', 'C'};
    if (SerializeDatos(f, e, etiqueta, 4) != 0 || SerializeU8(e, &E().iniciado, f) != 0) return falla();
    int32_t n = int32_t(gs.size());
    if (SerializeI32(e, &n, f) != 0 || n < 0 || n > MAX_ELEMENTOS) return falla();
    for (int32_t i = 0; i < n; ++i) {
        CGrupoVistaCompartida* g = e ? gs[size_t(i)].get() : nullptr;
        int32_t clave = g ? g->clave : 0;
        if (SerializeI32(e, &clave, f) != 0) return falla();
        if (!e) g = CreateGrupoSinComprobar(clave);
        if (SerializeMiembros(e, g->miembros, f) != 0) return falla();
        // What each member follows travels with him: the assignment pass of the next tick reads it.
        for (CMiembroVistaCompartida* m : g->miembros) {
            if (m->estimulo.Serialize(e, f) != 0 || SerializeI32(e, &m->flags, f) != 0) return falla();
            m->clave = clave;
            m->enGrupo = true;
        }
        int32_t ns = int32_t(g->estimulos.size());
        if (SerializeI32(e, &ns, f) != 0 || ns < 0 || ns > MAX_ELEMENTOS) return falla();
        for (int32_t j = 0; j < ns; ++j) {
            if (!e) g->estimulos.push_back(std::make_unique<CEstimuloCompartido>());
            CEstimuloCompartido* s = g->estimulos[size_t(j)].get();
            // The mark is saved too, so a stimulus reported before the save can still be assigned
            // right after the load.
            if (s->estimulo.Serialize(e, f) != 0 || SerializeMiembros(e, s->viendo, f) != 0 ||
                SerializeMiembros(e, s->siguiendo, f) != 0 || SerializeI32(e, &s->flags, f) != 0)
                return falla();
        }
    }
    int32_t cola = 0x43484356; // "VCHC" read as a little-endian word
    if (SerializeI32(e, &cola, f) != 0) return falla();
    return 0;
}

namespace vista_compartida {
int32_t Init() {
    return CGestorVistaCompartida::Init();
}
void Free() {
    CGestorVistaCompartida::Free();
}
void Tick() {
    CGestorVistaCompartida::Tick();
}
void AsignaObjetivos() {
    CGestorVistaCompartida::AsignaObjetivos();
}
int32_t Save(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return CGestorVistaCompartida::Save(bEscribe, flujo);
}
} // namespace vista_compartida
