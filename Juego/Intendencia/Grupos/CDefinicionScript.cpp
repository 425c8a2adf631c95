// Member script definitions: reading, compiling orders, structure steps, labels and run-time control.
#include "Juego/Intendencia/Grupos/CDefinicionScript.h"

#include "Juego/Intendencia/Grupos/CCriterioSeleccion.h"
#include "Juego/Intendencia/Grupos/GrupoScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>
#include <strings.h>

namespace {

// Compiles one member script into a vector of orders and steers its control flow at run time. Load
// reads the keys and declares the variables, then LoadOrdenes cuts the ORDENES list at its "!"
// marks, binds the arguments, lets Estructura pair the structure words through the stacks, and
// finally resolves the named labels. Jump targets are indexes into m_ordenes kept inside the label
// arguments, so the orders must not be moved once loaded. At run time PrimeraOrden walks over
// passive and control orders, asking EjecutaControl for the jumps, until it reaches one to run.
const char* Texto(const CNodoEtiqueta* n) {
    const char* t = n ? n->ToCadenaPtr() : nullptr;
    return t ? t : "";
}

// Declared after the parameters and before the script's own variables, for scripts that are not
// simple.
constexpr const char* kImplicitos =
    "( TDS_MIEMBRO Yo TDS_NUMERO EsteScript TDS_NUMERO MiGrupo TDS_POSPREDEF PosRecontinuar TDS_ETIQUETA "
    "EtiqRecontinuar )";
// Reserved name of a label argument that names no label. The label pass skips it, which keeps the
// target Estructura wrote there, and no real label may carry it.
constexpr const char* kNula = "_ETIQUETA_NULA_";

} // namespace

CDefinicionScript::CDefinicionScript() = default;
// Defined here because the header only forward-declares CCriterioSeleccion, and the unique_ptr
// needs the complete type to delete it.
CDefinicionScript::~CDefinicionScript() = default;

void CDefinicionScript::Free() {
    m_ordenes.clear();
    m_criterio.reset();
    m_vars.Free();
    m_cargada = false;
}

int32_t CDefinicionScript::Load(GrupoScript* grupo, const CNodoEtiqueta* nodo, int32_t indice) {
    Free();
    m_grupo = grupo;
    m_indice = indice;
    // The stacks and m_formaIf live in the object, so a structure left open by an earlier load
    // would otherwise pair with this one's orders.
    m_pilaIf = m_pilaElse = m_pilaFor = m_pilaWhile = m_pilaDo = CPila{};
    m_formaIf = false;
    if (!nodo) return 1;
    if (const CNodoEtiqueta* n = nodo->GetHijo("NOMBRE")) {
        CopiaNombre(m_nombre, sizeof m_nombre, Texto(n));
        m_simple = nodo->GetBool("SIMPLE", true);
    } else {
        CopiaNombre(m_nombre, sizeof m_nombre, " ");
        m_simple = false;
    }
    int32_t error = 0;
    m_criterio = CCriterioSeleccion::Load(nodo, false, &error);
    if (error) {
        m_flagsReact = 19;
        ErrorCarga("criterio CRISELBI que no se lee");
        return 1;
    }
    m_flagsReact = 19;
    if (const CNodoEtiqueta* f = nodo->GetHijo("FLAGS_REACTIVIDAD")) {
        // Starts at 0, so a FLAGS_REACTIVIDAD key replaces the default 19 as a whole instead of
        // adding to it.
        uint32_t flags = 0;
        LeerFlagsReactividad(f, &flags); // unknown names are ignored here
        m_flagsReact = flags;
    }
    if (!m_simple) {
        m_vars.Init(grupo ? &grupo->GetVariables() : nullptr);
        // The count is taken between the two declarations, so it covers the parameters alone and
        // not the implicit variables that follow them.
        if (m_vars.Declare(nodo->GetHijo("PARAMETROS")) != 0) return 1;
        m_numParametros = m_vars.GetNum();
        if (m_vars.DeclareTexto(kImplicitos) != 0) return 1;
        if (m_vars.Declare(nodo->GetHijo("VARIABLES")) != 0) return 1;
    }
    m_flagsGrupoMuerte = 0;
    // The flag names are read through the group, so a definition without a group fails as soon as
    // this key is present.
    if (const CNodoEtiqueta* f = nodo->GetHijo("FLAGS_GRUPO_CUANDO_MIEMBRO_MUERE"))
        if (!grupo || grupo->LeerFlagsGrupo(f, &m_flagsGrupoMuerte) != 0) {
            ErrorCarga("flag de grupo desconocido en FLAGS_GRUPO_CUANDO_MIEMBRO_MUERE");
            return 1;
        }
    const CNodoEtiqueta* ordenes = nodo->GetHijo("ORDENES");
    if (!ordenes) {
        ErrorCarga("falta ORDENES");
        return 1;
    }
    if (LoadOrdenes(ordenes) != 0) return 1;
    // Set only at the very end: a load that fails may leave orders behind, but IsCargada() stays
    // false.
    m_cargada = true;
    return 0;
}

