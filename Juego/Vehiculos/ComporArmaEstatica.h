// A gun fixed in its emplacement: the unit seated at it tells it where to fire (message 24, whose answer
// byte the gun raises when it takes the order), where to turn (25) and that it lets go (26). A machine
// gun's burst sweeps toward the point; a cannon (an emplacement of the static-cannon kind) fires a shell
// that flies to the point and explodes there. When the shot is over, the unit is told (195). One shot at
// a time.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"
#include "Juego/UtilesCompor/Armas/CRafagaBarrido.h"
#include "Juego/Vehiculos/CLogicaCanon.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;
class CNodoEtiqueta;

// The order to fire at a place (message 24): the gun sets `acepta` when it fires.
struct CMensajeDisparoArma {
    float pos[3];
    uint8_t acepta;
};
// The order to turn to a heading (message 25); the gun turns at its own rate, whatever the speed asked.
struct CMensajeGiroArma {
    uint32_t rumbo;
    float velocidad;
};

class ComporArmaEstatica : public CComporObjeto {
public:
    static constexpr int32_t MSG_DISPARA = 24, MSG_GIRA = 25, MSG_SUELTA = 26, MSG_DISPARO_HECHO = 195;
    enum Estado : int32_t { LISTA = 0, DISPARANDO = 1 };

    // The vehicle code of a machine-gun nest: the kind word of the record, which picks the fire test.
    static constexpr int32_t TIPO_NIDO = 11;
    // The seat kind of a static cannon, and the shot its shell flies with.
    static constexpr int32_t TIPO_ASIENTO_CANON = 8, TIPO_DISPARO_CANON = 1;

    ~ComporArmaEstatica() override { LiberaPropio(); }
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    // The shell's values (its speed, whether it explodes) under "GESTOR_ANIMACIONES", as a gun vehicle's.
    int32_t Load(CNodoEtiqueta* nodo) override;

    int32_t GetEstado() const { return m_estado; }
    bool IsGirando() const { return m_bGirando != 0; }
    CBicho* GetTirador() const { return m_tirador.Get(); }
    const CDatosVehiculo& GetDatos() const { return m_datos; }
    // A cannon by its seat's kind: it fires shells instead of bursts.
    bool IsCanon() const;
    const CLogicaCanon& GetCanon() const { return m_canon; }

protected:
    // The gun is offered to a unit's hand as a vehicle is, with the record it publishes.
    int32_t GetTipoDeclarado() const override;
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    bool Dispara(const float* punto);
    bool DisparaObus(const float* punto);
    void TerminaDisparo(const char* que);
    void Adjunta();
    void Gira();
    CBicho* Ocupante() const;

    CDatosVehiculo m_datos;
    int32_t m_estado = LISTA;
    // Who fired the burst under way, told when it is over.
    CRefBicho m_tirador;
    uint32_t m_rumbo = 0;
    uint8_t m_bGirando = 0;
    // The shell's logic is on the figure (not saved: a load puts it there).
    uint8_t m_bAdjunto = 0;
    CRafagaBarrido m_rafaga;
    // A cannon's shell in flight.
    CLogicaCanon m_canon;
};
