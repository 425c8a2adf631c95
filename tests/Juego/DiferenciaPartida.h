// Where two saved games part: the first differing byte, the names written before it (the records it
// lies in, a unit's name among them) and the bytes of both from there. Empty when they are the same.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::string DondeDifieren(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    if (i == a.size() && i == b.size()) return "";
    std::vector<std::string> nombres;
    std::string corrida;
    size_t finNombre = 0;
    for (size_t k = 0; k < i; k++) {
        if (a[k] >= 32 && a[k] < 127) {
            corrida += char(a[k]);
            continue;
        }
        if (corrida.size() >= 4) {
            nombres.push_back(corrida);
            finNombre = k;
        }
        corrida.clear();
    }
    std::string r = "byte " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" +
                    std::to_string(b.size()) + " after:";
    for (size_t k = nombres.size() > 6 ? nombres.size() - 6 : 0; k < nombres.size(); k++)
        r += " [" + nombres[k] + "]";
    r += " +" + std::to_string(i - finNombre) + "\n";
    char hex[16];
    for (size_t k = i; k < i + 16 && k < a.size() && k < b.size(); k++) {
        std::snprintf(hex, sizeof(hex), "%02x/%02x ", a[k], b[k]);
        r += hex;
    }
    return r;
}
