// The pause and manual screens: the mission is drawn and never ticked while they last (in a network
// game the manual keeps the turns running).
#include "Main/Aplicacion/PantallasPausaManual.h"

#include "Interfaz/Ventanas/CManualJuego.h"
#include "Juego/Contratos/SistemaVentanas.h"
#include "Juego/Mision/CMision.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Main/Aplicacion/IndicadorPausa.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Main/Principal.h"
#include "Main/Ventana/CVentanaPrincipal.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "utils/Entrada/CEventoEntrada.h"

extern IManualJuego* g_pManualJuego;

namespace {

CMision* Mision() {
    return g_pMision && g_pMision->IsInicializada() ? g_pMision : nullptr;
}

class CPantallaPausa : public CPantalla {
public:
    void Update() override {}
    void Draw(CSuperficieDibujo* superficie) override {
        if (CMision* m = Mision()) m->Draw(superficie);
        DrawIndicadorPausa(superficie);
    }
    bool OnInput(const CEventoEntrada& evento) override {
        if (evento.codigo != EV_TECLA_ABAJO) return false;
        CGestorAplicacion* app = g_pGestorAplicacion;
        if (!app) return true;
        // The pause key only ends the pause; any other key ends it and does its own work in the game.
        const CMapeadorInput* mapeador = app->GetMapeador();
        if (mapeador && mapeador->IsTeclaDeAccion(evento.teclaX, ACCION_PAUSA))
            app->PostVolverAlJuego();
        else
            app->PostVolverAlJuegoConEvento(evento);
        return true;
    }
    void Enter() override {
        ResetEstadoEntrada();
        plat::Traza("Pausa: la mision se detiene tras %d ticks", Mision() ? Mision()->GetTicks() : 0);
    }
    void Leave() override {
        ResetEstadoEntrada();
        plat::Traza("Pausa: sigue la mision");
    }
};

class CPantallaManual : public CPantalla {
public:
    explicit CPantallaManual(bool red) : m_bRed(red) {}
    void Update() override {
        if (CManualJuego* m = Manual()) m->Update();
        // In a network game the turns go on under the manual: the other players never wait for it.
        if (m_bRed && GetPartidaRed().IsIniciada()) GetPartidaRed().Run();
    }
    void Draw(CSuperficieDibujo* superficie) override {
        if (CMision* m = Mision()) m->Draw(superficie);
        if (CManualJuego* m = Manual()) m->Draw(superficie);
    }
    bool OnInput(const CEventoEntrada& evento) override {
        CGestorAplicacion* app = g_pGestorAplicacion;
        if (evento.codigo == EV_TECLA_ABAJO && evento.teclaX == 13 && evento.modificadores == MOD_ALT) {
            if (app) app->SwitchPantallaCompleta();
            return true;
        }
        CManualJuego* m = Manual();
        // Without a manual the screen still lets the player back.
        const bool sale = m ? m->OnInput(evento) : evento.codigo == EV_TECLA_ABAJO && evento.teclaX == 27;
        if (sale && app) app->PostVolverAlJuego();
        return true;
    }
    void Enter() override {
        CManualJuego* m = Manual();
        if (!m) {
            plat::Traza("Manual: no hay manual en esta mision");
            return;
        }
        CDescModoVideo modo{800, 600, 16, 0};
        if (g_pVentanaPrincipal) g_pVentanaPrincipal->GetModoVideo(&modo);
        m->Open(modo.ancho > 0 ? modo.ancho : 800, modo.alto > 0 ? modo.alto : 600);
    }
    void Leave() override {
        if (CManualJuego* m = Manual()) m->Close();
    }

private:
    static CManualJuego* Manual() { return dynamic_cast<CManualJuego*>(g_pManualJuego); }

    bool m_bRed;
};

} // namespace

CPantalla* CreaPantallaPausa() {
    return new CPantallaPausa;
}

CPantalla* CreaPantallaManual(bool red) {
    return new CPantallaManual(red);
}
