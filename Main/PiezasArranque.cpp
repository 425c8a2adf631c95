// The run of a start-up table, and the observer that watches start-up and tear-down.
#include "Main/PiezasArranque.h"

#include "Main/Arranque.h"

namespace {

IObservadorArranque* g_observador = nullptr;

} // namespace

void SetObservadorArranque(IObservadorArranque* observador) {
    g_observador = observador;
}
IObservadorArranque* GetObservadorArranque() {
    return g_observador;
}

void Informa(const char* paso) {
    if (g_observador && paso) g_observador->OnCreado(paso);
}

void InformaFin(const char* paso) {
    if (g_observador && paso) g_observador->OnDestruido(paso);
}

int Resultado(const char* paso, int resultado) {
    if (g_observador && paso) {
        // Asked once the step has already run; a non-zero answer replaces even a failure, while 0
        // keeps the step's own result.
        int forzado = g_observador->OnInit(paso);
        if (forzado != 0) return forzado;
    }
    return resultado;
}

int CSecuenciaPiezas::Arranca(std::span<const CPiezaArranque> piezas) {
    m_piezas = piezas;
    m_numIniciadas = 0;
    m_detenida = nullptr;
    for (const CPiezaArranque& pieza : m_piezas) {
        Informa(pieza.nombre);
        // Counted before the create runs, so a piece that fails half-way is still destroyed: a
        // failure in the third row leaves 3 here.
        ++m_numIniciadas;
        int r = pieza.crea ? pieza.crea() : 0;
        // A deliberate stop skips the observer, which therefore cannot replace it.
        if (r != ARRANQUE_DETENIDO) r = Resultado(pieza.nombre, r);
        if (r != 0) {
            m_detenida = &pieza;
            return r;
        }
    }
    return 0;
}

void CSecuenciaPiezas::Desmonta() {
    while (m_numIniciadas > 0) {
        // The count drops before the destroy runs, so 3 started pieces unwind as 2, 1, 0 and a
        // second call finds nothing to do.
        const CPiezaArranque& pieza = m_piezas[--m_numIniciadas];
        InformaFin(pieza.nombreFin);
        if (pieza.destruye) pieza.destruye();
    }
    m_detenida = nullptr;
}
