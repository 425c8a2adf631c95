// The firing component a behaviour embeds: the creature's current weapon, drawing and holstering,
// the firing cycle of that weapon (waiting out the reload, preparing the aim, the shot and its
// follow-through) and the target it fires at through the weapon's use controller.
#pragma once

#include "Juego/Comportamientos/Componentes/CControlEnganchePared.h"
#include "Juego/Comportamientos/Componentes/CListaArmasDisparo.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>

class CBicho;
class CControladorArma;
class CEstadoAnimacionUnidad;
class CFlujoGrabacion;
class CNodoEtiqueta;
class CSector;
struct CLugar;
struct CRegistroEstimulo;

// The firing cycle of one weapon kind.
class CCicloDisparo {
public:
    enum Estado : int32_t { ACABADO = 0, ESPERA_RECARGA = 1, APUNTANDO = 2, DISPARO = 3 };
    void Start(int32_t tipoArma);
    void Update();
    void Off() { *this = CCicloDisparo(); }
    // Ticks of the aim and of the reload of a weapon kind at a range grade, from the global parameters.
    static int32_t GetTicksApuntar(int32_t tipoArma, int32_t grado);
    int32_t GetTicksRecarga(int32_t tipoArma) const;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    int32_t activo = 0;
    int32_t estado = ACABADO;
    int32_t tipoArma = 0;
    int32_t grado = 2;
    int32_t recarga = 0;
    int32_t ticksDisparo = 0;
    int32_t ticksEspera = 0;
    int32_t ticksApuntar = 0;
    int32_t recargaPropia = 0;
};

class CComponenteDisparo {
public:
    enum Estado : int32_t {
        DETENIDO = 0,
        DISPARANDO = 1,
        REPOSO = 2,
        ENFUNDANDO = 3,
        ENFUNDADO = 4,
        DESENFUNDANDO = 5,
        DESENFUNDADO = 6,
        OBJETIVO_PERDIDO = 7
    };
    enum Objetivo : int32_t { NINGUNO = 0, RECTO, PUNTO, BICHO, OBJETO, POSICION, PUNTO_B };

    CComponenteDisparo();
    ~CComponenteDisparo();
    CComponenteDisparo(const CComponenteDisparo&) = delete;
    CComponenteDisparo& operator=(const CComponenteDisparo&) = delete;

    int32_t Init(const CNodoEtiqueta* nodo);
    void Free();
    bool IsActivo() const { return m_bActivo != 0; }
    // The creature and its built-in weapon kind (0 none): a creature without weapon items is armed. The
    // weapon list is built from its inventory and the best weapon becomes current.
    int32_t SetBicho(CBicho* bicho, int32_t tipoPropio);
    void ClearBicho();
    // The owner's posture, whose weapon animations the pose plays (none: the pose only counts).
    void SetPostura(CEstadoAnimacionUnidad* postura);
    const CControlEnganchePared& GetPose() const { return m_pose; }
    CControlEnganchePared& GetPose() { return m_pose; }
    void Update();

    // Weapon choice.
    bool HasArma() const { return m_bHayArma != 0; }
    int32_t GetTipoArma() const { return m_tipoArma; }
    // The object kind of the current weapon (0: none).
    int32_t GetTipoObjetoArma() const { return m_bHayArma && m_actual.arma ? m_actual.arma->tipoObjeto : 0; }
    void SoltarArma() { m_bHayArma = 0; }
    bool MantenArma();
    // A weapon he can fire: the list's best kept or taken, with its controller.
    bool TieneArmaUsable() { return MantenArma() && GetControlador() != nullptr; }
    // The list refreshed; the current weapon found again (hasWeapon cleared when it left the list).
    bool RefrescaArma(bool forzado);
    bool SetArma(int32_t tipoUso);
    // As SetArma; a kind the list lacks is added as the built-in weapon first.
    bool SetArmaPropia(int32_t tipoUso);
    bool ElegirMejorArma();
    // The weapon for a target at that distance: beyond the close range the best long-range weapon, within
    // it the best of the others; either way the best there is when the list has none of that reach.
    bool ElegirArmaPorDistancia(float distancia);
    static constexpr float DISTANCIA_CERCA = 100.0f;
    const char* GetNombreArma() const;
    const CListaArmasDisparo& GetListaArmas() const { return m_armas; }
    // Inventory messages 148-150 about a weapon object.
    void RecibeMensaje(int32_t codigo, CBicho* objeto);

