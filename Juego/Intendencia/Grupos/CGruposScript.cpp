// The mission's script groups: loading in two passes, resolution, event variables, tick and saving.
#include "Juego/Intendencia/Grupos/CGruposScript.h"

#include "Juego/Intendencia/Grupos/FuncionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>

// Builds the mission's script groups from a tag tree, steps them every tick and saves their state.
// Init chains Load, Resolve and event subscription. Load reads all group names first and the
// bodies second, so every listed group can be found by name while bodies are read. Groups,
// variables and the event-variable table are shared by these methods: Free empties all three,
// Vacia spares the variables. Problems go through Informa, to the installed callback or else to
// the trace log.
void CGruposScript::Informa(const char* lugar, const char* que) const {
    if (m_informe)
        m_informe(m_datoInforme, lugar, que);
    else
        TrazaGuion("ERR: GRUPOS_SCRIPT: %s: %s", lugar, que);
}

void CGruposScript::Vacia() {
    m_grupos.clear();
    m_varEventos.clear();
}

void CGruposScript::Free() {
    Vacia();
    m_vars.Free();
    m_cargado = m_error = false;
}

// Only a non-zero Load stops the sequence. The result of Resolve is not passed on, so a group with
// an unresolved part is still subscribed and Init returns 0.
int32_t CGruposScript::Init(const CNodoEtiqueta* nodo) {
    const int32_t r = Load(nodo, false);
    if (r != 0) return r;
    Resolve();
    for (auto& g : m_grupos)
        g->SuscribeEventos();
    if (!m_grupos.empty()) TrazaGuion("%d grupos de script cargados", GetNumGrupos());
    return 0;
}

// Returns 1 for bad variables, an unreadable group name or a repeated group. A group whose body
// fails gives 0, with no groups left and both status flags true.
int32_t CGruposScript::Load(const CNodoEtiqueta* nodo, bool restaurando) {
    Free();
    ResetResultadosFunciones();
    ClearErrorCarga();
    if (!nodo || nodo->GetHijo("DESACTIVAR_GRUPOS")) {
        m_cargado = true;
        return 0;
    }
    const CNodoEtiqueta* lista = nodo->GetHijo("LISTA_GRUPOS");
    if (lista) {
        if (m_vars.Load(nodo, false, nullptr, false) != 0) {
            m_error = true;
            Informa("VARIABLES", GetErrorCarga().c_str());
            return 1;
        }
        // First pass, names only. Group i comes from item i, which the second pass relies on to
        // pair them again.
        for (int32_t i = 0; i < lista->GetNumItems(); ++i) {
            m_grupos.push_back(std::make_unique<GrupoScript>(this));
            if (m_grupos.back()->LoadNombre(lista->GetItem(i), i) != 0) {
                Informa("LISTA_GRUPOS", GetErrorCarga().c_str());
                Vacia();
                m_error = true;
                return 1;
            }
        }
        // Compares each pair once: for three groups, 0-1, 0-2 and 1-2. FindGrupo returns the first
        // match, so a second group of the same name could not be reached by name.
        for (size_t a = 0; a < m_grupos.size(); ++a)
            for (size_t b = a + 1; b < m_grupos.size(); ++b)
                if (MismoNombre(m_grupos[a]->GetNombre(), m_grupos[b]->GetNombre())) {
                    // Reported before Vacia, which destroys the group that owns this name.
                    Informa(m_grupos[a]->GetNombre(), "grupo repetido");
                    Vacia();
                    m_error = true;
                    return 1;
                }
        for (size_t i = 0; i < m_grupos.size(); ++i) {
            ClearErrorCarga();
            if (m_grupos[i]->Load(lista->GetItem(int32_t(i)), restaurando) != 0) {
                // One group that does not read leaves the mission without script groups.
                Informa(m_grupos[i]->GetNombre(),
                        (GetErrorCarga() + "; la mision sigue sin grupos de script").c_str());
                Vacia();
                m_error = true;
                m_cargado = true;
                return 0;
            }
        }
    }
    if (!restaurando)
        if (const CNodoEtiqueta* ve = nodo->GetHijo("VAR_EVENTOS"))
            for (int32_t i = 0; i < ve->GetNumItems(); ++i) {
                const CNodoEtiqueta* e = ve->GetItem(i);
                if (!e || e->GetNumItems() < 2) continue;
                CVarEvento v;
                v.codigo = CodigoEvento(e->GetItem(0)->ToCadenaPtr());
                v.variable = m_vars.FindIndice(e->GetItem(1)->ToCadenaPtr());
                // Starts at 0, so the variable reads false until MarcaVarEventos writes 1.
                if (CDatoScript* d = m_vars.GetDato(v.variable); d && d->valor) d->valor->entero = 0;
                m_varEventos.push_back(v);
            }
    m_cargado = true;
    return 0;
}

