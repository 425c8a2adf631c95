// The world's map lists that units cross, hit or point at: the fences ("VALLAS") with the crossings
// filed for them, the hittable walls ("PAREDES_GOLPEABLES"), the keyed wall sections and the area
// objects that the selection code works on (one per hittable wall and per facade).
#pragma once

#include "Juego/Geometria/CCuerda.h"
#include "Juego/Geometria/CGestorColisionables.h"

#include <cstdint>
#include <memory>
#include <vector>

class CAreaBase;
class CArrayEscenarios;
class CBicho;
class CContadorNombres;
class CEscenario;
class CFlujoGrabacion;
class CInfoFachada;
class CInfoParedGolpeable;
class CInfoValla;
class CNodoEtiqueta;
class CSector;

// Where a unit stands to climb a fence and where it lands on the other side.
struct CCruceValla {
    float inicio[3] = {};
    CSector* sectorInicio = nullptr;
    float llegada[3] = {};
    CSector* sectorLlegada = nullptr;
    int32_t valorEscenario = 0;
    // Descent probes taken; 0 when the landing came from walking the segment.
    int32_t sondas = 0;
    CInfoValla* valla = nullptr;
};

// A fence met by a segment: the fence, the segment's parameter at the meeting (0 at its start), the
// meeting point (z along the segment) and the side the segment comes from (1 left of the fence's
// start-to-end direction).
struct CCorteValla {
    CInfoValla* valla = nullptr;
    float t = 0.0f;
    float punto[3] = {};
    uint8_t desdeIzquierda = 0;
};

// A keyed wall section of the world, as saved: the 44-byte block, then the owner by name.
class CSeccionPared : public CSeccionColisionable {
public:
    // 0 on success; a failed read leaves the section inactive and without owner.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

class CMapaMundo {
public:
    // Limits past which a list in the data or a saved game is refused.
    static constexpr int32_t MAX_VALLAS = 4096;
    static constexpr int32_t MAX_PAREDES = 4096;
    static constexpr int32_t MAX_AREAS = 8192;
    static constexpr int32_t MAX_SECCIONES = 4096;
    static constexpr int32_t MAX_CUERDAS = 256;
    static constexpr int32_t MAX_CLASE_AREA = 256;

    CMapaMundo();
    ~CMapaMundo();
    CMapaMundo(const CMapaMundo&) = delete;
    CMapaMundo& operator=(const CMapaMundo&) = delete;

    // 0 on success. A fence that fails to read fails the load; no list means no fences.
    int32_t LoadVallas(const CNodoEtiqueta* nodo);
    // 0 on success. A wall that fails to read fails the load; each wall gets an area of its name.
    int32_t LoadParedesGolpeables(const CNodoEtiqueta* nodo);
    // An area for every facade of the world, named "Fachada" and five digits by the counters.
    void AddAreasFachadas(CContadorNombres* contador);

    // Case-insensitive, as the orders and the saved volumes name fences.
    CInfoValla* FindValla(const char* nombre) const;
    // Exact names.
    CInfoParedGolpeable* FindParedGolpeable(const char* nombre) const;
    CAreaBase* FindArea(const char* nombre) const;
    // The fence of the scenario that the segment meets first (from its start); false when none.
    bool FindVallaEnSegmento(int32_t escenario, const float* desde, const float* hasta, CCorteValla* corte) const;

    // Crossings: computed for every fence (after a load or a restore) in the directions it allows.
    void RegistraCrucesVallas(const CArrayEscenarios* escenarios);
    int32_t RegistraCruceValla(CInfoValla* valla, CEscenario* escenario);
    // The crossings that start in the sector (at most n into the output); how many there are.
    int32_t GetCrucesSector(const CSector* sector, const CCruceValla** salida, int32_t n) const;
    const std::vector<CCruceValla>& GetCruces() const { return m_cruces; }

    CSeccionPared* CreateSeccion();
    CSeccionPared* FindSeccion(int32_t id) const;
    void RemoveSeccion(int32_t id);

    // Ropes: a new one has one more than the largest id; null when the list is full.
    CCuerda* CreateCuerda();
    CCuerda* FindCuerda(int32_t id) const;
    void RemoveCuerda(int32_t id);

    // Saved forms: counted lists. Reading replaces the list only when the whole list was read.
    int32_t SerializeVallas(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeParedes(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeSecciones(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializeCuerdas(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Each area as its class name and its own part; walls and facades it names must exist already.
    int32_t SerializeAreas(int32_t bEscribe, CFlujoGrabacion* flujo);

    void Free();

    std::vector<std::unique_ptr<CInfoValla>> vallas;
    std::vector<std::unique_ptr<CInfoParedGolpeable>> paredes;
    std::vector<std::unique_ptr<CAreaBase>> areas;
    std::vector<std::unique_ptr<CSeccionPared>> secciones;
    std::vector<std::unique_ptr<CCuerda>> cuerdas;
    // Push-out cylinders; nothing in the world's data makes them, so they are not saved.
    std::vector<CCilindroEmpuje> cilindros;

private:
    // Drops the crossings and the path search's copies of them.
    void LimpiaCruces();
    std::vector<CCruceValla> m_cruces;
};

// Computes the crossing of a fence in one direction (1 towards its right side, 0 towards its left)
// over the scenario's sectors. False when no start can be found; true with a null landing sector
// when the far side has none.
bool CalculaCruceValla(const CInfoValla& valla, int32_t direccion, CEscenario* escenario, CCruceValla* cruce);

// The running world's lists, filled by its load and emptied by its teardown.
CMapaMundo& GetMapaMundo();

// The running world's fence that the segment meets first; false when none or no world is loaded.
bool FindVallaEnSegmentoMundo(int32_t escenario, const float* desde, const float* hasta, CCorteValla* corte);
