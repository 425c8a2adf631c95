// The bomb the player's units carry, place and arm: armed, it counts its delay down and goes off,
// unless a child stands within its radius; a shot, a blast or a flame sets it off at once.
//
// How other code drives a bomb (always by unit messages to its entity, never by calling the class):
//   123 arm {the arming unit}  - ignored while it lies in the inventory of a unit that is not its enemy
//   124 disarm
//   190 arm, whoever holds it (a detonator's signal)
//   188 take charge {the handling unit}; the previous handler hears 187 {the bomb}
//   189 let go (no handler)
//   5   impact {CDatosImpacto}: a firearm, cannon, flame or blast makes it go off on the next tick
//   43  it entered an inventory: disarmed, and it takes its holder's side
// It tells its handler 191 (data null) when armed by 123 or hit, and tells the unit that holds it 205
// {the bomb} when it is armed in the inventory of a unit that is not its enemy.
// Its entity's kind is TPB_BOMBA (6) with a delay, TPB_BOMBA_ACT (7) without one, and its kind data is the
// CDatosExplosivo below (flags: EXPLOTADO, INSTANTANEO, ARMADO).
#pragma once

#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"

#include <cstdint>

class ComporBomba : public CComporConRegistro {
public:
    // The world's blast the bomb makes ("EXPLO_BOMBA") and the visible explosion of its effects.
    static constexpr int32_t EXPLOSION_BOMBA = 3, EFECTO_EXPLOSION = 2;

    ~ComporBomba() override;
    int32_t Reset() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Restaura() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    bool IsArmada() const { return (m_datos.flags & CDatosExplosivo::ARMADO) != 0; }
    bool IsExplotada() const { return (m_datos.flags & CDatosExplosivo::EXPLOTADO) != 0; }
    bool IsInstantanea() const { return (m_datos.flags & CDatosExplosivo::INSTANTANEO) != 0; }

    CDatosExplosivo m_datos;
    float m_radioIni = 0, m_altura = 0, m_velExpansion = 0;
    int32_t m_duracion = 0;
    int32_t m_tipoEfecto = 0; // 0 none, 1 "NORMAL", 2 "TOCHA"
    int32_t m_numBrazos = 0, m_numTrozos = 0;
    int32_t m_cuenta = 0;  // ticks left before the armed bomb may go off
    int32_t m_retardo = 0; // "RETARDO", ticks
    char m_trozos[70] = {};
    int32_t m_sonidoTic = 0; // the ticking sound running, 0 for none
    uint8_t m_golpeada = 0;  // a hit set it off: it goes off on the next tick
    float m_retardoVeintavos = 0;

protected:
    int32_t GetTipoDeclarado() const override { return IsInstantanea() ? 7 : 6; }
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void Arma();
    void Desarma();
    void Explota();
    bool EnManosAmigas() const;
};
