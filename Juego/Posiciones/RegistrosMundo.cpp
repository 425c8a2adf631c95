// Door, ladder-access and occupant registries, and the occupation of a border pair.
#include "Juego/Posiciones/RegistrosMundo.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Posiciones/ListaPropia.h"
#include "Juego/Contratos/RegistrosMapa.h"

#include <cstring>
#include <new>

namespace {

// The other border of the occupant's pair, null when it has none.
CBordeSector* OtroBorde(const CBordeSector* borde, const CBicho* bicho) {
    const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(bicho);
    if (!d) return nullptr;
    return borde == d->bordes[0] ? d->bordes[1] : d->bordes[0];
}

void Suelta(CBordeSector* b) {
    b->flags &= ~FLAG_BORDE_OCUPADO;
    b->ocupante = nullptr;
}

// Two sectors are the same when their numbers and their scenarios are.
bool MismoSector(const CSector* a, const CSector* b) {
    if (a == b) return true;
    if (!a || !b || a->numero != b->numero) return false;
    return GetServiciosMundo()->GetEscenarioSector(a) == GetServiciosMundo()->GetEscenarioSector(b) &&
           GetServiciosMundo()->GetEscenarioSector(a) >= 0;
}

} // namespace

bool OcupaBorde(CBordeSector* borde, CBicho* bicho) {
    if (!borde || !bicho || !GetDatosEscalaVolumen(bicho) || borde->ocupante) return false;
    CBordeSector* otro = OtroBorde(borde, bicho);
    if (!otro || otro->ocupante) return false;
    for (CBordeSector* b : {borde, otro}) {
        b->flags |= FLAG_BORDE_OCUPADO;
        b->ocupante = bicho;
    }
    return true;
}

bool LiberaBorde(CBordeSector* borde) {
    if (!borde) return true;
    CBordeSector* otro = borde->ocupante ? OtroBorde(borde, borde->ocupante) : nullptr;
    if (otro && otro->ocupante) Suelta(otro);
    Suelta(borde);
    return true;
}

// --- CRegistroPuertas ------------------------------------------------------------------------

bool CRegistroPuertas::Add(CBicho* puerta) {
    CSector* s = puerta ? puerta->GetSector() : nullptr;
    if (!s || s->transferencia) return false;
    if (!m_lista.Add(puerta)) return false;
    s->transferencia = puerta;
    return true;
}

bool CRegistroPuertas::Remove(CBicho* puerta) {
    CSector* s = puerta ? puerta->GetSector() : nullptr;
    if (!s || s->transferencia != puerta) return false;
    auto* nodo = m_lista.FindNodo(puerta);
    if (!nodo) return false;
    AvisaCaminosPuerta(puerta);
    s->transferencia = nullptr;
    return m_lista.RemoveNodo(nodo);
}

void CRegistroPuertas::Relink() {
    RecorreLista(m_lista, [](CBicho* p) {
        if (CSector* s = p->GetSector()) s->transferencia = p;
        return true;
    });
}

// --- CRegistroAccesosEscala ------------------------------------------------------------------

CRegistroAccesosEscala::CEntrada* CRegistroAccesosEscala::Busca(const CSector* sector) {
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
        if (!e->accesos.Add(acceso) || !m_lista.Add(e)) {
            delete e;
            return false;
        }
        return true;
    }
    bool repetido = false;
    RecorreLista(e->accesos, [&](CBicho* b) {
        repetido = std::strcmp(b->GetNombre(), acceso->GetNombre()) == 0;
        return !repetido;
    });
    return !repetido && e->accesos.Add(acceso);
}

bool CRegistroAccesosEscala::Remove(CSector* sector, CBicho* acceso) {
    CEntrada* e = Busca(sector);
    if (!e || !acceso) return false;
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
    BorraLista(m_lista);
    m_cargado = 0;
}

// --- CRegistroOcupantes ----------------------------------------------------------------------

bool CRegistroOcupantes::Add(CBicho* escala) {
    const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(escala);
    if (!d || !d->bordes[0] || !d->bordes[1] || d->bordes[0]->ocupante || d->bordes[1]->ocupante)
        return false;
    if (!m_lista.Add(escala)) return false;
    return OcupaBorde(d->bordes[0], escala);
}

bool CRegistroOcupantes::Remove(CBicho* escala) {
    auto* nodo = m_lista.FindNodo(escala);
    if (!nodo) return false;
    const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(escala);
    bool r = false;
    if (d && d->bordes[0] && d->bordes[1] && d->bordes[0]->ocupante && d->bordes[1]->ocupante) {
        if (d->liberaSegundo) {
            r = LiberaBorde(d->bordes[0]);
            if (r) r = LiberaBorde(d->bordes[1]);
        } else {
            r = LiberaBorde(d->bordes[0]);
        }
        AvisaCaminosEscala(escala);
    }
    m_lista.RemoveNodo(nodo);
    return r;
}
