// Finding the patrol side of a member's behaviour.
#include "Juego/Comportamientos/Patrulla/ContratoPatrulla.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Objetos/CBicho.h"

CSoldadoPatrulla* GetSoldadoPatrulla(CBicho* bicho) {
    return bicho ? dynamic_cast<CSoldadoPatrulla*>(bicho->GetComportamiento()) : nullptr;
}
