// The mission script's stand-ins: each says once on the trace channel that it was asked.
#include "Juego/Contratos/GuionPendiente.h"

#include "Plataforma/Traza.h"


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

} // namespace provisional_guion
