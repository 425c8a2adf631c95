// The end-of-mission screen: the result card over the running mission and what follows it.
#include "Main/Aplicacion/CPantallaFinMision.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CMision.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/CRotuloMision.h"
#include "Menus/Ventanas/CVentanaMisionFracasada.h"
#include "Plataforma/Traza.h"

CPantallaFinMision::~CPantallaFinMision() {
    Free();
}

int CPantallaFinMision::Init() {
    Free();
    m_sistema.Init();
    m_fracaso = new CVentanaMisionFracasada;
    if (m_fracaso->Init(this) != 0) plat::Traza("Fin de mision: la ventana de fracaso no se crea");
    m_bInicializada = true;
    return 0;
}

void CPantallaFinMision::Free() {
    OlvidaVentanas();
    delete m_fracaso;
    m_fracaso = nullptr;
    BorraRotulo();
    FreeGraficos();
    m_sistema.Free();
    m_texto.clear();
    m_bInicializada = false;
}

int32_t CPantallaFinMision::GetPagina(const CVentanaMenu* ventana) const {
    return ventana == m_fracaso ? 14 : CGraficosMenu::kPaginaVacia;
}

void CPantallaFinMision::BorraRotulo() {
    delete m_rotulo;
    m_rotulo = nullptr;
}

void CPantallaFinMision::Enter() {
    CreaGraficos();
}

void CPantallaFinMision::Leave() {
    SalirVentanas();
    BorraRotulo();
    m_bTrasFracaso = m_bVolverJuego = m_bTrasExito = false;
}

void CPantallaFinMision::RestoreRecursos() {
    CPantallaVentanas::RestoreRecursos();
    if (m_rotulo) m_rotulo->Recargar();
}

void CPantallaFinMision::SetFinSinTexto(int32_t tipo) {
    m_tipo = tipo;
    m_texto.clear();
    SetVentana(nullptr);
}

void CPantallaFinMision::SetFin(int32_t tipo, const char16_t* texto, const char16_t* texto2) {
    m_tipo = tipo;
    m_texto = texto ? texto : u"";
    plat::Traza("Fin de mision: %s", tipo == FIN_EXITO     ? "mision cumplida"
                                     : tipo == FIN_FRACASO ? "mision fracasada"
                                                           : "otro fin");
    int32_t tipoRotulo = -1;
    switch (tipo) {
    case FIN_EXITO:
        tipoRotulo = 2;
        m_bTrasExito = true;
        break;
    case FIN_FRACASO:
        tipoRotulo = 1;
        m_bTrasFracaso = true;
        break;
    case FIN_NADA:
        return;
    default:
        SetVentana(nullptr);
        return;
    }
    BorraRotulo();
    m_rotulo = new CRotuloMision;
    if (m_rotulo->Init(tipoRotulo, texto, texto2) != 0) {
        // Without a card the screen goes on at once, as after it: it never waits with nothing shown.
        plat::Traza("Fin de mision: sin rotulo; sigue sin el");
        BorraRotulo();
        TrasRotulo();
    }
}

void CPantallaFinMision::TrasRotulo() {
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (m_bTrasFracaso) {
        m_bTrasFracaso = false;
        plat::Traza("Fin de mision: ventana de fracaso");
        SetVentana(m_fracaso);
    } else if (m_bVolverJuego) {
        m_bVolverJuego = false;
        if (app) app->PostVolverAlJuego();
    } else if (m_bTrasExito) {
        m_bTrasExito = false;
        if (app) app->GoSiguienteMisionOMenu();
    } else if (app) {
        app->PostVolverAlJuego();
    }
}

void CPantallaFinMision::Update() {
    CambiaVentana();
    // The world goes on moving under the card.
    if (IsMisionCorriendo() && g_pMision && g_pMision->IsInicializada()) g_pMision->Tick(true);
    if (m_rotulo) {
        m_rotulo->Update();
        if (m_rotulo->m_terminado) {
            BorraRotulo();
            TrasRotulo();
        }
    }
    m_sistema.Update();
}

void CPantallaFinMision::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    if (IsMisionCorriendo() && g_pMision && g_pMision->IsInicializada()) {
        g_pMision->Draw(superficie);
    } else {
        const CRectangulo& clip = superficie->GetClip();
        superficie->FillRect({0, 0, clip.ancho, clip.alto}, 0xff000000, 1);
    }
    if (m_graficos) m_graficos->Draw(superficie);
    if (!m_graficos || !m_graficos->m_transicion) m_sistema.Draw(superficie);
    if (m_rotulo) m_rotulo->Draw(superficie);
    if (m_graficos) m_graficos->DrawFundido(superficie);
}
