// Sector-flag changes, their records and their saved form.
#include "Juego/Mundo/CGestorCambiosSector.h"

#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <utility>

// Compares a sector's flags before and after a change, passes the differing bits to the path
// tools, empties the search cache and keeps one record per sector, newest last. SetFlags and
// ClearFlags must read the old flags before changing them, since the difference is an XOR: 0x5
// becoming 0x7 reports 0x2. Serialize stores those records and the nonzero sector counters, and
// after a complete read replays the records through AplicaCambios.
void CGestorCambiosSector::Registra(CSector* sector, uint64_t anterior) {
    NotifyPathToolsFlagsSector(sector, anterior ^ sector->GetFlags());
    ClearCacheBusquedas();
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        if (it->sector == sector) {
            cambios.erase(it);
            break;
        }
    cambios.push_back({sector, sector->GetFlags()});
}

void CGestorCambiosSector::SetFlags(CSector* sector, uint64_t mascara) {
    if (!sector) return;
    const uint64_t anterior = sector->GetFlags();
    sector->SetFlags(mascara);
    Registra(sector, anterior);
}

void CGestorCambiosSector::ClearFlags(CSector* sector, uint64_t mascara) {
    if (!sector) return;
    const uint64_t anterior = sector->GetFlags();
    sector->ClearFlags(mascara);
    Registra(sector, anterior);
}

void CGestorCambiosSector::NotifyCambio(CSector* sector) {
    if (sector) NotifyPathTools(sector);
}

void CGestorCambiosSector::AplicaCambios() {
    // The mask acts on the value handed to the sector; the record itself keeps bit 25 as it was.
    for (const CCambio& c : cambios)
        c.sector->ReemplazaFlags(c.flags & ~BIT_NO_RESTAURADO);
}

namespace {

// Calls f(sector) for every sector of both sets of a scenario, in set order.
template <class F> void ParaCadaSector(CEscenario* e, int set, F f) {
    // The scenario gives no count here: the first null sector ends the set.
    for (uint32_t i = 0;; i++) {
        CSector* s = set == 0 ? e->GetSectorPorIndice(i) : e->GetSectorDoble(i);
        if (!s) break;
        f(s);
    }
}

} // namespace

int32_t CGestorCambiosSector::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo,
                                        CArrayEscenarios* escenarios) {
    uint8_t ini = inicializado;
    int32_t n = int32_t(cambios.size());
    if (SerializeU8(bEscribe, &ini, flujo) != 0 || SerializeI32(bEscribe, &n, flujo) != 0) return 1;
    // The bound is tested before the loop, so a corrupt count cannot drive up to two thousand
    // million reads.
    if (!bEscribe && (ini > 1 || n < 0 || n > MAX_CAMBIOS)) {
        plat::Traza("cambios de sector: %d registros en la partida", n);
        return 1;
    }
    // Records are gathered here and not in cambios, so that an early return leaves the current
    // ones in place.
    std::vector<CCambio> leidos;
    for (int32_t i = 0; i < n; i++) {
        CCambio c = bEscribe ? cambios[size_t(i)] : CCambio{};
        // The 64 bits travel as two words, low one first: 0x100000020 is stored as 0x20, then 0x1.
        uint32_t partes[2] = {uint32_t(c.flags), uint32_t(c.flags >> 32)};
        if (SerializeRefEnte(bEscribe, &c.sector, flujo) != 0 ||
            SerializeU32(bEscribe, &partes[0], flujo) != 0 || SerializeU32(bEscribe, &partes[1], flujo) != 0)
            return 1;
        if (bEscribe) continue;
        // AplicaCambios dereferences each record's sector, so a null reference fails the read.
        if (!c.sector) return 1;
        c.flags = uint64_t(partes[0]) | (uint64_t(partes[1]) << 32);
        // An older file may list a sector more than once; its newest record wins.
        for (auto it = leidos.begin(); it != leidos.end(); ++it)
            if (it->sector == c.sector) {
                // Erasing before the append also fixes the order: A=1, B=2, A=3 ends as B=2, A=3,
                // just as Registra would leave it.
                leidos.erase(it);
                break;
            }
        leidos.push_back(c);
    }
    // The sector counters: per scenario and set, the sectors whose counter is not 0.
    std::vector<std::pair<CSector*, uint16_t>> contadores;
    const uint32_t numEsc = escenarios ? escenarios->GetNum() : 0;
    for (uint32_t e = 0; e < numEsc; e++) {
        CEscenario* esc = escenarios->Get(e);
        for (int set = 0; set < 2; set++) {
            int32_t k = 0;
            if (bEscribe) {
                // The count goes before the pairs because the reader needs it to know where the
                // set ends.
                if (esc) ParaCadaSector(esc, set, [&](CSector* s) { k += s->ocupacion != 0; });
                if (SerializeI32(1, &k, flujo) != 0) return 1;
                // An empty scenario slot still writes a 0 for each set, which keeps the stream
                // aligned with the reader's two counts per slot.
                if (!esc) continue;
                bool fallo = false;
                ParaCadaSector(esc, set, [&](CSector* s) {
                    // The walk cannot be stopped from inside the lambda, so after a failure the
                    // remaining sectors are passed over without writing.
                    if (fallo || s->ocupacion == 0) return;
                    int32_t v = s->ocupacion;
                    CSector* ref = s;
                    fallo = SerializeRefEnte(1, &ref, flujo) != 0 || SerializeI32(1, &v, flujo) != 0;
                });
                if (fallo) return 1;
                continue;
            }
            if (SerializeI32(0, &k, flujo) != 0) return 1;
            // An empty slot must carry 0, and a set cannot list more sectors than its scenario
            // reports.
            if (k < 0 || (esc && uint32_t(k) > esc->GetNumSectores()) || (!esc && k != 0)) return 1;
            for (int32_t i = 0; i < k; i++) {
                CSector* s = nullptr;
                int32_t v = 0;
                if (SerializeRefEnte(0, &s, flujo) != 0 || SerializeI32(0, &v, flujo) != 0 || !s) return 1;
                contadores.emplace_back(s, uint16_t(v));
            }
        }
    }
    if (bEscribe) return 0;
    // Nothing can fail from here on, so the state is replaced in one go. Sectors without a saved
    // counter keep the one they have.
    inicializado = ini;
    cambios = std::move(leidos);
    for (const auto& [s, v] : contadores)
        s->ocupacion = v;
    AplicaCambios();
    return 0;
}
