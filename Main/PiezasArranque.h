// Start-up and tear-down as data: a table of pieces, each with its create and destroy, run forward
// and unwound in reverse, and told to the start-up observer as they go.
#pragma once

#include <cstddef>
#include <span>

// One piece of start-up. A piece not built yet keeps its row with empty steps, so the order and what
// the observer sees stay the same as the build grows; a subsystem arrives by filling in its row.
struct CPiezaArranque {
    // What the observer sees at creation, and what a failure of this piece is reported as; null for a
    // step that nobody watches.
    const char* nombre;
    // 0 to go on; non-zero stops start-up, and that result becomes the start-up error. Null: nothing
    // to do. A create that fails half-way leaves what it made for its destroy.
    int (*crea)();
    // Undoes what the create made, whole or in part. Null: nothing to undo.
    void (*destruye)();
    // What the observer sees at destruction; null when the destroy tells it itself, or not at all.
    const char* nombreFin;
};

// A create's answer that ends start-up here without an error: what ran is still torn down.
constexpr int ARRANQUE_DETENIDO = -1;

// Runs one table of pieces.
class CSecuenciaPiezas {
public:
    // Runs the pieces in order until one does not answer 0; returns that answer (0 when all ran).
    // The pieces must outlive the tear-down.
    int Arranca(std::span<const CPiezaArranque> piezas);
    // Destroys, in reverse, every piece whose create was run, the failed one included; then nothing
    // is left to destroy.
    void Desmonta();
    // The piece that stopped start-up, or null.
    const CPiezaArranque* GetPiezaDetenida() const { return m_detenida; }

private:
    std::span<const CPiezaArranque> m_piezas;
    size_t m_numIniciadas = 0;
    const CPiezaArranque* m_detenida = nullptr;
};

// Tells the observer of a step that is not a row of its own.
void Informa(const char* paso);
void InformaFin(const char* paso);
// The result a step gives, unless the observer stands in for it.
int Resultado(const char* paso, int resultado);
