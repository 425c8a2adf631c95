// How a unit of a picture frame is fitted behind the scenery by depth: the process-wide occlusion mode
// bytes and anchor of the drawable being drawn, the three depth ramps (camera, shape, facing) that give
// the unit's depth on every row of its screen box, and the mask the software path cuts from the
// background's depth layers with them.
#pragma once

#include <cstdint>

#include "EngineGrafico/Engine/CObjetoGrafico.h"

class CConjuntoMascaras;
class CDibujable;
class CMascaraPlana;
class CProyeccion;
class IVistaMosaico;

// Set by the anchor computation for the drawable being drawn, cleared by every first pass.
struct CModosOclusion {
    uint8_t rampaCamara = 0; // the camera (or facing) ramp instead of the shape ramp
    uint8_t encarado = 0;    // the facing ramp
    uint8_t tercero = 0;     // read by the rasterizer
    float valores[2] = {};
    float rangoVertical[2] = {-10000.0f, 10000.0f};
};
CModosOclusion& GetModosOclusion();
void ResetModosOclusion();

// The scenario description's plane depth of a world point for a camera: the 16-bit depth scale of the
// background's depth layers, growing away from the camera.
class IProfundidadEscena {
public:
    virtual ~IProfundidadEscena() = default;
    virtual float GetProfundidad(const float* p, int32_t camara) const = 0;
    // The camera's depth plane (normal, distance) and depth scale, for the models' depth silhouettes; false
    // when the description has none.
    virtual bool GetPlano(int32_t camara, float plano[4], float* escala) const {
        (void)camara, (void)plano, (void)escala;
        return false;
    }
};
// Not owned; null leaves the units without depth ramps.
void SetProfundidadEscena(const IProfundidadEscena* profundidad);
const IProfundidadEscena* GetProfundidadEscena();

// The anchor computation of the scenario geometry: stores where the drawable's projected position falls
// in its screen box and may set the mode bytes. The game installs its own; null restores the plain one,
// which stores the anchor in both pairs and leaves the modes clear.
using FnAnclaje = void (*)(CDibujable* d, int32_t vista, const CProyeccion* proyeccion,
                           const CRectPantalla& caja);
void SetCalculoAnclaje(FnAnclaje f);
// The installed one, null for the plain one.
FnAnclaje GetCalculoAnclaje();
void CalculaAnclaje(CDibujable* d, int32_t vista, const CProyeccion* proyeccion, const CRectPantalla& caja);
void CalculaAnclajeBase(CDibujable* d, int32_t vista, const CProyeccion* proyeccion,
                        const CRectPantalla& caja);
// The drawable's drawn position projected, less the box's corner, rounded to the pixel; false (and nothing
// written) without a drawable or projection.
bool AnclajeProyectado(const CDibujable* d, const CProyeccion* proyeccion, const CRectPantalla& caja,
                       int32_t ancla[2]);
// Keeps the process-wide mode bytes in the drawable for its second pass.
void GuardaModosOclusion(CDibujable* d);

// A unit's depth over its box, as the occlusion set-up takes it: the depth at the top row and the steps
// per row above and below the anchor row and per column, all x 256.
struct CRampaProfundidad {
    int32_t inicio = 0;
    int32_t pasoArriba = 0, pasoAbajo = 0, pasoColumna = 0;
    int32_t filaAncla = 0;
    float maxima = 0.0f, minima = 0.0f;
};

enum TipoRampa : int32_t { RAMPA_NINGUNA = 0, RAMPA_CAMARA = 1, RAMPA_FORMA = 2, RAMPA_ENCARADA = 3 };
// The ramp the drawable's kept mode bytes choose: without the camera-ramp byte the shape ramp, and only
// for a first object of kind `tipoForma` (6 on the software path); with it the facing ramp when the facing
// byte is set, else the camera ramp.
TipoRampa EligeRampa(const CDibujable* d, int32_t tipoForma);

// Each false without a depth source or projection. The camera ramp stores its anchor in the second pair.
bool RampaCamara(CDibujable* d, int32_t camara, const CProyeccion* proyeccion, const CRectPantalla& caja,
                 CRampaProfundidad* rampa);
bool RampaForma(const CDibujable* d, int32_t camara, const CProyeccion* proyeccion, const CRectPantalla& caja,
                CRampaProfundidad* rampa);
bool RampaEncarada(const CDibujable* d, int32_t camara, const CProyeccion* proyeccion,
                   const CRectPantalla& caja, CRampaProfundidad* rampa);
bool CalculaRampa(TipoRampa tipo, CDibujable* d, int32_t camara, const CProyeccion* proyeccion,
                  const CRectPantalla& caja, CRampaProfundidad* rampa);

// The depth of row k of the box, x 256, before the column steps.
int64_t ProfundidadFilaRampa(const CRampaProfundidad& r, int32_t k, int32_t filas);

// The box's pixels the background hides at the ramp's depth: covered where the first depth layer is
// nearer, edge where only the second is; rows whose layers are not there stay open. Null on a bad box.
CMascaraPlana* CreaMascaraRampa(IVistaMosaico& mosaico, const CRectPantalla& caja,
                                const CRampaProfundidad& r);

// The software path's depth step of the occlusion pass: the ramp the modes choose, turned into a mask of
// the box, pushed into the set and the set clipped to the box. False when no mask was added.
bool AplicaRampaSoftware(CConjuntoMascaras& mascaras, CDibujable* d, const CRectPantalla& caja,
                         int32_t camara, const CProyeccion* proyeccion, IVistaMosaico* mosaico);
