// The per-animation record of a figure: which model animation plays, from where, what it chains to, how
// the unit is placed, which meshes and textures change, its marks, sounds, footsteps and transitions.
#pragma once

#include <cstdint>
#include <vector>

class CNodoEtiqueta;
struct CRegistroAnimacion;

// Definition flag bits, one per boolean key (bit 23 is never set).
constexpr uint32_t DEF_AVANCE_MANUAL = 1u << 0, DEF_FIJARPOSREF = 1u << 1, DEF_FIJARPOSORD = 1u << 2,
                   DEF_ACTUALIZAPOSORD = 1u << 3, DEF_ORIGEN = 1u << 4, DEF_BAZOOKA = 1u << 5,
                   DEF_LANZALLAMAS = 1u << 6, DEF_SOPLETE = 1u << 7, DEF_AVANZARCONENGANCHE = 1u << 8,
                   DEF_BUBBLES = 1u << 9, DEF_BUBBLES_SUPERFICIE = 1u << 10, DEF_SOMBRASEPARADA = 1u << 11,
                   DEF_FIJARANGULOVISUAL = 1u << 12, DEF_PONERYOLVIDAR = 1u << 13, DEF_CICLICA = 1u << 14,
                   DEF_APAGASOMBRA = 1u << 15, DEF_CHAPOTEO = 1u << 16, DEF_CHAPOTEO_REMAR = 1u << 17,
                   DEF_CHAPOTEO_ORILLA = 1u << 18, DEF_ALIASTOTAL = 1u << 19,
                   DEF_ORDENACION_PREFERENTE = 1u << 20, DEF_HUMOTABACO = 1u << 21, DEF_VAHOFRIO = 1u << 22,
                   DEF_MASCARA_CON_POLIGONOS = 1u << 24, DEF_GENERAR_MASCARA = 1u << 25;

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

struct CMarcaTiempo {
    char nombre[32] = {};
    int32_t frame = 0;
};
struct CSonidoAnimacion {
    uint32_t codigo = 0; // four characters, the first in the high byte
    int32_t frame = 0;   // the frame of the named mark, -1 none
    uint8_t bLogico = 0;
    float volumen = 0.75f;
};
constexpr int32_t PIE_DERECHO = 0, PIE_IZQUIERDO = 1, PIE_NINGUNO = 2;
struct CPisada {
    int32_t frame = 0;
    float volumen = 1.0f;
    uint8_t bCorriendo = 0;
    int32_t pie = PIE_NINGUNO;
};
struct CTransicionParticular {
    int32_t destino = -1; // catalogue index
    int32_t ticks = -1;
    uint8_t bSincronizada = 0;
};
struct CTransiciones {
    int32_t ticksATodas = -1, ticksDeTodas = -1;
    uint8_t bDeNinguno = 0;
    std::vector<CTransicionParticular> entradas;
};
struct CCambioMallas {
    uint32_t enciende[2] = {0, 0}, apaga[2] = {0, 0};
    int32_t tick = -1;
};
struct CParTexturas {
    int32_t primera = -1, segunda = -1;
};

class CDefinicionAnimacion {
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
    uint32_t flags = 0;
    int32_t numFrames = 1;
    float origen[3] = {0, 0, 0};
    int32_t radioSoplete = 10;
    int32_t modoSangre = -1;
    int32_t animacionABI = -1;
    int32_t encadenada = -1;
    int32_t posRelAngulo = 0;
    float posRelDistancia = 0, posRelAltura = 0;
    int32_t anguloGeneral = 0;
    uint32_t enciende[2] = {0, 0}, apaga[2] = {0, 0};
    int32_t geometria = -1;
    float pasoAvance = -1.0f;
    uint8_t bFinalTrasHerido = 0;
    float frameInicio = -1.0f;
    int32_t aspecto = 0;
    int32_t frameRepresentativoInicial = 0, frameRepresentativoFinal = 0;
    std::vector<CMarcaTiempo> marcas;
    std::vector<CPisada> pisadas;
    CTransiciones* transiciones = nullptr;
    std::vector<CSonidoAnimacion> sonidos;
    std::vector<CCambioMallas> cambiosMallas;
    std::vector<CParTexturas> texturas;
    bool bMalFormada = false;

    CDefinicionAnimacion() = default;
    ~CDefinicionAnimacion() { Free(); }
    CDefinicionAnimacion(const CDefinicionAnimacion&) = delete;
    CDefinicionAnimacion& operator=(const CDefinicionAnimacion&) = delete;
};
