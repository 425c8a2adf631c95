// The whole-row RGB565 blends written once over a vector width: P gives the lane type and the few 16-bit
// lane operations (P::N pixels a vector). Each blend is bit for bit its per-pixel formula in Mezclas16.h:
// every formula works channel by channel, so 16-bit lanes hold it without the 32-bit intermediates of the
// scalar form. Only templates live here, so a file built for a wider instruction set can instantiate them
// with its own lane type without sharing any code with the rest of the program.
#pragma once

#include <cstdint>

namespace nucleos_mezcla {

// Saturating add; a carry out of blue also sets the lowest green bit, one out of green the lowest red bit.
template <class P> typename P::V Suma(typename P::V d, typename P::V s) {
    const auto rojo = P::Uno(0xf800), verde = P::Uno(0x7e0), azul = P::Uno(0x1f);
    auto r = P::SumaSat(P::Y(d, rojo), P::Y(s, rojo));
    auto g = P::Suma(P::Y(d, verde), P::Y(s, verde));
    auto b = P::Suma(P::Y(d, azul), P::Y(s, azul));
    auto acarreoG = P::Igual(P::Y(g, P::Uno(0x800)), P::Uno(0x800));
    auto acarreoB = P::Igual(P::Y(b, P::Uno(0x20)), P::Uno(0x20));
    auto v = P::O(P::Y(r, rojo), P::O(g, b));
    return P::O(v, P::O(P::Y(acarreoG, verde), P::Y(acarreoB, azul)));
}

// Per-channel d - s, clamped at 0.
template <class P> typename P::V Resta(typename P::V d, typename P::V s) {
    const auto rojo = P::Uno(0xf800), verde = P::Uno(0x7e0), azul = P::Uno(0x1f);
    auto r = P::RestaSat(P::Y(d, rojo), P::Y(s, rojo));
    auto g = P::RestaSat(P::Y(d, verde), P::Y(s, verde));
    auto b = P::RestaSat(P::Y(d, azul), P::Y(s, azul));
    return P::O(r, P::O(g, b));
}

// Average with the lowest bit of each channel dropped first: halving each side first keeps it in 16 bits.
template <class P> typename P::V Media(typename P::V d, typename P::V s) {
    const auto altos = P::Uno(0xf7de);
    return P::Suma(P::template Derecha<1>(P::Y(d, altos)), P::template Derecha<1>(P::Y(s, altos)));
}

// Exact per-channel average, rounded down: the common bits plus half the differing ones, with the bits
// that the halving moves into the next channel down cleared.
template <class P> typename P::V MediaExacta(typename P::V d, typename P::V s) {
    return P::Suma(P::Y(d, s), P::Y(P::template Derecha<1>(P::OX(d, s)), P::Uno(0x7bef)));
}

// (w x s + (32 - w) x d) / 32 per channel, w in 0..32. Red as the two products of its channel moved down
// to the low bits and scaled by 64: their sum is at most 31 x 32 x 64, inside 16 bits, and 64 times the
// quotient's floor is what stays under red's mask, so the channel lands in place with no shifts back.
// Green and blue as d + floor(w (s - d) / 32): blue's signed product stays within 31 x 32 and shifts down
// arithmetically; green's difference in place (32 times the channel's) times 64 w leaves exactly the
// quotient in the high half of the product.
template <class P> typename P::V Peso(typename P::V d, typename P::V s, uint32_t w) {
    const auto peso = P::Uno(uint16_t(w));
    const auto azul = P::Uno(0x1f), verde = P::Uno(0x7e0);
    auto r = P::Y(P::Suma(P::Multiplica(P::template Derecha<11>(s), P::Uno(uint16_t(w << 6))),
                          P::Multiplica(P::template Derecha<11>(d), P::Uno(uint16_t((32 - w) << 6)))),
                  P::Uno(0xf800));
    const auto gd = P::Y(d, verde), bd = P::Y(d, azul);
    auto g = P::Suma(gd, P::template Izquierda<5>(
                             P::MultiplicaAlta(P::Resta(P::Y(s, verde), gd), P::Uno(uint16_t(w << 6)))));
    auto b = P::Suma(bd, P::template DerechaAritmetica<5>(P::Multiplica(P::Resta(P::Y(s, azul), bd), peso)));
    return P::O(r, P::O(g, b));
}

enum Formula { SUMA, RESTA, MEDIA, MEDIA_EXACTA, PESO };
// How a drawing mode's opaque or translucent pixels go a vector at a time: one of the formulas, a plain
// copy, or not at all.
enum { VECTOR_NINGUNO = -1, VECTOR_COPIA = -2 };

template <class P, Formula F> typename P::V Aplica(typename P::V d, typename P::V s, uint32_t w) {
    if constexpr (F == SUMA)
        return Suma<P>(d, s);
    else if constexpr (F == RESTA)
        return Resta<P>(d, s);
    else if constexpr (F == MEDIA)
        return Media<P>(d, s);
    else if constexpr (F == MEDIA_EXACTA)
        return MediaExacta<P>(d, s);
    else
        return Peso<P>(d, s, w);
}

// d[i] = F(d[i], s[i]) over the first n - n % P::N pixels; the number done. The source is read unaligned.
template <class P, Formula F> uint32_t Fila(uint16_t* d, const uint8_t* s, uint32_t n, uint32_t w) {
    uint32_t i = 0;
    for (; i + P::N <= n; i += P::N)
        P::Guarda(d + i, Aplica<P, F>(P::Carga(d + i), P::Carga(s + size_t(i) * 2), w));
    return i;
}

// Fila for a formula known only at run time, for the rows built apart for one instruction set.
template <class P> uint32_t FilaDeFormula(Formula f, uint16_t* d, const uint8_t* s, uint32_t n, uint32_t w) {
    switch (f) {
    case SUMA:
        return Fila<P, SUMA>(d, s, n, w);
    case RESTA:
        return Fila<P, RESTA>(d, s, n, w);
    case MEDIA:
        return Fila<P, MEDIA>(d, s, n, w);
    case MEDIA_EXACTA:
        return Fila<P, MEDIA_EXACTA>(d, s, n, w);
    default:
        return Fila<P, PESO>(d, s, n, w);
    }
}

} // namespace nucleos_mezcla
