// Missions, saved games, recordings and playback as the application object drives them: a mission
// start loads the mission while its intro video plays, then hands it to the game screen. A saved game
// loads over the running mission, its statistics with it, and counts one more load.
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Depuracion/Paginas/PaginasGuardadas.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Interfaz/Visor/CGraficosEscenarioMotor.h"
#include "Main/Aplicacion/CEntradaAplicacionJuego.h"

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/CInfoMultijugador.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CEstadisticasMision.h"
#include "Juego/Mision/CMision.h"
#include "Menus/Ventanas/CVentanaDificultad.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Main/Aplicacion/CHiloVideo.h"
#include "Juego/Mision/TrazaCarga.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Main/Aplicacion/CPantallaCarga.h"
#include "Main/Aplicacion/CPantallaFinMision.h"
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"
#include "Menus/Ventanas/CVentanaMenuPrincipal.h"
#include "Main/Aplicacion/CPantallaPuntuacionRed.h"
#include "Main/Aplicacion/CPantallaSecuencia.h"
#include "Main/Aplicacion/CPantallaSecuenciaRed.h"
#include "Main/Aplicacion/CPantallaTutorial.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Main/Aplicacion/CPeticionAplicacion.h"
#include "Main/Entrada/AccionesInterfaz.h"
#include "Juego/Mundo/CMeteo.h"
#include "Juego/Mundo/CMundo.h"
#include "Main/Entrada/CGestorEventosEntrada.h"
#include "Plataforma/CajaMensaje.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "Sonido/CSonidosLogicos.h"
#include "utils/CMensajeMomentaneo.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "Red/CPartidaRed.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

IComplementoInterfaz* g_pComplementoInterfaz = nullptr;
IInfoMultijugador* g_pInfoMultijugador = nullptr;
IManualJuego* g_pManualJuego = nullptr;

namespace {

constexpr const char* kVideoPorDefecto = "Menu temporal.avi";
// A video that must be seen through is still cut after this long: its player may never report an end.
constexpr uint32_t kEsperaMaximaVideoMs = 60000;

template <class T> void Borra(T*& objeto) {
    delete objeto;
    objeto = nullptr;
}

// The running mission's statistics: made anew with each mission, kept over a saved game's load.
CEstadisticasMision s_estadisticas;

void EmpiezaEstadisticas() {
    s_estadisticas.Load(0);
    g_pEstadisticasMision = &s_estadisticas;
    EstadisticasMisionActual() = &s_estadisticas;
}

void AcabaEstadisticas() {
    if (g_pEstadisticasMision) g_pEstadisticasMision->Free();
    g_pEstadisticasMision = nullptr;
    EstadisticasMisionActual() = nullptr;
}

// The end of a mission's load: the mission drawn once unseen, when the game draws its screens at all (a
// run that draws nothing must not draw here either, or what it saves would differ from such a run's).
void EnsayaDibujoMision(bool dibujado) {
    if (dibujado && g_pPantallaCarga && g_pMision)
        g_pPantallaCarga->DibujaOculto([](CSuperficieDibujo& s) { g_pMision->EnsayaDibujo(&s); });
}

} // namespace

bool CGestorAplicacion::IsMisionEnCurso() const {
    return g_pMision && g_pMision->IsInicializada();
}

void CGestorAplicacion::BorraObjetosMision() {
    // A mission's start, load and end take the screen effects with it; they are made again when used.
    m_efectos.Free();
    Borra(g_pManualJuego);
    Borra(g_pComplementoInterfaz);
    if (g_pInfoMultijugador && g_pInfoMultijugador->IsInicializado()) g_pInfoMultijugador->Free();
    Borra(g_pInfoMultijugador);
    Borra(g_pPantallaInventario);
    Borra(g_pPantallaInfoJugadores);
    if (g_pMision) g_pMision->Free();
    Borra(g_pMision);
    AcabaEstadisticas();
}

