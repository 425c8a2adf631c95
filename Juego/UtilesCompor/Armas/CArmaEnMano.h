// The firearm a player unit holds: which of its six weapon kinds is current, whether it is drawn,
// the draw, holster and fire animations, the reload countdown, ammunition use and the machine
// gun's seven-shot sweeping burst. Every shot goes through the interaction table by row.
#pragma once

#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

class CBicho;
class CDummy;
class CFlujoGrabacion;
class CSector;

// The behaviour that plays the unit's animations for the weapon.
class IDuenoArma {
public:
    virtual ~IDuenoArma() = default;
    virtual void PlayAnimacionArma(int32_t animacion) = 0;
    virtual void StopAnimacionArma() = 0;
    // 2 once the animation finished, 3 when it failed; anything else while it plays.
    virtual int32_t GetEstadoAnimacionArma() = 0;
};

// What the weapon adds to the unit's record for the interface.
struct CInfoArma {
    uint32_t flags = 0;
    // Ammunition carried: pistol, short rifle, bazooka, machine gun, harpoon, sub-machine gun.
    int32_t municion[6] = {};
    int32_t armaElegida = 0;
};

class CArmaEnMano {
public:
    // The weapon kinds it handles (object kinds).
    static constexpr int32_t ARMA_PISTOLA = 11, ARMA_RIFLECORTO = 12, ARMA_BAZOOKA = 30, ARMA_METRALLETA = 49,
                             ARMA_ARPON = 54, ARMA_SUBFUSIL = 104;
    enum Operacion : int32_t {
        OP_NINGUNA = 0,
        OP_ENFUNDAR,
        OP_DESENFUNDAR,
        OP_DISPARO_DUMMY,
        OP_DISPARO_BICHO,
        OP_DISPARO_PUNTO
    };
    enum Estado : int32_t { EST_REPOSO = 0, EST_EN_CURSO, EST_FALLIDO, EST_TERMINADO };
    // Bits of the interface record.
    static constexpr uint32_t INFO_DESENFUNDANDO = 0x8000, INFO_ENFUNDANDO = 0x10000;
    static constexpr uint32_t INFO_PISTOLA = 0x1000000, INFO_ARPON = 0x2000000, INFO_METRALLETA = 0x4000000,
                              INFO_RIFLECORTO = 0x8000000, INFO_SUBFUSIL = 0x40000000;
    static constexpr int32_t DISPAROS_RAFAGA = 7;
    static constexpr int32_t CANTIDAD_ILIMITADA = 32000;

    CArmaEnMano() = default;
    virtual ~CArmaEnMano() { Free(); }
    CArmaEnMano(const CArmaEnMano&) = delete;
    CArmaEnMano& operator=(const CArmaEnMano&) = delete;

    virtual void Free() {
        if (m_bInicializado) Reset();
    }
    // Reads the six reload times ("TRECARGA..." of the global parameters). 0; 1 with a trace naming
    // the first key missing, and the weapon left not initialised.
    virtual int32_t Init();
    virtual int32_t SetBicho(CBicho* bicho, IDuenoArma* dueno);
    virtual void Update();
    virtual bool IsInit() const { return m_bInicializado != 0; }
    virtual void FillInfoManejable(CInfoArma* info) const;

    void Reset();
    // The saved record: the weapon's words at their stored widths, its unit, target and target dummy
    // by name. Reading checks the weapon kinds, operation and state; 1 on a corrupt record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    // A weapon read from a save plays its animations for the behaviour that read it.
    void SetOwnerCarga(IDuenoArma* dueno) { m_pDueno = dueno; }
    int32_t SetArmaActual(int32_t tipo);
    int32_t CambiaArma();
    int32_t CambiaArmaForzada();
    int32_t SeleccionaPistola();
    int32_t Desenfundar();
    int32_t PideEnfundar() {
        m_bPideEnfundar = 1;
        return 0;
    }
    int32_t DispararABicho(CBicho* objetivo, int32_t eleva);
    int32_t DispararADummy(CDummy* objetivo, int32_t eleva);
    int32_t DispararAPunto(float x, float y, float z, int32_t eleva);
    int32_t Suelta();
    int32_t SetDesenfundada();
    bool CanDispararABicho(CBicho* objetivo);
    bool CanDispararADummy(CDummy* objetivo);
    bool CanDispararAPunto(const float* punto);
    bool GastaMunicion();
    bool HasMunicion() const { return GetTotalMunicion(m_armaActual) != 0; }
    void SetContarMunicion(bool contar) { m_bContarMunicion = contar ? 1 : 0; }

