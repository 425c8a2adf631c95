// The input player. A recording holds, per run of frames, a state line (key state and the frames it
// covers) followed by the lines of the run's last frame (its events, relative mouse motion, pictures and
// sounds); a button change comes before the state line of the frame it starts. The player reads the
// state of a frame one frame ahead, as the dispatcher applies it before the player's step, and hands a
// frame's events over in that same frame, so a replay delivers what the recording saw, frame for frame.
#include "Main/Entrada/CReproductorEntrada.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Dibujo2D/DibujoReferencia.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Entrada/CGrabadorEntrada.h"
#include "Main/Entrada/LineasGrabacion.h"
#include "Main/Principal.h"
#include "Main/Ventana/CRaton.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/CNodosTexto.h"
#include "utils/Ficheros/CFichero.h"
#include "utils/Ficheros/CGestorFicheros.h"

CReproductorEntrada* g_pReproductorEntrada = nullptr;

namespace {

// Installed from outside through the static setters below, so it is shared by every player object.
// While it is null, or when the function returns false, PasoGuion leaves the script where it
// stands.
CReproductorEntrada::FuncionTickMision s_tickMision = nullptr;
CReproductorEntrada::FuncionSonido s_sonido = nullptr;

// Goes through the file manager while it exists and deletes the object directly otherwise, which
// covers a shutdown where the manager has already gone. The pointer is taken by reference and
// nulled, so closing the same member twice does nothing the second time.
template <class F> void CierraFichero(F*& f) {
    if (f && g_pGestorFicheros)
        g_pGestorFicheros->Close(f);
    else
        delete f;
    f = nullptr;
}

// Only the first four characters count, so whatever follows the keyword on the line does not
// affect the match.
bool Clave(const char* linea, const char* clave) {
    return std::strncmp(linea, clave, 4) == 0;
}

} // namespace

void CReproductorEntrada::SetFuncionTickMision(FuncionTickMision funcion) {
    s_tickMision = funcion;
}
void CReproductorEntrada::SetFuncionSonido(FuncionSonido funcion) {
    s_sonido = funcion;
}

// Derives the name of the script that accompanies a recording. "C:\X\DEMO.ROL" first becomes
// "C:\X\DEMO.CSA" and then "OUTPUT\DEMO.CSA", so the script is looked for in OUTPUT even if the
// recording lies elsewhere. A name without a backslash gets no folder, one without the .ROL ending
// keeps its ending, and null gives an empty name.
std::string CReproductorEntrada::GetNombreGuion(const char* resuelto) {
    std::string nombre = resuelto ? resuelto : "";
    if (nombre.size() > 4 && strcasecmp(nombre.c_str() + nombre.size() - 4, ".ROL") == 0)
        nombre.replace(nombre.size() - 4, 4, ".CSA");
    const size_t barra = nombre.rfind('\\');
    if (barra != std::string::npos) nombre = "OUTPUT\\" + nombre.substr(barra + 1);
    return nombre;
}

CReproductorEntrada::CReproductorEntrada() {
    Init();
}

CReproductorEntrada::~CReproductorEntrada() {
    Close();
    Libera();
}

void CReproductorEntrada::Init() {
    m_bAbierto = false;
    m_frame = 0;
    m_contexto.Init();
    m_restaurar.Init();
}

// Can be called in any state and more than once: Start runs it before opening anything and again
// on its failure paths. It leaves m_bAbierto and m_bFin alone, so the caller has to set those.
void CReproductorEntrada::Libera() {
    CierraFichero(m_pFichero);
    CierraFichero(m_pTraza);
    // Puts back the settings that Start captured, but only if the recording's own were applied.
    // The flag is cleared afterwards so that a second call does not overwrite later changes.
    if (m_bContextoAplicado) m_restaurar.Apply();
    m_bContextoAplicado = false;
    m_prefijo.clear();
    // The overlay holds a picture obtained from this library, so both have to be dropped together.
    m_pLibreria.reset();
    m_overlay = {};
    m_guion.clear();
    m_siguienteItem = 0;
    m_bHayGuardada = false;
}