void CGestorAplicacion::CreaObjetosMision() {
    BorraObjetosMision();
    // The world views and windows are the interface layer's; the parts of the subsystems not built yet
    // are their stand-ins, and a subsystem that arrives hands its own maker here.
    const CFabricaPartesMision& fabrica = GetFabricaPartesInterfaz();
    CGraficosEscenarioMotor::Instala();
    // The weather of a scenario without its cut-scene flag stands still while the cut-scene screen is up.
    CMeteo::SetPreguntaCinematica([] { return g_pGestorAplicacion && g_pGestorAplicacion->GetNumPantalla() == 10; });
    InstalaEntradaAplicacion();
    g_pMision = new CMision;
    g_pMision->SetAplicacion(this);
    g_pMision->SetFabrica(fabrica);
    g_pComplementoInterfaz = fabrica.creaComplementoInterfaz().release();
    g_pInfoMultijugador = fabrica.creaInfoMultijugador().release();
    g_pManualJuego = fabrica.creaManual().release();
    g_pPantallaInventario = fabrica.creaPantallaInventario().release();
    g_pPantallaInfoJugadores = fabrica.creaPantallaInfoJugadores().release();
}

void CGestorAplicacion::InitObjetosMision(bool estadisticasNuevas) {
    EnlazaAccionesInterfaz();
    if (estadisticasNuevas) EmpiezaEstadisticas();
    if (g_pComplementoInterfaz && g_pComplementoInterfaz->Init() != 0) Borra(g_pComplementoInterfaz);
    if (g_pInfoMultijugador && g_pInfoMultijugador->Init() != 0) Borra(g_pInfoMultijugador);
    if (g_pManualJuego && g_pManualJuego->Init() != 0) Borra(g_pManualJuego);
}

void CGestorAplicacion::FreeVideos() {
    delete m_pHiloBink;
    m_pHiloBink = nullptr;
    delete m_pHiloClip;
    m_pHiloClip = nullptr;
}

void CGestorAplicacion::StartMision(int32_t mision, bool red, bool reinicio, bool preview, bool video) {
    m_bMisionIniciada = 0;
    SetEntradaActiva(false);
    // The developer's pages come back on the new mission.
    const CPaginasGuardadas paginas = GuardaPaginas(g_pMision);
    CreaObjetosMision();

    // The catalogue's own video is always seen once; without one the looping filler covers the load.
    const CMisionCatalogo* registro = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(mision) : nullptr;
    std::string nombre = kVideoPorDefecto;
    bool bucle = true, saltable = true;
    if (registro && registro->GetVideo()) {
        nombre = registro->video;
        for (char& c : nombre)
            c = char(std::toupper(uint8_t(c)));
        // Played once; the player may skip it with Escape.
        bucle = false;
        video = true;
    }
    CHiloVideo* hilo = nullptr;
    if (video) {
        FreeVideos();
        if (nombre.find(".BIK") != std::string::npos) {
            m_pHiloBink = new CHiloVideoBink;
            hilo = m_pHiloBink;
        } else {
            m_pHiloClip = new CHiloVideoAnimacion;
            hilo = m_pHiloClip;
        }
        if (!hilo->Start(nombre.c_str(), bucle, saltable)) hilo = nullptr;
    }

    g_pMision->Init();
    // Only the main thread shows frames, and it is busy loading: the loading screen draws during the load
    // and the intro video's frames show once the load is over.
    if (g_pPantallaCarga)
        g_pPantallaCarga->Start(CPantallaCarga::TABLA_MISION, registro ? registro->dir.c_str() : nullptr,
                                registro ? registro->mis.c_str() : nullptr, true);
    const bool fallo = g_pMision->LoadMIS(mision, !video);
    if (!fallo) RestauraPaginas(g_pMision, paginas);
    if (!fallo) EnsayaDibujoMision(m_bDibujado);
    if (g_pPantallaCarga) {
        g_pPantallaCarga->End();
        g_pPantallaCarga->Draw();
    }
    const int pantalla = red ? 2 : 1;
    if (fallo) {
        plat::Traza("Aplicacion: la mision %d no se puede cargar", mision);
        if (hilo) hilo->Stop();
        if (g_pPantallaCarga) g_pPantallaCarga->SetDibujo(true);
        Borra(g_pMision);
        CambiaPantalla(3, nullptr);
    } else {
        InitObjetosMision();
        if (!red && g_pPartidaJugador) g_pPartidaJugador->MarcaUltimaMision(mision);
        if (CPantalla* p = GetPantallaNum(pantalla)) {
            if (red && reinicio)
                p->PrepareMisionReiniciada();
            else
                p->PrepareMision();
        }
        const IBriefingsMision* briefings = g_pMision->GetBriefings();
        if (preview) {
            // A preview that cannot play leaves nothing to show: back to the menu without the mission.
            if (!briefings || !briefings->GetPreview() || !EnterSecuencia(briefings->GetPreview(), 3, 1)) {
                Borra(g_pMision);
                CambiaPantalla(3, nullptr);
            }
            if (hilo) hilo->Stop();
            if (g_pPantallaCarga) g_pPantallaCarga->SetDibujo(true);
        } else {
            if (hilo) {
                EsperaFinVideo(*hilo, kEsperaMaximaVideoMs);
                MarcaFinVideoMision();
            }
            if (g_pPantallaCarga) g_pPantallaCarga->SetDibujo(true);
            if (m_pHiloBink) {
                delete m_pHiloBink;
                m_pHiloBink = nullptr;
            }
            // A tutorial mission plays on its own screen, after its opening cut-scene when it has one.
            const int32_t siguiente = g_pMision->GetTutorial() ? EnterTutorial(pantalla) : pantalla;
            // The opening the mission cannot show is skipped: the mission opens where it would have
            // gone back to.
            if (!briefings || !briefings->GetInicial() ||
                !EnterSecuencia(briefings->GetInicial(), siguiente, 0))
                CambiaPantalla(siguiente, nullptr);
        }
    }
    SetEntradaActiva(true);
}

