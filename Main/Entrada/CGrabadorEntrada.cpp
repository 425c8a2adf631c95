// The input recorder: run-length coded key states, button changes, event lines, the trace and the
// checkpoint of quick saves.
#include "Main/Entrada/CGrabadorEntrada.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "Main/Entrada/LineasGrabacion.h"
#include "Plataforma/Cursor.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Ficheros/CFichero.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Sistema.h"

// Writes a game's input as text lines that can be replayed, and saves and resumes it with
// checkpoints. WriteFrame gathers equal key states into runs, and Flush writes the open run before
// a button, event or movement line, so that the order of lines is the order of play. Start opens
// the files and Stop closes them; without an open recording the write calls do nothing. Save
// copies the recording and writes a header, and Continue reads that header in the same order to
// restore the recording and go on.
CGrabadorEntrada* g_pGrabadorEntrada = nullptr;

namespace {

// The table serves both directions of the lookup. Names must be exactly four characters and
// unique, because GetCodigoEvento compares four and takes the first match.
struct NombreEvento {
    int32_t codigo;
    const char* nombre;
};
// Pad buttons are written too: the pad steers through mapped actions, so a replay without them
// would leave the recorded game.
constexpr NombreEvento kNombres[] = {
    {EV_TECLA_ABAJO, "KYDN"},   {EV_TECLA_ARRIBA, "KYUP"},  {EV_CARACTER, "CHAR"},
    {EV_RATON_MOVER, "MMOV"},   {EV_BOTON1_ABAJO, "BOT1"},  {EV_BOTON3_ABAJO, "BOT3"},
    {EV_BOTON2_ABAJO, "BOT2"},  {EV_BOTON1_ARRIBA, "B1RE"}, {EV_BOTON2_ARRIBA, "B2RE"},
    {EV_BOTON3_ARRIBA, "B3RE"}, {EV_BOTON1_DOBLE, "B1DC"},  {EV_BOTON3_DOBLE, "B3DC"},
    {EV_BOTON2_DOBLE, "B2DC"},  {EV_RUEDA, "MWHE"},         {EV_ACCION, "JVKE"},
    {EV_JOY_ABAJO, "JYDN"},     {EV_JOY_ARRIBA, "JYUP"},
};

// "OUTPUT\" + name under the install folder.
std::string RutaSalida(const char* nombre) {
    // A null name gives the folder itself; without a file manager the path stays relative.
    const std::string relativo = std::string("OUTPUT\\") + (nombre ? nombre : "");
    if (!g_pGestorFicheros) return relativo;
    char ruta[600];
    g_pGestorFicheros->GetRutaCompleta(relativo.c_str(), ruta, int(sizeof(ruta)));
    return ruta;
}

// Whether a checkpoint header's recording lies under the install folder: the recorder copies over and
// appends to the file a header names, and a damaged or foreign header must not reach any other.
bool IsGrabacionInstalada(const char* ruta) {
    // Any path containing two dots in a row is refused, since it could climb out of the folder
    // after a matching prefix. Without a file manager there is no base to compare with, so the
    // answer is false.
    if (!g_pGestorFicheros || !ruta || !ruta[0] || std::strstr(ruta, "..")) return false;
    char base[600];
    g_pGestorFicheros->GetRutaCompleta("", base, int(sizeof(base)));
    size_t n = std::strlen(base);
    // A base without its closing separator would also admit a sibling folder that starts alike.
    while (n > 0 && (base[n - 1] == '/' || base[n - 1] == '\\')) --n;
    // With the base "C:/juego", n is 8: "C:/juego/a.rol" passes, "C:/juego2/a.rol" fails on the
    // character at index 8, and "C:/juego/" fails because nothing follows the separator. Letter
    // case is ignored.
    if (n == 0 || std::strlen(ruta) <= n + 1 || strncasecmp(ruta, base, n) != 0) return false;
    return ruta[n] == '/' || ruta[n] == '\\';
}

// In this code mode 0 reads a header, 1 starts a new file and 2 goes on writing one that exists.
// Null means it could not be opened.
CFicheroDisco* AbreDisco(const std::string& ruta, int modo) {
    return g_pGestorFicheros ? g_pGestorFicheros->OpenDisco(ruta.c_str(), modo) : nullptr;
}

// Accepts null and nulls the caller's pointer, so closing twice does no harm.
void Cierra(CFicheroDisco*& f) {
    if (f && g_pGestorFicheros)
        g_pGestorFicheros->Close(f);
    else
        delete f;
    f = nullptr;
}

// Copies one disk file over another, replacing it; a failure is only traced.
void Copia(const std::string& origen, const std::string& destino) {
    if (!CopiaFichero(origen.c_str(), destino.c_str(), false))
        plat::Traza("Grabador: no se pudo copiar '%s' a '%s'", origen.c_str(), destino.c_str());
}

} // namespace

