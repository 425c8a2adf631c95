// An explosion detector: an invisible volume in a scenario that turns a strong enough blast near it into
// a second blast at its place, destroyed scenery and the events of the destruction managers. It fires
// once; the world deletes it at its next update.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CExplosionMundo;
class CFlujoGrabacion;
class CForma;
class CMundo;
class CNodoEtiqueta;

class CDetectorExplosion {
public:
    enum Estado : int32_t { ARMADO = 0, DISPARADO = 1, GASTADO = 2 };

    CDetectorExplosion();
    ~CDetectorExplosion();
    CDetectorExplosion(const CDetectorExplosion&) = delete;
    CDetectorExplosion& operator=(const CDetectorExplosion&) = delete;

    // One item of "DETECTORES_EXPLOSION"; 0.
    int32_t Load(const CNodoEtiqueta* nodo, CMundo& mundo);
    void Free();
    // Whether the blast reaches the detector now; when it does, it fires (true).
    bool Comprueba(const CExplosionMundo& explosion, CMundo& mundo);
    void Avanza() {
        if (estado == DISPARADO) estado = GASTADO;
    }
    // The 72-byte block, the volume's class name and part, the map destructions.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t cargado = 0;
    char nombre[32] = {};
    float pos[3] = {};
    int32_t escenario = -1;
    int32_t eventoLogico = -1, eventoGrafico = -1, eventoScript = -1;
    int32_t estado = ARMADO;
    int32_t intensidadMinima = 0;
    std::unique_ptr<CForma> volumen;
    std::vector<int32_t> destruccionesMapa;

private:
    bool Alcanza(const CExplosionMundo& explosion, CMundo& mundo);
    void Dispara(CMundo& mundo);
};

// A text of exactly four characters packed with the first in the top byte; -1 for any other length.
int32_t CodigoEventoDetector(const char* texto);

// The world's detectors: read, shown every blast step, the spent ones deleted at each update.
struct CDetectoresExplosion {
    static constexpr int32_t MAX_DETECTORES = 4096, MAX_DESTRUCCIONES = 1024;
    std::vector<std::unique_ptr<CDetectorExplosion>> lista;
    // Stops at the first item whose reader fails and returns 1.
    int32_t Load(const CNodoEtiqueta* nodo, CMundo& mundo);
    void Comprueba(const CExplosionMundo& explosion, CMundo& mundo);
    void Update();
    void Free() { lista.clear(); }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};
