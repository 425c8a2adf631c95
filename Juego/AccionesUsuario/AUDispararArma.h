// The hand firearms: draw, aim, fire and holster one weapon kind through the unit's weapon in hand.
// One object per weapon the unit can use ("TIPOARMA"); the action only decides when the unit may fire
// and turns it to its target, the weapon in hand plays the animations, counts the reload and fires.
// The bazooka's action is the same with its own verbs and round count.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CArmaEnMano;
class CDummy;
class CSector;

class AUDispararArma : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_INACTIVA = 0,
        FASE_DESENFUNDANDO = 1,
        FASE_LISTA = 2,
        FASE_GIRO_BICHO = 3,
        FASE_GIRO_DUMMY = 4,
        FASE_GIRO_PUNTO = 5,
        FASE_DISPARO_BICHO = 6,
        FASE_DISPARO_DUMMY = 7,
        FASE_DISPARO_PUNTO = 8,
        FASE_APUNTANDO = 9,
        FASE_ENFUNDANDO = 10,
        FASE_FIN_ENFUNDADO = 11,
    };
    // Five degrees of facing as a binary angle.
    static constexpr uint32_t kToleranciaEncaro = 59652323;
    // The holster phase's own ticks before it waits on the weapon.
    static constexpr int32_t kTicksEnfundar = 3;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_INACTIVA; }
    bool IsInterrumpible() override { return true; }
    bool IsTeletransportable() override { return true; }
    int32_t GetTipo() const override;
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    int32_t GetTipoArma() const { return m_tipoArma; }
    bool IsEnfundarPendiente() const { return m_bEnfundarPendiente != 0; }
    // A new action of a hand firearm's action type (3, 60, 64, 67, 68), loaded with its weapon kind;
    // null for any other type.
    static AUDispararArma* CreaPorTipoAccion(int32_t tipoAccion);
    // The object-kind code of a "TIPOARMA" text (any case), 0 for any other text.
    static int32_t GetTipoArmaPorNombre(const char* nombre);

protected:
    explicit AUDispararArma(bool bazooka) : m_bBazooka(bazooka ? 1 : 0) {}

public:
    AUDispararArma() = default;

protected:
    bool IsApto() const;
    CArmaEnMano* Arma() const;
    void LimpiaBlancos();
    void Desenfunda();
    void Dispara(int32_t giro, CBicho* bicho, CDummy* dummy, const float* punto, CSector* sector);
    void Apunta(const COrdenBicho& orden);
    void Enfunda();
    void EmpiezaEnfundar();
    // Fires at the stored target; answers the weapon in hand's refusal.
    bool DisparaAlBlanco(int32_t fase);
    // The weapon refused the target: the unit says no and the shot is over.
    void NoPuedeDisparar();
    bool GetPuntoBlanco(float* punto) const;
    bool Encara(const float* punto) const;
    bool HayRondas() const;

    uint8_t m_bBazooka = 0;
    int32_t m_fase = FASE_INACTIVA;
    uint8_t m_bEnfundarPendiente = 0;
    CRefBicho m_bicho;
    // A dummy is held through its unit.
    CRefBicho m_duenoDummy;
    float m_punto[3] = {};
    CSector* m_sector = nullptr;
    int32_t m_cuentaEnfundar = 0;
    int32_t m_tipoArma = 0;
};

class AUBazooka : public AUDispararArma {
public:
    AUBazooka();
    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override;
};
