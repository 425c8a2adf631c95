// The application object: set-up, per-frame step and paint, screen switches, input routing, requests.
#include "Main/Configuracion/GuionVestibulo.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Menus/Ventanas/CVentanaMenu.h"

#include "Depuracion/Dialogos/CListaDialogos.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Fuentes/TextoSuperficie.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/CCursorDibujado.h"
#include "EngineGrafico/Libreria/Dibujo2D/DibujoReferencia.h"
#include "Interfaz/Ventanas/CManualJuego.h"
#include "Main/Aplicacion/CHiloVideo.h"
#include "Juego/Contratos/EscuchasEventos.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Main/Aplicacion/CPantallaCarga.h"
#include "Main/Aplicacion/CPantallaFinMision.h"
#include "Main/Aplicacion/CPantallaImagen.h"
#include "Main/Aplicacion/CPeticionAplicacion.h"
#include "Main/Aplicacion/PantallasAplicacion.h"
#include "Main/Cursores/CGestorCursores.h"
#include "Main/Entrada/CGestorEventosEntrada.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Main/Entrada/EnlacesEntrada.h"
#include "Main/Principal.h"
#include "Main/Ventana/CRaton.h"
#include "Main/Ventana/CVentanaPrincipal.h"
#include "Menus/CRotuloMision.h"
#include "Menus/Teclas/CCatalogoTeclas.h"
#include "Plataforma/Cursor.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "Red/CLanzadorRed.h"
#include "Red/CPartidaRed.h"
#include "utils/CMensajeMomentaneo.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/CRegistro32.h"
#include "utils/Entrada/CEventoEntrada.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Main/Entrada/CLectorMando.h"

#include <cstdio>

// Runs the application as a set of numbered screens of which one is current. Init loads fonts,
// cursors and key mapping and has a factory make the screens; then Step updates the current one,
// Paint draws it and input events are routed to it. Work such as changing screen or loading a game
// is posted as a request into a single slot, and the next Step executes it before updating the
// screen. The object owns its screens, cursors, mapper, catalogue and waiting request, and Free
// releases them whether Init finished or failed halfway.
CGestorAplicacion* g_pGestorAplicacion = nullptr;

namespace {

// Read by Init alone, so a replacement has to be set before it; screens already made are not
// affected.
CGestorAplicacion::FabricaPantalla s_fabricaPantallas = FabricaPantallasAplicacion;

// The order in which the screens are made at start-up and deleted at the end.
constexpr int kOrdenInit[] = {1, 2, 4, 5, 3, 6, 14, 15, 9, 10, 11, 13, 12, 16, 17, 18};
// Slots 7 and 8 appear here but not in the start-up list, and SetPantalla and GetPantallaNum
// refuse them. A new screen number needs an entry in both lists: without one here it would not be
// deleted.
constexpr int kOrdenFree[] = {1, 2, 4, 5, 3, 6, 7, 8, 14, 16, 17, 15, 9, 10, 12, 11, 13, 18};

constexpr const char* kLibreriaCursores = "DATA\\INTERFAZ\\NUEVOSCURSORES.GRL";
// The second and third pictures of a composed cursor: the plain arrow and its badge.
constexpr int kCursorSegundo = 1;
constexpr int kCursorTercero = 178;

// Positions given in the window become the relative mouse's cursor while that mode is on.
void ConvierteConRaton(int32_t* x, int32_t* y) {
    // Without a mouse object the coordinates pass through unchanged.
    if (g_pRaton) g_pRaton->MoveCursor(x, y);
}

// The initialised application as the device sees it: after every reset its pictures go up again.
class CClienteAplicacion : public IClienteDispositivo {
public:
    void OnRestore() override {
        if (m_pAplicacion) m_pAplicacion->RestoreRecursos();
    }
    // Set near the end of Init and cleared first thing in Free, so a device reset during loading
    // or tear-down finds no application to restore.
    CGestorAplicacion* m_pAplicacion = nullptr;
};
CClienteAplicacion s_clienteDispositivo;

} // namespace

void CGestorAplicacion::SetFabricaPantallas(FabricaPantalla fabrica) {
    // Null brings back the default factory.
    s_fabricaPantallas = fabrica ? fabrica : FabricaPantallasAplicacion;
}

CGestorAplicacion::CGestorAplicacion() {
    Clear();
}

CGestorAplicacion::~CGestorAplicacion() {
    // Free leaves the mapper and request pointers null, so the deletes below have work to do just
    // for an object that was not initialised.
    if (m_bInicializado) Free();
    BorraObjetosMision();
    FreeVideos();
    FreePantallas();
    FreeCursores();
    delete m_pMapeador;
    delete m_pPeticion;
}

// Resets values and flags but frees nothing. The catalogue pointer is dropped without a delete, so
// Init has to run Free on an initialised object before calling this.
void CGestorAplicacion::Clear() {
    m_ajustes = CAjustesAplicacion{};
    m_bMisionIniciada = 0;
    m_bPasoAPaso = false;
    m_turnosPasoAPaso = 0;
    m_siguienteRolling = 0;
    m_bDibujado = true;
    m_bRatonDentro = false;
    m_ratonX = m_ratonY = 0;
    m_versionDatos[0] = m_versionDatos[1] = 0;
    m_bBarrasCarga = true;
    m_numPantalla = m_numPantallaAnterior = 0;
    m_bDesarrollador = false;
    m_bEntradaActiva = true;
    m_bEjecutandoPeticion = false;
    m_pCatalogo = nullptr;
    m_bCursorDibujado = true;
    m_bCursorConvertido = false;
    m_cursorActual = 0;
    m_bCargaRapida = m_bGrabacionRapida = false;
    m_bPartidaRed = false;
    m_limitador.Clear();
    // The cover setting starts from the global parameters, which therefore have to be loaded
    // before this runs to have an effect.
    if (g_pParametrosGlobales) m_ajustes.aCubierto = g_pParametrosGlobales->m_bACubierto;
}