int32_t CGestorAplicacion::EnterTutorial(int32_t pantalla) {
    auto* tutorial = m_bPartidaRed ? nullptr : dynamic_cast<CPantallaTutorial*>(GetPantallaNum(12));
    // Without its scripts the screen would never give control nor end: the mission plays on its screen.
    if (!tutorial || tutorial->Load(g_pMision->GetTutorial()) != 0) {
        plat::Traza("Aplicacion: no hay pantalla de tutorial; la mision %d corre en la pantalla %d",
                    g_pMision->GetId(), pantalla);
        return pantalla;
    }
    return 12;
}

bool CGestorAplicacion::IsTutorialDeVisita() const {
    const auto* tutorial = dynamic_cast<const CPantallaTutorial*>(GetPantallaNum(12));
    return tutorial && tutorial->IsDeVisita();
}

void CGestorAplicacion::PasaPantallaTutorial(int numero) {
    auto* tutorial = dynamic_cast<CPantallaTutorial*>(GetPantallaNum(12));
    if (!tutorial || numero == 12) return;
    // The in-game menu, the pause, the manual, a cut-scene and an examined object's picture.
    const bool visita = numero == 4 || numero == 10 || numero == 13 || numero == 14 || numero == 17;
    if (m_numPantalla == 12 && visita)
        tutorial->SetVisita(true);
    else if (!visita)
        tutorial->AcabaVisita();
}

bool CGestorAplicacion::IsFinRedListo() {
    return !m_bPartidaRed || GetPartidaRed().IsMisionTerminada();
}

void CGestorAplicacion::PideFinRed() {
    if (!m_bPartidaRed) return;
    plat::Traza("Aplicacion: la mision en red ha terminado; se espera a los demas jugadores");
    GetPartidaRed().RequestMisionTerminada();
}

void CGestorAplicacion::StartMisionReiniciadaRed() {
    StartMision(g_pPartidaJugador ? g_pPartidaJugador->GetMision() : -1, m_bPartidaRed, true, false, false);
}

void CGestorAplicacion::StartMisionGrabando(int32_t mision, const char* fichero, uint8_t a, uint8_t b) {
    // A recording replaces an existing file only when the player says so.
    if (fichero && plat::GetAtributosFichero(fichero) != plat::INVALID_FILE_ATTRIBUTES &&
        plat::CajaMensaje(" ¿ El fichero ya existe sobreescribirlo ?", fichero, plat::MB_YESNO) !=
            plat::IDYES) {
        plat::Traza("Aplicacion: la grabacion %s ya existe y no se sobreescribe", fichero);
        return;
    }
    StartMision(mision, false, false, false, false);
    if (CGestorEventosEntrada* ge = g_pGestorEventosEntrada; ge && IsMisionEnCurso()) {
        const bool margenes = g_pParametrosGlobales && g_pParametrosGlobales->m_bScrollEnMargenes;
        ge->StartGrabacion(mision, fichero, a, b, margenes);
    }
    if (IsMisionEnCurso()) g_pMision->SetPausaInterfaz(b != 0);
}

