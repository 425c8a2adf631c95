// The main menu screen: its windows, entry, background video, music, drawing and exit.
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Menus/CFondoVideoMenu.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CVentanaCreditos.h"
#include "Menus/Ventanas/CVentanaBriefingCampana.h"
#include "Menus/Ventanas/CVentanaCampanas.h"
#include "Menus/Ventanas/CVentanaCondecoraciones.h"
#include "Menus/Ventanas/CVentanaConexion.h"
#include "Menus/Ventanas/CVentanaDatosSesion.h"
#include "Menus/Ventanas/CVentanaCargarPartida.h"
#include "Menus/Ventanas/CVentanaDificultad.h"
#include "Menus/Ventanas/CVentanaMensajeInicio.h"
#include "Menus/Ventanas/CVentanaMenuPrincipal.h"
#include "Menus/Ventanas/CVentanaMisiones.h"
#include "Menus/Ventanas/CVentanaNuevoPerfil.h"
#include "Menus/Ventanas/CVentanaPerfiles.h"
#include "Menus/Ventanas/CVentanaSesiones.h"
#include "Menus/Ventanas/CVentanaTutoriales.h"
#include "Menus/Ventanas/CVentanaUnJugador.h"
#include "Menus/Ventanas/CVentanaUnoPorEquipo.h"
#include "Main/Configuracion/AplicaOpcionesRed.h"
#include "Red/CVestibuloRed.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "Sonido/CSonidosLogicos.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CDatosInstalacion.h"
#include "utils/Textos/CTablaTextos.h"
#include "Menus/Ventanas/CVentanaChusmas.h"
#include "Menus/Ventanas/CVentanaEquipos.h"
#include "Menus/Ventanas/CVentanaOpciones.h"

namespace {
// The pages of the menu graphics set the windows draw on.
constexpr int32_t kPaginaPrincipal = 0;
constexpr int32_t kPaginaCreditos = 25;
constexpr int32_t kPaginaCargar = 9;
// The option windows' pages: options, video, sound, game, keys.
constexpr int32_t kPaginasOpciones[CPantallaMenuPrincipal::kNumOpciones] = {2, 4, 3, 27, 27};

// Each window's name (a four-character text, none for an empty name) and page of the graphics set.
struct CFilaVentana {
    const char* nombre;
    int32_t pagina;
};
constexpr CFilaVentana kFilas[CPantallaMenuPrincipal::NUM_VENTANAS] = {
    {"SPLA", 1},   // single player
    {"SPLA", 5},   // new profile
    {"MPLA", 6},   // profile list
    {"MMIS", 7},   // campaigns
    {"PBRI", 16},  // campaign briefing
    {nullptr, 8},  // tutorial list
    {"MMIS", 13},  // mission list
    {nullptr, 27}, // difficulty
    {nullptr, 27}, // decorations
    {"MCON", 17},  // network connection
    {"MSES", 18},  // network session list
    {"MCSE", 19},  // network game settings
    {"MFPV", 21},  // network unit places
    {"MFPV", 22},  // network two-team unit choice
    {"MFPV", 20},  // network crowd purchase
};

template <class V> CVentanaMenu* Crea(IPantallaMenu* dueno, const char* nombre, const CRectangulo& rect) {
    auto* v = new V;
    if (v->Init(dueno, 0, nombre ? TextoGlobal(PackCodigo(nombre)) : u"", rect) == 0) return v;
    plat::Traza("Menu: una ventana del menu no se crea (%s)", nombre ? nombre : "sin nombre");
    return v;
}
} // namespace

CPantallaMenuPrincipal::CPantallaMenuPrincipal() : CPantallaVentanas(kContexto, 0) {
    m_abre[ABRE_MENSAJES_INICIO] = true;
}

CPantallaMenuPrincipal::~CPantallaMenuPrincipal() {
    Free();
}

