// The command interface's shared unit tests and lookups.
#include "Interfaz/Mando/AyudasInterfaz.h"

#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Armas/CArmaEnMano.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

#include <algorithm>
#include <iterator>

namespace {

// The crouch mode of the player-unit behaviour.
constexpr int32_t kModoAgachado = 4;
// Player characters are numbered below this; every other unit has it.
constexpr int32_t kNumeroNoJugador = 8;

// Each side from 0 to NUM_BANDOS - 1 is tested with `bando` as the first argument of the relation,
// so it is that side's view of the others that counts. The side itself is tested too: whether its
// own people are counted depends on the relation passed in.
template <class Relacion>
int32_t CuentaOcupantes(const COcupacionVehiculo& ocupacion, int32_t bando, Relacion relacion) {
    // A side outside the range is answered here, so the relation is not asked about it.
    if (bando < 0 || bando >= NUM_BANDOS) return 0;
    int32_t n = 0;
    for (int32_t otro = 0; otro < NUM_BANDOS; ++otro)
        if (relacion(bando, otro)) n += ocupacion.CountOcupantesBando(otro);
    return n;
}

} // namespace

const ComporUsuario* GetComporUsuario(const CBicho* bicho) {
    // The cast gives null when the unit has another behaviour or none, so callers need a single
    // null test.
    return bicho ? dynamic_cast<const ComporUsuario*>(bicho->GetComportamiento()) : nullptr;
}

bool IsBichoAgachado(const CBicho* bicho) {
    const ComporUsuario* compor = GetComporUsuario(bicho);
    return compor && compor->GetModoAgachado() == kModoAgachado;
}

bool TieneObjeto(const CBicho* bicho, int32_t tipo) {
    const CContenedorItems* inventario = bicho ? bicho->GetInventario() : nullptr;
    return inventario && inventario->HasItem(tipo);
}

// What the unit carries of a kind: each object's stacked count, at least one each.
int32_t CuentaObjetos(const CBicho* bicho, int32_t tipo) {
    const CContenedorItems* inventario = bicho ? bicho->GetInventario() : nullptr;
    if (!inventario) return 0;
    int64_t n = 0;
    // Entries with no object and those flagged as set aside are skipped. An object whose stack
    // count is 0 still adds one.
    for (const CEntradaItem* e : inventario->GetLista())
        if (e->objeto && !(e->flags & CContenedorItems::FLAG_APARTADO) && e->objeto->GetTipoObjeto() == tipo)
            n += std::max(1, GetCantidadApilada(e->objeto));
    // The sum is kept in 64 bits and capped, so two stacks that each store the unlimited amount
    // come back as one unlimited amount rather than its double.
    return int32_t(std::min<int64_t>(n, MUNICION_ILIMITADA));
}

// The rounds the unit has for a firearm kind.
int32_t GetMunicionBicho(const CBicho* bicho, int32_t tipo) {
    const ComporUsuario* compor = GetComporUsuario(bicho);
    CArmaEnMano* arma = compor ? compor->GetArmaEnMano() : nullptr;
    // The weapon in hand answers for its kinds, except TPB_RIFLE_FRANCO, which goes on to the
    // inventory count below even when a weapon is held.
    if (arma && tipo != TPB_RIFLE_FRANCO) return arma->GetTotalMunicion(tipo);
    const CContenedorItems* inventario = bicho ? bicho->GetInventario() : nullptr;
    if (!inventario) return 0;
    // Rounds in magazines come first, then those held by each carried object of the kind itself. A
    // negative total becomes 0 at the end.
    int64_t n = GetBalasEnCargadores(bicho, tipo);
    for (const CEntradaItem* e : inventario->GetLista())
        if (e->objeto && e->objeto->GetTipoObjeto() == tipo) n += GetMunicionObjeto(e->objeto);
    return int32_t(std::clamp<int64_t>(n, 0, MUNICION_ILIMITADA));
}

bool IsBichoAgresivo(const CBicho* bicho) {
    const ComporUsuario* compor = GetComporUsuario(bicho);
    return compor && compor->IsModoAgresivo();
}

// Some firearm the unit carries has rounds.
bool IsBichoArmaLista(const CBicho* bicho) {
    constexpr int32_t kArmas[] = {TPB_PISTOLA, TPB_RIFLECORTO, TPB_BAZOOKA, TPB_METRALLETA, TPB_SUBFUSIL};
    // Both tests must hold for the same kind, so rounds for a firearm the unit does not carry
    // don't count. TPB_RIFLE_FRANCO is not in the list, so a unit with nothing else loaded answers
    // false.
    return std::any_of(std::begin(kArmas), std::end(kArmas), [bicho](int32_t tipo) {
        return TieneObjeto(bicho, tipo) && GetMunicionBicho(bicho, tipo) != 0;
    });
}


bool IsBichoOrdenable(const CBicho* bicho) {
    return bicho && bicho->EstaVivo() && GetFuenteManejables()->IsSeleccionable(bicho);
}

bool IsBichoAtendible(const CBicho* bicho) {
    return IsBichoOrdenable(bicho);
}

int32_t GetNumOcupantesEnemigos(const COcupacionVehiculo& ocupacion, int32_t bando) {
    return CuentaOcupantes(ocupacion, bando, IsBandoEnemigo);
}

int32_t GetNumOcupantesAmigos(const COcupacionVehiculo& ocupacion, int32_t bando) {
    return CuentaOcupantes(ocupacion, bando, IsBandoAmigo);
}

int32_t GetNumeroJugadorBicho(const CBicho* bicho) {
    // Numbers 0 to 7 pass through; 8 and above, or a negative one, give -1.
    if (!bicho || bicho->m_numeroPersonaje < 0 || bicho->m_numeroPersonaje >= kNumeroNoJugador) return -1;
    return bicho->m_numeroPersonaje;
}

const char* GetNombreBichoPorNumero(int32_t numero, int32_t bando) {
    CMundo* mundo = GetMundo();
    if (!mundo) return nullptr;
    const CLista<CBicho*>& bichos = mundo->GetBichos().GetElementos();
    // The list is circular and its head carries no unit, so the walk ends on coming back to the
    // head. With `numero` -1 the first unit of the side that is no player character would match.
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (b && GetNumeroJugadorBicho(b) == numero && b->GetBando() == bando) return b->GetNombre();
    }
    return nullptr;
}

bool IsBichoPosterior(const char* nombreA, const char* nombreB) {
    CMundo* mundo = GetMundo();
    const CBicho* a = mundo && nombreA ? mundo->FindBicho(nombreA) : nullptr;
    const CBicho* b = mundo && nombreB ? mundo->FindBicho(nombreB) : nullptr;
    const int32_t numeroA = a ? GetNumeroJugadorBicho(a) : -1;
    // Strictly smaller, so equal numbers answer false both ways. With A numbered 3, B numbered 1
    // gives true and B numbered 5 gives false; a B that is no player character counts as -1 and
    // goes before any player unit.
    if (b) return GetNumeroJugadorBicho(b) < numeroA;
    return numeroA >= 0;
}
