// What the figures and the animators need of the model side: the shared 3D resource named by a figure
// (nodes, geometries, materials, animations), the animated model instance that plays it, and the
// animation definitions a figure reads. The model subsystem hands one IFuenteModelos down at start-up.
#pragma once

#include <cstdint>
#include <vector>

class CDescripcionFigura;
class CFlujoGrabacion;
class CMallaGrafica;
class CNodoEtiqueta;
struct CEstadoParteModelo;

// Animation definition flags the animators read.
constexpr uint32_t DEF_AVANCE_MANUAL = 0x1, DEF_FIJARPOSREF = 0x2, DEF_FIJARPOSORD = 0x4,
                   DEF_ACTUALIZAPOSORD = 0x8, DEF_ORG = 0x10, DEF_SOMBRASEPARADA = 0x800,
                   DEF_FIJARANGULOVISUAL = 0x1000, DEF_CICLICA = 0x4000, DEF_APAGASOMBRA = 0x8000,
                   DEF_ALIASTOTAL = 0x80000, DEF_ORDENACION_PREFERENTE = 0x100000,
                   DEF_AVANZARCONENGANCHE = 0x100, DEF_GENERAR_MASCARA = 0x2000000;

// The part of an animation definition that the animators read; the definition reader fills it.
class CDatosDefinicion {
public:
    virtual ~CDatosDefinicion() = default;

    struct Marca {
        char nombre[32];
        int32_t frame;
    };
    struct Paso {
        int32_t frame;
        float volumen;
        uint8_t corriendo;
        int32_t pie;
    };
    struct Transicion {
        int32_t destino, ticks;
        uint8_t sincronizada;
    };
    struct PorTick {
        uint32_t enciende[2], apaga[2];
        int32_t tick;
    };

    int32_t animacionABI = -1; // index in the figure's resource, -1 none
    int32_t numFrames = 1;
    float empieza = -1.0f;
    uint32_t flags = DEF_GENERAR_MASCARA;
    int32_t encadenaCon = -1; // ABI index of the follow-on animation
    int32_t geometria = -1;
    int32_t aspecto = 0;
    uint32_t enciende[2] = {}, apaga[2] = {};
    float posRelGen[3] = {}; // angle (binary, as float bits of a word), distance, height
    uint32_t angGen = 0;
    float pasoAvance = 0.0f;
    uint8_t ponFinalTrasHerido = 0;
    float org[3] = {};
    int32_t frameInicial = 0, frameFinal = 0;
    int32_t ticksATodas = -1, ticksDeTodas = -1;
    uint8_t deNinguno = 0;
    std::vector<Transicion> transiciones;
    std::vector<Marca> marcas;
    std::vector<Paso> pasos;
    std::vector<PorTick> porTick;
};

// The shared 3D resource of a figure (an ABI file in the animation cache).
class IRecursoFigura {
public:
    virtual ~IRecursoFigura() = default;
    virtual int32_t FindNodo(const char* nombre) const = 0;
    virtual int32_t FindGeometria(const char* nombre) const = 0;
    virtual int32_t FindMaterial(const char* nombre) const = 0;
    virtual int32_t GetNumMateriales() const = 0;
    virtual int32_t GetNumNodos() const = 0;
    virtual int32_t FindAnimacion(const char* nombre) const = 0;
    virtual int32_t GetNumAnimaciones() const = 0;
    virtual const char* GetNombreAnimacion(int32_t indice) const = 0;
    virtual int32_t GetNumFramesAnimacion(int32_t indice) const = 0;
    // The rest position of a node in model space; false for a node the resource lacks.
    virtual bool GetReposoNodo(int32_t /*nodo*/, float* /*xyz*/) const { return false; }
    // These change the shared resource, so they hold for every instance of it.
    virtual void SetCiclica(int32_t indice) = 0;
    virtual void SetEncadenada(int32_t indice, int32_t siguiente) = 0;
};

// What plays beside an instance's main channel: a cross-fade from the outgoing animation (modo 1) or a
// fixed mix of two (modo 2), as far as a saved game must hold it to go on alike.
struct CMezclaModelo {
    uint32_t modo = 0;
    int32_t animacion = -1; // the second channel's animation, frame and direction flags
    float frame = 0.0f;
    uint32_t flags = 0;
    int32_t longitud = 0; // the cross-fade's length and the ticks it has run
    uint32_t cuenta = 0;
    float peso = 0.0f;      // the weight shown now
    float pesoMezcla = 0.0f; // a fixed mix's weight
    uint8_t salienteCorre = 0, mantieneFase = 0;
};

// One animated instance of a resource: a main channel (and a second one while a cross-fade runs), the
// shown-mesh words, the shadow source, and the part state a model graphic object draws.
class IInstanciaModelo {
public:
    virtual ~IInstanciaModelo() = default;
    virtual IRecursoFigura* GetRecurso() const = 0;
    // Puts the main channel on an ABI animation at a frame (backwards when atras); false for an index
    // the resource lacks.
    virtual bool SetAnimacion(int32_t abi, float frame, bool atras) = 0;
    // Cross-fade from the current animation to a new one over ticks.
    virtual bool SetMezcla(int32_t abi, float frame, bool atras, int32_t ticks, bool sincronizada) = 0;
    virtual void Avanza(float velocidad) = 0;
    virtual int32_t GetAnimacion() const = 0;
    virtual float GetFrame() const = 0;
    virtual void SetFrame(float frame) = 0;
    virtual bool IsAtras() const = 0;
    // The second channel's state; a model without one has none to give or take. Taking it back
    // fails on a state the resource cannot play.
    virtual void GetEstadoMezcla(CMezclaModelo* mezcla) const { *mezcla = CMezclaModelo{}; }
    virtual bool PonEstadoMezcla(const CMezclaModelo& /*mezcla*/) { return true; }
    virtual void SetMascara(const uint32_t palabras[2]) = 0;
    // The ground shadow: -1 none; simplificada casts only the model's flat shadow node.
    virtual void SetSombra(int32_t fuente, bool simplificada) = 0;
    // Its colour, direction (binary angle) and length factor.
    virtual void SetEstiloSombra(const uint8_t /*color*/[3], uint32_t /*direccion*/, float /*elongacion*/) {}
    virtual void SetGeometria(int32_t geometria) = 0;
    virtual void SetTraduccion(const int32_t* fila) = 0;
    virtual void SetEscala(float escala) = 0;
    // A node's offset from the unit in model axes, in the current animation at the current frame; false
    // for a node the model lacks.
    virtual bool GetPosNodo(int32_t /*nodo*/, float* /*pos*/) { return false; }
    // What a model graphic object draws.
    virtual CMallaGrafica* GetMalla() = 0;
    virtual CEstadoParteModelo* GetParte() = 0;
};

class IFuenteModelos {
public:
    virtual ~IFuenteModelos() = default;
    // The shared resource of a model file, loaded on the first request; null when it cannot be had.
    virtual IRecursoFigura* GetRecurso(const char* nombre, bool environment) = 0;
    virtual IInstanciaModelo* CreaInstancia(IRecursoFigura* recurso) = 0;
    // The definition of one animation node of a figure (owned by the source until it is cleared); null
    // when the node cannot be read.
    virtual const CDatosDefinicion* CreaDefinicion(CDescripcionFigura* figura, CNodoEtiqueta* nodo,
                                                   const char* macro, bool sinErrores) = 0;
    // Forgets every definition (at every mission start).
    virtual void ClearDefiniciones() = 0;
};

// The source the figures use; null until the model side installs one.
IFuenteModelos* GetFuenteModelos();
void SetFuenteModelos(IFuenteModelos* fuente);
