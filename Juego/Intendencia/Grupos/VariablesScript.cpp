// Variables, terms, expressions and argument binding of the script language.
#include "Juego/Intendencia/Grupos/VariablesScript.h"

#include "Juego/Intendencia/Grupos/FuncionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Compiles the script's tag nodes into terms and expressions and evaluates them against variable
// lists. Variables must be declared before terms are compiled, because CArgumentoScript::Compile
// replaces each name with its index in the list and its parents. Compile,
// CExpresionScript::Compile and BindArgumentos call one another to build nested terms; evaluation
// later walks the same structure, and Assign writes to a variable or a list element. All
// compilations share two pieces of state: the load error, which keeps the first message until it
// is cleared, and the nesting counter.
std::string& Error() {
    static std::string e;
    return e;
}

const char* Texto(const CNodoEtiqueta* n) {
    const char* t = n ? n->ToCadenaPtr() : nullptr;
    return t ? t : "";
}

struct COperador {
    int32_t operandos;
    const char* simbolo;
};
// An operator's position here is the code that ApplyOperador switches on, so entries cannot be
// moved or inserted without changing its cases.
constexpr COperador kOperadores[10] = {{2, "&&"}, {2, "||"}, {1, "!"},  {1, "?"},  {2, "=="},
                                       {2, "<"},  {2, ">"},  {2, "!="}, {2, ">="}, {2, "<="}};

// A tag-tree document parsed from a text, released with the object.
struct CDocumentoTexto {
    // The document stays null when there is no parser or no text, and Raiz then returns null,
    // which callers must test.
    explicit CDocumentoTexto(const char* texto) {
        if (g_pGestorParser && texto) doc = g_pGestorParser->ParseTexto(texto, nullptr);
    }
    ~CDocumentoTexto() {
        if (doc && g_pGestorParser) g_pGestorParser->Release(doc);
    }
    // Nodes reached through the root belong to the document and must not be used after this object
    // is gone.
    const CNodoEtiqueta* Raiz() const { return doc ? doc->GetRaiz() : nullptr; }
    CFicheroEtiquetas* doc = nullptr;
};

// Only a node without items can be an operator, so a nested expression in the same place is not
// mistaken for one.
bool IsOperadorNodo(const CNodoEtiqueta* n) {
    if (!n || n->GetNumItems() != 0) return false;
    int32_t k;
    return FindOperador(Texto(n), &k) >= 0;
}

// Deepest nesting of terms one argument may hold: data cannot make the compiler recurse without end.
constexpr int32_t MAX_ANIDAMIENTO = 32;
// Counts the active CArgumentoScript::Compile calls, including those reached through expressions
// and function arguments.
int32_t g_anidamiento = 0;

} // namespace

void ErrorCarga(const char* formato, ...) {
    // Only the first message is kept. The innermost failure reports first, so the more general
    // messages of the outer calls do not hide the cause.
    if (!Error().empty()) return;
    char linea[256];
    va_list a;
    va_start(a, formato);
    std::vsnprintf(linea, sizeof linea, formato, a);
    va_end(a);
    Error() = linea;
}

const std::string& GetErrorCarga() {
    return Error();
}

void ClearErrorCarga() {
    Error().clear();
}

// The match is exact, and operandos is written only when the symbol is found, so callers
// initialise it or ignore it on -1.
int32_t FindOperador(const char* simbolo, int32_t* operandos) {
    for (int32_t i = 0; i < 10; ++i)
        if (simbolo && std::strcmp(simbolo, kOperadores[i].simbolo) == 0) {
            *operandos = kOperadores[i].operandos;
            return i;
        }
    return -1;
}

// ---- variable lists ----

void CListaVariablesScript::Init(CListaVariablesScript* padre) {
    m_vars.clear();
    // The parent is only pointed to, so it must outlive this list.
    m_padre = padre;
    m_cargada = true;
}

