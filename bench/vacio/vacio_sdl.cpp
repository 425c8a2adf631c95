// The reference for the start-up benchmark: a program that does nothing but links the host layer's
// library, so starting it costs what loading that library and everything behind it costs.
#include <SDL.h>

int main() {
    SDL_version v;
    SDL_GetVersion(&v); // one call, so that no linker drops the library as unused
    return v.major == 0;
}
