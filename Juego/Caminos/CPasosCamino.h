// The passages between sectors that the path search reads besides the floor: pedestrian
// auto-transfers, door transfers, fence links and ladders on borders. The map objects that own them
// enter them here, indexed by sector, so that a crossing finds its passages without walking the
// scenario's object list.
#pragma once

#include <atomic>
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
    uint8_t cerrada = 0; // the door is shut: a creature waits at it until it opens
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
// to its first end. The search plans through it only when it names the ladder's passage record.
struct CAccesoEscala {
    CEscalaCamino* escala = nullptr;
    CBicho* entidad = nullptr; // the access entity the walking engine is sent to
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
        Entrada(sector).transfer = transfer;
    }
    void SetPuerta(const CSector* sector, CPuertaCamino* puerta) { Entrada(sector).puerta = puerta; }
    void AddValla(const CSector* sector, const CEnlaceValla& enlace) {
        Entrada(sector).vallas.push_back(enlace);
    }
    void SetEscala(const CBordeSector* borde, CEscalaCamino* escala) {
        Marca(borde);
        m_escalas[borde] = escala;
    }
    void AddAccesoEscala(const CSector* sector, const CAccesoEscala& acceso) {
        Entrada(sector).accesos.push_back(acceso);
    }
    void SetPuertaInterior(const CSector* sector, CPuertaInteriorCamino* puerta) {
        Entrada(sector).interior = puerta;
    }
    void RemovePuerta(const CBicho* puerta);
    void RemoveEscala(const CBicho* escala);
    void RemoveAccesoEscala(const CBicho* acceso);
    void Clear() {
        m_sectores.clear();
        m_escalas.clear();
        for (uint64_t& w : m_filtro)
            w = 0;
        m_versionFiltro = NuevaVersion();
        m_versionEntradas = NuevaVersion();
    }
    // False when the sector has no entry for certain; true when it may have one.
    bool Quizas(const CSector* sector) const { return Quizas(static_cast<const void*>(sector)); }
    // Moves on whenever an answer of Quizas may have changed. Numbers are drawn from one counter for
    // every registry, so one version always stands for the same filter, whichever registry holds it
    // and wherever it lies (a registry made anew where another stood never repeats its numbers).
    uint32_t GetVersionFiltro() const { return m_versionFiltro; }
    // Whether the sector has an entry, however empty it was left. Which sectors have one changes only
    // when a sector is entered anew or the registry is emptied, and GetVersionEntradas then moves on
    // (drawn from the same counter).
    bool HasEntrada(const CSector* sector) const { return Get(sector) != nullptr; }
    uint32_t GetVersionEntradas() const { return m_versionEntradas; }

    const CPasosSector* Get(const CSector* sector) const {
        if (!Quizas(sector)) return nullptr;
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
        if (!Quizas(borde)) return nullptr;
        auto it = m_escalas.find(borde);
        return it == m_escalas.end() ? nullptr : it->second;
    }

private:
    // One bit per hash of every key ever entered: the search asks about every sector it expands and
    // nearly all have no entry, so most answers come from here without the map's division and walk.
    // A bit is only cleared with the whole registry, so a set bit may also stand for a key gone.
    static constexpr int BITS_FILTRO = 12;
    static uint32_t Hash(const void* p) {
        return uint32_t((uint64_t(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull) >>
                        (64 - BITS_FILTRO));
    }
    void Marca(const void* p) {
        const uint32_t h = Hash(p);
        const uint64_t bit = uint64_t(1) << (h & 63);
        if (!(m_filtro[h >> 6] & bit)) m_versionFiltro = NuevaVersion();
        m_filtro[h >> 6] |= bit;
    }
    static uint32_t NuevaVersion() {
        static std::atomic<uint32_t> contador{0};
        return contador.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    bool Quizas(const void* p) const {
        const uint32_t h = Hash(p);
        return (m_filtro[h >> 6] >> (h & 63)) & 1;
    }
    CPasosSector& Entrada(const CSector* sector) {
        Marca(sector);
        auto [it, nueva] = m_sectores.try_emplace(sector);
        if (nueva) m_versionEntradas = NuevaVersion();
        return it->second;
    }

    std::unordered_map<const CSector*, CPasosSector> m_sectores;
    std::unordered_map<const CBordeSector*, CEscalaCamino*> m_escalas;
    uint64_t m_filtro[(1 << BITS_FILTRO) / 64] = {};
    uint32_t m_versionFiltro = 0; // an empty filter's
    uint32_t m_versionEntradas = 0;
};

// The passages of the running world.
CPasosCamino& GetPasosCamino();
