// The lighting a picture view hands its tile view each frame: the light colour and level of the scenario,
// the depth under the view's corner and the camera record's picture scale and light values.
#pragma once

#include <cstdint>

class CElementoGrafico;

// What the scenario description's camera record gives the lighting; the defaults stand for a record
// without them.
struct CLuzCamara {
    float escalaImagen = 1.0f;
    float valores[2] = {};
};

// With a camera view and a tile view: sets the tile view's lighting and, for a level above 0, marks it lit.
void SetLuzMosaicoVista(const CElementoGrafico& r, float nivelLuz, const uint8_t color[3],
                        const CLuzCamara& camara = CLuzCamara());
