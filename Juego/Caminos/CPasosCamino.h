// The passages between sectors that the path search reads besides the floor: pedestrian
// auto-transfers, door transfers, fence links and ladders on borders. The map objects that own them
// enter them here, indexed by sector, so that a crossing finds its passages without walking the
// scenario's object list.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class CSector;
class CBordeSector;
class CBicho;

// Where an auto-transfer sector takes a creature.
struct CTransferCamino {
    CSector* destino = nullptr;
    float punto[3] = {};
};

// A door (or window) that owns a sector and puts the creature at its destination.
struct CPuertaCamino {
    CBicho* puerta = nullptr;
    CSector* destino = nullptr;
    float punto[3] = {};    // destination point
    float posicion[3] = {}; // the door entity's position
    uint8_t bloqueos[2] = {};
    uint8_t ocupada = 0;        // every creature's occupancy test
    uint8_t ocupadaJugador = 0; // the further occupancy a player unit's test adds
    uint8_t restringidaJugador = 0;
    uint8_t soloTumbado = 0; // only for creatures in locomotion situation 11
    uint8_t soloCanijos = 0; // only for creatures with their flag bit 9
    uint8_t ventana = 0;
};

// A fence crossing from point A on this side to point B on the far side.
struct CEnlaceValla {
    float a[3] = {};
    float b[3] = {};
    CSector* lejano = nullptr;
    const void* valla = nullptr; // the fence object; a link without one is not crossed
    uint8_t especial = 0;
};

// A ladder standing on two borders: the first end's border belongs to the second-end sector and the
// second end's border to the first-end sector, as the ladder records keep them.
struct CEscalaCamino {
    float longitud = 0.0f;
    float punto1[3] = {};
    float punto2[3] = {};
    CSector* sector1 = nullptr;
    CSector* sector2 = nullptr;
    CBordeSector* borde2 = nullptr; // in sector1
    CBordeSector* borde1 = nullptr; // in sector2
    CBicho* escala = nullptr;
    uint8_t desactivada = 0;
    // Where an end leads instead of its own sector (a ladder onto a roof hatch), with the point there.
    CSector* alternativo1 = nullptr;
    float puntoAlternativo1[3] = {};
    CSector* alternativo2 = nullptr;
    float puntoAlternativo2[3] = {};
};

// An object of a sector from which a ladder is taken: to its second end when `extremo2` is set, else
// to its first end.
struct CAccesoEscala {
    CEscalaCamino* escala = nullptr;
    uint8_t extremo2 = 0;
    float posicion[3] = {};
};

// The object standing in an interior-door sector: its flag bytes (0: the sector is a passage of its
// own; 1 and 3: locked; 5: only player units pass) and its two sides.
struct CPuertaInteriorCamino {
    uint8_t bytes[6] = {};
    float punto1[3] = {};
    CSector* sector1 = nullptr;
    float punto2[3] = {};
    CSector* sector2 = nullptr;
};

struct CPasosSector {
    CTransferCamino* transfer = nullptr;
    CPuertaCamino* puerta = nullptr;
    std::vector<CEnlaceValla> vallas;
    std::vector<CAccesoEscala> accesos;
    CPuertaInteriorCamino* interior = nullptr;
};

class CPasosCamino {
public:
    // The records stay the caller's; they must outlive their entry.
    void SetTransfer(const CSector* sector, CTransferCamino* transfer) {
        m_sectores[sector].transfer = transfer;
    }
    void SetPuerta(const CSector* sector, CPuertaCamino* puerta) { m_sectores[sector].puerta = puerta; }
    void AddValla(const CSector* sector, const CEnlaceValla& enlace) {
        m_sectores[sector].vallas.push_back(enlace);
    }
    void SetEscala(const CBordeSector* borde, CEscalaCamino* escala) { m_escalas[borde] = escala; }
    void AddAccesoEscala(const CSector* sector, const CAccesoEscala& acceso) {
        m_sectores[sector].accesos.push_back(acceso);
    }
    void SetPuertaInterior(const CSector* sector, CPuertaInteriorCamino* puerta) {
        m_sectores[sector].interior = puerta;
    }
    void RemovePuerta(const CBicho* puerta);
    void RemoveEscala(const CBicho* escala);
    void Clear() {
        m_sectores.clear();
        m_escalas.clear();
    }

    const CPasosSector* Get(const CSector* sector) const {
        if (m_sectores.empty()) return nullptr;
        auto it = m_sectores.find(sector);
        return it == m_sectores.end() ? nullptr : &it->second;
    }
    CTransferCamino* GetTransfer(const CSector* sector) const {
        const CPasosSector* p = Get(sector);
        return p ? p->transfer : nullptr;
    }
    CPuertaCamino* GetPuerta(const CSector* sector) const {
        const CPasosSector* p = Get(sector);
        return p ? p->puerta : nullptr;
    }
    CPuertaInteriorCamino* GetPuertaInterior(const CSector* sector) const {
        const CPasosSector* p = Get(sector);
        return p ? p->interior : nullptr;
    }
    // The record of a ladder entity, null when none was entered.
    CEscalaCamino* FindEscala(const CBicho* escala) const;
    CEscalaCamino* GetEscala(const CBordeSector* borde) const {
        if (m_escalas.empty()) return nullptr;
        auto it = m_escalas.find(borde);
        return it == m_escalas.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const CSector*, CPasosSector> m_sectores;
    std::unordered_map<const CBordeSector*, CEscalaCamino*> m_escalas;
};

// The passages of the running world.
CPasosCamino& GetPasosCamino();