int CPantallaMenuPrincipal::Init() {
    Free();
    m_tipoFondo = FONDO_NINGUNO;
    m_bMusicaPermitida = false;
    m_sistema.Init();
    // A window that fails to build stays uncreated: switching to it shows nothing.
    const CRectangulo rect{0, 0, 800, 600};
    m_creditos = new CVentanaCreditos;
    if (m_creditos->Init(this, 0, u"", rect) != 0) plat::Traza("Menu: la ventana de creditos no se crea");
    m_principal = new CVentanaMenuPrincipal;
    if (m_principal->Init(this, 0, TextoGlobal(PackCodigo("MMAI")), rect) != 0)
        plat::Traza("Menu: la ventana del menu principal no se crea");
    m_inicio = new CVentanaMensajeInicio;
    if (m_inicio->Init(this, 0, TextoGlobal(PackCodigo("MFPC")), rect) != 0)
        plat::Traza("Menu: la ventana de inicio no se crea");
    m_ventanas[VM_UN_JUGADOR] = Crea<CVentanaUnJugador>(this, kFilas[VM_UN_JUGADOR].nombre, rect);
    m_ventanas[VM_NUEVO_PERFIL] = Crea<CVentanaNuevoPerfil>(this, kFilas[VM_NUEVO_PERFIL].nombre, rect);
    m_ventanas[VM_PERFILES] = Crea<CVentanaPerfiles>(this, kFilas[VM_PERFILES].nombre, rect);
    m_ventanas[VM_CAMPANAS] = Crea<CVentanaCampanas>(this, kFilas[VM_CAMPANAS].nombre, rect);
    m_ventanas[VM_BRIEFING] = Crea<CVentanaBriefingCampana>(this, kFilas[VM_BRIEFING].nombre, rect);
    m_ventanas[VM_TUTORIALES] = Crea<CVentanaTutoriales>(this, kFilas[VM_TUTORIALES].nombre, rect);
    m_ventanas[VM_MISIONES] = Crea<CVentanaMisiones>(this, kFilas[VM_MISIONES].nombre, rect);
    m_ventanas[VM_DIFICULTAD] = Crea<CVentanaDificultad>(this, kFilas[VM_DIFICULTAD].nombre, rect);
    m_ventanas[VM_CONDECORACIONES] =
        Crea<CVentanaCondecoraciones>(this, kFilas[VM_CONDECORACIONES].nombre, rect);
    m_ventanas[VM_CONEXION] = Crea<CVentanaConexion>(this, kFilas[VM_CONEXION].nombre, rect);
    m_ventanas[VM_SESIONES] = Crea<CVentanaSesiones>(this, kFilas[VM_SESIONES].nombre, rect);
    m_ventanas[VM_DATOS_SESION] = Crea<CVentanaDatosSesion>(this, kFilas[VM_DATOS_SESION].nombre, rect);
    m_ventanas[VM_UNO_POR_EQUIPO] = Crea<CVentanaUnoPorEquipo>(this, kFilas[VM_UNO_POR_EQUIPO].nombre, rect);
    m_ventanas[VM_EQUIPOS] = Crea<CVentanaEquipos>(this, kFilas[VM_EQUIPOS].nombre, rect);
    m_ventanas[VM_CHUSMAS] = Crea<CVentanaChusmas>(this, kFilas[VM_CHUSMAS].nombre, rect);
    auto* cargar = new CVentanaCargarPartida;
    if (cargar->Init(this, 0, TextoGlobal(PackCodigo("MSGA")), rect) != 0)
        plat::Traza("Menu: la ventana de cargar partida no se crea");
    m_cargar = cargar;
    CreaVentanasOpciones(this, 0, rect, m_opciones);
    m_bInicializada = true;
    return 0;
}

void CPantallaMenuPrincipal::Free() {
    OlvidaVentanas();
    StopMusica();
    FreeFondo();
    delete m_principal;
    m_principal = nullptr;
    delete m_creditos;
    m_creditos = nullptr;
    delete m_inicio;
    m_inicio = nullptr;
    delete m_cargar;
    m_cargar = nullptr;
    for (CVentanaMenu*& v : m_ventanas) {
        delete v;
        v = nullptr;
    }
    for (CVentanaMenu*& v : m_opciones) {
        delete v;
        v = nullptr;
    }
    FreeGraficos();
    m_sistema.Free();
    m_bInicializada = false;
}

int32_t CPantallaMenuPrincipal::GetPagina(const CVentanaMenu* ventana) const {
    if (ventana && ventana == m_principal) return kPaginaPrincipal;
    if (ventana && ventana == m_creditos) return kPaginaCreditos;
    if (ventana && ventana == m_cargar) return kPaginaCargar;
    for (int32_t i = 0; i < NUM_VENTANAS; i++)
        if (ventana && ventana == m_ventanas[i]) return kFilas[i].pagina;
    for (int32_t i = 0; i < kNumOpciones; i++)
        if (ventana && ventana == m_opciones[i]) return kPaginasOpciones[i];
    return CGraficosMenu::kPaginaVacia;
}

