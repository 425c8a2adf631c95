// The destination resolver: where a creature must stand, and facing where, to use a target creature
// or object (by the target's handling point and a resolver mode), and the walk there through the
// creature's path tool, kept up to date while the target moves.
#pragma once

#include "Juego/Movimiento/EstadosMovimiento.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;
class CSector;
class CPathTool;
class CFlujoGrabacion;
class CPuntoManejo;

class CResolutorDestino {
public:
    // What a walk to a target asks.
    struct CPeticion {
        CBicho* objetivo = nullptr;
        int32_t modo = 0;
        float distancia = 0.0f;
        int32_t tipoMovimiento = 0;
        uint8_t correr = 0;
        int32_t opcionCamino = 0;
        uint8_t byteCamino = 0;
        int32_t peticion = 0;
        uint8_t giroFinal = 0;
        uint8_t equipo = 0;
    };
    // A target standing this far above its floor cannot be approached by its outline.
    static constexpr float ALTURA_MAX_SOBRE_SUELO = 0.5f;

    CResolutorDestino() { Reset(); }

    void Clear();
    void Reset();
    // 1 without a creature.
    int32_t SetBicho(CBicho* bicho);
    void SetPathTool(CPathTool* herramienta) { m_pPathTool = herramienta; }
    void Unbind();
    void ClearLigado() { m_bLigado = 0; }
    bool IsLigado() const { return m_bLigado != 0; }

    // 0 when the walk started (or the creature is already there), 1 when it failed.
    int32_t Ir(const CPeticion& peticion);
    // The first computation by mode; 0 on success.
    int32_t CalculaDestino(int32_t modo, int32_t tipoMovimiento, float* pos, CSector** sector,
                           uint32_t* rumbo, uint8_t equipo);
    // Binds the target and computes its destination; 1 when unbound, without a target or a destination.
    int32_t SetObjetivo(CBicho* objetivo, int32_t modo, int32_t tipoMovimiento, float* pos, CSector** sector,
                        uint32_t* rumbo, uint8_t equipo);
    // The recomputation by mode; with check set, only a target that moved or turned gives one.
    int32_t Recalcula(int32_t modo, int32_t tipoMovimiento, float* pos, CSector** sector, uint32_t* rumbo,
                      bool comprueba, uint8_t equipo);
    void Update();
    void Stop();
    void Frena();
    int32_t GetEstado() const { return m_estado; }
    bool IsLlegado() const;
    // The place of the creature's seat in the target vehicle; 0 with a place, 1 when there is none.
    int32_t GetPuntoAsiento(const void* asiento, float* pos, CSector** sector, uint32_t* rumbo);
    bool HaCambiado() const;

    CBicho* GetObjetivo() const { return m_objetivo.Get(); }
    const float* GetDestino() const { return m_destino; }
    CSector* GetSectorDestino() const { return m_pSectorDestino; }

    // The saved form; a failed load leaves the resolver unbound.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    CPuntoManejo* GetPuntoManejoObjetivo() const;
    bool IsTipoConAltura() const;
    bool EstaSobreSuelo(const CBicho* objetivo) const;
    int32_t Regla(int32_t modo, int32_t tipoMovimiento, float* pos, CSector** sector, uint32_t* rumbo,
                  uint8_t equipo);
    int32_t LugarObjetivo(float* pos, CSector** sector, uint32_t* rumbo, uint32_t giro) const;
    int32_t LugarVentana(int32_t modo, float* pos, CSector** sector, uint32_t* rumbo);
    int32_t LugarConAngulo(const CPuntoManejo* pm, float* pos, CSector** sector, uint32_t* rumbo);
    int32_t PuntoContorno(bool conTest, float* pos, CSector** sector, uint32_t* rumbo) const;
    int32_t PuntoPreconfigurado(float* pos, CSector** sector) const;
    // The access of the lift's stop where its platform stands (ResolutorAscensor.cpp).
    int32_t AccesoAscensor(float* pos, CSector** sector, uint32_t* rumbo) const;
    // The rules that read an object's own record (ResolutorLugares.cpp).
    int32_t PasoPuertaOCaja(float* pos, CSector** sector, uint32_t* rumbo);
    int32_t LugarDeObjeto(bool segundo, float* pos, CSector** sector, uint32_t* rumbo);
    int32_t PieEscalaAutomatica(float* pos, CSector** sector, uint32_t* rumbo);
    int32_t TomaEscalaEnrollable(float* pos, CSector** sector, uint32_t* rumbo);
    int32_t TomaGancho(float* pos, CSector** sector, uint32_t* rumbo);
    int32_t Aproximacion(int32_t tipoMovimiento, float* pos, CSector** sector, uint32_t* rumbo,
                         uint8_t equipo);
    int32_t Encima(float* pos, CSector** sector, uint32_t* rumbo);
    // The seat choice of a vehicle's handling point (ResolutorAsientos.cpp): the vehicle rule, its
    // single-scan form (mode 1) and the boat rule; each reserves the seat it sends the creature to.
    int32_t ReglaAsientoVehiculo(bool modo1, float* pos, CSector** sector, uint32_t* rumbo);
    int32_t ReglaAsientoBarca(float* pos, CSector** sector, uint32_t* rumbo);
    bool IsPuntoAlcanzable(const float* local) const;
    int32_t ColocaEnAsiento(const float* punto, int32_t asiento, uint8_t reserva, bool modo1, float* pos,
                            CSector** sector, uint32_t* rumbo);
    // Where a seat point puts the creature, without reserving; false when it has no sector.
    bool LugarAsiento(const float* punto, int32_t asiento, bool modo1, bool compruebaContorno, float* pos,
                      CSector** sector, uint32_t* rumbo) const;
    void LiberaReserva();
    void AnotaObjetivo();
    // Unbound and reset, still walking with its manager's path tool.
    void VaciaConservandoPathTool();
    bool PideCamino(bool seguimiento);
    // Arrival judged by the gap between the two bodies (targets without a handling point, or with a
    // simple solid one), and whether that gap is within the target's handling reach.
    bool IsLlegadaPorAlcance() const;
    bool IsEnAlcance() const;
    bool PasoAndando();

    uint8_t m_bLigado;
    CRefBicho m_bicho;
    CRefBicho m_objetivo;
    CBicho* m_pObjetivo;
    uint8_t m_bTienePuntoManejo;
    uint8_t m_bDestinoValido;
    uint8_t m_bRecalculando;
    float m_posObjetivo[3];
    uint32_t m_rumboObjetivo;
    int32_t m_tipoMovimiento;
    int32_t m_palabraAsientos;
    uint32_t m_rumboResultado;
    int32_t m_estado;
    CPathTool* m_pPathTool;
    // The stored request.
    int32_t m_modo;
    float m_distancia;
    int32_t m_tipoMovimientoPeticion;
    uint8_t m_correr;
    uint8_t m_bFrenando;
    int32_t m_peticion;
    int32_t m_opcionCamino;
    uint8_t m_byteCamino;
    uint8_t m_bGiroFinal;
    uint32_t m_rumboFinal;
    uint8_t m_bGirando;
    CSector* m_pSectorObjetivo;
    CSector* m_pSectorBicho;
    CRefBicho m_objetivo2;
    uint8_t m_bRecalculadoUnaVez;
    uint8_t m_equipo;
    // The destination of the last computation (not saved: recomputed from the target).
    float m_destino[3];
    CSector* m_pSectorDestino;
};
