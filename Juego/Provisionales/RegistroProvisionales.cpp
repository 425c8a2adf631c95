// The builders of the registered classes whose subsystems are not built yet, filled into the entries
// the registry keeps for them by name.
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Provisionales/Animadores.h"
#include "Juego/Provisionales/Modelos.h"

namespace {

// A name the registry does not hold is left alone: the registry's own check finds the entry that
// stayed without a builder.
template <class Base, class Clase>
void Registra(CEntradaFactoria<Base>* (*busca)(const char*), const char* nombre) {
    if (CEntradaFactoria<Base>* e = busca(nombre)) e->factoria = &FabricaPorDefecto<Base, Clase>;
}

} // namespace

void RegistraClasesProvisionales() {}
