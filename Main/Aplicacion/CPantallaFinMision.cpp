// The end-of-mission screen: the result card over the running mission and what follows it.
#include "Main/Aplicacion/CPantallaFinMision.h"
#include "Menus/Ventanas/CVentanaCargarPartida.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CPerfiles.h"
#include "Juego/Mision/CMision.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"
#include "Main/Principal.h"
#include "Menus/CFondoVideoMenu.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/CRotuloMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Menus/Ventanas/CVentanaMisionCompleta.h"
#include "Menus/Ventanas/CVentanaMisionFracasada.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CDatosInstalacion.h"
#include "Red/CLanzadorRed.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"

namespace {
template <class T> void Borra(T*& ventana) {
    delete ventana;
    ventana = nullptr;
}
} // namespace

CPantallaFinMision::~CPantallaFinMision() {
    Free();
}

int CPantallaFinMision::Init() {
    Free();
    m_sistema.Init();
    // A window whose Init fails stays uncreated: switching to it empties the root.
    m_fracaso = new CVentanaMisionFracasada;
    if (m_fracaso->Init(this) != 0) {
        plat::Traza("Fin de mision: la ventana de fracaso no se crea");
        Borra(m_fracaso);
    }
    m_completa = new CVentanaMisionCompleta;
    if (m_completa->Init(this) != 0) {
        plat::Traza("Fin de mision: la ventana de mision cumplida no se crea");
        Borra(m_completa);
    }
    m_puntuacion = new CVentanaPuntuacion;
    if (m_puntuacion->Init(this) != 0) {
        plat::Traza("Fin de mision: la ventana de puntuacion no se crea");
        Borra(m_puntuacion);
    }
    auto* cargar = new CVentanaCargarPartida;
    m_cargar = cargar;
    if (cargar->Init(this, 0, TextoGlobal(PackCodigo("MSDA")), {0, 0, 800, 600}, true) != 0) {
        plat::Traza("Fin de mision: la ventana de cargar partida no se crea");
        Borra(m_cargar);
    }
    m_bInicializada = true;
    return 0;
}

void CPantallaFinMision::Free() {
    OlvidaVentanas();
    Borra(m_fracaso);
    Borra(m_completa);
    Borra(m_puntuacion);
    Borra(m_cargar);
    BorraRotulo();
    BorraVideo();
    m_bVideoFinalPendiente = m_bVideoFinal = false;
    m_fondo.Free();
    FreeGraficos();
    m_sistema.Free();
    m_texto.clear();
    m_bInicializada = false;
}

int32_t CPantallaFinMision::GetPagina(const CVentanaMenu* ventana) const {
    if (ventana && ventana == m_cargar) return 15;
    return ventana && ventana == m_fracaso ? 14 : CGraficosMenu::kPaginaVacia;
}

void CPantallaFinMision::AbrirCargarPartida() {
    if (m_cargar) SetVentana(m_cargar);
}

bool CPantallaFinMision::CargarPartida(int32_t slot) {
    if (!g_pPartidaJugador || !g_pPartidaJugador->LoadPartida(slot)) return false;
    VaciaRaiz();
    return true;
}

void CPantallaFinMision::VolverVentana() {
    if (m_fracaso) SetVentana(m_fracaso);
}

void CPantallaFinMision::BorraRotulo() {
    delete m_rotulo;
    m_rotulo = nullptr;
}

void CPantallaFinMision::Enter() {
    // The end windows are laid out for the menus' 800 x 600; the game screen puts its own mode back.
    ChangeModoVideo(CConfiguracionJuego::GetAnchoBase(), CConfiguracionJuego::GetAltoBase());
    CreaGraficos();
}

void CPantallaFinMision::Leave() {
    SalirVentanas();
    BorraRotulo();
    BorraVideo();
    m_fondo.Free();
    m_bTrasFracaso = m_bVolverJuego = m_bTrasExito = m_bFinRed = false;
    m_bVideoFinalPendiente = m_bVideoFinal = false;
}

void CPantallaFinMision::RestoreRecursos() {
    CPantallaVentanas::RestoreRecursos();
    if (m_rotulo) m_rotulo->Recargar();
    if (m_video) m_video->Recargar();
    m_fondo.Recargar();
}

void CPantallaFinMision::BorraVideo() {
    delete m_video;
    m_video = nullptr;
}

