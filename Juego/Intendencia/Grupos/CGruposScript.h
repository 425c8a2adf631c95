// The mission's script groups ("GRUPOS_SCRIPT"): reading, resolving and subscribing them, stepping them
// every tick, lookups, the event variables and saving.
#pragma once

#include "Juego/Contratos/EscuchasEventos.h"
#include "Juego/Intendencia/Grupos/GrupoScript.h"
#include "Juego/Intendencia/Grupos/VariablesScript.h"

#include <cstdint>
#include <memory>
#include <vector>

class CNodoEtiqueta;
class CCursorGrabacion;

class CGruposScript {
public:
    // Reads, resolves and subscribes; 0 on success (a failure of one group's parts leaves no groups but
    // the mission runs). Every problem goes to the load report through `informe`.
    int32_t Init(const CNodoEtiqueta* nodo);
    int32_t Load(const CNodoEtiqueta* nodo, bool restaurando);
    // Restoring a saved game, a member who had left the world by then stays unbound instead of failing
    // his group.
    int32_t Resolve(bool restaurando = false);
    void Free();
    void Update();
    GrupoScript* FindGrupo(const char* nombre, int32_t* indice) const;
    GrupoScript* GetGrupo(int32_t i) const {
        return i >= 0 && i < int32_t(m_grupos.size()) ? m_grupos[size_t(i)].get() : nullptr;
    }
    GrupoScript* FindGrupoDeMiembro(const CRefMiembro& miembro, int32_t* indice) const;
    // Heard for every event of a mission; without variables that follow events it costs no call.
    void OnEvento(uint32_t codigo) {
        if (!m_varEventos.empty()) MarcaVarEventos(codigo);
    }
    bool HayVarEventos() const { return !m_varEventos.empty(); }
    void AddEscuchas(CCodigosEscuchados& escuchas) const {
        for (const CVarEvento& v : m_varEventos)
            escuchas.Add(v.codigo);
    }
    int32_t Serialize(CCursorGrabacion& c);

    int32_t GetNumGrupos() const { return int32_t(m_grupos.size()); }
    bool IsCargado() const { return m_cargado; }
    bool IsError() const { return m_error; }
    CListaVariablesScript& GetVariables() { return m_vars; }
    // Where each load problem is listed; set by the mission script.
    void SetInforme(void (*informe)(void*, const char*, const char*), void* dato) {
        m_informe = informe;
        m_datoInforme = dato;
    }
    void Informa(const char* lugar, const char* que) const;

private:
    void MarcaVarEventos(uint32_t codigo);
    void Vacia();
    bool m_cargado = false, m_error = false;
    std::vector<std::unique_ptr<GrupoScript>> m_grupos;
    CListaVariablesScript m_vars;
    struct CVarEvento {
        uint32_t codigo = 0;
        int32_t variable = -1;
    };
    std::vector<CVarEvento> m_varEventos;
    void (*m_informe)(void*, const char*, const char*) = nullptr;
    void* m_datoInforme = nullptr;
};
