// A behaviour's movement-noise table read for its unit: rows of five noise codes (walking, walking
// fast, swimming, swimming fast, crawling), the row picked by the suit the unit wears: a uniform the
// second, a diving suit the third, anything else (or no suit) the first.
#pragma once

#include <cstdint>

struct CDatosTrajeMapa;

class CTablaRuidosMovimiento {
public:
    enum EColumna : int32_t { ANDAR, ANDAR_RAPIDO, NADAR, NADAR_RAPIDO, ARRASTRARSE, NUM_COLUMNAS };
    static constexpr int32_t NUM_FILAS = 3;
    // What a suit kind the rows do not know gives.
    static constexpr uint32_t SIN_RUIDO = 0xFFFFFFFFu;

    // `filas` is the behaviour's table (GetSonidosPaso), null for none.
    explicit CTablaRuidosMovimiento(const void* filas) : m_filas(static_cast<const uint32_t*>(filas)) {}

    uint32_t GetAndar(const CDatosTrajeMapa* traje) const { return Get(traje, ANDAR); }
    uint32_t GetAndarRapido(const CDatosTrajeMapa* traje) const { return Get(traje, ANDAR_RAPIDO); }
    uint32_t GetNadar(const CDatosTrajeMapa* traje) const { return Get(traje, NADAR); }
    uint32_t GetNadarRapido(const CDatosTrajeMapa* traje) const { return Get(traje, NADAR_RAPIDO); }
    uint32_t GetArrastrarse(const CDatosTrajeMapa* traje) const { return Get(traje, ARRASTRARSE); }

    // The row of a suit, -1 for a suit kind past the known ones.
    static int32_t GetFila(const CDatosTrajeMapa* traje);
    uint32_t Get(const CDatosTrajeMapa* traje, int32_t columna) const;

private:
    const uint32_t* m_filas;
};
