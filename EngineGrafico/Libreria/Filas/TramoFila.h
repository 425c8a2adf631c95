// What a plain-coded picture keeps for each 64 columns of a row, so that the wide palette rows draw a
// block with no pass over its runs: which pixels are drawn and how. The block's indices are kept beside
// it, 64 bytes a block, a byte a column (0 where nothing is drawn).
#pragma once

#include <cstdint>

struct CTramoFila {
    uint64_t dibujados;    // columns of the block that are drawn (bit k: column 64 x block + k)
    uint64_t translucidos; // those drawn translucent
};