void CPantallaMenuPrincipal::Enter() {
    // Entering the main menu always ends the mission.
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (app) app->FreeMision();
    // After a network game the player comes back to the multiplayer window, which says why it ended.
    const bool trasRed = app && app->CierraPartidaRed();
    m_bMusicaFallida = false;
    CreaGraficos();
    // The first flag whose window exists wins; the windows not built here fall back to the main menu
    // window, so an entry never leaves the screen without one.
    CVentanaMenu* ventana = m_principal;
    if (m_abre[ABRE_MENSAJES_INICIO] && m_inicio)
        ventana = m_inicio;
    else if (m_abre[ABRE_CREDITOS] && m_creditos)
        ventana = m_creditos;
    else if (m_abre[ABRE_OPCIONES] && m_opciones[0])
        ventana = m_opciones[0];
    else if (m_abre[ABRE_TUTORIALES] && m_ventanas[VM_TUTORIALES])
        ventana = m_ventanas[VM_TUTORIALES];
    else if (m_abre[ABRE_SELECCION_MISION] && m_ventanas[VM_MISIONES])
        ventana = m_ventanas[VM_MISIONES];
    else if (m_abre[ABRE_UN_JUGADOR] && m_ventanas[VM_UN_JUGADOR])
        ventana = m_ventanas[VM_UN_JUGADOR];
    for (bool& abre : m_abre)
        abre = false;
    if (trasRed && m_ventanas[VM_CONEXION]) {
        PreparaVestibuloRed();
        ventana = m_ventanas[VM_CONEXION];
    }
    // A program a lobby started goes straight to the settings of the session it was given.
    const CVestibuloRed& lobby = GetVestibuloRed();
    if (lobby.IsLanzadoLobby() && lobby.GetFase() != CVestibuloRed::NINGUNA && lobby.GetFase() != CVestibuloRed::EMPEZADA &&
        m_ventanas[VM_DATOS_SESION])
        ventana = m_ventanas[VM_DATOS_SESION];
    SetVentana(ventana);
    if (!ventana) VaciaRaiz();
}

void CPantallaMenuPrincipal::Leave() {
    SalirVentanas();
    StopMusica();
    FreeFondo();
}

void CPantallaMenuPrincipal::RestoreRecursos() {
    CPantallaVentanas::RestoreRecursos();
    if (m_video) m_video->Recargar();
    if (m_inicio) m_inicio->RecargaAviso();
}

void CPantallaMenuPrincipal::Update() {
    if (m_bCambioPendiente) {
        // A window switch restarts the background video when it has ended (or never played).
        if (!m_video || m_video->IsTerminado()) SetFondoVideo(kVideoFondo, 3);
    }
    CambiaVentana();
    m_sistema.Update();
    MantenMusica();
}

void CPantallaMenuPrincipal::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    const CRectangulo& clip = superficie->GetClip();
    // Outside 800 x 600 the layout stays at the top left over black.
    if (clip.ancho != CFondoVideoMenu::kAncho || clip.alto != CFondoVideoMenu::kAlto || !m_video ||
        !m_video->IsAbierto())
        superficie->FillRect({0, 0, clip.ancho, clip.alto}, 0xff000000, 1);
    if (m_tipoFondo == FONDO_VIDEO && m_video) m_video->Draw();
    DrawVentanas(superficie);
}

void CPantallaMenuPrincipal::FreeFondo() {
    delete m_video;
    m_video = nullptr;
    if (m_tipoFondo != FONDO_NINGUNO) m_tipoFondo = FONDO_LIBERADO;
}

void CPantallaMenuPrincipal::ClearFondo() {
    FreeFondo();
    m_tipoFondo = FONDO_LIBERADO;
}

void CPantallaMenuPrincipal::SetFondoVideo(const char* nombre, uint32_t opciones) {
    if (!nombre) return;
    if (m_tipoFondo == FONDO_VIDEO && m_video && !m_video->IsTerminado()) return;
    FreeFondo();
    m_tipoFondo = FONDO_VIDEO;
    m_video = new CFondoVideoMenu;
    const std::string ruta =
        std::string(g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "") + "DATA\\DADED\\" + nombre;
    const bool abierto = m_video->Open(plat::ResolverRuta(ruta.c_str()).c_str(), opciones) == 0;
    plat::Traza("Menu: video de fondo %s%s", nombre, abierto ? "" : " (no se abre; fondo negro)");
}

