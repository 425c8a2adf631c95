// Start-up and tear-down of the global managers: one table of pieces in start-up order, run forward
// until the first failure and torn down in reverse.
#include "Main/Arranque.h"

#include "Depuracion/Dialogos/CListaDialogos.h"
#include "Depuracion/Paginas/PaginasDebug.h"

#include "EngineGrafico/Libreria/D3D/EnlaceModoVideoD3D.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Libreria/Video/CReproductorClip.h"
#include "Main/Aplicacion/CPantallaCarga.h"
#include "Main/Configuracion/AplicaOpcionesLinea.h"
#include "Main/EstadoPrograma.h"
#include "Main/GestoresGlobales.h"
#include "Main/PiezasArranque.h"
#include "Plataforma/Traza.h"
#include "Plataforma/Ventana.h"

#include <cstdio>
#include <iterator>
#include <new>

namespace {

// What the entry was started with, for the pieces that need it.
struct CArgumentosArranque {
    void* instancia = nullptr;
    char* lineaComandos = nullptr;
    int modoMostrar = 0;
} g_argumentos;

CSecuenciaPiezas g_secuencia;
bool g_joystickIniciado = false;

// The install folder, ending in a separator.
const char* GetDirIns() {
    return g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "";
}

// Allocates a manager into its global pointer; 1 when there is no memory for it.
template <class T> int Nuevo(T*& puntero) {
    puntero = new (std::nothrow) T;
    return puntero ? 0 : 1;
}
template <class T> void Borra(T*& puntero) {
    delete puntero;
    puntero = nullptr;
}
// Frees (when it exists) and deletes a manager.
template <class T> void FreeYBorra(T*& puntero) {
    if (puntero) puntero->Free();
    Borra(puntero);
}

// One instance at a time: a second one only learns here that it is second.
int CreaCerrojo() {
    g_programa.otraInstancia = g_programa.cerrojo.Create("CerrojoZelmar3") == plat::ERROR_ALREADY_EXISTS;
    return 0;
}
void LiberaCerrojo() {
    g_programa.cerrojo.Release();
}

int CreaUtilidades() {
    return InitUtilidades();
}
int CreaTablasFactoria() {
    InitTablasFactoria();
    return 0;
}
int CreaAnimacionesTransportadas() {
    InitMapaAnimacionesTransportadas();
    return 0;
}

int CreaParser() {
    if (Nuevo(g_pGestorParser) != 0) return 1;
    g_pGestorParser->Init();
    return 0;
}
void DestruyeParser() {
    Borra(g_pGestorParser);
}

int CreaMensajeMomentaneo() {
    if (Nuevo(g_pMensajeMomentaneo) != 0) return 1;
    g_pMensajeMomentaneo->Init();
    return 0;
}
void DestruyeMensajeMomentaneo() {
    Borra(g_pMensajeMomentaneo);
}

int CreaDatosInstalacion() {
    if (Nuevo(g_pDatosInstalacion) != 0) return 1;
    g_pDatosInstalacion->Init();
    return 0;
}
void DestruyeDatosInstalacion() {
    FreeYBorra(g_pDatosInstalacion);
}

int CreaOpcionesLinea() {
    if (Nuevo(g_pOpcionesLinea) != 0) return 1;
    g_pOpcionesLinea->Parse(g_argumentos.lineaComandos);
    return 0;
}
void DestruyeOpcionesLinea() {
    FreeYBorra(g_pOpcionesLinea);
}

int CreaListaDialogos() {
    return Nuevo(g_pListaDialogos);
}
void DestruyeListaDialogos() {
    FreeYBorra(g_pListaDialogos);
}
// The dialogs draw in the main window: they go before it does.
void FreeListaDepuracion() {
    if (g_pListaDialogos) g_pListaDialogos->Free();
}

int CreaGestorFicheros() {
    if (Nuevo(g_pGestorFicheros) != 0) return 1;
    return g_pGestorFicheros->Init(GetDirIns());
}
void DestruyeGestorFicheros() {
    FreeYBorra(g_pGestorFicheros); // unmounts every pack
}

// A pack that does not mount does not stop start-up.
int MontaPack(const char* nombre) {
    char ruta[600];
    snprintf(ruta, sizeof(ruta), "%s%s", GetDirIns(), nombre);
    g_pGestorFicheros->MountPack(ruta);
    return 0;
}
int MontaData3() {
    return MontaPack("DATA3.PCK");
}
int MontaData() {
    return MontaPack("DATA.PCK");
}

int CreaTablaTextos() {
    if (Nuevo(g_pTablaTextos) != 0) return 1;
    return g_pTablaTextos->Load("DATA\\STR\\GLOBAL.STR") != 0 ? 1 : 0;
}
void DestruyeTablaTextos() {
    Borra(g_pTablaTextos);
}

// The catalogue is handed to the application object, which owns it from then on; a load that fails
// does not stop start-up.
int CreaCatalogo() {
    g_programa.catalogo = new (std::nothrow) CCatalogoMisiones;
    if (!g_programa.catalogo) return 1;
    g_programa.catalogo->Load();
    return 0;
}
// Only a catalogue that no application object took over is left to free here.
void DestruyeCatalogo() {
    if (!g_programa.catalogo) return;
    InformaFin("CCatalogoMisiones");
    Borra(g_programa.catalogo);
}

int CreaVariables() {
    return LoadVariables("DATA\\VAR.DAT");
}
void DestruyeVariables() {
    FreeVariables();
}

int CreaConfiguracionJuego() {
    if (Nuevo(g_pConfiguracionJuego) != 0) return 1;
    return g_pConfiguracionJuego->Init();
}
void DestruyeConfiguracionJuego() {
    FreeYBorra(g_pConfiguracionJuego); // saves when changed
}

int CreaConfiguracionFuentes() {
    if (Nuevo(g_pConfiguracionFuentes) != 0) return 1;
    return g_pConfiguracionFuentes->Load();
}
void DestruyeConfiguracionFuentes() {
    FreeYBorra(g_pConfiguracionFuentes);
}

// A second instance stops here; what it built is torn down as after any start-up.
int DetieneOtraInstancia() {
    if (!g_programa.otraInstancia) return 0;
    // The running instance's window belongs to another process, out of this one's reach.
    plat::Traza("Another instance is running; this one ends.");
    return ARRANQUE_DETENIDO;
}

int CreaParametrosGlobales() {
    if (Nuevo(g_pParametrosGlobales) != 0) return 1;
    return g_pParametrosGlobales->Init();
}
void DestruyeParametrosGlobales() {
    if (g_pParametrosGlobales && g_pParametrosGlobales->IsCargado()) g_pParametrosGlobales->Free();
    Borra(g_pParametrosGlobales);
}

// The one loading screen; the scenario loader's progress without a step number goes to its report step.
int CreaPantallaCarga() {
    if (Nuevo(g_pPantallaCarga) != 0) return 1;
    SetFuncionProgresoCarga([](int32_t porcentaje) {
        if (g_pPantallaCarga) g_pPantallaCarga->SetProgresoPaso(porcentaje);
    });
    return g_pPantallaCarga->Init();
}
void DestruyePantallaCarga() {
    SetFuncionProgresoCarga(nullptr);
    if (g_pPantallaCarga) g_pPantallaCarga->Free();
    Borra(g_pPantallaCarga);
}

// The window record with its 800 x 600 x 16 windowed request.
int CreaVentana() {
    if (Nuevo(g_programa.ventana) != 0) return 1;
    g_programa.modoPedido = CDescModoVideo{800, 600, 16, 0};
    // The window's reactivation refreshes the sounds.
    CVentanaPrincipal::SetFuncionRestoreSonidos(RestoreSonidos);
    return 0;
}
void DestruyeVentana() {
    if (!g_programa.ventana) return;
    Borra(g_programa.ventana);
    // The window system itself goes with its last window.
    plat::FreeVideo();
}

// The frame loop uses the dispatcher unchecked: without it nothing can run.
int CreaGestorEventos() {
    if (Nuevo(g_pGestorEventosEntrada) != 0) return 1;
    // The window's close box and the dispatcher's quit key reach the entry's quit request.
    CGestorEventosEntrada::SetFuncionSalir(RequestSalir);
    return 0;
}
void DestruyeGestorEventos() {
    FreeYBorra(g_pGestorEventosEntrada);
}
int CreaColaEventos() {
    return Nuevo(g_pColaEventos);
}
void DestruyeColaEventos() {
    Borra(g_pColaEventos);
}
int CreaGrabador() {
    return Nuevo(g_pGrabadorEntrada);
}
void DestruyeGrabador() {
    Borra(g_pGrabadorEntrada);
}
int CreaReproductor() {
    return Nuevo(g_pReproductorEntrada);
}
void DestruyeReproductor() {
    Borra(g_pReproductorEntrada);
}
// The dispatcher starts once its queue, recorder and player exist.
int IniciaEntrada() {
    g_pGestorEventosEntrada->Init();
    g_pGestorEventosEntrada->SetGrabador(g_pGrabadorEntrada);
    g_pGestorEventosEntrada->SetReproductor(g_pReproductorEntrada);
    g_pColaEventos->Init();
    return 0;
}

int CreaVentanaPrincipal() {
    // Both drawing paths have the device wrapper: the cursor, text and menus draw through it on the
    // software path too. The 2D path's atlases hang on the device from its creation.
    RegistraDibujo2D();
    UsaDispositivoD3D(true);
    return g_programa.ventana->Create(g_argumentos.lineaComandos, g_argumentos.modoMostrar,
                                      g_programa.modoPedido, g_pGestorEventosEntrada) != 0
               ? 1
               : 0;
}
void DestruyeVentanaPrincipal() {
    g_programa.ventana->Destroy();
}

int CreaJoystick() {
    if (Nuevo(g_pJoystick) != 0) return 1;
    const int r = g_pJoystick->Init(g_argumentos.instancia, g_programa.ventana->GetHandle());
    g_joystickIniciado = r == 0;
    SetTrazasJoystick([](CLienzoDebug* lienzo) {
        if (g_pJoystick) g_pJoystick->PrintTrazas(lienzo);
    });
    return r;
}
void DestruyeJoystick() {
    SetTrazasJoystick(nullptr);
    if (g_pJoystick && g_joystickIniciado) g_pJoystick->Free();
    g_joystickIniciado = false;
    Borra(g_pJoystick);
}

int CreaRaton() {
    if (Nuevo(g_pRaton) != 0) return 1;
    g_pRaton->Init();
    return 0;
}
void DestruyeRaton() {
    Borra(g_pRaton);
}

int CreaLectorMando() {
    g_pLectorMando = new (std::nothrow) CLectorMando;
    if (!g_pLectorMando) return 1;
    g_pLectorMando->Init();
    return 0;
}
void DestruyeLectorMando() {
    delete g_pLectorMando;
    g_pLectorMando = nullptr;
}

int CreaDispositivoSonido() {
    if (Nuevo(g_pDispositivoSonido) != 0) return 1;
    // A missing sound card does not stop the game.
    if (g_pDispositivoSonido->Init(g_programa.ventana->GetHandle(), 22050, 16, 2) == 0)
        g_pDispositivoSonido->SetVolumen(g_pConfiguracionJuego->m_volGeneral);
    return 0;
}
void DestruyeDispositivoSonido() {
    Borra(g_pDispositivoSonido);
}

int CreaReproductorMusica() {
    if (Nuevo(g_pReproductorMusica) != 0) return 1;
    return g_pReproductorMusica->Init();
}
void DestruyeReproductorMusica() {
    FreeYBorra(g_pReproductorMusica);
}

// The four sound managers: a failure of any tears down the ones made before it with it.
int CreaDatosSonido() {
    if (Nuevo(g_pGestorDatosSonido) != 0) return 1;
    return g_pGestorDatosSonido->Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\");
}
void DestruyeDatosSonido() {
    Borra(g_pGestorDatosSonido);
}
int CreaSonidosStatic() {
    if (Nuevo(g_pGestorSonidosStatic) != 0) return 1;
    return g_pGestorSonidosStatic->Init(g_pDispositivoSonido, g_pGestorDatosSonido, 16);
}
void DestruyeSonidosStatic() {
    FreeYBorra(g_pGestorSonidosStatic);
}
int CreaSonidosStream() {
    if (Nuevo(g_pGestorSonidosStream) != 0) return 1;
    return g_pGestorSonidosStream->Init(g_pDispositivoSonido, g_pGestorDatosSonido, 8);
}
void DestruyeSonidosStream() {
    FreeYBorra(g_pGestorSonidosStream);
}
int CreaSonidosLogicos() {
    if (Nuevo(g_pSonidosLogicos) != 0) return 1;
    return g_pSonidosLogicos->Init();
}
void DestruyeSonidosLogicos() {
    FreeYBorra(g_pSonidosLogicos);
}

int CreaAplicacion() {
    if (Nuevo(g_pGestorAplicacion) != 0) return 1;
    const int r = g_pGestorAplicacion->Init(g_programa.catalogo);
    g_programa.catalogo = nullptr; // the application owns it now
    return r;
}
void DestruyeAplicacion() {
    Borra(g_pGestorAplicacion); // frees its screens, mission and catalogue
}

// A named file that fails falls back to the default library; the palettes never stop start-up.
int CreaPaletasFX() {
    int num = 0;
    char fichero[50] = "";
    if (g_pOpcionesLinea->GetValores("FXFile", &num, 1, fichero, 50) != 0 || num != 1) fichero[0] = '\0';
    g_PaletasFX.LoadInicio(fichero);
    return 0;
}
void DestruyePaletasFX() {
    g_PaletasFX.Free();
}

int CreaPerfiles() {
    if (Nuevo(g_pPerfiles) != 0) return 1;
    return g_pPerfiles->Init();
}
void DestruyePerfiles() {
    FreeYBorra(g_pPerfiles);
}
int CreaPartidaJugador() {
    if (Nuevo(g_pPartidaJugador) != 0) return 1;
    g_pPartidaJugador->SetAplicacion(g_pGestorAplicacion);
    return g_pPartidaJugador->Init();
}
void DestruyePartidaJugador() {
    FreeYBorra(g_pPartidaJugador);
}

// An extra mission catalogue from the option "Em".
int CargaCatalogoEm() {
    int num = 0;
    char catalogo[256];
    if (g_pOpcionesLinea->GetValores("Em", &num, 1, catalogo, 256) == 0 && num == 1)
        g_pGestorAplicacion->GetCatalogoMisiones()->LoadCabecera(catalogo);
    return 0;
}

// The remaining options act on what exists.
int AplicaOpciones() {
    AplicaOpcionesLinea(*g_pOpcionesLinea);
    return 0;
}

// Start-up in its one fixed order; tear-down is this table read backwards. A row with empty steps
// holds the place of a subsystem that is not built yet.
const CPiezaArranque g_piezas[] = {
    {"CerrojoZelmar3", CreaCerrojo, LiberaCerrojo, "CerrojoZelmar3"},
    // Common controls and COM have nothing to start here.
    {"InitTablasVista", nullptr, nullptr, nullptr},
    {"InitMapaAnimacionesTransportadas", CreaAnimacionesTransportadas, nullptr, nullptr},
    {"InitUtilidades", CreaUtilidades, FreeUtilidades, "FreeUtilidades"},
    {"CGestorParser", CreaParser, DestruyeParser, "CGestorParser"},
    {"InitTablasFactoria", CreaTablasFactoria, nullptr, nullptr},
    {"InitModuloMundo", nullptr, nullptr, "FreeModuloMundo"},
    {"CMensajeMomentaneo", CreaMensajeMomentaneo, DestruyeMensajeMomentaneo, "CMensajeMomentaneo"},
    {"CDatosInstalacion", CreaDatosInstalacion, DestruyeDatosInstalacion, "CDatosInstalacion"},
    {"COpcionesLinea", CreaOpcionesLinea, DestruyeOpcionesLinea, "COpcionesLinea"},
    {"CListaDialogos", CreaListaDialogos, DestruyeListaDialogos, "CListaDialogos"},
    {"CGestorFicheros", CreaGestorFicheros, DestruyeGestorFicheros, "CGestorFicheros"},
    {"DATA3.PCK", MontaData3, nullptr, nullptr},
    {"DATA.PCK", MontaData, nullptr, nullptr},
    {"CTablaTextos", CreaTablaTextos, DestruyeTablaTextos, "CTablaTextos"},
    {"CCatalogoMisiones", CreaCatalogo, DestruyeCatalogo, nullptr},
    {"VAR.DAT", CreaVariables, DestruyeVariables, "FreeVariables"},
    {"CConfiguracionJuego", CreaConfiguracionJuego, DestruyeConfiguracionJuego, "CConfiguracionJuego"},
    {"CConfiguracionFuentes", CreaConfiguracionFuentes, DestruyeConfiguracionFuentes,
     "CConfiguracionFuentes"},
    {nullptr, DetieneOtraInstancia, nullptr, nullptr},
    {"CParametrosGlobales", CreaParametrosGlobales, DestruyeParametrosGlobales, "CParametrosGlobales"},
    {"CPantallaCarga", CreaPantallaCarga, DestruyePantallaCarga, "CPantallaCarga"},
    {"CVentanaPrincipal", CreaVentana, DestruyeVentana, "CVentanaPrincipal"},
    {"CGestorEventosEntrada", CreaGestorEventos, DestruyeGestorEventos, "CGestorEventosEntrada"},
    {"CColaEventos", CreaColaEventos, DestruyeColaEventos, "CColaEventos"},
    {"CGrabadorEntrada", CreaGrabador, DestruyeGrabador, "CGrabadorEntrada"},
    {"CReproductorEntrada", CreaReproductor, DestruyeReproductor, "CReproductorEntrada"},
    {nullptr, IniciaEntrada, nullptr, nullptr},
    {"CVentanaPrincipal::Create", CreaVentanaPrincipal, DestruyeVentanaPrincipal,
     "CVentanaPrincipal::Destroy"},
    // The debug dialogs' global list goes just before the window they live in.
    {nullptr, nullptr, FreeListaDepuracion, "FreeListaDepuracion"},
    {"CSesionDirectPlay", nullptr, nullptr, "CSesionDirectPlay"},
    {"CJoystick", CreaJoystick, DestruyeJoystick, "CJoystick"},
    {"CRaton", CreaRaton, DestruyeRaton, "CRaton"},
    {"CLectorMando", CreaLectorMando, DestruyeLectorMando, "CLectorMando"},
    {"CDispositivoSonido", CreaDispositivoSonido, DestruyeDispositivoSonido, "CDispositivoSonido"},
    {"CReproductorMusica", CreaReproductorMusica, DestruyeReproductorMusica, "CReproductorMusica"},
    {"CGestorDatosSonido", CreaDatosSonido, DestruyeDatosSonido, "CGestorDatosSonido"},
    {"CGestorSonidosStatic", CreaSonidosStatic, DestruyeSonidosStatic, "CGestorSonidosStatic"},
    {"CGestorSonidosStream", CreaSonidosStream, DestruyeSonidosStream, "CGestorSonidosStream"},
    {"CSonidosLogicos", CreaSonidosLogicos, DestruyeSonidosLogicos, "CSonidosLogicos"},
    {"CGestorAplicacion", CreaAplicacion, DestruyeAplicacion, "CGestorAplicacion"},
    {"CPaletasFX", CreaPaletasFX, DestruyePaletasFX, "CPaletasFX"},
    {"CPropietariosRed", nullptr, nullptr, "CPropietariosRed"},
    {"CPerfiles", CreaPerfiles, DestruyePerfiles, "CPerfiles"},
    {"CPartidaJugador", CreaPartidaJugador, DestruyePartidaJugador, "CPartidaJugador"},
    {"StartLobby", nullptr, nullptr, nullptr},
    {nullptr, CargaCatalogoEm, nullptr, nullptr},
    {"RegisterHerramientasInterfaz", RegisterHerramientasInterfaz, FreeHerramientasInterfaz,
     "FreeHerramientasInterfaz"},
    {"InitObjetosInterfaz", RegisterHerramientasMultiples, FreeHerramientasMultiples, "FreeObjetosInterfaz"},
    {"InitTablaItemsS", RegisterItemsSimples, nullptr, nullptr},
    {"InitTablaItemsM", RegisterItemsMultiples, nullptr, nullptr},
    {nullptr, AplicaOpciones, nullptr, nullptr},
    // The clip-triangle and box pools of the shading option.
    {"PoolsSombreado", nullptr, nullptr, "PoolsSombreado"},
};

} // namespace

void SetErrorArranque(int resultado, const char* paso) {
    if (resultado == 0) return;
    if (g_programa.error == 0) g_programa.pasoFallido = paso;
    g_programa.error = resultado;
}

void SetErrorEnMarcha(int resultado, const char* paso) {
    if (resultado == 0) return;
    if (g_programa.error == 0) g_programa.errorEnMarcha = true;
    SetErrorArranque(resultado, paso);
}

int Arranca(void* instancia, char* lineaComandos, int modoMostrar) {
    g_argumentos = CArgumentosArranque{instancia, lineaComandos, modoMostrar};
    const int r = g_secuencia.Arranca(g_piezas);
    if (r != 0 && r != ARRANQUE_DETENIDO) {
        const CPiezaArranque* pieza = g_secuencia.GetPiezaDetenida();
        SetErrorArranque(r, pieza && pieza->nombre ? pieza->nombre : "?");
    }
    return g_programa.error;
}

void Desmonta() {
    g_secuencia.Desmonta();
}
