// Joysticks and game pads: the attached devices and their raw state, in the shape the game reads
// (six axes and two sliders 0..65535, four hats in hundredths of a degree, 32 buttons). The host's
// joystick and game-controller services stand behind it; tests install a source of their own.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

constexpr uint32_t HAT_CENTRADO = 0xFFFFFFFFu;
constexpr int32_t EJE_CENTRO = 32768;

struct EstadoJoystick {
    int32_t lX = EJE_CENTRO, lY = EJE_CENTRO, lZ = EJE_CENTRO;
    int32_t lRx = EJE_CENTRO, lRy = EJE_CENTRO, lRz = EJE_CENTRO;
    int32_t sliders[2] = {EJE_CENTRO, EJE_CENTRO};
    uint32_t hats[4] = {HAT_CENTRADO, HAT_CENTRADO, HAT_CENTRADO, HAT_CENTRADO};
    uint8_t botones[32] = {};
};

struct InfoJoystick {
    uint16_t vendedor = 0;
    uint16_t producto = 0;
    // The host knows the device's layout as a game pad (two sticks, a pad of directions, four face
    // buttons, shoulders): it can then be opened in the layout of a twin-stick pad (see Joystick.cpp).
    // On an open device: whether it reads in that layout.
    bool mando = false;
    std::string nombre;
};

// One open device.
class IJoystick {
public:
    virtual ~IJoystick() = default;
    virtual const InfoJoystick& GetInfo() const = 0;
    // The state now; false when the device cannot be read (unplugged).
    virtual bool Lee(EstadoJoystick& estado) = 0;
};

// The attached devices.
class IFuenteJoysticks {
public:
    virtual ~IFuenteJoysticks() = default;
    virtual int GetNum() = 0;
    virtual InfoJoystick GetInfo(int indice) = 0;
    // Null when the device cannot be opened; the caller owns what it gets. With `comoMando` a device the
    // host knows as a game pad reads in the twin-stick layout; otherwise every device reads its own
    // axes, hats and buttons.
    virtual IJoystick* Abre(int indice, bool comoMando) = 0;
};

// The installed source, else the host's (none attached when the host has no joystick service, and none
// under null video).
IFuenteJoysticks* GetFuenteJoysticks();
// Tests install a fake; null goes back to the host's.
void SetFuenteJoysticks(IFuenteJoysticks* fuente);

// Hat direction of the host's bit mask (1 up, 2 right, 4 down, 8 left) in hundredths of a degree.
uint32_t HatDeMascara(uint8_t mascara);

} // namespace plat
