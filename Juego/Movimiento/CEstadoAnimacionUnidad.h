// A person unit's logical posture (standing, kneeling, lying, crouching, at low cover, at half
// height, or one of three window postures): which weapon, wounded and death animations it plays,
// how high its body is, which posture code its engine gets and which window or cover it is tied to.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;
class CNodoEtiqueta;
class CFlujoGrabacion;

class CEstadoAnimacionUnidad {
public:
    enum Modo : int32_t {
        NORMAL = 0,
        ARRODILLADO,
        TUMBADO,
        VENTANA_ABAJO,
        AGACHADO,
        PARAPETADO_ABAJO,
        MEDIA_ALTURA,
        VIGILANDO_VENTANA,
        BUSCANDO_EN_VENTANA,
        NUM_MODOS
    };
    // The low-posture bit of the unit's condition flags (flag word 1).
    static constexpr uint32_t FLAG_POSTURA_BAJA = 1u << 6;
    static constexpr int32_t CODIGO_MOTOR_INVALIDO = 47;
    static constexpr int32_t NUM_TIPOS_ARMA = 8;

    // {aim or draw, fire, holster}; -1 for none.
    struct CAnimsArma {
        int32_t apuntar = -1, disparo = -1, enfundar = -1;
    };

    CEstadoAnimacionUnidad() { Clear(); }
    ~CEstadoAnimacionUnidad() { Free(); }
    CEstadoAnimacionUnidad(const CEstadoAnimacionUnidad&) = delete;
    CEstadoAnimacionUnidad& operator=(const CEstadoAnimacionUnidad&) = delete;

    int32_t Init();
    void Free() { m_bInicializado = 0; }
    void Clear();
    bool IsInicializado() const { return m_bInicializado != 0; }
    void SetBicho(CBicho* bicho) { m_pBicho = bicho; }
    CBicho* GetBicho() const { return m_pBicho; }

    // Enters the posture at once, tied to the object (null for none).
    void SetModo(int32_t modo, CBicho* enlazado);
    // The posture the unit is changing to; the change flag stays up until it is confirmed or
    // dropped.
    void SetModoPendiente(int32_t modo, CBicho* enlazado);
    void ConfirmaModo();
    void AnulaModo();
    int32_t GetModo() const { return m_modo; }
    int32_t GetModoPendiente() const { return m_modoPendiente; }
    CBicho* GetEnlazado() const { return m_enlazado.Get(); }
    CBicho* GetEnlazadoPendiente() const { return m_enlazadoPendiente.Get(); }
    bool IsCambiandoModo() const { return m_bCambiando != 0; }
    // The movement manager's names for the same operations.
    void PideModo(int32_t modo, CBicho* objeto) { SetModoPendiente(modo, objeto); }
    CBicho* GetObjeto() const { return GetEnlazado(); }
    int32_t GetModoPedido() const { return m_modoPendiente; }
    bool IsCambioPendiente() const { return IsCambiandoModo(); }
    static int32_t GetPosturaMotor(int32_t modo);
    // The window the unit stands at: the linked object of a window posture, else null.
    CBicho* GetVentana() const { return IsEnVentana() ? GetEnlazado() : nullptr; }

    // The use kind 1..8 of the weapon the unit holds; 0 none.
    void SetTipoArma(int32_t tipo) { m_tipoArma = tipo; }
    int32_t GetTipoArma() const { return m_tipoArma; }

    int32_t GetAnimApuntar(bool contraPared) const;
    int32_t GetAnimDisparo(bool contraPared) const;
    int32_t GetAnimEnfundar() const { return GetAnimsArma().enfundar; }
    CAnimsArma GetAnimsArma() const { return GetAnimsArmaModo(m_modo, m_tipoArma); }
    // The dummy's animations in the window postures; none in the others.
    int32_t GetAnimApuntarVentana() const { return GetAnimsArmaVentana().apuntar; }
    int32_t GetAnimDisparoVentana() const { return GetAnimsArmaVentana().disparo; }
    int32_t GetAnimEnfundarVentana() const { return GetAnimsArmaVentana().enfundar; }
    CAnimsArma GetAnimsArmaVentana() const;
    // Of the posture's list, the first the unit's animation set holds, rotating with the mission's
    // tick; the last one tried when it holds none.
    int32_t GetAnimHerido() const;
    int32_t GetAnimMuerte() const;
    static int32_t GetAnimacionQuieto(int32_t muerte);

    // Body height of the posture; the volume's own while diving or in an unknown posture.
    float GetAltura() const;
    // The linked object's kind data in the window postures, else null.
    void* GetDatoVentana() const;
    bool IsEnVentana() const { return IsModoVentana(m_modo); }
    void SetZonaCharco();

    // A presence word, then the record. Reading creates nothing: the caller gives the state. 0 on
    // success; on failure the state is left not initialised.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    static bool IsModoVentana(int32_t modo) { return modo == 3 || modo == 7 || modo == 8; }
    static CAnimsArma GetAnimsArmaModo(int32_t modo, int32_t tipoArma);

private:
    void AplicaFlagPostura();

    uint8_t m_bInicializado = 0;
    CBicho* m_pBicho = nullptr;
    int32_t m_modo = NORMAL;
    int32_t m_modoPendiente = NORMAL;
    CRefTipo<CBicho> m_enlazado;
    CRefTipo<CBicho> m_enlazadoPendiente;
    int32_t m_tipoArma = 0;
    uint8_t m_bCambiando = 0;
};

// "NORMAL" ... "BUSCANDO_EN_VENTANA"; "INVALIDO" out of range.
const char* GetNombreModo(int32_t modo);
// Exact, case-sensitive; -1 when no posture has that name.
int32_t ParseModo(const char* texto);
// Reads "ESTADO_LOGICO" from the node (or the node itself when it is the value): 0, and no change
// without a node; 1 (posture -1) for a name that is no posture.
int32_t LoadModo(const CNodoEtiqueta* nodo, int32_t* modo, bool nodoEsValor);
// The engine's posture code of a posture; 47 when invalid.
int32_t GetCodigoPosturaMotor(int32_t modo);