void CGestorAplicacion::StartReproduccion(const char* fichero, const char* carpeta, uint8_t ocultaTerminal,
                                          uint8_t dibujaCursor, uint8_t c, uint8_t d, uint8_t barrasCarga) {
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    if (!ge || ge->StartReproduccion(fichero, carpeta, c != 0, d != 0) == 1) return;
    m_bBarrasCarga = barrasCarga != 0;
    if (CPantalla* p = GetPantalla()) p->PrepareReproduccion();
    StartMision(ge->GetMisionReproduccion(), false, false, false, false);
    if (!IsMisionEnCurso()) {
        plat::Traza("Aplicacion: la grabacion %s es de la mision %d, que no se puede cargar; no se reproduce",
                    fichero ? fichero : "", ge->GetMisionReproduccion());
        ge->StopReproduccion();
        return;
    }
    if (g_pPartidaJugador) g_pPartidaJugador->SetMision(ge->GetMisionReproduccion());
    // The recording's option bytes were captured with it: the interface's pause flag and the viewer's
    // option byte play back as they were recorded.
    SetPausaInterfaz(ge->GetOpcionBReproduccion() != 0);
    SetOcultaTerminal(ocultaTerminal != 0);
    SetPausaVisor(dibujaCursor != 0);
    SetCursorDibujado(dibujaCursor != 0);
    g_pMision->SetFlagVisor(ge->GetOpcionAReproduccion());
    // The configuration may ask for the frame-rate page over every playback.
    if (g_pConfiguracionJuego && g_pConfiguracionJuego->m_bInfoVueltaProgramaEnRolling &&
        !g_pMision->HasPaginaDebug(0))
        g_pMision->AddPaginaDebug(0, nullptr);
}

bool CGestorAplicacion::EnterSecuencia(const char* guion, int32_t valor, int32_t flag) {
    // A network game plays it inside its turns, on its own screen.
    const int32_t numero = m_bPartidaRed ? 11 : 10;
    auto* secuencia = dynamic_cast<CPantallaSecuencia*>(GetPantallaNum(numero));
    if (secuencia && m_bPartidaRed != (dynamic_cast<CPantallaSecuenciaRed*>(secuencia) != nullptr))
        secuencia = nullptr;
    if (!secuencia) {
        plat::Traza("Aplicacion: la secuencia '%s' no tiene pantalla; se sigue en la pantalla %d",
                    guion ? guion : "", GetNumPantalla());
        return false;
    }
    if (CVisorMundo* visor = g_pMision ? dynamic_cast<CVisorMundo*>(g_pMision->GetVisor()) : nullptr)
        if (visor->IsDramaticaMostrada()) visor->HideDramatica();
    // Only a script that loaded takes the screen; otherwise the current screen stays.
    if (secuencia->Load(guion) != 0) return false;
    secuencia->SetSiguiente(valor, flag);
    CambiaPantalla(numero, nullptr);
    return true;
}

bool CGestorAplicacion::EnterSecuenciaMision(const char* guion, int32_t valor) {
    auto* tutorial = GetNumPantalla() == 12 ? dynamic_cast<CPantallaTutorial*>(GetPantalla()) : nullptr;
    if (!tutorial) return EnterSecuencia(guion, valor, 0);
    // Back on the game screen the tutorial would be lost for good.
    tutorial->SetVisita(true);
    if (EnterSecuencia(guion, 12, 0)) return true;
    tutorial->SetVisita(false);
    return false;
}

void CGestorAplicacion::EnterMensaje(int32_t valor, const char16_t* texto1, const char16_t* texto2) {
    CambiaPantalla(9, nullptr);
    if (auto* fin = dynamic_cast<CPantallaFinMision*>(GetPantallaNum(9))) fin->SetFin(valor, texto1, texto2);
}

void CGestorAplicacion::MisionCompletada(int32_t tipo, const char16_t* texto1, const char16_t* texto2) {
    const CMisionCatalogo* registro = g_pCatalogoMisiones && g_pPartidaJugador
                                          ? g_pCatalogoMisiones->FindMision(g_pPartidaJugador->GetMision())
                                          : nullptr;
    if (registro && !registro->avisoCompleta) {
        GoSiguienteMisionOMenu();
        return;
    }
    // The switch waits for the next frame: the mission that asks is in the middle of its tick.
    CEstadisticasFin e = GetEstadisticasFin();
    plat::Traza("Estadisticas: tiempo %d ticks, bajas %d, alarmas %d, disparos %d, visto %d, cargas %d; "
                "puntuacion %d",
                e.ticks, e.bajas, e.alarmas, e.disparos, e.vistos, e.cuenta, e.puntuacion);
    OfrecePeticion(new CPeticionFinCompleta(tipo, texto1, texto2, e));
}

