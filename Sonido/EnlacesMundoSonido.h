// What the world sounds need of the world, its view and its scenarios, gathered in one place until
// those parts are connected: each hook has a plain default so the sound code runs on its own.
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

struct CEnlacesMundoSonido {
    // Projects a world point into the view's units; the default maps x, y straight through.
    bool (*ProyectaPunto)(const CCamaraOyente& camara, const float punto[3], float salida[2]);
    // The scenario whose graphic scenario hosts that of s, or -1.
    int32_t (*GetEscenarioAnfitrion)(int32_t escenario);
    // Whether s is described in 3D mode.
    bool (*IsEscenario3D)(int32_t escenario);
    // Whether the mission's world viewer exists.
    bool (*IsVisorMundo)();
    // The running world's sound manager, or null.
    CGestorSonidosFisicos* (*GetGestorSonidos)();
    // The index of the world's scenario of that name, or -1.
    int32_t (*GetNumEscenario)(const char* nombre);
    // The scenario the active world view shows, or -1 when there is no active view.
    int32_t (*GetEscenarioActivo)();
    // The number of the world's scenario descriptions.
    int32_t (*GetNumEscenarios)();
    // The music keys of scenario s's description; false when there is no such scenario.
    bool (*GetMusicaEscenario)(int32_t escenario, CMusicaEscenario* salida);
    // The distance from a world point, projected by the active view, to that view's centre in the
    // same units; negative when there is no active view. The default measures from the origin.
    float (*GetDistanciaCentroVista)(const float punto[3]);
};

extern CEnlacesMundoSonido g_enlacesMundoSonido;
// Puts every hook back to its default.
void ResetEnlacesMundoSonido();
// Puts back only the hooks of the world view: the active scenario, the distance to the view's centre
// and whether the viewer exists.
void ResetEnlacesVistaSonido();
