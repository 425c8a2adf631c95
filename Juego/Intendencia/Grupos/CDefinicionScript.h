// One member script of a group: its keys, its variables, its orders compiled against the order table,
// the structured control (IF/ELSE/ENDIF, FOR/NEXT, WHILE_DO/END_WHILE_DO, DO/WHILE) turned into jump
// targets, and the runner's questions: the order to run next, where a control order jumps, an argument.
#pragma once

#include "Juego/Intendencia/Grupos/TablaOrdenesScript.h"
#include "Juego/Intendencia/Grupos/VariablesScript.h"

#include <cstdint>
#include <memory>
#include <vector>

class CNodoEtiqueta;
class GrupoScript;
class CCriterioSeleccion;

class CDefinicionScript {
public:
    // Deepest nesting the structure stacks hold.
    static constexpr int32_t MAX_PILA = 10;
    CDefinicionScript();
    ~CDefinicionScript();
    CDefinicionScript(const CDefinicionScript&) = delete;
    CDefinicionScript& operator=(const CDefinicionScript&) = delete;

    // 0 on success; on failure GetErrorCarga() names what is missing.
    int32_t Load(GrupoScript* grupo, const CNodoEtiqueta* nodo, int32_t indice);
    void Free();
    int32_t PrimeraOrden(int32_t indice, CListaVariablesScript* vars);
    // The runner asks these on every order it steps through, so they stay in the header.
    int32_t SiguienteOrden(int32_t indice, CListaVariablesScript* vars) {
        if (m_ordenes.empty()) return indice + 1;
        // The next order itself when it is one to run (or the end), as PrimeraOrden would find it.
        const int32_t s = indice + 1;
        if (const CDescOrdenScript* d = GetDesc(s);
            d && (d->id == OS_FIN ||
                  (d->clase != CDescOrdenScript::PASIVA && d->clase != CDescOrdenScript::CONTROL)))
            return s;
        return PrimeraOrden(s, vars);
    }
    int32_t EjecutaControl(int32_t indice, CListaVariablesScript* vars);
    CDatoScript* GetArgumento(int32_t indice, int32_t i, CListaVariablesScript* vars) const {
        CArgumentoScript* t = GetTermino(indice, i);
        return t ? t->Evaluate(vars) : nullptr;
    }
    CArgumentoScript* GetTermino(int32_t indice, int32_t i) const {
        if (indice < 0 || indice >= int32_t(m_ordenes.size())) return nullptr;
        const COrden& o = m_ordenes[size_t(indice)];
        return i >= 0 && i < int32_t(o.args.size()) ? o.args[size_t(i)].get() : nullptr;
    }
    int32_t FindEtiqueta(const char* nombre) const;
    bool IsFin(int32_t indice) const { return GetIdOrden(indice) == OS_FIN; }
    bool IsRepetirAlVolver(int32_t indice) const;
    // The order's description; null outside the script or for an order the table does not know.
    const CDescOrdenScript* GetDesc(int32_t indice) const {
        return indice >= 0 && indice < int32_t(m_ordenes.size()) ? m_ordenes[size_t(indice)].desc : nullptr;
    }
    int32_t GetIdOrden(int32_t indice) const {
        const CDescOrdenScript* d = GetDesc(indice);
        return d ? d->id : -1;
    }
    int32_t GetClaseOrden(int32_t indice) const {
        const CDescOrdenScript* d = GetDesc(indice);
        return d ? d->clase : -1;
    }
    int32_t Resolve();

    bool IsCargada() const { return m_cargada; }
    bool IsSimple() const { return m_simple; }
    const char* GetNombre() const { return m_nombre; }
    int32_t GetNumOrdenes() const { return int32_t(m_ordenes.size()); }
    int32_t GetIndice() const { return m_indice; }
    int32_t GetNumParametros() const { return m_numParametros; }
    uint32_t GetFlagsReactividad() const { return m_flagsReact; }
    uint32_t GetFlagsGrupoMuerte() const { return m_flagsGrupoMuerte; }
    GrupoScript* GetGrupo() const { return m_grupo; }
    CCriterioSeleccion* GetCriterio() const { return m_criterio.get(); }
    CListaVariablesScript& GetVariables() { return m_vars; }

private:
    struct COrden {
        const CDescOrdenScript* desc = nullptr;
        std::vector<std::unique_ptr<CArgumentoScript>> args;
    };
    int32_t LoadOrdenes(const CNodoEtiqueta* lista);
    void Estructura(int32_t indice);
    // The label argument i of an order: its target lives in the constant's number.
    CValorScript* Etiqueta(int32_t indice, int32_t i) const;
    void SetDestino(int32_t indice, int32_t i, int32_t destino);
    int32_t Destino(int32_t indice, int32_t i) const;
    bool Condicion(int32_t indice, CListaVariablesScript* vars);

    bool m_cargada = false;
    bool m_simple = true;
    char m_nombre[32] = {};
    int32_t m_indice = -1;
    int32_t m_numParametros = 0;
    uint32_t m_flagsReact = 19;
    uint32_t m_flagsGrupoMuerte = 0;
    GrupoScript* m_grupo = nullptr;
    std::vector<COrden> m_ordenes;
    std::unique_ptr<CCriterioSeleccion> m_criterio;
    CListaVariablesScript m_vars;
    // Structure stacks while loading.
    struct CPila {
        int32_t v[MAX_PILA] = {};
        int32_t n = 0;
        bool llena = false; // a push was refused: the structure it opened is broken
        bool Push(int32_t x) { return n < MAX_PILA ? (v[n++] = x, true) : (llena = true, false); }
        int32_t Top() const { return n ? v[n - 1] : -1; }
        void Pop() {
            if (n) --n;
        }
    } m_pilaIf, m_pilaElse, m_pilaFor, m_pilaWhile, m_pilaDo;
    bool m_formaIf = false;
};