int32_t CDefinicionScript::LoadOrdenes(const CNodoEtiqueta* lista) {
    const int32_t n = lista->GetNumItems();
    // Faults in single orders are collected, so the whole list is gone through before the load is
    // refused.
    int32_t fallo = 0;
    CContextoCarga ctx{m_nombre, "ORDENES", 0};
    for (int32_t i = 0; i < n; ++i) {
        // An order runs from its "!" to the next one; anything before the first mark is ignored.
        // For "! A x y ! B", i is 0 and fin is 4, so the word is item 1 and dados is 4 - 0 - 2 =
        // 2.
        if (std::strcmp(Texto(lista->GetItem(i)), "!") != 0) continue;
        int32_t fin = i + 1;
        while (fin < n && std::strcmp(Texto(lista->GetItem(fin)), "!") != 0)
            ++fin;
        // Each "!" pushes exactly one order, even a faulty one with a null description, so this
        // number is the index the order will have.
        ctx.orden = int32_t(m_ordenes.size());
        COrden o;
        const char* palabra = i + 1 < fin ? Texto(lista->GetItem(i + 1)) : "";
        const int32_t dados = fin - i - 2 > 0 ? fin - i - 2 : 0;
        o.desc = FindOrden(palabra);
        if (!o.desc) {
            ErrorCarga("orden \"%s\" desconocida (orden %d)", palabra, ctx.orden);
            fallo = 1;
        } else if (o.desc->sobrecargada) {
            if (m_simple || dados == 0) {
                ErrorCarga("%s necesita un script no simple y argumentos (orden %d)", o.desc->palabra, ctx.orden);
                fallo = 1;
                o.desc = nullptr;
            } else {
                // An overloaded word has one description per type of first argument and argument
                // count. The one found replaces the general one; if none fits, the null
                // description makes the binding below be skipped.
                const int32_t t = TipoDeArgumento(lista->GetItem(i + 2), &m_vars);
                const CDescOrdenScript* s = FindSobrecarga(o.desc, t, dados);
                const char* primero = Texto(lista->GetItem(i + 2));
                if (!s && t < 0 && primero[0] == '$') {
                    // The usual cause: the variable is declared nowhere the script can see.
                    ErrorCarga("%s: variable \"%s\" no declarada (orden %d)", o.desc->palabra, primero + 1, ctx.orden);
                    fallo = 1;
                } else if (!s) {
                    ErrorCarga("%s no admite un primer argumento %s con %d argumentos (orden %d)", o.desc->palabra,
                               GetNombreTipo(t), dados, ctx.orden);
                    fallo = 1;
                }
                o.desc = s;
            }
        }
        bool bien = false;
        if (o.desc) {
            if (BindArgumentos(lista, i + 2, dados, o.desc->args, m_simple ? nullptr : &m_vars, ctx, o.args) != 0) {
                // Puts the order's number and word around the reason the binding left, unless an
                // earlier fault has already been noted.
                if (!fallo) ErrorCarga("en la orden %d (%s): %s", ctx.orden, o.desc->palabra, GetErrorCarga().c_str());
                fallo = 1;
            } else {
                bien = true;
            }
        }
        m_ordenes.push_back(std::move(o));
        // Must come after the push, because Estructura reaches the order and its label arguments
        // by index. Orders that failed to bind are kept out of the pairing.
        if (bien && m_ordenes.back().desc->estructura) Estructura(int32_t(m_ordenes.size()) - 1);
        // Lands on the last item of this order, so the loop's increment reaches the next "!".
        i = fin - 1;
    }
    if (fallo) return 1;
    if (!m_ordenes.empty()) {
        COrden cierre;
        // Gives a structure that ends the script somewhere to jump to: with ENDIF as order 4, the
        // last one, its target is 5, and this order fills index 5.
        cierre.desc = FindOrden("//");
        m_ordenes.push_back(std::move(cierre));
        // The closing order takes no arguments: it only has to be passive.
    }
    // Labels: unique, not the reserved name; then every label argument points at its label.
    for (size_t a = 0; a < m_ordenes.size(); ++a) {
        if (!m_ordenes[a].desc || m_ordenes[a].desc->id != OS_ETIQUETA || m_ordenes[a].args.empty()) continue;
        const CValorScript* ea = Etiqueta(int32_t(a), 0);
        if (!ea) continue;
        if (strcasecmp(ea->nombre, kNula) == 0) {
            ErrorCarga("etiqueta reservada \"%s\"", kNula);
            return 1;
        }
        for (size_t b = a + 1; b < m_ordenes.size(); ++b)
            if (m_ordenes[b].desc && m_ordenes[b].desc->id == OS_ETIQUETA && !m_ordenes[b].args.empty())
                if (const CValorScript* eb = Etiqueta(int32_t(b), 0); eb && MismoNombre(ea->nombre, eb->nombre)) {
                    ErrorCarga("etiqueta \"%s\" repetida", ea->nombre);
                    return 1;
                }
    }
    for (size_t a = 0; a < m_ordenes.size(); ++a) {
        if (!m_ordenes[a].desc || m_ordenes[a].desc->id == OS_ETIQUETA) continue;
        for (size_t i = 0; i < m_ordenes[a].args.size(); ++i) {
            // The description gives the expected type of each argument, so only label parameters
            // are looked at.
            if (m_ordenes[a].desc->args.tipos[i] != TDS_ETIQUETA) continue;
            CValorScript* e = Etiqueta(int32_t(a), int32_t(i));
            if (!e || strcasecmp(e->nombre, kNula) == 0) continue;
            const int32_t destino = FindEtiqueta(e->nombre);
            if (destino < 0) {
                ErrorCarga("etiqueta \"%s\" no existe (orden %d)", e->nombre, int32_t(a));
                return 1;
            }
            // From here on the jump uses the index of the label order and the name is no longer
            // searched.
            e->entero = destino;
        }
    }
    if (m_pilaIf.llena || m_pilaElse.llena || m_pilaFor.llena || m_pilaWhile.llena || m_pilaDo.llena) {
        ErrorCarga("estructuras anidadas mas de %d niveles", MAX_PILA);
        return 1;
    }
    // Only IF, ELSE and FOR are checked for being closed; a WHILE_DO or DO left open does not fail
    // the load.
    if (m_pilaIf.n || m_pilaElse.n || m_pilaFor.n) {
        ErrorCarga("%s sin cerrar", m_pilaFor.n ? "FOR" : "IF");
        return 1;
    }
    return 0;
}

