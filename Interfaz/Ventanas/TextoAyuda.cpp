// The window system's tooltip: taken from a window, counted down, and drawn near the mouse (or in the
// terminal's box) in the frames that give it.
#include "Interfaz/Ventanas/CSistemaVentanas.h"

#include <algorithm>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Mision/CMision.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "Plataforma/Traza.h"

#include <string>

void CSistemaVentanas::SetTemaAyuda(const char16_t* tema) {
    if (!tema || !*tema) {
        if (!m_temaAyuda.empty()) SetTextoAyuda(nullptr, nullptr);
        m_temaAyuda.clear();
        return;
    }
    m_temaAyuda = tema;
    SetTextoAyuda(tema, m_raiz);
}

void CSistemaVentanas::SetTextoAyuda(const char16_t* texto, V_Ventana* fuente) {
    if (texto && !m_temaAyuda.empty() && m_temaAyuda != texto) return;
    if (texto) {
        // A tooltip given again every frame is told once, when it first shows.
        if (texto != m_textoTrazado) {
            m_textoTrazado = texto;
            std::string linea;
            for (const char16_t* c = texto; *c && linea.size() < 200; ++c)
                linea += *c < 0x80 ? char(*c) : '?';
            plat::Traza("Ventanas: ayuda \"%s\"", linea.c_str());
        }
        m_textoAyuda = texto;
        m_bAyuda = true;
        m_fuenteAyuda = fuente;
        m_cuentaAyuda = FRAMES_AYUDA;
        return;
    }
    if (!fuente || !m_fuenteAyuda || fuente == m_fuenteAyuda) {
        m_bAyuda = false;
        m_textoTrazado.clear();
    }
}

void CSistemaVentanas::DrawTextoAyuda(CSuperficieDibujo* superficie) {
    // Drawn once: the next frame shows it only when something gives it again.
    const std::u16string texto = m_textoAyuda;
    m_bAyuda = false;
    IEntradaAplicacion& entrada = GetEntradaAplicacion();
    const CConfiguracionJuego* config = g_pConfiguracionJuego;
    const CFuente* fuente = g_pFuentes[FUENTE_TERMINAL3];
    if (!superficie || !config || !fuente || entrada.IsReproduccion()) return;
    // Only over a running mission with its command interface.
    if (!g_pMision || !g_pMision->IsInicializada() || !g_pMision->GetInterfaz()) return;
    if (texto.size() < 2 || texto[0] == u' ') return;
    int32_t x = 0, y = 0;
    if (!entrada.GetRaton(&x, &y)) return;
    constexpr uint32_t kNaranja = 0xffffa800u;
    const int32_t idioma = g_pConfiguracionFuentes ? g_pConfiguracionFuentes->m_idiomaOriental : 0;
    const bool bitmap = idioma != 1 && idioma != 2;
    if (config->m_bTooltipsEnRecuadro && bitmap) {
        superficie->DrawTexto(fuente, 77, 575, kNaranja, texto.c_str(), 1);
        return;
    }
    if (!config->m_bTooltipsEnRaton) return;
    const CRectangulo& clip = superficie->GetClip();
    const int32_t ancho = fuente->GetAnchoTexto(texto.c_str()), alto = fuente->GetAltoTexto(texto.c_str());
    // Below the cursor, or above it where the box would leave the screen; never past the right edge.
    int32_t ty = y + 58;
    if (ty - alto - 4 < 0 || ty + 4 > clip.alto) ty = y - 12;
    int32_t tx = x;
    if (tx + ancho + 4 > clip.ancho) tx = std::max(4, clip.ancho - ancho - 4);
    const CRectangulo caja{tx - 4, ty - alto - 4, ancho + 8, alto + 8};
    superficie->FillRect(caja, 0xff000000u, 3);
    superficie->DrawMarco(caja, 0xff404040u, 1);
    superficie->DrawTexto(fuente, tx, ty, kNaranja, texto.c_str(), 1);
}
