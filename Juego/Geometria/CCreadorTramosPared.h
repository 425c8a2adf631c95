// The wall-run builder: cuts the footprints of the obstacles units walk round (entities of the world's
// dodgeable category and flagged volume objects) into the sectors they stand on. Each covered sector
// gets the obstacles in its obstacle array, each of its borders the runs no obstacle covers, and the
// sector its free parts (sub-polygons) numbered and closed across the obstacles. A rebuild touches only
// what a changed obstacle reaches, widened to every obstacle that shares a sector with it.
#pragma once

#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/CTramoBorde.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CBicho;
class CBordeSector;
class CEscenario;
class CSector;

class CCreadorTramosPared {
public:
    // One crossing of an obstacle's outline with a border: where along it, whether a free run starts
    // there (else one ends), the obstacle and, for a polygon, its outline edge.
    struct CCruceBorde {
        float t = 0;
        uint8_t empieza = 0;
        CRefColisionable obstaculo;
        int32_t arista = -1;
    };

    CCreadorTramosPared() = default;
    ~CCreadorTramosPared() { Free(); }
    CCreadorTramosPared(const CCreadorTramosPared&) = delete;
    CCreadorTramosPared& operator=(const CCreadorTramosPared&) = delete;

    // Forgets a previous build (every flagged sector cleared) and starts afresh; 0.
    int32_t Reset();
    void Free();
    bool IsIniciado() const { return m_iniciado != 0; }

    // The rebuild: `esquivables` are the entities of the dodgeable category now, in the world list's
    // order; `objetos` the volume objects, of which those with their obstacle bit count.
    void Update(const std::vector<CBicho*>& esquivables, const std::vector<CObjetoVolumen*>& objetos);

    // An entity joins or leaves the dodgeable set. Leaving takes its records out of the sectors at once,
    // so that nothing reads it after it is gone; the next rebuild redoes the runs it bounded.
    void AddBichoEsquivable(CBicho* bicho);
    void RemoveBichoEsquivable(CBicho* bicho);
    void AddObjetoEsquivable(CObjetoVolumen* objeto);
    void RemoveObjetoEsquivable(CObjetoVolumen* objeto);
    // A volume object leaves the world for good: its records go from the sectors and the builder
    // keeps no pointer to it.
    void OlvidaObjeto(CObjetoVolumen* objeto);

    // Scratch room for the caller's per-tick list of dodgeable entities, kept so that filling it
    // again allocates nothing.
    std::vector<CBicho*>& GetListaTick() { return m_listaTick; }

    // Tests and traces: the sectors that hold obstacle data now, and the rebuilds done.
    const std::vector<CSector*>& GetSectoresMarcados() const { return m_marcados; }
    int32_t GetNumReconstrucciones() const { return m_reconstrucciones; }

private:
    struct CDatosBicho {
        CPunto3D posicion{0, 0, 0};
        uint32_t angulo = 0;
        int32_t sello = 0;
        // The rebuild whose dodgeable set held it last.
        int32_t turno = 0;
        std::vector<CSector*> cubiertos;
    };
    struct CEntradaBorde {
        CBordeSector* borde = nullptr;
        std::vector<CCruceBorde> cruces;
    };

    CDatosBicho& Datos(CBicho* b) { return m_bichos[b]; }
    bool IsCambiado(CBicho* b);
    static bool IsCambiado(const CObjetoVolumen* o);
    bool Esquivable(CBicho* b) const {
        auto it = m_bichos.find(b);
        return it != m_bichos.end() && it->second.turno == m_turno;
    }

    void Prepara(const std::vector<CBicho*>& esquivables, const std::vector<CObjetoVolumen*>& objetos);
    void Recoge(const std::vector<CBicho*>& esquivables, const std::vector<CObjetoVolumen*>& objetos);
    void RecogeSectores(const std::vector<CSector*>& sectores);
    void AddObstaculosSector(CSector* s, std::vector<CBicho*>& bichos, std::vector<CObjetoVolumen*>& objetos);
    // Takes the records of an entity (or, without one, of a volume object) out of a sector.
    void QuitaRegistros(CSector* s, const CBicho* b, const CObjetoVolumen* o);
    void Expande();
    bool Marca(CSector* s);
    // Everything the builder put into the sector goes; the flag is cleared.
    void LimpiaSector(CSector* s);
    void Cambiado(CEscenario* e);

    // Cutting (wall-run geometry).
    void Corta(const CRefColisionable& r);
    void CortaCilindro(const CRefColisionable& r, float radio);
    void CortaPoligono(const CRefColisionable& r);
    void CubreBorde(CBordeSector* b);
    void CubreBordesPoligono(CSector* s, const CPoligonoAristas& contorno);
    void RegistraObstaculo(CSector* s);
    void AddCruce(CBordeSector* b, float t, bool empieza, int32_t arista);
    void AddCruceSimple(CBordeSector* b, float t, bool empieza, int32_t arista);
    void BuildTramosBorde(CEntradaBorde& e);
    void CompletaSector(CSector* s);
    void EtiquetaTramos(CSector* s, const CRefColisionable& l, int32_t* k);
    void BuildSubPoligonos(CSector* s);

    uint8_t m_iniciado = 0;
    int32_t m_pasada = 1;
    int32_t m_reconstrucciones = 0;
    CRefColisionable m_actual;
    std::vector<CEntradaBorde> m_mapaBordes;
    std::unordered_map<const CBordeSector*, size_t> m_indiceBordes;
    std::vector<CSector*> m_marcados; // flagged by earlier rebuilds
    std::vector<CSector*> m_tocados;  // registered in this rebuild
    std::vector<CSector*> m_gemelos;  // behind borders an obstacle covers wholly
    std::vector<CEscenario*> m_cambiados;
    std::vector<CBicho*> m_salidos;
    std::vector<CObjetoVolumen*> m_objetosSalidos;
    std::vector<CBicho*> m_bichosReconstruir;
    std::vector<CObjetoVolumen*> m_objetosReconstruir;
    // Stamps the current dodgeable set into each entity's data, so that a tick allocates nothing.
    int32_t m_turno = 0;
    std::vector<CBicho*> m_listaTick;
    // What the builder keeps of each entity it has seen: the placement it was last cut at, the rebuild
    // that collected it and the sectors it is registered in. Keyed by address, never walked.
    std::unordered_map<const CBicho*, CDatosBicho> m_bichos;
    // The records it put into sectors' obstacle arrays; others' records (door leaves) stay theirs.
    std::unordered_set<const CRefColisionable*> m_propias;
};

// The world's builder.
CCreadorTramosPared& GetCreadorTramosPared();

// The crossing of segment a + s*da with segment b + u*db; 1 with s in *t when they cross.
int32_t IntersectaSegmentos(float ax, float ay, float adx, float ady, float bx, float by, float bdx,
                            float bdy, float* t);
