// What a patrol that has spotted something does with its soldiers: the threats of the tick, nearest
// to the sergeant first, each handed to the best placed free soldier.
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"

#include <utility>

namespace {

// Null counts as not free, so callers can pass GetComporMiembro(i) straight in. A soldier who
// still holds an order passes too, as long as his OCUPADO bit is clear.
bool Libre(CSoldadoPatrulla* s) {
    return s && !(s->GetEstadoOrden() & CSoldadoPatrulla::OCUPADO);
}

} // namespace

// Sorts the manager's own list in place by squared distance, so Repartir and RepartirBuscar then
// walk it in that order. Two entries change places only when both lie in the sergeant's scenario;
// one from elsewhere keeps its slot. Squared distances 9, elsewhere, 4 become 4, elsewhere, 9.
void EntePatrulla::OrdenarEstimulos() {
    std::vector<CRegistroEstimulo>& v = m_gestor.GetEstimulos();
    const float* s = GetPosSargentoODefecto();
    const int32_t esc = GetEscenarioSargento();
    CServiciosMundo* w = GetServiciosMundo();
    auto en = [&](const CRegistroEstimulo& e, float& d2) {
        // A live creature handle selects the creature's position and sector; otherwise the
        // object's are used.
        const float* p = e.bicho.Get() ? e.posBicho : e.posObjeto;
        CSector* sec = e.bicho.Get() ? e.sectorBicho : e.sectorObjeto;
        // Without a sector or world services the creature's own scenario stands in, and an entry
        // with no creature gets -1.
        const int32_t pe = sec && w ? w->GetEscenarioSector(sec) : (e.bicho.Get() ? e.bicho.Get()->GetEscenario() : -1);
        const float dx = p[0] - s[0], dy = p[1] - s[1], dz = p[2] - s[2];
        d2 = dx * dx + dy * dy + dz * dz;
        return pe == esc;
    };
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j) {
            float di = 0, dj = 0;
            if (en(v[i], di) && en(v[j], dj) && di > dj) std::swap(v[i], v[j]);
        }
}

// The walks run every tick of a sighting: only a new kind or a new threat for the soldier is worth a line.
void EntePatrulla::TrazaEncargo(int32_t miembro, const CRegistroEstimulo& e, int32_t tipo) const {
    CSoldadoPatrulla* s = GetComporMiembro(miembro);
    CBicho* b = GetMiembro(miembro);
    if (!s || !b) return;
    // Same kind, same creature and same object as the order in hand: the soldier is only being
    // told again, so nothing is traced.
    const COrdenSoldado& actual = s->GetOrden();
    if (actual.Tipo == tipo && actual.Estimulo.bicho.Get() == e.bicho.Get() &&
        actual.Estimulo.objeto.Get() == e.objeto.Get())
        return;
    const char* tras = e.bicho.Get() ? e.bicho.Get()->GetNombre() : e.objeto.Get() ? e.objeto.Get()->GetNombre() : "?";
    if (tipo == 23)
        Traza("%s sale a buscar a %s (orden 23)", b->GetNombre(), tras);
    else
        Traza("%s va tras %s (orden %d)", b->GetNombre(), tras, tipo);
}

