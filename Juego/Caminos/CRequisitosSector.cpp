// Capability flag names and the sector requirement record.
#include "Juego/Caminos/CRequisitosSector.h"

#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"

#include <cstring>

namespace {

// Turns capability bits into text and keeps in bit masks what a sector's flags must be for a
// creature. Set writes the masks, GetRegla reads them back, SetDesdeBicho adds the rules that
// depend on the creature, and BeginReglas and NextRegla walk the touched bits upward. The name
// table is indexed by bit number, so its order must follow the flag values.
const char* const kNombresFlags[NUM_FLAGS_BUSQUEDA] = {
    "FL_USA_TRANSFERS",
    "FL_USA_ESCALAS",
    "FL_USA_BARRAS",
    "FL_USA_ENCARAMARSE",
    "FL_USA_VALLAS",
    "FL_USA_VALLAS_ESPECIALES",
    "FL_USA_PUERTAS_INTERIORES",
    "FL_USA_SECTORES_FUERA_MAPA",
    "FL_USA_BUSQUEDA_ALTERNATIVA_SECTORES_SOLOAGACHADOS",
    "FL_USA_SALTO_DE_ACANTILADOS",
    "FL_USA_SALTO_DE_ACANTILADOS_A_AGUA",
    "FL_NO_USA_AUTOTRANSFERS",
    "FL_USA_TRANSFERS_O_AUTOTRANSFERS_SOLO_SI_NECESARIO",
    "FL_USA_MODO_3D",
    "FL_DEJAR_PEGADO_AL_ULTIMO_SECTOR",
    "FL_LLEVAR_JUNTO_A_SECTOR_AUTOTRANSFER",
    "FL_USA_SECTORES_DE_SALTO",
    "FL_NO_USAR_SECTORES_AGACHADO",
};

// The limit cuts this one append, not the whole text, and a negative limit appends nothing: with
// limit 5, "FL_USA_BARRAS" adds "FL_US".
void Anade(char* buffer, const char* texto, int32_t limite) {
    const size_t n = std::strlen(buffer);
    const size_t m = std::strlen(texto);
    const size_t copia = limite < 0 ? 0 : (m < size_t(limite) ? m : size_t(limite));
    std::memcpy(buffer + n, texto, copia);
    buffer[n + copia] = 0;
}

// Bit 30 of the creature's first flag word lets it pass barbed wire when its engine can; bit 9 makes
// it a small creature.
constexpr uint32_t FLAG_BICHO_ALAMBRADA = 1u << 30;
constexpr uint32_t FLAG_BICHO_CANIJO = 1u << 9;
constexpr int32_t POSTURA_TUMBADO = 11;

} // namespace

void GetTextoFlagsBusqueda(uint32_t flags, char* buffer, int32_t limite, int32_t modoLineas) {
    if (!buffer) return;
    buffer[0] = 0;
    for (int32_t i = 0; i < NUM_FLAGS_BUSQUEDA; ++i) {
        if (!(flags & (1u << i))) continue;
        Anade(buffer, kNombresFlags[i], limite);
        Anade(buffer, modoLineas ? "\n" : " ", limite);
    }
}

void CRequisitosSector::Set(uint32_t mascara, int32_t regla) {
    if (regla < DEBE_TENER || regla > LIBRE) return;
    tocados |= mascara;
    if (regla == LIBRE) {
        // valores may keep old bits, which GetRegla ignores once definidos is clear; tocados stays
        // set, so a freed bit is still a touched one.
        definidos &= ~mascara;
    } else {
        definidos |= mascara;
        if (regla == DEBE_TENER)
            valores |= mascara;
        else
            valores &= ~mascara;
    }
    cambios++;
}

// With bit 0 set and bit 1 clear, both defined, mask 3 gives NO_DEBE_TENER; a single undefined bit
// in the mask makes it LIBRE.
int32_t CRequisitosSector::GetRegla(uint32_t mascara) const {
    if (mascara == 0 || (definidos & mascara) != mascara) return LIBRE;
    return (valores & mascara) == mascara ? DEBE_TENER : NO_DEBE_TENER;
}

void CRequisitosSector::SetDesdeBicho(CBicho* bicho, CRequisitosSector* r, uint32_t flags) {
    if (!bicho || !r || !bicho->GetMotor()) return;
    const bool pasaAlambrada =
        (bicho->GetMotor()->GetFlags() & FLAG_MOTOR_PASA_ALAMBRADA) &&
        ((bicho->GetFlags(1) & FLAG_BICHO_ALAMBRADA) || bicho->GetPostura() == POSTURA_TUMBADO);
    r->Set(1u << 11, pasaAlambrada ? LIBRE : NO_DEBE_TENER);
    r->Set(1u << 12, (bicho->GetFlags(1) & FLAG_BICHO_CANIJO) ? LIBRE : NO_DEBE_TENER);
    if (flags & FL_USA_BUSQUEDA_ALTERNATIVA_SECTORES_SOLOAGACHADOS) r->Set(1u << 5, LIBRE);
}

// When no touched bit is left from here up, the current one stays: bit 5 alone, set twice, is
// given twice by a walk that counts changes.
void CRequisitosSector::BuscaTocadoDesde(int32_t bit) {
    for (int32_t b = bit; b < 32; ++b)
        if (tocados & (1u << b)) {
            bitActual = b;
            mascaraActual = 1u << b;
            return;
        }
}

void CRequisitosSector::BeginReglas() {
    activo = 1;
    visitados = 0;
    if (cambios != 0) BuscaTocadoDesde(0);
}

void CRequisitosSector::NextRegla() {
    visitados++;
    BuscaTocadoDesde(bitActual + 1);
}
