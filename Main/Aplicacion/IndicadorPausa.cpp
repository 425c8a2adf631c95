// The pause mark: a band and the text of "GAPA" in the menu font.
#include "Main/Aplicacion/IndicadorPausa.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Menus/Ventanas/OyenteVentana.h"

void DrawIndicadorPausa(CSuperficieDibujo* superficie) {
    const CFuente* fuente = g_pFuentes[FUENTE_MENU];
    if (!superficie || !fuente || !fuente->IsCargada()) return;
    const char16_t* texto = TextoGlobal(PackCodigo("GAPA"));
    if (!*texto) texto = u"PAUSA";
    const CRectangulo& clip = superficie->GetClip();
    const int32_t alto = fuente->GetAltoLinea() + 16, y = clip.alto / 2 - alto / 2;
    // Half the frame's light under the band: the scene stays visible and the text reads over any of it.
    superficie->FillRect({0, y, clip.ancho, alto}, 0xff000000u, 3);
    superficie->DrawTextoCentrado(fuente, clip.ancho / 2 + 1, clip.alto / 2 + 1, 0xff000000u, texto, 7);
    superficie->DrawTextoCentrado(fuente, clip.ancho / 2, clip.alto / 2, 0xfff5ebu | 0xff000000u, texto, 7);
}
