// The per-animation record of a figure: which model animation plays, from where, what it chains to, how
// the unit is placed, which meshes and textures change, its marks, sounds, footsteps and transitions.
#pragma once

#include <cstdint>
#include <vector>

#include "Juego/Figuras/FuenteModelos.h"

class CNodoEtiqueta;
struct CRegistroAnimacion;

// Definition flag bits, one per boolean key (bit 23 is never set); those the animator base reads are
// declared with the model source's seam.
constexpr uint32_t DEF_BAZOOKA = 1u << 5, DEF_LANZALLAMAS = 1u << 6, DEF_SOPLETE = 1u << 7,
                   DEF_BUBBLES = 1u << 9, DEF_BUBBLES_SUPERFICIE = 1u << 10, DEF_PONERYOLVIDAR = 1u << 13,
                   DEF_CHAPOTEO = 1u << 16, DEF_CHAPOTEO_REMAR = 1u << 17, DEF_CHAPOTEO_ORILLA = 1u << 18,
                   DEF_HUMOTABACO = 1u << 21, DEF_VAHOFRIO = 1u << 22, DEF_MASCARA_CON_POLIGONOS = 1u << 24;

// The figure's answers to what a definition names: its model animations, meshes, geometries, textures
// and aspects. The figure description implements it.
class IFiguraAnimacion {
public:
    virtual ~IFiguraAnimacion() = default;
    // Index in the model file's animation list, -1 unknown.
    virtual int32_t FindAnimacionABI(const char* nombre) const = 0;
    // Null out of range.
    virtual const CRegistroAnimacion* GetAnimacionABI(int32_t indice) const = 0;
    // The bit (0..63) of a mesh node by name, -1 unknown.
    virtual int32_t FindMalla(const char* nombre) const = 0;
    virtual int32_t FindGeometria(const char* nombre) const = 0;
    virtual int32_t FindMaterial(const char* nombre) const = 0;
    // The aspect index of a name ("Default" gives the default one).
    virtual int32_t FindAspecto(const char* /*nombre*/) const { return 0; }
};

struct CSonidoAnimacion {
    uint32_t codigo = 0; // four characters, the first in the high byte
    int32_t frame = 0;   // the frame of the named mark, -1 none
    uint8_t bLogico = 0;
    float volumen = 0.75f;
};
constexpr int32_t PIE_DERECHO = 0, PIE_IZQUIERDO = 1, PIE_NINGUNO = 2;
struct CParTexturas {
    int32_t primera = -1, segunda = -1;
};

// The record lies in the base part the animators read (marks, footsteps, transitions, per-tick mesh
// switches, the placement values) plus what only the effects use.
class CDefinicionAnimacion : public CDatosDefinicion {
public:
    // A new definition read from its node; with index -1 it keeps its defaults. Never null unless memory
    // runs out; a malformed one is flagged and still returned.
    static CDefinicionAnimacion* Load(int32_t indice, const CNodoEtiqueta* nodo, bool sinErrores,
                                      const IFiguraAnimacion* figura);
    void Free();

    // The frame of a mark by name (without case), -1 when there is none.
    int32_t GetMarcaTiempo(const char* nombre) const;
    // The representative frames, only when they differ.
    bool GetFramesRepresentativos(int32_t* inicial, int32_t* final) const;
    bool Has(uint32_t flag) const { return (flags & flag) != 0; }

    char nombre[32] = {};
    int32_t radioSoplete = 10;
    int32_t modoSangre = -1;
    std::vector<CSonidoAnimacion> sonidos;
    std::vector<CParTexturas> texturas;
    bool bMalFormada = false;

    CDefinicionAnimacion() = default;
    ~CDefinicionAnimacion() override { Free(); }
    CDefinicionAnimacion(const CDefinicionAnimacion&) = delete;
    CDefinicionAnimacion& operator=(const CDefinicionAnimacion&) = delete;
};
