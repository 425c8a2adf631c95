// The pause and manual screens: the mission is drawn and never ticked while they last (in a network
// game the manual keeps the turns running).
#include "Main/Aplicacion/PantallasPausaManual.h"

#include <memory>

#include "EngineGrafico/Libreria/CImagen.h"
#include "Interfaz/Ventanas/CManualJuego.h"
#include "Juego/Contratos/SistemaVentanas.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Main/Aplicacion/IndicadorPausa.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Main/Principal.h"
#include "Main/Ventana/CVentanaPrincipal.h"
#include "Menus/ImagenPantalla.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

CMision* Mision() {
    return g_pMision && g_pMision->IsInicializada() ? g_pMision : nullptr;
}

class CPantallaPausa : public CPantalla {
public:
    void Update() override {}
    // The game's frame is taken the first time the pause is drawn and shown still from then on: the
    // mission is drawn once for the whole pause. The mark goes over it, never into it.
    void Draw(CSuperficieDibujo* superficie) override {
        if (!m_capturada) {
            if (CMision* m = Mision()) m->Draw(superficie);
            m_capturada = std::make_unique<CImagenMemoria>();
            if (CapturaFotograma(superficie, m_capturada.get())) {
                m_textura.Make(m_capturada.get());
                plat::Traza("Pausa: fotograma de %ux%u tomado%s", m_capturada->m_ancho, m_capturada->m_alto,
                            m_textura.IsTextura() ? " en textura" : "");
            } else {
                if (!m_bSinCaptura) plat::Traza("Pausa: no se toma el fotograma; se dibuja la mision");
                m_bSinCaptura = true;
                m_capturada.reset();
            }
        } else {
            m_textura.Draw(superficie, m_capturada.get());
        }
        DrawIndicadorPausa(superficie);
    }
    void RestoreRecursos() override {
        if (m_capturada) m_textura.Make(m_capturada.get());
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
        m_textura.Release();
        m_capturada.reset();
        m_bSinCaptura = false;
        plat::Traza("Pausa: sigue la mision");
    }

private:
    std::unique_ptr<CImagenMemoria> m_capturada;
    CTexturaPantalla m_textura;
    bool m_bSinCaptura = false;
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
        // The game screen paused the world's sounds as it left; the manual reads over them.
        CGestorSonidosFisicos* sonidos = GetMundo() ? GetMundo()->GetGestorSonidos() : nullptr;
        if (sonidos && sonidos->IsPausado()) {
            sonidos->ReanudaTodo();
            plat::Traza("Manual: los sonidos del mundo siguen");
        }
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
