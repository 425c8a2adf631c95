// Aiming through a window: a player unit leaning at a window draws its sniper rifle, may put its sight
// into the window (a picture-in-picture aiming view of what lies beyond), fires at a unit, a dummy or a
// point, and holsters; a new order for another action waits until the rifle is put away.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

struct CDummy;

class AUApuntarPorTransfer : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_LISTO = 1,
        FASE_DESENFUNDANDO = 2,
        FASE_ESPERA = 3,
        FASE_APUNTANDO = 4,
        FASE_ENFUNDANDO = 5,
        FASE_FRAMES = 6,
        FASE_DISPARANDO = 7,
    };

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    int32_t GetTipo() const override { return 28; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsApuntando() const { return m_apuntando != 0; }
    // The window the sight is in, none while it is in none.
    CBicho* GetApuntado() const { return m_apuntando ? m_apuntado.Get() : nullptr; }
    int32_t GetIdVista() const { return m_idVista; }

private:
    void Limpia();
    void Anima(const char* nombre);
    void Enfunda();
    void Dispara(const COrdenBicho& orden);
    void QuitaMira();

    CRefBicho m_sinUso;
    CRefBicho m_apuntado;
    int32_t m_fase = FASE_QUIETO;
    int32_t m_cuenta = 0;
    int32_t m_framesEnfundar = 0;
    int32_t m_framesDisparo = 0;
    int32_t m_idVista = -1;
    uint8_t m_apuntando = 0;
    uint8_t m_enfundarPedido = 0;
};
