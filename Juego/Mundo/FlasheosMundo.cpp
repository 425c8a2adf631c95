/*
 * Refreshes the graphics of the units in three category lists while their highlight is wanted.
 * kListas ties each list to its option bits, and a list is walked when one of those bits is on,
 * the call is forced, or g_pendiente says its last walk left something unfinished. That state
 * carries over between calls, so a list goes on being walked after its key is released.
 */
#include "Juego/Mundo/FlasheosMundo.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/OpcionesResalte.h"

namespace {

struct CListaFlasheo {
    uint32_t categoria;
    uint32_t bits;
};

constexpr CListaFlasheo kListas[] = {{CMundo::CAT_FLAS, resalte::OBJETOS | resalte::OBJETOS_B},
                                     {CMundo::CAT_FLAE, resalte::ENEMIGOS | resalte::ENEMIGOS_ESCENARIO},
                                     {CMundo::CAT_FLAC, resalte::AMIGOS}};

// Whether each list still has an outline fading after its key was let go; kept from mission to mission.
bool g_pendiente[3] = {};

} // namespace

void UpdateFlasheos(CMundo& mundo, bool forzado) {
    const uint32_t opciones = resalte::GetOpciones();
    for (int32_t i = 0; i < 3; ++i) {
        if (!g_pendiente[i] && !(opciones & kListas[i].bits) && !forzado) continue;
        // Cleared before the walk, so the list goes quiet after the first pass in which no unit's
        // UpdateGraficos returns true.
        g_pendiente[i] = false;
        const CLista<CBicho*>& lista = mundo.GetLista(kListas[i].categoria).GetElementos();
        for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig) {
            CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
            // Null entries and units with any bit set in flag word 8 are passed over.
            if (!b || b->GetFlags(8) != 0) continue;
            if (b->UpdateGraficos()) g_pendiente[i] = true;
        }
    }
}