void CPantallaFinMision::AbreVideo(const char* nombre, uint32_t opciones) {
    BorraVideo();
    m_video = new CFondoVideoMenu;
    const std::string ruta = std::string(g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "") +
                             "DATA\\DADED\\" + nombre;
    // A video that does not open leaves the background black; it counts as ended at once.
    if (m_video->Open(plat::ResolverRuta(ruta.c_str()).c_str(), opciones) != 0)
        plat::Traza("Fin de mision: el video %s no se abre; fondo negro", nombre);
}

bool CPantallaFinMision::StartSecuenciaFinal() {
    CPerfil* perfil = g_pPartidaJugador ? g_pPartidaJugador->GetPerfil() : nullptr;
    if (!perfil || !perfil->ultimaMisionJugada || IsPartidaRed()) return false;
    plat::Traza("Fin de mision: la campana termina; tarjeta final");
    perfil->ultimaMisionJugada = false;
    SetVentana(nullptr);
    AbreVideo(kVideoFondo, CReproductorBink::OPCION_BUCLE | CReproductorBink::OPCION_FOTOGRAMA_ENTERO);
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (app) app->SetCursorDibujado(false);
    BorraRotulo();
    m_rotulo = new CRotuloMision;
    const std::u16string titulo = TextoGlobal(PackCodigo("EGCO")), subtitulo = TextoGlobal(PackCodigo("EGGO"));
    if (m_rotulo->Init(6, titulo.c_str(), subtitulo.c_str()) != 0) {
        // Without the end card the closing video follows at once.
        plat::Traza("Fin de mision: sin tarjeta final; sigue el video");
        BorraRotulo();
    }
    m_bVideoFinalPendiente = true;
    // The campaign is over: its mission goes, and nothing of it is drawn again.
    if (app) app->FreeMision();
    if (!m_rotulo) TrasRotulo();
    return true;
}

void CPantallaFinMision::SetFinSinTexto(int32_t tipo) {
    m_tipo = tipo;
    m_texto.clear();
    SetVentana(nullptr);
}

