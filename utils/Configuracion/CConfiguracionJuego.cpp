// Reading and writing "OUTPUT\ZELM3.CFG": the options by key, the attract-mode demos and the
// per-mission camera memory, written back in the order the file has always had.
#include "utils/Configuracion/CConfiguracionJuego.h"

#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CEscritorEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

// Keeps the game's options in memory and moves them between typed members and a tagged text file.
// The constructor builds a table tying keys to a type and a member address, and ReadCampo and
// WriteCampo work through it, so much of Load and Save is walking lists of keys. Init sets
// defaults first and loads the file over them. Setters such as SetNivel or SetPosicionMision just
// raise m_bCambiado, and a later Init or Free does the writing. The camera memory is a list
// searched by mission name, and a small separate loader at the end reads the font settings through
// the same parser.
CConfiguracionJuego* g_pConfiguracionJuego = nullptr;
CConfiguracionFuentes* g_pConfiguracionFuentes = nullptr;

namespace {

// The root keys in the order they are written.
const char* const kOrdenRaiz[] = {"ROLLING_EN_VENTANA",
                                  "INFOVUELTAPROGRAMAENROLLING",
                                  "ELIMINA_MATERIALES_REDUNDANTES",
                                  "COMPRESION_ANIMACIONES",
                                  "CACHE",
                                  "EJECUCION_LIMITADA_POR_ESC",
                                  "NO_EJECUTAR_ESC_SOLO_POR_PINTAR",
                                  "VIS_ASSERTS_COMO_LOGS",
                                  "YUVDESCOMPRIMIDO",
                                  "TOOLTIP",
                                  "MENSAJE_MOMENTANEO",
                                  "CIRCULOSSELECCION",
                                  "INVULNERABLEINVISIBLE",
                                  "ACELERACIONHARDWARE",
                                  "SOMBREADO",
                                  "TOOLTIPS_EN_RECUADRO",
                                  "TOOLTIPS_EN_RATON",
                                  "TRAZA_TEXTURAS_HARD",
                                  "USER_ID_ACTIVO",
                                  "TIPOCPU",
                                  "CARGADINAMICA",
                                  "CARGADINAMICA_ESCENARIOS3D",
                                  "BICHOS_FIJA_ESCENARIOS3D_ENMEM",
                                  "GESTION_DINAMICA_VOLSCOMP",
                                  "GENERAR_TODOS_VOLSCOMP_CAMARA",
                                  "CARGADINAMICA_MASKSVOL",
                                  "CAMARAVISOR",
                                  "NOVIOLETAS",
                                  "PERMITEVISTASALEMANES",
                                  "NUM_ROLLING_INICIAL_EN_DEMO",
                                  "MARGENES_UNLOCK",
                                  "ZOOMOUT_ATAJOESCENARIOS",
                                  "TICKS_MEDIAEST_GMT",
                                  "EXPAND_GMT_INI",
                                  "EXPAND_GMT"};

// The root keys in the order they are read.
const char* const kOrdenLecturaRaiz[] = {"YUVDESCOMPRIMIDO",
                                         "TOOLTIP",
                                         "MENSAJE_MOMENTANEO",
                                         "INFOVUELTAPROGRAMAENROLLING",
                                         "TICKS_MEDIAEST_GMT",
                                         "EXPAND_GMT_INI",
                                         "EXPAND_GMT",
                                         "AVISA_LIMITE_MASCARAS_SOBREPASADO",
                                         "CIRCULOSSELECCION",
                                         "INVULNERABLEINVISIBLE",
                                         "CARGADINAMICA",
                                         "CARGADINAMICA_ESCENARIOS3D",
                                         "BICHOS_FIJA_ESCENARIOS3D_ENMEM",
                                         "GESTION_DINAMICA_VOLSCOMP",
                                         "GENERAR_TODOS_VOLSCOMP_CAMARA",
                                         "CARGADINAMICA_MASKSVOL",
                                         "CAMARAVISOR",
                                         "NOVIOLETAS",
                                         "CACHE",
                                         "COMPRESION_ANIMACIONES",
                                         "ELIMINA_MATERIALES_REDUNDANTES",
                                         "PERMITEVISTASALEMANES",
                                         "MARGENES_UNLOCK",
                                         "ZOOMOUT_ATAJOESCENARIOS",
                                         "EJECUCION_LIMITADA_POR_ESC",
                                         "NO_EJECUTAR_ESC_SOLO_POR_PINTAR",
                                         "VIS_ASSERTS_COMO_LOGS",
                                         "ACELERACIONHARDWARE",
                                         "SOMBREADO",
                                         "TOOLTIPS_EN_RECUADRO",
                                         "TOOLTIPS_EN_RATON",
                                         "TRAZA_TEXTURAS_HARD",
                                         "USER_ID_ACTIVO",
                                         "TIPOCPU"};

// Unlike the root keys, the keys of these three nested sections have one order, which Load and
// Save share. A key added here also needs an entry in m_campos, because ReadCampo and WriteCampo
// silently skip a key they cannot find.
const char* const kVolcado[] = {"VOLCADO",        "BICHOS_DESPIERTOS",     "ALIADOS_CONTROLADOS",
                                "RESUMEN_BICHOS", "TODO_EN_CARGA_PARTIDA", "LIMITAR_ITEM_DEBUG",
                                "LIMITAR_A_ITEM"};
const char* const kDebug[] = {"PROBANDO_RED_EN_UN_SOLO_ORDENATA", "USAR_COMPROBACION_CRC",
                              "COMPROBAR_VERSION_DATOS"};
const char* const kSonidos[] = {"MUSICAJUEGO",     "QUALITYSOUND", "SONIDODESACTIVADO", "VOLMUSICAJUEGO",
                                "VOLEFECTOSJUEGO", "VOLGENERAL",   "VOLALLIED"};

// A whole turn spans the full 32-bit range, so stored angles wrap round by themselves: 90 degrees
// is 2^30 and 180 is 2^31.
constexpr double kGradosAAngulo = 11930464.711111112; // 2^32 / 360

// The camera position is written back as whole numbers: a coordinate read from the file is kept
// where that conversion is defined (the largest float below 2^31), and one that is not a number is 0.
constexpr float kMaxCoordenada = 2147483520.0f;
// The comparison of c with itself fails for NaN alone, which has to be caught first because clamp
// would let it through. Infinities and large values end at the limits: 3e9 becomes 2147483520,
// which still converts to int32_t.
float CoordenadaGuardable(float c) {
    return c == c ? std::clamp(c, -kMaxCoordenada, kMaxCoordenada) : 0.0f;
}

// Copies at most capacidad - 1 characters and always ends the text, so a 40-character name in a
// 32-byte field keeps its first 31. A null source counts as empty text. capacidad must be at least
// 1, since 0 would wrap round in the subtraction.
void CopiaCortada(char* destino, size_t capacidad, const char* origen) {
    if (!origen) origen = "";
    size_t n = std::strlen(origen);
    if (n >= capacidad) n = capacidad - 1;
    std::memcpy(destino, origen, n);
    destino[n] = '\0';
}

} // namespace

