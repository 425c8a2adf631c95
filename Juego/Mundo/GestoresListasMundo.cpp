// The world's small list managers.
#include "Juego/Mundo/GestoresListasMundo.h"

#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/MotorBicho.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/GestorRuidos.h"

#include <cstring>
#include <new>
#include <strings.h>

// Word 2 fills the high half and word 1 the low: bit 0 of word 2 becomes bit 32. The scenario
// masks below and the sight's interest mask meet in this layout.
uint64_t GetFlags64(const CBicho* b) {
    return uint64_t(b->GetFlags(2)) << 32 | b->GetFlags(1);
}

// The distance is left squared, which is enough for comparing: offsets of 3, 4 and 0 give 25. A
// missing sector or another scenario gives 1e8, the square of 10000, so that such a unit sorts
// behind those close by.
float GetDistancia2Puntos(const CBicho* a, const float* pos, const CSector* sector) {
    if (!a || !a->GetSector() || !sector) return 1e8f;
    CServiciosMundo* m = GetServiciosMundo();
    if (m->GetEscenarioSector(a->GetSector()) != m->GetEscenarioSector(sector)) return 1e8f;
    const float* p = a->GetPosicion();
    const float dx = p[0] - pos[0], dy = p[1] - pos[1], dz = p[2] - pos[2];
    return dx * dx + dy * dy + dz * dz;
}

namespace {

// The scenario of the unit's dummy when its flag word has the bit; -1 without one, or a dummy in no
// sector.
int32_t EscenarioDummy(const CBicho* b, uint32_t bit) {
    // The bit chooses which state of the dummy counts: CMascarasEscenario asks for a visible one
    // when it gathers flags and for an active one when it judges sight.
    const CDummy* d = GetDummyBicho(b);
    if (!d || !(d->flags & bit) || !d->sector) return -1;
    return GetServiciosMundo()->GetEscenarioSector(d->sector);
}

// These limits apply only to counts read from a saved game, so that a damaged one cannot ask for
// huge arrays; play itself does not test them.
constexpr int32_t kMaxGrupos = 4096, kMaxHuecos = 4096, kMaxRastros = 100000;

} // namespace

// Perception groups.

void CGruposPercepcion::Init() {
    Free();
    m_grupos = new (std::nothrow) CGrupo*[4]();
    // If the array cannot be had, capacity stays 0 and the first AddMiembro finds 0 == 0 and tries
    // again with room for 4.
    m_capacidad = m_grupos ? 4 : 0;
    m_inicializado = 1;
}

bool CGruposPercepcion::Crece(CGrupo& g) {
    // The first block has 8 slots and later ones add 4: 8, 12, 16. On failure the old array is
    // kept, so the group stays usable.
    const int32_t nueva = g.capacidad + (g.capacidad ? 4 : 8);
    auto* m = new (std::nothrow) CMiembro[size_t(nueva)];
    if (!m) return false;
    for (int32_t i = 0; i < g.numHuecos; ++i)
        m[i] = g.miembros[i];
    delete[] g.miembros;
    g.miembros = m;
    g.capacidad = nueva;
    return true;
}