// Finds the label constant of an argument, through which targets are both written and read. Null
// for an index out of range, an argument without a constant or a value of another type; SetDestino
// then does nothing and Destino gives -1, which EjecutaControl takes as going on with the next
// order.
CValorScript* CDefinicionScript::Etiqueta(int32_t indice, int32_t i) const {
    if (indice < 0 || indice >= int32_t(m_ordenes.size())) return nullptr;
    const COrden& o = m_ordenes[size_t(indice)];
    if (i < 0 || i >= int32_t(o.args.size()) || !o.args[size_t(i)]) return nullptr;
    CDatoScript* c = o.args[size_t(i)]->GetConstante();
    return c && c->valor && c->valor->tipo == TDS_ETIQUETA ? c->valor.get() : nullptr;
}

void CDefinicionScript::SetDestino(int32_t indice, int32_t i, int32_t destino) {
    if (CValorScript* e = Etiqueta(indice, i)) e->entero = destino;
}

int32_t CDefinicionScript::Destino(int32_t indice, int32_t i) const {
    const CValorScript* e = Etiqueta(indice, i);
    return e ? e->entero : -1;
}

// Runs once per order in script order, so the top of a stack is the innermost structure still
// open. An IF keeps its true target in argument 2 and its false target in argument 4. With IF at
// 2, ELSE at 4 and ENDIF at 6, the IF gets 3 and 5, and the ELSE gets 7 to jump past its branch.
void CDefinicionScript::Estructura(int32_t idx) {
    const COrden& o = m_ordenes[size_t(idx)];
    // Gives "" for an argument that is missing or not constant, so the keyword comparisons just
    // fail.
    auto Palabra = [&](int32_t i) -> const char* {
        CDatoScript* c = i < int32_t(o.args.size()) && o.args[size_t(i)] ? o.args[size_t(i)]->GetConstante() : nullptr;
        return c && c->valor ? c->valor->nombre : "";
    };
    const int32_t sig = idx + 1;
    switch (o.desc->id) {
    case OS_IF: {
        const char* w1 = Palabra(1);
        const char* w3 = Palabra(3);
        if (std::strcmp(w1, "NOGOTO") == 0) {
            SetDestino(idx, 2, sig);
            m_pilaIf.Push(idx);
        } else if (std::strcmp(w1, "GOTO") == 0) {
            if (std::strcmp(w3, "NOELSE") == 0) {
                // This IF jumps to a label of its own when true, and waits on the stack only for
                // an ELSE or ENDIF to supply the false target.
                if (m_pilaIf.Push(idx)) m_formaIf = true;
            } else if (std::strcmp(w3, "ENDIF") == 0) {
                // Complete in itself: nothing is pushed, and false goes on with the next order.
                SetDestino(idx, 4, sig);
            }
        }
        break;
    }
    case OS_ELSE:
        // After the GOTO ... NOELSE form an ELSE counts only when it follows at once: for an IF at
        // 3 it must be order 4.
        if (m_pilaIf.n && (!m_formaIf || m_pilaIf.Top() + 1 == idx)) {
            SetDestino(m_pilaIf.Top(), 4, sig);
            m_pilaElse.Push(idx);
        }
        m_formaIf = false;
        break;
    case OS_ENDIF:
        if (!m_pilaIf.n) break;
        // An ELSE belongs to this IF only if it came later. With IF 1, ELSE 3, IF 5 and ENDIF 6,
        // the top ELSE 3 is older than IF 5, so ENDIF closes the inner IF alone and leaves the
        // outer ELSE waiting.
        if (m_pilaElse.n && m_pilaElse.Top() > m_pilaIf.Top()) {
            SetDestino(m_pilaElse.Top(), 0, sig);
            m_pilaElse.Pop();
            m_pilaIf.Pop();
        } else {
            SetDestino(m_pilaIf.Top(), 4, sig);
            m_pilaIf.Pop();
        }
        break;
    case OS_FOR:
        if (std::strcmp(Palabra(2), "TO") == 0) m_pilaFor.Push(idx);
        break;
    case OS_NEXT:
        if (!m_pilaFor.n) break;
        // The two point at each other: with FOR at 2 and NEXT at 5, NEXT keeps 2 to find the
        // counter and the limit, and FOR keeps 6 as its way out.
        SetDestino(idx, 0, m_pilaFor.Top());
        SetDestino(m_pilaFor.Top(), 4, sig);
        m_pilaFor.Pop();
        break;
    case OS_WHILE_DO:
        m_pilaWhile.Push(idx);
        break;
    case OS_END_WHILE_DO:
        if (!m_pilaWhile.n) break;
        SetDestino(m_pilaWhile.Top(), 1, sig);
        SetDestino(idx, 0, m_pilaWhile.Top());
        m_pilaWhile.Pop();
        break;
    case OS_DO:
        m_pilaDo.Push(idx);
        break;
    case OS_WHILE:
        if (!m_pilaDo.n) break;
        // Back to the first order of the body, just after the DO.
        SetDestino(idx, 1, m_pilaDo.Top() + 1);
        m_pilaDo.Pop();
        break;
    default:
        break;
    }
}