// Returns 0 when everything is ready and 1 on failure, after undoing what was done. The catalogue
// becomes this object's in both cases: on failure Free has already deleted it, so the caller must
// not use it again. On a second Init do not pass the catalogue already held, because the first
// step deletes it.
int CGestorAplicacion::Init(CCatalogoMisiones* catalogo) {
    if (m_bInicializado) Free();
    Clear();
    m_factoriaGRL.Init();
    g_pFactoriaGRL = &m_factoriaGRL;
    m_efectos.Init();
    g_pEfectosPantalla = &m_efectos;

    // Files without the datum keep version 0; every user of a named datum checks for -1 first.
    if (const CParametrosGlobales* pg = g_pParametrosGlobales) {
        if (const CParametrosGlobales::CDatoNombre* d = pg->GetDato(pg->FindDato("VERSION_DATOS")))
            m_versionDatos[0] = d->valorInt;
        else
            plat::Traza("Aplicacion: PARGLOBAL.DAT no tiene VERSION_DATOS; version de datos 0");
    }

    LoadFuentes();
    LoadCursores();
    m_pCatalogo = catalogo;
    // A null catalogue leaves the global as it is, so one installed by somebody else stays in use.
    // Free clears the global just when it still points to this object's catalogue.
    if (catalogo) g_pCatalogoMisiones = catalogo;

    delete m_pMapeador;
    m_pMapeador = new CMapeadorInput;
    // The result is carried into the loop below: a mapping that fails to load is non-zero and
    // stops it before the first screen is made.
    int r = m_pMapeador->Load();
    CCatalogoTeclas::SetValidador(&CMapeadorInput::IsMapeadoSano);

    for (int numero : kOrdenInit) {
        if (r != 0) break;
        if (!s_fabricaPantallas) break;
        CPantalla* p = nullptr;
        // The factory may fail and still hand back a screen. It is stored all the same, so that
        // Free finds it and deletes it along with the ones made earlier.
        r = s_fabricaPantallas(numero, &p);
        if (p) SetPantalla(numero, p);
    }
    if (r != 0) {
        plat::Traza("Aplicacion: fallo al iniciar (%d)", r);
        Free();
        return 1;
    }

    // From here on the object counts as initialised, and just then is it registered with the
    // device: OnRestore walks the libraries and screens, which have to be complete by that time.
    m_bInicializado = true;
    s_clienteDispositivo.m_pAplicacion = this;
    CDispositivoD3D::SetCliente(CLIENTE_APLICACION, &s_clienteDispositivo);
    ::ActualizaPosicionRaton();
    m_limitador.InitPrueba(g_pConfiguracionJuego ? g_pConfiguracionJuego->GetClaseCPU() : 0);
    // The current number is still 0 here, which GetPantallaNum answers with null, so the main menu
    // is entered without any screen being told to leave.
    CambiaPantalla(3, nullptr);
    // Without a configuration there is no first rolling, marked by -1.
    m_siguienteRolling = g_pConfiguracionJuego ? g_pConfiguracionJuego->GetPrimerRolling() : -1;
    return 0;
}

// The current number is not touched. GetPantalla answers null once its slot is empty, and Free
// sets the number to 0 afterwards.
void CGestorAplicacion::FreePantallas() {
    for (int numero : kOrdenFree) {
        delete m_pantallas[numero];
        m_pantallas[numero] = nullptr;
    }
}

void CGestorAplicacion::LoadCursores() {
    m_intendencia.Load();
    CGestorCursores::SetNoVioletas(g_pConfiguracionJuego && g_pConfiguracionJuego->m_bNoVioletas);
    m_pLibreriaCursores = m_factoriaGRL.Load(kLibreriaCursores);
    if (!m_pLibreriaCursores) plat::Traza("Aplicacion: sin libreria de cursores %s", kLibreriaCursores);
    // Made even when the library is missing. The failures below leave m_pCursorDibujado null, and
    // the code that moves, shows or draws the cursor tests that pointer.
    m_pCursores = new CGestorCursores;
    // Bound only to a library that was found; without the supply-depot library no cursor is drawn.
    if (!m_pLibreriaCursores || m_pCursores->Load(m_pLibreriaCursores) != 0 || !m_intendencia.IsCargada() ||
        !g_pVentanaPrincipal)
        return;
    m_pCursorDibujado = new CCursorDibujado;
    if (m_pCursorDibujado->Init(&g_pVentanaPrincipal->GetModoVideoObjeto().GetFrameBuffer()) != 0) {
        // Deleted and nulled rather than kept half made, so that a non-null pointer means a cursor
        // ready to draw.
        delete m_pCursorDibujado;
        m_pCursorDibujado = nullptr;
        return;
    }
    CCursorDibujado::SetConversion(ConvierteConRaton);
    m_pCursorDibujado->m_flags |= CCursorDibujado::FLAG_VISIBLE;
    m_cursorActual = 0;
    m_pCursorDibujado->SetImagenes(m_pCursores->GetImagen(0), m_pCursores->GetImagen(kCursorSegundo),
                                   m_pCursores->GetImagen(kCursorTercero));
}