// Puts the unit in the group with a matching key, or opens one, and returns the pair of indices by
// which GetEstado and RemoveMiembro find it. Those indices hold until the member is removed,
// because groups and slots are not shifted: emptied ones stay in place and are reused.
bool CGruposPercepcion::AddMiembro(CBicho* bicho, uint8_t valor, const CClavePercepcion& clave,
                                   int32_t limite, int32_t* indiceGrupo, int32_t* indiceHueco) {
    int32_t libre = -1, elegido = -1;
    for (int32_t i = 0; i < m_num && elegido < 0; ++i) {
        const CGrupo* g = m_grupos[i];
        // An empty group cannot match; it is only remembered for reuse in case no live group fits.
        if (g->numMiembros == 0) {
            libre = i;
            continue;
        }
        // Tick and type must agree, and the word only for types 1 and 2: two units of type 3 with
        // words 5 and 9 share a group. Position and sector are not compared, so the first member's
        // values stand for the group.
        if (g->clave.tick == clave.tick && g->clave.tipo == clave.tipo &&
            ((clave.tipo != 1 && clave.tipo != 2) || g->clave.palabra == clave.palabra))
            elegido = i;
    }
    if (elegido < 0) {
        if (libre < 0) {
            if (m_num == m_capacidad) {
                auto** nuevos = new (std::nothrow) CGrupo*[size_t(m_capacidad + 4)]();
                if (!nuevos) return false;
                for (int32_t i = 0; i < m_num; ++i)
                    nuevos[i] = m_grupos[i];
                delete[] m_grupos;
                m_grupos = nuevos;
                m_capacidad += 4;
            }
            auto* g = new (std::nothrow) CGrupo;
            // The group enters the list only once it has slots, so a failure here leaves m_num and
            // the other groups unchanged.
            if (!g || !Crece(*g)) {
                delete g;
                return false;
            }
            m_grupos[m_num] = g;
            libre = m_num++;
        }
        CGrupo& g = *m_grupos[libre];
        g.clave = clave;
        g.numHuecos = g.numMiembros = 0;
        // The limit comes from the member that opens the group; those who join later do not change
        // it.
        g.limite = limite;
        elegido = libre;
    }
    CGrupo& g = *m_grupos[elegido];
    int32_t hueco = -1;
    // The first freed slot is taken before the array is extended. numHuecos counts slots ever used
    // since the group was opened, gaps included, while numMiembros counts the units in them.
    for (int32_t i = 0; i < g.numHuecos && hueco < 0; ++i)
        if (!g.miembros[i].bicho) hueco = i;
    if (hueco < 0) {
        if (g.numHuecos == g.capacidad && !Crece(g)) return false;
        hueco = g.numHuecos++;
    }
    // The member stays NUEVO until the next Update decides on it.
    g.miembros[hueco] = {bicho, valor, NUEVO};
    g.numMiembros++;
    *indiceGrupo = elegido;
    *indiceHueco = hueco;
    return true;
}

int32_t CGruposPercepcion::GetEstado(int32_t grupo, int32_t hueco, CClavePercepcion* clave) const {
    // Indices that point nowhere also answer NUEVO, and `clave` is then left unwritten.
    if (grupo < 0 || grupo >= m_num || hueco < 0 || hueco >= m_grupos[grupo]->numHuecos) return NUEVO;
    if (clave) *clave = m_grupos[grupo]->clave;
    return m_grupos[grupo]->miembros[hueco].estado;
}

void CGruposPercepcion::RemoveMiembro(int32_t grupo, int32_t hueco) {
    if (grupo < 0 || grupo >= m_num) return;
    CGrupo& g = *m_grupos[grupo];
    // Removing an already empty slot does nothing, which keeps numMiembros from being lowered
    // twice for one unit.
    if (hueco < 0 || hueco >= g.numHuecos || !g.miembros[hueco].bicho) return;
    g.miembros[hueco] = {};
    // The last member out clears key and counts but leaves the slot array and its capacity for the
    // next group opened here.
    if (--g.numMiembros <= 0) {
        g.clave = {};
        g.numHuecos = g.numMiembros = g.limite = 0;
    }
}