// With directo the node itself is the declaration block; otherwise its "VARIABLES" child is used.
// The list is emptied before that block is looked for, so a missing optional block leaves an empty
// list and returns 0.
int32_t CListaVariablesScript::Load(const CNodoEtiqueta* nodo, bool directo, CListaVariablesScript* padre,
                                    bool requerida) {
    Init(padre);
    const CNodoEtiqueta* d = directo ? nodo : (nodo ? nodo->GetHijo("VARIABLES") : nullptr);
    if (!d) return requerida ? 1 : 0;
    return Declare(d);
}

// Adds to the variables already present, reading items in pairs of type and name. If a type is
// unknown, the pairs before it stay declared.
int32_t CListaVariablesScript::Declare(const CNodoEtiqueta* nodo) {
    if (!nodo) return 0;
    const int32_t n = nodo->GetNumItems();
    if (n % 2) {
        ErrorCarga("declaracion de variables con %d elementos (no son pares tipo nombre)", n);
        return 1;
    }
    for (int32_t i = 0; i < n; i += 2) {
        CVariableScript v;
        v.dato = std::make_unique<CDatoScript>();
        if (v.dato->SetTipoPorNombre(Texto(nodo->GetItem(i))) != 0) {
            ErrorCarga("tipo \"%s\" desconocido en la variable \"%s\"", Texto(nodo->GetItem(i)),
                       Texto(nodo->GetItem(i + 1)));
            return 1;
        }
        CopiaNombre(v.nombre, sizeof v.nombre, Texto(nodo->GetItem(i + 1)));
        m_vars.push_back(std::move(v));
    }
    return 0;
}

// The parsed document lives only for this call, and text that gives no root fails.
int32_t CListaVariablesScript::DeclareTexto(const char* texto) {
    CDocumentoTexto doc(texto);
    return doc.Raiz() ? Declare(doc.Raiz()) : 1;
}

// Copies names and types in the same order but not the values, so indices compiled against the
// other list are also right for this one. Each variable starts out cleared.
void CListaVariablesScript::CopyDeclaracion(const CListaVariablesScript& otra) {
    m_vars.clear();
    m_padre = otra.m_padre;
    m_cargada = true;
    for (const CVariableScript& o : otra.m_vars) {
        CVariableScript v;
        std::memcpy(v.nombre, o.nombre, sizeof v.nombre);
        v.dato = std::make_unique<CDatoScript>();
        if (o.dato) v.dato->SetTipo(o.dato->GetTipo());
        m_vars.push_back(std::move(v));
    }
}

// Numbering runs through this list and continues in its parent: with two variables here, the
// parent's first has index 2. A name declared here hides the same name in a parent. Adding
// variables to a list shifts its parents' indices, so compiled terms would then point to the wrong
// variable.
int32_t CListaVariablesScript::FindIndice(const char* nombre, int32_t base) const {
    const CListaVariablesScript* l = this;
    // Lists nest a few levels deep; the bound keeps a parent cycle from looping.
    for (int32_t nivel = 0; l && nivel < 16; ++nivel, base += int32_t(l->m_vars.size()), l = l->m_padre)
        for (size_t i = 0; i < l->m_vars.size(); ++i)
            if (MismoNombre(l->m_vars[i].nombre, nombre)) return base + int32_t(i);
    return -1;
}

// Undoes the numbering of FindIndice: each list's size is subtracted while climbing, so index 2
// with two variables here becomes index 0 in the parent. Both must climb in the same order and to
// the same depth.
CVariableScript* CListaVariablesScript::GetVariablePadres(int32_t indice) const {
    const CListaVariablesScript* l = this;
    for (int32_t nivel = 0; l && indice >= 0 && nivel < 16; ++nivel) {
        if (indice < int32_t(l->m_vars.size())) return const_cast<CVariableScript*>(&l->m_vars[size_t(indice)]);
        indice -= int32_t(l->m_vars.size());
        l = l->m_padre;
    }
    return nullptr;
}