void CGestorAplicacion::FreeCursores() {
    // The drawn cursor goes first because it was given pictures that belong to the library
    // released next.
    delete m_pCursorDibujado;
    m_pCursorDibujado = nullptr;
    m_factoriaGRL.Release(m_pLibreriaCursores);
    m_pLibreriaCursores = nullptr;
    // The shared cursor table keeps no picture of the library just freed.
    if (m_pCursores) m_pCursores->Load(nullptr);
    delete m_pCursores;
    m_pCursores = nullptr;
}

// Also called by Init on failure, so it has to cope with parts that were not made yet. The order
// matters: the device client is unhooked before anything a reset would touch is deleted, and the
// library factory is freed last because FreeCursores gives its library back to it.
void CGestorAplicacion::Free() {
    if (s_clienteDispositivo.m_pAplicacion == this) {
        CDispositivoD3D::SetCliente(CLIENTE_APLICACION, nullptr);
        s_clienteDispositivo.m_pAplicacion = nullptr;
    }
    m_intendencia.Free();
    BorraObjetosMision();
    FreeVideos();
    FreePantallas();
    delete m_pMapeador;
    m_pMapeador = nullptr;
    FreeCursores();
    FreeFuentes();
    delete m_pPeticion;
    m_pPeticion = nullptr;
    // The catalogue was handed over at Init and is this object's to delete.
    if (g_pCatalogoMisiones == m_pCatalogo) g_pCatalogoMisiones = nullptr;
    delete m_pCatalogo;
    m_pCatalogo = nullptr;
    // Number 0 means no screen, so from here GetPantalla answers null to any caller.
    m_numPantalla = 0;
    m_bInicializado = false;
    m_efectos.Free();
    if (g_pEfectosPantalla == &m_efectos) g_pEfectosPantalla = nullptr;
    // Libraries nobody gave back are reported and freed here.
    if (g_pFactoriaGRL == &m_factoriaGRL) {
        m_factoriaGRL.Free();
        g_pFactoriaGRL = nullptr;
    }
}

namespace {
// The title card's texts of a mission: its title and subtitle in the catalogue.
bool TitulosCatalogo(int32_t mision, const char16_t** titulo, const char16_t** subtitulo) {
    // On success the two pointers look into the catalogue's own strings and are valid just as long
    // as the catalogue is. On false, for an unknown or untitled mission, neither output is
    // written.
    const CMisionCatalogo* m = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(mision) : nullptr;
    if (!m || m->titulo.empty()) return false;
    *titulo = m->titulo.c_str();
    *subtitulo = m->tieneSubtitulo ? m->subtitulo.c_str() : u"";
    return true;
}
} // namespace

// Can be run again to reload: each slot's old font is deleted before the new one takes its place.
void CGestorAplicacion::LoadFuentes() {
    const int32_t juego = g_pConfiguracionFuentes ? g_pConfiguracionFuentes->m_idiomaOriental : 0;
    CFuente::SetJuegoFuentes(juego);
    // Acceleration is on when there is no configuration; with one, its setting decides.
    CSuperficieDibujo::SetAceleracion2D(!g_pConfiguracionJuego ||
                                        g_pConfiguracionJuego->m_bAceleracionHardware);
    for (int i = 0; i < NUM_FUENTES; i++) {
        delete g_pFuentes[i];
        const char* fichero = GetFicheroFuente(i, juego);
        g_pFuentes[i] = CFuente::Create(fichero);
        // A missing or damaged font stays usable and empty; its loader said why.
        if (!g_pFuentes[i] || g_pFuentes[i]->IsVacia())
            plat::Traza("Aplicacion: la fuente %s queda vacia", fichero);
    }
    // The mission label was given font pointers of its own. After a reload they would point to
    // deleted fonts, so they are handed over again once the loop has replaced the slots.
    CRotuloMision::SetFuentes(g_pFuentes[FUENTE_GRANDE], g_pFuentes[FUENTE_CHICA]);
    CRotuloMision::SetTitulos(&TitulosCatalogo);
}

void CGestorAplicacion::FreeFuentes() {
    // The label lets go of the fonts before they are deleted.
    CRotuloMision::SetFuentes(nullptr, nullptr);
    for (CFuente*& f : g_pFuentes) {
        delete f;
        f = nullptr;
    }
}

void CGestorAplicacion::RestoreRecursos() {
    // The screen effects are made again on their next use.
    m_efectos.Free();
    // The device's reset made the textures again, empty: the application's own libraries upload their
    // pictures again (the cursor and the supply depot), then the screens restore what they hold.
    if (m_pLibreriaCursores) m_pLibreriaCursores->Restore();
    if (CLibreriaGrafica* intendencia = m_intendencia.GetLibreria()) intendencia->Restore();
    // Just the screens listed are told, and those missing from their slots are skipped. A new
    // screen that holds textures has to be added here or it gets no restore call after a device
    // reset.
    for (int numero : {1, 3, 5, 4, 9, 13, 16, 17})
        if (CPantalla* p = GetPantallaNum(numero)) p->RestoreRecursos();
}

CPantalla* CGestorAplicacion::GetPantallaNum(int numero) const {
    // Null stands for no screen throughout this class: it is the answer for 0, for the unused
    // numbers 7 and 8, for anything out of range and for a slot not filled.
    if (numero < 1 || numero > NUM_PANTALLAS || numero == 7 || numero == 8) return nullptr;
    return m_pantallas[numero];
}

CPantalla* CGestorAplicacion::GetPantalla() const {
    return GetPantallaNum(m_numPantalla);
}