bool CDefinicionScript::Condicion(int32_t indice, CListaVariablesScript* vars) {
    CDatoScript* d = GetArgumento(indice, 0, vars);
    return d && d->IsCierto();
}

// Gives the index that follows a control order. An index out of range, an unknown order or one
// that is not control comes back unchanged. Calling it has effects: FOR sets its counter and NEXT
// raises it.
int32_t CDefinicionScript::EjecutaControl(int32_t idx, CListaVariablesScript* vars) {
    if (idx < 0 || idx >= int32_t(m_ordenes.size()) || !m_ordenes[size_t(idx)].desc) return idx;
    // A jump whose target was never set goes on with the next order.
    auto Salta = [&](int32_t destino) { return destino >= 0 ? destino : idx + 1; };
    switch (m_ordenes[size_t(idx)].desc->id) {
    case OS_GOTO:
    case OS_ELSE:
        return Salta(Destino(idx, 0));
    case OS_IF:
        return Condicion(idx, vars) ? Salta(Destino(idx, 2)) : Salta(Destino(idx, 4));
    case OS_FOR: {
        CArgumentoScript* contador = GetTermino(idx, 0);
        CDatoScript* inicio = GetArgumento(idx, 1, vars);
        // The start value goes in before the counter is read for the test, so a FOR reached again
        // begins anew.
        if (contador && inicio) contador->Assign(*inicio, vars);
        CDatoScript* c = GetArgumento(idx, 0, vars);
        CDatoScript* fin = GetArgumento(idx, 3, vars);
        // The limit is inclusive: from 3 to 3 the body runs once, from 4 to 3 it is skipped.
        const bool dentro = c && fin && c->valor && fin->valor && !(fin->valor->entero < c->valor->entero);
        return dentro ? idx + 1 : Salta(Destino(idx, 4));
    }
    case OS_NEXT: {
        const int32_t f = Destino(idx, 0);
        if (f < 0 || f >= int32_t(m_ordenes.size())) return idx + 1;
        CDatoScript* c = GetArgumento(f, 0, vars);
        if (c) c->AddEntero(1);
        CDatoScript* fin = GetArgumento(f, 3, vars);
        const bool fuera = c && fin && c->valor && fin->valor && fin->valor->entero < c->valor->entero;
        // Goes to f + 1 and not to f, since running the FOR again would reset the counter.
        // Counting from 1 to 3, NEXT leaves when the counter becomes 4.
        return fuera ? idx + 1 : f + 1;
    }
    case OS_WHILE_DO:
        return Condicion(idx, vars) ? idx + 1 : Salta(Destino(idx, 1));
    case OS_END_WHILE_DO:
        return Salta(Destino(idx, 0));
    case OS_WHILE:
        return Condicion(idx, vars) ? Salta(Destino(idx, 1)) : idx + 1;
    default:
        return idx;
    }
}

