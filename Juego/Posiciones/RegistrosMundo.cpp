// Door, ladder-access and occupant registries, and the occupation of a border pair.
#include "Juego/Posiciones/RegistrosMundo.h"

#include "Juego/Contratos/AvisosCaminos.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Posiciones/ListaPropia.h"
#include "Juego/Contratos/RegistrosMapa.h"

#include <cstring>
#include <new>

namespace {

// Two sectors are the same when their numbers and their scenarios are.
bool MismoSector(const CSector* a, const CSector* b) {
    // Two nulls also count as the same.
    if (a == b) return true;
    if (!a || !b || a->numero != b->numero) return false;
    // Sector 12 of scenario 1 differs from sector 12 of scenario 2. The last test matters when
    // neither sector has a scenario: two equal negative answers must not make them the same.
    return GetServiciosMundo()->GetEscenarioSector(a) == GetServiciosMundo()->GetEscenarioSector(b) &&
           GetServiciosMundo()->GetEscenarioSector(a) >= 0;
}

} // namespace

// --- CRegistroPuertas ------------------------------------------------------------------------

bool CRegistroPuertas::Add(CBicho* puerta) {
    CSector* s = puerta ? puerta->GetSector() : nullptr;
    // A sector holds one transfer at most, so a second door in it is refused.
    if (!s || s->transferencia) return false;
    // The list comes first: if it refuses the door, the sector has not been touched.
    if (!m_lista.Add(puerta)) return false;
    s->transferencia = puerta;
    return true;
}

bool CRegistroPuertas::Remove(CBicho* puerta) {
    CSector* s = puerta ? puerta->GetSector() : nullptr;
    // The door must be the one its sector points to, so removing another door cannot break that
    // link.
    if (!s || s->transferencia != puerta) return false;
    auto* nodo = m_lista.FindNodo(puerta);
    if (!nodo) return false;
    // Sent while the sector still points to the door and the door is still listed.
    NotifyPathToolsPuertaTransfer(puerta);
    s->transferencia = nullptr;
    return m_lista.RemoveNodo(nodo);
}

// Writes each listed door back into its sector, replacing whatever transfer the sector had. Doors
// without a sector are passed over.
void CRegistroPuertas::Relink() {
    RecorreLista(m_lista, [](CBicho* p) {
        if (CSector* s = p->GetSector()) s->transferencia = p;
        return true;
    });
}

// --- CRegistroAccesosEscala ------------------------------------------------------------------

CRegistroAccesosEscala::CEntrada* CRegistroAccesosEscala::Busca(const CSector* sector) {
    // The walk stops at the first match, because the lambda answers false once hallada is set.
    CEntrada* hallada = nullptr;
    RecorreLista(m_lista, [&](CEntrada* e) {
        if (MismoSector(e->sector, sector)) hallada = e;
        return !hallada;
    });
    return hallada;
}

bool CRegistroAccesosEscala::Add(CSector* sector, CBicho* acceso) {
    if (!acceso) return false;
    CEntrada* e = Busca(sector);
    if (!e) {
        e = new (std::nothrow) CEntrada{sector, {}};
        if (!e) return false;
        // The access goes in before the entry is listed, so m_lista never holds an entry without
        // its first access. On either failure the entry is deleted here, as nobody else owns it
        // yet.
        if (!e->accesos.Add(acceso) || !m_lista.Add(e)) {
            delete e;
            return false;
        }
        return true;
    }
    bool repetido = false;
    RecorreLista(e->accesos, [&](CBicho* b) {
        // Repeats are judged by exact name, not by pointer: a different unit with the same name is
        // refused.
        repetido = std::strcmp(b->GetNombre(), acceso->GetNombre()) == 0;
        return !repetido;
    });
    return !repetido && e->accesos.Add(acceso);
}

bool CRegistroAccesosEscala::Remove(CSector* sector, CBicho* acceso) {
    CEntrada* e = Busca(sector);
    if (!e || !acceso) return false;
    // Written out instead of using RecorreLista, which does not give its callback the iterator
    // that RemoveActual needs. An entry whose last access goes stays listed, so Get then returns
    // an empty list, not null.
    CIteradorLista<CBicho*> it;
    for (it.Begin(&e->accesos, true); !it.IsFin(); it.Next())
        if (std::strcmp(it.GetActual()->GetNombre(), acceso->GetNombre()) == 0) return it.RemoveActual();
    return false;
}

CLista<CBicho*>* CRegistroAccesosEscala::Get(const CSector* sector) {
    CEntrada* e = Busca(sector);
    return e ? &e->accesos : nullptr;
}

void CRegistroAccesosEscala::Free() {
    // Entries were made with new in Add and are deleted here, so lists obtained from Get must not
    // be used afterwards.
    BorraLista(m_lista);
    m_cargado = 0;
}

// --- CRegistroOcupantes ----------------------------------------------------------------------

bool CRegistroOcupantes::Add(CBicho* escala) {
    const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(escala);
    // Both halves of the pair must exist and be free before the ladder is listed.
    if (!d || !d->pares.ocupacion[0] || !d->pares.ocupacion[1] || d->pares.ocupacion[0]->ocupante || d->pares.ocupacion[1]->ocupante)
        return false;
    if (!m_lista.Add(escala)) return false;
    return d->pares.ocupacion[0]->Ocupa(escala);
}

bool CRegistroOcupantes::Remove(CBicho* escala) {
    auto* nodo = m_lista.FindNodo(escala);
    if (!nodo) return false;
    const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(escala);
    bool r = false;
    if (d && d->pares.ocupacion[0] && d->pares.ocupacion[1] && d->pares.ocupacion[0]->ocupante && d->pares.ocupacion[1]->ocupante) {
        // The second half is released just when liberaSegundo is set and the first release worked;
        // otherwise the first alone is released.
        if (d->liberaSegundo) {
            r = d->pares.ocupacion[0]->Libera();
            if (r) r = d->pares.ocupacion[1]->Libera();
        } else {
            r = d->pares.ocupacion[0]->Libera();
        }
        NotifyPathToolsEscala(escala);
    }
    // The ladder leaves the list whatever happened above, so a false result can also mean it was
    // listed but its pair was not fully occupied.
    m_lista.RemoveNodo(nodo);
    return r;
}