// Builds the key table before anything can be loaded or saved, then gives the members their
// starting values. The table holds addresses inside this very object, so its entries are
// meaningful for this instance only.
CConfiguracionJuego::CConfiguracionJuego() {
    // The type tag must match the real member, because ReadCampo and WriteCampo cast the untyped
    // address by it: T_BOOL means one uint8_t, T_INT an int32_t, T_FLOAT a float and T_TEXTO32 a
    // 32-byte character array. A wrong tag would read or overwrite neighbouring members. The
    // T_TIPOCPU entry is the exception, as its value is translated and goes straight to
    // m_claseCPU.
    m_campos = {
        {"CACHE", T_BOOL, &m_bCache},
        {"YUVDESCOMPRIMIDO", T_BOOL, &m_bYuvDescomprimido},
        {"TOOLTIP", T_BOOL, &m_bTooltip},
        {"CIRCULOSSELECCION", T_BOOL, &m_bCirculosSeleccion},
        {"INVULNERABLEINVISIBLE", T_BOOL, &m_bInvulnerableInvisible},
        {"CARGADINAMICA", T_BOOL, &m_bCargaDinamica},
        {"CARGADINAMICA_ESCENARIOS3D", T_INT, &m_cargaDinamicaEscenarios3D},
        {"BICHOS_FIJA_ESCENARIOS3D_ENMEM", T_BOOL, &m_bBichosFijaEscenarios3DEnMem},
        {"GESTION_DINAMICA_VOLSCOMP", T_BOOL, &m_bGestionDinamicaVolsComp},
        {"GENERAR_TODOS_VOLSCOMP_CAMARA", T_BOOL, &m_bGenerarTodosVolsCompCamara},
        {"CARGADINAMICA_MASKSVOL", T_BOOL, &m_bCargaDinamicaMasksVol},
        {"CAMARAVISOR", T_BOOL, &m_bCamaraVisor},
        {"NOVIOLETAS", T_BOOL, &m_bNoVioletas},
        {"PERMITEVISTASALEMANES", T_BOOL, &m_bPermiteVistasAlemanes},
        {"MUSICAJUEGO", T_BOOL, &m_bMusicaJuego},
        {"QUALITYSOUND", T_BOOL, &m_bQualitySound},
        {"SONIDODESACTIVADO", T_BOOL, &m_bSonidoDesactivado},
        {"VOLMUSICAJUEGO", T_FLOAT, &m_volMusicaJuego},
        {"VOLEFECTOSJUEGO", T_FLOAT, &m_volEfectosJuego},
        {"VOLGENERAL", T_FLOAT, &m_volGeneral},
        {"VOLALLIED", T_FLOAT, &m_volAllied},
        {"COMPRESION_ANIMACIONES", T_BOOL, &m_bCompresionAnimaciones},
        {"ELIMINA_MATERIALES_REDUNDANTES", T_BOOL, &m_bEliminaMaterialesRedundantes},
        {"ZOOMOUT_ATAJOESCENARIOS", T_INT, &m_zoomOutAtajoEscenarios},
        {"TIPOCPU", T_TIPOCPU, &m_claseCPU},
        {"MARGENES_UNLOCK", T_BOOL, &m_bMargenesUnlock},
        {"AVISA_LIMITE_MASCARAS_SOBREPASADO", T_BOOL, &m_bAvisaLimiteMascaras},
        {"ROLLING_EN_VENTANA", T_BOOL, &m_bRollingEnVentana},
        {"EFECTOS_ATMOSFERICOS", T_BOOL, &m_bEfectosAtmosfericos},
        {"ZOOM_GUAI", T_BOOL, &m_bZoomGuai},
        {"FRAMEADO_ADAPTATIVO", T_BOOL, &m_bFrameadoAdaptativo},
        {"NIVEL", T_INT, &m_nivel},
        {"QUITA_PINTADO_BICHOS_ADAPTATIVO", T_BOOL, &m_bQuitaPintadoBichosAdaptativo},
        {"INFOVUELTAPROGRAMAENROLLING", T_BOOL, &m_bInfoVueltaProgramaEnRolling},
        {"VOLCADO", T_BOOL, &m_bVolcado},
        {"BICHOS_DESPIERTOS", T_BOOL, &m_bBichosDespiertos},
        {"ALIADOS_CONTROLADOS", T_BOOL, &m_bAliadosControlados},
        {"LIMITAR_ITEM_DEBUG", T_BOOL, &m_bLimitarItemDebug},
        {"RESUMEN_BICHOS", T_BOOL, &m_bResumenBichos},
        {"TODO_EN_CARGA_PARTIDA", T_BOOL, &m_bTodoEnCargaPartida},
        {"LIMITAR_A_ITEM", T_TEXTO32, m_szLimitarAItem},
        {"PROBANDO_RED_EN_UN_SOLO_ORDENATA", T_BOOL, &m_bProbandoRedEnUnSoloOrdenata},
        {"USAR_COMPROBACION_CRC", T_BOOL, &m_bUsarComprobacionCrc},
        {"COMPROBAR_VERSION_DATOS", T_BOOL, &m_bComprobarVersionDatos},
        {"MENSAJE_MOMENTANEO", T_BOOL, &m_bMensajeMomentaneo},
        {"EJECUCION_LIMITADA_POR_ESC", T_BOOL, &m_bEjecucionLimitadaPorEsc},
        {"NO_EJECUTAR_ESC_SOLO_POR_PINTAR", T_BOOL, &m_bNoEjecutarEscSoloPorPintar},
        {"NUM_ROLLING_INICIAL_EN_DEMO", T_INT, &m_numRollingInicialEnDemo},
        {"TICKS_MEDIAEST_GMT", T_INT, &m_ticksMediaEstGmt},
        {"EXPAND_GMT", T_TEXTO32, m_szExpandGmt},
        {"EXPAND_GMT_INI", T_BOOL, &m_bExpandGmtIni},
        {"SOMBREADO", T_BOOL, &m_bSombreado},
        {"ACELERACIONHARDWARE", T_BOOL, &m_bAceleracionHardware},
        {"VIS_ASSERTS_COMO_LOGS", T_BOOL, &m_bVisAssertsComoLogs},
        {"USER_ID_ACTIVO", T_INT, &m_userIdActivo},
        {"TOOLTIPS_EN_RECUADRO", T_BOOL, &m_bTooltipsEnRecuadro},
        {"TOOLTIPS_EN_RATON", T_BOOL, &m_bTooltipsEnRaton},
        {"TRAZA_TEXTURAS_HARD", T_BOOL, &m_bTrazaTexturasHard},
    };
    // The network-trace options are set once here, not by SetDefaults.
    m_bVolcado = m_bBichosDespiertos = m_bAliadosControlados = m_bLimitarItemDebug = 0;
    // Since SetDefaults leaves this group alone, a second Init keeps the values in use for the
    // keys the file does not give.
    m_bResumenBichos = m_bTodoEnCargaPartida = 0;
    CopiaCortada(m_szLimitarAItem, sizeof(m_szLimitarAItem), "-");
    m_bProbandoRedEnUnSoloOrdenata = 0;
    m_bUsarComprobacionCrc = 1;
    m_bComprobarVersionDatos = 0;
    SetDefaults();
}