// Returns 0 when playback is ready and 1 on failure. After a failure m_bFin is true and m_bAbierto
// false, so Update only counts frames.
int CReproductorEntrada::Start(const char* fichero, const char* prefijoCaptura, bool traza, bool absoluto) {
    if (m_bAbierto) Close();
    Libera();
    m_frame = 0;
    m_restantes = 0;
    m_teclas = m_botones = 0;
    m_framesDesdeFin = 0;
    m_numLinea = 0;
    m_bTraza = traza;
    m_bFin = true;
    m_contexto.Init();
    m_restaurar.Init();
    if (!fichero || !g_pGestorFicheros) return 1;

    std::string resuelto = absoluto ? std::string(fichero) : "OUTPUT\\" + std::string(fichero);
    // Longer paths are cut to 259 characters before opening, and the script name is derived from
    // the cut path too.
    if (resuelto.size() > 259) resuelto.resize(259);
    m_pFichero = absoluto ? g_pGestorFicheros->OpenDisco(resuelto.c_str(), 0)
                          : g_pGestorFicheros->Open(resuelto.c_str(), 0);
    LoadGuion(resuelto);
    if (!m_pFichero) {
        plat::Traza("Reproductor: no se pudo abrir '%s'", resuelto.c_str());
        Libera();
        return 1;
    }
    m_bFin = false;
    // Must come before the recording's context is applied, since this copy is what Libera
    // restores.
    m_restaurar.Capture(-1, 0, 0);
    if (m_contexto.Read(*m_pFichero) != 0) {
        plat::Traza("Reproductor: '%s' no empieza con un contexto valido", resuelto.c_str());
        Libera();
        m_bFin = true;
        return 1;
    }
    if (prefijoCaptura) m_prefijo = prefijoCaptura;
    m_contexto.Apply();
    // From here on a failure, such as the missing picture library below, also restores the
    // captured context through Libera.
    m_bContextoAplicado = true;
    if (m_bTraza) {
        char ruta[600];
        g_pGestorFicheros->GetRutaCompleta((std::string("OUTPUT\\") + kTraza).c_str(), ruta,
                                           int(sizeof(ruta)));
        m_pTraza = g_pGestorFicheros->OpenDisco(ruta, 1);
    }
    // The picture library of overlays, from its own folder.
    auto libreria = std::make_unique<CLibreriaGrafica>();
    if (libreria->Load(kLibreria) != 0) {
        plat::Traza("Reproductor: sin libreria %s", kLibreria);
        Libera();
        m_bFin = true;
        return 1;
    }
    m_pLibreria = std::move(libreria);
    m_bAbierto = true;
    // The state of the first frame, which the dispatcher applies before the first step.
    LeeEstado();
    return 0;
}

void CReproductorEntrada::Close() {
    if (!m_bAbierto) return;
    Libera();
    m_bAbierto = false;
}

void CReproductorEntrada::SetCaptura(bool activa) {
    // Without a capture prefix the request to start is turned into a stop, because there would be
    // no name for the pictures.
    StartGrabacionFotogramas(activa && !m_prefijo.empty(), m_prefijo.c_str());
}

void CReproductorEntrada::AddTexto(const char* texto) {
    // Update writes the frame's separator first, so text added after it lands under that frame's
    // number. Nothing more is written once the recording has ended.
    if (m_bTraza && m_pTraza && !m_bFin && texto) m_pTraza->Write(texto, uint32_t(std::strlen(texto)));
}

void CReproductorEntrada::LoadGuion(const std::string& resuelto) {
    m_guion.clear();
    m_siguienteItem = 0;
    if (!g_pGestorParser) return;
    const std::string nombre = GetNombreGuion(resuelto.c_str());
    CFicheroEtiquetas* doc = g_pGestorParser->LoadFichero(nombre.c_str(), nullptr);
    if (!doc) return;
    CLecturaEtiquetas lectura(nombre.c_str());
    // The root's children in order: the items of a list, or the entries of a section.
    std::vector<const CNodoEtiqueta*> hijos;
    if (const CNodoEtiqueta* raiz = doc->GetRaiz()) {
        for (int i = 0; i < raiz->GetNumItems(); i++)
            hijos.push_back(raiz->GetItem(i));
        if (const auto* seccion = dynamic_cast<const CNodoSeccionTexto*>(raiz))
            for (int i = 0; i < seccion->GetNumHijos(); i++)
                hijos.push_back(seccion->GetHijoIndice(i));
    }
    for (const CNodoEtiqueta* nodo : hijos) {
        if (!nodo) break;
        CItemGuion item;
        int32_t falta = 0;
        // The tick is the one required field: the flag tells a missing value from a real 0. The
        // other fields fall back to 0 or an empty text.
        item.vueltaProg = nodo->GetIntConAviso("VUELTAPROG", &falta, 0);
        if (falta) {
            // The first item without its tick ends the script: it stays, empty, as the last.
            m_guion.push_back(CItemGuion{});
            break;
        }
        item.tiempo = nodo->GetInt("TIEMPO", 0);
        item.x = nodo->GetInt("X", 0);
        item.y = nodo->GetInt("Y", 0);
        char texto[256];
        nodo->GetCadena("NOMBRE", texto, int(sizeof(texto)), "");
        item.nombre = texto;
        nodo->GetCadena("TIPO", texto, int(sizeof(texto)), "");
        static const char* const kTipos[] = {"BITMAP", "WAVE", "ACT_TECLAS", "DEACT_TECLAS"};
        // The position in kTipos is the type number, so the order of the names has to match the
        // GUION_ constants. An unknown name leaves the item's default type.
        for (int t = 0; t < 4; t++)
            if (strcasecmp(texto, kTipos[t]) == 0) item.tipo = t;
        m_guion.push_back(std::move(item));
    }
    // The items hold their own copies of the texts, so the document can be released here. The
    // pointers in `hijos` must not be used after this.
    g_pGestorParser->Release(doc);
    // A script that does not load plays nothing, as a missing one.
    if (lectura.Resultado("Reproductor") != 0) m_guion.clear();
}

