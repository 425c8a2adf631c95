// The floor area a creature's sight cone covers and can see: convex floor polygons on the sectors
// inside the cone, with what occluders, walls and ledges hide cut away, each tagged with its distance
// band. Sectors are walked outward from the eye and tested by sight-line casts; what blocks the view
// becomes a shadow shape that the sector outlines are clipped against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class CEscenario;
class CSector;
class CBordeSector;

// A directed clip line; its kept side is the right of its direction, the line included.
struct CLineaCorte {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float dx = 0, dy = 0;
    void Set(float ax, float ay, float bx, float by) {
        x0 = ax, y0 = ay, x1 = bx, y1 = by;
        dx = bx - ax, dy = by - ay;
    }
    // Negative on the kept (right) side, 0 on the line, positive on the other side.
    float Lado(float x, float y) const { return dx * (y - y0) - dy * (x - x0); }
};

struct CPoligonoVista {
    static constexpr int32_t MAX_PUNTOS = 64;
    float p[MAX_PUNTOS][3];
    int32_t n = 0;
    int32_t clave = 2; // band: 2 near, 1 far, 0 focus range
    const CSector* sector = nullptr;
    bool IsVacio() const { return n < 3; }
};

// What a sight gives the area: the eye with its sector, where the cone points and how far it reaches.
struct CDatosVistaArea {
    float ojo[3] = {};
    CSector* sector = nullptr;
    uint32_t rumbo = 0;        // heading of the cone's axis (binary angle)
    uint32_t mediaAmplitud = 0; // half the cone's opening (binary angle)
    float alcance = 0;          // the cone's range
    float alcanceCercano = 0;   // the near band's reach; 0: no near band
    int32_t tipo = 0;           // the sight's cone kind (0 and 1 are triangles)
    bool recalcula = false;     // the sight asks for a recomputation
};

class CAreaVista {
public:
    // Shadow cast by an occluder or a wall: beyond the near edge, strictly between the rays.
    struct CCuna {
        CLineaCorte cerca, rayoL, rayoR;
    };
    // Shadow beyond a ledge: on or beyond the ledge line, below the plane z = a x + b y + c, not strictly
    // outside an existing side line.
    struct CSombraEscalon {
        CLineaCorte linea, ladoL, ladoR;
        uint8_t hayL = 0, hayR = 0;
        float a = 0, b = 0, c = 0;
        const CSector* primero = nullptr;
        const CSector* segundo = nullptr;
        const CBordeSector* borde = nullptr;
    };
    struct CEntradaVisible {
        CSector* sector;
        uint8_t oculto;
    };

    CAreaVista();
    ~CAreaVista() { Free(); }
    CAreaVista(const CAreaVista&) = delete;
    CAreaVista& operator=(const CAreaVista&) = delete;

    // 0 when bound; the area then reserves its working room.
    int32_t Init();
    void Free();
    bool IsInit() const { return m_bInit != 0; }
    // Forgets the last result and the last sight, so that the next update recomputes.
    void Clear();

    // Recomputes when the sight moved enough to show (see HaCambiado) or asks for it; true when the area
    // then holds the sight's result, false when unbound or when the eye has no sector after a change.
    bool Update(const CDatosVistaArea& vista);

    const std::vector<CPoligonoVista>& GetPoligonos() const { return m_poligonos; }
    const CEscenario* GetEscenario() const { return m_pEscenario; }
    const std::vector<CEntradaVisible>& GetVisibles() const { return m_visibles; }
    size_t GetNumCunas() const { return m_cunas.size(); }
    // Of those, the wedges behind occluder sectors (the rest are behind walls).
    int32_t GetNumCunasOclusor() const { return m_cunasOclusor; }
    size_t GetNumEscalones() const { return m_escalones.size(); }
    int32_t GetNumRecalculos() const { return m_recalculos; }
    // The cone's three lines (far edge, side from the apex, side back to it) and its apex.
    const CLineaCorte* GetLadosCono() const { return m_lados; }
    // The cone's apex, its heading (radians) and its reach along it; false before a cone is built.
    bool GetCono(float apice[3], float* rumbo, float* alcance) const {
        if (!m_bCono) return false;
        for (int i = 0; i < 3; ++i)
            apice[i] = m_apice[i];
        *rumbo = m_rumbo;
        *alcance = m_ultimoAlcance;
        return true;
    }