int32_t CListaVariablesScript::GetTipo(int32_t indice) const {
    const CVariableScript* v = GetVariable(indice);
    return v && v->dato ? v->dato->GetTipo() : -1;
}

// Copy ignores a value of another type, so an assignment can never change a variable's declared
// type.
void CListaVariablesScript::SetDato(int32_t indice, const CDatoScript& valor) {
    if (CDatoScript* d = GetDato(indice)) d->Copy(valor);
}

// A failure does not stop the loop, so the remaining variables still get their chance to resolve.
int32_t CListaVariablesScript::Resolve() {
    int32_t r = 0;
    for (CVariableScript& v : m_vars)
        if (v.dato && v.dato->Resolve() != 0 && r == 0) r = 1;
    return r;
}

int32_t CListaVariablesScript::Serialize(CCursorGrabacion& c) {
    // Header: the loaded flag and the count, which must match the declarations read again.
    uint8_t cargada = m_cargada ? 1 : 0;
    c.U8(cargada);
    c.Relleno(3);
    int32_t n = int32_t(m_vars.size());
    c.I32(n);
    if (c.Fallo()) return 1;
    // Names are not saved and values are matched by position, so a different count would put
    // values into the wrong variables.
    if (!c.Escribe() && n != int32_t(m_vars.size())) {
        c.Falla();
        return 1;
    }
    // The flag goes back as it was saved: a list emptied at its script's end keeps it.
    if (!c.Escribe()) m_cargada = cargada != 0;
    for (CVariableScript& v : m_vars) {
        // The declared type is noted now because reading replaces the holder's value with one of
        // the saved type.
        const int32_t tipo = v.dato ? v.dato->GetTipo() : -1;
        if (!c.Presencia(v.dato != nullptr)) {
            if (!c.Escribe()) v.dato.reset();
            continue;
        }
        if (!c.Escribe() && !v.dato) v.dato = std::make_unique<CDatoScript>();
        if (v.dato->Serialize(c) != 0) return 1;
        // A saved value of another type than the declaration is a corrupt save.
        if (!c.Escribe() && tipo >= 0 && v.dato->GetTipo() != tipo) c.Falla();
    }
    return c.Resultado();
}

// ---- terms ----

CArgumentoScript::CArgumentoScript() = default;
CArgumentoScript::~CArgumentoScript() = default;

// Finds a term's type from its shape alone, or -1 if it does not show one. A bare constant such as
// "5" shows none, so on the left of an operator it has to be written "( TDS_NUMERO 5 )".
int32_t TipoDeArgumento(const CNodoEtiqueta* n, const CListaVariablesScript* vars) {
    if (!n) return -1;
    const int32_t k = n->GetNumItems();
    const char* t = Texto(n);
    if (k == 0 && t[0] == '$') {
        if (!vars) return -1;
        return vars->GetTipo(vars->FindIndice(t + 1));
    }
    // Four items starting with "$" are a list element: the variable, an opening brace, the index
    // and a closing brace. The term has the type of the list's elements.
    if (k == 4 && Texto(n->GetItem(0))[0] == '$') {
        if (!vars) return -1;
        return GetTipoElemento(vars->GetTipo(vars->FindIndice(Texto(n->GetItem(0)) + 1)));
    }
    if (k == 2 && Texto(n->GetItem(0))[0] == '%') return GetTipoResultadoFuncion(FindFuncion(Texto(n->GetItem(0)) + 1));
    if ((k == 2 && IsOperadorNodo(n->GetItem(0))) || (k == 3 && IsOperadorNodo(n->GetItem(1)))) return TDS_BOOL;
    if (k == 2) return FindTipo(Texto(n->GetItem(0)));
    return -1;
}

