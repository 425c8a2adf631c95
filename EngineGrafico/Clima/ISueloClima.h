// The ground rain falls on, as the game's geometry knows it: the floor under a point, its height, its
// borders and their neighbours. The sectors are the game's own; rain only hands them back.
#pragma once

#include <cstdint>

class CSectorSuelo;

class ISueloClima {
public:
    struct CBorde {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const CSectorSuelo* vecino = nullptr; // the floor across the border, null at the outer edge
    };

    virtual ~ISueloClima() = default;
    // The floor under (x, y) searched down from height z, or null.
    virtual const CSectorSuelo* GetSectorBajo(float x, float y, float z) const = 0;
    virtual float GetAltura(const CSectorSuelo* sector, float x, float y) const = 0;
    virtual int32_t GetNumBordes(const CSectorSuelo* sector) const = 0;
    // False for a border that lacks one of its ends.
    virtual bool GetBorde(const CSectorSuelo* sector, int32_t indice, CBorde* borde) const = 0;
    // The sum of the floor plane's slopes along x and y, without sign.
    virtual float GetPendiente(const CSectorSuelo* sector) const = 0;
    // The ground kind, which picks the splash pictures.
    virtual uint8_t GetTerreno(const CSectorSuelo* sector) const = 0;
};
