// The plain answers of the world sounds' questions, and the world and view handed down.
#include "Sonido/EnlacesMundoSonido.h"

#include <cmath>

namespace {
// Keeps the world and the view that the sound code asks, as two pointers that own nothing. They
// start at default objects and go back to them when a setter gets null, so the getters can always
// return a reference.
const IMundoSonido kMundoPorDefecto;
const IVistaSonido kVistaPorDefecto;
const IMundoSonido* s_mundo = &kMundoPorDefecto;
const IVistaSonido* s_vista = &kVistaPorDefecto;
} // namespace

bool IMundoSonido::ProyectaPunto(const CCamaraOyente&, const float punto[3], float salida[2]) const {
    salida[0] = punto[0];
    salida[1] = punto[1];
    return true;
}

float IVistaSonido::GetDistanciaCentroVista(const float punto[3]) const {
    // Height is ignored: (3, 4, 9) gives 5.
    return std::hypot(punto[0], punto[1]);
}

void SetMundoSonido(const IMundoSonido* mundo) {
    s_mundo = mundo ? mundo : &kMundoPorDefecto;
}

void SetVistaSonido(const IVistaSonido* vista) {
    s_vista = vista ? vista : &kVistaPorDefecto;
}

const IMundoSonido& GetMundoSonido() {
    return *s_mundo;
}

const IVistaSonido& GetVistaSonido() {
    return *s_vista;
}
