// What the script runner of a player unit asks of the unit's behaviour: its go, turn, posture and
// animation services, its action, its seat and its movement engine, given through ComporUsuario.
#pragma once

#include "Juego/Manejables/CSeguidorRutaGuion.h"
#include "Juego/UtilesCompor/Guion/CScriptManejable.h"

class ComporUsuario;

class CDuenoScriptUsuario : public IDuenoScript {
public:
    explicit CDuenoScriptUsuario(ComporUsuario* compor) : m_c(compor) {}

    void StopMovimiento() override;
    int32_t GetEstadoMovimiento() override;
    bool IrAPunto(const float* punto, CSector* sector, bool corre, int32_t postura) override;
    bool IrABicho(CBicho* bicho, bool corre, int32_t postura) override;
    bool SeguirRuta(const char* ruta) override;
    bool CambiaPostura(int32_t postura) override;
    void CambiaPosturaYa(int32_t postura) override;
    bool Girar(uint32_t angulo) override;
    int32_t FindAnimacion(const char* nombre) override;
    int32_t GetFramesAnimacion(int32_t animacion) override;
    void PlayAnimacion(int32_t animacion) override;
    void StopAnimacion() override;
    bool HasAccion() override;
    void StopAccion() override;
    bool GetPuntoAgarrePoste(CBicho* poste, float* punto, CSector** sector) override;
    void MovimientoPoste(int32_t fase) override;
    void AgarraPoste(CBicho* poste) override;
    void EnterVehiculo(const char* vehiculo) override;
    void SetModoAsiento(int32_t modo) override;
    void SetBloqueoScript(bool bloqueado) override;

    // The walk along a script's route, stepped before the runner and saved with it.
    void TickRuta();
    void StopRuta() { m_ruta.Stop(); }
    int32_t SerializeRuta(int32_t bEscribe, CFlujoGrabacion* flujo) {
        return m_ruta.Serialize(bEscribe, flujo);
    }

private:
    ComporUsuario* m_c;
    CSeguidorRutaGuion m_ruta;
};