// Must run before Load, since ReadCampo offers the member's current value as the fallback for its
// key. It also empties the demo and mission lists, but leaves the chosen resolution and the list
// of additional names as they are.
void CConfiguracionJuego::SetDefaults() {
    m_bCache = m_bYuvDescomprimido = 1;
    m_bTooltip = 0;
    m_bCirculosSeleccion = m_bInvulnerableInvisible = m_bCargaDinamica = 1;
    m_cargaDinamicaEscenarios3D = 0;
    m_bBichosFijaEscenarios3DEnMem = 1;
    m_bGestionDinamicaVolsComp = 0;
    m_bGenerarTodosVolsCompCamara = 1;
    m_bCargaDinamicaMasksVol = 0;
    m_bCamaraVisor = 1;
    m_bNoVioletas = 0;
    m_bPermiteVistasAlemanes = 1;
    m_bMusicaJuego = m_bQualitySound = 1;
    m_bSonidoDesactivado = 0;
    m_volMusicaJuego = m_volEfectosJuego = m_volGeneral = m_volAllied = 1.0f;
    m_bCompresionAnimaciones = 1;
    m_bEliminaMaterialesRedundantes = 0;
    m_zoomOutAtajoEscenarios = 2;
    // The flag and the four numbers go together: Load raises it only when it finds exactly four
    // items, and Save writes the block only while it is raised.
    m_bEscritorioFormatoLibre = 0;
    std::memset(m_escritorio, 0, sizeof(m_escritorio));
    m_claseCPU = 0;
    m_rolling.clear();
    m_bMargenesUnlock = m_bAvisaLimiteMascaras = 0;
    m_bRollingEnVentana = 1;
    m_bEfectosAtmosfericos = m_bZoomGuai = m_bFrameadoAdaptativo = 1;
    m_nivel = 1;
    m_bQuitaPintadoBichosAdaptativo = 0;
    m_bInfoVueltaProgramaEnRolling = 0;
    m_bMensajeMomentaneo = m_bEjecucionLimitadaPorEsc = m_bNoEjecutarEscSoloPorPintar = 0;
    m_numRollingInicialEnDemo = 0;
    m_ticksMediaEstGmt = 500;
    m_szExpandGmt[0] = '\0';
    m_bExpandGmtIni = 0;
    m_bSombreado = m_bAceleracionHardware = 1;
    m_bVisAssertsComoLogs = 0;
    m_userIdActivo = 0;
    m_bTooltipsEnRecuadro = 0;
    m_bTooltipsEnRaton = m_bTrazaTexturasHard = 1;
    m_misiones.clear();
    // The defaults do not count as a change to be saved. This also forgets pending edits, so a
    // caller that wants them kept has to save before coming here.
    m_bCambiado = false;
}

