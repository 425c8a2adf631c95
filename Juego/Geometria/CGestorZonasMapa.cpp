// Map zones: reading, lookups, membership of sectors and entities, occupants and kinds.
#include "Juego/Geometria/CGestorZonasMapa.h"

#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>
#include <new>
#include <strings.h>

// The destructor and Load both call this, so every pointer goes back to null and the pair count to
// 0, which makes a second call harmless. The name is left alone; Load wipes it itself.
void CZonaMapa::Free() {
    delete[] zonas;
    delete[] escenarios;
    delete[] registros;
    zonas = escenarios = nullptr;
    registros = nullptr;
    numPares = 0;
    ocupantes.Clear();
}

// delete[] runs the destructor of each zone, which releases its pair arrays. The scenarios pointer
// is kept, so LoadZonas can call this first and still resolve names afterwards.
void CGestorZonasMapa::Free() {
    delete[] m_zonas;
    m_zonas = nullptr;
    m_numZonas = 0;
    m_cargado = false;
}

// Replaces whatever was loaded before. A null node or an empty section is not an error: it leaves
// zero zones and counts as loaded.
int CGestorZonasMapa::LoadZonas(const CNodoEtiqueta* nodo) {
    Free();
    const int32_t n = nodo ? nodo->GetNumItems() : 0;
    int res = 0;
    if (n > 0) {
        m_zonas = new (std::nothrow) CZonaMapa[n];
        if (!m_zonas) return 1;
        m_numZonas = n;
        for (int32_t i = 0; i < n; ++i) {
            const int r = Load(nodo->GetItem(i), i);
            // A bad zone does not stop the reading; the remaining ones are still filled in and the
            // first non-zero result is the one returned.
            if (res == 0) res = r;
        }
    }
    // The name lookup, GetZona and the pair getters answer only when this is set. The sector, flag
    // and occupant calls go by the index range alone.
    m_cargado = res == 0;
    return res;
}

int CGestorZonasMapa::Load(const CNodoEtiqueta* nodo, int32_t indice) {
    if (indice < 0 || indice >= m_numZonas) return 1;
    CZonaMapa& z = m_zonas[indice];
    z.Free();
    memset(z.nombre, 0, sizeof(z.nombre));
    // The name is compulsory, whereas a zone with no list of pairs is accepted below with a count
    // of 0.
    if (!nodo || !nodo->GetHijo("NOMBRE")) return 1;
    nodo->GetCadena("NOMBRE", z.nombre, sizeof(z.nombre), "");
    const CNodoEtiqueta* lista = nodo->GetHijo("LISTA_MAPZON");
    const int32_t n = lista ? lista->GetNumItems() : 0;
    if (n <= 0) return 0;
    z.zonas = new (std::nothrow) int32_t[n];
    z.escenarios = new (std::nothrow) int32_t[n];
    z.registros = new (std::nothrow) CZonaSectores*[n];
    // Free copes with a partial allocation, since deleting a null array does nothing.
    if (!z.zonas || !z.escenarios || !z.registros) {
        z.Free();
        return 1;
    }
    z.numPares = n;
    // Every pair starts as unresolved, because the next loop may return midway. If the second of
    // three pairs is bad, pair 0 stays resolved while pairs 1 and 2 keep -1 and a null record,
    // which the queries skip.
    for (int32_t i = 0; i < n; ++i) {
        z.zonas[i] = -1;
        z.escenarios[i] = -1;
        z.registros[i] = nullptr;
    }
    for (int32_t i = 0; i < n; ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        const char* esc = item ? item->GetCadenaPtr("ESC", nullptr) : nullptr;
        const char* zon = item ? item->GetCadenaPtr("ZON", nullptr) : nullptr;
        const int32_t e = esc && m_escenarios ? m_escenarios->FindEscenario(esc) : -1;
        CEscenario* escenario = e >= 0 ? m_escenarios->Get(uint32_t(e)) : nullptr;
        const int32_t k = escenario && zon ? escenario->FindZona(zon) : -1;
        if (!escenario || k < 0) {
            plat::Traza("Zona de mapa %s: par %d no valido", z.nombre, int(i));
            return 1;
        }
        z.escenarios[i] = e;
        z.zonas[i] = k;
        z.registros[i] = escenario->GetZonaPorIndice(uint32_t(k));
    }
    return 0;
}

// Rebuilds the record pointers from the stored scenario and zone indices, without looking up any
// names again. A pair with either index negative gets a null record.
void CGestorZonasMapa::ResuelveRegistros(bool recarga) {
    if (recarga || !m_escenarios) return;
    for (int32_t i = 0; i < m_numZonas; ++i) {
        CZonaMapa& z = m_zonas[i];
        for (int32_t p = 0; p < z.numPares; ++p) {
            CEscenario* e = z.escenarios[p] >= 0 ? m_escenarios->Get(uint32_t(z.escenarios[p])) : nullptr;
            z.registros[p] = e && z.zonas[p] >= 0 ? e->GetZonaPorIndice(uint32_t(z.zonas[p])) : nullptr;
        }
    }
}

// Case is ignored and the first match wins, so a later zone with a repeated name is never found by
// name.
int32_t CGestorZonasMapa::FindZona(const char* nombre) const {
    if (!m_cargado || !nombre) return -1;
    for (int32_t i = 0; i < m_numZonas; ++i)
        if (strncasecmp(m_zonas[i].nombre, nombre, sizeof(m_zonas[i].nombre)) == 0) return i;
    return -1;
}