CEstadisticasFin CGestorAplicacion::GetEstadisticasFin() const {
    CEstadisticasFin e;
    const CEstadisticasMision* est = g_pEstadisticasMision;
    // The time is the statistics' own clock: the ticks the mission's countdown has run (its clock starts
    // when the player gets control), else the mission's.
    const uint32_t ticks = est         ? est->GetTicksTranscurridos()
                           : g_pMision ? uint32_t(std::max(g_pMision->GetTicks(), 0))
                                       : 0;
    e.ticks = int32_t(std::min<uint32_t>(ticks, INT32_MAX));
    if (!est) return e;
    const int32_t j = CEstadisticasMision::kJugadorLocal;
    e.cuenta = est->GetCargasPartida();
    for (int32_t i = 0; i < 8; i++)
        e.notas[i] = est->GetNota(i + 1, j);
    e.puntuacion = est->GetPuntuacion(j);
    e.bajas = est->GetBajasSolo();
    e.alarmas = est->GetAlarmas();
    e.disparos = est->GetDisparos(j);
    e.vistos = est->GetVisto();
    return e;
}

void CGestorAplicacion::StartFinMisionCompleta(int32_t tipo, const char16_t* texto1, const char16_t* texto2,
                                               const CEstadisticasFin& estadisticas) {
    if (CGestorEventosEntrada* ge = g_pGestorEventosEntrada) {
        if (ge->GetModo() == CGestorEventosEntrada::MODO_GRABACION) ge->StopGrabacion();
        if (ge->GetModo() == CGestorEventosEntrada::MODO_REPRODUCCION) ge->StopReproduccion();
    }
    CambiaPantalla(9, nullptr);
    if (auto* fin = dynamic_cast<CPantallaFinMision*>(GetPantallaNum(9)))
        fin->SetFinCompleta(tipo, texto1, texto2, estadisticas);
}

void CGestorAplicacion::GoSiguienteMisionOMenu() {
    // A network game has no campaign to go on with: its players leave it with the score table.
    if (m_bPartidaRed) {
        SalirPartidaRed(true);
        return;
    }
    if (g_pPartidaJugador && g_pPartidaJugador->HasSiguienteMision()) {
        g_pPartidaJugador->StartSiguienteMision();
        return;
    }
    PostVolverMenu();
}

bool EligeMisionActual() {
    CPartidaJugador* partida = g_pPartidaJugador;
    if (!partida) return false;
    // The profile the menus settled stays; a start without menus plays profile 0.
    if (partida->perfil < 0) partida->perfil = 0;
    if (partida->GetMision() == -1 && g_pCatalogoMisiones)
        for (int i = 0; i < g_pCatalogoMisiones->GetNumMisiones(); ++i)
            if (const CMisionCatalogo* m = g_pCatalogoMisiones->GetMisionPorIndice(i);
                m && m->tipo == TM_SINGLE_PRINCIPAL) {
                partida->SetMision(m->id);
                break;
            }
    return partida->GetMision() != -1;
}
void CGestorAplicacion::EnterMensajeObjeto(int32_t, void*) {
    CambiaPantalla(9, nullptr);
}
void CGestorAplicacion::EnterPantalla13() {
    CambiaPantalla(13, nullptr);
}

