// The campaign briefing window: its campaign table, text, scrolling, sounds and the start.
#include "Menus/Ventanas/CVentanaBriefingCampana.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "Sonido/CSonidosLogicos.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Textos/CTablaTextos.h"

namespace {
// Presents the briefing of the campaign that the player's current mission belongs to, then starts
// the mission. OnAbrir loads the text table, matches the mission against kCampanas and starts
// video, music and voice. Update advances the scroll counter, and Draw shows the text from
// m_primeraLinea on. The button and the keys both end in Empieza, which runs OnCerrar before
// asking the owner to start. m_campana indexes kCampanas, and -1 leaves the page without text,
// voice or video.
struct CCampana {
    const char* mision;
    const char* video;
    const char* texto;
    const char* voz;
};
constexpr CCampana kCampanas[3] = {
    {"ST1", "Briefing_STALINGRADO.bik", "BIST", "Briefing_STALINGRADO.WAV"},
    {"TE", "Briefing_CENTEREUROPE.bik", "BICE", "Briefing_CENTEREUROPE.WAV"},
    {"CP", "Briefing_OMAHA.bik", "BIOM", "Briefing_OMAHA.WAV"},
};
constexpr const char* kTablaBriefings = "DATA\\BRIEFING\\BRIEFINGS.STR";
// The literal is split because a hexadecimal escape takes in as many hex digits as follow it:
// joined up, the A of "AS" would become part of the last escape.
constexpr const char* kMusica = "BRIEFING_CAMPA\xc3\xb1"
                                "AS.OGC";
constexpr uint32_t kColorTexto = 0xffe7e7ce;
} // namespace

int32_t CVentanaBriefingCampana::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                      const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    m_boton = new CBotonImagen;
    m_boton->Init();
    m_boton->m_fuente = g_pFuentes[FUENTE_MENU];
    m_boton->SetTexto(TextoGlobal(PackCodigo("ELPM")));
    m_boton->SetColor(kColorBoton);
    AddHijo(m_boton);
    m_voz = m_musica = 0;
    m_tipoGraficos = 4;
    return 0;
}

void CVentanaBriefingCampana::Destroy() {
    delete m_textos;
    m_textos = nullptr;
    // Just forgotten, not deleted, since AddHijo handed the button to the window. With the pointer
    // null, SetRect leaves the button alone.
    m_boton = nullptr;
    CVentanaMenu::Destroy();
}

const char16_t* CVentanaBriefingCampana::GetTexto() const {
    if (m_campana < 0 || !m_textos) return nullptr;
    int error = 0;
    const char16_t* t = m_textos->GetTextoPorClave(kCampanas[m_campana].texto, &error);
    return error == 0 ? t : nullptr;
}

int32_t CVentanaBriefingCampana::CuentaLineas(const CFuente* fuente, const char16_t* texto, int32_t ancho) {
    if (!fuente) return 0;
    return CuentaLineas([fuente](char16_t c) { return fuente->GetAnchoCaracter(c); }, texto, ancho);
}

// Walks the text once, adding the advance of a character plus one pixel, and goes back to the
// start of a word that reaches the width. With width 10 and advances of 1, "aaa bbb" reaches 10 at
// the first b; the walk resumes there and the result is 2. An empty text counts as one line, a
// null one as none.
int32_t CVentanaBriefingCampana::CuentaLineas(const std::function<int32_t(char16_t)>& avance,
                                              const char16_t* texto, int32_t ancho) {
    if (!avance || !texto) return 0;
    int32_t lineas = 1, x = 0;
    size_t palabra = 0; // characters of the word being walked
    size_t inicioLinea = 0;
    for (size_t i = 0; texto[i]; ++i) {
        const char16_t c = texto[i];
        // These characters end a line one by one, so a "\r\n" pair counts as two line ends.
        if (c == u'\n' || c == u'\r' || c == 26) {
            lineas++;
            x = 0;
            palabra = 0;
            inicioLinea = i + 1;
            continue;
        }
        x += avance(c) + 1;
        palabra = c == u' ' ? 0 : palabra + 1;
        if (x < ancho) continue;
        lineas++;
        x = 0;
        // The word begins the next line, unless it already began this one: a word wider than the box
        // is cut where it passes, or the walk would never end.
        const size_t inicioPalabra = i + 1 - palabra;
        // A space that reaches the width stays at the end of its line. For a word, i is set one
        // before its first character because the loop's increment follows.
        if (c != u' ' && inicioPalabra > inicioLinea) i = inicioPalabra - 1;
        inicioLinea = i + 1;
        palabra = 0;
    }
    return lineas;
}