// The assignment walk: `veces` orders (every free soldier's worth when negative), round the threats.
void EntePatrulla::Repartir(int32_t tipo, int32_t veces) {
    // Each round takes the next threat and gives it to the free soldier with the lowest
    // PuntuarMiembro score. With three free soldiers, two threats and a negative `veces`, the
    // rounds go to threats 0, 1, 0.
    std::vector<CRegistroEstimulo>& v = m_gestor.GetEstimulos();
    int32_t libres = 0;
    for (int32_t i = m_numMiembros - 1; i >= 0; --i) libres += Libre(GetComporMiembro(i));
    const int32_t n = veces < 0 ? libres : veces;
    if (n <= 0 || v.empty()) return;
    size_t k = 0;
    for (int32_t vez = 0; vez < n; ++vez) {
        // Drawn for kind 21 alone, so the other kinds do not advance the random sequence.
        const int32_t aux = tipo == 21 ? int32_t(m_aleatorio.Next() % 9) : 0;
        const CRegistroEstimulo e = v[k];
        COrdenSoldado o = tipo == 21 ? COrdenSoldado(21, e, aux) : COrdenSoldado(tipo, e);
        // The scan runs from the last member down with a strict comparison, so the higher index
        // wins a tie. If nobody is free, or no score is below the starting value, `mejor` stays -1
        // and the round gives no order.
        int32_t mejor = -1, puntos = 100000000;
        for (int32_t i = m_numMiembros - 1; i >= 0; --i) {
            if (!Libre(GetComporMiembro(i))) continue;
            const int32_t p = PuntuarMiembro(i, e);
            if (p < puntos) puntos = p, mejor = i;
        }
        if (mejor >= 0) {
            // Must come before OrdenarSoldado: the trace compares against the order the soldier
            // still holds.
            TrazaEncargo(mejor, e, tipo);
            OrdenarSoldado(mejor, o);
        }
        if (++k >= v.size()) k = 0;
    }
}

void EntePatrulla::RepartirRegistrar() {
    // The smaller of the two counts, so the walk does not come round to the same threat twice:
    // five threats and three soldiers give three orders, two threats and six soldiers give two.
    const int32_t n = int32_t(m_gestor.GetEstimulos().size()), s = GetNumSoldados();
    Repartir(22, n < s ? n : s);
}

void EntePatrulla::RepartirBuscar() {
    // One round per threat and no wrapping round, so soldiers beyond the number of threats get
    // nothing here.
    std::vector<CRegistroEstimulo>& v = m_gestor.GetEstimulos();
    for (size_t k = 0; k < v.size(); ++k) {
        const CRegistroEstimulo e = v[k];
        int32_t mejor = -1, puntos = 100000000;
        for (int32_t i = m_numMiembros - 1; i >= 0; --i) {
            if (!Libre(GetComporMiembro(i))) continue;
            const int32_t p = PuntuarMiembro(i, e);
            if (p < puntos) puntos = p, mejor = i;
        }
        if (mejor >= 0) {
            TrazaEncargo(mejor, e, 23);
            OrdenarSoldado(mejor, COrdenSoldado(23, e));
        }
    }
}

void EntePatrulla::ReasignarRegistro() {
    for (int32_t i = m_numMiembros - 1; i >= 0; --i) {
        CSoldadoPatrulla* s = GetComporMiembro(i);
        // Only unfinished orders with a living target are renewed. The old kind is not looked at:
        // whatever it was, it becomes 22, aimed at the place ResolverEstimulo finds.
        if (!Libre(s) || (s->GetEstadoOrden() & (CSoldadoPatrulla::ORDEN_HECHA | CSoldadoPatrulla::ORDEN_FALLIDA)) ||
            !s->TieneObjetivoVivo())
            continue;
        CRegistroEstimulo r;
        ResolverEstimulo(r, s->GetOrden().Estimulo);
        OrdenarSoldado(i, COrdenSoldado(22, r));
    }
}

void EntePatrulla::ResolverEstimulo(CRegistroEstimulo& salida, const CRegistroEstimulo& e) {
    // The stored record is the fallback; an entry of this tick for the same creature replaces it,
    // the last one if several match. Records without a creature stay as they were.
    salida = e;
    for (const CRegistroEstimulo& r : m_gestor.GetEstimulos())
        if (r.bicho.Get() && r.bicho.Get() == e.bicho.Get()) salida = r;
    CBicho* b = salida.bicho.Get();
    if (!b || !salida.sectorBicho) return;
    CMundo* mundo = GetMundo();
    const CTransfer* t = mundo ? mundo->GetListasMundo().transfers.FindTransfer(salida.sectorBicho) : nullptr;
    if (!t) return;
    // A threat at the foot of a transfer is followed to its far point.
    salida.bicho.Set(b);
    // Position and sector are replaced together, so the order does not pair a point with the
    // sector of the other end.
    for (int k = 0; k < 3; ++k) salida.posBicho[k] = t->puntoDestino[k];
    salida.sectorBicho = t->destino;
}
