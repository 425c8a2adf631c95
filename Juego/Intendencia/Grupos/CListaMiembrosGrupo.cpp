// Group member lists: loading, statuses, questions, selection by criterion and saving.
#include "Juego/Intendencia/Grupos/CListaMiembrosGrupo.h"

#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/Grupos/CCriterioSeleccion.h"
#include "Juego/Intendencia/Grupos/CDefinicionScript.h"
#include "Juego/Intendencia/Grupos/CGruposScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Referencias/CReceptorMensajes.h"

#include <algorithm>
#include <cstring>

namespace {

// Keeps the members of one script group and answers who is alive, available, nearest or fits a
// criterion. Each entry pairs a reference held by name with a pointer to the status record that
// the member hands over on request. Load stores names only; Resolve binds them and RefreshEstados
// fetches the records, and until both have run a loaded member is neither available nor selected
// by the filter. Serialize saves names, kinds and finished scripts but no pointers, so a restored
// list needs both steps again.
float Distancia2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// The message carries the address of a local pointer for the receiver to fill in. An unbound
// reference, or an object that does not answer, leaves it null.
CEstadoEjecutor* PideEstado(const CRefMiembro& r) {
    CReceptorMensajes* o = r.GetObjeto();
    CEstadoEjecutor* estado = nullptr;
    if (o) o->RecibeMensaje(mensajes_script::PIDE_ESTADO, &estado);
    return estado;
}

} // namespace

void CListaMiembrosGrupo::Init(GrupoScript* grupo) {
    m_miembros.clear();
    m_grupo = grupo;
    m_cargada = true;
}

// Names are dropped without an error when the world has nothing so called, so member indices
// follow the kept names and not the items of MIEMBROS. A missing node gives an empty list that
// still counts as loaded.
int32_t CListaMiembrosGrupo::Load(const CNodoEtiqueta* nodo) {
    m_miembros.clear();
    const CNodoEtiqueta* l = nodo ? nodo->GetHijo("MIEMBROS") : nullptr;
    // A patrol or a squad is named here as a soldier is, though the world's creatures do not hold it.
    for (int32_t i = 0; l && i < l->GetNumItems(); ++i) {
        const char* nombre = l->GetItem(i)->ToCadenaPtr();
        if (!CRefMiembro::HayObjeto(nombre)) continue;
        auto m = std::make_unique<CMiembroGrupo>();
        m->ref.SetNombreTexto(nombre);
        m_miembros.push_back(std::move(m));
    }
    m_capacidad = std::max(m_capacidad, int32_t(m_miembros.size()));
    m_cargada = true;
    return 0;
}

// Binds the creature and fetches its record at once, so the new member can be selected without a
// Resolve or RefreshEstados.
void CListaMiembrosGrupo::AddBicho(CBicho* bicho) {
    if (!bicho) return;
    auto m = std::make_unique<CMiembroGrupo>();
    m->ref.SetBicho(bicho);
    m->estado = PideEstado(m->ref);
    m_miembros.push_back(std::move(m));
    m_capacidad = std::max(m_capacidad, int32_t(m_miembros.size()));
}

// Erasing moves the later members down one place, so an index kept from before this call may mean
// another member.
void CListaMiembrosGrupo::RemoveBicho(CBicho* bicho) {
    const int32_t i = IndiceDeBicho(bicho);
    if (i >= 0) m_miembros.erase(m_miembros.begin() + i);
}

void CListaMiembrosGrupo::RefreshEstados() {
    for (auto& m : m_miembros)
        m->estado = PideEstado(m->ref);
}

bool CListaMiembrosGrupo::Contains(const CRefMiembro& r) const {
    return r.GetObjeto() && IndiceDeObjeto(r.GetObjeto()) >= 0;
}

bool CListaMiembrosGrupo::IsDisponible(int32_t i) const {
    if (i < 0 || i >= GetNum()) return false;
    const CMiembroGrupo& m = *m_miembros[size_t(i)];
    // Estado() comes first: it gives null once the object is gone, which keeps the leftover estado
    // pointer from being read.
    return m.Estado() && m.estado->propio && m.ref.IsDisponible();
}

int32_t CListaMiembrosGrupo::IndiceDeBicho(const CBicho* bicho) const {
    for (size_t i = 0; bicho && i < m_miembros.size(); ++i)
        if (m_miembros[i]->ref.GetBicho() == bicho) return int32_t(i);
    return -1;
}

int32_t CListaMiembrosGrupo::IndiceDeObjeto(const CReceptorMensajes* objeto) const {
    for (size_t i = 0; objeto && i < m_miembros.size(); ++i)
        if (m_miembros[i]->ref.IsMismo(objeto)) return int32_t(i);
    return -1;
}

// An object outside this list gives index -1, which the range test in IsDisponible turns down.
bool CListaMiembrosGrupo::IsObjetoDisponible(const CRefMiembro& r) const {
    return IsDisponible(IndiceDeObjeto(r.GetObjeto()));
}

