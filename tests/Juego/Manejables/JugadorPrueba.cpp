/*
 * Attaches a newly allocated ComporUsuario to the unit and returns its GetInfo() reference.
 */
#include "JugadorPrueba.h"

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/CBicho.h"

InfoManejable& HazJugador(CBicho& bicho) {
    auto* c = new ComporUsuario;
    bicho.SetComportamiento(c);
    return c->GetInfo();
}