void CPantallaMenuPrincipal::MantenMusica() {
    if (!g_pSonidosLogicos || !m_bMusicaPermitida) return;
    if (!IsMusicaMenu()) {
        StopMusica();
        return;
    }
    // A start that failed (no sound device, no file) is not tried again every frame: the next entry or
    // a change of the music settings tries again.
    if (m_bMusicaFallida) return;
    if (!m_musica || !IsSonidoStreamSonando(m_musica)) {
        m_musica = PlayMusicaMenu(kMusica, true);
        m_bMusicaFallida = m_musica == 0;
    }
}

void CPantallaMenuPrincipal::SetMusicaPermitida(bool permitida) {
    m_bMusicaPermitida = permitida;
    m_bMusicaFallida = false;
    if (permitida)
        MantenMusica();
    else
        StopMusica();
}

void CPantallaMenuPrincipal::UpdateMusica() {
    m_bMusicaFallida = false;
    MantenMusica();
}

void CPantallaMenuPrincipal::StopMusica() {
    if (m_musica) StopSonidoStream(m_musica);
    m_musica = 0;
}

void CPantallaMenuPrincipal::SetVolumenMusica(float volumen) {
    if (m_musica && IsSonidoStreamSonando(m_musica)) SetVolumenSonidoStream(m_musica, volumen);
}

void CPantallaMenuPrincipal::StartMision(bool directo) {
    // The loading screen comes without the menu's music; leaving the screen frees the rest.
    StopMusica();
    CPantallaVentanas::StartMision(directo);
}

// The test measures the menu's frames, then the application sets the detail preset from them and enters
// the main menu again, on its options.
void CPantallaMenuPrincipal::PruebaRendimiento() {
    PideOpciones();
    StopMusica();
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->PostPruebaRendimiento();
}

void CPantallaMenuPrincipal::SetCursorDibujado(bool dibujado) {
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->SetCursorDibujado(dibujado);
}

void CPantallaMenuPrincipal::AbrirMenuPrincipal() {
    SetVentana(m_principal);
}

void CPantallaMenuPrincipal::AbrirCreditos() {
    SetVentana(m_creditos ? static_cast<CVentanaMenu*>(m_creditos) : m_principal);
}

void CPantallaMenuPrincipal::AbrirVentana(int32_t cual) {
    // The lobby's first window readies the network game's side of the application.
    if (cual == VM_CONEXION) PreparaVestibuloRed();
    if (CVentanaMenu* v = GetVentana(cual)) SetVentana(v);
}

bool CPantallaMenuPrincipal::LoadQuickSave() {
    StopMusica();
    CPartidaJugador* partida = g_pPartidaJugador;
    if (!partida || !partida->LoadQuickSave()) {
        SetMusicaPermitida(true);
        return false;
    }
    FreeFondo();
    VaciaRaiz();
    return true;
}

void CPantallaMenuPrincipal::AbrirCargarPartida() {
    if (m_cargar) SetVentana(m_cargar);
}

bool CPantallaMenuPrincipal::CargarPartida(int32_t slot) {
    StopMusica();
    CPartidaJugador* partida = g_pPartidaJugador;
    if (!partida || !partida->LoadPartida(slot)) {
        SetMusicaPermitida(true);
        return false;
    }
    FreeFondo();
    VaciaRaiz();
    return true;
}

void CPantallaMenuPrincipal::VolverVentana() {
    // The options window goes back to the main menu window; the others to the single-player menu.
    if (m_actual && m_actual == m_opciones[0]) {
        AbrirMenuPrincipal();
        return;
    }
    AbrirVentana(VM_UN_JUGADOR);
}

void CPantallaMenuPrincipal::AbrirVentanaJuego(int32_t cual) {
    const int32_t i = cual - VJ_OPCIONES;
    CVentanaMenu* v = i >= 0 && i < kNumOpciones ? m_opciones[i] : nullptr;
    plat::Traza("Menu: ventana de opciones %d%s", cual, v ? "" : " (no existe)");
    if (v) SetVentana(v);
}

void CPantallaMenuPrincipal::RecargaTeclas() {
    if (CGestorAplicacion* app = g_pGestorAplicacion) app->RecargaMapeador();
}
