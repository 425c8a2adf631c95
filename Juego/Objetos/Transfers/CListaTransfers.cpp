// Reading the automatic transfers, flagging their origin sectors and finding one by its sector.
#include "Juego/Objetos/Transfers/CListaTransfers.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/GradosDato.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// A sector whose floor lies further than this below the point gives way to the sector above it.
constexpr float DESNIVEL_MAXIMO = 50.0f;

// The sector of a transfer's end: under the point, else containing it in plan; a floor too far below
// the point yields the sector above it.
CSector* SectorTransfer(const CEscenario* e, const float* p) {
    if (!e) return nullptr;
    CSector* s = e->GetSectorBajo(p[0], p[1], p[2]);
    if (!s) s = e->GetSector(p[0], p[1]);
    // With the point at z 100, a floor at 40 lies more than 50 below and gives way to the sector
    // above; a floor at exactly 50 is kept.
    if (s && s->GetAltura(p[0], p[1]) < p[2] - DESNIVEL_MAXIMO) s = e->GetSectorEncima(p[0], p[1], p[2]);
    return s;
}

bool EsNumero(const char* texto) {
    // Goes by length alone: up to two characters is read as a scenario number, so a scenario given
    // by name needs three or more.
    return std::strlen(texto) <= 2;
}

} // namespace

// The path table holds raw pointers into m_caminos, so they must be taken out before the vector is
// cleared. It finds them through registros, which is why Free calls this before emptying that
// list.
void CListaTransfers::Desregistra() {
    for (const CTransfer& t : registros)
        if (t.origen && GetPasosCamino().GetTransfer(t.origen))
            GetPasosCamino().SetTransfer(t.origen, nullptr);
    m_caminos.clear();
}

void CListaTransfers::Registra() {
    Desregistra();
    // The first entry of a sector is the one the path search sees, as FindTransfer answers.
    for (auto it = registros.rbegin(); it != registros.rend(); ++it) {
        // Transfers not open to walkers get no path entry, though FindTransfer still returns them.
        if (!it->origen || !(it->flags & CTransfer::PEATONES)) continue;
        auto camino = std::make_unique<CTransferCamino>();
        camino->destino = it->destino;
        std::memcpy(camino->punto, it->puntoDestino, sizeof camino->punto);
        // Walking backwards makes a sector's first record the last one set. The heap object keeps
        // its address while m_caminos grows, so the pointer stays good until Desregistra.
        GetPasosCamino().SetTransfer(it->origen, camino.get());
        m_caminos.push_back(std::move(camino));
    }
}

void CListaTransfers::Free() {
    Desregistra();
    registros.clear();
    cargada = 0;
    descartados = 0;
}

int32_t CListaTransfers::Load(CMundo& mundo, const CNodoEtiqueta* nodo) {
    // A reload starts from nothing; a null node then gives an empty list that still counts as
    // loaded.
    Free();
    const int32_t n = nodo ? nodo->GetNumItems() : 0;
    for (int32_t i = 0; i < n; ++i) {
        const CNodoEtiqueta* item = nodo->GetItem(i);
        char esc[64], escDest[64];
        if (!item || !item->GetHijo("ESC") || !item->GetHijo("ESCDEST")) {
            descartados++;
            continue;
        }
        item->GetCadena("ESC", esc, sizeof esc, "");
        item->GetCadena("ESCDEST", escDest, sizeof escDest, "");
        // The form of ESC decides how both ends are read: if it is a number, ESCDEST is taken as a
        // number too.
        const bool numeros = EsNumero(esc);
        const CEscenario* origen =
            numeros ? mundo.GetEscenario(std::atoi(esc)) : mundo.GetEscenarioPorNombre(esc);
        float pos[3];
        item->GetVector3("POS", pos, 0, 0, 0);
        CTransfer t;
        t.origen = SectorTransfer(origen, pos);
        t.escenarioDestino = numeros ? std::atoi(escDest) : mundo.GetNumEscenario(escDest);
        const CEscenario* destino = t.origen ? mundo.GetEscenario(t.escenarioDestino) : nullptr;
        if (destino) {
            item->GetVector3("POSDEST", t.puntoDestino, 0, 0, 0);
            t.destino = SectorTransfer(destino, t.puntoDestino);
            // The destination angle is read first because it serves, turned into degrees, as the
            // fallback for the origin angle. A half turn is 2^31 units, so 1073741824 gives 90.
            const bool angulos =
                LeeAnguloDato(item, "ANGDEST", "Transfers", &t.anguloDestino) &&
                LeeAnguloDato(item, "ANGORIG", "Transfers", &t.anguloOrigen,
                              double(int32_t(t.anguloDestino)) * 180.0 / 2147483648.0);
            if (!angulos) {
                descartados++;
                continue;
            }
        }
        // Dropped before any flag is set, so a discarded entry leaves no mark on its origin
        // sector.
        if (!t.origen || !t.destino) {
            plat::Traza("Transfers: el elemento %d (%s -> %s) no tiene sector de origen o de destino", i, esc,
                        escDest);
            descartados++;
            continue;
        }
        // An entry that names neither key lets walkers through but not vehicles.
        t.flags = (item->GetBool("AUTOTRANSFER_PEATONES", true) ? CTransfer::PEATONES : 0u) |
                  (item->GetBool("AUTOTRANSFER_VEHICULOS", false) ? CTransfer::VEHICULOS : 0u);
        uint64_t bits = 0;
        if (t.flags & CTransfer::PEATONES) bits |= FlagSector::AUTOTRANSFER_PEATONES;
        if (t.flags & CTransfer::VEHICULOS) bits |= FlagSector::AUTOTRANSFER_VEHICULOS;
        if (bits) {
            // Flags go through the mission's change manager when there is one, and straight onto
            // the sector otherwise.
            if (CGestorCambiosSector* g = mundo.GetListasMundo().gestorCambiosSector.get())
                g->SetFlags(t.origen, bits);
            else
                t.origen->SetFlags(bits);
        }
        registros.push_back(t);
    }
    cargada = 1;
    // Comes after the loop because the path entries are built from the finished list. Discarded
    // entries show only in descartados: the result is 0 regardless.
    Registra();
    return 0;
}

const CTransfer* CListaTransfers::FindTransfer(const CSector* sector) const {
    if (!sector) return nullptr;
    // With several transfers from one sector the first read wins, in step with Registra.
    for (const CTransfer& t : registros)
        if (t.origen == sector) return &t;
    return nullptr;
}
