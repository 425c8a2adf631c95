// The model source the figures use.
#include "Juego/Figuras/FuenteModelos.h"

namespace {

IFuenteModelos* g_pFuenteModelos = nullptr;

} // namespace

IFuenteModelos* GetFuenteModelos() {
    return g_pFuenteModelos;
}
void SetFuenteModelos(IFuenteModelos* fuente) {
    g_pFuenteModelos = fuente;
}
