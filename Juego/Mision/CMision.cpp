/*
 * Loads, restores and tears down the running mission. CargaMision drives both a fresh start and a
 * saved game: it looks the id up in the catalogue, frees the old mission, resets the fields,
 * creates the parts and fills them from the mission's tag document or, when given one, from the
 * save stream. The parts lean on each other through globals such as the world and the text table,
 * so the order of creation, loading and release matters. A fault stops the later loading steps and
 * ends in FreePartes, which copes with a half-built mission. The load functions return true for
 * failure.
 */
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/SonidosArmas.h"
#include "utils/LittleEndian.h"

#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Efectos/CEscenaEfectos.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Mundo/TrazasHuesos.h"

#include "EngineGrafico/Cache/CCacheGraficos.h"
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mundo/ChusmasRedMundo.h"
#include "Juego/Mision/IAplicacionMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "Juego/Mision/TrazaCarga.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/Tren/CFaseTren.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Contratos/GuionMision.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"
#include "utils/Etiquetas/CMacros.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Textos/CTablaTextos.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

CMision* g_pMision = nullptr;
// Owned by the mission although it is a global: CreaPartes replaces it and FreePartes deletes it.
CTablaTextos* g_pTablaTextosMision = nullptr;
IPantallaInventario* g_pPantallaInventario = nullptr;
IPantallaInfoJugadores* g_pPantallaInfoJugadores = nullptr;

namespace {

// A network game's world writes its crowd units with this mission's macros at the header's start
// positions.
void PreparaDatosRed(CBibliotecaMacros* macros, int32_t id) {
    // The data is a reference into the shared network world, so emptying it first drops what an
    // earlier mission left there. The macro pointer is borrowed: CargaMision sets it back to null
    // before it frees the library.
    CDatosRedMundo& d = GetRedMundo().datos;
    d = {};
    d.macros = macros;
    const CMisionCatalogo* r = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(id) : nullptr;
    // For an id outside the catalogue the macros are set but hayCabecera keeps its cleared value.
    if (!r) return;
    d.hayCabecera = true;
    d.banderas = r->banderas;
    d.banderasPorEquipo = r->banderasPorEquipo;
    for (int32_t i = 0; i < 4; ++i) {
        d.salidas[i].x = r->posiciones[i].x;
        d.salidas[i].y = r->posiciones[i].y;
        d.salidas[i].z = r->posiciones[i].z;
        // Copies as many bytes as the destination holds, then forces the last one to 0, so a name
        // that fills the field still ends inside it.
        std::memcpy(d.salidas[i].escenario, r->posiciones[i].escenario, sizeof d.salidas[i].escenario);
        d.salidas[i].escenario[sizeof d.salidas[i].escenario - 1] = 0;
    }
}

constexpr const char* kMarcoDramatico = "DATA\\INTERFAZ\\MARCO_DRAMATICA.GRL";
constexpr const char* kTerminal = "DATA\\INTERFAZ\\TERMINAL.GRL";
constexpr const char* kRetratos = "DATA\\INTERFAZ\\CARASSELECC.GRL";
constexpr const char* kRaiz = "RAIZ JUEGO";
constexpr int32_t kMaxNombreSonido = 32;

// The tag-tree documents of one load, released on every way out.
struct Documentos {
    CFicheroEtiquetas* mision = nullptr;
    CFicheroEtiquetas* base = nullptr;
    // The base goes back before the mission document. CargaMision normally releases both by hand
    // and empties the pointers, which leaves nothing to do here; an earlier exit is covered by
    // this destructor.
    ~Documentos() {
        if (!g_pGestorParser) return;
        if (base) g_pGestorParser->Release(base);
        if (mision) g_pGestorParser->Release(mision);
    }
    const CNodoEtiqueta* Raiz() const { return mision ? mision->GetRaiz() : nullptr; }
    const CNodoEtiqueta* RaizBase() const { return base ? base->GetRaiz() : nullptr; }
};

// A camera block of "VISORES" or "VISOR_POR_DEFECTO"; the key names and defaults differ between the two.
int32_t LeeCamara(const CNodoEtiqueta* nodo, CPosicionCamara& camara, const char* claveIncl, float defIncl,
                  const char* claveGiro, float defGiro, bool ajustaDefecto) {
    // Returns 1 for a missing block or a block without ESC. In the second case the camera has
    // already been written, so a caller must go by the result and not by the fields.
    if (!nodo) return 1;
    float xyz[3];
    nodo->GetVector3("XYZ", xyz, 0, 0, 0);
    camara.x = xyz[0];
    camara.y = xyz[1];
    camara.z = xyz[2];
    camara.camara = nodo->GetInt("CAMARA", -1);
    const float incl = nodo->GetFloat(claveIncl, defIncl);
    camara.inclinacion = GradosAAngulo(incl);
    // A tilt within a tenth of a degree of 40 takes the exact constant instead of the converted
    // value: 39.95 becomes INCLINACION_POR_DEFECTO, while 40.2 goes through GradosAAngulo.
    if (ajustaDefecto && std::fabs(incl - 40.0f) < 0.1f) camara.inclinacion = INCLINACION_POR_DEFECTO;
    camara.giro = GradosAAngulo(nodo->GetFloat(claveGiro, defGiro));
    char escenario[256];
    nodo->GetCadena("ESC", escenario, sizeof(escenario), "Desconocido");
    CMundo* mundo = GetMundo();
    // The name becomes a number through the current world, so the scenarios must be loaded before
    // a camera is read; with no world the number is -1.
    camara.escenario = mundo ? mundo->GetNumEscenario(escenario) : -1;
    // Tests that the key is there, not that its scenario was found.
    return nodo->GetHijo("ESC") ? 0 : 1;
}

// Four-character code of a name: its first four characters, the first in the most significant byte.
uint32_t CodigoNombre(const char* nombre) {
    uint32_t codigo = 0;
    bool fin = false;
    for (int i = 0; i < 4; ++i) {
        // Once the end of the name is met, fin stays set and the test stops reading, so short
        // names are never read past their terminator. "AB" gives 0x41420000 and "PASOS" gives
        // 0x5041534F, the same as "PASO".
        fin = fin || nombre[i] == 0;
        codigo = (codigo << 8) | (fin ? 0u : uint8_t(nombre[i]));
    }
    return codigo;
}

} // namespace

