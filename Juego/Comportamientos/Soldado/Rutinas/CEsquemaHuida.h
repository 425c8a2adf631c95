// A soldier's flee scheme ("ESQUEMAHUIDA"): the ally creature he keeps away from, the map zones he
// watches that ally in, his own flee zones with their strategic positions, and the table of what to do
// for each pair of zones (take a position, take one of several, move to another flee zone, stroll,
// nothing). Read with his parameters, its names resolved when he enters the world, saved with him.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <string>
#include <vector>

class CBicho;
class CFlujoGrabacion;
class CGestorZonasMapa;
class CNodoEtiqueta;
class CPosicionEstrategica;

// The mission's map zones, null without a mission script.
CGestorZonasMapa* ZonasMapa();
// A strategic position by its 32-character name, empty for none; a name no position has fails on reading.
int32_t SerializePosicionNombre(int32_t bEscribe, CPosicionEstrategica** p, CFlujoGrabacion* flujo);

class CEsquemaHuida {
public:
    enum : int32_t { ACC_POSICION = 0, ACC_POSICIONES = 1, ACC_HUIR = 2, ACC_ALTERNAR = 3, ACC_NADA = 4 };
    struct CAccion {
        int32_t tipo = ACC_NADA;
        int32_t zonaDestino = -1;
        CPosicionEstrategica* posicion = nullptr;
        std::string nombre;
        std::vector<CPosicionEstrategica*> posiciones;
        std::vector<std::string> nombres;
    };
    struct CZonaHuida {
        std::vector<std::string> nombres;
        std::vector<CPosicionEstrategica*> posiciones;
    };

    // 0 on success; 1 when a required key is missing or the table's size does not match, leaving the
    // scheme empty.
    int32_t Load(const CNodoEtiqueta* nodo);
    // Names to the world's creature, map zones and strategic positions; once.
    void Resolve();
    void Free();
    bool IsCargado() const { return m_numZonasAliado >= 0; }
    // 0 on success; a cut or inconsistent record fails and leaves the scheme empty.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    int32_t GetNumZonasAliado() const { return m_numZonasAliado; }
    int32_t GetNumZonasHuida() const { return m_numZonasHuida; }
    int32_t GetZonaInicial() const { return m_zonaInicial; }
    int32_t GetZonaAliado(int32_t i) const { return m_zonasAliado[size_t(i)]; }
    const CZonaHuida& GetZonaHuida(int32_t i) const { return m_zonasHuida[size_t(i)]; }
    // The cell of ally zone `a` and flee zone `h`.
    const CAccion& GetAccion(int32_t a, int32_t h) const { return m_tabla[size_t(a)][size_t(h)]; }
    CBicho* GetAliado() const { return m_aliado.Get(); }
    // The first ally zone, in table order, the ally stands in; -1 when none.
    int32_t FindZonaAliado() const;

private:
    int32_t m_numZonasAliado = -1;
    int32_t m_numZonasHuida = -1;
    int32_t m_zonaInicial = 0;
    uint8_t m_bResuelto = 0;
    std::vector<std::string> m_nombresZonasAliado;
    std::vector<int32_t> m_zonasAliado;
    std::vector<CZonaHuida> m_zonasHuida;
    std::vector<std::vector<CAccion>> m_tabla;
    std::string m_nombreAliado;
    CRefBicho m_aliado;
};
