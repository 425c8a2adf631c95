// The marks a death leaves on a network player's unit.
#include "Juego/Comportamientos/Componentes/MarcasMuerteRed.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"

namespace marcas_muerte_red {

namespace {
// "SIEMPRE_RESUCITABLE" lives in the twelfth flag word; the interactable bit in the first.
constexpr int PALABRA_RESUCITABLE = 12;
constexpr uint32_t MARCA_RESUCITABLE = 0x20u;
constexpr uint32_t INTERACTUABLE = 0x800u;
constexpr int PALABRA_ESTADO = 11;
} // namespace

bool IsResucitable(const CBicho* b) {
    return b && (b->GetFlags(PALABRA_RESUCITABLE) & MARCA_RESUCITABLE);
}

void MarcaCaida(CBicho* b) {
    if (!IsManejableDeJugadorRed(b) || !IsResucitable(b)) return;
    // An interactable unit goes down without the selection bit, but the down mark below is set on
    // it all the same.
    if (!(b->GetFlags(1) & INTERACTUABLE)) b->Flags(1) |= SELECCION_DUENO;
    b->Flags(PALABRA_ESTADO) |= ESTADO_CAIDO_RED;
    plat::Traza("Muerte %s: cae una unidad de jugador en red (seleccion 0x%x, estado 0x%x)", b->GetNombre(),
                unsigned(b->GetFlags(1)), unsigned(b->GetFlags(PALABRA_ESTADO)));
}

// Gives the selection bit alone, and 0 when the unit is not marked down or lacks the bit. The
// pointer must not be null.
uint32_t SeleccionQueQueda(const CBicho* b) {
    return (b->GetFlags(PALABRA_ESTADO) & ESTADO_CAIDO_RED) ? b->GetFlags(1) & SELECCION_DUENO : 0u;
}

// Unlike MarcaCaida, this does not ask whether the unit can be revived.
void MarcaQuemado(CBicho* b) {
    if (!IsManejableDeJugadorRed(b)) return;
    b->Flags(PALABRA_ESTADO) |= ESTADO_QUEMADO_RED;
    plat::Traza("Muerte %s: cuerpo quemado de jugador en red (estado 0x%x)", b->GetNombre(),
                unsigned(b->GetFlags(PALABRA_ESTADO)));
}

// The down mark is the only condition, so a unit that MarcaCaida passed over is left untouched and
// a second call does nothing.
void Desmarca(CBicho* b) {
    if (!(b->GetFlags(PALABRA_ESTADO) & ESTADO_CAIDO_RED)) return;
    b->Flags(PALABRA_ESTADO) &= ~ESTADO_CAIDO_RED;
    if (!(b->GetFlags(1) & INTERACTUABLE)) b->Flags(1) |= SELECCION_DUENO;
    plat::Traza("Muerte %s: la unidad de jugador en red vuelve (seleccion 0x%x, estado 0x%x)", b->GetNombre(),
                unsigned(b->GetFlags(1)), unsigned(b->GetFlags(PALABRA_ESTADO)));
}

int32_t TipoMovimientoHuida(const CBicho* b) {
    return IsManejableDeJugadorRed(b) ? MOVIMIENTO_JUGADOR_RED : 0;
}

// Uniforms are spared only when both the network and the ownership tests hold; with either one
// false they are damaged as usual.
bool DanaUniformes() {
    const CPropietariosRed& p = GetPropietariosRed();
    return !(p.IsRed() && p.IsPropiedad());
}

} // namespace marcas_muerte_red