// Takes ownership in every case; a screen offered for a refused number is deleted at once. The
// screen it replaces is deleted without a Leave, even if it is the current one.
void CGestorAplicacion::SetPantalla(int numero, CPantalla* pantalla) {
    if (numero < 1 || numero > NUM_PANTALLAS || numero == 7 || numero == 8) {
        delete pantalla;
        return;
    }
    // Setting the screen that is already there must not delete it, as the slot would keep a dead
    // pointer.
    if (m_pantallas[numero] != pantalla) delete m_pantallas[numero];
    m_pantallas[numero] = pantalla;
    CambianEscuchasEventos();
}

// Switches at once, inside the call. The old screen gets its Leave while the number still names
// it; then the numbers move on, so Enter can see both the new and the previous one. The argument
// arrives after Enter, which therefore cannot count on it. A number without a screen leaves
// nothing current, and Paint fills black. Returns what SetArgumento says, or 0 without an argument
// or a screen.
int CGestorAplicacion::CambiaPantalla(int numero, void* argumento) {
    ::ResetEstadoEntrada();
    PasaPantallaTutorial(numero);
    if (CPantalla* p = GetPantalla()) p->Leave();
    m_numPantallaAnterior = m_numPantalla;
    m_numPantalla = numero;
    CambianEscuchasEventos();
    plat::Traza("Aplicacion: pantalla %d -> %d", m_numPantallaAnterior, numero);
    CPantalla* nueva = GetPantalla();
    if (nueva) nueva->Enter();
    return argumento && nueva ? nueva->SetArgumento(argumento) : 0;
}

void CGestorAplicacion::ForwardPantallaActual(int32_t valor) {
    if (CPantalla* p = GetPantalla()) p->Forward1(valor);
}

void CGestorAplicacion::ForwardPantallaActual(const char* texto) {
    // A name longer than 31 characters is cut to fit with its terminator: of 40 characters the
    // first 31 arrive. A null text arrives as an empty name, not as null.
    char nombre[32] = {};
    if (texto) std::snprintf(nombre, sizeof nombre, "%s", texto);
    if (CPantalla* p = GetPantalla()) p->OnNotificacion(nombre);
}

void CGestorAplicacion::ForwardEventoPantalla(uint32_t codigo) {
    if (CPantalla* p = GetPantalla()) p->OnEventoMision(codigo);
}

void CGestorAplicacion::ForwardPantallaActual2(int32_t valor) {
    if (CPantalla* p = GetPantalla()) p->Forward2(valor);
}

// The request runs first, so the screen updated further down is the one it has just selected, not
// the one it left.
void CGestorAplicacion::Step() {
    if (m_pPeticion) {
        m_limitador.OnPeticionEjecutada();
        // The slot is emptied before the request runs, so that nothing it sets off (a tear-down, a
        // new offer) can delete it under its own feet.
        CPeticionAplicacion* p = m_pPeticion;
        m_pPeticion = nullptr;
        // While this is set OfrecePeticion deletes whatever it is offered, so a request cannot
        // queue another one to follow it.
        m_bEjecutandoPeticion = true;
        p->Execute();
        m_bEjecutandoPeticion = false;
        delete p;
    }
    // A network session waits for its game to start here, before any mission exists.
    GetLanzadorRed().Step();
    GetGuionVestibulo().Frame();
    if (CPantalla* p = GetPantalla()) {
        // The screen is used again on the next line, so Update must not delete its own screen. A
        // change it posts as a request waits until the next Step.
        p->Update();
        // The screen's choice is applied on every step, so a cursor set from elsewhere lasts until
        // the next one.
        SetCursor(p->GetCursor());
    }
    StepRapidasGrabacion();
    StepMisiones();
    // The tests run from left to right, so the table does not advance while the drawn cursor is
    // switched off or was not made. Just the main picture is exchanged here; the second and third
    // stay as SetCursor left them.
    if (m_bCursorDibujado && m_pCursores && m_pCursorDibujado && m_pCursores->Step(m_cursorActual))
        m_pCursorDibujado->m_principal = m_pCursores->GetImagen(m_cursorActual);
    ::ActualizaPosicionRaton();
    if (g_pMensajeMomentaneo) g_pMensajeMomentaneo->Tick();
}

// The transient status line, or a playback's overlay in its place.
static void DrawMensajeMomentaneo(CSuperficieDibujo* superficie) {
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    // A playback shows its own overlay where the status line would be.
    if (ge && ge->GetModo() == CGestorEventosEntrada::MODO_REPRODUCCION) {
        // A playback without a player draws nothing, and the status line stays hidden all the
        // same.
        if (IReproductorEntrada* r = ge->GetReproductor()) r->Draw(superficie);
        return;
    }
    if (!g_pConfiguracionJuego || !g_pConfiguracionJuego->m_bMensajeMomentaneo || !g_pMensajeMomentaneo) return;
    const char* texto = g_pMensajeMomentaneo->GetTexto();
    if (!texto || !*texto) return;
    CDescModoVideo modo{};
    if (g_pVentanaPrincipal) g_pVentanaPrincipal->GetModoVideo(&modo);
    // Headless there is no video mode: the surface's own height stands in for it.
    const int32_t alto = modo.alto > 0 ? modo.alto : superficie->GetClip().alto;
    // Forty pixels above the bottom edge: on a height of 600 the text starts at y 560. It is
    // passed through "%s" so that a percent sign in it is printed and not taken as a format.
    DrawTextoFormato(superficie, 10, alto - 40, 0xffffffffu, 0, "%s", texto);
}

