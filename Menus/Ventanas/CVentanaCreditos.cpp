// The credits window: its text table, scroll, fade and music.
#include "Menus/Ventanas/CVentanaCreditos.h"

#include <algorithm>
#include <cstdio>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Plataforma/Traza.h"
#include "Sonido/CSonidosLogicos.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Textos/CTablaTextos.h"

// Start and teardown share one path: clearing through Destroy first lets the window be initialised
// again without leaking a text table. Nothing is loaded here; the table and the music belong to
// the open period, from OnAbrir to OnCerrar.
int32_t CVentanaCreditos::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                               const CRectangulo& rect) {
    Destroy();
    return InitMenu(dueno, tipoDueno, nombre, rect);
}

void CVentanaCreditos::Destroy() {
    delete m_textos;
    m_textos = nullptr;
    m_bFundido = false;
    m_cuentaFundido = 0;
    m_posicion = 0.0f;
    CVentanaMenu::Destroy();
}

void CVentanaCreditos::OnAbrir() {
    SetRect({0, 0, 800, 600});
    RestoreFoco();
    if (IPantallaMenu* d = GetDueno()) {
        d->SetCursorDibujado(false);
        d->SetMusicaMenu(false);
    }
    // Keeps the stream's handle, since OnCerrar needs it to stop the music; 0 stands for no
    // stream.
    m_musica = PlayMusicaMenu("M_ECL.OGC", true);
    m_posicion = kInicio;
    m_velocidad = 1.0f;
    // Frees any table left from an earlier opening before the new one replaces it.
    delete m_textos;
    m_textos = new CTablaTextos;
    // A failed load is only traced: with no lines to draw, Draw returns to the main menu once the
    // position falls below 0.
    if (m_textos->Load("DATA\\STR\\CREDITS.STR") != 0) plat::Traza("Creditos: sin DATA\\STR\\CREDITS.STR");
    m_bFundido = false;
    m_cuentaFundido = 0;
    plat::Traza("Menu: creditos");
}

void CVentanaCreditos::OnCerrar() {
    if (m_musica) StopSonidoStream(m_musica);
    m_musica = 0;
    if (IPantallaMenu* d = GetDueno()) {
        d->SetCursorDibujado(true);
        d->SetMusicaMenu(true);
    }
    SetFoco(nullptr);
    delete m_textos;
    m_textos = nullptr;
}

void CVentanaCreditos::Vuelve() {
    if (IPantallaMenu* d = GetDueno()) d->AbrirMenuPrincipal();
}

void CVentanaCreditos::Update() {
    if (m_bFundido) {
        // The test sees the value before the decrement, so a count of 5 calls Vuelve on the fifth
        // update, and once only: later updates are held at 0 by the next line.
        if (m_cuentaFundido-- == 1) Vuelve();
        if (m_cuentaFundido < 0) m_cuentaFundido = 0;
    }
    m_posicion -= m_velocidad;
    CVentanaMenu::Update();
}

void CVentanaCreditos::Draw(CSuperficieDibujo* superficie) {
    int32_t y = int32_t(m_posicion);
    // Draw puts the speed back to normal, so key 38 doubles it only until the next frame and must
    // repeat to keep it.
    m_velocidad = 1.0f;
    m_dibujadas = 0;
    const CFuente* fuente = g_pFuentes[FUENTE_MENU];
    // The font's line height, not a blank's: a font may draw its blank 0 high, and the lines would stack.
    const int32_t paso = (fuente ? std::max(fuente->GetAltoLinea(), fuente->GetAltoCaracter(' ')) : 0) + 2;
    // The lines have consecutive keys from "0000"; the first missing one ends the credits.
    for (int32_t i = 0; m_textos && i < 10000 && y <= 630; i++) {
        char clave[8];
        std::snprintf(clave, sizeof(clave), "%04d", i);
        int error = 0;
        const char16_t* texto = m_textos->GetTextoPorClave(clave, &error);
        if (!texto || error) break;
        if (y >= -50) {
            // The fade goes by steps of 51: count 5 gives 255, 4 gives 204, 1 gives 51.
            const uint32_t alfa = m_bFundido ? uint32_t(51 * m_cuentaFundido) : 255u;
            const bool titulo = texto[0] == u'#';
            if (titulo) ++texto;
            if (superficie && fuente) {
                superficie->DrawTextoCentrado(fuente, 401, y + 1, alfa << 24, texto, 7);
                superficie->DrawTextoCentrado(fuente, 400, y, (alfa << 24) | (titulo ? 0xff8a00u : 0xfff5ebu),
                                              texto, 7);
            }
            // Counted even without a surface or font, because the end of the credits is decided by
            // this number.
            m_dibujadas++;
        }
        y += paso;
    }
    // Once every line has passed the top the main menu returns.
    if (m_dibujadas == 0 && m_posicion < 0.0f) Vuelve();
    DrawHijos(superficie);
}

bool CVentanaCreditos::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 27:
        // A second press must not restart the countdown.
        if (!m_bFundido) {
            m_bFundido = true;
            m_cuentaFundido = kFundido;
        }
        return true;
    case 38:
        m_velocidad = 2.0f;
        return true;
    case 40:
        m_velocidad = 1.0f;
        return true;
    default:
        return false;
    }
}

bool CVentanaCreditos::OnMouse(int32_t, const CEventoEntrada& evento) {
    if (evento.codigo == EV_BOTON2_ABAJO && !m_bFundido) {
        m_bFundido = true;
        m_cuentaFundido = kFundido;
    }
    return true;
}
