// The reference for a window start: a bare program that opens a window of the game's size with an OpenGL
// 3.3 core context on it, as the GPU device asks for one, clears it and shows it once, then closes
// everything. Starting it costs what the host's display and OpenGL libraries cost for a first frame.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* ventana = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                           SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_OPENGL);
    int salida = 1;
    if (ventana) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        if (SDL_GLContext contexto = SDL_GL_CreateContext(ventana)) {
            using FuncionLimpia = void (*)(unsigned);
            using FuncionColor = void (*)(float, float, float, float);
            auto limpia = reinterpret_cast<FuncionLimpia>(SDL_GL_GetProcAddress("glClear"));
            auto color = reinterpret_cast<FuncionColor>(SDL_GL_GetProcAddress("glClearColor"));
            SDL_ShowWindow(ventana);
            if (limpia && color) {
                color(0, 0, 0, 1);
                limpia(0x00004000); // the colour buffer
                SDL_GL_SwapWindow(ventana);
                salida = 0;
            }
            SDL_GL_DeleteContext(contexto);
        }
        SDL_DestroyWindow(ventana);
    }
    SDL_Quit();
    return salida;
}
