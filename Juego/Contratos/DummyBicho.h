// What the unit services need of a unit's second body and of its window: the dummy that shows a
// unit in a neighbouring scenario, the world's list of shown dummies, and the standing place
// recorded in the unit's window.
#pragma once

#include "Juego/Contratos/Lugar.h"

#include <cstdint>

class CBicho;
class CSector;
class CFlujoGrabacion;

// The start of the kind data of the objects a unit leans through (windows, passages): whether it
// is set, and where and facing what the unit's dummy stands there.
struct CLugarDummy {
    uint8_t valido = 0;
    CLugar lugar;
    uint32_t angulo = 0;
};

// What an opening gives a body leaning out of it beyond its place: whether it leans with its light box
// (the opening's frame: two lower corners and a height), and the opening's flag byte, whose 0x40 keeps
// every leaning body undrawn.
struct CLuzVentana {
    static constexpr uint32_t NO_DIBUJA_DUMMYS = 0x40;
    uint8_t asomado = 0;
    float esquina1[3] = {}, esquina2[3] = {};
    float altura = 0.0f;
    uint32_t flags = 0;
};

class Animador;
class CAnimador2d;
class CForma;
class CNodoEtiqueta;
class CVolumenEspecial;

// A unit's second body: its own animator (or sprite animator), collision volume and selection shape,
// placed apart from the unit; the flags say where it is filed and whether it is shown. The world
// files it in its dummy lists, steps it, saves it and deletes it.
class CDummy {
public:
    // The flag word. The world's lists and masks name some bits after their use: FL_DUMMY_ACTIVO is
    // "in the world" (bit 0), FL_DUMMY_INSERTANDO_MUNDO "registered" (bit 1), FL_DUMMY_VISIBLE the
    // bit the per-scenario masks test (bit 3) and FL_DUMMY_SELECCIONABLE "shown" (bit 5).
    static constexpr uint32_t FL_DUMMY_ACTIVO = 0x1, FL_DUMMY_INSERTANDO_MUNDO = 0x2, FL_DUMMY_PINTABLE = 0x4,
                              FL_DUMMY_VISIBLE = 0x8, FL_DUMMY_ILUMINADO = 0x10,
                              FL_DUMMY_SELECCIONABLE = 0x20, FL_DUMMY_ASOMADO_CON_BIAS = 0x40;
    static constexpr uint32_t FL_DUMMY_EN_MUNDO = FL_DUMMY_ACTIVO,
                              FL_DUMMY_REGISTRADO = FL_DUMMY_INSERTANDO_MUNDO,
                              FL_DUMMY_MOSTRADO = FL_DUMMY_SELECCIONABLE;
    // Selection shape kinds.
    static constexpr int32_t SELECCION_NINGUNA = 0, SELECCION_MAMPARA = 1, SELECCION_CILINDRO = 2;

    CDummy() = default;
    CDummy(const CDummy&) = delete;
    CDummy& operator=(const CDummy&) = delete;
    ~CDummy() { Free(); }

    // Reads the body of a unit description's DUMMY node for the owner: its ANIMADOR (a missing key
    // is no error) and its VOLCOLISION. 0 on success; 1 without owner or when a part present fails,
    // and the body is then not initialised.
    int32_t Load(CBicho* owner, CNodoEtiqueta* nodo);
    int32_t SetAnimador(CNodoEtiqueta* nodo);
    int32_t LoadVolumenColision(CNodoEtiqueta* nodo);
    // Deletes the selection shape, the animators and the collision volume.
    void Free();

    // Ends its flashing highlight.
    void ApagaFlasheo();
    // Plays an animation on the second body (speed -1: the animation's own).
    void PlayAnimacion(int32_t anim, float velocidad);
    void StopAnimacion();
    int32_t GetNumFrames(int32_t anim) const;
    bool TieneAnimador() const { return animador || animador2d; }
    void OcultaMalla(const char* malla);
    void MuestraMalla(const char* malla);
    // Its animator takes the figure of that animation set (with an aspect name or its own look).
    void SetAnimaciones(const char* fichero, const char* aspecto);

