// The mission script's stand-ins: each says once on the trace channel that it was asked.
#include "Juego/Contratos/GuionPendiente.h"

#include "Plataforma/Traza.h"

#include <cstring>

namespace provisional_guion {

namespace {

// One line per stand-in and run, so a condition asked every tick does not flood the channel.
void Avisa(bool& avisado, const char* que) {
    if (avisado) return;
    avisado = true;
    plat::Traza("Provisional: %s no existe aun; el guion sigue sin ello", que);
}

#define ZELMAR_AVISA(que)                                                                                    \
    do {                                                                                                     \
        static bool avisado = false;                                                                         \
        Avisa(avisado, que);                                                                                 \
    } while (0)

} // namespace

bool IsBichoSeleccionado(const CBicho*, bool) {
    ZELMAR_AVISA("la seleccion del interfaz");
    return false;
}
bool IsFinRedListo() {
    return true;
}
void PideFinRed() {}
void GetValoresEstadisticas(int32_t valores[9]) {
    ZELMAR_AVISA("las estadisticas de la mision");
    std::memset(valores, 0, 9 * sizeof(int32_t));
}

} // namespace provisional_guion