// Goes on after a failing group and ORs the results, so non-zero means that at least one failed.
// The variables have no say in it.
int32_t CGruposScript::Resolve(bool restaurando) {
    int32_t r = 0;
    for (auto& g : m_grupos) {
        ClearErrorCarga();
        r |= g->Resolve(restaurando);
    }
    m_vars.Resolve();
    return r;
}

void CGruposScript::Update() {
    for (auto& g : m_grupos)
        if (g->IsCargado()) g->Update();
}

GrupoScript* CGruposScript::FindGrupo(const char* nombre, int32_t* indice) const {
    for (size_t i = 0; nombre && i < m_grupos.size(); ++i)
        if (MismoNombre(m_grupos[i]->GetNombre(), nombre)) {
            if (indice) *indice = int32_t(i);
            return m_grupos[i].get();
        }
    if (indice) *indice = -1;
    return nullptr;
}

GrupoScript* CGruposScript::FindGrupoDeMiembro(const CRefMiembro& miembro, int32_t* indice) const {
    for (size_t i = 0; i < m_grupos.size(); ++i)
        if (m_grupos[i]->GetMiembros().Contains(miembro)) {
            if (indice) *indice = int32_t(i);
            return m_grupos[i].get();
        }
    if (indice) *indice = -1;
    return nullptr;
}

// Several entries may follow the same code, so the scan does not stop at the first match.
void CGruposScript::MarcaVarEventos(uint32_t codigo) {
    for (const CVarEvento& v : m_varEventos)
        if (v.codigo == codigo)
            if (CDatoScript* d = m_vars.GetDato(v.variable); d && d->valor && d->valor->tipo == TDS_BOOL)
                d->valor->entero = 1;
}

// Both writes and reads, as the cursor's Escribe tells, so the order of calls is the save format.
// Reading needs the groups already loaded from the mission data.
int32_t CGruposScript::Serialize(CCursorGrabacion& c) {
    uint8_t cargado = m_cargado, error = m_error;
    c.U8(cargado);
    c.U8(error);
    c.Relleno(2);
    int32_t numVe = int32_t(m_varEventos.size()), numGrupos = GetNumGrupos();
    c.Cuenta(numVe, 1 << 16);
    c.I32(numGrupos);
    if (c.Fallo()) return 1;
    if (!c.Escribe()) {
        // The groups come from the data again; a save of other groups is not this mission's.
        if (numGrupos != GetNumGrupos()) return c.Falla(), 1;
        m_cargado = cargado != 0;
        m_error = error != 0;
    }
    if (c.Presencia(numVe > 0)) {
        if (!c.Escribe()) m_varEventos.assign(size_t(numVe), CVarEvento{});
        for (CVarEvento& v : m_varEventos) {
            c.U32(v.codigo);
            c.I32(v.variable);
            if (!c.Escribe() && v.variable >= m_vars.GetNum()) c.Falla();
        }
    } else if (!c.Escribe()) {
        m_varEventos.clear();
    }
    if (numGrupos > 0 && m_vars.Serialize(c) != 0) return 1;
    for (auto& g : m_grupos)
        if (g->Serialize(c) != 0) return 1;
    return c.Resultado();
}
