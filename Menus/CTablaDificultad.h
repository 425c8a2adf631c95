// The difficulty table (DATA\MENUS\DIFICULTAD.DAT): for each level, the two limits of each graded
// criterion of the mission statistics (the value worth five medals, then the one worth one).
#pragma once

#include <cstdint>

class CTablaDificultad {
public:
    static constexpr const char* kFichero = "DATA\\MENUS\\DIFICULTAD.DAT";
    static constexpr int32_t kNiveles = 3;
    static constexpr int32_t kCriterios = 4;
    // The keys of the criteria, in the statistics' order.
    static constexpr const char* kClaves[kCriterios] = {"TIEMPO", "BAJAS", "ALARMAS", "DISPAROS"};

    // 0 when read; a missing or malformed file, or a level out of range, leaves every limit at 0
    // (criteria switched off) with a trace line. Values below 0 or above 10,000,000 refuse the entry.
    int32_t Load(const char* fichero = kFichero);
    void Clear();
    // The limits of a criterion (0..3) at a level (0..2): best, then worst; both 0 outside.
    void GetLimites(int32_t nivel, int32_t criterio, int32_t* mejor, int32_t* peor) const;
    bool IsCargada() const { return m_cargada; }

private:
    bool m_cargada = false;
    int32_t m_limites[kNiveles][kCriterios][2] = {};
};