void CGestorAplicacion::Paint(CSuperficieDibujo* superficie) {
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    CPantalla* p = GetPantalla();
    if (superficie && p) {
        // Stays false when there is no input dispatcher, and the screen is then not drawn.
        bool dibuja = false;
        if (ge) {
            if (ge->GetModo() != CGestorEventosEntrada::MODO_REPRODUCCION) {
                dibuja = true;
            } else {
                int32_t contador = ge->GetContadorReproduccion();
                // A fast playback draws one paint in 25. Drawing at 25 resets the count to 0 and
                // stores 1; the next 24 paints see 1 to 24 and skip the screen, and the one after
                // sees 25 and draws. At normal speed every paint draws, and the count stays at 1.
                if (!ge->IsReproduccionRapida() || contador == 25) {
                    dibuja = true;
                    contador = 0;
                }
                ge->SetContadorReproduccion(contador + 1);
            }
        }
        // With m_bDibujado off just the screen itself is left out; the status line, the dialogs
        // and the cursor below are still drawn.
        if (dibuja && m_bDibujado) p->Draw(superficie);
    } else if (superficie) {
        // An empty slot shows black.
        if (CBufferPixels* b = superficie->GetBuffer()) b->Fill(0, 0, 0);
    }
    if (superficie) DrawMensajeMomentaneo(superficie);
    // The debug dialogs over every screen, under the cursor.
    if (superficie && g_pListaDialogos) g_pListaDialogos->Draw(superficie);
    // Drawn last so that it lies over everything else, and left out while the performance test
    // runs.
    if (superficie && !m_limitador.IsPruebaEnCurso() && m_bCursorDibujado && m_pCursorDibujado)
        m_pCursorDibujado->Draw(superficie);
    // Reached without a surface or a screen too, so frames are still paced and counted when
    // nothing is drawn.
    LimitaFotograma();
    UpdateEstadisticas();
}

void CGestorAplicacion::ProcessEventoEntrada(const CEventoEntrada& e) {
    // Handled before the early return further down: the position stays right while input is
    // switched off or the performance test is running.
    if (e.codigo == EV_RATON_MOVER) {
        m_bRatonDentro = true;
        // A mouse event carries x in teclaX and y in repeticionY, fields that serve the key and
        // its repeat in a keyboard event.
        m_ratonX = e.teclaX;
        m_ratonY = e.repeticionY;
        if (m_bCursorDibujado && m_pCursorDibujado)
            m_pCursorDibujado->m_flags |= CCursorDibujado::FLAG_VISIBLE;
    }
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    // The trace takes the event before it is filtered, so it also lists events that no screen
    // receives.
    if (ge && ge->IsTrazaActiva()) {
        char linea[96];
        if (e.codigo & EV_CLASE_RATON)
            std::snprintf(linea, sizeof(linea), "Mouse %d (%d %d)\r\n", e.codigo, e.teclaX, e.repeticionY);
        else
            std::snprintf(linea, sizeof(linea), "KeyBoard (%d %s)\r\n", e.teclaX,
                          e.GetRepeticion() ? "REP" : "");
        ge->AddTextoGrabacion(linea);
    }
    // From here on events belong to the screen; with input off or during the performance test they
    // are dropped, not kept for later.
    if (m_limitador.IsPruebaEnCurso() || !m_bEntradaActiva) return;
    if (CPantalla* p = GetPantalla()) p->OnInput(e);
}

// The last position is kept and just the inside flag changes. The cursor is hidden before the
// input test, so it disappears even while input is off; the next mouse move shows it again.
void CGestorAplicacion::OnRatonFuera() {
    m_bRatonDentro = false;
    if (m_pCursorDibujado) m_pCursorDibujado->m_flags &= ~uint32_t(CCursorDibujado::FLAG_VISIBLE);
    if (!m_bEntradaActiva) return;
    if (CPantalla* p = GetPantalla()) p->OnRatonFuera();
}

void CGestorAplicacion::OnCapturaPerdida() {
    if (!m_bEntradaActiva) return;
    if (CPantalla* p = GetPantalla()) p->OnCapturaPerdida();
}

// Passed on to the window as well. In this class it stops events from reaching the screen, but not
// the tracking of the mouse.
void CGestorAplicacion::SetEntradaActiva(bool activa) {
    m_bEntradaActiva = activa;
    if (g_pVentanaPrincipal) g_pVentanaPrincipal->SetEntradaActiva(activa);
}

void CGestorAplicacion::GetPosicionRaton(int32_t* x, int32_t* y) const {
    // Either pointer may be null when the caller needs one coordinate.
    if (x) *x = m_ratonX;
    if (y) *y = m_ratonY;
}

void CGestorAplicacion::SetCursorDibujado(bool dibujado) {
    m_bCursorDibujado = dibujado;
    if (!m_pCursorDibujado) return;
    uint32_t& flags = m_pCursorDibujado->m_flags;
    // Switching the cursor on with the mouse outside leaves it hidden until a move brings the
    // mouse back in.
    if (dibujado && m_bRatonDentro)
        flags |= CCursorDibujado::FLAG_VISIBLE;
    else
        flags &= ~uint32_t(CCursorDibujado::FLAG_VISIBLE);
    // Cleared on switching off and not set again on switching on: whoever wants the second picture
    // has to ask for it anew.
    if (!dibujado) flags &= ~uint32_t(CCursorDibujado::FLAG_SEGUNDO);
}

void CGestorAplicacion::SetCursorConvertido(bool convertido) {
    m_bCursorConvertido = convertido;
    if (m_pCursorDibujado) m_pCursorDibujado->SetConvertido(convertido);
}