// Marks who is chosen in each group, afresh on every call. With limit 2 and squared distances 9, 4
// and 25 in slots 0, 1 and 2, the order becomes 1, 0, 2: slots 1 and 0 are ELEGIDO and slot 2 is
// NO_ELEGIDO.
void CGruposPercepcion::Update() {
    for (int32_t gi = 0; gi < m_num; ++gi) {
        CGrupo& g = *m_grupos[gi];
        if (g.numMiembros == 0) continue;
        // When the limit covers everyone there is nothing to rank, so no distance is computed.
        if (g.limite >= g.numMiembros) {
            for (int32_t i = 0; i < g.numHuecos; ++i)
                if (g.miembros[i].bicho) g.miembros[i].estado = ELEGIDO;
            continue;
        }
        // Nearest first, by exchange: a later entry replaces only when strictly nearer.
        struct CPar {
            float d;
            int32_t hueco;
        };
        CPar pares[64];
        // Up to 64 members are ranked on the stack. A larger group needs a temporary array, and
        // without memory for it its members keep the states they had.
        CPar* p = g.numMiembros <= 64 ? pares : new (std::nothrow) CPar[size_t(g.numMiembros)];
        if (!p) continue;
        int32_t n = 0;
        for (int32_t i = 0; i < g.numHuecos; ++i)
            if (g.miembros[i].bicho)
                p[n++] = {GetDistancia2Puntos(g.miembros[i].bicho, g.clave.pos, g.clave.sector), i};
        for (int32_t k = 0; k < n; ++k)
            for (int32_t j = k + 1; j < n; ++j)
                if (p[j].d < p[k].d) {
                    const CPar t = p[k];
                    p[k] = p[j];
                    p[j] = t;
                }
        // The pairs were sorted, not the members, so the slot number leads each result back to its
        // unit and the callers' indices stay good.
        for (int32_t k = 0; k < n; ++k)
            g.miembros[p[k].hueco].estado = k < g.limite ? ELEGIDO : NO_ELEGIDO;
        if (p != pares) delete[] p;
    }
}

void CGruposPercepcion::Free() {
    for (int32_t i = 0; i < m_num; ++i) {
        // The slots go before the group that points to them; the units belong to others and are
        // not touched.
        delete[] m_grupos[i]->miembros;
        delete m_grupos[i];
    }
    delete[] m_grupos;
    m_grupos = nullptr;
    m_num = m_capacidad = 0;
    m_inicializado = 0;
}

// Noise flags.

int32_t CRuidoEscenarios::Init(int32_t n) {
    // Whatever was held is released first, so a failed Init leaves the object empty and
    // uninitialised, not with the old count.
    Free();
    if (n <= 0) return 1;
    m_flags = new (std::nothrow) uint8_t[size_t(n)]();
    if (!m_flags) return 1;
    m_num = n;
    m_inicializado = 1;
    return 0;
}

// Rebuilds one flag per scenario from the live noises: 0 silent, 1 a noise there. A noise without
// a sector marks nothing, and a null manager leaves all at 0.
void CRuidoEscenarios::Update(const IGestorRuidos* ruidos) {
    if (!m_inicializado) return;
    std::memset(m_flags, 0, size_t(m_num));
    for (int32_t i = 0; ruidos && i < ruidos->GetNumRuidos(); ++i) {
        const CRuido* r = ruidos->GetRuido(i);
        // An echo is heard everywhere: it sets every scenario to 2, over any 1 already written,
        // and no further noise can change that, so the walk ends.
        if (r->IsEco()) {
            std::memset(m_flags, 2, size_t(m_num));
            return;
        }
        const int32_t e = r->sector ? GetServiciosMundo()->GetEscenarioSector(r->sector) : -1;
        if (e >= 0 && e < m_num) m_flags[e] = 1;
    }
}

bool CRuidoEscenarios::HayRuido(CBicho* bicho, CBicho** tomado) const {
    // A unit riding in a vehicle has no sector of its own: the vehicle hears for it.
    if (bicho && !bicho->GetSector() && bicho->GetPadre()) bicho = bicho->GetPadre();
    // Written even when the answer turns out false, so the caller learns which unit was asked, the
    // vehicle included.
    if (tomado) *tomado = bicho;
    if (!bicho || !bicho->GetSector()) return false;
    const Oido* oido = bicho->GetOido();
    if (!oido || !oido->IsActiva()) return false;
    return GetFlag(GetServiciosMundo()->GetEscenarioSector(bicho->GetSector())) != 0;
}

void CRuidoEscenarios::Free() {
    delete[] m_flags;
    m_flags = nullptr;
    m_num = 0;
    m_inicializado = 0;
}

// Kind masks.

