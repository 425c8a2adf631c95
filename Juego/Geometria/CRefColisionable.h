// Obstacles on the floor: placed volume objects that are not units, and the reference that
// points at either a unit or such an object.
#pragma once

#include "utils/Geometria/CPoligono2D.h"
#include "utils/Contenedores/CArrayPunteros.h"

#include <cstdint>

class CBicho;
class CForma;
class CSector;

class CObjetoVolumen {
public:
    static constexpr uint32_t FLAG_ESQUIVABLE = 1u << 2;

    uint32_t flags = 0;
    CPunto3D posicion{0, 0, 0};
    CPunto3D posicionAlternativa{0, 0, 0};
    uint32_t angulo = 0;
    CPunto3D posicionConstruida{0, 0, 0};
    uint32_t anguloConstruido = 0;
    int32_t selloConstructor = 0;
    CSector* sector = nullptr;
    CSector* sectorAlternativo = nullptr;
    CForma* forma = nullptr;
    CArrayPunteros<CSector> sectoresCubiertos;
    // The entity it belongs to (a door for its leaf), for the traces; may be none.
    const CBicho* dueno = nullptr;
};

class CRefColisionable {
public:
    CRefColisionable() = default;
    explicit CRefColisionable(CBicho* b) : bicho(b) {}
    explicit CRefColisionable(CObjetoVolumen* o) : objeto(o) {}
    CRefColisionable(const CRefColisionable& o) { *this = o; }
    CRefColisionable& operator=(const CRefColisionable& o) {
        bicho = o.bicho;
        objeto = bicho ? nullptr : o.objeto;
        return *this;
    }

    // Origin when the reference names nothing.
    CPunto3D GetPos() const;
    // An object out of every sector answers with its alternative place.
    CPunto3D GetPosicion() const;
    uint32_t GetAngulo() const;
    CForma* GetForma() const;
    CSector* GetSector() const;
    CSector* GetSectorEfectivo() const;
    int32_t GetIndiceEscenario() const;

    CBicho* bicho = nullptr;
    CObjetoVolumen* objeto = nullptr;
};
