// Test helper: a run-length picture built from rows given as bytes (count, data, count, data ...).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EngineGrafico/Libreria/CImagen.h"
#include "utils/LittleEndian.h"

// Lays out encoded rows in an RLE picture: a table of 4-byte row offsets, then the bytes. Rows of
// 3 and 5 bytes get offsets 0 and 3.
inline void CreaRLE(CImagenRLE& img, uint32_t ancho, const std::vector<std::vector<uint8_t>>& filas,
                    uint32_t flags = 0) {
    uint32_t tam = 0;
    for (auto& f : filas)
        tam += uint32_t(f.size());
    ASSERT_EQ(0, img.Create(ancho, uint32_t(filas.size()), tam));
    uint8_t* bloque = img.GetBloque();
    uint32_t offset = 0;
    for (size_t i = 0; i < filas.size(); i++) {
        le::Store32(bloque + i * 4, offset);
        // Offsets count from the end of the table, and an empty row has nothing to copy.
        if (!filas[i].empty())
            std::memcpy(bloque + filas.size() * 4 + offset, filas[i].data(), filas[i].size());
        offset += uint32_t(filas[i].size());
    }
    img.m_flags |= flags;
}