int32_t CMascarasEscenario::Init(int32_t n) {
    Free();
    if (n <= 0) return 1;
    m_mascaras = new (std::nothrow) uint64_t[size_t(n)]();
    m_visibles = new (std::nothrow) uint8_t[size_t(n)]();
    // Either array may be the one that failed; Free releases whichever was obtained, so both exist
    // or neither does.
    if (!m_mascaras || !m_visibles) {
        Free();
        return 1;
    }
    m_num = n;
    m_inicializado = 1;
    return 0;
}

// Gathers, for each scenario, the flags of all the listed units in it, joined with OR. HayInteres
// can then rule out a scenario with one test instead of a walk over its units. The answers are as
// old as the last call.
void CMascarasEscenario::Update(CLista<CBicho*>& visibles, const CGestorDescEscenarios* descripciones) {
    if (!m_inicializado) return;
    std::memset(m_mascaras, 0, sizeof(uint64_t) * size_t(m_num));
    CIteradorLista<CBicho*> it;
    for (it.Begin(&visibles, true); !it.IsFin(); it.Next()) {
        const CBicho* b = it.GetActual();
        // A scenario outside 0..m_num-1, such as -1 for none, adds nothing.
        const int32_t e = b->GetEscenario();
        if (e >= 0 && e < m_num) m_mascaras[e] |= GetFlags64(b);
        // A unit shown in a neighbouring scenario counts there too.
        const int32_t d = EscenarioDummy(b, CDummy::FL_DUMMY_VISIBLE);
        if (d >= 0 && d < m_num) m_mascaras[d] |= GetFlags64(b);
    }
    it.Release();
    for (int32_t i = 0; i < m_num; ++i) {
        const CDescripcionEscenario* d = descripciones ? descripciones->GetDescripcion(i) : nullptr;
        m_visibles[i] = d && d->m_bMostrado ? 1 : 0;
    }
}

bool CMascarasEscenario::HayInteres(const CBicho* bicho) const {
    const VistaTriangular* vista = bicho ? bicho->GetVista() : nullptr;
    if (!vista || !vista->IsActiva()) return false;
    // A unit whose sight is judged in its dummy's scenario looks there.
    const int32_t d = EscenarioDummy(bicho, CDummy::FL_DUMMY_ACTIVO);
    // The dummy's scenario replaces the unit's own here, where Update counts both. One shared bit
    // is enough: if a unit there has bit 0 of word 2, any interest mask with bit 32 gives true.
    return (GetMascara(d >= 0 ? d : bicho->GetEscenario()) & vista->GetMascaraInteres()) != 0;
}

bool CMascarasEscenario::HayInteresOVisible(const CBicho* bicho) const {
    if (!bicho) return false;
    const int32_t e = bicho->GetEscenario();
    // A scenario on screen answers true whatever the unit's sight; otherwise the interest test
    // decides. Before Init the array is null and only that test remains.
    if (m_visibles && e >= 0 && e < m_num && m_visibles[e]) return true;
    return HayInteres(bicho);
}

void CMascarasEscenario::Free() {
    delete[] m_mascaras;
    m_mascaras = nullptr;
    delete[] m_visibles;
    m_visibles = nullptr;
    m_num = 0;
    m_inicializado = 0;
}

// Trails.

void CGestorRastros::Update() {
    // Pending trails join first, so a new one takes its first Step in this same call. One with no
    // life left, or that the list will not take, is deleted here because nobody else owns it.
    CRastro* r = nullptr;
    while (m_pendientes.PopPrimero(&r))
        if (r->vida == 0 || !m_activos.Add(r)) delete r;
    CIteradorLista<CRastro*> it;
    for (it.Begin(&m_activos, true); !it.IsFin();) {
        CRastro* a = it.GetActual();
        // Life is tested before the step, so a trail that reaches 0 in Step is still listed, and
        // can be found, until the next Update. RemoveActual takes the place of Next on this
        // branch; calling both would skip a trail.
        if (a->vida == 0) {
            delete a;
            it.RemoveActual();
        } else {
            a->Step();
            it.Next();
        }
    }
}