CMision::CMision() {
    Reset();
}

CMision::~CMision() {
    Free();
}

// Puts the fields back to the state of no mission. It does not release the dramatic frame, it just
// forgets the pointer, so FreePartes has to run first when a mission is loaded.
void CMision::Reset() {
    m_cuentaAtras = CCuentaAtrasInterfaz{};
    m_id = -1;
    m_pMacros.reset();
    m_bPicking = true;
    m_bDibujoActivo = true;
    m_bGuardada = true;
    m_frecuencia = 25;
    m_indiceInterfaz = -1;
    // Every part was freed before a reset; the pointers only need to be empty.
    m_pSecuencias.reset();
    m_pInterfaz.reset();
    m_pVisor.reset();
    m_pCacheTerminal.reset();
    m_pCacheRetratos.reset();
    m_pPasos.reset();
    m_pBriefings.reset();
    m_pVentanas.reset();
    m_pMarcador.reset();
    m_pCola.reset();
    m_pMusica.reset();
    m_pMarcoDramatico = nullptr;
    m_tutorial.clear();
    // Whole: the saved game writes the buffers whole, and a shorter name must not leave the tail of the
    // last mission's after its end.
    std::memset(m_ficheroTextos, 0, sizeof m_ficheroTextos);
    std::memset(m_manualLibreta, 0, sizeof m_manualLibreta);
    m_libreta = CLibretaMision{};
    m_ticks = m_fotogramas = 0;
    m_guardaDoble[0] = m_guardaDoble[1] = 0;
    m_bitsInterfaz = 0;
    m_bAbrirInventario = m_bCerrarInventario = m_bInventarioVisible = false;
    m_bAbrirInfo = m_bCerrarInfo = m_bInfoVisible = false;
    m_bCursorDramatico = m_bRegistroDramatico = false;
    std::memset(m_registroDramatico, 0, sizeof(m_registroDramatico));
    m_raton[0] = m_raton[1] = m_restaurar[0] = m_restaurar[1] = 0;
    m_peticionRaton = CPeticionRaton{};
    m_bNieve = m_bLluvia = false;
    m_bCinematica = false;
    m_bPaginaDebug3 = false;
    m_camaraInicial = CPosicionCamara{};
    m_vistaPorDefecto = CPosicionCamara{};
    m_sonidosMision.clear();
}

