// Joysticks and game pads over SDL2's joystick and game-controller services. A device SDL knows as a
// game controller, opened as one, reports in the layout of a twin-stick pad (raw buttons 0-3 the face buttons
// from the top one clockwise, 4-7 triggers and shoulders, 8-11 back, start and the stick clicks, 12-15 the
// pad of directions up, right, down, left; left stick lX/lY, right stick lRz/lZ); any other joystick reports
// its axes, hats and buttons in the host's order.
#include "Plataforma/Joystick.h"

#include "Plataforma/BibliotecaSDL.h"
#include "Plataforma/Entorno.h"

#include "Plataforma/Traza.h"

namespace plat {

namespace {

// Reads game devices through SDL and turns them into EstadoJoystick. GetFuenteJoysticks picks the
// source: the one held in g_fuente if set, else the null one under null video, else SDL. The SDL
// source starts its service on first use, and its Abre hands out a CJoystickSDL whose Lee polls
// the device and fills the state in one of two layouts, depending on whether a controller handle
// was opened. The source is chosen anew on each call, while a device already open keeps reading
// from where it was opened.
IFuenteJoysticks* g_fuente = nullptr;

// A stick at rest, 0, lands on 32768, which is EJE_CENTRO.
int32_t EjeSDL(int16_t v) {
    return int32_t(v) + 32768; // -32768..32767 -> 0..65535
}

class CJoystickSDL : public IJoystick {
public:
    CJoystickSDL(SDL_Joystick* j, SDL_GameController* c, InfoJoystick info)
        : m_joystick(j), m_mando(c), m_info(std::move(info)) {}
    // With a controller, m_joystick is borrowed from it and goes away with it, so closing both
    // would release the device twice.
    ~CJoystickSDL() override {
        if (m_mando)
            Sdl().SDL_GameControllerClose(m_mando);
        else if (m_joystick)
            Sdl().SDL_JoystickClose(m_joystick);
    }
    const InfoJoystick& GetInfo() const override { return m_info; }

