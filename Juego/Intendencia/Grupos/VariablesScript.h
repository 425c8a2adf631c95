// Script variables in nested lists (a script's, its group's, all groups'), the compiled argument terms
// (constant, variable, list element, built-in call, boolean expression) and the argument lists that
// orders and built-in calls bind against their signatures.
#pragma once

#include "Juego/Intendencia/Grupos/ValoresScript.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CNodoEtiqueta;
class CCursorGrabacion;

struct CVariableScript {
    char nombre[32] = {};
    std::unique_ptr<CDatoScript> dato;
};

class CListaVariablesScript {
public:
    void Init(CListaVariablesScript* padre);
    // Unless directo, the declarations are the node's "VARIABLES"; 0 on success.
    int32_t Load(const CNodoEtiqueta* nodo, bool directo, CListaVariablesScript* padre, bool requerida);
    // Appends the pairs "TYPE name"; 1 on an odd count (nothing declared) or the first unknown type.
    int32_t Declare(const CNodoEtiqueta* nodo);
    int32_t DeclareTexto(const char* texto);
    // Same names, types and parent; every value fresh.
    void CopyDeclaracion(const CListaVariablesScript& otra);
    void Free() { m_vars.clear(); }
    int32_t FindIndice(const char* nombre, int32_t base = 0) const;
    CVariableScript* GetVariable(int32_t indice) const {
        // A script's own variables first, asked for on every order that reads one.
        if (indice >= 0 && indice < int32_t(m_vars.size()))
            return const_cast<CVariableScript*>(&m_vars[size_t(indice)]);
        return GetVariablePadres(indice);
    }
    int32_t GetTipo(int32_t indice) const;
    CDatoScript* GetDato(int32_t indice) const {
        CVariableScript* v = GetVariable(indice);
        return v ? v->dato.get() : nullptr;
    }
    void SetDato(int32_t indice, const CDatoScript& valor);
    int32_t GetNum() const { return int32_t(m_vars.size()); }
    CListaVariablesScript* GetPadre() const { return m_padre; }
    void SetPadre(CListaVariablesScript* padre) { m_padre = padre; }
    int32_t Resolve();
    // The values only: declarations come from the data again.
    int32_t Serialize(CCursorGrabacion& c);

private:
    CVariableScript* GetVariablePadres(int32_t indice) const;

    bool m_cargada = false;
    std::vector<CVariableScript> m_vars;
    CListaVariablesScript* m_padre = nullptr;
};

// Operators: id by symbol, and how many operands each takes.
int32_t FindOperador(const char* simbolo, int32_t* operandos);

struct CDescArgumentos;
class CExpresionScript;

class CArgumentoScript {
public:
    enum Clase : int32_t { NO_COMPILADO = -1, CONSTANTE = 0, VARIABLE = 1, LLAMADA = 2, EXPRESION = 3, ELEMENTO = 4 };
    CArgumentoScript();
    ~CArgumentoScript();
    // 0 and the compiled term; on failure the load error names what is missing.
    int32_t Compile(const CNodoEtiqueta* nodo, int32_t tipo, CListaVariablesScript* vars, const CContextoCarga& ctx,
                    const CPalabrasBool& palabras = {});
    CDatoScript* Evaluate(CListaVariablesScript* vars) {
        if (m_clase == CONSTANTE) return m_constante.get();
        if (m_clase == VARIABLE) return vars ? vars->GetDato(m_variable) : nullptr;
        return EvaluateCompuesto(vars);
    }
    void Assign(const CDatoScript& valor, CListaVariablesScript* vars);
    int32_t Resolve();
    int32_t GetTipo() const { return m_tipo; }
    int32_t GetClase() const { return m_clase; }
    int32_t GetIndiceVariable() const { return m_variable; }
    CDatoScript* GetConstante() const { return m_constante.get(); }

private:
    // A list element, a call or an expression.
    CDatoScript* EvaluateCompuesto(CListaVariablesScript* vars);

    int32_t m_clase = NO_COMPILADO;
    int32_t m_tipo = TDS_INDEFINIDO;
    std::unique_ptr<CDatoScript> m_constante;
    int32_t m_variable = -1;
    std::unique_ptr<CArgumentoScript> m_indice;
    uint8_t m_ciclico = 0;
    int32_t m_funcion = -1;
    std::vector<std::unique_ptr<CArgumentoScript>> m_args;
    std::unique_ptr<CExpresionScript> m_expresion;
};

class CExpresionScript {
public:
    int32_t Compile(const CNodoEtiqueta* nodo, CListaVariablesScript* vars, const CContextoCarga& ctx);
    CDatoScript* Evaluate(CListaVariablesScript* vars);
    int32_t Resolve();

private:
    std::unique_ptr<CArgumentoScript> m_izq, m_der;
    int32_t m_operador = -1;
    CDatoScript m_resultado;
};

// A signature: argument count, how many trailing ones may be left out and their defaults' text, the
// types and each boolean's words.
struct CDescArgumentos {
    int32_t numArgs = 0;
    int32_t numOpcionales = 0;
    int32_t tipos[9] = {};
    const char* defectos = nullptr;
    CPalabrasBool palabras[9];
};

// Binds the items of `nodo` from `primero` on (`dados` of them) against the signature: compiled terms
// with a variable list, constants without one. 0 on success.
int32_t BindArgumentos(const CNodoEtiqueta* nodo, int32_t primero, int32_t dados, const CDescArgumentos& desc,
                       CListaVariablesScript* vars, const CContextoCarga& ctx,
                       std::vector<std::unique_ptr<CArgumentoScript>>& salida);

// The type a node will have as an argument: a variable's, a list element's, a call's result, "TDS_BOOL"
// for an expression, a typed literal's; -1 when it cannot be told.
int32_t TipoDeArgumento(const CNodoEtiqueta* nodo, const CListaVariablesScript* vars);

// The first load error of the script being read, naming what is missing; cleared by the loader.
void ErrorCarga(const char* formato, ...) __attribute__((format(printf, 1, 2)));
const std::string& GetErrorCarga();
void ClearErrorCarga();