// Recognises the term's form and stores what evaluation needs, returning 1 after recording an
// error. m_clase is set last in each branch, so a term that failed does not take on the class.
int32_t CArgumentoScript::Compile(const CNodoEtiqueta* n, int32_t tipo, CListaVariablesScript* vars,
                                  const CContextoCarga& ctx, const CPalabrasBool& palabras) {
    if (!n) return 0;
    if (g_anidamiento >= MAX_ANIDAMIENTO) {
        ErrorCarga("expresion anidada mas de %d niveles", MAX_ANIDAMIENTO);
        return 1;
    }
    // The destructor lowers the counter on every return path, so a failed compilation cannot leave
    // the nesting count raised for later ones.
    struct Nivel {
        Nivel() { ++g_anidamiento; }
        ~Nivel() { --g_anidamiento; }
    } nivel;
    if (tipo == TDS_CUALQUIERA) {
        tipo = TipoDeArgumento(n, vars);
        if (tipo < 0) {
            ErrorCarga("no se sabe el tipo del argumento \"%s\"", Texto(n));
            return 1;
        }
    }
    m_tipo = tipo;
    const int32_t k = n->GetNumItems();
    const char* t = Texto(n);
    if (k == 0 && t[0] == '$') {
        m_variable = vars ? vars->FindIndice(t + 1) : -1;
        if (m_variable < 0) {
            ErrorCarga("variable \"%s\" no declarada", t + 1);
            return 1;
        }
        // Types must match exactly; no conversion is made, so a number variable is refused where
        // an angle is expected.
        if (vars->GetTipo(m_variable) != tipo) {
            ErrorCarga("variable \"%s\" es %s y aqui se espera %s", t + 1, GetNombreTipo(vars->GetTipo(m_variable)),
                       GetNombreTipo(tipo));
            return 1;
        }
        m_clase = VARIABLE;
        return 0;
    }
    if (k == 4 && Texto(n->GetItem(0))[0] == '$') {
        const char* nombre = Texto(n->GetItem(0)) + 1;
        m_variable = vars ? vars->FindIndice(nombre) : -1;
        if (m_variable < 0) {
            ErrorCarga("variable \"%s\" no declarada", nombre);
            return 1;
        }
        // A mixed list reports -1 as its element type, so its elements fit no place that expects a
        // real type.
        if (GetTipoElemento(vars->GetTipo(m_variable)) != tipo) {
            ErrorCarga("los elementos de \"%s\" no son %s", nombre, GetNombreTipo(tipo));
            return 1;
        }
        // Clamped only with double braces on both sides.
        m_ciclico = !(std::strcmp(Texto(n->GetItem(1)), "{{") == 0 && std::strcmp(Texto(n->GetItem(3)), "}}") == 0);
        m_indice = std::make_unique<CArgumentoScript>();
        // The index is a full term of number type, so it may itself be a variable, a call or
        // another list element.
        if (m_indice->Compile(n->GetItem(2), TDS_NUMERO, vars, ctx) != 0) return 1;
        m_clase = ELEMENTO;
        return 0;
    }
    if (k == 2 && Texto(n->GetItem(0))[0] == '%') {
        char nombre[32];
        CopiaNombre(nombre, sizeof nombre, Texto(n->GetItem(0)) + 1);
        m_funcion = FindFuncion(nombre);
        if (m_funcion < 0) {
            ErrorCarga("funcion \"%s\" desconocida", nombre);
            return 1;
        }
        if (GetTipoResultadoFuncion(m_funcion) != tipo) {
            ErrorCarga("la funcion \"%s\" da %s y aqui se espera %s", nombre,
                       GetNombreTipo(GetTipoResultadoFuncion(m_funcion)), GetNombreTipo(tipo));
            return 1;
        }
        // A call without an argument node counts as zero given arguments, and BindArgumentos
        // decides whether the defaults can fill them.
        const CNodoEtiqueta* args = n->GetItem(1);
        if (BindArgumentos(args, 0, args ? args->GetNumItems() : 0, *GetRegistroFuncion(m_funcion), vars, ctx, m_args) !=
            0)
            return 1;
        m_clase = LLAMADA;
        return 0;
    }
    // Operators must be recognised before the constant case below, which would otherwise try to
    // read the expression as a plain value.
    if ((k == 2 && IsOperadorNodo(n->GetItem(0))) || (k == 3 && IsOperadorNodo(n->GetItem(1)))) {
        if (tipo != TDS_BOOL) {
            ErrorCarga("una expresion da TDS_BOOL y aqui se espera %s", GetNombreTipo(tipo));
            return 1;
        }
        m_expresion = std::make_unique<CExpresionScript>();
        if (m_expresion->Compile(n, vars, ctx) != 0) return 1;
        m_clase = EXPRESION;
        return 0;
    }
    m_constante = CreateDato(n, tipo, ctx, palabras);
    // CreateDato does not report failure, so the node is read once more for its result. ParseDato
    // sets the type again first, which empties a list, so its elements are not doubled.
    if (ParseDato(n, *m_constante, tipo, ctx, palabras) != 0) {
        ErrorCarga("\"%s\" no se lee como %s", t, GetNombreTipo(tipo));
        return 1;
    }
    m_clase = CONSTANTE;
    return 0;
}

