// The behaviour of every ladder: fixed ladders between two floors, portable ones a unit carries and
// sets against a wall or hangs from a window, sheet and hatch ladders. It owns the ladder record that
// the walking engine and the usability tests read, finds where the ladder stands when it enters the
// world, enters it in the path search's passages and runs the timed unrolling and rolling up.
#pragma once

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/ColocacionEscalas.h"
#include "Juego/Objetos/Escalas/CInfoEscala.h"

#include <cstdint>

class CBordeSector;
class CSector;

// Entity flags the ladder drives: it can be climbed now (object flags), it can be picked up (tool class).
constexpr uint32_t OBJ_TREPABLE = 0x40;
constexpr int32_t MSG_ESCALA_ACTIVA = 46, MSG_ESCALA_CANCELA = 66, MSG_ESCALA_FIN = 67;

class ComporEscala : public CComportamiento, public IColocacionEscala {
public:
    enum Operacion : int32_t { OP_NINGUNA = 0, OP_RECOGER, OP_DESENROLLAR, OP_SUBIR_AUTO, OP_BAJAR_AUTO };

    ComporEscala();
    ~ComporEscala() override;

    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Restaura() override;
    void OnInsertaEnMundo() override { InsertaEnMundo(); }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    bool GetEstadoEscala(CEstadoEscala* estado) const override;

    CInfoEscala& GetInfo() { return m_info; }
    const CInfoEscala& GetInfo() const { return m_info; }
    bool IsActivada() const { return m_activada != 0; }
    int32_t GetOperacion() const { return m_operacion; }
    int32_t GetCuentaAtras() const { return m_cuentaAtras; }
    int32_t GetFrames() const { return m_frames; }
    // Whether the ladder stands in the path search's passages now.
    bool IsRegistrada() const { return m_registrada; }

    // Where the ladder stands, from its authored points (fixed and automatic ladders) or the hatch's.
    void InsertaEnMundo();
    // Sets the ladder against the border (the upper sector's edge) at the point; a portable ladder's
    // message 62. `sinPrueba` skips the test that the far side is passable.
    void ColocarEnBorde(CBordeSector* borde, const float* punto, bool sinPrueba);
    void ColocarEnVentana(CBicho* ventana);
    void Desenrollar(CBicho* actor);
    void Recoger(CBicho* actor);
    void Abortar();
    // The end frame of the unrolling for the frame count; kept so that rolling up replays it backwards.
    int32_t CalcFrameFinal(int32_t frames) const;

protected:
    // What a hook changes of the portable ladder's life: its kind and flags, the animation that shows
    // it unrolling, the height that animation spans whole, the message that tells the actor, and whether
    // it enters the path search.
    virtual void SetFlagsEntidad();
    virtual const char* GetAnimacionDespliegue() const { return "DESENROLLAR"; }
    virtual float GetAlturaAnimacionCompleta() const;
    virtual int32_t GetMensajeFin() const { return MSG_ESCALA_FIN; }
    virtual bool EntraEnCaminos() const { return true; }
    // Told whenever the ladder is placed, starts coming down or is taken away.
    virtual void OnCambioColocacion() {}
    // Records the ladder as the window's ladder, or clears it (null) when the window names this one.
    void AnotaEnVentana(CBicho* ventana, CBicho* escala);

    void Limpia();
    void Registra();
    void Desregistra();
    void EndOperacion();
    void EndDesenrollar();
    // Where a placed sheet ladder's lower end hangs, and whether it reaches the floor below.
    void MideSabanas();
    void EndRecoger();
    void AvisaActor();
    int32_t FramesDesenrollar() const;
    void PlayDesenrollar(int32_t frame, float velocidad);
    bool CalculaGeometria();
    void CreaAcceso(bool subida, CSector* sector, const float* punto, uint32_t angulo, bool tapa);
    void ReadDestino(CNodoEtiqueta* nodo, const char* clave, const char* claveAngulo, bool subida);

    uint8_t m_activada = 1;
    float m_puntoBajo[3] = {};
    float m_puntoAlto[3] = {};
    CInfoEscala m_info;
    int32_t m_operacion = OP_NINGUNA;
    CBicho* m_actor = nullptr;
    int32_t m_cuentaAtras = 0;
    int32_t m_frameFinal = 0;
    int32_t m_frames = 0;
    // The passage record the path search reads while the ladder is entered there.
    CEscalaCamino m_camino;
    bool m_registrada = false;
};

// The ladder record of a ladder entity (any of its three kinds), null for anything else.
CInfoEscala* GetInfoEscala(const CBicho* escala);
