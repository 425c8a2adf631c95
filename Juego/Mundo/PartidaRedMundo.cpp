// The world's part of a network game's start.
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ChusmasRedMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"
#include "utils/CAleatorio.h"

#include <vector>

namespace {

// Fits the loaded world to a network match, and does nothing outside one. PreparaPartidaRed copies
// the list of units, then retires, places or counts each by its kind, following two match settings
// and who owns it. SorteaBanderasRed first draws which flags stay, from the match's seed, so
// machines that share the seed and the counts mark the same entries. The death points of the
// controllable units left in play are added up and handed to the network side.
constexpr int32_t kMaxBanderas = 50;
constexpr uint32_t kTodasLasListas = 0x3FF;
// "MULTIPLAYER" among the controllable types.
constexpr int32_t kTipoManejableMultijugador = 6;

// Out of every category list and unseen: the unit stays in the world but takes no part.
void Retira(CMundo* mundo, CBicho* b) {
    mundo->RemoveBichoListas(b, kTodasLasListas);
    b->SetPintable(0);
}

} // namespace

// Marks with 1 the k flags to keep out of t, with t held to the table's 50 entries. When k reaches
// t the whole table is set, entries past t included. Otherwise k is below t, so each draw still
// has a free entry to find and the walk below ends.
void SorteaBanderasRed(const char* semilla, int32_t k, int32_t t, uint8_t tabla[kMaxBanderas]) {
    t = t < 0 ? 0 : (t > kMaxBanderas ? kMaxBanderas : t);
    if (k >= t) {
        for (int32_t i = 0; i < kMaxBanderas; ++i)
            tabla[i] = 1;
        return;
    }
    for (int32_t i = 0; i < kMaxBanderas; ++i)
        tabla[i] = 0;
    CAleatorio g;
    g.Set(semilla ? semilla : "");
    // The step to the next free index wraps within the map's own flags, so that k flags are always kept.
    for (int32_t n = 0; n < k; ++n) {
        // With t = 5 and draws that give 4, 4 and 0, the second moves on to 0 and the third to 1:
        // flags 0, 1 and 4 stay.
        int32_t j = int32_t(g.Next() % uint32_t(t));
        while (tabla[j])
            j = (j + 1) % t;
        tabla[j] = 1;
    }
}

void CMundo::PreparaPartidaRed() {
    CPropietariosRed& red = GetPropietariosRed();
    if (!red.IsRed() || !red.IsPartida()) return;
    const CDatosRedMundo& datos = GetRedMundo().datos;
    const int32_t modo = red.GetAjuste(CPropietariosRed::AJ_OPCION37);
    const int32_t variante = red.GetAjuste(CPropietariosRed::AJ_OPCION38);
    // Unless the mode is 1 and the header is present, this stays zero and the flags it covers are
    // retired.
    uint8_t banderas[kMaxBanderas] = {};
    // Two teams with 3 flags each keep 2 * 3 + 1 = 7.
    if (modo == 1 && datos.hayCabecera)
        SorteaBanderasRed(red.GetSemilla(), red.GetEquiposEnJuego() * datos.banderasPorEquipo + 1, datos.banderas,
                          banderas);
    // The teleports below change the world's lists: walk a copy.
    std::vector<CBicho*> bichos;
    const CLista<CBicho*>& lista = m_bichos.GetElementos();
    // The list is a ring closed by its head node, so the walk ends on coming back to it.
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig)
        if (CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item) bichos.push_back(b);
    int32_t puntos = 0, bandera = 0, retirados = 0, colocados = 0;
    for (CBicho* b : bichos) {
        switch (b->GetTipoObjeto()) {
        case TPB_BANDERACTF:
            if (bandera < kMaxBanderas && !banderas[bandera]) {
                Retira(this, b);
                ++retirados;
            }
            // Retired flags are counted too: the table index is the flag's place in the world's
            // list.
            ++bandera;
            break;
        case TPB_SOLDADO:
        case TPB_PATRULLERO:
            if (modo == 1 || variante != 0) {
                Retira(this, b);
                ++retirados;
            }
            break;
        case TPB_CAJA:
            if (variante == 2) {
                Retira(this, b);
                ++retirados;
            }
            break;
        case TPB_MANEJABLE: {
            const int32_t dueno = red.GetPropietario(b->GetNombre());
            if (dueno == -1 || (red.jugadorFuera && red.jugadorFuera(dueno)) ||
                (variante == 2 && b->m_tipoManejable != kTipoManejableMultijugador)) {
                if (b->m_estadoMundo & 1) {
                    Retira(this, b);
                    ++retirados;
                }
                // Leaving the switch here also keeps the unit's points out of the total.
                break;
            }
            if (!GetRedMundo().IsLlegado(b)) {
                const int32_t bando = b->GetBando();
                const CRedMundo& rm = GetRedMundo();
                for (int32_t s = 0; s < 4; ++s) {
                    if (rm.salidas[s] != bando || bando < 0) continue;
                    const CDatosRedMundo::CSalida& salida = datos.salidas[s];
                    const int32_t escenario = salida.escenario[0] ? GetNumEscenario(salida.escenario) : -1;
                    const CEscenario* e = GetEscenario(escenario);
                    // The first exit of the unit's side settles it. Without its scenario the unit
                    // stays where it is, and its points still count.
                    if (!e) break;
                    const float pos[3] = {salida.x, salida.y, salida.z};
                    CSector* sector = e->GetSectorBajo(pos[0], pos[1], pos[2]);
                    b->Teletransporta(pos, b->GetAngulo(), escenario, sector, 0);
                    ++colocados;
                    break;
                }
            }
            puntos += b->m_puntosMuerte;
            break;
        }
        default:
            break;
        }
    }
    red.SetValorTipo(puntos);
    plat::Traza("Mundo: partida en red preparada: %d retirados, %d en su salida, %d puntos, objetivo %d",
                retirados, colocados, puntos, red.GetAjuste(CPropietariosRed::AJ_VALOR_TIPO));
}
