// The death component a behaviour embeds: the creature's life as the behaviour sees it, impacts
// turned into wounds and deaths of a kind, the wound, dying and lying animations, the cries, the
// death turn and the corpse.
#pragma once

#include <cstdint>

class CBicho;
class CGestorMovimiento;
class CFlujoGrabacion;
class CEstadoAnimacionUnidad;
class CSector;
struct CDatosImpacto;
struct CAsientoVehiculo;

class CComponenteMuerte {
public:
    enum Estado : int32_t { NORMAL = 0, HERIDO = 1, MURIENDO = 2, MUERTO = 3 };
    // What GetEstado reports.
    enum Informe : int32_t { INTACTO = 1, EN_CURSO = 2, ASENTADO = 3 };
    // Ticks from the end of dying to the filing of the corpse.
    static constexpr int32_t TICKS_CADAVER = 50;
    // The longest a fall off a hold may take: the dying or the wound ends then even if the engine never
    // says so.
    static constexpr int32_t TICKS_MAX_CAIDA = 300;

    CComponenteMuerte() = default;
    CComponenteMuerte(const CComponenteMuerte&) = delete;
    CComponenteMuerte& operator=(const CComponenteMuerte&) = delete;

    int32_t Init(int32_t reaccionaVivo);
    void Free() { m_bActivo = 0; }
    void Reset();
    bool IsActivo() const { return m_bActivo != 0; }
    int32_t SetBicho(CBicho* bicho);
    void ResetVida();
    void ClearBicho() { m_pBicho = nullptr; }
    int32_t SetGestorMovimiento(CGestorMovimiento* gestor) {
        m_pGestor = gestor;
        return 0;
    }
    void ClearGestorMovimiento() { m_pGestor = nullptr; }
    // The owner's posture object, which picks the wound and death animations of kind 0.
    void SetPostura(const CEstadoAnimacionUnidad* postura) { m_pPostura = postura; }
    // The owner's voice kind (1 cries in the second set of wound and death cries); none: the first.
    void SetVoz(const int32_t* voz) { m_pVoz = voz; }

    // Message 5: the creature's life has already been lowered by the hit.
    void Impacto(const CDatosImpacto& impacto);
    void Update();
    void RecibeMensaje(int32_t codigo, void* datos);
    // Picked up (carried or dragged) by the carrier: a body still dying settles at once.
    void TomaCadaver(CBicho* portador);
    // A dead or dying creature comes back to life, settled (the revival of a soldier at his post).
    void Resucita();

    int32_t GetEstado() const { return m_informe; }
    int32_t GetEstadoMuerte() const { return m_estado; }
    int32_t GetEstadoSalud() const;
    int32_t GetTipoMuerte() const { return m_tipoMuerte; }
    int32_t GetVida() const { return m_vida; }
    int32_t GetAnimacionEstado() const { return m_animEstado; }
    int32_t GetCuentaAnimacion() const { return m_cuentaAnim; }
    int32_t GetTicksGiro() const { return m_ticksGiro; }
    uint32_t GetVelocidadGiro() const { return m_velocidadGiro; }
    int32_t GetTicksCadaver() const { return m_ticksCadaver; }
    // Ticks the dying or the wound of a fall off a hold still waits for the engine (-1: not waiting).
    int32_t GetTicksCaida() const { return m_ticksCaida; }
    // The last cry: a four-character code, 0 when the death or wound was silent.
    uint32_t GetUltimoGrito() const { return m_ultimoGrito; }
    bool IsMuerto() const { return m_estado == MUERTO; }
    // A unit speaks when alive and not playing out a hit.
    bool PuedeHablar() const { return m_estado < MURIENDO && m_informe != EN_CURSO; }
    void SetSinAnimHerida(bool si) { m_bSinAnimHerida = si ? 1 : 0; }
    void SetInmuneFuego(bool si) { m_bInmuneFuego = si ? 1 : 0; }
    void SetQuiereCadaveres(bool si) { m_bQuiereCadaveres = si ? 1 : 0; }

    // The kind of death or wound of a cause in a movement situation.
    static int32_t ClasificaTipo(int32_t causa, int32_t situacion, uint32_t actividad, bool enVehiculo,
                                 bool bajoAgua);
    // The animation of a death state and kind; the posture's own for the kinds that take it.
    int32_t GetAnimacion(int32_t estado, int32_t tipo) const;