// Records the unit's position, sector and two motor values as they are now, under a name made
// unique by the counter. Without a motor, a counter or a name there is no trail, and what was
// allocated is released.
bool CGestorRastros::AddRastro(CBicho* bicho, int32_t vida, CContadorNombres* contador) {
    if (!bicho || !bicho->GetMotor()) return false;
    auto* r = new (std::nothrow) CRastro;
    if (!r) return false;
    if (!contador || !contador->GetNombreUnico("RASTRO", r->nombre, sizeof(r->nombre))) {
        delete r;
        return false;
    }
    r->valido = 1;
    r->vida = vida;
    r->valoresMotor[0] = GetEstadoMotor(bicho->GetMotor());
    r->valoresMotor[1] = GetTipoOrdenMotor(bicho->GetMotor());
    std::memcpy(r->pos, bicho->GetPosicion(), sizeof(r->pos));
    r->sector = bicho->GetSector();
    r->bicho = bicho;
    // New trails wait in the pending list and join the active ones at the next step.
    if (!m_pendientes.Add(r)) {
        delete r;
        return false;
    }
    return true;
}

CRastro* CGestorRastros::FindRastro(const char* nombre) const {
    // Only the active list is searched, so a trail just added is not found until the next Update.
    // Case is ignored, and a null name finds nothing.
    for (const CNodoListaBase* n = m_activos.GetCabeza()->m_sig; n != m_activos.GetCabeza(); n = n->m_sig) {
        CRastro* r = static_cast<const CNodoLista<CRastro*>*>(n)->m_item;
        if (nombre && strcasecmp(r->nombre, nombre) == 0) return r;
    }
    return nullptr;
}

void CGestorRastros::Free() {
    // The lists hold owning pointers: each trail is taken out and then deleted, the pending ones
    // too.
    CRastro* r = nullptr;
    while (m_activos.PopPrimero(&r))
        delete r;
    while (m_pendientes.PopPrimero(&r))
        delete r;
    m_inicializado = 0;
}

// Saved forms.

int32_t CGruposPercepcion::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t hecho = m_inicializado;
    if (SerializeU8(e, &hecho, f) != 0) return 1;
    // Reading empties the groups before looking at the flag, so a save made without them leaves
    // none behind.
    if (!e) Free();
    if (!hecho) return 0;
    int32_t n = m_num;
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e) {
        if (n < 0 || n > kMaxGrupos) {
            plat::Traza("Mundo: la partida guarda %d grupos de percepcion", int(n));
            return 1;
        }
        Init();
    }
    for (int32_t i = 0; i < n; ++i) {
        CGrupo leido;
        // When writing, g is the live group; when reading, it is a temporary that receives the
        // fields until they have been checked. Empty groups are written as well, so each group
        // comes back at the same index.
        CGrupo& g = e ? *m_grupos[i] : leido;
        CClavePercepcion& k = g.clave;
        // Whether a slot array exists is saved apart from the slot count, since an emptied group
        // has an array and a count of 0.
        uint8_t hayMiembros = g.miembros ? 1 : 0;
        if ((SerializeI32(e, &k.tipo, f) | SerializeF32s(e, k.pos, 3, f) | SerializeRefEnte(e, &k.sector, f) |
             SerializeI32(e, &k.tick, f) | SerializeRefBicho(e, &k.bicho, f) |
             SerializeI32(e, &k.palabra, f) | SerializeDatos(f, e, k.detalle, int32_t(sizeof k.detalle)) |
             SerializeU8(e, &hayMiembros, f) | SerializeI32(e, &g.numHuecos, f)) != 0)
            return 1;
        // Slots announced without an array contradict each other, and the read is refused.
        if (!e && (g.numHuecos < 0 || g.numHuecos > kMaxHuecos || (g.numHuecos > 0 && !hayMiembros)))
            return 1;
        // The group joins the list before its slots are read, so a failure frees what was taken.
        if (!e) {
            auto* nuevo = new (std::nothrow) CGrupo;
            if (!nuevo) return 1;
            nuevo->clave = k;
            if (m_num == m_capacidad) {
                auto** mas = new (std::nothrow) CGrupo*[size_t(m_capacidad + 4)]();
                if (!mas) {
                    delete nuevo;
                    return 1;
                }
                for (int32_t j = 0; j < m_num; ++j)
                    mas[j] = m_grupos[j];
                delete[] m_grupos;
                m_grupos = mas;
                m_capacidad += 4;
            }
            m_grupos[m_num++] = nuevo;
            // A group emptied in play keeps its slot array, and the next save says so: it is made again.
            while (nuevo->capacidad < g.numHuecos || (hayMiembros && !nuevo->miembros))
                if (!Crece(*nuevo)) return 1;
            // Set after growing, because Crece copies numHuecos slots and the new ones hold
            // nothing yet. A saved count of 10 needs two rounds, 8 and then 12.
            nuevo->numHuecos = g.numHuecos;
        }
        CGrupo& destino = e ? g : *m_grupos[m_num - 1];
        for (int32_t j = 0; j < destino.numHuecos; ++j) {
            CMiembro& m = destino.miembros[j];
            if ((SerializeRefBicho(e, &m.bicho, f) | SerializeU8(e, &m.valor, f) |
                 SerializeI32(e, &m.estado, f)) != 0)
                return 1;
        }
        if ((SerializeI32(e, &destino.numMiembros, f) | SerializeI32(e, &destino.limite, f)) != 0) return 1;
        // There cannot be more members than slots; Update sizes its ranking by numMiembros, so a
        // bad count is refused here.
        if (!e && (destino.numMiembros < 0 || destino.numMiembros > destino.numHuecos)) return 1;
    }
    return 0;
}

