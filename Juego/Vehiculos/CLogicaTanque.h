// What a tank-like vehicle shows of its driving each tick: how the hull sits on uneven ground or floats,
// how the wheels follow the ground and the tracks turn, the half-track's steering, the hull rocking when
// the cannon fires or a shell hits it, the cannon's recoil and the shell's impact, the hatch lid while a
// soldier climbs in or out, the crew carried along, and on destruction the explosion and the smoke.
// The tank behaviour owns one and steps it once a tick after the engine moved.
#pragma once

#include "Juego/Vehiculos/CDatosLogicaTanque.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;
class CControlGiro;
class CFlujoGrabacion;
class CNodoEtiqueta;
class CSector;
struct COcupanteVehiculo;
class IRecursoFigura;

class CLogicaTanque {
public:
    enum : int32_t { MAMBOLEO_QUIETO = 0, MAMBOLEO_MECIENDO = 1, MAMBOLEO_ASENTANDO = 2 };

    // The kind's data block; 0, or 1 without a block. Loading again replaces the smoke there was.
    int32_t Load(CNodoEtiqueta* nodo);
    void Free();
    // Binds the turret and wheel bones of the kind from the unit's model. A unit without animator binds
    // nothing (0); a model that lacks a bone the kind needs fails (1), and the logic then poses nothing.
    int32_t Attach(CBicho* unidad);
    void Detach() { m_pUnidad = nullptr; }
    // The rest place (hull frame) of wheel i of a side, as the model's bone has it.
    void SetRueda(bool derecha, int32_t i, const float* pos);
    void SetTorreta(CControlGiro* torreta) { m_pTorreta = torreta; }
    void SetCanion(CControlGiro* canion) { m_pCanion = canion; }
    void SetIndiceVelocidad(int32_t indice) { m_indiceVel = indice < 0 ? 0 : indice > 2 ? 2 : indice; }
    void SetEnAgua(bool agua) { m_bEnAgua = agua && m_datos.anfibio ? 1 : 0; }

    void Update();
    void StartMamboleo();
    void StopMamboleo();
    // The own cannon's shot at a point of a sector, and a shell's hit from a source position.
    void StartDisparo(const float* punto, CSector* sector);
    void StartImpacto(const float* fuente);
    void StartDestruccion();
    void StartHumo();
    // A soldier starts climbing in by the seat's boarding animation, or out.
    void AbreTapa(CBicho* unidad);
    void CierraTapa(CBicho* unidad);
    // A crewman put out of the hatch: shown at the turret, seeing and hearing, in the world's lists again,
    // carried along with the turret; and taken back in (returned). One at a time.
    bool MuestraOcupante(const COcupanteVehiculo* ocupante);
    CBicho* OcultaOcupante();
    CBicho* GetOcupanteMostrado() const { return m_mostrado.Get(); }

    bool IsReposo() const;
    bool HasTorreta() const { return m_datos.HasTorreta(); }
    bool IsCargado() const { return m_bCargado != 0; }
    bool IsAdjunto() const { return m_pUnidad != nullptr; }
    bool IsDisparando() const { return m_bDisparo != 0; }
    bool IsImpactando() const { return m_bImpacto != 0; }
    bool IsDestruido() const { return m_bDestruido != 0; }
    bool IsExplotado() const { return m_bExplotado != 0; }
    bool IsHumo() const { return m_bHumo != 0; }
    bool IsTapaMoviendose() const { return m_bAbriendo || m_bCerrando; }
    // The muzzle in the world: the kind's barrel turned by the turret and raised by the cannon.
    void GetPosBoca(float* salida) const;

    const CDatosLogicaTanque& GetDatos() const { return m_datos; }
    int32_t GetTipo() const { return m_datos.tipo; }
    int32_t GetNumRuedas() const;
    // Degrees: the ground's pitch and roll under the hull, and the acceleration tilts.
    float GetCabeceoSuelo() const { return m_actitud[0]; }
    float GetAlabeoSuelo() const { return m_actitud[1]; }
    float GetAlturaCasco() const { return m_actitud[2]; }
    float GetAcelCabeceo() const { return m_tilt[0]; }
    float GetAcelAlabeo() const { return m_tilt[1]; }
    const float* GetPlano() const { return m_plano; }
    float GetAlturaRueda(bool derecha, int32_t i) const { return derecha ? m_alturaDer[i] : m_alturaIzq[i]; }
    const float* GetCadenas() const { return m_cadenas; }
    float GetVolante() const { return m_volante; }
    // The shake's longitudinal and transversal angles (degrees) and its lift; the recoil.
    const float* GetSacudida() const { return m_sacudida; }
    float GetRetroceso() const { return m_retroceso; }
    uint32_t GetTickSacudida() const { return m_tickSacudida; }
    uint32_t GetTickImpacto() const { return m_tickImpacto; }
    const float* GetPesos() const { return m_pesos; }
    float GetValorTapa() const { return m_valorTapa; }
    int32_t GetEstadoMamboleo() const { return m_estadoMamboleo; }
    int32_t GetFaseDestruccion() const { return m_faseDestruccion; }

