// Mask sets: gathering masks, clipping them together and answering their combined coverage.
#include "EngineGrafico/Escenario/CColeccionMascaras.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Gathers pointers to masks in an array and merges their coverage one row at a time. One static
// array serves whichever set claims it first, guarded by a plain flag without locking, and other
// sets allocate their own. Seleccion builds a temporary set of the masks that touch a rectangle,
// which must be handed back through LiberaSeleccion. Selections borrow their masks, so their count
// is zeroed before they are freed.
CMascaraGrafica* g_arrayCompartido[CConjuntoMascaras::CAPACIDAD_COMPARTIDA];
bool g_bCompartidoEnUso = false;

} // namespace

CConjuntoMascaras& CConjuntoMascaras::Compartido() {
    static CConjuntoMascaras s_compartido;
    return s_compartido;
}

bool CConjuntoMascaras::IsCompartidoEnUso() {
    return g_bCompartidoEnUso;
}

int32_t CConjuntoMascaras::Init(int32_t capacidad, bool usaCompartido) {
    Free();
    CColeccionMascaras::Init();
    // If the shared array is already taken, this falls through to a private one of the requested
    // capacity.
    if (usaCompartido && !g_bCompartidoEnUso) {
        g_bCompartidoEnUso = true;
        m_bCompartido = true;
        m_mascaras = g_arrayCompartido;
        m_capacidad = CAPACIDAD_COMPARTIDA;
        return 0;
    }
    if (capacidad < 0) return 1;
    if (capacidad > 0) {
        m_mascaras = new (std::nothrow) CMascaraGrafica*[size_t(capacidad)];
        if (!m_mascaras) return 1;
    }
    m_capacidad = capacidad;
    return 0;
}

void CConjuntoMascaras::Free() {
    // The shared array is only handed back; its masks are left alone. A private array also deletes
    // the masks flagged propiaLiberar.
    if (m_bCompartido) {
        g_bCompartidoEnUso = false;
        m_bCompartido = false;
    } else if (m_mascaras) {
        for (int32_t i = 0; i < m_num; i++)
            if (m_mascaras[i]->propiaLiberar) delete m_mascaras[i];
        delete[] m_mascaras;
    }
    m_mascaras = nullptr;
    m_num = m_capacidad = 0;
}

// Resets the level and the initialised mark; the masks and their count stay.
void CConjuntoMascaras::Clear() {
    CColeccionMascaras::Clear();
}

int32_t CConjuntoMascaras::Add(CMascaraGrafica* mascara) {
    if (!mascara || m_num >= m_capacidad || !mascara->visible) return 2;
    m_mascaras[m_num++] = mascara;
    return 0;
}

int32_t CConjuntoMascaras::DeleteAll() {
    const int32_t n = m_num;
    for (int32_t i = 0; i < m_num; i++)
        if (m_mascaras[i]->propiaBorrar) {
            m_mascaras[i]->Free();
            delete m_mascaras[i];
        }
    // Keeps a later Free from visiting the masks just deleted.
    m_num = 0;
    return n;
}

int32_t CConjuntoMascaras::ClipAll(const CRectangulo& r) {
    int32_t res = 0;
    for (int32_t i = 0; i < m_num && res == 0; i++)
        res = m_mascaras[i]->SetClip(i, r);
    return res;
}

int32_t CConjuntoMascaras::GetFila(int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer,
                                   int32_t nivelPedido) {
    if (longitud <= 0 || !buffer) return 0;
    if (m_num == 0) {
        // An empty set answers a checkerboard of open and edge pixels, as the drawing expects.
        for (int32_t i = 0; i < longitud; i++)
            buffer[i] = uint8_t(i & 1);
        return 0;
    }
    if (nivelPedido < nivel) return 0;
    // Each level up doubles the coordinates: two levels up, row 3, x 5 and length 4 are read as
    // row 12, x 20 and 16 samples.
    const int32_t d = nivelPedido - nivel;
    if (d > 16) return 0; // a scale the buffer could not hold
    // Widened to 64 bits so that the range test sees the true value before it is narrowed.
    const int64_t filaE = int64_t(fila) << d, xE = int64_t(x) << d, longE = int64_t(longitud) << d;
    if (filaE > INT32_MAX || filaE < INT32_MIN || xE > INT32_MAX || xE < INT32_MIN || longE > INT32_MAX)
        return 0;
    // The first mask writes the row and the others combine into it, so the buffer needs no
    // clearing beforehand.
    int32_t res = m_mascaras[0]->EscribeFila(0, int32_t(filaE), int32_t(xE), int32_t(longE), buffer);
    for (int32_t i = 1; i < m_num; i++) {
        const int32_t r = m_mascaras[i]->CombinaFila(i, int32_t(filaE), int32_t(xE), int32_t(longE), buffer);
        // Keeps the first non-zero result, but the remaining masks are still combined.
        if (res == 0) res = r;
    }
    if (d > 0)
        for (int32_t k = 0; k < longitud; k++)
            buffer[k] = buffer[size_t(k) << d];
    return res;
}

int32_t CConjuntoMascaras::CombinaFila(int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer,
                                       int32_t nivelPedido) {
    // Unlike GetFila this does no scaling, so the levels must be equal; an empty set leaves the
    // buffer untouched.
    if (longitud <= 0 || !buffer || m_num == 0 || nivelPedido != nivel) return 0;
    int32_t res = 0;
    for (int32_t i = 0; i < m_num; i++) {
        const int32_t r = m_mascaras[i]->CombinaFila(i, fila, x, longitud, buffer);
        if (res == 0) res = r;
    }
    return res;
}

CColeccionMascaras* CConjuntoMascaras::Seleccion(const CRectangulo& r) {
    CConjuntoMascaras* sel = nullptr;
    if (!g_bCompartidoEnUso) {
        sel = &Compartido();
        sel->Init(CAPACIDAD_COMPARTIDA, true);
    } else {
        sel = new (std::nothrow) CConjuntoMascaras;
        if (!sel) return nullptr;
        if (sel->Init(m_num, false) != 0) {
            delete sel;
            return nullptr;
        }
    }
    sel->nivel = nivel;
    // Edges are summed in 64 bits to avoid overflow. They are exclusive: a mask ending at 100 does
    // not touch a rectangle starting there.
    const int64_t rx1 = int64_t(r.x) + r.ancho, ry1 = int64_t(r.y) + r.alto;
    for (int32_t i = 0; i < m_num; i++) {
        const CMascaraGrafica* m = m_mascaras[i];
        if (!m->visible) continue;
        const int64_t mx1 = int64_t(m->rect.x) + m->rect.ancho, my1 = int64_t(m->rect.y) + m->rect.alto;
        if (m->rect.x < rx1 && r.x < mx1 && m->rect.y < ry1 && r.y < my1)
            if (sel->Add(m_mascaras[i]) != 0) break;
    }
    // The selection points at the same mask objects, so this clip is set on the source set's masks
    // as well.
    sel->ClipAll(r);
    return sel;
}

void CConjuntoMascaras::LiberaSeleccion(CColeccionMascaras* seleccion) {
    if (!seleccion) return;
    if (seleccion == &Compartido()) {
        // The shared set only lends the masks: it must not delete them.
        Compartido().m_num = 0;
        Compartido().Free();
    } else {
        auto* s = static_cast<CConjuntoMascaras*>(seleccion);
        // Without this the destructor would delete borrowed masks flagged propiaLiberar.
        s->m_num = 0;
        delete s;
    }
}