    int32_t GetEstado() const { return m_estado; }
    int32_t GetOperacion() const { return m_operacion; }
    int32_t GetArmaActual() const { return m_armaActual; }
    int32_t GetArmaSeleccionada() const { return m_armaSeleccionada; }
    void SetArmaSeleccionada(int32_t tipo) { m_armaSeleccionada = tipo; }
    int32_t GetAnimacion() const { return m_animacion; }
    int32_t GetCuentaRecarga() const { return m_cuentaRecarga; }
    int32_t GetTiempoRecarga(int32_t tipo) const;
    bool IsDesenfundada() const { return m_bDesenfundada != 0; }
    bool IsFlagAccion() const { return m_bFlagAccion != 0; }
    bool IsRafagaPendiente() const { return m_bRafagaPendiente != 0; }
    int32_t GetDisparosRafaga() const { return m_disparosRafaga; }
    uint32_t GetAnguloRafaga() const { return m_anguloRafaga; }
    uint32_t GetPasoRafaga() const { return m_pasoRafaga; }
    const CPunto3D& GetOrigenRafaga() const { return m_origenRafaga; }
    float GetRadioRafaga() const { return m_radioRafaga; }

    // Animations of a weapon kind where the unit stands: 0 draw, 1 holster, 2 fire; -1 none.
    enum { ANIM_DESENFUNDAR = 0, ANIM_ENFUNDAR, ANIM_DISPARO };
    int32_t GetAnimacionArma(int32_t tipo, int32_t cual) const;
    // Sum of the amounts of the inventory's items of the kind; the first five kinds at most 32000.
    int32_t GetTotalMunicion(int32_t tipo) const;
    static bool IsArma(int32_t tipo);

private:
    bool Ventana(CPunto3D* pos, CSector** sector) const;
    int32_t EscenarioVentana() const;
    bool DisparoEnCurso() const;
    bool PruebaDisparo(int32_t tipoObjetivo, CBicho* bicho, CDummy* dummy, const float* punto);
    int32_t EmpiezaDisparo(int32_t operacion, int32_t eleva);
    void PlayAnimacion(int32_t animacion);
    bool ArmaEnInventario(int32_t tipo) const;
    void IniciaRafaga(float x, float y, float z, CSector* sector);
    void PasoRafaga();
    void FinRafaga();

    int32_t m_operacion = OP_NINGUNA;
    int32_t m_estado = EST_REPOSO;
    int32_t m_armaActual = 0;
    int32_t m_armaSeleccionada = 0;
    float m_puntoObjetivo[3] = {};
    uint8_t m_bInicializado = 0;
    uint8_t m_bDesenfundada = 0;
    uint8_t m_bDisparoGuion = 0;
    uint8_t m_bPideEnfundar = 0;
    uint8_t m_bFlagAccion = 0;
    int32_t m_animacion = -1;
    int32_t m_eleva = 0;
    CBicho* m_pBicho = nullptr;
    CBicho* m_pObjetivo = nullptr;
    CDummy* m_pDummyObjetivo = nullptr;
    IDuenoArma* m_pDueno = nullptr;
    int32_t m_tiemposRecarga[6] = {};
    int32_t m_cuentaRecarga = 0;
    uint8_t m_bRafagaPendiente = 0;
    int32_t m_esperaRafaga = 0;
    int32_t m_disparosRafaga = 0;
    uint32_t m_anguloRafaga = 0;
    uint32_t m_pasoRafaga = 0;
    CPunto3D m_origenRafaga{0, 0, 0};
    float m_radioRafaga = 0;
    float m_alturaRafaga = 0;
    int32_t m_bContarMunicion = 0;
    float m_trayectoria[3][3] = {};
    uint8_t m_bImpactoTrayectoria = 0;
    CSector* m_pSectorRafaga = nullptr;
    CPunto3D m_puntoApuntado{0, 0, 0};
};