// Can be called again to reload. It returns 0 whatever happens, so a caller cannot tell from the
// result whether the file was read or had to be written anew.
int CConfiguracionJuego::Init() {
    if (m_bCargado) {
        // Has to come before the lists are emptied and SetDefaults runs, or mission positions
        // noted since the last save would be lost.
        if (m_bCambiado) Save();
        m_rolling.clear();
        m_misiones.clear();
    }
    SetDefaults();
    // A missing file also ends here, because Load returns 1 for it. GuardaDanado then finds
    // nothing to keep, and Save creates the file, so a first run and a damaged file share one
    // path.
    if (Load() != 0) {
        GuardaDanado();
        Save();
        Load();
    }
    m_bCargado = true;
    return 0;
}

// Writes only if Init has completed and something changed since. Lowering m_bCargado makes a
// second call skip the save, while the mission list and the additional names are emptied in either
// case.
void CConfiguracionJuego::Free() {
    if (m_bCargado) {
        if (m_bCambiado) Save();
        m_rolling.clear();
        m_misiones.clear();
        m_bCargado = false;
    }
    m_misiones.clear();
    m_bichosAdicionales.clear();
}

// A file that exists but does not read would be lost under the defaults: keep it beside them.
void CConfiguracionJuego::GuardaDanado() {
    if (!g_pGestorFicheros) return;
    char ruta[MAX_RUTA];
    g_pGestorFicheros->GetRutaCompleta(kFichero, ruta, sizeof(ruta));
    // No file on disk means there is nothing to set aside, as on a first run, so it leaves without
    // a trace message.
    if (plat::GetAtributosFichero(ruta) == plat::INVALID_FILE_ATTRIBUTES) return;
    char copia[MAX_RUTA];
    g_pGestorFicheros->GetRutaCompleta(kFicheroDanado, copia, sizeof(copia));
    // Clears the place for the new copy, so only the latest unreadable file is kept. The result is
    // not looked at, because normally there is no earlier copy to delete.
    plat::BorrarFichero(copia);
    if (plat::RenombrarFichero(ruta, copia) == 0)
        plat::Traza(
            "ZELM3.CFG: el fichero no se puede leer; se guarda como %s y se escriben valores por defecto",
            kFicheroDanado);
    else
        plat::Traza("ZELM3.CFG: el fichero no se puede leer ni apartar; se escriben valores por defecto");
}

// Plain linear search with an exact, case-sensitive comparison. The result points into m_campos,
// and null means the key is not in the table.
const CConfiguracionJuego::Campo* CConfiguracionJuego::FindCampo(const char* clave) const {
    for (const Campo& c : m_campos)
        if (std::strcmp(c.clave, clave) == 0) return &c;
    return nullptr;
}

// Reads one key into the member the table gives for it. The member's present value is passed as
// the fallback, so what SetDefaults put there stays when the section lacks the key. An unknown key
// or a null section changes nothing.
void CConfiguracionJuego::ReadCampo(const CNodoEtiqueta* seccion, const char* clave) {
    const Campo* c = FindCampo(clave);
    if (!c || !seccion) return;
    switch (c->tipo) {
    case T_BOOL: {
        auto* b = static_cast<uint8_t*>(c->dato);
        *b = seccion->GetBoolConAviso(clave, nullptr, *b != 0) ? 1 : 0;
        break;
    }
    case T_INT: {
        auto* i = static_cast<int32_t*>(c->dato);
        *i = seccion->GetIntConAviso(clave, nullptr, *i);
        break;
    }
    case T_FLOAT: {
        auto* f = static_cast<float*>(c->dato);
        *f = seccion->GetFloatConAviso(clave, nullptr, *f);
        break;
    }
    case T_TEXTO32: {
        auto* t = static_cast<char*>(c->dato);
        // The member itself serves as the fallback text, so the result goes to a local buffer
        // first and is copied back afterwards. Reading straight into the member would make source
        // and destination the same memory.
        char valor[32];
        seccion->GetCadena(clave, valor, sizeof(valor), t);
        CopiaCortada(t, 32, valor);
        break;
    }
    case T_TIPOCPU: {
        // Here the warning is asked for instead of ignored: if it is raised, the class already
        // held stays, and the 0 given as fallback is never taken for a real value.
        int32_t aviso = 0;
        int32_t v = seccion->GetIntConAviso(clave, &aviso, 0);
        if (aviso) break;
        // Turns the number in the file into the class used in memory: 0, 1 and 2 stay the same, 3
        // becomes 0 and 4 becomes 3. Numbers outside 0 to 4 leave the class unchanged.
        static const int kClases[5] = {0, 1, 2, 0, 3};
        if (v >= 0 && v <= 4) m_claseCPU = kClases[v];
        break;
    }
    }
}

