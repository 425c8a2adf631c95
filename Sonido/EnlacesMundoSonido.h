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
};

extern CEnlacesMundoSonido g_enlacesMundoSonido;
// Puts every hook back to its default.
void ResetEnlacesMundoSonido();