// Leaves the object initialised with no mission in it. A later load therefore passes through
// FreePartes with its parts empty, which that method allows.
int32_t CMision::Init() {
    if (m_bInicializada) {
        FreePartes();
        m_bInicializada = false;
    }
    Reset();
    // The typed sequence that opens the debug hot keys; kept out of the binary's plain strings.
    static constexpr uint8_t kCodigo[10] = {0x3b, 0x35, 0x3c, 0x37, 0x2a, 0x31, 0x2e, 0x3c, 0x2f, 0x37};
    // Each stored byte is XORed with 0x7e to give its character; with the closing 0 at index 10
    // the buffer needs eleven places.
    for (int i = 0; i < 10; ++i)
        m_codigoDebug[i] = char(kCodigo[i] ^ 0x7e);
    m_codigoDebug[10] = 0;
    m_bInicializada = true;
    return 0;
}

// Needs m_pFabrica set, and no world still installed, because SetMundo takes a new raw pointer
// that FreePartes later deletes. True when both graphic caches reset; on false the parts already
// made stay for FreePartes to remove.
bool CMision::CreaPartes() {
    // The live array of path tools is sized with each mission and goes with its world.
    InitPathTools(450);
    m_pCola = std::make_unique<CColaOrdenes>();
    m_pCola->Init(IsRed());
    delete g_pTablaTextosMision;
    g_pTablaTextosMision = new CTablaTextos;
    g_pTablaTextosMision->Init();
    SetMundo(new CMundo);
    // The splashes and shot puffs the units start are drawn in the world's own scenarios.
    InstalaEscenasEfectos();
    m_pInterfaz = m_pFabrica->creaInterfaz();
    m_pVisor = m_pFabrica->creaVisor();
    m_pCacheTerminal = std::make_unique<CCacheGraficos>();
    m_pCacheRetratos = std::make_unique<CCacheGraficos>();
    m_pVentanas = m_pFabrica->creaVentanas();
    m_pMarcador = std::make_unique<uint8_t>(1);
    m_pMusica = std::make_unique<CGestorMusica>();
    m_pPasos = std::make_unique<CBancoSonidosPasos>();
    // The one factory function that may be absent; the others are called without a test.
    if (m_pFabrica->creaDepuracion) m_pDepuracion = m_pFabrica->creaDepuracion();
    return m_pCacheTerminal->Reset() == 0 && m_pCacheRetratos->Reset() == 0;
}

bool CMision::LoadMIS(int32_t id, bool sinVideo) {
    (void)sinVideo; // the loading screen that would draw around the video is not part of the program
    return CargaMision(id, nullptr);
}

