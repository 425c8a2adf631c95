// What the world sounds need of the world and of the view that follows it, as two interfaces the game
// implements and hands down. Until it does, and after it takes them back, the plain defaults answer,
// so the sound code runs on its own.
#pragma once

#include <cstdint>

class CGestorSonidosFisicos;

// The camera of a listener's view: yaw and pitch (binary angles) and the origin. It stands where the
// view's camera transform goes, and is saved as these five words.
struct CCamaraOyente {
    uint32_t yaw = 0;
    uint32_t pitch = 0;
    float origen[3] = {};
};

// What a scenario description says of its music: the music name ("MUSICA", empty for the mission's
// default), its position ("POS_MUSICA", which makes the music positional) and whether it follows
// the effects volume ("MUSICA_USA_VOLUMEN_FXS").
struct CMusicaEscenario {
    char musica[32] = {};
    bool posicional = false;
    float posicion[2] = {};
    bool usaVolumenEfectos = false;
};

// The world: its scenarios, their music and its sound manager.
class IMundoSonido {
public:
    virtual ~IMundoSonido() = default;
    // Projects a world point into the view's units; the default maps x, y straight through.
    virtual bool ProyectaPunto(const CCamaraOyente& camara, const float punto[3], float salida[2]) const;
    // The scenario whose graphic scenario hosts that of s, or -1.
    virtual int32_t GetEscenarioAnfitrion(int32_t) const { return -1; }
    // Whether s is described in 3D mode.
    virtual bool IsEscenario3D(int32_t) const { return false; }
    // The running world's sound manager, or null.
    virtual CGestorSonidosFisicos* GetGestorSonidos() const { return nullptr; }
    // The world's ticks so far: the clock the sounds' start rule keeps, saved with the world and the
    // same on every machine. Without a world no time passes.
    virtual int32_t GetTickMundo() const { return 0; }
    // The index of the world's scenario of that name, or -1.
    virtual int32_t GetNumEscenario(const char*) const { return -1; }
    // The number of the world's scenario descriptions.
    virtual int32_t GetNumEscenarios() const { return 0; }
    // The music keys of scenario s's description; false when there is no such scenario.
    virtual bool GetMusicaEscenario(int32_t, CMusicaEscenario*) const { return false; }
};

// The view the world's sounds and music follow.
class IVistaSonido {
public:
    virtual ~IVistaSonido() = default;
    // Whether the mission's world viewer exists.
    virtual bool IsVisorMundo() const { return true; }
    // The scenario the active world view shows, or -1 when there is no active view.
    virtual int32_t GetEscenarioActivo() const { return -1; }
    // The distance from a world point, projected by the active view, to that view's centre in the
    // same units; negative when there is no active view. The default measures from the origin.
    virtual float GetDistanciaCentroVista(const float punto[3]) const;
};

// The world and the view the sounds ask. The part of the game that owns each hands it down and takes it
// back (null) before it goes.
void SetMundoSonido(const IMundoSonido* mundo);
void SetVistaSonido(const IVistaSonido* vista);
const IMundoSonido& GetMundoSonido();
const IVistaSonido& GetVistaSonido();