void CPantallaFinMision::SetFin(int32_t tipo, const char16_t* texto, const char16_t* texto2) {
    m_tipo = tipo;
    m_texto = texto ? texto : u"";
    plat::Traza("Fin de mision: %s (tipo %d)", tipo == FIN_EXITO || tipo == FIN_COMPLETA ? "mision cumplida"
                                              : tipo == FIN_FRACASO                     ? "mision fracasada"
                                                                                        : "otro fin",
                tipo);
    int32_t tipoRotulo = -1;
    // A new end takes the place of one whose card was still showing (a player out, then the game decided).
    if (tipo != FIN_NADA) m_bTrasFracaso = m_bVolverJuego = m_bTrasExito = m_bFinRed = false;
    switch (tipo) {
    case FIN_EXITO:
        tipoRotulo = 2;
        m_bTrasExito = true;
        break;
    case FIN_FRACASO:
        tipoRotulo = 1;
        m_bTrasFracaso = true;
        break;
    case FIN_COMPLETA:
        plat::Traza("Fin de mision: ventana de mision cumplida");
        SetVentana(m_completa);
        return;
    case FIN_NADA:
        return;
    case FIN_RED_RESULTADO: {
        // The local player lost every unit: the network game's table counts him out.
        CPropietariosRed& red = GetPropietariosRed();
        red.SetEliminado(red.GetIndiceJugador(red.GetJugadorLocal()));
        [[fallthrough]];
    }
    case FIN_RED_2:
        // These network results go back to the game after their card.
        tipoRotulo = tipo - 3;
        m_bVolverJuego = true;
        break;
    case FIN_RED_DECIDIDA:
        // The game goes on under the card for every machine, then ends: no one is left in a game that is
        // over.
        tipoRotulo = tipo - 3;
        m_bFinRed = true;
        break;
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

void CPantallaFinMision::SetFinCompleta(int32_t tipo, const char16_t* texto, const char16_t* texto2,
                                        const CEstadisticasFin& estadisticas) {
    m_estadisticas = estadisticas;
    SetFin(tipo, texto, texto2);
    if (g_pPartidaJugador) g_pPartidaJugador->SetSiguienteEnPerfil();
}

void CPantallaFinMision::MostrarPuntuacion(int32_t tipo, const CEstadisticasFin* estadisticas) {
    if (tipo != kPuntuacion || !estadisticas) return;
    if (m_puntuacion) m_puntuacion->SetEstadisticas(*estadisticas);
    SetVentana(m_puntuacion);
}

bool CPantallaFinMision::IsPartidaRed() const {
    return g_pGestorAplicacion && g_pGestorAplicacion->IsPartidaRed();
}

void CPantallaFinMision::ReiniciarMision() {
    if (IsPartidaRed()) {
        plat::Traza("Fin de mision: reinicio pedido a la partida en red");
        GetPartidaRed().PideRestart();
        return;
    }
    StartMision(true);
}

bool CPantallaFinMision::CargarRapida() {
    return !IsPartidaRed() && g_pPartidaJugador && g_pPartidaJugador->LoadQuickSave();
}

// The score window's way on: after the campaign's last mission, its end sequence.
void CPantallaFinMision::SiguienteMisionOMenu() {
    if (StartSecuenciaFinal()) return;
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->GoSiguienteMisionOMenu();
}

void CPantallaFinMision::TrasRotulo() {
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (m_bTrasFracaso) {
        m_bTrasFracaso = false;
        plat::Traza("Fin de mision: ventana de fracaso");
        SetVentana(m_fracaso);
    } else if (m_bVolverJuego) {
        m_bVolverJuego = false;
        // Back in a network game, the players get their grace turns first.
        if (IsPartidaRed()) GetPartidaRed().StartGracia();
        if (app) app->PostVolverAlJuego();
    } else if (m_bFinRed) {
        m_bFinRed = false;
        plat::Traza("Fin de mision: la partida en red decidida termina");
        if (app) app->PostVolverMenu();
    } else if (m_bTrasExito) {
        m_bTrasExito = false;
        if (!StartSecuenciaFinal() && app) app->GoSiguienteMisionOMenu();
    } else if (m_bVideoFinalPendiente) {
        m_bVideoFinalPendiente = false;
        plat::Traza("Fin de mision: video final %s", kVideoFinal);
        AbreVideo(kVideoFinal, CReproductorBink::OPCION_FOTOGRAMA_ENTERO);
        m_bVideoFinal = true;
    } else if (app) {
        app->PostVolverAlJuego();
    }
}

void CPantallaFinMision::Update() {
    // Each window brings its own background: the one that opens may set it again.
    if (GetVentanaPendiente()) m_fondo.Free();
    CambiaVentana();
    // The world goes on moving under the card.
    if (IsMisionCorriendo() && g_pMision && g_pMision->IsInicializada()) {
        // A network game's world moves only in the turns every machine runs.
        if (IsPartidaRed())
            GetLanzadorRed().FramePartida();
        else
            g_pMision->Tick(true);
    }
    if (m_rotulo) {
        m_rotulo->Update();
        if (m_rotulo->m_terminado) {
            // After the last mission the end card takes the success card's place; the closing video
            // follows the end card.
            BorraRotulo();
            TrasRotulo();
        }
    }
    // The closing video's end (or a video that never opened) opens the main menu on the credits.
    if (m_bVideoFinal && (!m_video || m_video->IsTerminado())) {
        m_bVideoFinal = false;
        plat::Traza("Fin de mision: fin del video final; menu principal con los creditos");
        BorraVideo();
        if (auto* menu = dynamic_cast<CPantallaMenuPrincipal*>(g_pGestorAplicacion ? g_pGestorAplicacion->GetPantallaNum(3)
                                                                                 : nullptr))
            menu->SetAbre(CPantallaMenuPrincipal::ABRE_CREDITOS);
        if (CGestorAplicacion* app = g_pGestorAplicacion) {
            app->SetCursorDibujado(true);
            app->PostVolverMenu();
        }
    }
    m_sistema.Update();
}

void CPantallaFinMision::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    if (IsMisionCorriendo() && g_pMision && g_pMision->IsInicializada()) {
        g_pMision->Draw(superficie);
        if (IsPartidaRed()) GetPartidaRed().Draw(superficie);
    } else {
        const CRectangulo& clip = superficie->GetClip();
        superficie->FillRect({0, 0, clip.ancho, clip.alto}, 0xff000000, 1);
        if (m_video && m_video->IsAbierto()) m_video->Draw();
        m_fondo.Draw(superficie);
    }
    if (m_graficos) m_graficos->Draw(superficie);
    if (!m_graficos || !m_graficos->m_transicion) m_sistema.Draw(superficie);
    if (m_rotulo) m_rotulo->Draw(superficie);
    if (m_graficos) m_graficos->DrawFundido(superficie);
}
