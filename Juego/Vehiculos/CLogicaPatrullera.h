// The patrol boat's life on the water: it bobs while it lies still (pitch, roll and heave as three sine
// phases), rocks in three timed stages when a heavy shot lands near it, sweeps a machine-gun burst along
// an arc across its target, copies its turret's angle to the model, keeps its riders at its place and, when
// destroyed, explodes, sinks with its splashes and is hidden.
#pragma once

#include <cstdint>

class CBicho;
class CControlGiro;
class CFlujoGrabacion;
class CNodoEtiqueta;
class CSector;

class CLogicaPatrullera {
public:
    enum Rafaga : int32_t { RAFAGA_NADA = 0, RAFAGA_PEDIDA = 1, RAFAGA_BARRIENDO = 2 };
    enum Bamboleo : int32_t { QUIETO = 0, MECIENDO = 1, ASENTANDO = 2 };
    enum Modo : int32_t { RAILES = 0, LIBRE = 1 };

    void Reset();
    // The "GESTOR_ANIMACIONES" block; always 0.
    int32_t Load(CNodoEtiqueta* nodo);
    int32_t Attach(CBicho* unidad);
    void Detach() { m_pUnidad = nullptr; }
    void SetTorreta(CControlGiro* torreta) { m_pTorreta = torreta; }
    void ClearTorreta() { m_pTorreta = nullptr; }
    void Update();
    // The burst at a point over its floor sector; the gun's offset is the boat's turret point.
    void StartRafaga(const float* punto, CSector* sector);
    // A heavy shot from the point: the rocking's strength falls with the distance.
    void StartImpacto(const float* origen);
    void StartDestruccion();
    void StartBamboleo();
    void StopBamboleo();
    bool IsReposo() const;
    bool IsDisparando() const { return m_rafaga != RAFAGA_NADA; }
    bool IsSacudiendo() const { return m_bSacudida != 0; }
    bool IsDestruida() const { return m_bDestruida != 0; }
    bool IsCargado() const { return m_bCargado != 0; }
    int32_t GetEstadoBamboleo() const { return m_bamboleo; }
    int32_t GetEstadoRafaga() const { return m_rafaga; }
    int32_t GetFaseDestruccion() const { return m_faseDestruccion; }
    int32_t GetModo() const { return m_modo; }
    const float* GetPosTorreta() const { return m_posTorreta; }
    // Left and right half-widths, back and front half-lengths of the hull.
    const float* GetCasco() const { return m_casco; }
    void SetPosTorreta(const float* p);
    // The shake's pitch and roll (degrees) and lift, and the rocking's weights.
    const float* GetSacudida() const { return m_sacudida; }
    const float* GetDireccionSacudida() const { return m_dirSacudida; }
    uint32_t GetIntervaloDisparo() const { return m_intervalo; }
    uint32_t GetBarrido() const { return m_barrido; }
    const uint32_t* GetFasesBamboleo() const { return m_fases; }

    // A present flag, then the tag "GEST", the unit by reference, the blocks of 220 bytes, a sector
    // reference, 80, 120, 44 and 60 bytes, and the tag again.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void PasoSacudida();
    void Actitud();
    void Pasajeros();
    void EmpiezaBarrido();
    void PasoBarrido();
    void PasoBamboleo(bool asentando);
    void PasoDestruccion();
    float ValorSacudida(int32_t eje) const;

    uint8_t m_bCargado = 0;
    CBicho* m_pUnidad = nullptr;
    CControlGiro* m_pTorreta = nullptr;
    int32_t m_rafaga = RAFAGA_NADA;
    int32_t m_bamboleo = QUIETO;
    int32_t m_modo = LIBRE;
    int32_t m_faseDestruccion = 0;
    uint8_t m_bSacudida = 0;
    uint8_t m_bDestruida = 0;
    float m_defecto[2] = {};       // resting pitch and roll
    float m_limites[6] = {};       // stored only
    float m_casco[4] = {};         // left, right half-widths; back, front half-lengths
    uint32_t m_tickSacudida = 0;
    uint32_t m_etapas[3] = {};
    float m_dirSacudida[2] = {};   // longitudinal, transversal weights
    float m_maxSacudida[2] = {};
    float m_sacudida[3] = {};      // pitch, roll, lift
    float m_amplitudes[4] = {};    // stage 2: initial long, tran; final long, tran
    float m_bases[4] = {};         // stage 0 tran, long; stage 1 tran, long
    float m_fracciones[2] = {};
    float m_frecuencia2 = 0.0f;
    uint8_t m_bExplosion = 0;
    float m_objetivo[3] = {};
    CSector* m_pSectorObjetivo = nullptr;
    float m_posTorreta[3] = {};
    char m_aniHundimiento[100] = {};
    uint8_t m_bCambiarAni = 0;
    int32_t m_frameInicio = 0;
    uint32_t m_tickHundimiento = 0;
    int32_t m_secHundimiento = -1;
    int32_t m_framesRestantes = 0;
    float m_arco = 0.0f;
    uint32_t m_giroRafaga = 0;
    int32_t m_ticksEntreBalas = 5;
    uint32_t m_intervalo = 0;
    uint32_t m_barrido = 0;
    uint32_t m_progreso = 0;
    uint32_t m_ticksDisparo = 0;
    float m_vectorInicio[3] = {};
    int32_t m_cuentaRafaga = 0;
    int32_t m_alturaAgua = 0;
    float m_alturasBamboleo[3] = {3.05f, 2.28f, 2.28f};
    uint32_t m_velBamboleo[3] = {};
    float m_longBamboleo[2] = {134.0f, 45.0f};
    uint8_t m_direcciones[3] = {1, 1, 1};
    uint8_t m_sentidos[3] = {};
    uint8_t m_asentadas[3] = {};
    uint32_t m_fases[3] = {};
};
