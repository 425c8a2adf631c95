// A unit's impact manager: its armour, the life each impact takes, and the automatic first aid that
// spends the unit's first-aid kits when its life runs low.
#pragma once

#include "Juego/Objetos/CBicho.h"

#include <cstdint>

class CFlujoGrabacion;
class CNodoEtiqueta;
struct CDatosImpacto;
class COcupacionVehiculo;

class CGestorImpactosUnidad : public CGestorImpactos {
public:
    static constexpr uint32_t OPC_NO_REPARTE = 0x1;

    // "BLINDAJE" and the "FLAGS" list ("NO_REPARTE_IMPACTO"); 0.
    int32_t Load(CBicho* bicho, const CNodoEtiqueta* nodo);
    // Message 5's record (a CDatosImpacto) lowers the unit's life by the cause's value less the armour.
    void AvisaImpacto(void* impacto) override;
    void OnImpacto(CDatosImpacto& impacto);
    void Update() override;
    void ArmaPrimerosAuxilios() { m_bPrimerosAuxilios = 1; }
    bool IsDestruido() const;
    // The life left after automatic first aid from life l (the kits used are spent).
    int32_t PrimerosAuxilios(int32_t vida);
    // A vehicle's impact shared among those aboard and those getting out.
    void Reparte(const CDatosImpacto& impacto, COcupacionVehiculo& ocupacion);
    // Life 0: the script hears who destroyed the unit, and those aboard and getting out suffer it.
    void AvisaDestruido(const CDatosImpacto& impacto);

    // Armour, valid byte, first-aid byte, two padding bytes, options word; then the unit.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    int32_t m_blindaje = 0;
    uint8_t m_bValido = 0;
    uint8_t m_bPrimerosAuxilios = 0;
    uint32_t m_opciones = 0;
    CBicho* m_pBicho = nullptr;
};