    // Takes the place and facing; the angle offset and the lean-with-bias flag are cleared.
    void SetLugar(const CLugar& lugar, uint32_t nuevoAngulo);
    // Leans out at a window or passage: placed at its record, shown unless the record has no place or
    // the opening draws no leaning bodies, selected through a panel across the opening, and lit by the
    // opening's light box when it leans with one.
    void SetEnVentana(const CLugarDummy& registro, const float* esquina1, const float* esquina2,
                      const CLuzVentana* luz = nullptr);
    // Stands at a place as an upright body: shown, FL_DUMMY_VISIBLE set, selected through a cylinder
    // of its collision volume's size.
    void SetLugarCilindro(const CLugar& lugar, uint32_t nuevoAngulo);
    // Replaces the selection shape by a panel (1), a cylinder (2) or nothing, and records the kind.
    void SetSeleccionPorTipo(int32_t tipo);
    // Visible request 0 or 1, then the shown state follows.
    void Oculta();
    void Muestra();
    // Shown = the request and (no owner, or the owner is active); the animator and FL_DUMMY_PINTABLE
    // follow.
    void UpdateVisible();
    // The world's step: its lighting, the pose at its place, then the shown state.
    void Update();
    // The lighting step alone: FL_DUMMY_ILUMINADO says the body stands in a lighting region, and this
    // world's maps hold none.
    void UpdateLuz();
    // The drawable's lean word: 1 while the body leans out with its light box.
    int32_t GetPalabraAsomado() const;
    // Each drawn frame: the graphics placed at the body's place.
    void UpdatePoseGrafica();
    // After a saved game was read: the animator finds its coupled unit again.
    void Restaura();
    // The scenario the body stands in (its animator's, else its sprite animator's), -1 without one.
    int32_t GetEscenario() const;
    bool HasFlag(uint32_t f) const { return (flags & f) != 0; }
    // The names of the set flags, each followed by a newline, in bit order; the length written.
    int32_t GetFlagsTexto(char* buffer, int32_t tam) const;
    // The body's own saved part: its animator's class name and record, its sprite animator's presence
    // word and record, and its collision volume's class name and record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    CBicho* bicho = nullptr;
    CVolumenEspecial* seleccion = nullptr;
    Animador* animador = nullptr;
    CAnimador2d* animador2d = nullptr;
    CForma* volumen = nullptr;
    float pos[3] = {};
    CSector* sector = nullptr;
    uint32_t giro = 0; // turn offset; the drawn facing is giro + angulo
    uint32_t angulo = 0;
    int32_t tipoSeleccion = SELECCION_NINGUNA;
    uint32_t flags = 0;
    int32_t palabras[2] = {};
    uint8_t peticionVisible = 0;
    uint8_t inicializado = 0;
    uint8_t activo = 0; // enabled: only an enabled body is filed by the world
    uint8_t flasheo = 0;
    int32_t animacion = -1;
};


// The unit's dummy, null when it has none.
CDummy* GetDummyBicho(const CBicho* bicho);
// Gives the unit a dummy it does not own (null takes it away).
void SetDummyBicho(const CBicho* bicho, CDummy* dummy);

// The unit's dummy-shown flag (bit 9 of its control flags).
bool IsDummyMostrado(const CBicho* bicho);
void SetDummyMostrado(CBicho* bicho, bool mostrado);

// Files a unit's second body in the running world's dummy list, which owns it from then on; 0 when
// taken (1 without a running world).
int32_t RegistraDummyEnMundo(CDummy* dummy);
// Takes the unit's second body out of the running world's lists and deletes it.
void OlvidaDummyDeBicho(CBicho* bicho);

// Stands a filed body in the running world (its in-world bit and the shown list) or takes it out; 0
// when done, 1 without a running world, for a body not filed, already in (or not in) the world.
int32_t MeteDummyEnMundo(CDummy* dummy);
int32_t SacaDummyDelMundo(CDummy* dummy);

// The world's list of shown dummies.
void AddDummyAlMundo(CDummy* dummy);
void RemoveDummyDelMundo(CDummy* dummy);
bool IsDummyEnMundo(const CDummy* dummy);

// The standing place recorded in the unit's window; false when the unit stands at no window.
bool GetPosVentanaBicho(const CBicho* bicho, CLugar* lugar);
// Records (or, with null, forgets) the standing place of the unit's window.
void SetPosVentanaBicho(const CBicho* bicho, const CLugar* lugar);
