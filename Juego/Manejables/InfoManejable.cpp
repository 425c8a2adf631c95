// The interface record's table of item kinds and their bits in the available set.
#include "Juego/Manejables/InfoManejable.h"

namespace {

struct CParItem {
    int32_t tipo, bit;
};
// Pairs of kind and bit. The bits run up to 54, so the set needs both 32-bit words of
// `itemsInterfaz`.
constexpr CParItem kItems[24] = {{2, 7},    {3, 53},  {49, 1},  {48, 2},  {9, 4},    {12, 9},
                                 {27, 11},  {42, 19}, {43, 20}, {45, 21}, {38, 22},  {99, 51},
                                 {39, 24},  {50, 25}, {51, 26}, {52, 27}, {59, 30},  {69, 31},
                                 {101, 32}, {72, 35}, {78, 39}, {80, 40}, {102, 52}, {114, 54}};

} // namespace

int32_t InfoManejable::GetBitTipo(int32_t tipo) {
    for (const CParItem& p : kItems)
        if (p.tipo == tipo) return p.bit;
    return -1;
}

bool InfoManejable::SetItemInterfaz(int32_t tipo) {
    const int32_t bit = GetBitTipo(tipo);
    if (bit < 0) return false;
    // Kind 3 has bit 53, which lands in word 1 (53 / 32) at position 21 (53 % 32);
    // GetItemsInterfaz puts word 1 on top, so bit 53 reads back there.
    bloque.itemsInterfaz[bit / 32] |= uint32_t(1) << (bit % 32);
    return true;
}

bool InfoManejable::GetBitItemInterfaz(int32_t tipo, bool* activo) const {
    const int32_t bit = GetBitTipo(tipo);
    if (bit < 0) return false;
    // The result tells only that the kind is in the table; the bit's state goes to `activo`, which
    // stays untouched for an unknown kind.
    if (activo) *activo = (GetItemsInterfaz() >> bit) & 1u;
    return true;
}

// Every field but the reference members, which keep naming this record's own block.
void InfoManejable::Copia(const InfoManejable& o) {
    // Copy construction, assignment and Clear() all pass through here, so a new field must be
    // added to this list or it would survive a Clear().
    bichoSeguido = o.bichoSeguido;
    objetoMirado = o.objetoMirado;
    datoAccion = o.datoAccion;
    bichoLlevado = o.bichoLlevado;
    objetoEscondite = o.objetoEscondite;
    elementoDueno = o.elementoDueno;
    elementoIndice = o.elementoIndice;
    bichoEnlazado = o.bichoEnlazado;
    objetoNombrado = o.objetoNombrado;
    objetivoApuntado = o.objetivoApuntado;
    objetoSecundario = o.objetoSecundario;
    bloque = o.bloque;
    sectorMirado = o.sectorMirado;
    sectorB = o.sectorB;
    sectorC = o.sectorC;
    for (int i = 0; i < 3; ++i) {
        puntoB[i] = o.puntoB[i];
        puntoC[i] = o.puntoC[i];
    }
    objetivosRegistrados = o.objetivosRegistrados;
    // `bombasColocadas` is another name for this list, so the placed bombs are copied here too.
    bichosLista2 = o.bichosLista2;
    for (int i = 0; i < 4; ++i)
        palabrasFinales[i] = o.palabrasFinales[i];
    bichoFinal = o.bichoFinal;
    palabrasCierre[0] = o.palabrasCierre[0];
    palabrasCierre[1] = o.palabrasCierre[1];
    publicado = o.publicado;
}
