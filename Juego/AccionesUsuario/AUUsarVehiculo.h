// The vehicle action: walks a player unit to a vehicle, seats it, passes the player's driving and
// firing orders to the vehicle while the unit sits in it, and takes it out again (on foot, or
// swimming when the vehicle stands in water).
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

// Holds one unit's dealings with one vehicle: a phase, a reference to the vehicle and marks for
// what must be remembered between calls. Orders and messages change the phase directly, and Start
// and StartMensaje hand over to the same handlers. Tick moves on the phases that wait for a
// movement or for the seat.
class COcupacionVehiculo;

class AUUsarVehiculo : public CAccionUsuario {
public:
    // Serialize writes these values to the saved game, so they must keep their numbers; 3 is a gap
    // that it rejects.
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_SENTADO = 2,
        FASE_LEVANTANDOSE = 4,
        FASE_SALIENDO = 5,
        FASE_FRENANDO = 6,
        FASE_ESPERA_CANON = 7,
    };

    void Clear() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void StartMensaje(int32_t codigo, void* datos) override { RecibeMensaje(codigo, datos); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    // While the unit is getting out, Tick still has to see the seat record finish and restore
    // aggressive mode.
    bool IsInterrumpible() override { return m_fase != FASE_SALIENDO; }
    bool IsTeletransportable() override { return m_fase != FASE_YENDO; }
    int32_t GetTipo() const override { return 4; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetVehiculo() const { return m_vehiculo.Get(); }
    bool IsControlTeclado() const { return m_bControlTeclado != 0; }

private:
    void Limpia();
    void Monta(const COrdenBicho& orden);
    void Entra(CBicho* vehiculo);
    bool Sal(int32_t modo, int32_t flag);
    void SalSegunSitio();
    bool IsConductor() const;
    // With this constant, riders and drivers alike count as seated, and the driving orders rely on
    // IsConductor to tell them apart.
    bool IsPasajero() const { return false; }
    bool IsEnAgua() const;
    int32_t ModoDePie() const;
    void EmpiezaTeclado();
    void TerminaTeclado();
    void Envia(int32_t codigo, void* datos);
    int32_t NumOcupantesEnemigos(const COcupacionVehiculo& o) const;

    int32_t m_fase = FASE_QUIETO;
    uint8_t m_bControlTeclado = 0;
    // Lets a failed walk count as an arrival.
    uint8_t m_bObjetivoEsVehiculo = 0;
    uint8_t m_bEraAgresivo = 0;
    uint8_t m_bSaltoAlAgua = 0;
    CRefBicho m_vehiculo;
    CRefBicho m_traje;
    // Both permissions come from the tags or from a saved game, and Limpia leaves them alone.
    uint8_t m_bPuedeDisparar = 0;
    uint8_t m_bPuedeDispararCanon = 0;
    int32_t m_reservado = 0;
    uint8_t m_bMascaraPuesta = 0;
    CRefBicho m_mascara;
    CRefBicho m_objetivoBicho;
    CRefBicho m_objetivoObjeto;
};
