// The base of the player units' user actions: one object per kind of deed, owned by the unit's
// ComporUsuario, started for an order, ticked while its phase runs, and reporting the outcome of its
// order once (2 done, 5 failed) through the unit's status record.
#pragma once

#include <cstdint>

class CBicho;
class CNodoEtiqueta;
class CFlujoGrabacion;
class ComporUsuario;
struct COrdenBicho;
struct InfoManejable;

// End modes the owner and the action give End.
enum EModoFinAccion : int32_t {
    FIN_MUERTE = 0,
    FIN_OTRA_ORDEN = 1,
    FIN_TELETRANSPORTE = 2,
    FIN_ORDEN_CORRER = 3,
    FIN_PROPIO = 4,
};

// Speech events of the unit speech set.
enum EVozBicho : int32_t {
    VOZ_SELECCION = 0,
    VOZ_MOVIMIENTO = 1,
    VOZ_EMPEZAR = 2,
    VOZ_NEGACION = 3,
    VOZ_ORDEN_CUMPLIDA = 4,
};

class CAccionUsuario {
public:
    static constexpr int32_t RESULTADO_NINGUNO = 0;
    static constexpr int32_t RESULTADO_HECHO = 2;
    static constexpr int32_t RESULTADO_FALLIDO = 5;

    CAccionUsuario() = default;
    virtual ~CAccionUsuario();
    CAccionUsuario(const CAccionUsuario&) = delete;
    CAccionUsuario& operator=(const CAccionUsuario&) = delete;

    virtual void Clear();
    virtual int32_t Load(CNodoEtiqueta* nodo);
    virtual int32_t Attach(CBicho* bicho, ComporUsuario* compor);
    virtual void Detach();
    virtual void Tick() { PreTick(); }
    virtual bool OnNuevaOrden(const COrdenBicho* /*orden*/) { return false; }
    virtual bool RecibeMensaje(int32_t codigo, void* datos);
    virtual void Start(const COrdenBicho* /*orden*/) {}
    virtual void StartMensaje(int32_t /*codigo*/, void* /*datos*/) {}
    virtual void End(int32_t /*modo*/) {}
    virtual bool IsActiva() { return true; }
    virtual bool IsInterrumpible() { return true; }
    virtual bool IsInterrumpiblePorCarrera() { return false; }
    virtual bool IsTeletransportable() { return false; }
    virtual void OnTeletransporte() {}
    virtual void PlayVoz(CBicho* bicho, int32_t voz);
    virtual int32_t GetTipo() const { return 0; }
    virtual void TakeResultado(InfoManejable* info);
    virtual int32_t SerializeEnCompor(int32_t bEscribe, CFlujoGrabacion* flujo, ComporUsuario* compor);
    virtual void OnResetBicho() {}
    virtual void OnInsertaEnMundo() {}
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    virtual void PreTick();

    // How the order the action carried ended, for the owner's trace line: the result by default; an
    // action that goes on after reporting (a walk) gives the end of its movement instead.
    virtual int32_t GetResultadoFin() const { return m_resultado; }

    // Reports the order done (2) with the speech the owner's EndOrden gives; the phase stays.
    void Finish(CBicho* hablante, int32_t voz);
    // Reports the order failed (5) with a refusal when the unit is in its normal condition.
    void Fail(CBicho* hablante, int32_t voz);
    void Reset();

    bool IsCargada() const { return m_bCargada != 0; }
    CBicho* GetBicho() const { return m_pBicho; }
    ComporUsuario* GetCompor() const { return m_pCompor; }
    int32_t GetResultado() const { return m_resultado; }
    bool IsResultadoPendiente() const { return m_bResultadoPendiente != 0; }
    bool IsImpactada() const { return m_bImpactada != 0; }

protected:
    // A stop order met while walking up to the target: a unit on its feet brakes first (the phase
    // becomes `frenando`), any other ends the action.
    void DejaDeIr(int32_t* fase, int32_t yendo, int32_t frenando);

    uint8_t m_bCargada = 0;
    CBicho* m_pBicho = nullptr;
    ComporUsuario* m_pCompor = nullptr;
    uint8_t m_bImpactada = 0;
    int32_t m_resultado = 0;
    uint8_t m_bResultadoPendiente = 0;
};
