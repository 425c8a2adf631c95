// The failure window: its four buttons, their layout and elements, keys and actions.
#include "Menus/Ventanas/CVentanaMisionFracasada.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Menus/CGraficosMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
constexpr const char* kTextos[CVentanaMisionFracasada::NUM_BOTONES] = {"RSTA", "EXIT", "LQSG", "LSGS"};
} // namespace

int32_t CVentanaMisionFracasada::Init(IPantallaMenu* pantalla) {
    Destroy();
    const CRectangulo r{0, 0, 800, 600};
    if (InitMenu(pantalla, 0, nullptr, r) != 0) return 1;
    // No text colour of their own: white when enabled, black when not.
    for (int32_t i = 0; i < NUM_BOTONES; i++)
        m_botones[i] = CreaBoton(kTextos[i], false);
    // The quick load is active when there is a quick save.
    m_botones[CARGA_RAPIDA]->m_bActivo = false;
    return 0;
}

void CVentanaMisionFracasada::Destroy() {
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    CVentanaMenu::Destroy();
}

void CVentanaMisionFracasada::Disposicion() {
    if (!m_botones[0]) return;
    const bool anchos = IsBotonesAnchos();
    for (int32_t i = 0; i < NUM_BOTONES; i++) {
        m_botones[i]->SetRectCentro(401, 290 + 40 * i, anchos ? 324 : 225, 35);
        if (CGraficosMenu* g = GetGraficosMenu())
            g->SetElementoBoton(kPrimerElemento + i, kPagina, m_botones[i], anchos ? 18 : 15,
                                anchos ? 43 : 38, anchos ? 35 : 32, true, 401, 290 + 40 * i, 100, 1.0f);
    }
}

void CVentanaMisionFracasada::Draw(CSuperficieDibujo* superficie) {
    DrawHijos(superficie);
    const CFuente* fuente = g_pFuentes[FUENTE_TERMINAL3];
    const char16_t* motivo = GetDueno() ? GetDueno()->GetTextoFin() : u"";
    if (!superficie || !fuente || !motivo || !*motivo || !m_botones[0] || !m_botones[0]->m_bVisible) return;
    // The title card that told it is gone by now: the choice is made knowing why.
    superficie->DrawTextoCentrado(fuente, 401, 240, 0xff000000, motivo, 1);
    superficie->DrawTextoCentrado(fuente, 400, 238, 0xffffffff, motivo, 1);
}

void CVentanaMisionFracasada::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    Disposicion();
}

void CVentanaMisionFracasada::OnAbrir() {
    // A network game has no failure choices: its players go back to the main menu together.
    if (GetDueno() && GetDueno()->IsPartidaRed()) {
        for (CBotonImagen* b : m_botones)
            b->m_bVisible = false;
        plat::Traza("Fin de mision: partida en red fracasada; vuelta al menu principal");
        GetDueno()->VolverMenu();
        return;
    }
    for (CBotonImagen* b : m_botones)
        b->m_bVisible = true;
    SetRect({0, 0, 800, 600});
    // The profile's quick save loads over the mission that is still there.
    m_botones[CARGA_RAPIDA]->m_bActivo = g_pPartidaJugador && g_pPartidaJugador->ExisteQuickSave();
    SetFocoNavegable(m_botones[REINICIAR]);
}

bool CVentanaMisionFracasada::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO) return false;
    if (evento.teclaX == 13) return PulsaHijo();
    if (evento.teclaX == 38 || evento.teclaX == 40) {
        MoverFoco(evento.teclaX);
        return true;
    }
    return false;
}

void CVentanaMisionFracasada::Notify(void* fuente, int32_t codigo, int32_t) {
    if (IsBloqueada() || codigo != NOTIFICA_CLIC || !GetDueno()) return;
    CGraficosMenu* g = GetGraficosMenu();
    if (fuente == m_botones[REINICIAR]) {
        if (g) g->Destello(kPrimerElemento + REINICIAR);
        plat::Traza("Fin de mision: reiniciar");
        GetDueno()->ReiniciarMision();
    } else if (fuente == m_botones[CARGA_RAPIDA] && m_botones[CARGA_RAPIDA]->m_bActivo) {
        if (g) g->Destello(kPrimerElemento + CARGA_RAPIDA);
        plat::Traza("Fin de mision: carga rapida");
        if (!GetDueno()->CargarRapida()) plat::Traza("Fin de mision: no hay partida rapida");
    } else if (fuente == m_botones[CARGAR]) {
        if (g) g->Destello(kPrimerElemento + CARGAR);
        plat::Traza("Fin de mision: cargar partida");
        GetDueno()->AbrirCargarPartida();
    } else if (fuente == m_botones[SALIR]) {
        if (g) g->Destello(kPrimerElemento + SALIR);
        plat::Traza("Fin de mision: volver al menu principal");
        GetDueno()->VolverMenu();
    }
}
