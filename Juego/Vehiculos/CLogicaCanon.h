// The firing of a gun vehicle: the gun and its gunner play their firing animations, the muzzle blasts
// when the gunner's animation reaches its cue, the shell flies for a time its distance and speed give,
// and explodes where it was aimed with blast, noise and sound. It also plays the gun's own destruction.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;
class CFlujoGrabacion;
class CNodoEtiqueta;
class CSector;

class CLogicaCanon {
public:
    enum Fase : int32_t { QUIETA = 0, APUNTANDO = 1, VUELO = 2 };
    // The kind the towed gun fires with.
    static constexpr int32_t TIPO_ARRASTRABLE = 5;
    static constexpr int32_t NUM_TIPOS = 9;

    CLogicaCanon() = default;
    ~CLogicaCanon() { m_bCargado = 0; }

    void Reset();
    // Reads the firing values of the gun's animation block; always 0.
    int32_t Load(CNodoEtiqueta* nodo);
    // Nothing without an animator; 0.
    int32_t Attach(CBicho* unidad);
    void Detach() { m_pUnidad = nullptr; }
    // The gun without a figure: it fires all the same, with nothing to play its animations.
    void SetUnidad(CBicho* unidad) { m_pUnidad = unidad; }
    // Starts a shot at a point over its sector; a point over no floor leaves the logic idle.
    void Disparar(const float* punto, CSector* sector, int32_t tipo, bool tiradorAlAzar, int32_t asiento);
    void Cancelar();
    void Destruir();
    void Update();
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsCargado() const { return m_bCargado != 0; }
    int32_t GetFase() const { return m_fase; }
    bool IsImpactado() const { return m_bImpactado != 0; }
    bool IsDestruido() const { return m_bDestruido != 0; }
    int32_t GetTicksVuelo() const { return m_ticksVuelo; }
    uint32_t GetContadorVuelo() const { return m_contadorVuelo; }
    const float* GetPuntoImpacto() const { return m_punto; }
    int32_t GetAnimCanon() const { return m_animCanon; }
    int32_t GetAnimTirador() const { return m_animTirador; }
    float GetVelBala() const { return m_velBala; }

private:
    CBicho* Tirador(bool alAzar, int32_t asiento) const;
    void PasoApuntando();
    void PasoVuelo();
    void PasoDestruccion();
    void Impacta();

    uint8_t m_bCargado = 0;
    CBicho* m_pUnidad = nullptr;
    int32_t m_fase = QUIETA;
    uint32_t m_contadorVuelo = 0;
    int32_t m_framesTirador = 0;
    int32_t m_frameMarca = 0;
    uint8_t m_bSinMarca = 0;
    int32_t m_numBrazos = 0;
    float m_radioIni = 0.0f, m_radioFin = 0.0f, m_altura = 0.0f, m_velExp = 0.0f;
    int32_t m_duracion = 0;
    float m_velBala = 0.0f;
    int32_t m_ticksVuelo = 0;
    uint8_t m_bImpactado = 1;
    uint8_t m_bExplosion = 0;
    uint8_t m_bElevarReferencia = 1;
    float m_punto[3] = {};
    CSector* m_pSector = nullptr;
    int32_t m_animTirador = -1, m_animCanon = -1;
    int32_t m_tipo = 0;
    float m_arcoRafaga = 0.0f;
    uint32_t m_giroRafaga = 0;
    int32_t m_ticksEntreBalas = 5;
    uint8_t m_bDestruido = 0;
    char m_aniHundimiento[100] = {};
    uint8_t m_bCambiarAni = 0;
    int32_t m_frameInicio = 0;
    uint32_t m_tickDestruccion = 0;
    int32_t m_secHundimiento = -1;
    int32_t m_framesRestantes = 0;
    // The gunner of the shot under way (the cue is awaited on his animator), by reference for the save.
    CRefBicho m_tirador;
};