// The result has two possible types: callers must check the index against the zone count before
// treating it as a zone, since a negative or too large index yields text.
const void* CGestorZonasMapa::GetZona(int32_t indice) const {
    if (!m_cargado) return nullptr;
    if (indice >= 0 && indice < m_numZonas) return &m_zonas[indice];
    return "DESCONOCIDA";
}

int32_t CGestorZonasMapa::GetNumPares(int32_t i) const {
    return m_cargado && i >= 0 && i < m_numZonas ? m_zonas[i].numPares : 0;
}
int32_t CGestorZonasMapa::GetEscenarioPar(int32_t i, int32_t p) const {
    return m_cargado && i >= 0 && i < m_numZonas && p >= 0 && p < m_zonas[i].numPares
               ? m_zonas[i].escenarios[p]
               : -1;
}
int32_t CGestorZonasMapa::GetZonaPar(int32_t i, int32_t p) const {
    return m_cargado && i >= 0 && i < m_numZonas && p >= 0 && p < m_zonas[i].numPares ? m_zonas[i].zonas[p]
                                                                                      : -1;
}

// The sector holds its zones as a bit mask numbered within its own scenario, so both the scenario
// and the bit must match. With zone index 5 the mask is shifted right by 5 and its lowest bit
// tested; the limit of 64 keeps that shift valid.
bool CGestorZonasMapa::IsSectorEnZona(const CSector* s, int32_t i) const {
    if (!s || i < 0 || i >= m_numZonas || !s->escenario) return false;
    const CZonaMapa& z = m_zonas[i];
    // Without scenarios this is -1, the same value an unresolved pair holds, so the scenario
    // comparison alone would not rule such a pair out.
    const int32_t e = m_escenarios ? m_escenarios->GetIndice(s->escenario) : -1;
    for (int32_t p = 0; p < z.numPares; ++p)
        // A pair whose zone was never found is no bit at all.
        if (z.escenarios[p] == e && z.zonas[p] >= 0 && z.zonas[p] < 64 && ((s->zonas >> z.zonas[p]) & 1u))
            return true;
    return false;
}

bool CGestorZonasMapa::IsBichoEnZona(const CBicho* e, int32_t i) const {
    return e && e->GetSector() && IsSectorEnZona(e->GetSector(), i);
}

// n counts from 1. For a sector in zones 2 and 5, n = 2 gives 5 and n = 3 gives -1; 0 or less
// never matches.
int32_t CGestorZonasMapa::FindZonaN(const CSector* s, int32_t n) const {
    int32_t cuenta = 0;
    for (int32_t i = 0; i < m_numZonas; ++i)
        if (IsSectorEnZona(s, i) && ++cuenta == n) return i;
    return -1;
}

// One pair whose record has flag k set is enough; k runs from 0 to 4.
bool CGestorZonasMapa::HasFlagZona(int32_t i, int32_t k) const {
    if (i < 0 || i >= m_numZonas || k < 0 || k > 4) return false;
    const CZonaMapa& z = m_zonas[i];
    for (int32_t p = 0; p < z.numPares; ++p)
        if (z.registros[p] && z.registros[p]->flags[k]) return true;
    return false;
}

int CGestorZonasMapa::AddOcupante(int32_t i, void* o) {
    if (i < 0 || i >= m_numZonas) return 0;
    return m_zonas[i].ocupantes.Add(o) ? 1 : 0;
}

void CGestorZonasMapa::RemoveOcupante(int32_t i, void* o) {
    if (i >= 0 && i < m_numZonas) m_zonas[i].ocupantes.Remove(o);
}

// The list lives inside the zone record, so the pointer is no longer valid once Free or LoadZonas
// has run.
CLista<void*>* CGestorZonasMapa::GetOcupantes(int32_t i) {
    return i >= 0 && i < m_numZonas ? &m_zonas[i].ocupantes : nullptr;
}

void CListaZonasTipo::Add(int32_t zona, int32_t tipo) {
    m_pares.Add({zona, tipo});
}

// Only the first pair with this zone goes. Add does not look for duplicates, so a zone added twice
// needs two removals.
void CListaZonasTipo::Remove(int32_t zona) {
    CIteradorLista<Par> it;
    for (it.Begin(&m_pares, true); !it.IsFin(); it.Next())
        if (it.GetActual().zona == zona) {
            it.RemoveActual();
            return;
        }
}

// The cast is there because the iterator takes a non-const list; the loop only reads it.
bool CListaZonasTipo::IsSectorEnZonaDeTipo(const CSector* s, int32_t tipo,
                                           const CGestorZonasMapa& zonas) const {
    if (!s) return false;
    CIteradorLista<Par> it;
    for (it.Begin(const_cast<CLista<Par>*>(&m_pares), true); !it.IsFin(); it.Next())
        if (it.GetActual().tipo == tipo && zonas.IsSectorEnZona(s, it.GetActual().zona)) return true;
    return false;
}

int32_t GetTipoZona(const char* nombre, bool* desconocido) {
    if (desconocido) *desconocido = false;
    if (nombre && strcasecmp(nombre, "HUIDA") == 0) return 0;
    if (desconocido) *desconocido = true;
    return -1;
}
