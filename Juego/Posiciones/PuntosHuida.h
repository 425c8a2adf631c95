// The small point tables of the world file that enemy soldiers consult: escape points inside the map,
// slip-away points, the zones the enemy has lost; and the reader that pairs sibling transfers.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>
#include <memory>
#include <vector>

class CNodoEtiqueta;
class CPosicionEstrategica;
class CPosicionesEstrategicas;
class CSector;

// "GESTOR_PUNTOS_HUIDA_DENTRO_DEL_MAPA": strategic positions by name.
class CPuntosHuida {
public:
    ~CPuntosHuida() { Free(); }
    // 1 without a node or its "POSICIONES", or for an item that cannot be read.
    int32_t Load(CNodoEtiqueta* nodo);
    // Names to positions of the bank; unknown names are dropped, the names freed.
    void Resuelve(CPosicionesEstrategicas& banco);
    CPosicionEstrategica* FindPosicion(const char* nombre) const;
    void Free();
    const std::vector<CPosicionEstrategica*>& GetPosiciones() const { return m_posiciones; }
    bool IsCargado() const { return m_cargado != 0; }

private:
    std::vector<std::unique_ptr<char[]>> m_nombres;
    std::vector<CPosicionEstrategica*> m_posiciones;
    uint8_t m_cargado = 0;
};

// "PUNTOS_HUIDA_DISIMULO": points to slip away to unnoticed.
class CPuntosHuidaDisimulo {
public:
    struct CPunto {
        float pos[3];
        CSector* sector;
    };
    // 1 without a node.
    int32_t Load(CNodoEtiqueta* nodo);
    void Free() { m_puntos.clear(); }
    const std::vector<CPunto>& GetPuntos() const { return m_puntos; }
    bool IsCargado() const { return m_cargado != 0; }

private:
    std::vector<CPunto> m_puntos;
    uint8_t m_cargado = 0;
};

// "ZONAS_PERDIDAS_ALEMANES": zones of scenarios, each with a set of points.
class CZonasPerdidas {
public:
    struct CRegistro {
        int32_t zona = -1;
        int32_t escenario = -1;
        int32_t indice = 0;
        std::vector<float> puntos; // x, y, z each
        uint8_t cargado = 0;
        int32_t GetNumPuntos() const { return int32_t(puntos.size() / 3); }
    };
    // 0 when every record was read.
    int32_t Load(CNodoEtiqueta* nodo);
    // The last record of the sector's scenario whose zone holds the sector: its own index.
    bool GetZonaDeSector(const CSector* sector, int32_t* indice) const;
    const float* GetPunto(const CRegistro& registro, int32_t i) const;
    void Free();
    int32_t GetNum() const { return int32_t(m_registros.size()); }
    const CRegistro& GetRegistro(int32_t i) const { return m_registros[size_t(i)]; }
    int32_t GetNumDeEscenario(int32_t e) const {
        return e >= 0 && size_t(e) < m_porEscenario.size() ? int32_t(m_porEscenario[size_t(e)].size()) : 0;
    }
    bool IsCargado() const { return m_cargado != 0; }

private:
    std::vector<CRegistro> m_registros;
    std::vector<std::vector<const CRegistro*>> m_porEscenario;
    uint8_t m_cargado = 0;
};

// Pairs of transfer entities that belong together: each is told of the other (message 77).
class CTransfersHermanos {
public:
    static constexpr int32_t MENSAJE_HERMANO = 77;
    // 0 when every pair named two known entities, else 1 (the world does not stop for it).
    int32_t Load(CNodoEtiqueta* nodo);
    void Reset() { m_cargado = 0; }

private:
    uint8_t m_cargado = 0;
};