// Plays at most one item per frame, in file order. With two items set for tick 100, the second
// starts on the following frame. An item whose tick has not come holds back those behind it, even
// if theirs has passed.
void CReproductorEntrada::PasoGuion() {
    uint32_t tick = 0;
    if (m_siguienteItem >= m_guion.size() || !s_tickMision || !s_tickMision(&tick)) return;
    const CItemGuion& item = m_guion[m_siguienteItem];
    if (tick < uint32_t(item.vueltaProg)) return;
    ++m_siguienteItem;
    if (item.tipo == GUION_BITMAP)
        ShowOverlay(item.nombre.c_str(), item.x, item.y, item.tiempo);
    else if (item.tipo == GUION_WAVE)
        PlaySonido(item.nombre.c_str());
}

// Replaces the picture being shown, if there is one. A name the library lacks still occupies the
// overlay with a null picture: Draw counts its frames down and paints nothing.
void CReproductorEntrada::ShowOverlay(const char* nombre, int32_t x, int32_t y, int32_t frames) {
    CImagen* imagen = m_pLibreria ? m_pLibreria->GetImagen(nombre) : nullptr;
    if (!imagen) plat::Traza("Reproductor: '%s' no esta en %s", nombre, kLibreria);
    m_overlay.activo = true;
    m_overlay.imagen = imagen;
    m_overlay.x = x;
    m_overlay.y = y;
    m_overlay.frames = frames;
}

void CReproductorEntrada::PlaySonido(const char* nombre) {
    const float volumen = g_pConfiguracionJuego ? g_pConfiguracionJuego->m_volMusicaJuego : 1.0f;
    // The music volume is scaled by 0.4, so a setting of 0.5 plays at 0.2. Without a configuration
    // the volume is 0.4.
    if (s_sonido) s_sonido(nombre, 0.4f * volumen);
}

void CReproductorEntrada::Draw(CSuperficieDibujo* superficie) {
    if (!m_overlay.activo) return;
    if (superficie && m_overlay.imagen)
        DrawImagenTransparente(*superficie, m_overlay.x, m_overlay.y, m_overlay.imagen, nullptr, 1.0f);
    // A picture shown for t frames is drawn max(t, 1) times.
    if (--m_overlay.frames <= 0) m_overlay = {};
}

// Hands back the line set aside by Ejecuta before reading a new one, without counting it again in
// m_numLinea. `linea` must have room for kLargoLinea characters. An empty line counts as the end
// of the recording, like the end of the file.
bool CReproductorEntrada::LeeLinea(char* linea) {
    if (m_bHayGuardada) {
        std::memcpy(linea, m_guardada, kLargoLinea);
        m_bHayGuardada = false;
        return linea[0] != 0;
    }
    linea[0] = 0;
    if (!m_pFichero) return false;
    m_pFichero->ReadLinea(linea, kLargoLinea);
    ++m_numLinea;
    return linea[0] != 0;
}

void CReproductorEntrada::Danada(const char* linea) {
    plat::Traza("Reproductor: linea %u de la grabacion danada: '%.64s'; la reproduccion termina", m_numLinea,
                linea);
    m_bFin = true;
}

// One step per frame. The frame number keeps growing after the end, while m_framesDesdeFin counts
// the frames since then.
void CReproductorEntrada::Update() {
    ++m_frame;
    if (m_bTraza && m_pTraza && !m_bFin) {
        char linea[64];
        int n = std::snprintf(linea, sizeof(linea), "------------------------ %u\r\n", m_frame);
        m_pTraza->Write(linea, uint32_t(n));
    }
    if (m_bFin) {
        ++m_framesDesdeFin;
        return;
    }
    PasoGuion();
    // "WAIT 3 0" sets m_restantes to 2 when it is read. The next two steps lower it to 0 and
    // return, and the third reads the run's closing lines and then the state of the frame after
    // it.
    if (m_restantes > 0) {
        --m_restantes;
        return;
    }
    LeeCola();
    // The closing lines may have ended the playback, through a damaged line or the end of the
    // file.
    if (!m_bFin) LeeEstado();
}

