// The world's registries that tie entities to the scenario geometry: the door that leads out of a
// sector, the ladder accesses of a sector and the ladders that occupy a pair of borders. Nothing of
// them is saved; the behaviours fill them again.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CBicho;
class CSector;
class CBordeSector;

class CRegistroPuertas {
public:
    bool Add(CBicho* puerta);
    bool Remove(CBicho* puerta);
    void Relink();
    void Clear() {
        m_lista.Clear();
        m_cargado = 1;
    }
    void Free() {
        m_lista.Clear();
        m_cargado = 0;
    }
    CLista<CBicho*>& GetLista() { return m_lista; }

private:
    uint8_t m_cargado = 0;
    CLista<CBicho*> m_lista;
};

class CRegistroAccesosEscala {
public:
    ~CRegistroAccesosEscala() { Free(); }
    bool Add(CSector* sector, CBicho* acceso);
    bool Remove(CSector* sector, CBicho* acceso);
    CLista<CBicho*>* Get(const CSector* sector);
    void Clear() {
        Free();
        m_cargado = 1;
    }
    void Free();

private:
    struct CEntrada {
        CSector* sector;
        CLista<CBicho*> accesos;
    };
    CEntrada* Busca(const CSector* sector);
    uint8_t m_cargado = 0;
    CLista<CEntrada*> m_lista;
};

class CRegistroOcupantes {
public:
    bool Add(CBicho* escala);
    bool Remove(CBicho* escala);
    void SetCargado() { m_cargado = 1; }
    void Free() {
        m_lista.Clear();
        m_cargado = 0;
    }

private:
    uint8_t m_cargado = 0;
    CLista<CBicho*> m_lista;
};