    // Pose operations.
    bool Desenfunda();
    void DesenfundaSiNo() {
        if (!m_bDesenfundada) Desenfunda();
    }
    void Enfunda();
    void EnfundaSiSi() {
        if (m_bDesenfundada) Enfunda();
    }
    void ParaPostura() {
        m_pose.StopModo();
        SetVentanaPostura(false);
        m_estado = ENFUNDADO;
    }
    void Stop() {
        m_pose.StopModo();
        m_bDesenfundada = 0;
        m_estado = REPOSO;
        SetVentanaPostura(false);
    }
    void Detiene() {
        m_pose.StopModo();
        m_estado = DETENIDO;
    }
    void Apunta() {
        m_pose.SetModo(CControlEnganchePared::MANTENIENDO, m_puntoMira);
        m_estado = OBJETIVO_PERDIDO;
    }
    // Holds the weapon aimed at a position without firing: the position becomes the target, the aim
    // pose points there and the component waits in state 7 for its owner's next word.
    void ApuntaAPosicion(const float* pos, CSector* sector);
    // In a low posture by a window, the unit stands at that window while its weapon is out (on) and
    // leaves it when the weapon goes away (off); other postures keep what they hold.
    void SetVentanaPostura(bool on);
    void SetReposo() { m_estado = REPOSO; }
    void SetListo() { m_estado = DESENFUNDADO; }
    int32_t GetEstado() const { return m_estado; }
    bool IsDesenfundada() const { return m_bDesenfundada != 0; }

    // Firing requests: true when firing started.
    bool DisparaABicho(CBicho* bicho);
    bool DisparaAObjeto(CBicho* objeto);
    bool DisparaAEstimulo(const CRegistroEstimulo& estimulo);
    bool DisparaAPosicionDada(const float* pos, CSector* sector);
    bool DisparaRecto();
    bool DisparaYaAPosicion(const float* pos, CSector* sector);
    bool DisparaYaAPunto(const float* pos, CSector* sector);
    void ReanudaDisparo();
    int32_t GetDistanciaDisparo() const { return m_ciclo.grado; }
    void SetDistanciaDisparo(int32_t grado) { m_ciclo.grado = grado; }
    void SetDistanciaLarga() { m_ciclo.grado = 3; }
    void AcercaDistancia() { m_ciclo.grado = m_ciclo.grado == 3 ? 2 : 1; }
    bool IsObjetivoVisible() const;
    bool IsObjetivoCerca() const;
    bool Dispara();
    void ActualizaObjetivo();
    int32_t GetTipoObjetivo() const { return m_tipoObjetivo; }
    const CCicloDisparo& GetCiclo() const { return m_ciclo; }
    // A visible target is shot with the weapon's plain shot.
    void SetDisparoCiego(bool si) { m_bDisparoCiego = si ? 1 : 0; }
    uint8_t m_bDisparandoAEstimulo = 0;
    // The soldier's "HACE_RUIDO_LOGICO_AL_DISPARAR", handed to the weapon's controller.
    void SetRuidoAlDisparar(bool si);
    CControladorArma* GetControlador() const {
        return m_bHayArma && m_actual.arma ? m_actual.arma->controlador.get() : nullptr;
    }

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Clear();
    bool EmpiezaDisparo();
    void PasoDisparo();
    bool MismoEscenario() const;
    void TomaArma(const CArmaUsable& item, const char* motivo);
    void AnimaDisparo();
    bool CompruebaArma();
    CLugar LugarObjetivo() const;
    void DisparaPosicion(CControladorArma* c) const;

    uint8_t m_bActivo = 0;
    CBicho* m_pBicho = nullptr;
    int32_t m_estado = DETENIDO;
    CCicloDisparo m_ciclo;
    uint8_t m_bHayArma = 0;
    uint8_t m_bDisparoCiego = 0;
    uint8_t m_bDesenfundada = 0;
    uint8_t m_bListaCambiada = 0;
    int32_t m_tipoObjetivo = NINGUNO;
    CRefBicho m_bichoObjetivo;
    CRefBicho m_objetoObjetivo;
    float m_posObjetivo[3] = {};
    CSector* m_sectorObjetivo = nullptr;
    float m_puntoMira[3] = {};
    int32_t m_tipoArma = 0;
    int32_t m_tipoPropio = 0;
    uint8_t m_bRuidoAlDisparar = 1;
    CListaArmasDisparo m_armas;
    CArmaUsable m_actual;
    CControlEnganchePared m_pose;
    CEstadoAnimacionUnidad* m_pPostura = nullptr;
};
