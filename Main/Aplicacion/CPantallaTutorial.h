// The tutorial screen: the tutorial's order script and its companion line script run over the live
// mission; the player plays only while the orders give control, and the screen hands over to the game
// screen when the orders are done.
#pragma once

#include <cstdint>

#include "Main/Aplicacion/CEntornoSecuenciaJuego.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Main/Aplicacion/TutorialJuego.h"
#include "Menus/Secuencias/CReproductorTutorial.h"
#include "Menus/Secuencias/CSecuenciaBriefing.h"

class CPantallaTutorial : public CPantalla {
public:
    CPantallaTutorial();
    ~CPantallaTutorial() override;
    int Init();
    // "DATA\BRIEFING\" + name: the order script, then the line script its BRIEFING key names; 0 when
    // both loaded.
    int Load(const char* nombre);

    void Update() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnInput(const CEventoEntrada& evento) override;
    void Enter() override;
    void Leave() override;
    int GetCursor() override;
    // The events reach the orders only, the names the line script only.
    void OnEventoMision(uint32_t codigo) override { m_ordenes.OnEvento(codigo); }
    bool IsOyeEventosMision() const override { return true; }
    void OnNotificacion(const char* nombre) override { m_secuencia.OnMensaje(nombre); }

    // The next Leave is for a screen that comes back here (a cut-scene, the in-game menu, the pause, the
    // manual): the orders, their signs and texts stay.
    void SetVisita(bool visita) { m_bVisita = visita; }
    // Away on such a visit: a return from it comes back to the tutorial.
    bool IsDeVisita() const { return m_bDeVisita; }
    // The game went elsewhere from the visit (the main menu, a loaded game): the orders stop.
    void AcabaVisita();

    const CReproductorTutorial& GetOrdenes() const { return m_ordenes; }
    bool IsControl() const { return m_bControl; }

private:
    bool m_bControl = false;
    bool m_bTerminado = false;
    bool m_bVisita = false;
    bool m_bDeVisita = false;
    CEntornoSecuenciaJuego m_entorno;
    CMundoTutorialJuego m_mundo;
    CReproductorTutorial m_ordenes;
    CSecuenciaBriefing m_secuencia;
};
