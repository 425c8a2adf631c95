// The portrait expression table.
#include "Interfaz/Mando/TablaExpresiones.h"

namespace {

// The value -1 means "not found" in the three fields; Clear and the look-ups rely on these
// defaults.
struct CEntrada {
    int32_t secuencia = -1, set = -1, valor = -1;
};

CEntrada g_tabla[TablaExpresiones::NUM_CARAS][TablaExpresiones::NUM_EXPRESIONES];

// Indexed by expression minus 1, so the order is fixed. Names 10 and 11 repeat 1 and 2, and only
// the set tells them apart.
const char* const kNombres[TablaExpresiones::NUM_EXPRESIONES] = {
    "QUIETO", "INQUIETO", "HABLAR", "AFIRMACION", "ESFUERZO", "HERIDO",
    "NEGACION", "SIGILO", "CONCENTRADO", "QUIETO", "INQUIETO",
};

// The set whose sequences the two last expressions borrow.
constexpr int32_t kSetPrestado = 7;

// Faces and expressions count from 1, the array from 0; null stands for a pair outside the table.
const CEntrada* Entrada(int32_t cara, int32_t expresion) {
    if (cara < 1 || cara > TablaExpresiones::NUM_CARAS || expresion < 1 ||
        expresion > TablaExpresiones::NUM_EXPRESIONES)
        return nullptr;
    return &g_tabla[cara - 1][expresion - 1];
}

} // namespace

void TablaExpresiones::Clear() {
    for (auto& fila : g_tabla)
        for (CEntrada& e : fila)
            e = CEntrada{};
}

// Clearing first means that a missing look-up leaves -1 everywhere instead of the previous
// entries.
void TablaExpresiones::Build(const FuncIndice& indice, const FuncValor& valor) {
    Clear();
    if (!indice || !valor) return;
    for (int32_t cara = 1; cara <= NUM_CARAS; ++cara)
        for (int32_t e = 1; e <= NUM_EXPRESIONES; ++e) {
            CEntrada& k = g_tabla[cara - 1][e - 1];
            // For face 3, expression 1 looks for "QUIETO" in set 3, while expression 10 looks for
            // the same name in set 7.
            k.set = e >= 10 ? kSetPrestado : cara;
            k.secuencia = indice(k.set, kNombres[e - 1]);
            // The set is kept even when its sequence is not found, so a valid set number does not
            // prove that there is a sequence.
            k.valor = k.set >= 0 && k.secuencia >= 0 ? valor(k.set, k.secuencia) : -1;
        }
}

int32_t TablaExpresiones::GetSecuenciaExpresion(int32_t cara, int32_t expresion) {
    const CEntrada* e = Entrada(cara, expresion);
    return e ? e->secuencia : -1;
}

int32_t TablaExpresiones::GetSetExpresion(int32_t cara, int32_t expresion) {
    const CEntrada* e = Entrada(cara, expresion);
    return e ? e->set : -1;
}

int32_t TablaExpresiones::GetValorExpresion(int32_t cara, int32_t expresion) {
    const CEntrada* e = Entrada(cara, expresion);
    return e ? e->valor : -1;
}

const char* TablaExpresiones::GetNombreExpresion(int32_t expresion) {
    return expresion >= 1 && expresion <= NUM_EXPRESIONES ? kNombres[expresion - 1] : "";
}