void CGestorAplicacion::LoadPartida(const char* fichero) {
    // A saved game loads over the running mission, which stays when the load fails; without a running
    // mission (from the main menu) the saved game's own mission is made for it.
    if (!IsMisionEnCurso() || !g_pMision) {
        LoadPartidaSinMision(fichero);
        return;
    }
    SetEntradaActiva(false);
    const CPaginasGuardadas paginas = GuardaPaginas(g_pMision);
    EmpiezaPantallaCargaPartida(fichero);
    const int32_t r = g_pMision->LoadPartida(fichero);
    AcabaPantallaCarga();
    if (r == 0 && g_pEstadisticasMision) g_pEstadisticasMision->AddCargaPartida();
    if (r == 0) RestauraPaginas(g_pMision, paginas);
    if (g_pMision->IsInicializada()) {
        EnlazaAccionesInterfaz();
        g_pMision->OnEnterPantalla();
        if (r == 0) EnsayaDibujoMision(m_bDibujado);
    }
    plat::Traza("Aplicacion: carga de la partida '%s' tras %d ticks: %s", fichero ? fichero : "",
                g_pMision->GetTicks(), r == 0 ? "ok" : "falla, sigue la mision en curso");
    SetEntradaActiva(true);
    // Loaded from a menu over the game (the in-game menu, the end-of-mission screen): back to the game.
    const int n = GetNumPantalla();
    if (r == 0)
        if (CPantalla* juego = GetPantallaNum(m_bPartidaRed ? 2 : 1)) juego->PrepareMisionGrabada();
    if (r == 0 && n != 1 && n != 2 && g_pMision && g_pMision->IsInicializada())
        CambiaPantalla(m_bPartidaRed ? 2 : 1, nullptr);
}

void CGestorAplicacion::EmpiezaPantallaCargaPartida(const char* fichero) {
    if (!g_pPantallaCarga) return;
    const int32_t id = LeeMisionPartida(fichero);
    const CMisionCatalogo* registro = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(id) : nullptr;
    g_pPantallaCarga->Start(CPantallaCarga::TABLA_PARTIDA, registro ? registro->dir.c_str() : nullptr,
                            registro ? registro->mis.c_str() : nullptr, true);
}

// A save shows its steps over the running mission's loading picture.
void CGestorAplicacion::StartProgresoGrabacion() {
    if (!g_pPantallaCarga) return;
    const CMisionCatalogo* registro =
        g_pCatalogoMisiones && g_pMision ? g_pCatalogoMisiones->FindMision(g_pMision->GetId()) : nullptr;
    g_pPantallaCarga->Start(CPantallaCarga::TABLA_GRABACION, registro ? registro->dir.c_str() : nullptr,
                            registro ? registro->mis.c_str() : nullptr, true);
    plat::Traza("Aplicacion: pantalla de grabacion");
}

void CGestorAplicacion::EndProgresoGrabacion() {
    if (!g_pPantallaCarga) return;
    plat::Traza("Aplicacion: grabacion al %d%%", g_pPantallaCarga->GetTotal());
    g_pPantallaCarga->End();
}

void CGestorAplicacion::AcabaPantallaCarga() {
    if (!g_pPantallaCarga) return;
    g_pPantallaCarga->End();
    g_pPantallaCarga->Draw();
}

void CGestorAplicacion::LoadPartidaSinMision(const char* fichero) {
    const int32_t id = LeeMisionPartida(fichero);
    if (!g_pCatalogoMisiones || !g_pCatalogoMisiones->FindMision(id)) {
        plat::Traza("Aplicacion: la partida '%s' no se carga: su mision no esta en el catalogo",
                    fichero ? fichero : "");
        return;
    }
    SetEntradaActiva(false);
    CreaObjetosMision();
    g_pMision->Init();
    // The statistics are part of the saved game: they must be there to be read, not made after it.
    EmpiezaEstadisticas();
    EmpiezaPantallaCargaPartida(fichero);
    const int32_t r = g_pMision->LoadPartida(fichero);
    AcabaPantallaCarga();
    const bool ok = r == 0 && g_pMision->IsInicializada();
    plat::Traza("Aplicacion: carga de la partida '%s' tras %d ticks: %s", fichero ? fichero : "",
                ok ? g_pMision->GetTicks() : 0, ok ? "ok" : "falla");
    if (!ok) {
        BorraObjetosMision();
        SetEntradaActiva(true);
        CambiaPantalla(3, nullptr);
        return;
    }
    if (g_pPartidaJugador) {
        g_pPartidaJugador->SetMision(id);
        g_pPartidaJugador->MarcaUltimaMision(id);
    }
    InitObjetosMision(false);
    if (g_pEstadisticasMision) g_pEstadisticasMision->AddCargaPartida();
    g_pMision->OnEnterPantalla();
    EnsayaDibujoMision(m_bDibujado);
    SetEntradaActiva(true);
    if (CPantalla* juego = GetPantallaNum(m_bPartidaRed ? 2 : 1)) juego->PrepareMisionGrabada();
    CambiaPantalla(m_bPartidaRed ? 2 : 1, nullptr);
}