// Returns true on failure. With partida null everything comes from the mission's documents.
// Otherwise the documents are still read for the static sections, and the stream is consumed in a
// fixed order: mission block, marker byte, world, interface, viewer, music, sequences, inventory,
// optional picture and closing id. Moving one of those reads puts all the later ones out of step.
bool CMision::CargaMision(int32_t id, CFlujoGrabacion* partida) {
    // A mission the catalogue does not know is refused before the running one is touched.
    const CMisionCatalogo* registro = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(id) : nullptr;
    if (!registro || registro->mis.empty()) {
        plat::Traza("Mision: el catalogo no tiene la mision %d", id);
        return true;
    }
    // From here on the previous mission is gone, so a later failure leaves no mission running
    // rather than the old one.
    if (m_bInicializada) {
        FreePartes();
        m_bInicializada = false;
    }
    Reset();
    // Every side test of this mission follows its header's relations.
    SetRelacionBandos(registro->relacion);
    // Must follow Reset, which would otherwise wipe what the block restores, such as the
    // briefings, the tutorial and the name of the text file.
    if (partida && LeeBloquePartida(partida, id) != 0) {
        plat::Traza("Mision: el bloque de la mision %d no se lee", id);
        Reset();
        return true;
    }

    // A network game with the data check counts every byte its mission load reads: machines whose
    // data files differ then differ in that count, and the host refuses the game.
    struct CCuentaDatos {
        // Remembers whether this load switched the count on, so that every way out of the function
        // switches it off again and a count started elsewhere is left alone.
        bool activa = false;
        ~CCuentaDatos() {
            if (activa && g_pGestorFicheros) g_pGestorFicheros->crcActivo = false;
        }
    } cuentaDatos;
    if (const CConfiguracionJuego* c = g_pConfiguracionJuego;
        !partida && IsRed() && g_pGestorFicheros && c && c->m_bUsarComprobacionCrc && c->m_bComprobarVersionDatos) {
        g_pGestorFicheros->crcLectura = 0;
        g_pGestorFicheros->crcActivo = cuentaDatos.activa = true;
    }

    // Noted in the profile before the files are opened, so a mission whose load fails later counts
    // as played too. Restored and network games are not noted.
    if (!partida && !IsRed() && g_pPartidaJugador)
        if (CPerfil* perfil = g_pPartidaJugador->GetPerfil())
            perfil->AddMisionJugada(g_pPartidaJugador->GetMision());

    if (g_pFactoriaGRL) m_pMarcoDramatico = g_pFactoriaGRL->Load(kMarcoDramatico);
    m_pMacros = std::make_unique<CBibliotecaMacros>();
    m_pMacros->Init();
    // The objects that the mission reads correct their stacks against these limits.
    LoadLimitesFusion(g_pParametrosGlobales);
    if (m_pAplicacion) m_pAplicacion->SetCursorDibujado(false);
    InitTrazasHuesos();
    // Set before any section is read: LoadLibreta finds the mission's folder through it, and the
    // end of a saved game is compared with it.
    m_id = id;

    char carpeta[260];
    char fichero[520];
    snprintf(carpeta, sizeof(carpeta), "%s%s\\", "DATA\\MISIONES\\", registro->dir.c_str());
    // An entry "M1" ends up as "M1.MIS" through the rewrite below, while "M1.mis" is kept as it is
    // because the comparison ignores case. The length test keeps the suffix pointer inside names
    // shorter than four characters.
    snprintf(fichero, sizeof(fichero), "%s%s", carpeta, registro->mis.c_str());
    // Catalogue entries may name the file with or without its extension.
    if (registro->mis.size() < 4 || strcasecmp(registro->mis.c_str() + registro->mis.size() - 4, ".MIS") != 0)
        snprintf(fichero, sizeof(fichero), "%s%s.MIS", carpeta, registro->mis.c_str());

    m_ficheroMision = fichero;
    Documentos docs;
    docs.mision = g_pGestorParser ? g_pGestorParser->LoadFichero(fichero, m_pMacros.get()) : nullptr;
    CLecturaEtiquetas lectura(fichero);
    m_pCola = std::make_unique<CColaOrdenes>();
    m_pCola->Init(IsRed());

    bool fallo = false;
    // Traces the first reason alone; later calls just keep the flag set. It does not leave the
    // function, so each following step has to test fallo itself.
    auto Falla = [&](const char* motivo) {
        if (!fallo) plat::Traza("Mision: %s no se carga: %s", fichero, motivo);
        fallo = true;
    };
    const CNodoEtiqueta* raiz = docs.Raiz();
    // A mission file's load reports its steps to the loading screen; a saved game's restore reports the
    // same moments as the steps of its own table, which has the two lists' steps besides.
    static constexpr int32_t kPasoPartida[8] = {0, 1, 2, 3, 4, 6, 8, 9};
    // For a new mission the step passes unchanged. For a saved game it goes through the table: 4
    // stays 4, 5 becomes 6, 6 becomes 8 and 7 becomes 9. Steps outside 0 to 7 are dropped before
    // they can index it.
    auto Progreso = [&](int32_t paso, int32_t porcentaje = 100) {
        if (!m_pAplicacion || paso < 0 || paso > 7) return;
        m_pAplicacion->SetProgresoCarga(partida ? 1 : 0, partida ? kPasoPartida[paso] : paso, porcentaje);
    };
    // The world's scenarios report their cameras' preparation without a step: it is the scenarios' step.
    constexpr int32_t kPasoEscenarios = 3;
    auto PasoInforme = [&](int32_t paso) {
        if (m_pAplicacion) m_pAplicacion->SetPasoInformeCarga(paso);
    };
    if (!raiz) {
        Falla("no se puede leer");
    } else {
        Progreso(0);
        if (!CreaPartes()) Falla("sin memoria para sus partes");

        char nombre[260];
        raiz->GetCadena("BAS", nombre, sizeof(nombre), "");
        if (nombre[0]) {
            std::string base = std::string(carpeta) + nombre;
            // Read with the same macro library as the mission document, after it. A base that is
            // named but cannot be read is a fault; a mission without BAS simply has no fallback
            // sections.
            docs.base = g_pGestorParser->LoadFichero(base.c_str(), m_pMacros.get());
            if (!docs.base || !docs.base->GetRaiz()) Falla("no se puede leer su documento BAS");
        }

        // A saved game brought its briefings in its block.
        if (!partida || !m_pBriefings) {
            m_pBriefings = m_pFabrica->creaBriefings();
            m_pBriefings->Init();
            m_pBriefings->Load(raiz->GetHijo("BRIEFING"));
        }

        // A saved game brought these in its block.
        raiz->GetCadena("TUTORIAL", nombre, sizeof(nombre), "");
        if (nombre[0] && !partida) m_tutorial = nombre;

        if (!fallo && !partida) {
            raiz->GetCadena("MANUAL_LIBRETA", m_manualLibreta, sizeof(m_manualLibreta), "");
            if (const CNodoEtiqueta* ficheros = raiz->GetHijo("FICHEROS"))
                ficheros->GetCadena("STR", m_ficheroTextos, sizeof(m_ficheroTextos), "");
        }
        // Runs for both kinds of load: a save brings back the name of the table, and its texts are
        // read from the mission's folder again. An empty name leaves the table as Init made it.
        if (!fallo && m_ficheroTextos[0]) {
            std::string textos = std::string(carpeta) + m_ficheroTextos;
            if (g_pTablaTextosMision->Load(textos.c_str()) != 0) Falla("no se puede leer su tabla de textos");
        }

        const CNodoEtiqueta* libreta = raiz->GetHijo("LIBRETA");
        // The base document's section stands in as a whole when the mission has none; the two are
        // not merged key by key.
        if (!libreta && docs.RaizBase()) libreta = docs.RaizBase()->GetHijo("LIBRETA");
        if (!fallo && !partida) LoadLibreta(libreta);
        Progreso(1);

        if (!fallo) {
            if (m_pVentanas && m_pVentanas->Init() != 0) Falla("el sistema de ventanas no arranca");
            if (!fallo && m_pVentanas && m_pVentanas->IsInicializado()) {
                const CConfiguracionJuego* config = g_pConfiguracionJuego;
                m_pVentanas->SetRaiz(kRaiz, config ? config->GetAnchoPantalla() : 800,
                                     config ? config->GetAltoPantalla() : 600);
            }
        }
        if (!fallo) {
            // The results are not looked at, so a library that cannot be fetched does not stop the
            // load here.
            m_pCacheTerminal->GetLibreria(kTerminal, 0);
            m_pCacheRetratos->GetLibreria(kRetratos, 0);
        }

        if (!fallo) {
            const CNodoEtiqueta* interfaz = raiz->GetHijo("INTERFAZ");
            if (!interfaz)
                Falla("le falta la seccion INTERFAZ");
            else if (m_pInterfaz->Init(interfaz) != 0)
                Falla("la seccion INTERFAZ no se carga");
        }

        if (!fallo) {
            const CNodoEtiqueta* mundo = raiz->GetHijo("MUNDO");
            const CNodoEtiqueta* mundoBase = docs.RaizBase() ? docs.RaizBase()->GetHijo("MUNDO") : nullptr;
            Progreso(2, 0);
            PasoInforme(kPasoEscenarios);
            // The tests run in order. The animation system starts for both kinds of load and
            // before any world is read. The comma runs PreparaDatosRed just ahead of LoadMundo, so
            // the crowd data is in place when the world reads its units. For a saved game the
            // chain ends at the animation system and the world comes from the stream below.
            if (!mundo)
                Falla("le falta la seccion MUNDO");
            else if (InitSistemaAnimacion() != 0)
                Falla("el sistema de animacion no arranca");
            else if (!partida && (PreparaDatosRed(m_pMacros.get(), m_id),
                                  GetMundo()->LoadMundo(mundo, mundoBase, carpeta) != 0))
                Falla("la seccion MUNDO no se carga");
            for (int32_t paso = kPasoEscenarios; paso <= 5 && !fallo && !partida; paso++)
                Progreso(paso);
        }
        if (!fallo && partida) {
            // Starts at 0 so that a failed read also drops the marker part. CreaPartes always
            // makes that part; a stored 0 means the saved game had none.
            uint8_t marcador = 0;
            if (SerializeU8(0, &marcador, partida) != 0)
                Falla("la partida se corta");
            else if (GetMundo()->SerializeConContexto(
                         raiz->GetHijo("MUNDO"),
                         docs.RaizBase() ? docs.RaizBase()->GetHijo("MUNDO") : nullptr, 0, partida) != 0)
                Falla("el mundo de la partida no se lee");
            else if (m_pInterfaz->Serialize(0, partida) != 0)
                Falla("el interfaz de la partida no se lee");
            if (!marcador) m_pMarcador.reset();
            for (int32_t paso = kPasoEscenarios; paso <= 5 && !fallo; paso++)
                Progreso(paso);
        }
        PasoInforme(-1);
        if (!fallo && !partida) {
            // Has to wait for the world, since LeeCamara turns ESC into a scenario number of the
            // loaded world.
            if (const CNodoEtiqueta* visores = raiz->GetHijo("VISORES"))
                if (LoadVisores(visores) != 0) Falla("a VISORES le falta ESC");
        }
        if (!fallo && !partida) {
            if (const CNodoEtiqueta* vista = raiz->GetHijo("VISOR_POR_DEFECTO"))
                if (LoadVisorPorDefecto(vista) != 0) Falla("a VISOR_POR_DEFECTO le falta ESC");
        }
        if (!fallo) {
            // The viewer is first initialised from the starting camera, and a saved game then
            // reads its own viewer state over it.
            if (m_pVisor && m_pVisor->Init(&m_camaraInicial) != 0) Falla("el visor del mundo no arranca");
            if (!fallo && partida && (!m_pVisor || m_pVisor->Serialize(0, partida) != 0))
                Falla("el visor de la partida no se lee");
        }
        if (!fallo) {
            if (m_pMusica->Load(raiz->GetHijo("MUSICA")) != 0) Falla("la seccion MUSICA no se carga");
            if (!fallo && partida && SerializeMusica(0, partida) != 0)
                Falla("la musica de la partida no se lee");
            m_pSecuencias = m_pFabrica->creaSecuencias();
            m_pSecuencias->Load(partida == nullptr);
            if (!fallo && partida && m_pSecuencias->Serialize(0, partida) != 0)
                Falla("las secuencias de la partida no se leen");
            // Without an inventory screen the empty form is read instead, so the stream still
            // advances past this part and the closing id is found where it should be.
            if (!fallo && partida &&
                (g_pPantallaInventario ? g_pPantallaInventario->Serialize(0, partida)
                                       : SerializeInventarioVacio(0, partida)) != 0)
                Falla("el inventario de la partida no se lee");
            // A save by name carries its preview picture before the closing id; the quick save does not.
            // What follows the parts must be exactly one of the two.
            if (!fallo && partida) {
                // Two bytes per pixel plus the four of the id. The read asks for the longer form:
                // a quick save yields 4 bytes and its id is at offset 0, a save by name fills the
                // buffer and its id is in the last four. Other lengths fail before the id is
                // looked at, which also keeps n - 4 from going negative.
                constexpr int32_t kConMiniatura = kPixelsMiniaturaPartida * 2 + 4;
                std::vector<uint8_t> cola(static_cast<size_t>(kConMiniatura));
                const int32_t n = partida->Read(cola.data(), kConMiniatura);
                if ((n != 4 && n != kConMiniatura) || le::LoadI32(cola.data() + n - 4) != m_id)
                    Falla("la partida no termina con su mision");
            }
            // The read above stops at the longer form's size, so one more byte is tried to catch a
            // stream that goes on after it.
            uint8_t sobra = 0;
            if (!fallo && partida && partida->Read(&sobra, 1) != 0) Falla("la partida tiene datos de mas");
            LoadSonidosMision(raiz);
            if (m_pPasos->Init() != 0) Falla("el banco de sonidos de pasos no arranca");
        }
        // Named even when another fault stopped the load first: it is often what caused that one.
        if (lectura.Resultado("Mision") != 0)
            Falla("una clave tiene una seccion o una lista donde va un valor");
        if (!fallo) Progreso(6);
        // Needs the loaded world, whose sectors set the size of the pools.
        if (!fallo && InitBusquedas() != 0) Falla("las busquedas de caminos no arrancan");
        if (!fallo) {
            Progreso(7);
            if (m_pVisor) m_pVisor->Start();
            EnlazaVistaSonido(true);
            // The flag that decides the rest of the function: set once every step above has
            // passed, and still clear after a fault, which makes the code below release what was
            // built.
            m_bInicializada = true;
            SetVolumenEfectos(g_pConfiguracionJuego ? g_pConfiguracionJuego->GetVolumenCanal("VOL_EFECTOS")
                                                    : 0.8f);
        }
    }
    if (!m_bInicializada) FreePartes();
    // After a failed load FreePartes has already taken the world away, so GetMundo gives null and
    // this is skipped.
    if (CMundo* mundo = GetMundo()) mundo->RecalculaTiposConocidos();
    // The documents go back to the parser before anything else looks at the world.
    if (docs.base) g_pGestorParser->Release(docs.base);
    if (docs.mision) g_pGestorParser->Release(docs.mision);
    // Emptied so that the destructor of docs does not release them a second time.
    docs.base = docs.mision = nullptr;

    if (m_pAplicacion) m_pAplicacion->SetCursorDibujado(true);
    // The macros live only for the load, the crowd units' with them.
    GetRedMundo().datos.macros = nullptr;
    m_pMacros.reset();
    // The last step that can refuse the mission. The flag is already set by now, so this branch
    // frees the parts and clears it by hand.
    if (m_bInicializada && m_pInterfaz->PostCarga() != 0) {
        Falla("el interfaz rechaza la mision cargada");
        FreePartes();
        m_bInicializada = false;
    }
    if (m_bInicializada) {
        m_pSecuencias->PostCarga();
        plat::Traza("Mision: cargada %s%s", fichero, partida ? " desde una partida" : "");
        if (CGestorSonidosFisicos* sonidos = partida && GetMundo() ? GetMundo()->GetGestorSonidos() : nullptr) {
            // The kept loops (a tank's engine) play again from where the game had them.
            sonidos->ReanudaPersistentes();
        }
        PrecargaSonidosArmas();
        MarcaFinCargaMision();
    }
    // Sent to new missions only, so a restored script does not get its starting event again. After
    // a failure there is no world and nothing is sent.
    if (CMundo* mundo = GetMundo(); !partida && mundo && mundo->GetScript())
        mundo->GetScript()->SendEvento(IdTexto("INIT"));
    return !m_bInicializada;
}

