// The sight sense of a creature: the base `Vista`, whose operations see nothing, and the flat cone
// `VistaTriangular` anchored at the eye and turned by the head, with its lists of what it sees.
#pragma once

#include "Juego/Objetos/CBicho.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CBicho;
class CDummy;
class CSector;
class CNodoEtiqueta;
class CFlujoGrabacion;

// Where a sight test starts from.
struct CPosOjos {
    float pos[3] = {};
    CSector* sector = nullptr;
    uint32_t angulo = 0;
    CBicho* bicho = nullptr; // the owner when the eye is its own body
};

// One entry of a seen list: the target with its place, refreshed every tick while it lives. A dummy's
// entry refers to the dummy's creature (a creature has one dummy at most) and keeps the dummy's place.
struct CRegistroVisto {
    CRefBicho objetivo;
    float pos[3] = {};
    CSector* sector = nullptr;
    uint8_t cerca = 0;
    uint8_t vida = 0;
};

class Vista {
public:
    // Bits of the flag word.
    static constexpr uint32_t FL_ACTIVA = 0x1;
    static constexpr uint32_t FL_VE_OCULTOS = 0x2;
    // Eyes that carry their own light (a soldier's associated lamp): in the dark they see only lit
    // creatures.
    static constexpr uint32_t FL_SOLO_ILUMINADOS = 0x80000000u;
    // Ticks a seen target stays listed without being seen again.
    static constexpr uint8_t VIDA_VISTO = 3;

    Vista() = default;
    virtual ~Vista() = default;
    Vista(const Vista&) = delete;
    Vista& operator=(const Vista&) = delete;

    virtual void Free();
    // 0 on success; 1 without a creature.
    virtual int32_t Load(CNodoEtiqueta* nodo, CBicho* bicho);
    virtual void RecalculaCono() {}
    virtual void Update() {}
    virtual bool PuedeVerBicho(CBicho* /*bicho*/) { return false; }
    virtual bool PuedeVerDummy(CDummy* /*dummy*/) { return false; }
    virtual bool PuedeVerPunto(const float* /*pos*/, CSector* /*sector*/) { return false; }
    virtual bool PuedeVerPuntoCerca(const float* /*pos*/, CSector* /*sector*/) { return false; }
    virtual void AddVisto(CBicho* /*bicho*/) {}
    virtual void AddDummyVisto(CDummy* /*dummy*/) {}
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    void Activa(bool activa) { m_flags = activa ? m_flags | FL_ACTIVA : m_flags & ~FL_ACTIVA; }
    bool IsActiva() const { return (m_flags & FL_ACTIVA) != 0; }
    uint32_t GetFlags() const { return m_flags; }
    // 1 for a sight cone.
    int32_t GetTipoSentido() const { return m_tipoSentido; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    // The categories of entity this sense sees, matched against a unit's 64-bit condition set.
    uint64_t GetMascaraInteres() const { return m_mascara; }
    void SetMascaraInteres(uint64_t mascara) { m_mascara = mascara; }
    CBicho* GetBicho() const { return m_pBicho; }
    void GetColor(uint8_t* r, uint8_t* g, uint8_t* b) const {
        *r = m_color[0];
        *g = m_color[1];
        *b = m_color[2];
    }
    void SetColor(uint8_t r, uint8_t g, uint8_t b) {
        m_color[0] = r;
        m_color[1] = g;
        m_color[2] = b;
    }
    void SetExtensionPermitida(bool si) { m_bExtensionPermitida = si ? 1 : 0; }
    void PideVaciado() { m_bPideVaciado = 1; }

    const std::vector<CRegistroVisto>& GetVistos() const { return m_vistos; }
    const std::vector<CRegistroVisto>& GetEnCono() const { return m_enCono; }
    const std::vector<CRegistroVisto>& GetDummiesVistos() const { return m_dummiesVistos; }
    const std::vector<CRegistroVisto>& GetDummiesEnCono() const { return m_dummiesEnCono; }

protected:
    void ResetBase();
    static int32_t SerializeLista(int32_t bEscribe, std::vector<CRegistroVisto>& lista,
                                  CFlujoGrabacion* flujo);

    uint8_t m_bCargada = 0;
    uint32_t m_flags = 0;
    uint8_t m_bExtensionPermitida = 1;
    int32_t m_tipoSentido = 0;
    uint8_t m_color[3] = {129, 0, 0};
    uint8_t m_bPideVaciado = 0;
    float m_alturaOjos = 0.0f;
    uint8_t m_bFormaCambiada = 0;
    uint64_t m_mascara = 0;
    CBicho* m_pBicho = nullptr;
    struct CColorObjetivo {
        CRefBicho bicho;
        int32_t color = 0;
    };
    std::vector<CColorObjetivo> m_colores;
    std::vector<CRegistroVisto> m_vistos;        // A: creatures in view
    std::vector<CRegistroVisto> m_dummiesVistos; // B: second bodies in view
    std::vector<CRegistroVisto> m_enCono;        // C: creatures in cone and range, hidden or not
    std::vector<CRegistroVisto> m_dummiesEnCono; // D
};

class VistaTriangular : public Vista {
public:
    // Cone kinds.
    enum : int32_t { CONO = 0, CONO_CERCANO = 1, TODAS_DIRECCIONES = 2 };

