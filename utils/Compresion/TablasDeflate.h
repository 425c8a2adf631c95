// The fixed tables of the DEFLATE format shared by the compressor and the decompressor.
#pragma once

#include <cstdint>

namespace compresion {

constexpr int kVentana = 32768; // farthest distance a match may reach back
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kLiterales = 256;
constexpr int kFinBloque = 256;
constexpr int kCodigosLongitud = 29;
constexpr int kCodigosLit = kLiterales + 1 + kCodigosLongitud; // 286
constexpr int kCodigosDist = 30;
constexpr int kCodigosLongCodigo = 19;
constexpr int kMaxBits = 15;
constexpr int kMaxBitsLongCodigo = 7;

// Base value and extra bits of each length code (257 + i) and distance code; the order in which
// the code-length code lengths are sent.
inline constexpr uint16_t kBaseLongitud[kCodigosLongitud] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr uint8_t kExtraLongitud[kCodigosLongitud] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr uint16_t kBaseDistancia[kCodigosDist] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
inline constexpr uint8_t kExtraDistancia[kCodigosDist] = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
inline constexpr uint8_t kOrdenLongCodigo[kCodigosLongCodigo] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};

} // namespace compresion