// Loads the listed sounds and keeps their codes in m_sonidosMision. The first four characters
// alone make the code, so names that differ later give the same sound. A missing section or an
// empty name is skipped without a fault.
void CMision::LoadSonidosMision(const CNodoEtiqueta* raiz) {
    const CNodoEtiqueta* sonidos = raiz->GetHijo("SONIDOS_ESPECIFICOS_POR_MISION");
    for (int i = 0; sonidos && i < sonidos->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = sonidos->GetItem(i);
        if (!item) continue;
        char sonido[kMaxNombreSonido + 1];
        item->ToCadena(sonido, sizeof(sonido));
        if (!sonido[0]) continue;
        m_sonidosMision.push_back(CodigoNombre(sonido));
        LoadSonido(m_sonidosMision.back());
    }
}

// The section is optional: without it the notebook keeps the values from Reset and the result is
// still 0.
int32_t CMision::LoadLibreta(const CNodoEtiqueta* nodo) {
    if (!nodo) return 0;
    nodo->GetCadena("BMP", m_libreta.mapa, sizeof(m_libreta.mapa), "");
    m_libreta.offsetX = nodo->GetInt("OFFSETXMAPA", 0);
    m_libreta.offsetY = nodo->GetInt("OFFSETYMAPA", 0);
    const CMisionCatalogo* registro = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(m_id) : nullptr;
    // With folder "D" and BMP "MAPA" the library fetched is "DATA\MISIONES\D\MAPA.GRL". The
    // terminal cache must exist by now, so CreaPartes has to come first.
    if (m_libreta.mapa[0] && registro && m_pCacheTerminal) {
        char libreria[600];
        snprintf(libreria, sizeof(libreria), "%s%s\\%s.GRL", "DATA\\MISIONES\\", registro->dir.c_str(),
                 m_libreta.mapa);
        m_pCacheTerminal->GetLibreria(libreria, 0);
    }
    if (const CNodoEtiqueta* p0 = nodo->GetHijo("P0")) p0->GetParEnteros("LIBRETA", m_libreta.p0, 0, 0);
    if (const CNodoEtiqueta* p1 = nodo->GetHijo("P1")) {
        p1->GetParEnteros("LIBRETA", m_libreta.p1, 0, 0);
        m_libreta.mundoX = p1->GetInt("MUNDO_X", 0);
    }
    return 0;
}

