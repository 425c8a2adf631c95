// The host layer's library, opened on the first window, sound device or joystick rather than at start-up:
// a headless run never maps it nor the display, sound and bus libraries it pulls in.
#pragma once

#include <SDL.h>

namespace plat {

// Every entry point the platform layer calls.
#define ZELMAR_FUNCIONES_SDL(X)                                                                              \
    X(SDL_GetError)                                                                                          \
    X(SDL_InitSubSystem)                                                                                     \
    X(SDL_QuitSubSystem)                                                                                     \
    X(SDL_free)                                                                                              \
    X(SDL_PollEvent)                                                                                         \
    X(SDL_PushEvent)                                                                                         \
    X(SDL_StartTextInput)                                                                                    \
    X(SDL_CreateWindow)                                                                                      \
    X(SDL_DestroyWindow)                                                                                     \
    X(SDL_GetWindowID)                                                                                       \
    X(SDL_GetWindowFlags)                                                                                    \
    X(SDL_GetWindowPosition)                                                                                 \
    X(SDL_SetWindowPosition)                                                                                 \
    X(SDL_GetWindowSize)                                                                                     \
    X(SDL_SetWindowSize)                                                                                     \
    X(SDL_ShowWindow)                                                                                        \
    X(SDL_HideWindow)                                                                                        \
    X(SDL_MinimizeWindow)                                                                                    \
    X(SDL_RaiseWindow)                                                                                       \
    X(SDL_SetWindowBordered)                                                                                 \
    X(SDL_SetWindowFullscreen)                                                                               \
    X(SDL_GetDisplayUsableBounds)                                                                            \
    X(SDL_GetDesktopDisplayMode)                                                                             \
    X(SDL_ShowMessageBox)                                                                                    \
    X(SDL_CreateRenderer)                                                                                    \
    X(SDL_GetRenderer)                                                                                       \
    X(SDL_DestroyRenderer)                                                                                   \
    X(SDL_CreateTexture)                                                                                     \
    X(SDL_DestroyTexture)                                                                                    \
    X(SDL_UpdateTexture)                                                                                     \
    X(SDL_RenderSetLogicalSize)                                                                              \
    X(SDL_RenderGetLogicalSize)                                                                              \
    X(SDL_RenderClear)                                                                                       \
    X(SDL_RenderCopy)                                                                                        \
    X(SDL_RenderPresent)                                                                                     \
    X(SDL_ShowCursor)                                                                                        \
    X(SDL_WarpMouseInWindow)                                                                                 \
    X(SDL_CaptureMouse)                                                                                      \
    X(SDL_SetRelativeMouseMode)                                                                              \
    X(SDL_SetWindowGrab)                                                                                     \
    X(SDL_GetClipboardText)                                                                                  \
    X(SDL_SetClipboardText)                                                                                  \
    X(SDL_GL_SetAttribute)                                                                                   \
    X(SDL_GL_CreateContext)                                                                                  \
    X(SDL_GL_DeleteContext)                                                                                  \
    X(SDL_GL_MakeCurrent)                                                                                    \
    X(SDL_GL_GetCurrentContext)                                                                              \
    X(SDL_GL_GetProcAddress)                                                                                 \
    X(SDL_GL_GetDrawableSize)                                                                                \
    X(SDL_GL_SetSwapInterval)                                                                                \
    X(SDL_GL_SwapWindow)                                                                                     \
    X(SDL_OpenAudioDevice)                                                                                   \
    X(SDL_PauseAudioDevice)                                                                                  \
    X(SDL_CloseAudioDevice)                                                                                  \
    X(SDL_NumJoysticks)                                                                                      \
    X(SDL_JoystickNameForIndex)                                                                              \
    X(SDL_JoystickGetDeviceVendor)                                                                           \
    X(SDL_JoystickGetDeviceProduct)                                                                          \
    X(SDL_IsGameController)                                                                                  \
    X(SDL_JoystickOpen)                                                                                      \
    X(SDL_JoystickClose)                                                                                     \
    X(SDL_JoystickUpdate)                                                                                    \
    X(SDL_JoystickGetAttached)                                                                               \
    X(SDL_JoystickNumAxes)                                                                                   \
    X(SDL_JoystickNumHats)                                                                                   \
    X(SDL_JoystickNumButtons)                                                                                \
    X(SDL_JoystickGetAxis)                                                                                   \
    X(SDL_JoystickGetHat)                                                                                    \
    X(SDL_JoystickGetButton)                                                                                 \
    X(SDL_GameControllerOpen)                                                                                \
    X(SDL_GameControllerClose)                                                                               \
    X(SDL_GameControllerGetJoystick)                                                                         \
    X(SDL_GameControllerGetAxis)                                                                             \
    X(SDL_GameControllerGetButton)

// One function pointer per entry of ZELMAR_FUNCIONES_SDL, each member named exactly like its SDL
// function, so a call reads Sdl().SDL_PollEvent(&e). The same list drives the look-ups in
// CargaFuncionesSDL, so adding an entry there creates both the member and its search, and neither
// can be forgotten. The price is that every entry is mandatory: a library without the new function
// no longer loads at all. A default-made table is all null, which is what the loader assigns to
// wipe a partly filled one.
struct CFuncionesSDL {
// SDL_free, for example, becomes "decltype(&::SDL_free) SDL_free = nullptr;". The type is taken
// from the SDL header, so arguments are checked as in a direct call and a changed signature is
// picked up on the next build. The leading :: names the global function and not the member being
// declared with the same name. Inside decltype the function is never evaluated, so the address
// creates no link-time reference to the library, which is what lets the program start without it.
#define ZELMAR_CAMPO_SDL(nombre) decltype(&::nombre) nombre = nullptr;
    // Takes no semicolon of its own, since each expansion ends with one. Members follow the order
    // of the list, so changing the list changes the struct's layout and everything that uses the
    // table must be rebuilt together.
    ZELMAR_FUNCIONES_SDL(ZELMAR_CAMPO_SDL)
#undef ZELMAR_CAMPO_SDL
};

// The library's file name for the major version these headers declare.
extern const char* const kBibliotecaSDL;

// Opens the library of that name and fills `f`; false, with the library and the first missing entry
// point on the trace channel and nothing kept open, when either is missing.
bool CargaFuncionesSDL(const char* nombre, CFuncionesSDL& f);

// The installed library, opened once, on the first call (from any thread). Null when it cannot be.
const CFuncionesSDL* GetFuncionesSDL();

// The table for code that runs only once a window, sound device or joystick service stands, which
// means the library is open.
const CFuncionesSDL& Sdl();

} // namespace plat
