// What a plain-coded picture keeps for each 64 columns of a row, so that the wide palette rows draw a
// stretch straight from the row's data: which pixels are drawn and how, and where their indices lie
// among the run lengths.
#pragma once

#include <cstdint>

struct CTramoFila {
    uint64_t dibujados;    // columns of the stretch that are drawn (bit k: column 64 x stretch + k)
    uint64_t translucidos; // those drawn translucent
    // The data bytes from `inicio` (an offset from the row's start) that hold the drawn pixels' indices,
    // in column order. Where they lie further apart than 64 bytes (length bytes of many short runs
    // between them), the rest follow in the entries `mas` places on from this one, each a window of its
    // own (only `bytes` and `inicio` used), until there are as many indices as drawn pixels.
    uint64_t bytes;
    uint32_t inicio;
    uint32_t mas;
};