// Runs the events, motion and overlays of the current frame until a line that belongs to the next
// one turns up. Ejecuta sets that line aside for LeeEstado.
void CReproductorEntrada::LeeCola() {
    char linea[kLargoLinea];
    while (!m_bFin) {
        if (!LeeLinea(linea)) {
            m_bFin = true;
            return;
        }
        if (!Ejecuta(linea, FASE_COLA)) return;
    }
}

// Reads up to and including the next state line. Button changes ahead of it are applied on the
// way, so keys and buttons change for the same frame.
void CReproductorEntrada::LeeEstado() {
    char linea[kLargoLinea];
    while (!m_bFin) {
        if (!LeeLinea(linea)) {
            m_bFin = true;
            return;
        }
        if (!Ejecuta(linea, FASE_ESTADO)) return;
    }
}

// Runs one line and returns whether the caller should go on reading. False means that the line was
// set aside, completed the state, was damaged or was not recognised; only a damaged one sets
// m_bFin.
bool CReproductorEntrada::Ejecuta(const char* linea, Fase fase) {
    const CPalabrasLinea p(linea);
    const auto guarda = [&] {
        // Copies the whole buffer, not just the text, so `linea` has to point to a full
        // kLargoLinea buffer.
        std::memcpy(m_guardada, linea, kLargoLinea);
        m_bHayGuardada = true;
        return false;
    };
    if (Clave(linea, "WAIT") || Clave(linea, "STKB")) {
        if (fase == FASE_COLA) return guarda();
        const bool espera = Clave(linea, "WAIT");
        int32_t n = 1, s = 0;
        // WAIT carries a frame count of at least 1 and then the key state. STKB carries the key
        // state alone and covers one frame, so n stays 1 and m_restantes becomes 0.
        if ((espera && (!p.Entero(1, &n) || !p.Entero(2, &s) || n < 1)) || (!espera && !p.Entero(1, &s))) {
            Danada(linea);
            return false;
        }
        m_teclas = uint32_t(s);
        m_restantes = n - 1;
        return false;
    }
    if (Clave(linea, "SMOB")) {
        // After a frame's events, a button change already belongs to the next frame. Applying it
        // here would press the button one frame early.
        if (fase == FASE_COLA) return guarda();
        int32_t b = 0;
        if (!p.Entero(1, &b)) {
            Danada(linea);
            return false;
        }
        m_botones = uint32_t(b);
        return true;
    }
    // These lines carry nothing to replay and are skipped without ending the reading.
    if (Clave(linea, "####") || Clave(linea, "****") || Clave(linea, "MAUS")) return true;
    if (Clave(linea, "GEMO")) {
        int32_t d[3];
        if (!p.Entero(1, &d[0]) || !p.Entero(2, &d[1]) || !p.Entero(3, &d[2])) {
            Danada(linea);
            return false;
        }
        if (g_pRaton) g_pRaton->SetMovimiento(d[0], d[1], d[2]);
        return true;
    }
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (Clave(linea, "CHAN") || Clave(linea, "MOUT")) {
        if (app) Clave(linea, "CHAN") ? app->OnCapturaPerdida() : app->OnRatonFuera();
        return true;
    }
    if (Clave(linea, "GRAF")) {
        int32_t x = 0, y = 0, frames = 0;
        // The keyword counts as a word, so a picture line needs five: keyword, name, x, y and
        // frames.
        if (p.num < 5 || p.palabras[1].size() > 32 || !p.Entero(2, &x) || !p.Entero(3, &y) ||
            !p.Entero(4, &frames)) {
            Danada(linea);
            return false;
        }
        ShowOverlay(std::string(p.palabras[1]).c_str(), x, y, frames);
        return true;
    }
    if (Clave(linea, "WAVS")) {
        if (p.num < 2 || p.palabras[1].size() > 255) {
            Danada(linea);
            return false;
        }
        PlaySonido(std::string(p.palabras[1]).c_str());
        return true;
    }
    // Tested after the fixed keywords. A code of 0 means that the line is not an input event, and
    // it falls through to the end.
    if (const int32_t codigo = CGrabadorEntrada::GetCodigoEvento(linea)) {
        CEventoEntrada e;
        e.codigo = codigo;
        if (!p.Entero(1, &e.teclaX) || !p.Entero(2, &e.repeticionY) || !p.Entero(3, &e.modificadores)) {
            Danada(linea);
            return false;
        }
        // Recordings that carry the wheel's rotation give it as a fourth number.
        if (codigo == EV_RUEDA && p.num > 4 && !p.Entero(4, &e.rueda)) {
            Danada(linea);
            return false;
        }
        if (app) {
            app->ProcessEventoEntrada(e);
            // For mouse events the first two numbers are the cursor position, while for other
            // events they are a key and its repeat count, which must not move the cursor.
            if (e.IsRaton()) app->SetPosicionCursor(e.teclaX, e.repeticionY);
        }
        return true;
    }
    // Any other line is consumed and ends the reading for this frame.
    return false;
}