// Moves the drawn picture alone. GetPosicionRaton goes on reporting the place of the last mouse
// event.
void CGestorAplicacion::SetPosicionCursor(int32_t x, int32_t y) {
    if (m_limitador.IsPruebaEnCurso()) return;
    if (m_pCursorDibujado) m_pCursorDibujado->SetPosicion(x, y, 0);
}

void CGestorAplicacion::SetCursor(int id) {
    // Step calls this on every frame, usually with the same id. Without this test the table would
    // be reset and a trace line written each time.
    if (id != m_cursorActual) {
        if (m_pCursores) m_pCursores->Reset(id);
        plat::Traza("Aplicacion: cursor %d", id);
    }
    m_cursorActual = id;
    // Done for an unchanged id too, so the three pictures are fetched from the table again on
    // every step.
    if (m_pCursores && m_pCursorDibujado)
        m_pCursorDibujado->SetImagenes(m_pCursores->GetImagen(id), m_pCursores->GetImagen(kCursorSegundo),
                                       m_pCursores->GetImagen(kCursorTercero));
}

void CGestorAplicacion::DrawCursorEnSuperficie(CSuperficieDibujo* superficie) {
    if (!superficie || !m_pCursores) return;
    // Lens cursors (kinds 1 and 2) get the screen effects' halo under them once those effects exist.
    const CRectangulo& clip = superficie->GetClip();
    // The mouse position is turned into the surface's own coordinates by taking off the clip's
    // origin: with the mouse at (500, 300) and a clip starting at (400, 200) the picture goes to
    // (100, 100).
    DrawImagenTransparente(*superficie, m_ratonX - clip.x, m_ratonY - clip.y,
                           m_pCursores->GetImagen(m_cursorActual), nullptr, 1.0f);
}

void CGestorAplicacion::SetCapturaRaton() {
    if (g_pVentanaPrincipal) plat::SetCapture(g_pVentanaPrincipal->GetHandle());
}

void CGestorAplicacion::ReleaseCapturaRaton() {
    if (g_pVentanaPrincipal) g_pVentanaPrincipal->ReleaseCapture();
}

void CGestorAplicacion::SetPantallaCompleta(bool pantallaCompleta) {
    if (!g_pVentanaPrincipal) return;
    CDescModoVideo modo;
    g_pVentanaPrincipal->GetModoVideo(&modo);
    // Asking for the mode already in use does nothing, so callers may repeat the request without
    // switching the display again.
    if ((modo.pantallaCompleta != 0) == pantallaCompleta) return;
    if (m_pCursorDibujado) m_pCursorDibujado->m_flags &= ~uint32_t(CCursorDibujado::FLAG_SEGUNDO);
    plat::Traza("Aplicacion: pantalla completa %d", pantallaCompleta ? 1 : 0);
    g_pVentanaPrincipal->SetPantallaCompleta(pantallaCompleta);
}

void CGestorAplicacion::SwitchPantallaCompleta() {
    if (!g_pVentanaPrincipal) return;
    CDescModoVideo modo;
    g_pVentanaPrincipal->GetModoVideo(&modo);
    SetPantallaCompleta(modo.pantallaCompleta == 0);
}

void CGestorAplicacion::OnCambioModo(const CDescModoVideo& modo) {
    if (m_pCursorDibujado) m_pCursorDibujado->m_flags &= ~uint32_t(CCursorDibujado::FLAG_SEGUNDO);
    // The mission's manual is laid out around the display's centre.
    if (auto* manual = dynamic_cast<CManualJuego*>(g_pManualJuego)) manual->SetTamano(modo.ancho, modo.alto);
}

void CGestorAplicacion::ToggleSwitch(int i) {
    // The group has five switches, 0 to 4; any other index is ignored.
    if (i < 0 || i > 4) return;
    m_ajustes.grupos[2][i] = m_ajustes.grupos[2][i] ? 0 : 1;
}

void CGestorAplicacion::ToggleSwitchesTodos() {
    // One switch that is on is enough to turn the whole group off; they all go on just when all
    // were off. From 1 0 0 0 0 the first call gives all 0, and the second all 1.
    bool todosApagados = true;
    for (uint8_t s : m_ajustes.grupos[2])
        if (s) todosApagados = false;
    for (uint8_t& s : m_ajustes.grupos[2])
        s = todosApagados ? 1 : 0;
}

void CGestorAplicacion::ToggleSwitchSuelto() {
    m_ajustes.switchSuelto = m_ajustes.switchSuelto ? 0 : 1;
}

// The result counts from 1: if the first switch on is at index 2, it is 3. With none on it is 5,
// the same answer as for the last switch alone.
int CGestorAplicacion::GetPrimerSwitch() const {
    for (int i = 0; i < 5; ++i)
        if (m_ajustes.grupos[0][i]) return i + 1;
    return 5;
}

// True lets the turn go ahead. Outside step mode that is every time and nothing is counted. In
// step mode each true uses up one turn: after SetPasoAPaso(true, 3) three calls say true, and
// later ones say false until more turns are given.
bool CGestorAplicacion::ConsumeTurnoEspera() {
    if (!m_bPasoAPaso) return true;
    if (m_turnosPasoAPaso == 0) return false;
    --m_turnosPasoAPaso;
    return true;
}

void CGestorAplicacion::SetPasoAPaso(bool activo, int32_t turnos) {
    m_bPasoAPaso = activo;
    // Replaces the turns left over, it does not add to them.
    m_turnosPasoAPaso = turnos;
}

