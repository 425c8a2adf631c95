// The carried objects' list.
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Plataforma/Traza.h"

#include <new>

namespace {
const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}
// Every list but the executed one: a carried object keeps being ticked.
constexpr uint32_t MASCARA_REMOLQUE = 959;
} // namespace

// The owner is pointed at, not owned, and entries already in the list stay as they are.
int32_t CContenedorRemolque::Init(CBicho* duenio) {
    m_pDuenio = duenio;
    m_bInicializado = 1;
    return 0;
}

// Deletes the entry records, not the objects: they get neither their saved lists back nor their
// owner cleared. An object that has to return to the world goes through Remove or Drop first.
void CContenedorRemolque::Free() {
    FreeEntradas();
    m_bInicializado = 0;
}

void CContenedorRemolque::FreeEntradas() {
    for (CEntradaRemolque* e : m_entradas)
        delete e;
    m_entradas.clear();
}

void CContenedorRemolque::Update() {
    if (!m_pDuenio) return;
    for (CEntradaRemolque* e : m_entradas) {
        e->objeto->SetPosicionYSector(m_pDuenio->GetEscenario(), m_pDuenio->GetPosicion(),
                                      m_pDuenio->GetSector());
        // When the owner has no surface reference, none is set on the object here.
        if (CReferenciaColocacion* r = m_pDuenio->GetReferenciaColocacion())
            if (r->superficie) e->objeto->SetReferenciaSuperficie(r->superficie);
    }
}

// Answers 1 only when the entry cannot be allocated, with the object still untouched. Duplicates
// are not tested: a second entry would save only the bits left after the first Add.
int32_t CContenedorRemolque::Add(CBicho* objeto) {
    auto* e = new (std::nothrow) CEntradaRemolque;
    if (!e) return 1;
    e->objeto = objeto;
    e->listas = SacaDeListas(objeto, MASCARA_REMOLQUE);
    objeto->SetPropietario(m_pDuenio);
    m_entradas.push_back(e);
    plat::Traza("Remolque: %s carga con %s", Nombre(m_pDuenio), objeto->GetNombre());
    return 0;
}

// The list's size stands for "not found", so callers compare with it before indexing.
size_t CContenedorRemolque::Posicion(const CBicho* objeto) const {
    for (size_t i = 0; i < m_entradas.size(); i++)
        if (m_entradas[i]->objeto == objeto) return i;
    return m_entradas.size();
}

// The object is not moved, and one that is not carried also answers 0. The saved bits are used
// before the entry that holds them is deleted.
int32_t CContenedorRemolque::Remove(CBicho* objeto) {
    const size_t i = Posicion(objeto);
    if (i == m_entradas.size()) return 0;
    VuelveAListas(objeto, m_entradas[i]->listas);
    objeto->SetPropietario(nullptr);
    plat::Traza("Remolque: %s deja %s", Nombre(m_pDuenio), objeto->GetNombre());
    delete m_entradas[i];
    m_entradas.erase(m_entradas.begin() + std::ptrdiff_t(i));
    return 0;
}

int32_t CContenedorRemolque::Drop(CBicho* objeto, const float* pos, CSector* superficie, CSector* sector) {
    const size_t i = Posicion(objeto);
    if (i == m_entradas.size()) return 0;
    // The list holds pointers, so the entry outlives its erasure and its saved bits stay readable
    // until the delete below.
    CEntradaRemolque* e = m_entradas[i];
    m_entradas.erase(m_entradas.begin() + std::ptrdiff_t(i));
    objeto->SetPropietario(nullptr);
    // Without an owner the object stays in its own scene.
    const int32_t escenario = m_pDuenio ? m_pDuenio->GetEscenario() : objeto->GetEscenario();
    objeto->Teletransporta(pos, objeto->GetAngulo(), escenario, sector, 0);
    if (superficie) objeto->SetReferenciaSuperficie(superficie);
    // Only after the move, so that the object is already at its new place when it rejoins the
    // lists.
    VuelveAListas(objeto, e->listas);
    delete e;
    plat::Traza("Remolque: %s suelta %s en (%.1f, %.1f, %.1f)", Nombre(m_pDuenio), objeto->GetNombre(),
                pos[0], pos[1], pos[2]);
    return 0;
}

bool CContenedorRemolque::Contains(const CBicho* objeto) const {
    return Posicion(objeto) < m_entradas.size();
}

CBicho* CContenedorRemolque::FindItem(int32_t tipo) const {
    for (const CEntradaRemolque* e : m_entradas)
        if (e->objeto->GetTipoObjeto() == tipo) return e->objeto;
    return nullptr;
}

int32_t CContenedorRemolque::CountItems(int32_t tipo) const {
    int32_t n = 0;
    for (const CEntradaRemolque* e : m_entradas)
        if (e->objeto->GetTipoObjeto() == tipo) n++;
    return n;
}

int32_t CContenedorRemolque::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeContenedor(bEscribe, &m_bInicializado, &m_pDuenio, nullptr, &m_entradas, flujo);
}
