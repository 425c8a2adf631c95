// The angles a data reader takes.
#include "utils/Etiquetas/GradosDato.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>

// Reads an angle from a node, refuses what is out of range, and can turn it into a 32-bit fraction
// of a turn.
bool LeeGradosDato(const CNodoEtiqueta* nodo, const char* clave, const char* lector, double* grados,
                   double defecto) {
    const double g = nodo ? double(nodo->GetFloat(clave, float(defecto))) : defecto;
    if (!IsGradosDato(g)) {
        plat::Traza("%s: %s %g no es un angulo", lector, clave, g);
        return false;
    }
    *grados = g;
    return true;
}

uint32_t GradosDatoAVuelta(double grados) {
    if (!IsGradosDato(grados)) return 0;
    // fmod keeps the sign and the unsigned cast wraps it: 90 gives 0x40000000, -90 gives
    // 0xC0000000. 270 gives 3221225472, too big for a signed 32-bit step.
    return uint32_t(int64_t(std::fmod(grados, 360.0) * 2147483648.0 / 180.0));
}

bool LeeAnguloDato(const CNodoEtiqueta* nodo, const char* clave, const char* lector, uint32_t* angulo,
                   double defecto) {
    double g = 0.0;
    if (!LeeGradosDato(nodo, clave, lector, &g, defecto)) return false;
    *angulo = GradosDatoAVuelta(g);
    return true;
}