// Takes ownership in every case, and the request may be deleted before this returns, so the caller
// must not touch it afterwards. One request waits at a time and just a strictly higher priority
// displaces it: with priority 5 waiting, another 5 is dropped and a 6 takes its place. The caller
// is not told which happened.
void CGestorAplicacion::OfrecePeticion(CPeticionAplicacion* peticion) {
    if (!peticion) return;
    if (m_bEjecutandoPeticion) {
        delete peticion;
        return;
    }
    if (!m_pPeticion) {
        m_pPeticion = peticion;
    } else if (peticion->GetPrioridad() > m_pPeticion->GetPrioridad()) {
        delete m_pPeticion;
        m_pPeticion = peticion;
    } else {
        delete peticion;
    }
}

void CGestorAplicacion::PostCambioPantalla(int numero, void* argumento) {
    OfrecePeticion(new CPeticionCambioPantalla(numero, argumento));
}
void CGestorAplicacion::PostCambioPantallaConEvento(int numero, const CEventoEntrada& evento) {
    OfrecePeticion(new CPeticionCambioPantallaConEvento(numero, evento));
}
void CGestorAplicacion::PostVolverMenu() {
    PostCambioPantalla(3, nullptr);
}
int CGestorAplicacion::GetPantallaJuego() const {
    // The network game is tested first, so it wins over a tutorial visit: screen 2 for the
    // network, 12 for the visit, 1 for an ordinary game.
    return IsPartidaRed() ? 2 : IsTutorialDeVisita() ? 12 : 1;
}
void CGestorAplicacion::PostVolverAlJuego() {
    PostCambioPantalla(GetPantallaJuego(), nullptr);
}
void CGestorAplicacion::PostVolverAlJuegoConEvento(const CEventoEntrada& evento) {
    PostCambioPantallaConEvento(GetPantallaJuego(), evento);
}
void CGestorAplicacion::PostMenuJuego() {
    // Network games have their own menu and help screens, 5 and 15, where an ordinary game uses 4
    // and 14.
    PostCambioPantalla(IsPartidaRed() ? 5 : 4, nullptr);
}
void CGestorAplicacion::PostAyuda() {
    PostCambioPantalla(IsPartidaRed() ? 15 : 14, nullptr);
}
void CGestorAplicacion::PostPantallaPrueba() {
    PostCambioPantalla(6, nullptr);
}

void CGestorAplicacion::PostObjetoEspecial(const char* fichero) {
    // The picture is set right away, while the change of screen waits for the next Step. It stays
    // set even if the request loses its place to another. If slot 17 is empty or holds another
    // class, just the change is posted.
    if (auto* imagen = dynamic_cast<CPantallaImagen*>(GetPantallaNum(17))) imagen->SetImagen(fichero);
    PostCambioPantalla(17, nullptr);
}

void CGestorAplicacion::PostPeticionMision(int32_t mision, bool preview, bool video) {
    // A mission with a recording in the catalogue is played back instead, once the catalogue exists.
    OfrecePeticion(new CPeticionMision(mision, preview, video));
}
void CGestorAplicacion::PostMisionRed(int32_t mision) {
    OfrecePeticion(new CPeticionMisionRed(mision));
}
void CGestorAplicacion::PostReiniciaMisionRed() {
    OfrecePeticion(new CPeticionReiniciaMisionRed);
}
void CGestorAplicacion::PostMisionGrabando(int32_t mision, const char* fichero, uint8_t a, uint8_t b) {
    OfrecePeticion(new CPeticionMisionGrabando(mision, fichero, a, b));
}
void CGestorAplicacion::PostReproduccion(const char* fichero, const char* carpeta, uint8_t b1, uint8_t b2,
                                         uint8_t b3, uint8_t b4, uint8_t b5) {
    OfrecePeticion(new CPeticionReproduccion(fichero, carpeta, b1, b2, b3, b4, b5));
}
void CGestorAplicacion::PostSecuencia(const char* guion, int32_t valor) {
    OfrecePeticion(new CPeticionSecuencia(guion, valor));
}
void CGestorAplicacion::PostCargaPartida(const char* fichero) {
    // The kind of game is decided when the request is posted, not when it runs.
    if (IsPartidaRed())
        OfrecePeticion(new CPeticionCargaPartidaRed(fichero));
    else
        OfrecePeticion(new CPeticionCargaPartida(fichero));
}
void CGestorAplicacion::PostGrabaPartida(const char* fichero) {
    if (IsPartidaRed())
        OfrecePeticion(new CPeticionGrabaPartidaRed(fichero));
    else
        OfrecePeticion(new CPeticionGrabaPartida(fichero));
}
bool CGestorAplicacion::IsReproduccion() const {
    const CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    return ge && ge->GetModo() == CGestorEventosEntrada::MODO_REPRODUCCION;
}