// Counterpart of ReadCampo over the same table, so a key is written with the type it is read with.
void CConfiguracionJuego::WriteCampo(CEscritorEtiquetas& e, const char* clave) const {
    const Campo* c = FindCampo(clave);
    if (!c) return;
    switch (c->tipo) {
    case T_BOOL:
        e.WriteBool(*static_cast<const uint8_t*>(c->dato), clave);
        break;
    case T_INT:
        e.WriteInt(*static_cast<const int32_t*>(c->dato), clave);
        break;
    case T_FLOAT:
        e.WriteFloat(*static_cast<const float*>(c->dato), clave);
        break;
    case T_TEXTO32:
        e.WriteCadena(static_cast<const char*>(c->dato), clave);
        break;
    case T_TIPOCPU: {
        // Inverse of the table in ReadCampo: class 3 is written as 4 and reads back as 3. A 3 in
        // the file reads as class 0 and is therefore written back as 0. A class outside the table
        // is written as 0.
        static const int kFichero[4] = {0, 1, 2, 4};
        e.WriteInt(m_claseCPU >= 0 && m_claseCPU <= 3 ? kFichero[m_claseCPU] : 0, clave);
        break;
    }
    }
}

// Returns 0 only if the document opened, has a root and the reading result is 0. Sections that are
// absent are skipped and leave their members alone. Values are copied into members before the
// document is released, and each way out after loading releases it.
int CConfiguracionJuego::Load() {
    if (!g_pGestorParser) return 1;
    CFicheroEtiquetas* doc = g_pGestorParser->LoadFichero(kFichero, nullptr);
    if (!doc) return 1;
    CLecturaEtiquetas lectura(kFichero);
    const CNodoEtiqueta* raiz = doc->GetRaiz();
    if (!raiz) {
        g_pGestorParser->Release(doc);
        return 1;
    }
    if (const CNodoEtiqueta* s = raiz->GetHijo("DUVEK")) {
        // These three follow the section's presence, not its keys.
        m_bEfectosAtmosfericos = 1;
        m_bZoomGuai = 1;
        m_bFrameadoAdaptativo = 0;
        ReadCampo(s, "NIVEL");
        ReadCampo(s, "QUITA_PINTADO_BICHOS_ADAPTATIVO");
    }
    if (const CNodoEtiqueta* s = raiz->GetHijo("INFORED")) {
        if (const CNodoEtiqueta* v = s->GetHijo("VOLCADO")) {
            for (const char* clave : kVolcado)
                ReadCampo(v, clave);
            if (const CNodoEtiqueta* l = v->GetHijo("BICHOS_ADICIONALES")) {
                // Emptied only when the block is present, so a file without it leaves the names
                // from an earlier load in place.
                m_bichosAdicionales.clear();
                for (int i = 0; i < l->GetNumItems(); ++i) {
                    const CNodoEtiqueta* item = l->GetItem(i);
                    if (!item) continue;
                    char nombre[32];
                    item->ToNombre32(nombre);
                    // Guarantees an end to the text whatever ToNombre32 left in the last byte,
                    // because the string built next reads up to the terminator.
                    nombre[31] = '\0';
                    m_bichosAdicionales.emplace_back(nombre);
                }
            }
        }
        if (const CNodoEtiqueta* d = s->GetHijo("DEBUG"))
            for (const char* clave : kDebug)
                ReadCampo(d, clave);
        // Runs after DEBUG has been read so that it wins over that section: asking for the dump
        // forces the CRC check on and the single-machine test off. The request passes to
        // m_bTrazaRed and m_bVolcado drops to 0, so the next Save writes VOLCADO as off and the
        // request lasts for one load.
        if (m_bVolcado) {
            m_bTrazaRed = 1;
            m_bUsarComprobacionCrc = 1;
            m_bProbandoRedEnUnSoloOrdenata = 0;
            m_bVolcado = 0;
        }
    }
    if (const CNodoEtiqueta* s = raiz->GetHijo("SONIDOS"))
        for (const char* clave : kSonidos)
            ReadCampo(s, clave);
    // AVISA_LIMITE_MASCARAS_SOBREPASADO is in the reading order but not in the writing one, so its
    // value is taken from the file and not written back by Save.
    for (const char* clave : kOrdenLecturaRaiz)
        ReadCampo(raiz, clave);
    // Read apart from the list because its fallback differs: SetDefaults puts 1, but a file
    // without the key means 0. Going through ReadCampo would keep the 1.
    m_bRollingEnVentana = raiz->GetBoolConAviso("ROLLING_EN_VENTANA", nullptr, false) ? 1 : 0;

    if (const CNodoEtiqueta* l = raiz->GetHijo("ROLLINGDEMO")) {
        m_rolling.clear();
        for (int i = 0; i < l->GetNumItems(); ++i) {
            const CNodoEtiqueta* item = l->GetItem(i);
            CRollingDemo demo;
            // An unreadable item still adds a default entry. Dropping it would shift the later
            // demos, and NUM_ROLLING_INICIAL_EN_DEMO picks one by its position in this list.
            if (item) {
                char fichero[260];
                item->GetCadena("FILE", fichero, sizeof(fichero), "");
                demo.fichero = fichero;
                demo.dibujaCursor = item->GetBool("DRAWCURSOR", false) ? 1 : 0;
                demo.noDibujaTerminal = item->GetBool("NODRAWTERMINAL", false) ? 1 : 0;
            }
            m_rolling.push_back(demo);
        }
    }
    // The number is stored unchecked, even if it exceeds the list just read. GetPrimerRolling does
    // the range check when it is used.
    m_numRollingInicialEnDemo = raiz->GetIntConAviso("NUM_ROLLING_INICIAL_EN_DEMO", nullptr, 0);
    // Any count other than four is ignored as a whole, which leaves the flag and the four zeros
    // from SetDefaults.
    if (const CNodoEtiqueta* l = raiz->GetHijo("ESCRITORIO_FORMATO_LIBRE"); l && l->GetNumItems() == 4) {
        m_bEscritorioFormatoLibre = 1;
        for (int i = 0; i < 4; ++i)
            m_escritorio[i] = l->GetItem(i) ? l->GetItem(i)->ToInt() : 0;
    }
    if (const CNodoEtiqueta* l = raiz->GetHijo("ULTIMAS_POS_POR_MISION")) LoadMisiones(l);
    // The nodes belong to the document, so this must stay after the last use of raiz and its
    // children, LoadMisiones included.
    g_pGestorParser->Release(doc);
    return lectura.Resultado("Configuracion");
}