const char* CGrabadorEntrada::GetNombreEvento(int32_t codigo) {
    for (const NombreEvento& n : kNombres)
        if (n.codigo == codigo) return n.nombre;
    return nullptr;
}

int32_t CGrabadorEntrada::GetCodigoEvento(const char* nombre) {
    // Only the first four characters count, so a whole line such as "KYDN 27 0 0" also finds its
    // code. nombre must not be null.
    for (const NombreEvento& n : kNombres)
        if (std::strncmp(n.nombre, nombre, 4) == 0) return n.codigo;
    return 0;
}

CGrabadorEntrada::~CGrabadorEntrada() {
    // Stop writes the last run while the file is still open. It returns at once when no recording
    // is open, so the files are closed separately afterwards.
    Stop();
    CierraFicheros();
}

void CGrabadorEntrada::Init() {
    m_frames = m_run = 0;
    m_bPendiente = false;
    m_teclas = m_teclasRun = m_botones = 0;
    m_bMarca = false;
    m_contexto.Init();
    m_copia.Init();
    m_bAbierto = false;
}

// Without a file the line is dropped, which lets recording go on when the file could not be
// created.
void CGrabadorEntrada::Linea(const char* formato, ...) {
    if (!m_pFichero) return;
    char linea[160];
    va_list args;
    va_start(args, formato);
    int n = std::vsnprintf(linea, sizeof(linea), formato, args);
    va_end(args);
    // vsnprintf returns the full length even when it had to cut. A line of 200 characters is
    // therefore written as the 159 that fit before the terminator.
    if (n > 0) m_pFichero->Write(linea, uint32_t(n < int(sizeof(linea)) ? n : int(sizeof(linea)) - 1));
}

void CGrabadorEntrada::CierraFicheros() {
    Cierra(m_pFichero);
    Cierra(m_pTraza);
}

void CGrabadorEntrada::AbreTraza(int modo) {
    Cierra(m_pTraza);
    if (m_bTraza) m_pTraza = AbreDisco(RutaSalida(kTraza), modo);
}

// Ends any recording in progress first, so its last run reaches its own file before the counters
// are reset. The result is 0 even when the file cannot be created.
int CGrabadorEntrada::Start(int32_t mision, const char* fichero, uint8_t opcionA, uint8_t opcionB,
                            bool traza) {
    Stop();
    m_bTraza = traza;
    m_frames = m_run = 0;
    m_teclas = m_teclasRun = m_botones = 0;
    m_bMarca = false;
    m_bPendiente = true;
    std::snprintf(m_nombre, sizeof(m_nombre), "%s", fichero ? fichero : "");
    // Removes a read-only attribute from an earlier recording of that name, which would block
    // replacing it.
    if (g_pGestorFicheros) plat::SetAtributosFichero(m_nombre, plat::FILE_ATTRIBUTE_NORMAL);
    m_pFichero = AbreDisco(m_nombre, 1);
    AbreTraza(1);
    if (m_pFichero) {
        m_contexto.Capture(mision, opcionA, opcionB);
        m_contexto.Write(*m_pFichero);
        // GetOpcionA and GetOpcionB answer from m_copia, so it must follow the context just
        // written.
        m_copia = m_contexto;
    } else {
        // The recorder stays open without a file, as a player would expect it: every write is skipped.
        plat::Traza("Grabador: no se pudo crear '%s'", m_nombre);
    }
    m_bAbierto = true;
    return 0;
}

void CGrabadorEntrada::CierraRunFinal() {
    if (m_run > 1) Linea("WAIT %u %u \r\n", m_run, m_teclasRun);
    // Zeroing the run keeps the same frames from being written again when recording goes on after
    // Save.
    m_run = 0;
}