void CGestorAplicacion::SavePartida(const char* fichero) {
    // A saved game holds neither a playing cut-scene nor the tutorial's orders: loaded, it would go on
    // without them.
    if (GetNumPantalla() == 10 || GetNumPantalla() == 11) {
        plat::Traza("Aplicacion: la partida '%s' no se graba durante una secuencia", fichero ? fichero : "");
        if (g_pMensajeMomentaneo) g_pMensajeMomentaneo->Set("No se puede grabar durante una secuencia");
        return;
    }
    if (GetNumPantalla() == 12 || IsTutorialDeVisita()) {
        plat::Traza("Aplicacion: la partida '%s' no se graba durante el tutorial", fichero ? fichero : "");
        if (g_pMensajeMomentaneo) g_pMensajeMomentaneo->Set("No se puede grabar durante el tutorial");
        return;
    }
    const int32_t r = IsMisionEnCurso() && g_pMision ? g_pMision->SavePartida(fichero) : 1;
    plat::Traza("Aplicacion: grabacion de la partida '%s' tras %d ticks: %s", fichero ? fichero : "",
                g_pMision ? g_pMision->GetTicks() : 0, r == 0 ? "ok" : "falla");
}

void CGestorAplicacion::EnlazaAccionesInterfaz() {
    // The command interface reads the held actions through the application's mapper.
    static CAccionesInterfaz acciones;
    acciones.SetMapeador(m_pMapeador);
    if (auto* interfaz = dynamic_cast<CSupraInterfaz*>(g_pMision->GetInterfaz()))
        interfaz->SetAcciones(&acciones);
    CInfoMultijugador::SetAcciones(&acciones);
}

// In a running network game a save or load is a request that every machine carries out in one turn.
void CGestorAplicacion::LoadPartidaRed(const char* fichero) {
    if (GetPartidaRed().IsIniciada())
        GetPartidaRed().PideCargar();
    else
        LoadPartida(fichero);
}
void CGestorAplicacion::SavePartidaRed(const char* fichero) {
    if (GetPartidaRed().IsIniciada())
        GetPartidaRed().PideSalvar();
    else
        SavePartida(fichero);
}

void CGestorAplicacion::SalirDeMision(int32_t) {
    BorraObjetosMision();
    CambiaPantalla(3, nullptr);
    if (g_pSonidosLogicos) StopAllSonidosStream();
}

void CGestorAplicacion::SalirPartidaRed(bool conPuntuacion) {
    auto* puntuacion = dynamic_cast<CPantallaPuntuacionRed*>(GetPantallaNum(18));
    plat::Traza("Aplicacion: se deja la partida en red%s", conPuntuacion && puntuacion ? " con la puntuacion" : "");
    // The game was won: the session closes when the main menu is entered after the score.
    SetMotivoFinRed("FRVI");
    if (conPuntuacion && puntuacion) {
        puntuacion->Fill();
        CambiaPantalla(18, nullptr);
    } else {
        CambiaPantalla(3, nullptr);
    }
    if (g_pSonidosLogicos) StopAllSonidosStream();
}

void CGestorAplicacion::SetPausaInterfaz(bool pausa) {
    if (g_pMision) g_pMision->SetPausaInterfaz(pausa);
}
void CGestorAplicacion::SetOcultaTerminal(bool oculta) {
    if (g_pMision) g_pMision->SetPausaTerminal(oculta);
}
void CGestorAplicacion::SetPausaVisor(bool pausa) {
    if (g_pMision) g_pMision->SetPausaVisor(pausa);
}

// Quick save and load of recordings need saved games; their flags wait for them. The attract mode
// replays the configured demos in turn once the player has been idle long enough on the main menu
// window itself: not in the lobby's or the options' windows of the same screen, where a player waits
// on purpose (a playback would take the session's place), and not in a mission. So the idle frames it
// counts are the menu window's own: the dispatcher's count, but never more than the frames the window
// has been shown, unless a demo that ran to its end hands on to the next one at once.
bool CGestorAplicacion::IsMenuEsperaDemo() const {
    if (m_numPantalla != 3) return false;
    const auto* menu = dynamic_cast<const CPantallaMenuPrincipal*>(GetPantallaNum(3));
    return !menu || (!menu->GetVentanaPendiente() && menu->GetVentanaActual() &&
                     menu->GetVentanaActual() == menu->GetVentanaPrincipal());
}

