// ".STR" writer: UTF-8 to UTF-16LE with a byte-order mark in front.
#include "utils/Textos/EscritorSTR.h"

std::vector<uint8_t> CodificaSTR(const std::string& fuente) {
    std::vector<uint8_t> salida = {0xFF, 0xFE};
    // Writes one UTF-16 code unit, low byte first.
    auto pon = [&](uint32_t u) {
        salida.push_back(uint8_t(u));
        salida.push_back(uint8_t(u >> 8));
    };
    size_t i = 0;
    while (i < fuente.size()) {
        uint8_t c = uint8_t(fuente[i]);
        uint32_t cp;
        int extra;
        if (c < 0x80)
            cp = c, extra = 0;
        else if ((c & 0xE0) == 0xC0)
            cp = c & 0x1F, extra = 1;
        else if ((c & 0xF0) == 0xE0)
            cp = c & 0x0F, extra = 2;
        else if ((c & 0xF8) == 0xF0)
            cp = c & 0x07, extra = 3;
        else
            return {};
        // i + extra is the index of the last byte of the sequence: with i = 3, extra = 2 and 5
        // bytes of source it would be 5, one past the end.
        if (extra && i + size_t(extra) >= fuente.size()) return {};
        for (int k = 1; k <= extra; ++k) {
            uint8_t d = uint8_t(fuente[i + size_t(k)]);
            if ((d & 0xC0) != 0x80) return {};
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogate halves and values past U+10FFFF are not characters.
        static const uint32_t minimo[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimo[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return {};
        i += size_t(extra) + 1;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
            // 0x200, give 0xDE00.
            cp -= 0x10000;
            pon(0xD800 + (cp >> 10));
            pon(0xDC00 + (cp & 0x3FF));
        } else {
            pon(cp);
        }
    }
    // An empty source still yields the two bytes of the mark, so an empty result can only mean
    // invalid input.
    return salida;
}
