// The landscape a train passes: palm trees standing on the ground beside the line drift past the wagons
// with the ground the train's background scrolls. The phase's own generator decides when one comes, on
// which side of the line and how far from it; each is passing scenery in the world's special objects,
// so it is saved with the game and goes on alike after a load.
#pragma once

#include <cstdint>

class CFaseTren;
class CMundo;

namespace paisajetren {

constexpr const char* kModelo = "PALMERA.ABI";
// One draw of the generator a tick; one in kCadaTicks brings a tree.
constexpr uint32_t kCadaTicks = 24;
// The tree's cylinder: its radius is also how far past the scenario's edge it is still drawn.
constexpr float kRadio = 60.0f, kAltura = 280.0f;
// Distance of a tree's foot from the line's middle on the screen of the first camera, in pixels.
constexpr int32_t kLadoMinimo = 300, kLadoVariable = 400;

// World velocity (units a tick) whose screen motion through the first camera is the ground's scroll at
// the phase's speed; false when the train scenario has no camera to measure it by.
bool GetVelocidadSuelo(const CFaseTren& fase, const CMundo& mundo, float velocidad[3]);

} // namespace paisajetren

// The phase's step of the landscape, once a tick after the phase's own: maybe one new palm tree at the
// upstream edge of the train scenario. Returns 1 when a tree came, else 0.
int32_t SiembraPaisajeTren(CFaseTren& fase, CMundo& mundo);