// Squared distances order the same as real ones and need no root. On a tie the earlier member
// stays, and with nobody alive the result is null. The pointer leads into the list, so it lasts
// only as long as that member's entry.
const CRefMiembro* CListaMiembrosGrupo::MasCercano(const float* punto) const {
    const CRefMiembro* mejor = nullptr;
    float d = 0.0f;
    for (const auto& m : m_miembros) {
        if (m->ref.IsMuerto()) continue;
        float p[3];
        m->ref.GetPos(p);
        const float d2 = Distancia2(p, punto);
        if (!mejor || d2 < d) mejor = &m->ref, d = d2;
    }
    return mejor;
}

// An empty list answers true.
bool CListaMiembrosGrupo::TodosMuertos() const {
    for (const auto& m : m_miembros)
        if (!m->ref.IsMuerto()) return false;
    return true;
}

int32_t CListaMiembrosGrupo::NumVivos() const {
    int32_t n = 0;
    for (const auto& m : m_miembros)
        n += !m->ref.IsMuerto();
    return n;
}

int32_t CListaMiembrosGrupo::NumVivosSinMarca() const {
    int32_t n = 0;
    for (const auto& m : m_miembros)
        n += !m->ref.IsMuerto() && !m->ref.IsMarcado();
    return n;
}

int32_t CListaMiembrosGrupo::Resolve(bool restaurando) {
    for (auto& m : m_miembros) {
        // A member already bound when the game was saved and gone since (taken out of the world) is
        // what the running game had: an empty reference of his kind.
        const bool enlazado = m->ref.tipo != CRefMiembro::SIN_TIPO;
        // The kind is read before this call because Resolve turns SIN_TIPO into ENTE even when it
        // finds nothing; read afterwards, every failed name would look as if it had been bound
        // before.
        if (m->ref.Resolve() != 0 && !(restaurando && enlazado)) {
            ErrorCarga("miembro \"%s\" no existe en el mundo", m->ref.nombre);
            return 1;
        }
    }
    return 0;
}

// The flags are separate filters that must all pass; with none set, any member with a live record
// does. The record is tested first because later lines read through estado. INVERTIR is left to
// the callers.
bool CListaMiembrosGrupo::Pasa(const CMiembroGrupo& m, const CCriterioSeleccion& c) const {
    if (!m.Estado()) return false;
    if ((c.flags & CCriterioSeleccion::VIVOS) && m.ref.IsMuerto()) return false;
    if ((c.flags & CCriterioSeleccion::SINSCRIPT) && m.estado->definicionEnCurso) return false;
    if ((c.flags & CCriterioSeleccion::DISPONIBLES) && !m.estado->propio) return false;
    return true;
}

void CListaMiembrosGrupo::SeleccionarMiembros(const CCriterioSeleccion* c, std::vector<CRefMiembro>& salida,
                                              const CRefMiembro* unidad) const {
    if (!c) return;
    // A negative count means the whole group: -1 with five members gives a limit of 5. The limit
    // is compared with the size of salida, so entries already in it use up part of it.
    const int32_t n = c->cantidad < 0 ? GetNum() : c->cantidad;
    const bool invertir = (c->flags & CCriterioSeleccion::INVERTIR) != 0;
    auto EnOrden = [&](const std::vector<const CMiembroGrupo*>& orden, auto&& extra) {
        for (const CMiembroGrupo* m : orden) {
            if (int32_t(salida.size()) >= n) break;
            // Pasa runs first and confirms the record, which lets the extra tests read m.estado
            // without a check of their own. With INVERTIR set, a member is taken when this comes
            // out false.
            const bool pasa = Pasa(*m, *c) && extra(*m);
            if (pasa != invertir) salida.push_back(m->ref);
        }
    };
    std::vector<const CMiembroGrupo*> lista;
    for (const auto& m : m_miembros)
        lista.push_back(m.get());
    auto Siempre = [](const CMiembroGrupo&) { return true; };
    auto PorDistancia = [&](const float* p) {
        // Stable, so members at equal distance keep their order in the group.
        std::stable_sort(lista.begin(), lista.end(), [&](const CMiembroGrupo* a, const CMiembroGrupo* b) {
            float pa[3], pb[3];
            a->ref.GetPos(pa);
            b->ref.GetPos(pb);
            return Distancia2(pa, p) < Distancia2(pb, p);
        });
    };
    switch (c->tipo) {
    case CCriterioSeleccion::CUALQUIERA:
        EnOrden(lista, Siempre);
        break;
    case CCriterioSeleccion::BICHO:
    case CCriterioSeleccion::MIEMBRO: {
        const int32_t i = IndiceDeObjeto(c->miembro.GetObjeto());
        if (i >= 0 && Pasa(*m_miembros[size_t(i)], *c) && n > 0) salida.push_back(m_miembros[size_t(i)]->ref);
        break;
    }
    case CCriterioSeleccion::CON_ACTITUD:
        EnOrden(lista, [&](const CMiembroGrupo& m) { return m.estado->actitud == c->actitud; });
        break;
    case CCriterioSeleccion::CON_SCRIPT: {
        // With no group or no script of that name d is null, and then it is the members running no
        // script that match.
        const CDefinicionScript* d = m_grupo ? m_grupo->FindScriptPorNombre(c->script) : nullptr;
        EnOrden(lista, [&](const CMiembroGrupo& m) { return m.estado->definicionEnCurso == d; });
        break;
    }
    case CCriterioSeleccion::MAS_CERCANO_A_MI: {
        if (!unidad) break;
        float p[3];
        unidad->GetPos(p);
        PorDistancia(p);
        EnOrden(lista, Siempre);
        break;
    }
    case CCriterioSeleccion::BICHO_MAS_CERCANO_A_POS:
        PorDistancia(c->pos);
        EnOrden(lista, Siempre);
        break;
    case CCriterioSeleccion::OCUPA_POSPREDEF:
        // The first position whose occupant answers the test (a member that passes it, or with INVERTIR
        // any occupant that is not such a member) gives the one member selected, whatever the count.
        for (const CPosicionEstrategica* p : c->posiciones) {
            if (!p || !p->ocupante) continue;
            const int32_t i = IndiceDeBicho(p->ocupante);
            const bool pasa = i >= 0 && Pasa(*m_miembros[size_t(i)], *c);
            if (pasa == invertir) continue;
            if (n > 0) {
                CRefMiembro r;
                r.SetBicho(p->ocupante);
                salida.push_back(r);
            }
            break;
        }
        break;
    default:
        break;
    }
    // Tops up a short selection with available members that run no script: with a limit of 3 and
    // one chosen, up to two more follow in list order. The other flags, INVERTIR among them, play
    // no part here.
    if ((c->flags & CCriterioSeleccion::O_SINSCRIPT) && int32_t(salida.size()) < n)
        for (const auto& m : m_miembros) {
            if (int32_t(salida.size()) >= n) break;
            if (!m->Estado() || !m->estado->propio || m->estado->definicionEnCurso) continue;
            bool ya = false;
            // Compared by object, so a member already chosen is not added twice.
            for (const CRefMiembro& s : salida)
                ya = ya || (s.GetObjeto() && s.GetObjeto() == m->ref.GetObjeto());
            if (!ya) salida.push_back(m->ref);
        }
}

