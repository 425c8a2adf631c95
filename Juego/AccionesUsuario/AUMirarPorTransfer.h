// Looking through a transfer: walks a player unit to a window, a door, a ladder, a ladder access or an
// automatic transfer point, leans it there and opens the look into the place beyond (the main view turned
// through it when that place is in the unit's own scenario, a picture-in-picture view when it lies in
// another). The look stays open with the unit leaning after the action goes idle; later orders close it,
// take the unit through while it leans, or make it leave the window.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Referencias/CReferencia.h"

class AUMirarPorTransfer : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_QUIETO = 0,
        FASE_YENDO = 1,
        FASE_ASOMANDOSE = 2,
        FASE_POSTURA = 3,
        FASE_MIRANDO = 4,
        FASE_FRENANDO = 6,
        FASE_COLANDOSE = 7,
        FASE_PUERTA = 8,
        FASE_AUTOTRANSFER = 9,
        FASE_SALIENDO_VENTANA = 13,
        FASE_ULTIMA = 14,
    };
    enum ECapacidad : int32_t { CAP_FACHADA, CAP_CANALON, CAP_CALLE, CAP_CABLE, CAP_ESCALA, CAP_GANCHO, CAP_IMPULSO, NUM_CAPACIDADES };

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override;
    int32_t GetTipo() const override { return 27; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetObjetivo() const { return m_objetivo.Get(); }
    int32_t GetIdVista() const { return m_idVista; }
    bool IsMirando() const { return m_mirando != 0; }

private:
    void Limpia();
    void Empieza(CBicho* objeto);
    bool Usable(const CBicho* objeto) const;
    void Asoma();
    void AbreMirada();
    void CierraMirada(bool restauraVista);
    void Cuela(CBicho* objeto);
    void SalDeVentana(int32_t verbo, CBicho* ventana);
    const char* AnimacionMirar() const;

    int32_t m_fase = FASE_QUIETO;
    int32_t m_sinUso[5] = {-1, 0, 0, 0, 0};
    int32_t m_ultimoEscenario = -1;
    uint8_t m_ventanaInhabilitada = 0, m_posturaCambiada = 0, m_puertaOcupada = 0, m_accesoOcupado = 0,
            m_escalaOcupada = 0, m_autoOcupado = 0;
    int32_t m_idVista = -1;
    uint8_t m_capacidades[NUM_CAPACIDADES] = {};
    uint8_t m_mirando = 0;
    CRefBicho m_objetivo;
    CLugar m_punto;
};
