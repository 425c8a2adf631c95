// The exchange window's pictures and what it draws over its windows: the carried object and the
// captions.
#include "Interfaz/Mando/CVentanaInventario.h"

#include "EngineGrafico/Cache/CCacheGraficos.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Ventanas/CPintorImagen.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GraficosItem.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

namespace {
// The painter is built at the first call and kept for the rest of the run, so drawing the carried
// picture constructs nothing new each time.
CPintorImagen& Pintor() {
    static CPintorImagen pintor;
    return pintor;
}
} // namespace

// The picture comes from the mission's own cache, so outside a mission there is none. A picture
// with no width or height also comes back as null, which leaves callers a single test to make.
const CImagen* CVentanaInventario::GetImagen(const char* nombre) const {
    CCacheGraficos* cache = g_pMision ? g_pMision->GetCacheTerminal() : nullptr;
    if (!cache || !nombre || !nombre[0]) return nullptr;
    const CImagen* i = cache->GetImagen(nombre);
    return i && i->m_ancho > 0 && i->m_alto > 0 ? i : nullptr;
}

void CVentanaInventario::Draw(CSuperficieDibujo* superficie) {
    if (!m_bAbierta || !superficie) return;
    CSuperficieDibujo& s = *superficie;
    // Element 2 of m_tamanoCuadricula selects the picture, while elements 0 and 1 are the object's
    // size in cells. The picture goes at m_posArrastre, its top-left corner and not the mouse
    // position.
    if (m_modo == MODO_ARRASTRE && m_entradaArrastrada && m_entradaArrastrada->objeto)
        if (const CImagen* i = GetImagen(GetNombreGraficoItem(m_entradaArrastrada->objeto->m_tamanoCuadricula[2])))
            Pintor().Draw(s, m_posArrastre[0], m_posArrastre[1], i);
    // Without a font configuration the value is 0, which leads to the single exit caption below.
    const int32_t conjunto = g_pConfiguracionFuentes ? g_pConfiguracionFuentes->m_idiomaOriental : 0;
    const CFuente* f = g_pFuentes[FUENTE_MENU];
    if (conjunto == 1 || conjunto == 2) {
        const uint32_t tenue = 0x80e7e7ceu;
        s.DrawTextoCentrado(f, 243, 178, tenue, m_textoSalir.c_str(), MODO_ALFA);
        s.DrawTextoCentrado(f, 185, 526, tenue, m_textoIntercambiar.c_str(), MODO_ALFA);
        s.DrawTextoCentrado(f, 301, 526, tenue, m_textoUsar.c_str(), MODO_ALFA);
    } else {
        s.DrawTextoCentrado(f, 243, 178, 0xffe7f6ceu, m_textoSalir.c_str(), MODO_NORMAL);
    }
}

