/*
 * Finds a bone by name, answering -1 without a figure.
 */
#include "Juego/Modelos/ModeloConControl.h"

#include "Juego/Figuras/CDescripcionFigura.h"

int32_t FindHuesoModelo(CDescripcionFigura* figura, const char* nombre) {
    return figura ? figura->FindHueso(nombre) : -1;
}
