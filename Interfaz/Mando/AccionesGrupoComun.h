// What the group tools share: the multiple controller they hand orders to, and the small tests of a
// selected unit they all read.
#pragma once

#include "Interfaz/Mando/AyudasInterfaz.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CAccionInterfazMultiple.h"
#include "Interfaz/Mando/CControladorMultiple.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"

namespace AccionesGrupoComun {

constexpr uint32_t BIT_NADA = 1u << 2;
constexpr int32_t CURSOR_TRANSFER = 64;
constexpr int32_t CURSOR_AGUA = 27;

inline CControladorMultiple* GetMultiple() {
    CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
    return interfaz ? interfaz->GetControladorMultiple() : nullptr;
}

inline CBicho* TransporteDe(const CBicho* b) {
    const COcupacionAsiento* asiento = b ? b->GetOcupacionAsiento() : nullptr;
    return asiento ? asiento->GetVehiculo() : nullptr;
}

inline bool SabeNadar(const CBicho* b) {
    CEstadoManejable e;
    return GetFuenteManejables()->GetEstado(b, &e) && (e.habilidades & BIT_NADA);
}

inline bool EnAgua(const CBicho* b) {
    return AccionInterfaz::IsSectorAgua(b->GetSector());
}

// The order to every orderable unit of the selection that passes `filtro`.
template <class Filtro> void EnviaATodos(const SeleccionGrupo& seleccion, const COrdenBicho& orden, Filtro filtro) {
    CControladorMultiple* multiple = GetMultiple();
    if (!multiple || orden.Verbo == 0) return;
    for (CBicho* b : seleccion)
        if (IsBichoOrdenable(b) && filtro(b)) multiple->RecibeOrdenBicho(orden, b);
}

inline void Envia(CBicho* b, const COrdenBicho& orden) {
    CControladorMultiple* multiple = GetMultiple();
    if (multiple && orden.Verbo != 0 && IsBichoOrdenable(b)) multiple->RecibeOrdenBicho(orden, b);
}

} // namespace AccionesGrupoComun
