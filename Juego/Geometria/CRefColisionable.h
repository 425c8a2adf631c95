// Obstacles on the floor: placed volume objects that are not entities, and the reference that
// points at either an entity or such an object.
#pragma once

#include "Juego/Geometria/SustitutosMundo.h"
#include "utils/Contenedores/CArrayPunteros.h"

#include <cstdint>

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
};

class CRefColisionable {
public:
    CRefColisionable() = default;
    explicit CRefColisionable(CEntidadGeometria* e) : entidad(e) {}
    explicit CRefColisionable(CObjetoVolumen* o) : objeto(o) {}
    CRefColisionable(const CRefColisionable& o) { *this = o; }
    CRefColisionable& operator=(const CRefColisionable& o) {
        entidad = o.entidad;
        objeto = entidad ? nullptr : o.objeto;
        return *this;
    }

    const CPunto3D* GetPos() const;
    const CPunto3D* GetPosicion() const;
    uint32_t GetAngulo() const;
    CForma* GetForma() const;
    CSector* GetSector() const;
    CSector* GetSectorEfectivo() const;
    int32_t GetIndiceEscenario() const;

    CEntidadGeometria* entidad = nullptr;
    CObjetoVolumen* objeto = nullptr;
};