// Variables and constants are not handled here and fall to the null result. The caller does not
// own the returned value.
CDatoScript* CArgumentoScript::EvaluateCompuesto(CListaVariablesScript* vars) {
    switch (m_clase) {
    case ELEMENTO: {
        CDatoScript* lista = vars ? vars->GetDato(m_variable) : nullptr;
        CDatoScript* i = m_indice ? m_indice->Evaluate(vars) : nullptr;
        // Null here means that there is no value, for example when the holder carries no list or
        // the index gave nothing.
        if (!lista || !lista->lista || !i || !i->valor) return nullptr;
        return lista->lista->GetElemento(i->valor->entero, m_ciclico != 0);
    }
    case LLAMADA:
        return CallFuncion(m_funcion, m_args, vars);
    case EXPRESION:
        return m_expresion->Evaluate(vars);
    default:
        return nullptr;
    }
}

// Only variables and list elements can receive a value; for the other kinds of term the call does
// nothing.
void CArgumentoScript::Assign(const CDatoScript& valor, CListaVariablesScript* vars) {
    if (!vars) return;
    if (m_clase == VARIABLE) {
        vars->SetDato(m_variable, valor);
    } else if (m_clase == ELEMENTO) {
        CDatoScript* lista = vars->GetDato(m_variable);
        CDatoScript* i = m_indice ? m_indice->Evaluate(vars) : nullptr;
        // The cyclic or clamped reading of the index does not apply to writing. With three
        // elements, index 3 appends a fourth, and index 4 is ignored.
        if (lista && lista->lista && i && i->valor) lista->lista->SetElemento(valor, i->valor->entero);
    }
}

int32_t CArgumentoScript::Resolve() {
    int32_t r = 0;
    if (m_constante) r |= m_constante->Resolve();
    for (auto& a : m_args)
        if (a) r |= a->Resolve();
    if (m_expresion) r |= m_expresion->Resolve();
    return r ? 1 : 0;
}

// Two items form a one-operand expression such as "( ! $a )". Otherwise the operator is the middle
// item, as in "( $n == 5 )".
int32_t CExpresionScript::Compile(const CNodoEtiqueta* n, CListaVariablesScript* vars, const CContextoCarga& ctx) {
    int32_t operandos = 0;
    m_resultado.SetTipo(TDS_BOOL);
    if (n->GetNumItems() == 2) {
        m_operador = FindOperador(Texto(n->GetItem(0)), &operandos);
        if (m_operador < 0 || operandos != 1) {
            ErrorCarga("operador \"%s\" no es de un operando", Texto(n->GetItem(0)));
            return 1;
        }
        m_izq = std::make_unique<CArgumentoScript>();
        return m_izq->Compile(n->GetItem(1), TDS_CUALQUIERA, vars, ctx);
    }
    m_izq = std::make_unique<CArgumentoScript>();
    // The left side has to be compiled first, because its type is what the right side is compiled
    // against.
    if (m_izq->Compile(n->GetItem(0), TDS_CUALQUIERA, vars, ctx) != 0) return 1;
    m_operador = FindOperador(Texto(n->GetItem(1)), &operandos);
    if (m_operador < 0 || operandos != 2) {
        ErrorCarga("operador \"%s\" no es de dos operandos", Texto(n->GetItem(1)));
        return 1;
    }
    // The right operand takes the left one's declared type.
    m_der = std::make_unique<CArgumentoScript>();
    return m_der->Compile(n->GetItem(2), m_izq->GetTipo(), vars, ctx);
}