// Appends one entry for each item that has a name. The line number stands on its own, while the
// camera position is taken only as a complete group.
void CConfiguracionJuego::LoadMisiones(const CNodoEtiqueta* lista) {
    for (int i = 0; i < lista->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        if (!item) continue;
        CPosicionMision m;
        item->GetNombre32("MIS", m.mision, "");
        m.mision[31] = '\0';
        // Entries are looked up by name, so one without a name could never be found again.
        if (!m.mision[0]) continue;
        // All three keys are needed for a position to count. ANGULO and ZOOM are optional and fall
        // back to 0. Without the group the entry keeps just its name and line, the same shape Save
        // writes for a mission with no position.
        if (item->GetHijo("ESC") && item->GetHijo("XYZ") && item->GetHijo("CAMARA")) {
            item->GetNombre32("ESC", m.escenario, "");
            m.escenario[31] = '\0';
            item->GetVector3("XYZ", m.xyz, 0, 0, 0);
            for (float& c : m.xyz)
                c = CoordenadaGuardable(c);
            m.camara = item->GetInt("CAMARA", 0);
            // The binary angle saving truncates back to the same whole degrees: rounded up, not down,
            // or every save and load would take a degree off.
            int64_t grados = item->GetInt("ANGULO", 0) % 360;
            // The remainder keeps the sign of the dividend, so -90 arrives as -90 and becomes 270.
            // The range is then 0 to 359, whose product stays below 2^32 and fits the unsigned
            // angle.
            if (grados < 0) grados += 360;
            // One degree gives 11930464.71, stored as 11930465; saving computes 1.00000002 and
            // truncates it to 1. Stored as 11930464 it would come out as 0.99999994 and be written
            // as 0.
            m.angulo = uint32_t(int64_t(std::ceil(double(grados) * kGradosAAngulo)));
            m.zoom = item->GetFloat("ZOOM", 0.0f);
            m.conPosicion = true;
        }
        m.linea = item->GetInt("LINEA", 0);
        m_misiones.push_back(m);
    }
}

// Builds the whole text in memory before going near the disk. Blocks opened with 0 are closed with
// CloseSeccion and those opened with 1 with CloseLista; the pairs must stay matched and nested for
// the file to read back. Returns 0 when written, and 1 if there is no file manager or the write
// fails.
int CConfiguracionJuego::Save() {
    m_bCambiado = false;
    CEscritorEtiquetas e;
    e.Init();
    e.OpenSeccion();
    e.OpenBloque("DUVEK", 0);
    for (const char* clave : {"EFECTOS_ATMOSFERICOS", "ZOOM_GUAI", "FRAMEADO_ADAPTATIVO", "NIVEL",
                              "QUITA_PINTADO_BICHOS_ADAPTATIVO"})
        WriteCampo(e, clave);
    e.CloseSeccion();
    e.OpenBloque("INFORED", 0);
    e.OpenBloque("VOLCADO", 0);
    for (const char* clave : kVolcado)
        WriteCampo(e, clave);
    // List items carry no key, hence the null name; Load finds them by position. The block is
    // written even when there are no names.
    e.OpenBloque("BICHOS_ADICIONALES", 1);
    for (const std::string& b : m_bichosAdicionales)
        e.WriteCadena(b.c_str(), nullptr);
    e.CloseLista();
    e.CloseSeccion();
    e.OpenBloque("DEBUG", 0);
    for (const char* clave : kDebug)
        WriteCampo(e, clave);
    e.CloseSeccion();
    // Written as an empty section; Load does not look at it.
    e.OpenBloque("DEVERDAD", 0);
    e.CloseSeccion();
    e.CloseSeccion();
    e.OpenBloque("SONIDOS", 0);
    for (const char* clave : kSonidos)
        WriteCampo(e, clave);
    e.CloseSeccion();
    for (const char* clave : kOrdenRaiz) {
        // The only root key that may be left out: with no text, the key does not appear at all.
        if (std::strcmp(clave, "EXPAND_GMT") == 0 && !m_szExpandGmt[0]) continue;
        WriteCampo(e, clave);
    }
    if (m_bEscritorioFormatoLibre) {
        e.OpenBloque("ESCRITORIO_FORMATO_LIBRE", 1);
        for (int32_t v : m_escritorio)
            e.WriteInt(v, nullptr);
        e.CloseLista();
    }
    if (!m_rolling.empty()) {
        e.OpenBloque("ROLLINGDEMO", 1);
        for (const CRollingDemo& d : m_rolling) {
            e.OpenSeccion();
            e.WriteCadena(d.fichero.c_str(), "FILE");
            e.WriteBool(d.noDibujaTerminal, "NODRAWTERMINAL");
            e.WriteBool(d.dibujaCursor, "DRAWCURSOR");
            e.CloseSeccion();
        }
        e.CloseLista();
    }
    // The mission memory is always written, an empty list included.
    e.OpenBloque("ULTIMAS_POS_POR_MISION", 1);
    for (const CPosicionMision& m : m_misiones) {
        e.OpenSeccion();
        e.WriteCadena(m.mision, "MIS");
        e.WriteInt(m.linea, "LINEA");
        // A mission known only through SetUltimaPosMision has no camera data, so only MIS and
        // LINEA go out. Writing zeros here would make Load take them for a real position.
        if (m.conPosicion) {
            e.WriteCadena(m.escenario, "ESC");
            e.OpenBloque("XYZ", 1);
            // Fractions are dropped towards zero, so 12.9 is saved as 12 and -12.9 as -12. The
            // limit is applied again because SetPosicionMision stores coordinates exactly as they
            // come.
            for (float c : m.xyz)
                e.WriteInt(int32_t(CoordenadaGuardable(c)), nullptr);
            e.CloseLista();
            e.WriteInt(m.camara, "CAMARA");
            // Goes from the binary angle to whole degrees: 1073741824 times 360 over 2^32 is 90.
            // The largest angle gives 359.99 and truncates to 359, so 360 never appears.
            e.WriteInt(int32_t(double(m.angulo) * 360.0 / 4294967296.0), "ANGULO");
            e.WriteFloat(m.zoom, "ZOOM");
        }
        e.CloseSeccion();
    }
    e.CloseLista();
    e.CloseSeccion();

    if (!g_pGestorFicheros) return 1;
    // Written aside first, so that a failed write never costs the player the file he had.
    g_pGestorFicheros->SetAtributos(kFichero);
    char carpeta[MAX_RUTA];
    g_pGestorFicheros->GetRutaCompleta("OUTPUT", carpeta, sizeof(carpeta));
    // The file lives inside this folder, which may not exist yet on a first run. A real failure
    // shows up in the write below.
    plat::CrearCarpeta(carpeta);
    const char* texto = e.GetTexto();
    if (g_pGestorFicheros->GuardaSeguro(kFichero, texto, uint32_t(std::strlen(texto))) != 0) {
        plat::Traza("ZELM3.CFG: no se pudo escribir");
        return 1;
    }
    return 0;
}

