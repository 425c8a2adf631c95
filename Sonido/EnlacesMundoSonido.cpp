// Default hooks of the world sounds.
#include "Sonido/EnlacesMundoSonido.h"

namespace {

bool ProyectaDirecto(const CCamaraOyente&, const float punto[3], float salida[2]) {
    salida[0] = punto[0];
    salida[1] = punto[1];
    return true;
}
int32_t SinAnfitrion(int32_t) {
    return -1;
}
bool No(int32_t) {
    return false;
}
bool Si() {
    return true;
}
CGestorSonidosFisicos* Ninguno() {
    return nullptr;
}
int32_t SinEscenario(const char*) {
    return -1;
}
int32_t SinVista() {
    return -1;
}

} // namespace

CEnlacesMundoSonido g_enlacesMundoSonido = {ProyectaDirecto, SinAnfitrion, No,      Si,
                                            Ninguno,         SinEscenario, SinVista};

void ResetEnlacesMundoSonido() {
    g_enlacesMundoSonido = {ProyectaDirecto, SinAnfitrion, No, Si, Ninguno, SinEscenario, SinVista};
}