void CGrabadorEntrada::Stop() {
    if (!m_bAbierto) return;
    CierraRunFinal();
    CierraFicheros();
    m_bAbierto = false;
}

// After four frames with mask 5, a key event first gets "WAIT 4 5"; after a single frame it gets
// "STKB 5". m_bPendiente is then false, so a second event in the same frame adds no state line.
void CGrabadorEntrada::Flush() {
    if (m_run >= 2) {
        Linea("WAIT %u %u\r\n", m_run, m_teclas);
        m_run = 0;
    } else if (m_bPendiente) {
        Linea("STKB %u\r\n", m_teclas);
        m_run = 0;
    }
    m_bPendiente = false;
}

void CGrabadorEntrada::WriteFrame(uint32_t teclas, uint32_t botones) {
    if (!m_bAbierto) return;
    const uint32_t n = ++m_frames;
    if (m_bTraza && m_pTraza) {
        char linea[64];
        int k = std::snprintf(linea, sizeof(linea), "------------------------ %u\r\n", n);
        m_pTraza->Write(linea, uint32_t(k));
    }
    // Written at frames 10, 20 and so on without closing the run, so it can stand ahead of the
    // WAIT line that covers its own frame.
    if (n % 10 == 0) Linea("#### %u\r\n", n);
    if (m_bMarca) {
        Flush();
        m_bMarca = false;
        Linea("MAUS MARCA_PARA_EL_USUARIO---------------\r\n");
    }
    // The run is closed before the button line, so earlier frames keep the old buttons.
    if (botones != m_botones) {
        Flush();
        m_botones = botones;
        Linea("SMOB %u\r\n", botones);
    }
    m_teclas = teclas;
    m_bPendiente = true;
    // An unchanged mask only lengthens the run; nothing is written until the mask changes or
    // something forces a Flush.
    if (teclas == m_teclasRun) {
        ++m_run;
        return;
    }
    // For masks 0, 0, 5 the third frame writes "WAIT 2 0" and opens a run of one with mask 5. A
    // run of 0 means that Flush already wrote those frames, so nothing is repeated.
    if (m_run > 1)
        Linea("WAIT %u %u \r\n", m_run, m_teclasRun);
    else if (m_run == 1)
        Linea("STKB %u \r\n", m_teclasRun);
    m_run = 1;
    m_teclasRun = teclas;
}

void CGrabadorEntrada::WriteEvento(const CEventoEntrada& e) {
    if (!m_bAbierto) return;
    // The run is closed even for a code without a name, which then writes no line of its own.
    Flush();
    const char* nombre = GetNombreEvento(e.codigo);
    if (!nombre) return;
    // Mouse events carry y in this field, others the repetition, so the type decides which one is
    // written.
    const int32_t segundo = e.IsRaton() ? e.repeticionY : e.GetRepeticion();
    // The wheel's rotation follows the three fields every event line has, so replays zoom both ways.
    if (e.codigo == EV_RUEDA)
        Linea("%s %d %d %d %d\r\n", nombre, e.teclaX, segundo, e.modificadores, e.rueda);
    else
        Linea("%s %d %d %d\r\n", nombre, e.teclaX, segundo, e.modificadores);
}

void CGrabadorEntrada::WriteCapturaPerdida() {
    if (!m_bAbierto) return;
    Flush();
    Linea("CHAN\r\n");
}

void CGrabadorEntrada::WriteRatonFuera() {
    if (!m_bAbierto) return;
    Flush();
    Linea("MOUT\r\n");
}

void CGrabadorEntrada::WriteMovimiento(int32_t dx, int32_t dy, int32_t dz) {
    if (!m_bAbierto) return;
    Flush();
    Linea("GEMO %d %d %d\r\n", dx, dy, dz);
}

void CGrabadorEntrada::AddTexto(const char* texto) {
    // Goes only to the trace, not to the recording, and adds no line ending.
    if (m_bTraza && m_pTraza && texto) m_pTraza->Write(texto, uint32_t(std::strlen(texto)));
}