int32_t CMision::LoadVisores(const CNodoEtiqueta* nodo) {
    return LeeCamara(nodo, m_camaraInicial, "INCL", 40.0f, "GIRO", 0.0f, true);
}

// With the last argument false, a tilt of 40 is converted like any other instead of taking the
// constant.
int32_t CMision::LoadVisorPorDefecto(const CNodoEtiqueta* nodo) {
    constexpr float kMayor = std::numeric_limits<float>::max();
    return LeeCamara(nodo, m_vistaPorDefecto, "INCLINACION", kMayor, "ANGULO", kMayor, false);
}

// The sector search's node pools, at twice the size of the network they serve: every sector of every
// scenario of the world.
int32_t CMision::InitBusquedas() {
    CMundo* mundo = GetMundo();
    CArrayEscenarios* escenarios = mundo ? mundo->GetEscenarios() : nullptr;
    // Summed and doubled in 64 bits, then held between 64 and 16777216, so the value fits the
    // 32-bit argument. Ten sectors give 20 and are raised to 64; 5000 give 10000; a missing world
    // gives 64.
    int64_t sectores = 0;
    for (uint32_t i = 0; escenarios && i < escenarios->GetNum(); ++i)
        if (const CEscenario* e = escenarios->Get(i)) sectores += e->GetNumSectores();
    return CBuscadorCaminos::Init(int32_t(std::min<int64_t>(std::max<int64_t>(2 * sectores, 64), 1 << 24)));
}