void CVentanaBriefingCampana::OnAbrir() {
    SetRect({0, 0, 800, 600});
    // Covers an opening that was not preceded by OnCerrar, which otherwise frees the table.
    delete m_textos;
    m_textos = new CTablaTextos;
    if (m_textos->Load(kTablaBriefings) != 0) plat::Traza("Briefing: sin %s", kTablaBriefings);
    if (CGraficosMenu* g = GetGraficosMenu()) {
        // The current type is remembered before it is replaced, so that OnCerrar can put it back.
        m_tipoGraficos = g->GetTipo();
        g->SetTipo(4);
    }
    const CFuente* ayuda = g_pFuentes[FUENTE_AYUDA];
    const int32_t h = ayuda ? ayuda->GetAltoCaracter(u' ') : 1;
    m_lineasCaja = kAltoCaja / (h + 1);
    m_primeraLinea = 0;
    m_musica = 0;
    m_campana = -1;
    const int32_t mision = g_pPartidaJugador ? g_pPartidaJugador->GetMision() : -1;
    for (int32_t i = 0; i < 3; i++)
        if (mision != -1 && BuscaMisionPorNombre(kCampanas[i].mision) == mision) m_campana = i;
    // GetTexto depends on both m_textos and m_campana, so the count has to come after the table is
    // loaded and the campaign found.
    m_numLineas = m_campana >= 0 ? CuentaLineas(ayuda, GetTexto(), kAnchoCaja) : 0;
    plat::Traza("Menu: briefing de campana %d (%d lineas)", m_campana, m_numLineas);
    if (m_campana >= 0 && GetDueno()) {
        GetDueno()->ClearFondo();
        GetDueno()->SetFondoVideo(kCampanas[m_campana].video, 3);
    }
    if (IsMusicaMenu()) m_musica = PlayMusicaMenu(kMusica, true);
    m_voz = m_campana >= 0 ? PlaySonidoStream(kCampanas[m_campana].voz, 1.0f, 0) : 0;
    m_bDesplaza = m_lineasCaja < m_numLineas;
    m_bMoviendo = false;
    m_reloj = kEspera;
}

void CVentanaBriefingCampana::OnCerrar() {
    if (m_voz) StopSonidoStream(m_voz);
    if (m_musica) StopSonidoStream(m_musica);
    // Zeroed so that a second OnCerrar, after the one Empieza makes, does not stop the same sounds
    // again.
    m_voz = m_musica = 0;
    SetFoco(nullptr);
    if (CGraficosMenu* g = GetGraficosMenu()) g->SetTipo(m_tipoGraficos);
    delete m_textos;
    m_textos = nullptr;
}

void CVentanaBriefingCampana::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    // The rectangle may be set before Init has created the button.
    if (!m_boton) return;
    m_boton->SetRectCentro(583, 554, 225, 35);
    if (CGraficosMenu* g = GetGraficosMenu())
        g->SetElementoBoton(kElementoBoton, kPagina, m_boton, 15, 38, -1, true, 583, 554, 100, 1.0f);
}

void CVentanaBriefingCampana::PasoDesplazamiento() {
    if (!m_bDesplaza) return;
    // The counter runs in calls of Update. The first wait of kEspera (620) only sets m_bMoviendo,
    // and the first line moves kPasoLinea (70) calls later, on call 690.
    if (--m_reloj > 0) return;
    m_reloj = kPasoLinea;
    if (!m_bMoviendo) {
        m_bMoviendo = true;
        return;
    }
    m_primeraLinea++;
    const CFuente* ayuda = g_pFuentes[FUENTE_AYUDA];
    const int32_t h = ayuda ? ayuda->GetAltoCaracter(u' ') : 1;
    if (m_numLineas < kAltoCaja / (h > 0 ? h : 1) + m_primeraLinea + 1) m_bDesplaza = false;
}

void CVentanaBriefingCampana::Update() {
    CVentanaMenu::Update();
    PasoDesplazamiento();
    if (CGraficosMenu* g = GetGraficosMenu()) g->SetSiempreIluminado(kElementoBoton, true);
}

void CVentanaBriefingCampana::Draw(CSuperficieDibujo* superficie) {
    if (superficie) {
        const int32_t y = g_pConfiguracionFuentes && (g_pConfiguracionFuentes->m_idiomaOriental == 1 ||
                                                      g_pConfiguracionFuentes->m_idiomaOriental == 2)
                              ? 78
                              : 93;
        int error = 0;
        const char16_t* titulo = m_textos ? m_textos->GetTextoPorClave("TIBI", &error) : nullptr;
        if (titulo && error == 0 && g_pFuentes[FUENTE_MENU])
            superficie->DrawTexto(g_pFuentes[FUENTE_MENU], 538, y, kColorBoton, titulo, 7);
        if (const char16_t* texto = GetTexto(); texto && g_pFuentes[FUENTE_AYUDA])
            superficie->DrawTextoCaja(g_pFuentes[FUENTE_AYUDA], 438, 100, kAnchoCaja, kAltoCaja,
                                      m_primeraLinea, false, kColorTexto, texto, false, 7, false, true);
    }
    DrawHijos(superficie);
}

void CVentanaBriefingCampana::Empieza() {
    plat::Traza("Menu: briefing: empieza la mision");
    // Voice and music are stopped and the graphics type restored before the owner starts the
    // mission.
    OnCerrar();
    if (GetDueno()) GetDueno()->StartMision(false);
}

void CVentanaBriefingCampana::Notify(void* fuente, int32_t codigo, int32_t) {
    if (fuente == m_boton && codigo == NOTIFICA_CLIC) Empieza();
}

bool CVentanaBriefingCampana::OnTecla(int32_t, const CEventoEntrada& evento) {
    // Enter (13) and Escape (27) both start the mission, but only with no modifier held.
    if (evento.codigo == EV_TECLA_ABAJO && evento.modificadores == 0 &&
        (evento.teclaX == 13 || evento.teclaX == 27))
        Empieza();
    return false;
}