CDatoScript* CExpresionScript::Evaluate(CListaVariablesScript* vars) {
    // Setting the type again clears the last result to false. The returned pointer refers to this
    // same slot, so the next evaluation of the expression overwrites it.
    m_resultado.SetTipo(TDS_BOOL);
    // Both operands are always evaluated: "&&" and "||" do not skip their right side.
    CDatoScript* a = m_izq ? m_izq->Evaluate(vars) : nullptr;
    const CValorScript* va = a ? a->valor.get() : nullptr;
    // The left value is copied first: a call on the right may reuse its result slot.
    CValorScript copia(va ? va->tipo : TDS_NUMERO);
    if (va) copia.CopyFrom(*va);
    CDatoScript* b = m_der ? m_der->Evaluate(vars) : nullptr;
    m_resultado.valor->ApplyOperador(va ? &copia : nullptr, m_operador, b ? b->valor.get() : nullptr);
    return &m_resultado;
}

int32_t CExpresionScript::Resolve() {
    int32_t r = m_izq ? m_izq->Resolve() : 0;
    if (m_der) r |= m_der->Resolve();
    return r ? 1 : 0;
}

// Compiles one term for each argument in the description, using the given nodes first and the
// description's defaults for the rest. On success salida holds exactly numArgs terms; on failure
// it may hold only the first few.
int32_t BindArgumentos(const CNodoEtiqueta* nodo, int32_t primero, int32_t dados, const CDescArgumentos& desc,
                       CListaVariablesScript* vars, const CContextoCarga& ctx,
                       std::vector<std::unique_ptr<CArgumentoScript>>& salida) {
    salida.clear();
    const int32_t n = desc.numArgs, o = desc.numOpcionales;
    // The last o arguments are optional, so with n = 4 and o = 2 a call may give two, three or
    // four.
    if (dados > n || dados < n - o) {
        ErrorCarga("%d argumentos donde van de %d a %d", dados, n - o, n);
        return 1;
    }
    std::unique_ptr<CDocumentoTexto> defectos;
    // The defaults text is parsed only when something is missing, and the document stays alive
    // until the loop has compiled its nodes.
    if (dados < n && o > 0) defectos = std::make_unique<CDocumentoTexto>(desc.defectos);
    // The defaults text lists only the optional arguments, hence the shifted index below: with n =
    // 4, o = 2 and three given, i = 3 takes default 3 + 2 - 4 = 1, the second one.
    for (int32_t i = 0; i < n; ++i) {
        const CNodoEtiqueta* fuente = nullptr;
        if (i < dados)
            fuente = nodo ? nodo->GetItem(primero + i) : nullptr;
        else if (defectos && defectos->Raiz())
            fuente = defectos->Raiz()->GetItem(i + o - n);
        // This also catches a defaults text that has no root.
        if (!fuente) {
            ErrorCarga("falta el argumento %d", i + 1);
            return 1;
        }
        auto a = std::make_unique<CArgumentoScript>();
        if (a->Compile(fuente, desc.tipos[i], vars, ctx, desc.palabras[i]) != 0) return 1;
        salida.push_back(std::move(a));
    }
    return 0;
}
