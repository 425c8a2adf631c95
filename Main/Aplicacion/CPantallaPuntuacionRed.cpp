// The network score screen: the table filled as the game is left, drawn over the menu video.
#include "Main/Aplicacion/CPantallaPuntuacionRed.h"

#include <string>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CEstadisticasMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Principal.h"
#include "Menus/CFondoVideoMenu.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CDatosInstalacion.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// The players' colour numbers as drawn: each player of a game has a number of its own, 0 to 12.
constexpr uint32_t kColores[13] = {0xffff4040u, 0xff4080ffu, 0xff40ff40u, 0xffffff40u, 0xffff40ffu,
                                   0xff40ffffu, 0xffff9020u, 0xffa060ffu, 0xffffffffu, 0xff80c080u,
                                   0xffc08060u, 0xffff8080u, 0xff8080ffu};

// A number outside the table, such as -1 or 13, gives opaque white instead of reading past its
// ends.
uint32_t ColorJugador(int32_t n) {
    return n >= 0 && n < 13 ? kColores[n] : 0xffffffffu;
}

} // namespace

// Frees the video of an earlier Init first, then empties the rows, so an unfilled table draws no
// names.
int CPantallaPuntuacionRed::Init() {
    Free();
    for (CFila& f : m_filas)
        f = CFila{};
    m_bInicializada = true;
    return 0;
}

// Only the video goes; the rows keep their contents until the next Init or Fill.
void CPantallaPuntuacionRed::Free() {
    delete m_video;
    m_video = nullptr;
    m_bInicializada = false;
}

void CPantallaPuntuacionRed::Fill() {
    std::vector<CPartidaRed::CJugadorLista> jugadores;
    for (int32_t i = 0; i < kFilas; ++i)
        if (const CPartidaRed::CJugadorLista* j = GetPartidaRed().GetJugador(i)) jugadores.push_back(*j);
    // The statistics count only while there is a world; otherwise null goes on and the other Fill
    // returns before it touches a row.
    Fill(jugadores, GetMundo() ? g_pEstadisticasMision : nullptr);
}

void CPantallaPuntuacionRed::Fill(const std::vector<CPartidaRed::CJugadorLista>& jugadores,
                                  const CEstadisticasMision* estadisticas) {
    if (!estadisticas) {
        plat::Traza("Puntuacion en red: sin mundo o sin estadisticas; la tabla no cambia");
        return;
    }
    for (int32_t i = 0; i < kFilas; ++i) {
        CFila& f = m_filas[i];
        // Each row is emptied before the check on the list's length, so a shorter list leaves
        // nothing of a longer one: with 3 players, rows 3 to 11 end up absent and Draw skips them.
        f = CFila{};
        if (size_t(i) >= jugadores.size()) continue;
        const CPartidaRed::CJugadorLista& j = jugadores[size_t(i)];
        f.presente = true;
        // The row holds its own copy of the name, so drawing needs neither the player list nor the
        // network game.
        f.nombre = j.nombre;
        f.color = ColorJugador(j.color);
        f.puntos = estadisticas->GetPuntosJugador(i);
        plat::Traza("Puntuacion en red: jugador %d, %d puntos", i, f.puntos);
    }
}

void CPantallaPuntuacionRed::Enter() {
    // The table is laid out for the menus' 800 x 600, which the main menu after it keeps.
    ChangeModoVideo(CConfiguracionJuego::GetAnchoBase(), CConfiguracionJuego::GetAltoBase());
    // A video that is still running is kept; a finished one is replaced by a fresh one.
    if (m_video && !m_video->IsTerminado()) return;
    delete m_video;
    m_video = new CFondoVideoMenu;
    // Without installation data the prefix is empty and the path starts at DATA.
    const std::string ruta = std::string(g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "") +
                             "DATA\\DADED\\" + kVideo;
    // Looping, as the menu's own background.
    if (m_video->Open(plat::ResolverRuta(ruta.c_str()).c_str(), 3) != 0)
        plat::Traza("Puntuacion en red: el video %s no se abre; fondo negro", kVideo);
}

// The video lives only while the screen is shown, and the next Enter opens it again. The rows
// stay, so the table may be filled before the screen is entered.
void CPantallaPuntuacionRed::Leave() {
    delete m_video;
    m_video = nullptr;
}

void CPantallaPuntuacionRed::RestoreRecursos() {
    if (m_video) m_video->Recargar();
}

void CPantallaPuntuacionRed::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    const CRectangulo& clip = superficie->GetClip();
    // The black fill is the whole background when the video could not be opened, because the next
    // line then draws nothing.
    superficie->FillRect({0, 0, clip.ancho, clip.alto}, 0xff000000u, 1);
    if (m_video && m_video->IsAbierto()) m_video->Draw();
    // The menu font stands in when the large one is not loaded; with neither, only the background
    // is drawn.
    const CFuente* fuente = g_pFuentes[FUENTE_GRANDE] ? g_pFuentes[FUENTE_GRANDE] : g_pFuentes[FUENTE_MENU];
    if (!fuente) return;
    for (int32_t i = 0; i < kFilas; ++i) {
        const CFila& f = m_filas[i];
        if (!f.presente) continue;
        // The row's index sets its height: row 0 is at 100 and row 4 at 300.
        const int32_t y = 100 + 50 * i;
        const std::u16string puntos = [&] {
            const std::string s = std::to_string(f.puntos);
            // The number's text holds only digits and perhaps a minus sign, all ASCII, so widening
            // it character by character gives valid UTF-16.
            return std::u16string(s.begin(), s.end());
        }();
        // The mask forces full opacity whatever alpha the row's colour carries.
        superficie->DrawTexto(fuente, 50, y, f.color | 0xff000000u, f.nombre.c_str(), 1);
        superficie->DrawTexto(fuente, 300, y, f.color | 0xff000000u, puntos.c_str(), 1);
    }
}

bool CPantallaPuntuacionRed::OnInput(const CEventoEntrada& evento) {
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (evento.codigo == EV_TECLA_ABAJO && evento.teclaX == 13 && evento.modificadores == MOD_ALT) {
        if (app) app->SwitchPantallaCompleta();
        return true;
    }
    // Escape counts only without modifiers, while the right button counts with any. Other events
    // return false, so the caller knows they were not used.
    const bool escape = evento.codigo == EV_TECLA_ABAJO && evento.teclaX == 27 && evento.modificadores == 0;
    if (!escape && evento.codigo != EV_BOTON2_ABAJO) return false;
    if (app) app->PostVolverMenu();
    return true;
}
