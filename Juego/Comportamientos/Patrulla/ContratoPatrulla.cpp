// Finding the patrol side of a member's behaviour.
#include "Juego/Comportamientos/Patrulla/ContratoPatrulla.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Objetos/CBicho.h"

#include <typeinfo>

CSoldadoPatrulla* GetSoldadoPatrulla(CBicho* bicho) {
    CComportamiento* c = bicho ? bicho->GetComportamiento() : nullptr;
    if (!c) return nullptr;
    // Every patrol tick asks this of each member several times: the patrol soldier is known by his exact
    // type, which spares the cross-cast; any other behaviour is asked the long way.
    if (typeid(*c) == typeid(ComporPatrullero)) return static_cast<ComporPatrullero*>(c);
    return dynamic_cast<CSoldadoPatrulla*>(c);
}