// Takes the viewer through the load's own Init and Start from the starting camera, then sets the
// music going. Without a viewer nothing happens, the music included.
void CMision::ResetCamara() {
    if (!m_pVisor) return;
    m_pVisor->Reset();
    m_pVisor->Init(&m_camaraInicial);
    m_pVisor->Start();
    ActivaMusica();
}

int32_t CMision::AddOrden(CBicho* unidad, const COrdenBicho& orden) {
    // With no queue, before a load or after a release, the order is refused with 1.
    return m_pCola ? m_pCola->AddOrden(unidad, orden) : 1;
}

// Works on a complete mission, a half-built one or none, since each part is tested before it goes.
// It does not touch m_bInicializada: the callers clear it.
void CMision::FreePartes() {
    // One trace line names the parts in the order they went, so a teardown can be checked as a whole.
    std::string orden;
    auto Anota = [&orden](const char* parte) {
        if (!orden.empty()) orden += ' ';
        orden += parte;
    };
    // Undoes the link made at the end of the load while the viewer still exists.
    EnlazaVistaSonido(false);
    if (m_pMusica) {
        if (m_pMusica->IsInicializado()) m_pMusica->Free();
        m_pMusica.reset();
        Anota("musica");
    }
    if (m_pInterfaz) {
        m_pInterfaz.reset();
        Anota("interfaz");
    }
    if (m_pVisor) {
        m_pVisor.reset();
        Anota("visor");
    }
    if (m_pCola) {
        // The queue goes before the world, whose units its orders refer to.
        m_pCola->Free();
        m_pCola.reset();
        Anota("ordenes");
    }
    if (m_pCacheTerminal || m_pCacheRetratos) {
        m_pCacheTerminal.reset();
        m_pCacheRetratos.reset();
        Anota("caches");
    }
    if (g_pTablaTextosMision) {
        delete g_pTablaTextosMision;
        g_pTablaTextosMision = nullptr;
        Anota("textos");
    }
    if (m_pSecuencias) {
        m_pSecuencias.reset();
        Anota("secuencias");
    }
    if (m_pPasos) {
        m_pPasos.reset();
        Anota("pasos");
    }
    if (!m_paginasDebug.empty()) {
        m_paginasDebug.clear();
        Anota("paginas");
    }
    m_pDepuracion.reset();
    FreeTrazasHuesos();
    if (m_pVentanas) {
        m_pVentanas.reset();
        Anota("ventanas");
    }
    if (CMundo* mundo = GetMundo()) {
        // The global is emptied before the delete, so anything the world's destructor runs finds
        // no current world instead of one half destroyed.
        SetMundo(nullptr);
        delete mundo;
        Anota("mundo");
    }
    QuitaEscenasEfectos();
    FreePathTools();
    CBuscadorCaminos::Free();
    // The figures outlive every animator of the world, and go with it.
    FreeSistemaAnimacion();
    if (m_pMarcador) {
        m_pMarcador.reset();
        Anota("marcador");
    }
    if (m_pBriefings) {
        m_pBriefings.reset();
        Anota("briefings");
    }
    m_tutorial.clear();
    if (GetFaseTren()) {
        FreeFaseTren();
        Anota("tren");
    }
    // The frame came from the library factory and goes back to it rather than being deleted. The
    // pointer is emptied either way, so a second call does not release it twice.
    if (m_pMarcoDramatico) {
        if (g_pFactoriaGRL) g_pFactoriaGRL->Release(m_pMarcoDramatico);
        m_pMarcoDramatico = nullptr;
        Anota("marco");
    }
    // Uses the tick count of the mission just ended, which stays valid because Reset runs later.
    // Nothing is traced when there was nothing to free.
    if (!orden.empty()) plat::Traza("Mision: liberada tras %d ticks: %s", m_ticks, orden.c_str());
}

// Can be called repeatedly, and the destructor relies on it. The parts go only if the flag is set,
// which is why a failed load has to clean up after itself. The id and the counters keep their last
// values until the next Reset.
void CMision::Free() {
    if (m_bInicializada) {
        FreePartes();
        m_bInicializada = false;
    }
    m_paginasDebug.clear();
}