void CGestorAplicacion::StepMisiones() {
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    const CConfiguracionJuego* config = g_pConfiguracionJuego;
    const bool reproduciendo = ge && ge->GetModo() == CGestorEventosEntrada::MODO_REPRODUCCION;
    const bool trasReproduccion = m_bReproduciendo && !reproduciendo;
    m_bReproduciendo = reproduciendo;
    const int32_t umbral = g_pParametrosGlobales ? g_pParametrosGlobales->GetTimerRolling() : 0;
    if (!ge || ge->GetModo() != CGestorEventosEntrada::MODO_DIRECTO || !config || !IsMenuEsperaDemo()) {
        m_framesMenuInactivo = 0;
        return;
    }
    const int32_t inactivo = ge->GetFramesInactivo();
    // A playback that reached its end left the dispatcher's count at the threshold (Escape leaves 0).
    if (trasReproduccion && inactivo >= umbral)
        m_framesMenuInactivo = inactivo;
    else
        m_framesMenuInactivo = std::min(m_framesMenuInactivo + 1, inactivo);
    const std::vector<CRollingDemo>& demos = config->GetRollingDemos();
    if (demos.empty() || m_framesMenuInactivo < umbral) return;
    m_framesMenuInactivo = 0;
    if (m_siguienteRolling < 0 || m_siguienteRolling >= int32_t(demos.size())) m_siguienteRolling = 0;
    const CRollingDemo& demo = demos[size_t(m_siguienteRolling)];
    m_siguienteRolling = (m_siguienteRolling + 1) % int32_t(demos.size());
    plat::Traza("Aplicacion: modo demostracion tras %d fotogramas sin entrada: reproduce %s", inactivo,
                demo.fichero.c_str());
    StartReproduccion(demo.fichero.c_str(), "OUTPUT\\CAPTURAS\\", demo.noDibujaTerminal, demo.dibujaCursor, 0,
                      0, 1);
}

void CGestorAplicacion::StepRapidasGrabacion() {
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    if (m_bGrabacionRapida) {
        m_bGrabacionRapida = false;
        if (ge && IsMisionEnCurso() && g_pMision) {
            SetEntradaActiva(false);
            const int32_t r = g_pMision->SavePartida(kFicheroPartidaGrabacion);
            SetEntradaActiva(true);
            uint8_t visor = 0;
            g_pMision->GetFlagVisor(&visor);
            // The recording's checkpoint goes with the game: a quick load takes both up at this frame.
            if (r == 0) ge->SaveGrabacion(kCopiaGrabacion, kCabeceraGrabacion, visor);
            plat::Traza("Aplicacion: grabacion rapida de la grabacion tras %d ticks: %s", g_pMision->GetTicks(),
                        r == 0 ? "ok" : "falla");
        }
    }
    if (m_bCargaRapida) {
        m_bCargaRapida = false;
        if (!ge || ge->ContinueGrabacion(kCopiaGrabacion, kCabeceraGrabacion) == 1) {
            plat::Traza("Aplicacion: la grabacion no sigue desde su ultima grabacion rapida");
            return;
        }
        LoadPartida(kFicheroPartidaGrabacion);
        if (IsMisionEnCurso() && g_pMision) {
            SetPausaInterfaz(ge->GetOpcionBGrabacion() != 0);
            g_pMision->SetFlagVisor(ge->GetOpcionAGrabacion());
        }
    }
}

void CGestorAplicacion::AntesDeTickMision() {
    if (!g_pMision) return;
    if (m_bCargaRapidaInicial) {
        m_bCargaRapidaInicial = false;
        PostCargaPartida(kFicheroPartidaRapida);
    }
    if (m_tickGrabacionRapida >= 0 && g_pMision->GetTicks() == m_tickGrabacionRapida) {
        m_tickGrabacionRapida = -1;
        SavePartida(kFicheroPartidaRapida);
    }
}

void CGestorAplicacion::TrasTickMision() {
    if (m_bTrazaHash && g_pMision && GetMundo())
        plat::Traza("Mundo: hash tick %d %016llx", g_pMision->GetTicks(),
                    static_cast<unsigned long long>(GetMundo()->GetHash()));
}