// Saves a script as its group's name and its index there, since a pointer means nothing in another
// run. Two presence marks come first, for the definition and for its group; if either is absent,
// null is read back.
void SerializaRefDefinicion(CCursorGrabacion& c, const CDefinicionScript** def) {
    if (!c.Presencia(*def != nullptr)) {
        if (!c.Escribe()) *def = nullptr;
        return;
    }
    GrupoScript* g = c.Escribe() ? (*def)->GetGrupo() : nullptr;
    std::string nombre = g ? g->GetNombre() : "";
    bool hay = g != nullptr;
    if (!c.Presencia(hay)) {
        if (!c.Escribe()) *def = nullptr;
        return;
    }
    c.Texto(nombre);
    int32_t indice = c.Escribe() ? (*def)->GetIndice() : -1;
    c.I32(indice);
    // From here on only reading. The group is looked up in the current world's script, so groups
    // must be loaded before any reference to them is read. A name or index that leads to no script
    // fails the load.
    if (c.Escribe() || c.Fallo()) return;
    CMundo* m = GetMundo();
    auto* s = m ? static_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
    GrupoScript* grupo = s ? s->GetGrupos().FindGrupo(nombre.c_str(), nullptr) : nullptr;
    *def = grupo ? grupo->GetScript(indice) : nullptr;
    if (!*def) c.Falla();
}

int32_t CListaMiembrosGrupo::Serialize(CCursorGrabacion& c) {
    uint8_t cargada = m_cargada ? 1 : 0;
    c.U8(cargada);
    c.Relleno(3);
    // The larger of the two is written, so the capacity is never below the count, a case the
    // reading side refuses.
    int32_t cap = std::max(m_capacidad, GetNum());
    c.Cuenta(cap, 1 << 16);
    int32_t n = GetNum();
    c.Cuenta(n, 1 << 16);
    if (c.Fallo()) return 1;
    if (!c.Escribe()) {
        if (n > cap) return c.Falla(), 1;
        m_cargada = cargada != 0;
        m_capacidad = cap;
        m_miembros.clear();
        // New entries have no object and no status record; the loop below gives them their name,
        // kind and finished script.
        for (int32_t i = 0; i < n; ++i)
            m_miembros.push_back(std::make_unique<CMiembroGrupo>());
    }
    for (auto& m : m_miembros) {
        c.Nombre(m->ref.nombre, 32);
        c.I32(m->ref.tipo);
        // Only the three kinds of CRefMiembro, -1, 0 and 1, are accepted.
        if (!c.Escribe() && (m->ref.tipo < -1 || m->ref.tipo > 1)) c.Falla();
        SerializaRefDefinicion(c, &m->terminada);
        if (c.Fallo()) return 1;
    }
    return c.Resultado();
}
