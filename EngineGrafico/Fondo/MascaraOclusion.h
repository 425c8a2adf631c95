// Occlusion masks of drawables over the background: one texel per pixel of a drawable's rectangle
// saying whether the background's scenery hides it there (hidden, half hidden or visible), built by
// comparing the background tiles' two height layers with the drawable's depth.
#pragma once

#include <cstdint>

class CMosaicoFondo;

// Texel values and size of the mask texture's format.
struct ValoresMascara {
    uint8_t v0 = 0, v1 = 127, v2 = 255; // visible, half hidden, hidden
    uint32_t bytes = 1;                 // texel size; the value goes into its highest byte
};
extern ValoresMascara g_ValoresMascara;
// Sets the values from a texture format (A8R8G8B8, A4R4G4B4, A8, P8, A8L8; others leave them) and
// answers the texel size less one.
uint32_t PreparaValoresMascara(uint32_t formato);

constexpr int32_t MAX_PIEZAS_MOSAICO = 256;
// Cuts a span at the 64-pixel tile borders (borders at multiples of 64 after adding 32768).
void DivideEnMosaicos(int32_t largo, int32_t inicio, int32_t* cuenta, int32_t* largos, int32_t* offsets);
// |b - a|, the one overflowing difference giving the largest integer.
int32_t GetDiferenciaAbs(int32_t a, int32_t b);
// The reference point within 16 pixels (exclusive) of the view's position in both directions.
bool IsReferenciaCercana(int32_t refX, int32_t refY, int32_t vistaX, int32_t vistaY);

// The column class runs of the drawable being built (lengths in pixels; classes cycle 0..4 from the
// first run). A first length of 512 or more, or none, means no list.
void SetTramosClase(const int32_t* largos, int32_t cuenta);
constexpr int32_t MAX_TRAMOS_CLASE = 64;
constexpr int32_t DESPLAZAMIENTO_CLASE[5] = {200, -190, 0, 200, 800};

// What a row writer reads and advances.
struct EstadoFilaMascara {
    const uint16_t* capa1;
    const uint16_t* capa2;
    uint8_t* mascara;
    int32_t umbral8;      // threshold D, 8.8
    int32_t pasoColumna8; // change of D per texel, 8.8
    int32_t clase;        // current class of the run list
    int32_t posTramo;     // next run of the list
    int32_t restoTramo;   // pixels left in the current run
    const uint8_t* tipos; // kind bytes
    uint32_t acumTipos;   // 8.8 position inside the kind bytes (scaled writers)
    uint32_t pasoTipos;   // 8.8 step
};
using EscritorFilaMascara = void (*)(EstadoFilaMascara& e, int32_t cuenta);
// Index: 1 class runs, 2 D changes along the row, 4 kind bytes, 8 view scale below 1.
extern const EscritorFilaMascara TablaEscritoresMascara[16];

// One build over a background rectangle (level pixels) into a mask of that rectangle's size.
struct CPeticionOclusion {
    int32_t x, y, ancho, alto;                  // background rectangle
    int32_t filaSuelo;                          // ground row, from the rectangle's top
    int32_t profundidad;                        // depth of the top row, 8.8
    int32_t pasoArriba, pasoAbajo, pasoColumna; // 8.8
    const uint8_t* tipos;                       // kind bytes of the rectangle, row by row (may be null)
    int32_t pitchTipos;
    float escalaVista; // below 1.0 the steps are rescaled
    bool saltaPrueba;  // skip the whole-row quick test
};
// Result codes.
enum : int32_t { OCLUSION_MASCARA = 0, OCLUSION_OCULTO = 1, OCLUSION_VISIBLE = 2 };

// The whole-row classification from the tiles' row summaries: false when nothing was decided.
bool TestOclusionRapido(CMosaicoFondo& mosaico, const CPeticionOclusion& p, int32_t* ocultas,
                        int32_t* visibles);
// Writes the mask (texels of g_ValoresMascara.bytes, `pitch` bytes a row) unless the quick test settles
// it (code 1 or 2, the mask untouched). True when every tile was present; missing tiles read as depth 0.
bool CreaMascaraOclusion(CMosaicoFondo& mosaico, const CPeticionOclusion& p, uint32_t formato,
                         uint8_t* mascara, int32_t pitch, int32_t* codigo);
// Against a per-pixel depth buffer of the model: hidden where layer 1 < H, half where layer 2 < H, the
// texel untouched otherwise.
bool CreaMascaraOclusionZ(CMosaicoFondo& mosaico, int32_t x, int32_t y, int32_t ancho, int32_t alto,
                          uint32_t formato, uint8_t* mascara, int32_t pitch, const uint16_t* z,
                          int32_t pitchZ);