// Finds the order to run from idx on, idx itself included. Not a pure question: the control orders
// it crosses are carried out, so asking twice can advance a FOR counter twice.
int32_t CDefinicionScript::PrimeraOrden(int32_t idx, CListaVariablesScript* vars) {
    const int32_t n = int32_t(m_ordenes.size());
    if (n == 0) return idx;
    // Passive orders and control cycles without a real order would search for ever: the walk is
    // bounded, and -1 says that no order was found.
    for (int32_t pasos = 0; pasos < 4 * n + 64; ++pasos) {
        // Running past the last order starts again at the first, so a script without an OS_FIN
        // order goes round.
        if (idx >= n || idx < 0) idx = 0;
        const COrden& o = m_ordenes[size_t(idx)];
        if (!o.desc) return -1;
        // Returned before the class is looked at, so the end is never stepped over, whatever class
        // it has.
        if (o.desc->id == OS_FIN) return idx;
        if (o.desc->clase == CDescOrdenScript::PASIVA) {
            ++idx;
            continue;
        }
        if (o.desc->clase == CDescOrdenScript::CONTROL) {
            // Taken as it comes, even back to itself: the NEXT of an empty FOR body loops on itself. A loop's
            // jump back (GOTO, and ELSE's jump past its branch) is taken here, as EjecutaControl takes it.
            if (o.desc->id == OS_GOTO || o.desc->id == OS_ELSE) {
                const int32_t destino = Destino(idx, 0);
                idx = destino >= 0 ? destino : idx + 1;
            } else {
                idx = EjecutaControl(idx, vars);
            }
            continue;
        }
        return idx;
    }
    return -1;
}

// Index of the label order with this name, or -1. Names are unique once loaded, so the first match
// is the only one.
int32_t CDefinicionScript::FindEtiqueta(const char* nombre) const {
    for (size_t i = 0; i < m_ordenes.size(); ++i)
        if (m_ordenes[i].desc && m_ordenes[i].desc->id == OS_ETIQUETA)
            if (const CValorScript* e = Etiqueta(int32_t(i), 0); e && MismoNombre(e->nombre, nombre))
                return int32_t(i);
    return -1;
}

bool CDefinicionScript::IsRepetirAlVolver(int32_t idx) const {
    const int32_t id = GetIdOrden(idx);
    // An id of 0 or more already proves that the index is in range and the order known.
    const CDescOrdenScript* d = id >= 0 ? m_ordenes[size_t(idx)].desc : nullptr;
    return d && d->repetirAlVolver;
}

int32_t CDefinicionScript::Resolve() {
    // Every name is tried, so that one missing leaves the others bound.
    int32_t r = 0;
    // Resolve() stands before the r == 0 test on purpose: swapped, the arguments after the first
    // failure would stay unbound. The message is given for the first one only.
    for (COrden& o : m_ordenes)
        for (auto& a : o.args)
            if (a && a->Resolve() != 0 && r == 0) {
                ErrorCarga("un argumento de \"%s\" nombra lo que el mundo no tiene", m_nombre);
                r = 1;
            }
    // The criterion is tried even when an argument has failed.
    if (m_criterio && m_criterio->Resolve() != 0) r = 1;
    return r;
}
