/*
 * Keeps a uniform's variants as a packed list in a fixed array, ended by the first empty slot or
 * by the array's end. The length is not stored but scanned anew in each operation, so a gap in the
 * middle would hide whatever follows it.
 */
#include "Juego/Contratos/VariantesUniforme.h"

#include "Juego/Contratos/DatosObjetosMapa.h"

namespace {

using T = CDatosTrajeMapa;

int32_t Ocupadas(const CDatosTrajeMapa* t) {
    int32_t n = 0;
    while (n < T::MAX_VARIANTES && t->variantes[n] != T::VARIANTE_VACIA)
        ++n;
    return n;
}

} // namespace

void RotaVariantesUniforme(CDatosTrajeMapa* traje) {
    const int32_t n = traje ? Ocupadas(traje) : 0;
    if (n < 2) return;
    const int32_t primera = traje->variantes[0];
    for (int32_t i = 1; i < n; ++i)
        traje->variantes[i - 1] = traje->variantes[i];
    traje->variantes[n - 1] = primera;
}

int32_t SeparaVarianteUniforme(CDatosTrajeMapa* traje) {
    const int32_t n = traje ? Ocupadas(traje) : 0;
    if (n == 0) return T::VARIANTE_VACIA;
    // The rotation brings the first variant to the last used slot, where clearing it leaves no
    // gap: {5, 7, 9} becomes {7, 9, 5}, then {7, 9}, and 5 is returned.
    RotaVariantesUniforme(traje);
    const int32_t v = traje->variantes[n - 1];
    traje->variantes[n - 1] = T::VARIANTE_VACIA;
    if (traje->cantidad > 0) --traje->cantidad;
    return v;
}

int32_t AnadeVariantesUniforme(CDatosTrajeMapa* traje, const CDatosTrajeMapa* otro) {
    if (!traje || !otro) return 0;
    const int32_t ofrecidas = Ocupadas(otro);
    int32_t n = Ocupadas(traje);
    // The merge itself adds the counts; the list only keeps what fits.
    for (int32_t i = 0; i < ofrecidas && n < T::MAX_VARIANTES; ++i, ++n)
        traje->variantes[n] = otro->variantes[i];
    return ofrecidas;
}