    bool Lee(EstadoJoystick& e) override {
        // Reset first, so axes, hats and buttons the device lacks read as centred or released, and
        // a failed read leaves a neutral state instead of the last one.
        e = EstadoJoystick{};
        // Refreshes SDL's view of the devices before the attached check and the reads, so polling
        // here does not depend on the event loop.
        Sdl().SDL_JoystickUpdate();
        if (!m_joystick || !Sdl().SDL_JoystickGetAttached(m_joystick)) return false;
        if (m_mando) {
            LeeMando(e);
            return true;
        }
        // Host axes fill these in order: a device with two axes sets lX and lY and leaves the
        // other six centred. Extra axes beyond eight are ignored.
        int32_t* ejes[8] = {&e.lX, &e.lY, &e.lZ, &e.lRx, &e.lRy, &e.lRz, &e.sliders[0], &e.sliders[1]};
        const int numEjes = Sdl().SDL_JoystickNumAxes(m_joystick);
        for (int i = 0; i < 8 && i < numEjes; i++)
            *ejes[i] = EjeSDL(Sdl().SDL_JoystickGetAxis(m_joystick, i));
        const int numHats = Sdl().SDL_JoystickNumHats(m_joystick);
        for (int i = 0; i < 4 && i < numHats; i++)
            e.hats[i] = HatDeMascara(Sdl().SDL_JoystickGetHat(m_joystick, i));
        const int numBotones = Sdl().SDL_JoystickNumButtons(m_joystick);
        for (int i = 0; i < 32 && i < numBotones; i++)
            e.botones[i] = Sdl().SDL_JoystickGetButton(m_joystick, i) ? 0x80 : 0;
        return true;
    }

private:
    void LeeMando(EstadoJoystick& e) {
        auto eje = [&](SDL_GameControllerAxis a) {
            return EjeSDL(Sdl().SDL_GameControllerGetAxis(m_mando, a));
        };
        e.lX = eje(SDL_CONTROLLER_AXIS_LEFTX);
        e.lY = eje(SDL_CONTROLLER_AXIS_LEFTY);
        // The right stick goes to lRz and lZ, so lRx, lRy and the sliders keep the centre that Lee
        // gave them.
        e.lRz = eje(SDL_CONTROLLER_AXIS_RIGHTX);
        e.lZ = eje(SDL_CONTROLLER_AXIS_RIGHTY);
        static const SDL_GameControllerButton kBotones[16] = {SDL_CONTROLLER_BUTTON_Y,
                                                              SDL_CONTROLLER_BUTTON_B,
                                                              SDL_CONTROLLER_BUTTON_A,
                                                              SDL_CONTROLLER_BUTTON_X,
                                                              SDL_CONTROLLER_BUTTON_INVALID,
                                                              SDL_CONTROLLER_BUTTON_INVALID,
                                                              SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                              SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                              SDL_CONTROLLER_BUTTON_BACK,
                                                              SDL_CONTROLLER_BUTTON_START,
                                                              SDL_CONTROLLER_BUTTON_LEFTSTICK,
                                                              SDL_CONTROLLER_BUTTON_RIGHTSTICK,
                                                              SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                              SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                                              SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                              SDL_CONTROLLER_BUTTON_DPAD_LEFT};
        // Entries 4 and 5 are INVALID because SDL reports triggers as axes; they are skipped here
        // and filled below.
        for (int i = 0; i < 16; i++)
            if (kBotones[i] != SDL_CONTROLLER_BUTTON_INVALID)
                e.botones[i] = Sdl().SDL_GameControllerGetButton(m_mando, kBotones[i]) ? 0x80 : 0;
        // The triggers are half-way axes on the host: pressed past the middle.
        e.botones[4] =
            Sdl().SDL_GameControllerGetAxis(m_mando, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16384 ? 0x80 : 0;
        // The comparison is strict: 16384 still reads as released, 16385 as 0x80.
        e.botones[5] =
            Sdl().SDL_GameControllerGetAxis(m_mando, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16384 ? 0x80 : 0;
    }

    SDL_Joystick* m_joystick;
    SDL_GameController* m_mando;
    InfoJoystick m_info;
};

class CFuenteSDL : public IFuenteJoysticks {
public:
    int GetNum() override { return Inicia() ? Sdl().SDL_NumJoysticks() : 0; }
    InfoJoystick GetInfo(int i) override {
        InfoJoystick info;
        // An index out of range, or no service, gives the default info: zero ids, no pad, empty
        // name.
        if (!Inicia() || i < 0 || i >= Sdl().SDL_NumJoysticks()) return info;
        info.vendedor = Sdl().SDL_JoystickGetDeviceVendor(i);
        info.producto = Sdl().SDL_JoystickGetDeviceProduct(i);
        info.mando = Sdl().SDL_IsGameController(i) == SDL_TRUE;
        // SDL may return null for a device without a name, and a std::string must not be built
        // from null.
        const char* nombre = Sdl().SDL_JoystickNameForIndex(i);
        info.nombre = nombre ? nombre : "";
        return info;
    }
    IJoystick* Abre(int i, bool comoMando) override {
        if (!Inicia() || i < 0 || i >= Sdl().SDL_NumJoysticks()) return nullptr;
        InfoJoystick info = GetInfo(i);
        // Narrowed to what the caller asked for: a known pad opened with comoMando false takes the
        // plain joystick path and reports mando false.
        info.mando = info.mando && comoMando;
        SDL_GameController* mando = info.mando ? Sdl().SDL_GameControllerOpen(i) : nullptr;
        SDL_Joystick* j = mando ? Sdl().SDL_GameControllerGetJoystick(mando) : Sdl().SDL_JoystickOpen(i);
        if (!j) {
            Traza("joystick: cannot open device %d (%s)", i, Sdl().SDL_GetError());
            return nullptr;
        }
        return new CJoystickSDL(j, mando, std::move(info));
    }

private:
    // Started once; a host without the service simply has no joysticks.
    bool Inicia() {
        // Marked as tried before the attempt, so a failure is remembered: later calls return false
        // at once, without retrying or tracing again. The library is checked before the first call
        // through Sdl(), and GetNum, GetInfo and Abre all pass through here before using SDL.
        if (!m_probado) {
            m_probado = true;
            if (!GetFuncionesSDL()) {
                Traza("joystick: no joystick service (cannot load %s)", kBibliotecaSDL);
                return false;
            }
            m_iniciado = Sdl().SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
            if (!m_iniciado) Traza("joystick: no joystick service (%s)", Sdl().SDL_GetError());
        }
        return m_iniciado;
    }
    bool m_probado = false;
    bool m_iniciado = false;
};

// Reports no devices and never touches SDL, so the joystick service is not started through it.
class CFuenteNula : public IFuenteJoysticks {
public:
    int GetNum() override { return 0; }
    InfoJoystick GetInfo(int) override { return {}; }
    IJoystick* Abre(int, bool) override { return nullptr; }
};

} // namespace

// Angles run clockwise from up. A diagonal is the two bits together: up 1 plus right 2 is mask 3,
// which gives 4500. Mask 0 and combinations with opposite directions, such as up and down (5),
// fall to HAT_CENTRADO.
uint32_t HatDeMascara(uint8_t m) {
    switch (m) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return HAT_CENTRADO;
    }
}

IFuenteJoysticks* GetFuenteJoysticks() {
    static CFuenteSDL sdl;
    static CFuenteNula nula;
    // Comes before the null-video test, so an installed source is used in a headless run too.
    if (g_fuente) return g_fuente;
    // A headless run reads no host device: its input is only what is injected, run after run.
    return IsVideoNulo() ? static_cast<IFuenteJoysticks*>(&nula) : &sdl;
}

// Keeps the bare pointer without taking ownership, so the source must outlive its time installed
// here.
void SetFuenteJoysticks(IFuenteJoysticks* fuente) {
    g_fuente = fuente;
}

} // namespace plat
