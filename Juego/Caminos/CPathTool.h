// The per-creature path tool: asks the path search for a way, has it built into a route and walks it
// through the route follower; the movement manager and the fleeing animals own one each. All live
// tools sit in one array so that world changes reach them and a saved game finds them by slot.
#pragma once

#include "Juego/Contratos/AvisosCaminos.h"

#include <cstdint>
#include <vector>

class CBicho;
class CSector;
class CCamino;
class CRuta;
class CSeguidorRuta;
class CFlujoGrabacion;
class CForma;
class CRequisitosSector;

// The tool's state: the follower's, plus "route dropped" after a world change.
enum EEstadoPathTool : int32_t {
    PATHTOOL_PARADO = 0,
    PATHTOOL_MOVIENDO = 1,
    PATHTOOL_LLEGADO = 2,
    PATHTOOL_FALLADO = 3,
    PATHTOOL_RUTA_ABANDONADA = 4,
};

// The two targets of a two-target request.
struct CParDestinos {
    float punto1[3] = {};
    CSector* sector1 = nullptr;
    float punto2[3] = {};
    CSector* sector2 = nullptr;
};

class CPathTool {
public:
    CPathTool();
    ~CPathTool();
    CPathTool(const CPathTool&) = delete;
    CPathTool& operator=(const CPathTool&) = delete;

    // Life cycle; 0 on success.
    int32_t Init();
    int32_t SetBicho(CBicho* bicho);
    void ClearBicho();
    void Free();

    // Requests: a target is a sector and a point in it; 0 means success.
    int32_t RequestCamino(CSector* sector, const float punto[3], float velocidad, int32_t tipoMovimiento,
                          uint8_t correr, uint32_t flags, float holgura, uint8_t opcion);
    // The same request for a goal that moved while it was followed.
    int32_t RequestCaminoSeguimiento(CSector* sector, const float punto[3], float velocidad,
                                     int32_t tipoMovimiento, uint8_t correr, uint32_t flags, float holgura,
                                     uint8_t opcion);
    int32_t RequestCaminoRecto(CSector* sector, const float punto[3], float velocidad, int32_t tipoMovimiento,
                               uint8_t correr, uint32_t flags, float holgura, uint8_t opcion);
    int32_t TestCaminoRecto(CSector* sector, const float punto[3], int32_t tipoMovimiento, uint32_t flags);
    int32_t RequestCaminoDoble(int32_t tipoMovimiento, uint32_t flags, const CParDestinos* par,
                               int32_t* indice);

    // Candidate batch: the shortest route among several targets.
    int32_t BeginCandidatos(int32_t tipoMovimiento, float parametro, uint8_t correr, uint32_t flags,
                            float holgura, uint8_t opcion);
    int32_t AddCandidato(CSector* sector, const float punto[3]);
    CRuta* GetCandidatoMasCorto(int32_t* indice);
    void EndCandidatos();

    // Running and stopping.
    int32_t Update();
    void Stop();
    // Brakes the follower and takes over its state.
    void Frena();
    void SoltarRuta();

    // Queries.
    int32_t GetEstado() const { return m_estado; }
    CBicho* GetBicho() const;
    bool IsTramoEspecial() const;
    // The follower is in a segment that must not be interrupted.
    bool IsOcupado() const;
    CSector* GetSectorFinal() const;
    const float* GetPuntoFinal() const;
    float GetLongitudRuta() const;
    int32_t GetPosicionEnRuta(CSector* sector) const;
    int32_t GetIndice() const { return m_indice; }
    // The route being followed, for the debug pages; null when none.
    const CRuta* GetRuta() const { return m_ruta; }

    // World changes that may cut the route ahead.
    void OnSectorCambiado(CSector* sector);
    void OnFlagsSectorCambiados(CSector* sector, uint64_t bitsCambiados);
    void OnPuertaTransferEliminada(CBicho* puerta);
    void OnEscalaEliminada(CBicho* escala);

    // The saved form, tagged "PATHTOOL"; 0 on success, and a failed load leaves the tool uninitialised.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    // Moves the creature out of an obstacle of its split sector that holds its position; 0 when it
    // stands free (moved or not), 1 when the obstacle is no polygon or has no free point round it.
    int32_t SacarDeObstaculo(int32_t tipoMovimiento);

private:
    friend int32_t CreatePathTool(CPathTool** herramienta);
    friend void DestroyPathTool(CPathTool** herramienta);
    friend int32_t RestorePathTool(int32_t indice, CPathTool* herramienta);

    uint8_t m_iniciado = 0;
    int32_t m_estado = PATHTOOL_PARADO;
    CCamino* m_caminoA = nullptr;
    CRuta* m_ruta = nullptr;
    CSeguidorRuta* m_seguidor = nullptr;
    CCamino* m_caminoB = nullptr;
    CCamino* m_caminoC = nullptr;
    int32_t m_tipoMovimiento = 0;
    uint8_t m_ligado = 0;
    uint8_t m_opcion = 1;
    uint8_t m_loteActivo = 0;
    uint8_t m_correr = 0;
    uint8_t m_vigilaMotor = 0;
    uint32_t m_flags = 0;
    float m_parametroLote = 0.0f;
    float m_holguraLote = 0.0f;
    float m_inicioLote[3] = {};
    CSector* m_sectorInicioLote = nullptr;
    uint8_t m_quitado = 0;
    uint8_t m_registrado = 0;
    int32_t m_indice = -1;
    uint8_t m_siguiendo = 0;
    int32_t m_numUpdates = 0;
    int32_t m_tickUltimoUpdate = 1000;
    // The routes of a candidate batch, one entry per candidate; an entry without a route is null.
    std::vector<CRuta*> m_candidatos;

    int32_t BuscaCamino(CSector* sector, const float* punto, float velocidad, int32_t tipo, uint8_t correr,
                        uint32_t flags, float holgura, const CRequisitosSector* requisitos);
    int32_t BuscaCaminoReintento(CSector* sector, const float* punto, int32_t tipo, uint32_t flags,
                                 CCamino* camino, float limite);
    void CopiaSeguidor();
    void RecalculaSiguiendo();
    void Falla();
    // The special move cancelled; true when the creature already stands at the target (state 2).
    bool LlegadaInmediata(CSector* sector, const float* punto);
    void Abandona();
    void VaciaCandidatos();
};

// The half width of a polygon footprint: the largest |y| of its vertices in its own frame (its heading
// runs along x); -1 without vertices.
float GetSemiAnchoForma(const CForma* forma);

// The live array (450 slots per mission).
int32_t InitPathTools(int32_t capacidad);
void FreePathTools();
int32_t CreatePathTool(CPathTool** herramienta);
void DestroyPathTool(CPathTool** herramienta);
int32_t RestorePathTool(int32_t indice, CPathTool* herramienta);
int32_t GetNumPathTools();
CPathTool* GetPathTool(int32_t indice);
