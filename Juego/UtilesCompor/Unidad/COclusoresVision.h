// The obstacles to sight besides the scenario's own geometry: the units of the world's occluder
// list and the volume objects that hide what lies behind them. They are indexed per scenario in
// cells, so that a line test meets only the obstacles of the cells the line crosses.
#pragma once

#include "Juego/Geometria/CRefColisionable.h"
#include "utils/Contenedores/CArrayPunteros.h"
#include "utils/Contenedores/CLista.h"
#include "utils/Geometria/CPoligono2D.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CEscenario;

class COclusoresVision {
public:
    // Flag of a volume object that hides what lies behind it.
    static constexpr uint32_t FLAG_OCULTA_VISTA = 1u << 1;
    // How far an obstacle may move after the index was built and still be found in its cells; an
    // index lives one world tick, and nothing walks that far in one.
    static constexpr float MARGEN = 16.0f;
    // Units skipped by one test: the viewer, the target and the vehicles they ride in.
    static constexpr int MAX_SALTADOS = 4;
    // What a test looks at.
    static constexpr int TIPO_BICHOS = 1, TIPO_VOLUMENES = 2, TIPO_TODOS = 3;

    COclusoresVision();
    ~COclusoresVision();
    COclusoresVision(const COclusoresVision&) = delete;
    COclusoresVision& operator=(const COclusoresVision&) = delete;

    // The lists the tests walk (null is empty). Until a caller gives them, the running world's
    // occluder list and no volumes.
    void SetFuentes(const CLista<CBicho*>* bichos, const CArrayPunteros<CObjetoVolumen>* volumenes);
    void ClearFuentes();
    // Drops the cell indexes: the next test builds them again from where the obstacles stand. The
    // indexes also go by themselves when the world's tick or the lists' sizes change.
    void Invalida();

    // Whether an obstacle of the scenario meets the segment a-b; the units given never do.
    bool HayObstaculo(const CEscenario* escenario, const CPunto3D& a, const CPunto3D& b,
                      CBicho* const* saltados, int numSaltados, int tipos = TIPO_TODOS);
    // The same by walking both lists whole, without cells: the answer the cells must give.
    bool HayObstaculoCompleto(const CEscenario* escenario, const CPunto3D& a, const CPunto3D& b,
                              CBicho* const* saltados, int numSaltados, int tipos = TIPO_TODOS);

    // How many obstacles the last cell walk tested (for the tests of the walk).
    int32_t GetUltimosProbados() const { return m_probados; }

private:
    struct CIndice;
    CIndice* GetIndice(const CEscenario* escenario);
    bool Caducado();
    const CLista<CBicho*>* GetBichos() const;

    const CLista<CBicho*>* m_bichos = nullptr;
    const CArrayPunteros<CObjetoVolumen>* m_volumenes = nullptr;
    bool m_fuentesPropias = false;
    std::vector<std::unique_ptr<CIndice>> m_indices;
    // What the indexes were built for.
    int32_t m_tick = 0;
    uint32_t m_numBichos = 0, m_numVolumenes = 0;
    const void* m_listaBichos = nullptr;
    const void* m_extremos[2] = {};
    uint32_t m_marca = 0;
    int32_t m_probados = 0;
};

// The one set of sight obstacles of the running mission.
COclusoresVision& GetOclusoresVision();

// Whether a unit of scenario e hides the segment a-b; and the same for a volume object.
bool BichoOcultaSegmento(CBicho* bicho, const CEscenario* e, const CPunto3D& a, const CPunto3D& b);
bool VolumenOcultaSegmento(const CObjetoVolumen* volumen, const CEscenario* e, const CPunto3D& a,
                           const CPunto3D& b);