    int32_t Load(CNodoEtiqueta* nodo, CBicho* bicho) override;
    void RecalculaCono() override;
    void Update() override;
    bool PuedeVerBicho(CBicho* bicho) override;
    bool PuedeVerDummy(CDummy* dummy) override;
    bool PuedeVerPunto(const float* pos, CSector* sector) override;
    bool PuedeVerPuntoCerca(const float* pos, CSector* sector) override;
    void AddVisto(CBicho* bicho) override;
    void AddDummyVisto(CDummy* dummy) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    void SetDireccionCabeza(uint32_t angulo) { m_b.cabeza = angulo; }
    void LookAtPunto(const float* punto);
    void GiraCabezaHacia(uint32_t guinada, uint32_t inclinacion);
    void SetAmplitud(uint32_t angulo) { m_b.amplitud = angulo; }
    void SetLongitud(float longitud);
    void SetCercanoCompleto(bool si) { m_b.cercanoCompleto = si ? 1 : 0; }
    void SetTipo(int32_t tipo) {
        if (tipo < 4) m_b.tipo = tipo;
    }
    void SetAmplitudCercana(uint32_t angulo) { m_b.amplitudCercana = angulo; }
    void SetRadioCercano(float longitud) { m_b.radioCercano2 = longitud * longitud; }
    void SetInclinacion(int32_t angulo) { m_b.inclinacion = angulo; }

    uint32_t GetDireccionCabeza() const { return m_b.cabeza; }
    uint32_t GetAmplitud() const { return m_b.amplitud; }
    uint32_t GetAmplitudCercana() const { return m_b.amplitudCercana; }
    uint32_t GetVelocidadCabeza() const { return m_b.velocidadCabeza; }
    int32_t GetTipo() const { return m_b.tipo; }
    float GetLongitud() const;
    float GetLongitudEfectiva() const;
    float GetRadioCercano() const;
    float GetBandaLejana() const { return m_b.bandaLejana2; }
    float GetBandaCercana() const { return m_b.bandaCercana2; }
    uint8_t GetParidad() const { return m_b.paridad; }

    // The tests from a given eye; close and in-cone may be null.
    void GetPosOjos(CPosOjos* ojos) const;
    // The scenario the eye looks into: beyond the window the owner stands at, else the owner's own.
    int32_t GetEscenarioOjos() const;
    // A dummy leaning out of a window is seen only from within 40 degrees of the window's facing.
    static bool IsVistoPorVentana(const CDummy* dummy, const CPosOjos& ojos);
    void CalculaBandas();
    void CalculaGeometria(const CPosOjos& ojos);
    bool IsEnCono(const float* p, const CPosOjos& ojos) const;
    bool IsCategoriaVisible(CBicho* bicho) const;
    void GetBandas(const CPosOjos& ojos, CBicho* bicho, float* d2, float* lejos2, float* cerca2,
                   uint8_t* extension);
    bool PuedeVerBichoDesde(CBicho* bicho, const CPosOjos& ojos, uint8_t* cerca, uint8_t* enCono);
    bool PuedeVerPosDesde(const float* p, CSector* sector, const CPosOjos& ojos, uint8_t* cerca,
                          bool soloCerca, uint8_t* enCono);

private:
    bool PuedeVerPuntoElevado(const float* pos, CSector* sector, bool cono);
    void EscaneaCeldas(const CPosOjos& ojos);
    void EscaneaCelda(CBicho* bicho, const CPosOjos& ojos);
    void EscaneaDummies(const CPosOjos& ojos);
    void Escanea();
    void EnvejeceLista(std::vector<CRegistroVisto>& lista, bool visita, bool dummies);

    // The block saved byte for byte, in its field order.
    struct CBloque {
        uint32_t amplitud = 0;
        uint32_t cabeza = 0;
        int32_t inclinacion = 0;
        uint32_t velocidadCabeza = 0;
        float normalIzq[2] = {};
        float normalDer[2] = {};
        float normalCercanaIzq[2] = {};
        float normalCercanaDer[2] = {};
        float puntoCercanoIzq[2] = {};
        float puntoCercanoDer[2] = {};
        uint32_t amplitudCercana = 0;
        float radioCercano2 = 0.0f;
        float factorLongitud = 1.0f;
        int32_t tipo = 0;
        uint8_t paridad = 0;
        float longitud2 = 0.0f;
        float bandaLejana2 = 0.0f;
        float bandaCercana2 = 0.0f;
        float bandaMedia2 = 0.0f;
        uint8_t cercanoCompleto = 0;
        uint8_t visionReducida = 0;
        float esquinas[3][2] = {};
        float caja[2][2] = {};
        float alturaOjos = 0.0f;
        uint8_t recalculaSiempre = 0;
        uint8_t extensionActiva = 0;
    };
    static constexpr int32_t TAM_BLOQUE = 150;
    int32_t SerializeBloque(int32_t bEscribe, CFlujoGrabacion* flujo);
    CBloque m_b;
};

// The sight passes' counters, which the creatures' stamps are compared against: saved with the world
// so a loaded game stamps on from where it was.
int32_t SerializePasosVista(int32_t bEscribe, CFlujoGrabacion* flujo);
// A new world starts them afresh: a mission must not stamp on from the one played before it.
void ResetPasosVista();

// How far a point lies off a window entity's facing: the wrapped difference of the facing and the
// direction from the window to the point, as an unsigned binary angle (half a turn at most).
uint32_t DesviacionVentana(const CBicho* ventana, const float* punto);
// A dummy at a window is seen from within 40 degrees of it (inclusive), and the scan looks at one
// from within 80 (strictly).
constexpr uint32_t ANGULO_VENTANA_DUMMY = 0x1C71C71Cu;
constexpr uint32_t ANGULO_VENTANA_ESCANEO = 0x38E38E38u;

// Binary angles (2^32 a turn) from degrees and radians, truncated toward zero.
uint32_t AnguloDeGrados(float grados);
uint32_t AnguloDeRadianes(float radianes);
float RadianesDeAngulo(uint32_t angulo);
