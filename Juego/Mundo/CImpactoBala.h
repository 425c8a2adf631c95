// One shot's impact: a point impact where a shot lands, or a trajectory impact (a burst along a
// line of points) that may hurt up to three entities near its path. The world steps it and deletes
// it when it has finished.
#pragma once

#include <cstdint>

class CBicho;
class CSector;
class CFlujoGrabacion;
class CRefInstanciaGrafica;

class CImpactoBala {
public:
    static constexpr int32_t MODO_PUNTO = 0, MODO_TRAYECTORIA = 1;
    // Longest trajectory a saved game may carry.
    static constexpr int32_t MAX_PUNTOS = 4096;

    CImpactoBala() = default;
    virtual ~CImpactoBala() { Free(); }
    CImpactoBala(const CImpactoBala&) = delete;
    CImpactoBala& operator=(const CImpactoBala&) = delete;

    // A point impact of the shooter at the point of the sector; 0 or 1 (missing shooter, point or
    // sector, or a dummy shot from a shooter without dummy). With alturaSuelo the point drops to the
    // sector's floor; with conEfecto the bullet-hit picture shows where it landed.
    int32_t Init(CBicho* tirador, const float* punto, CSector* sector, bool desdeDummy, bool alturaSuelo,
                 bool conEfecto, int32_t bando);
    // The bullet-hit pictures: the first of each run of FOTOGRAMAS_EFECTO in the effects library.
    static const char* GetNombreEfecto(uint32_t tirada);
    static constexpr int32_t FOTOGRAMAS_EFECTO = 7;
    const CRefInstanciaGrafica* GetEfecto() const { return efecto; }
    // A trajectory impact along n points; 0 or 1.
    int32_t InitDesdeTrayectoria(CBicho* tirador, int32_t n, const float* puntos, const float* punto,
                                 int32_t bando);
    void Reset(bool silencioso);
    bool IsImpactando() const;
    void Update();
    void Free();
    // The impact's own saved part (after the kind word the world writes); a failed read leaves the
    // impact freed and not valid.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t valido = 0;
    CBicho* tirador = nullptr;
    float objetivo[3] = {};
    CSector* sector = nullptr;
    uint8_t efectoActivo = 0;
    uint8_t terminado = 1;
    int32_t pasos = 0;
    uint8_t golpeActivo = 0;
    uint8_t aplicado = 0;
    int32_t escenario = -1;
    uint8_t desdeDummy = 0;
    int32_t bando = -1;
    int32_t modo = MODO_PUNTO;
    uint8_t reservado = 0;
    float* trayectoria = nullptr;
    int32_t numPuntos = 0;
    int32_t cuenta = 0;
    int32_t golpesRestantes = 3;

private:
    void Limpia();
    uint32_t Tirada() const;
    // Starts the picture; false when it cannot be shown here (no scene, or not in the library).
    bool CreaEfecto(uint32_t tirada);

    // The hit picture; never saved: a loaded impact still showing one starts it again where it was.
    CRefInstanciaGrafica* efecto = nullptr;
};