// Closes the recording before copying, so the copy holds all that was written, then reopens it to
// go on. The trace is treated the same way.
void CGrabadorEntrada::Save(const char* copia, const char* cabecera, uint8_t opcionB, uint8_t opcionA) {
    if (m_bAbierto) {
        CierraRunFinal();
        Cierra(m_pFichero);
    }
    Copia(m_nombre, RutaSalida(copia));
    m_pFichero = AbreDisco(m_nombre, 2);
    if (m_bTraza) {
        Cierra(m_pTraza);
        Copia(RutaSalida(kTraza), RutaSalida(kTrazaCheckpoint));
        AbreTraza(2);
    }
    CFicheroDisco* f = AbreDisco(RutaSalida(cabecera), 1);
    if (!f) {
        plat::Traza("Grabador: no se pudo crear la cabecera '%s'", cabecera ? cabecera : "");
        return;
    }
    plat::POINT p{0, 0};
    plat::GetCursorPos(&p);
    char linea[300];
    const auto escribe = [&](const char* formato, auto... v) {
        std::snprintf(linea, sizeof(linea), formato, v...);
        f->WriteLinea(linea);
    };
    // The header order is name, cursor, frame count, trace flag and context. Continue reads by
    // position, so both must change together.
    escribe("%s", m_nombre);
    escribe("%d %d", p.x, p.y);
    escribe("%u", m_frames);
    escribe("%d", m_bTraza ? 1 : 0);
    CContextoGrabacion c;
    c.Capture(m_contexto.mision, opcionA, opcionB);
    c.Write(*f);
    Cierra(f);
}

// Resumes from a checkpoint: reads the header, puts the saved copy back and opens it for more
// lines. It returns 1 only when the header names a file outside the install folder; a header that
// cannot be opened leaves the current name and a frame count of 0.
int CGrabadorEntrada::Continue(const char* copia, const char* cabecera) {
    if (m_bAbierto) CierraRunFinal();
    CierraFicheros();
    m_frames = m_run = 0;
    m_bPendiente = false;
    m_teclas = m_teclasRun = m_botones = 0;
    m_bMarca = false;
    if (CFicheroDisco* f = AbreDisco(RutaSalida(cabecera), 0)) {
        char linea[300];
        f->ReadLinea(linea, int(sizeof(linea)));
        // The header names the recording that the checkpoint belongs to.
        if (linea[0] && !IsGrabacionInstalada(linea)) {
            // The check comes before m_nombre changes, because the copy further down overwrites
            // whatever file it names.
            plat::Traza("Grabador: la cabecera '%s' nombra '%s', fuera de la instalacion; no sigue",
                        cabecera ? cabecera : "", linea);
            Cierra(f);
            return 1;
        }
        // An empty first line keeps the current name. The limit of 259 leaves room for the
        // terminator in the 260 characters of m_nombre.
        if (linea[0]) std::snprintf(m_nombre, sizeof(m_nombre), "%.259s", linea);
        f->ReadLinea(linea, int(sizeof(linea)));
        CPalabrasLinea cursor(linea);
        int32_t x = 0, y = 0;
        if (cursor.Entero(0, &x) && cursor.Entero(1, &y)) plat::SetCursorPos(x, y);
        f->ReadLinea(linea, int(sizeof(linea)));
        int32_t frames = 0;
        // A missing or negative count leaves m_frames at 0; a valid one makes the frame numbers go
        // on from the checkpoint.
        if (CPalabrasLinea(linea).Entero(0, &frames) && frames >= 0) m_frames = uint32_t(frames);
        f->ReadLinea(linea, int(sizeof(linea)));
        int32_t traza = 0;
        if (CPalabrasLinea(linea).Entero(0, &traza)) m_bTraza = traza != 0;
        if (m_copia.Read(*f) == 0)
            m_copia.Apply();
        else
            plat::Traza("Grabador: cabecera '%s' dañada", cabecera ? cabecera : "");
        Cierra(f);
    }
    // Puts the recording back to its state at the checkpoint, dropping lines written since. It
    // must precede the opening below, which goes on from the end of the restored file.
    Copia(RutaSalida(copia), m_nombre);
    m_pFichero = AbreDisco(m_nombre, 2);
    if (m_bTraza) {
        // The trace is rewound in the same way, so its frame numbers match those of the recording.
        Copia(RutaSalida(kTrazaCheckpoint), RutaSalida(kTraza));
        AbreTraza(2);
    }
    m_bAbierto = true;
    return 0;
}
