// The weapon-use controllers: one per weapon of a soldier's list, each turns one shot into its
// effects (the report, the noises soldiers hear, the impact message to a unit hit, the bullet impacts
// left on the ground, a grenade's or rocket's flight time, the machine gun's swept burst). The
// controller decides what to call; the entity hit decides what the impact does to it.
//
// The other names of these operations: SetBicho = Init, DisparaSinBlanco = DisparaAlAire,
// DisparaALugar = DisparaAPosicion, DisparaALugarDesdeVentana = DisparaAPosicionDesdeVentana.
#pragma once

#include "Juego/Objetos/CBicho.h"
#include "utils/CAleatorio.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CDummy;
class CFlujoGrabacion;
class CSector;

// Who fires, and from where.
struct CDatosTirador {
    CBicho* bicho = nullptr;
    uint8_t desdeVentana = 0;
    float pos[3] = {};
    CSector* sector = nullptr;
    int32_t escenario = -1;

    // The holder's own place, or the standing place recorded in its window.
    void Set(CBicho* tirador, bool ventana);
};

// What a shot is aimed at.
struct CBlancoDisparo {
    enum Tipo : int32_t { VACIO = 0, BICHO, DUMMY, PUNTO, SUELO, NINGUNO, LUGAR };

    int32_t tipo = VACIO;
    // The creature (kind 1) or the unit whose dummy is aimed at (kind 2). Weak: a unit that leaves the
    // world between two shots of a burst is no longer aimed at.
    CRefBicho bicho;
    // A dummy belongs to its unit: it is held through that unit (kinds 1 and 2).
    bool conDummy = false;
    float pos[3] = {};
    CSector* sector = nullptr;
    uint8_t enPadre = 0;
    int32_t escenario = -1;

    CDummy* GetDummy() const;
    void Clear() { *this = CBlancoDisparo(); }
    void SetBicho(CBicho* b);
    void SetDummy(CDummy* d);
    // Kind 3: the sector under the point in that scenario.
    void SetPunto(const float* p, int32_t escenario);
    // Kind 4: as kind 3; with no floor under it, onto the lowest floor above, 0.1 over it.
    void SetSuelo(const float* p, int32_t escenario);
    void SetNinguno();
    void SetLugar(const CLugar& lugar);
    // The point aimed at; false (and the place untouched) for an empty or no-target record.
    bool GetPosicion(CLugar* lugar) const;
};

// A weapon's four four-character codes: report, shooter noise, ground noise, hit noise (0 none).
struct CCodigosDisparo {
    uint32_t disparo = 0, ruido = 0, fogueo = 0, impacto = 0;
};

class CControladorArma {
public:
    enum Tipo : int32_t {
        METRALLETA = 1,
        PISTOLA,
        RIFLE_CORTO,
        RIFLE_FRANCO,
        ARPON,
        GRANADERO,
        BAZOOKA,
        SUBFUSIL,
        NUM_TIPOS = 8
    };

    explicit CControladorArma(int32_t tipo) : m_tipo(tipo) {}
    virtual ~CControladorArma() = default;
    CControladorArma(const CControladorArma&) = delete;
    CControladorArma& operator=(const CControladorArma&) = delete;

    virtual int32_t Init(CBicho* bicho);
    virtual void Free();
    virtual void Update() = 0;
    virtual void DisparaAlAire() {}
    virtual void DisparaAPunto(const CLugar& punto) = 0;
    virtual void DisparaASuelo(const CLugar& punto) = 0;
    virtual void DisparaAPuntoDesdeVentana(const CLugar& punto, int32_t escenario) = 0;
    virtual void DisparaASueloDesdeVentana(const CLugar& punto, int32_t escenario) = 0;
    // mira: the point aimed at on the unit, or null.
    virtual void DisparaABicho(CBicho* bicho, const float* mira) = 0;
    virtual void DisparaABichoDesdeVentana(CBicho* bicho, const float* mira) = 0;
    virtual void DisparaADummy(CDummy* dummy, const float* mira) = 0;
    virtual void DisparaADummyDesdeVentana(CDummy* dummy, const float* mira) = 0;
    virtual void DisparaAPosicion(const CLugar& lugar) = 0;
    virtual void DisparaAPosicionDesdeVentana(const CLugar& lugar) = 0;
    // 0; 1 when a reference or a value read cannot be used (the controller is then cleared and
    // detached).
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    virtual void Clear();
    virtual void ClearBicho();

    int32_t GetTipo() const { return m_tipo; }
    CBicho* GetBicho() const { return m_pBicho; }
    bool IsUnido() const { return m_bUnido != 0; }
    const CDatosTirador& GetTirador() const { return m_tirador; }
    const CBlancoDisparo& GetBlanco() const { return m_blanco; }
    const CCodigosDisparo& GetCodigos() const { return m_codigos; }
    // The soldier's "HACE_RUIDO_LOGICO_AL_DISPARAR": off, shots raise no noise at the shooter.
    void SetRuidoAlDisparar(bool si) { m_bRuidoAlDisparar = si ? 1 : 0; }

    // Whether the point lies inside the unit's collision volume: a cylinder takes a point within its
    // radius of the feet or inside its standing height; a polygon in the unit's own frame; a unit
    // without one is always hit.
    static bool IsPuntoEnVolumen(const CBicho* bicho, const float* punto);

protected:
    // The report at the shooter (and at its dummy from a window) and the shooter's noise.
    void EmiteSonidosDisparo();
    // The blast at the shooter's muzzle, seen only: it changes nothing the simulation reads.
    void MuestraFogonazo() const;
    // The noise where the shot lands.
    void EmiteRuidoImpacto();
    // Message 5 to a unit or dummy target, with the weapon's death cause.
    void EnviaImpacto(int32_t causa, int32_t valor);
    // A bullet impact at the target point, in the sector under it in the shot's scenario.
    void CreaImpactoSuelo();
    void CreaImpactoTrayectoria(const float (*arco)[3], const float* punto);
    // The holder's name as the generator's seed (kinds that draw).
    void SetGenerador();
    virtual void SetCodigos() {}
    int32_t SerializeBase(int32_t bEscribe, CFlujoGrabacion* flujo);

    int32_t m_tipo;
    uint8_t m_bUnido = 0;
    CBicho* m_pBicho = nullptr;
    CDatosTirador m_tirador;
    CBlancoDisparo m_blanco;
    CCodigosDisparo m_codigos;
    uint8_t m_bRuidoAlDisparar = 1;
    uint8_t m_bGenerador = 0;
    CAleatorio m_aleatorio;
};

// The controller of a weapon kind 1..8 held by a creature, not yet attached; null for any other kind.
// The caller owns it.
CControladorArma* CreateControladorArma(int32_t tipoArma);
// The death cause code of a kind's shots, -1 for the kinds that hit through the shot table.
int32_t GetCausaControlador(int32_t tipoArma);
// The name of the bullet puff picture a sniper's missed shot shows, by the generator's draw.
const char* GetNombreHumo(uint32_t tirada);
