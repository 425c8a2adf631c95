// The host's joysticks through SDL's virtual devices: a pad SDL knows as a game controller reads its
// own axes, hats and buttons when opened raw, and the twin-stick layout when opened as a pad.
#include "Plataforma/Joystick.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class JoystickSDL : public ::testing::Test {
protected:
    void SetUp() override {
        // The host's devices are read only with a host display; null video reads none.
        const char* video = std::getenv("ZELMAR_VIDEO");
        m_video = video ? video : "";
        unsetenv("ZELMAR_VIDEO");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = 4;
        d.nbuttons = 8;
        d.nhats = 1;
        d.vendor_id = 0x045E;
        d.product_id = 0x0028;
        // Raw buttons 0-3 the face buttons, 4-7 the pad of directions, in SDL's order of the mask.
        d.button_mask = (1u << SDL_CONTROLLER_BUTTON_A) | (1u << SDL_CONTROLLER_BUTTON_B) |
                        (1u << SDL_CONTROLLER_BUTTON_X) | (1u << SDL_CONTROLLER_BUTTON_Y) |
                        (1u << SDL_CONTROLLER_BUTTON_DPAD_UP) | (1u << SDL_CONTROLLER_BUTTON_DPAD_DOWN) |
                        (1u << SDL_CONTROLLER_BUTTON_DPAD_LEFT) | (1u << SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        d.axis_mask = (1u << SDL_CONTROLLER_AXIS_LEFTX) | (1u << SDL_CONTROLLER_AXIS_LEFTY) |
                      (1u << SDL_CONTROLLER_AXIS_RIGHTX) | (1u << SDL_CONTROLLER_AXIS_RIGHTY);
        d.name = "pad virtual";
        m_indice = SDL_JoystickAttachVirtualEx(&d);
        ASSERT_GE(m_indice, 0) << SDL_GetError();
        m_virtual = SDL_JoystickOpen(m_indice);
        ASSERT_NE(m_virtual, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (m_virtual) SDL_JoystickClose(m_virtual);
        if (m_indice >= 0) SDL_JoystickDetachVirtual(m_indice);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        if (!m_video.empty()) setenv("ZELMAR_VIDEO", m_video.c_str(), 1);
    }

    std::string m_video;

    int m_indice = -1;
    SDL_Joystick* m_virtual = nullptr;
};

TEST_F(JoystickSDL, AKnownPadReadsRawOrAsAPadAsItWasOpened) {
    plat::IFuenteJoysticks* fuente = plat::GetFuenteJoysticks();
    ASSERT_GT(fuente->GetNum(), m_indice);
    const plat::InfoJoystick info = fuente->GetInfo(m_indice);
    EXPECT_EQ(info.vendedor, 0x045E);
    EXPECT_EQ(info.producto, 0x0028);
    ASSERT_TRUE(info.mando) << "SDL knows the virtual pad as a game controller";

    // Hat up, pad-of-directions up (raw button 4), left stick fully left.
    SDL_JoystickSetVirtualHat(m_virtual, 0, SDL_HAT_UP);
    SDL_JoystickSetVirtualButton(m_virtual, 4, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(m_virtual, 0, SDL_JOYSTICK_AXIS_MIN);

    std::unique_ptr<plat::IJoystick> crudo(fuente->Abre(m_indice, false));
    ASSERT_NE(crudo, nullptr);
    EXPECT_FALSE(crudo->GetInfo().mando);
    plat::EstadoJoystick e;
    ASSERT_TRUE(crudo->Lee(e));
    EXPECT_EQ(e.hats[0], 0u) << "the hat reads in hundredths of a degree";
    EXPECT_EQ(e.botones[4], 0x80);
    EXPECT_EQ(e.lX, 0);
    crudo.reset();

    std::unique_ptr<plat::IJoystick> mando(fuente->Abre(m_indice, true));
    ASSERT_NE(mando, nullptr);
    EXPECT_TRUE(mando->GetInfo().mando);
    ASSERT_TRUE(mando->Lee(e));
    EXPECT_EQ(e.hats[0], plat::HAT_CENTRADO) << "the pad layout has no hats";
    EXPECT_EQ(e.botones[12], 0x80) << "the pad of directions' up";
    EXPECT_EQ(e.botones[4], 0);
    EXPECT_EQ(e.lX, 0);
}

} // namespace
