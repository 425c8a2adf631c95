// The game controller's trace on the developer's device page: the device, then what it reads now.
#include "Main/Entrada/CJoystick.h"

#include "Depuracion/Paginas/PaginasDebug.h"
#include "Sonido/CLienzoDebug.h"

#include <string>

void CJoystick::PrintTrazas(CLienzoDebug* lienzo) {
    if (!lienzo) return;
    const uint32_t blanco = ColorDebug(255, 255, 255);
    PrintfColores(lienzo, 0, 0, blanco, "Trazas Joystick activadas. Joystick: \t099%s",
                  HasJoystick() ? GetNombreTipo(m_tipo) : "NINGUNO");
    if (!HasJoystick()) return;
    plat::EstadoJoystick e;
    if (ReadJoystick(&e) != 0) {
        lienzo->Texto(0, 16, ColorDebug(255, 0, 0), "Error al leer Joystick. Mirar el glog");
        return;
    }
    // A centred hat reads as -1, as the device gives it.
    lienzo->Printf(0, 16, blanco, "POV: %d %d %d %d", int(e.hats[0]), int(e.hats[1]), int(e.hats[2]),
                   int(e.hats[3]));
    lienzo->Printf(0, 32, blanco, "Sliders: %d %d", int(e.sliders[0]), int(e.sliders[1]));
    lienzo->Printf(0, 48, blanco, "Ejes: X %d Y %d Z %d Rx %d Ry %d Rz %d", int(e.lX), int(e.lY), int(e.lZ),
                   int(e.lRx), int(e.lRy), int(e.lRz));
    std::string botones = "Botones:";
    for (int i = 0; i < 32; ++i)
        if (e.botones[i] != 0) botones += " " + std::to_string(i);
    lienzo->Texto(0, 64, blanco, botones.c_str());
}