    // Whether a floor point is covered by the area's polygons (for the tests and the debug pages).
    bool Cubre(float x, float y, int32_t* clave = nullptr) const;

    // Clipping primitives on convex polygons, shared with the band cuts.
    static void Recorta(const CPoligonoVista& in, const CLineaCorte& l, bool estricto, CPoligonoVista* out);

private:
    // What a covered border's outside holds: the sectors met, each with the floor height where first met.
    struct CMuestraBorde {
        CSector* sector;
        float z;
    };
    bool HaCambiado(const CDatosVistaArea& v) const;
    const CMuestraBorde* GetMuestras(CSector* s, const CBordeSector* b, int32_t* num);
    void OlvidaMuestras();
    void BuildCono(const float apice[3]);
    void RecorreSectores(CSector* e0);
    void AddVisible(CSector* s);
    bool IsSectorVisible(const CSector* s) const;
    void AddSombraOclusor(const CSector* o);
    void AddSombraEscalon(const CSector* s, const CBordeSector* b, const CSector* lejano);
    void AddSombraPlano(const CSector* primero, const CSector* segundo, const CBordeSector* b);
    void AddCunaPared(const CBordeSector* b);
    void MuestreaBordeDoble(CSector* s, const CBordeSector* b);
    bool IsFueraCono(float ax, float ay, float bx, float by) const;
    bool IsMarcado(const CSector* s) const;
    void Marca(const CSector* s);
    void SetVisible(const CSector* s, bool v);
    bool GetVisible(const CSector* s) const;

    void RecortaCono(CPoligonoVista* p) const;
    void Sustituye(size_t i, std::vector<CPoligonoVista>& piezas);
    void RestaCunas();
    void RestaEscalones();
    void BuildBandas();
    void CortaBanda(float radio, int32_t clave, int32_t dentro, int32_t fuera);

    uint8_t m_bInit = 0;
    std::vector<CCuna> m_cunas;
    std::vector<CEntradaVisible> m_visibles;
    std::vector<CPoligonoVista> m_poligonos;
    std::vector<CSombraEscalon> m_escalones;
    const CEscenario* m_pEscenario = nullptr;
    // The cone: far edge, side from the apex, side back to the apex.
    CLineaCorte m_lados[3];
    float m_ojo[3] = {}, m_apice[3] = {};
    float m_eje[2] = {};
    float m_rumbo = 0, m_medio = 0, m_lado = 0;
    uint8_t m_bCono = 0;
    int32_t m_ultimoTipo = 87;
    uint32_t m_ultimaAmplitud = 0, m_ultimoRumbo = 0;
    float m_ultimoAlcance = 0, m_alcanceCercano = 0;
    int32_t m_recalculos = 0;
    int32_t m_cunasOclusor = 0;
    // Per-sector scratch of the last walk, by sector number: its mark stamp and visibility.
    std::vector<uint32_t> m_sellos;
    std::vector<uint8_t> m_visibilidad;
    uint32_t m_sello = 0;
    // The covered borders' samples of one scenario's geometry build, by border.
    std::vector<CMuestraBorde> m_muestras;
    std::unordered_map<const CBordeSector*, std::pair<uint32_t, uint32_t>> m_indiceMuestras;
    const CEscenario* m_escenarioMuestras = nullptr;
    const CSector* m_baseMuestras = nullptr;
    uint32_t m_versionMuestras = 0;
};