    // The percent of a uniform's condition that a death by the cause leaves (0 for an unknown cause).
    static int32_t GetPorcentajeUniforme(int32_t causa);
    // Where a burning creature runs: away from his attacker, the first free of the escape directions,
    // else the farthest point a blocked one reaches; false when he has nowhere to go.
    bool DestinoHuida(float* destino, CSector** sector) const;
    void SetSangre(bool si) { m_bSangre = si ? 1 : 0; }
    // Whether a seat lets a dead occupant fall out of the vehicle.
    static bool AsientoDejaMuertos(const CAsientoVehiculo& asiento);

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    bool MuerteEspecial();
    // Out of his seat: dead (only from a seat that lets its dead out) or burning, at its exit place.
    void SaleDelAsiento(bool muerto);
    // The kinds whose dying starts by leaving the seat (thrown out, caught getting in by the vehicle).
    void SaleAlMorir();
    // The fire on the body, and on the dummy while that is active.
    void SetFuego(bool on);
    void PoneFiguraQuemada();
    bool IsArdiendo() const;
    void DanaUniforme();
    void CreaCharco();
    void AplicaImpacto(const CDatosImpacto& impacto, int32_t vida, int32_t tipo);
    void RecordMuerte(const CDatosImpacto& impacto);
    void StartHerido();
    void PausaPorHerida(const CBicho* atacante);
    void Recupera();
    void StartMorir();
    void FinishMuerte();
    // The settling both the end of dying and a pick-up while dying do.
    void AsientaCadaver();
    // The walking engine takes the creature as dead (frozen by its kind of hold) or back alive.
    void MuereMotor();
    void ReviveMotor();
    void PoneSaco(bool inclusoJugador);
    void HundeBajoAgua();
    void ColocaCadaver();
    void ArchivaCadaver();
    uint32_t SiguienteGrito(int32_t juego);
    void PasoExplosion();
    // A fall off a hold: over when the walking engine ends it (its order arrived or failed), at once
    // without a walking engine to run it, and at the latest after TICKS_MAX_CAIDA.
    bool CaidaTerminada();
    // A wound on a cable or the drainpipe: the engine lets him fall off it.
    void SueltaAgarreHerido();
    void PlayAnimacionEstado();
    void SetGiroMuerte();
    void GritoYRuido(bool muerte);
    void PasoMuerto();
    void Revive();
    void SetEstadoMuerte(int32_t estado);

    uint8_t m_bActivo = 0;
    CBicho* m_pBicho = nullptr;
    CGestorMovimiento* m_pGestor = nullptr;
    const CEstadoAnimacionUnidad* m_pPostura = nullptr;
    const int32_t* m_pVoz = nullptr;
    int32_t m_estado = NORMAL;
    int32_t m_informe = INTACTO;
    int32_t m_tipoMuerte = 0;
    int32_t m_subEstado = 0;
    int32_t m_ticksGiro = -1;
    int32_t m_cuentaAnim = -1;
    int32_t m_reservado = 0;
    int32_t m_ticksQuemado = -1;
    int32_t m_vida = -1;
    int32_t m_ticksCadaver = -1;
    uint8_t m_bColocarPendiente = 1;
    uint8_t m_bHundirPendiente = 0;
    int32_t m_animEstado = -1;
    uint32_t m_velocidadGiro = 0;
    uint32_t m_actividadGuardada[2] = {};
    uint8_t m_bSinAnimHerida = 0;
    uint8_t m_bReaccionaVivo = 1;
    uint8_t m_bInmuneFuego = 0;
    uint8_t m_bEsperaParacaidas = 0;
    uint8_t m_bQuiereCadaveres = 1;
    int32_t m_causa = 0;
    uint8_t m_bPausaConCualquiera = 1;
    uint8_t m_bSangre = 0;
    CBicho* m_pFuenteCausa = nullptr;
    CBicho* m_pAtacante = nullptr;
    uint32_t m_ultimoGrito = 0;
    int32_t m_siguienteGrito[5] = {};
    int32_t m_ticksCaida = -1;
};