// A mission that ends shows its result on the end-of-mission screen; a warning leaves the game running.
void CGestorAplicacion::PostFinMision(int32_t forma, const char16_t* texto1, const char16_t* texto2) {
    plat::Traza("Aplicacion: la mision termina (%s)",
                forma == CMision::FIN_COMPLETADA     ? "victoria"
                : forma == CMision::FIN_FRACASO      ? "derrota"
                : forma == CMision::FIN_RED          ? "partida en red ganada"
                : forma == CMision::FIN_RED_FRACASO  ? "partida en red perdida"
                : forma == CMision::FIN_RED_DECIDIDA ? "partida en red decidida"
                : forma == CMision::FIN_RED_FUERA    ? "el jugador queda fuera"
                                                     : "aviso");
    // A recorded demo is shown, not played: its mission's end ends the playback, which goes back to
    // the main menu (and on to the next demo), never to a result window or a live game.
    if (CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
        forma != CMision::FIN_AVISO && ge && ge->GetModo() == CGestorEventosEntrada::MODO_REPRODUCCION) {
        // Tested so that a mission reporting its end more than once marks and traces the end of
        // the playback once.
        if (IReproductorEntrada* r = ge->GetReproductor(); r && !r->IsFin()) {
            plat::Traza("Aplicacion: la mision de la demostracion termina; la reproduccion acaba");
            r->SetFin();
        }
        // Left even when there is no player to stop: a playback posts neither a result nor a
        // return to the menu from here.
        return;
    }
    if (forma == CMision::FIN_COMPLETADA) {
        MisionCompletada(CPantallaFinMision::FIN_COMPLETA, texto1, texto2);
    } else if (forma == CMision::FIN_FRACASO) {
        PostMensaje(CPantallaFinMision::FIN_FRACASO, texto1, texto2);
    } else if (forma == CMision::FIN_RED || forma == CMision::FIN_RED_FRACASO) {
        // The players are told why the game ended: the failure's own text when it has one.
        if (forma == CMision::FIN_RED_FRACASO && texto1 && *texto1)
            SetMotivoFinRed(std::u16string(texto1));
        SetMotivoFinRed(forma == CMision::FIN_RED ? "FRVI" : "FRFR");
        // Unlike the decided game below, this end shows no card over the game; it goes straight to
        // the menu screen.
        PostVolverMenu();
    } else if (forma == CMision::FIN_RED_DECIDIDA) {
        // Every player is told which side won, or that it was a draw: first by the card of the result,
        // over the game that goes on under it, then in the multiplayer window, where the game ends.
        if (texto1 && *texto1) SetMotivoFinRed(std::u16string(texto1));
        SetMotivoFinRed("FRFI");
        PostMensaje(CPantallaFinMision::FIN_RED_DECIDIDA, texto1, texto2);
    } else if (forma == CMision::FIN_RED_FUERA) {
        // The card of a player who lost every unit; he then watches the rest of the game.
        PostMensaje(CPantallaFinMision::FIN_RED_RESULTADO, texto1, texto2);
    } else if (forma != CMision::FIN_AVISO) {
        // An end not named above goes back to the main menu. A warning matches no branch, so
        // nothing is posted and the game goes on.
        PostVolverMenu();
    }
}
void CGestorAplicacion::SetProgresoCarga(int32_t tabla, int32_t paso, int32_t porcentaje) {
    // Loading may report progress when there is no loading screen; the report is then ignored.
    if (g_pPantallaCarga) g_pPantallaCarga->SetProgreso(tabla, paso, porcentaje);
}
void CGestorAplicacion::SetPasoInformeCarga(int32_t paso) {
    if (g_pPantallaCarga) g_pPantallaCarga->m_pasoInforme = paso;
}

const uint16_t* CGestorAplicacion::GetMiniatura() const {
    // The picture is given just while the ordinary game menu is the current screen, so callers
    // must expect null at any other time, including in the network game's menu, screen 5.
    if (m_numPantalla != 4) return nullptr;
    // The factory decides which class fills slot 4, so the cast may fail, and the answer is then
    // null as well.
    const auto* menu = dynamic_cast<const IPantallaMenu*>(GetPantallaNum(4));
    return menu ? menu->GetMiniatura() : nullptr;
}

const char* CGestorAplicacion::GetTextoVersion() const {
    // The date is that of the last compilation of this source file. The text is a literal, not to
    // be freed.
    return "Zelmar 3 (" __DATE__ ")";
}

void CGestorAplicacion::PostMensaje(int32_t valor, const char16_t* texto1, const char16_t* texto2) {
    OfrecePeticion(new CPeticionMensaje(valor, texto1, texto2));
}
void CGestorAplicacion::PostMensajeObjeto(int32_t valor, void* objeto) {
    OfrecePeticion(new CPeticionMensaje(valor, objeto));
}
void CGestorAplicacion::PostPantalla13() {
    // A network game does not stop on one machine: the pause is a request every machine carries out in
    // one turn.
    if (IsPartidaRed()) {
        // Nothing is posted on this machine; the screen does not change from here.
        GetPartidaRed().PidePausa();
        return;
    }
    OfrecePeticion(new CPeticionPantalla13);
}
void CGestorAplicacion::PostPruebaRendimiento() {
    OfrecePeticion(new CPeticionPruebaRendimiento);
}

void CGestorAplicacion::GetEstadoMando([[maybe_unused]] CRegistro32* registro) const {
    if (!registro || !g_pLectorMando) return;
    // The whole record is copied, so the caller's values do not change when the reader's do.
    // Without a reader or a state the caller's record keeps what it had.
    if (const CRegistro32* estado = g_pLectorMando->GetEstado()) *registro = *estado;
}

void CGestorAplicacion::ResetMapeador() {
    if (m_pMapeador) m_pMapeador->ClearAccionesEvento();
}

int CGestorAplicacion::RecargaMapeador() {
    // The existing mapper is reused, so pointers obtained from GetMapeador stay valid across a
    // reload. The result is that of Load, where Init takes anything but 0 as a failure.
    if (!m_pMapeador) m_pMapeador = new CMapeadorInput;
    CCatalogoTeclas::SetValidador(&CMapeadorInput::IsMapeadoSano);
    return m_pMapeador->Load(); // Load starts by freeing the old mapping
}
