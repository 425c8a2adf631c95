// Default hooks of the world sounds.
#include "Sonido/EnlacesMundoSonido.h"

#include <cmath>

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

int32_t SinEscenarios() {
    return 0;
}
bool SinMusica(int32_t, CMusicaEscenario*) {
    return false;
}
float DistanciaOrigen(const float punto[3]) {
    return std::hypot(punto[0], punto[1]);
}

} // namespace

namespace {
constexpr CEnlacesMundoSonido kPorDefecto = {ProyectaDirecto, SinAnfitrion,   No,       Si,
                                             Ninguno,         SinEscenario,   SinVista, SinEscenarios,
                                             SinMusica,       DistanciaOrigen};
} // namespace

CEnlacesMundoSonido g_enlacesMundoSonido = kPorDefecto;

void ResetEnlacesMundoSonido() {
    g_enlacesMundoSonido = kPorDefecto;
}

void ResetEnlacesVistaSonido() {
    g_enlacesMundoSonido.GetEscenarioActivo = kPorDefecto.GetEscenarioActivo;
    g_enlacesMundoSonido.GetDistanciaCentroVista = kPorDefecto.GetDistanciaCentroVista;
    g_enlacesMundoSonido.IsVisorMundo = kPorDefecto.IsVisorMundo;
}
