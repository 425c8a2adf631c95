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
    int32_t SiguienteOrden(int32_t indice, CListaVariablesScript* vars);
    int32_t EjecutaControl(int32_t indice, CListaVariablesScript* vars);
    CDatoScript* GetArgumento(int32_t indice, int32_t i, CListaVariablesScript* vars) const;
    CArgumentoScript* GetTermino(int32_t indice, int32_t i) const;
    int32_t FindEtiqueta(const char* nombre) const;
    bool IsFin(int32_t indice) const;
    bool IsRepetirAlVolver(int32_t indice) const;
    int32_t GetIdOrden(int32_t indice) const;
    int32_t GetClaseOrden(int32_t indice) const;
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
