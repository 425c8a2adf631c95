// The dramatic views the viewer handed down; none until it starts.
#include "Juego/Contratos/VistasDramaticas.h"

namespace {
IVistasDramaticas* s_vistas = nullptr;
} // namespace

IVistasDramaticas* GetVistasDramaticas() {
    return s_vistas;
}

void SetVistasDramaticas(IVistasDramaticas* vistas) {
    s_vistas = vistas;
}