namespace {

int32_t SerializeRastro(int32_t e, CRastro& r, CFlujoGrabacion* f) {
    if ((SerializeU8(e, &r.valido, f) | SerializeDatos(f, e, r.nombre, int32_t(sizeof r.nombre)) |
         SerializeI32(e, &r.vida, f) | SerializeI32(e, &r.valoresMotor[0], f) |
         SerializeI32(e, &r.valoresMotor[1], f) | SerializeF32s(e, r.pos, 3, f) |
         SerializeRefEnte(e, &r.sector, f) | SerializeRefBicho(e, &r.bicho, f)) != 0)
        return 1;
    // The name arrives as raw bytes, so its end is forced before anything compares it.
    r.nombre[sizeof r.nombre - 1] = 0;
    // A life below -1 is refused, when writing as well as when reading.
    return r.vida < -1 ? 1 : 0;
}

int32_t SerializeListaRastros(int32_t e, CLista<CRastro*>& lista, CFlujoGrabacion* f) {
    int32_t n = int32_t(lista.GetNumElementos());
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (e) {
        for (CNodoListaBase* nodo = lista.GetPrimerNodo(); nodo != lista.GetCabeza(); nodo = nodo->m_sig)
            if (SerializeRastro(1, *static_cast<CNodoLista<CRastro*>*>(nodo)->m_item, f) != 0) return 1;
        return 0;
    }
    if (n < 0 || n > kMaxRastros) return 1;
    for (int32_t i = 0; i < n; ++i) {
        auto* r = new (std::nothrow) CRastro;
        // A trail that fails is deleted here because no list owns it yet; those read before it
        // stay in the list and go with the next Free.
        if (!r || SerializeRastro(0, *r, f) != 0 || !lista.Add(r)) {
            delete r;
            return 1;
        }
    }
    return 0;
}

} // namespace

int32_t CGestorRastros::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t hecho = m_inicializado;
    if (SerializeU8(e, &hecho, f) != 0) return 1;
    if (!e) {
        Free();
        // Set after Free, which clears it.
        m_inicializado = hecho;
    }
    if (!hecho) return 0;
    // Active trails come first and pending ones second, each with its own count. The two lists
    // look alike in the file, so this order alone tells them apart.
    if (SerializeListaRastros(e, m_activos, f) != 0 || SerializeListaRastros(e, m_pendientes, f) != 0) {
        if (!e) plat::Traza("Mundo: los rastros de la partida no se leen");
        return 1;
    }
    return 0;
}