// Out-of-range indices are clamped, not refused: -1 becomes 0 and 7 becomes 3. Unlike the setters
// that only raise m_bCambiado, it calls Save at once.
void CConfiguracionJuego::SetResolucion(int indice) {
    m_resolucion = indice < 0 ? 0 : (indice > 3 ? 3 : indice);
    Save();
}

// The width and height tables share one index and must be kept in step: 2 gives 1024 by 768 and 3
// gives 1280 by 1024. An index out of range falls back to 640 here and 480 in GetAltoPantalla,
// which again form a pair.
int CConfiguracionJuego::GetAnchoPantalla() const {
    static const int kAnchos[4] = {640, 800, 1024, 1280};
    return m_resolucion >= 0 && m_resolucion <= 3 ? kAnchos[m_resolucion] : 640;
}

int CConfiguracionJuego::GetAltoPantalla() const {
    static const int kAltos[4] = {480, 600, 768, 1024};
    return m_resolucion >= 0 && m_resolucion <= 3 ? kAltos[m_resolucion] : 480;
}

void CConfiguracionJuego::GetResolucion(int32_t tam[2]) const {
    tam[0] = GetAnchoPantalla();
    tam[1] = GetAltoPantalla();
}

// Accepts only 0 and 1 and ignores the rest. The level also sets the three display options,
// overwriting earlier choices: m_bZoomGuai is on only at level 1, while the other two get the same
// values at both levels.
void CConfiguracionJuego::SetNivel(int nivel) {
    if (nivel != 0 && nivel != 1) return;
    m_nivel = nivel;
    m_bEfectosAtmosfericos = 1;
    m_bZoomGuai = nivel == 1 ? 1 : 0;
    m_bFrameadoAdaptativo = 0;
    m_bCambiado = true;
}

// The accepted range is that of the table in WriteCampo. Setting the class already held does not
// raise the flag, which avoids a needless write.
void CConfiguracionJuego::SetClaseCPU(int clase) {
    if (clase < 0 || clase > 3 || clase == m_claseCPU) return;
    m_claseCPU = clase;
    m_bCambiado = true;
}

void CConfiguracionJuego::SetZoomOutAtajo(int valor) {
    if (valor == m_zoomOutAtajoEscenarios) return;
    m_zoomOutAtajoEscenarios = valor;
    m_bCambiado = true;
}

// Names are compared without regard to case. Each setting is scaled by a fixed factor for its
// channel, so a music volume of 0.5 returns 0.2. VOL_BRIEFING ignores the settings, and a null or
// unknown name gets the allied volume times 0.7.
float CConfiguracionJuego::GetVolumenCanal(const char* nombre) const {
    if (nombre) {
        if (strcasecmp(nombre, "VOL_BRIEFING") == 0) return 1.0f;
        if (strcasecmp(nombre, "VOL_GENERAL") == 0) return m_volGeneral;
        if (strcasecmp(nombre, "VOL_EFECTOS") == 0) return m_volEfectosJuego * 0.8f;
        if (strcasecmp(nombre, "VOL_MUSICA") == 0) return m_volMusicaJuego * 0.4f;
    }
    return m_volAllied * 0.7f;
}

void CConfiguracionJuego::GetEscritorio(int32_t valores[4]) const {
    for (int i = 0; i < 4; ++i)
        valores[i] = m_escritorio[i];
}

// Returns -1 when there are no demos, so the result must be checked before it is used as an index.
// A number outside the list falls back to the first demo: 5 with three demos gives 0.
int CConfiguracionJuego::GetPrimerRolling() const {
    if (m_rolling.empty()) return -1;
    if (m_numRollingInicialEnDemo >= 0 && size_t(m_numRollingInicialEnDemo) < m_rolling.size())
        return m_numRollingInicialEnDemo;
    return 0;
}