    // Presence flag; "GEST", the tank, the logic's state, the impact sector, the smoke, "GEST".
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Muestrea();
    void StepVolante();
    float ObjetivoVolanteLibre() const;
    void GiraRuedas();
    void AvanzaCadenas();
    void ModeloSuelo();
    void ModeloAgua();
    void Inclinacion(const float* teclas, uint8_t* rampa, float* paso, float* meta, float* tilt);
    void SalidaSuelo();
    void SalidaAgua();
    void GetMamboleo();
    void StepFaseMamboleo();
    void Constantes();
    float Angulo(uint32_t n, int32_t eje) const;
    void Alturas();
    void StepDisparo();
    void StepImpacto();
    void StepTapa();
    void ArrastraOcupantes();
    void SigueMostrado();
    void LugarMostrado(float* pos, uint32_t* angulo) const;
    void StepDestruccion();
    void SigueHumo();
    void TorretaAlModelo();
    float AlturaSuelo(float x, float y) const;

    CDatosLogicaTanque m_datos;
    uint8_t m_bCargado = 0;
    CBicho* m_pUnidad = nullptr;
    CControlGiro* m_pTorreta = nullptr;
    CControlGiro* m_pCanion = nullptr;
    int32_t m_faseDestruccion = 0;
    int32_t m_estadoMamboleo = MAMBOLEO_QUIETO;
    uint8_t m_bEnAgua = 0;
    uint8_t m_bDisparo = 0, m_bImpacto = 0, m_bDestruido = 0;
    int32_t m_indiceVel = 0;
    float m_izq[MAX_RUEDAS_TANQUE][3] = {}, m_der[MAX_RUEDAS_TANQUE][3] = {};
    float m_alturaIzq[MAX_RUEDAS_TANQUE] = {}, m_alturaDer[MAX_RUEDAS_TANQUE] = {};
    float m_giroDelantero = 0;
    // The steering ramp.
    uint8_t m_bRampaVolante = 0;
    float m_pasoVolante = 0, m_metaVolante = 0;
    float m_volante = 0.5f;
    float m_plano[3] = {};
    // Acceleration tilt on land, then in water: ramp flags, steps, targets and tilts (pitch, roll).
    uint8_t m_rampa[2] = {}, m_rampaAgua[2] = {};
    float m_paso[2] = {}, m_meta[2] = {}, m_tilt[2] = {};
    float m_pasoAgua[2] = {}, m_metaAgua[2] = {}, m_tiltAgua[2] = {};
    // Ground pitch and roll (degrees), hull height offset.
    float m_actitud[3] = {};
    uint32_t m_girosRuedas[2][MAX_RUEDAS_TANQUE] = {};
    float m_cadenas[2] = {};
    // The shake: tick, weights, angles and lift, the stage bases (0 long, 0 tran, 1 long, 1 tran).
    uint32_t m_tickSacudida = 0;
    float m_pesos[2] = {};
    float m_sacudida[3] = {};
    float m_bases[4] = {};
    float m_retroceso = 0, m_baseRetroceso = 1.0f, m_pendienteRetroceso = 0;
    uint32_t m_tickImpacto = 0;
    uint8_t m_bExplotado = 0;
    float m_puntoImpacto[3] = {};
    CSector* m_sectorImpacto = nullptr;
    // The hatch: marks T0..T3, opening and closing flags, its tick and value.
    int32_t m_marcasTapa[4] = {};
    uint8_t m_bAbriendo = 0, m_bCerrando = 0;
    uint32_t m_tickTapa = 0;
    float m_valorTapa = 0;
    float m_huesoTorreta[3] = {};
    // The crewman out of the hatch, his seat and the world lists his seat kept him out of.
    CRefBicho m_mostrado;
    int32_t m_asientoMostrado = -1;
    uint32_t m_listasMostrado = 0;
    // This tick's motion: place, heading, velocity, signed and ordered speed, turn rate; the velocity of
    // the last tick and the hull-frame velocity and acceleration (lateral, longitudinal).
    float m_pos[3] = {};
    uint32_t m_angulo = 0;
    float m_vel[2] = {};
    float m_velFirmada = 0, m_velOrden = 0;
    int32_t m_giro = 0;
    float m_velAnterior[2] = {}, m_velCasco[2] = {}, m_acelCasco[2] = {};
    // Bobbing: phases, their flags, and the outputs (pitch, roll in radians; height).
    uint8_t m_mitadMamboleo[3] = {}, m_asentadaMamboleo[3] = {};
    uint32_t m_fasesMamboleo[3] = {};
    float m_mamboleo[3] = {};
    // The explosion sequence.
    uint32_t m_tickExplosion = 0;
    int32_t m_framesExplosion = 0;
    // The damage smoke: a special object of the world's list, found by its number; -1 none.
    uint8_t m_bHumo = 0;
    int32_t m_idHumo = -1;
};
