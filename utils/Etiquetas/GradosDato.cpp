// The angles a data reader takes.
#include "utils/Etiquetas/GradosDato.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

bool LeeGradosDato(const CNodoEtiqueta* nodo, const char* clave, const char* lector, double* grados) {
    const double g = nodo ? double(nodo->GetFloat(clave, 0.0f)) : 0.0;
    if (!IsGradosDato(g)) {
        plat::Traza("%s: %s %g no es un angulo", lector, clave, g);
        return false;
    }
    *grados = g;
    return true;
}
