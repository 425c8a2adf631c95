// The single-player cut-scene screen: plays a line script over the mission with the player's control
// taken away, lets Escape skip it, raises its end event and goes back to the screen it was told.
#pragma once

#include <cstdint>

#include "Main/Aplicacion/CEntornoSecuenciaJuego.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Menus/Secuencias/CSecuenciaBriefing.h"

class CPantallaSecuencia : public CPantalla {
public:
    CPantallaSecuencia();
    ~CPantallaSecuencia() override;
    int Init();
    // "DATA\BRIEFING\" + name; 0 when loaded.
    int Load(const char* guion);
    void SetSiguiente(int32_t pantalla, int32_t flag) {
        m_siguiente = pantalla;
        m_flag = flag;
    }

    void Update() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnInput(const CEventoEntrada& evento) override;
    void Enter() override;
    void Leave() override;
    int GetCursor() override { return 0; }
    void OnNotificacion(const char* nombre) override { m_secuencia.OnMensaje(nombre); }
    void OnEventoMision(uint32_t codigo) override { m_secuencia.OnEvento(codigo); }
    bool IsOyeEventosMision() const override { return true; }

    const CSecuenciaBriefing& GetSecuencia() const { return m_secuencia; }
    bool IsPausada() const { return m_bPausa; }

protected:
    // Raises the script's end event (when asked and it has one) and posts the switch back, once.
    void Termina(bool conEvento);

    CEntornoSecuenciaJuego m_entorno;
    CSecuenciaBriefing m_secuencia;
    int32_t m_siguiente = 3;
    int32_t m_flag = 0;
    bool m_bPausa = false;
    bool m_bTerminada = false;
    // The active view's camera as the player left it.
    struct CCamaraGuardada {
        bool valida = false;
        int32_t escenario = 0, camara = -1, giro = 0, inclinacion = 0;
        float punto[3] = {};
        float zoom = -1.0f;
    } m_camara;
};
