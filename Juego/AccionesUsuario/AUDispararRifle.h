// The sniper's rifle: draw it, fire it at a unit, a unit's dummy or a point (turning first when the
// target is not straight ahead), put its telescopic sight into a window of another opening and fire
// through it, holster it. Unlike the hand firearms it plays its own animations, spends its own rounds
// and fires its shots itself, not through the weapon in hand.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CDummy;
class CMotor;
class CSector;

class AUDispararRifle : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_GIRO_VENTANA = 0,
        FASE_MIRA = 1,
        FASE_DESENFUNDANDO = 2,
        FASE_GIRO_BICHO = 3,
        FASE_GIRO_DUMMY = 4,
        FASE_GIRO_PUNTO = 5,
        FASE_DISPARANDO = 6,
        FASE_LISTO = 7,
        FASE_ENFUNDANDO = 8,
        FASE_APUNTANDO = 9,
        FASE_DEJANDO_POSTE = 10,
        FASE_INACTIVA = 11,
    };
    // What to do once the draw ends.
    enum EPendiente : int32_t {
        PEND_NADA = 0,
        PEND_PUNTO = 1,
        PEND_BICHO = 2,
        PEND_DUMMY = 3,
        PEND_VENTANA = 4,
    };
    static constexpr int32_t TIPO = 38;
    // Two degrees of facing as a binary angle: a target this close to straight ahead is fired at
    // without turning.
    static constexpr uint32_t kAnguloDelante = 23860929;

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    bool RecibeMensaje(int32_t codigo, void* datos) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_INACTIVA; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    int32_t GetPendiente() const { return m_pendiente; }
    bool IsListo() const { return m_bListo != 0; }
    bool IsMiraEnVentana() const { return m_bMira != 0; }
    CBicho* GetVictima() const { return m_bicho.Get(); }
    CBicho* GetVentana() const { return m_ventana.Get(); }
    int32_t GetIdVista() const { return m_idVista; }

    // The animation names by use (0 draw, 1 fire, 2 holster) and the unit's movement situation.
    static const char* GetNombreAnimacion(int32_t uso, int32_t situacion);

private:
    enum EUso : int32_t { USO_DESENFUNDAR = 0, USO_DISPARAR = 1, USO_ENFUNDAR = 2 };
    int32_t Situacion() const;
    // The unit's engine while it holds on to a pole, else null.
    CMotor* MotorEnPoste() const;
    void PlayUso(int32_t uso);
    CBicho* Rifle() const;
    void EmpiezaDesenfunde(int32_t pendiente);
    void Desenfunda();
    void OrdenBicho(CBicho* objetivo);
    void OrdenBlanco(int32_t pendiente, int32_t giro);
    void OrdenVentana(CBicho* ventana);
    void Apunta(const COrdenBicho& orden);
    void Enfunda();
    void Gira(const float* punto);
    bool TurnoTerminado() const;
    void Dispara(int32_t giro);
    bool GetPuntoBlanco(int32_t giro, float* punto) const;
    CDummy* Dummy() const;
    void AbreMira();
    void CierraMira();
    void HazPendiente();
    void LimpiaBlancos();

    int32_t m_fase = FASE_INACTIVA;
    int32_t m_pendiente = PEND_NADA;
    int32_t m_idVista = -1;
    uint8_t m_bListo = 0;
    uint8_t m_bMira = 0;
    CRefBicho m_ventana;
    CRefBicho m_bicho;
    // A dummy is held through its unit.
    CRefBicho m_duenoDummy;
    float m_punto[3] = {};
    CSector* m_sector = nullptr;
};