// Returns the first entry whose name matches, ignoring case, or null. The pointer leads into
// m_misiones, so it should not be held across calls that add missions or empty the list.
CPosicionMision* CConfiguracionJuego::FindMision(const char* mision) {
    if (!mision) return nullptr;
    for (CPosicionMision& m : m_misiones)
        if (strcasecmp(m.mision, mision) == 0) return &m;
    return nullptr;
}

// The cast lets both versions share one search; it holds because that search modifies nothing.
const CPosicionMision* CConfiguracionJuego::FindMision(const char* mision) const {
    return const_cast<CConfiguracionJuego*>(this)->FindMision(mision);
}

// Updates the entry or adds one under this name. Only the line changes, so a camera position
// already remembered for the mission survives.
void CConfiguracionJuego::SetUltimaPosMision(const char* mision, int32_t linea) {
    if (!mision) return;
    CPosicionMision* m = FindMision(mision);
    if (!m) {
        m_misiones.emplace_back();
        m = &m_misiones.back();
        CopiaCortada(m->mision, sizeof(m->mision), mision);
    }
    m->linea = linea;
    m_bCambiado = true;
}

// Gives 0 both for an unknown mission and for a stored line of 0; HasMision tells the two apart.
int32_t CConfiguracionJuego::GetLineaMision(const char* mision) const {
    const CPosicionMision* m = FindMision(mision);
    return m ? m->linea : 0;
}

// Replaces the whole camera view and leaves the line number alone, the reverse of
// SetUltimaPosMision. Values are held at full precision until Save rounds the coordinates and the
// angle, so a view read back after a reload can differ slightly.
void CConfiguracionJuego::SetPosicionMision(const char* mision, const CVistaMision& vista) {
    if (!mision) return;
    CPosicionMision* m = FindMision(mision);
    if (!m) {
        m_misiones.emplace_back();
        m = &m_misiones.back();
        CopiaCortada(m->mision, sizeof(m->mision), mision);
    }
    CopiaCortada(m->escenario, sizeof(m->escenario), vista.escenario);
    for (int i = 0; i < 3; ++i)
        m->xyz[i] = vista.xyz[i];
    m->camara = vista.camara;
    m->angulo = vista.angulo;
    m->zoom = vista.zoom;
    m->conPosicion = true;
    m_bCambiado = true;
}

// True as well for a mission that has only a line number, so it does not promise a camera
// position.
bool CConfiguracionJuego::HasMision(const char* mision) const {
    return FindMision(mision) != nullptr;
}

// Null means there is no remembered position, which makes this the getter that can tell a missing
// view from one full of zeros. The text belongs to the entry and changes when SetPosicionMision
// updates that mission.
const char* CConfiguracionJuego::GetEscenarioMision(const char* mision) const {
    const CPosicionMision* m = FindMision(mision);
    return m && m->conPosicion ? m->escenario : nullptr;
}

// Fills all three values in every case, with zeros when there is no position, so the caller need
// not prepare the array.
void CConfiguracionJuego::GetXYZMision(const char* mision, float xyz[3]) const {
    const CPosicionMision* m = FindMision(mision);
    for (int i = 0; i < 3; ++i)
        xyz[i] = m && m->conPosicion ? m->xyz[i] : 0.0f;
}

int32_t CConfiguracionJuego::GetCamaraMision(const char* mision) const {
    const CPosicionMision* m = FindMision(mision);
    return m && m->conPosicion ? m->camara : 0;
}

// The result is the binary angle, where 2^32 is a full turn, not degrees.
uint32_t CConfiguracionJuego::GetAnguloMision(const char* mision) const {
    const CPosicionMision* m = FindMision(mision);
    return m && m->conPosicion ? m->angulo : 0;
}

float CConfiguracionJuego::GetZoomMision(const char* mision) const {
    const CPosicionMision* m = FindMision(mision);
    return m && m->conPosicion ? m->zoom : 0.0f;
}

// Returns 0 and marks itself loaded even without a parser or a file, because the zeros set at the
// start are a valid configuration.
int CConfiguracionFuentes::Load() {
    m_bCargado = false;
    m_idiomaOriental = 0;
    m_espacioIdeograficoAlto = m_espacioIdeograficoBajo = 0;
    // The file is optional: a missing one is not reported and leaves the defaults.
    if (CFicheroEtiquetas* doc =
            g_pGestorParser ? g_pGestorParser->LoadFichero(kFichero, nullptr) : nullptr) {
        CLecturaEtiquetas lectura(kFichero);
        if (const CNodoEtiqueta* raiz = doc->GetRaiz()) {
            m_idiomaOriental = raiz->GetInt("IDIOMAORIENTAL", 0);
            // Only the low eight bits are kept, so 417 would be stored as 161. The two halves of
            // the character code are separate keys.
            m_espacioIdeograficoAlto = uint8_t(raiz->GetInt("ESPACIOIDEOGRAFICOHIGHT", 0));
            m_espacioIdeograficoBajo = uint8_t(raiz->GetInt("ESPACIOIDEOGRAFICOLOW", 0));
        }
        g_pGestorParser->Release(doc);
        // A file that does not load leaves the defaults, as a missing one does.
        if (lectura.Resultado("Fuentes") != 0) {
            // Values may already have been copied before the result is known, so they are put back
            // to zero together and no half-read mixture remains.
            m_idiomaOriental = 0;
            m_espacioIdeograficoAlto = m_espacioIdeograficoBajo = 0;
        }
    }
    m_bCargado = true;
    return 0;
}
