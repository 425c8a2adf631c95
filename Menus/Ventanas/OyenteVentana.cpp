// Notices to a widget's parent, the text and sound helpers of the widgets.
#include "Menus/Ventanas/OyenteVentana.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Dibujo2D/DibujoReferencia.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CSonidosLogicos.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Textos/CTablaTextos.h"
#include "Plataforma/Traza.h"

// Passes a child's notice to its parent and gives the widgets their text look-up, sounds, music
// and picture drawing. The notice goes up one level only, to the direct parent, and is dropped
// when the child is null, has no parent, or the parent does not implement IOyenteVentana. Sound
// and music scale their volume by the settings in g_pConfiguracionJuego, and texts come from
// g_pTablaTextos through a packed code. These helpers accept missing globals and answer with an
// empty text, silence or a 0 handle.
void NotificaPadre(V_Ventana* hijo, int32_t codigo, int32_t valor) {
    if (auto* oyente = dynamic_cast<IOyenteVentana*>(hijo ? hijo->GetPadre() : nullptr))
        oyente->Notify(hijo, codigo, valor);
}

// "MNUL" gives 0x4D4E554C and the shorter "AB" gives 0x41420000; characters after the fourth are
// ignored.
uint32_t PackCodigo(const char* texto) {
    if (!texto || !*texto) return 0;
    uint32_t c = 0;
    bool fin = false;
    for (int i = 0; i < 4; i++) {
        // Once the terminator is seen, fin stops further reads, so a short text is never read past
        // its end. The cast to uint8_t keeps a character above 0x7F from sign-extending over the
        // bytes already packed.
        const uint8_t ch = fin ? 0 : uint8_t(texto[i]);
        fin = fin || ch == 0;
        c = (c << 8) | ch;
    }
    return c;
}

// Never returns null, so callers can draw or copy the result without a test. The error code is
// received and dropped: an unknown code simply shows as empty.
const char16_t* TextoGlobal(uint32_t codigo) {
    int error = 0;
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTexto(codigo, &error) : nullptr;
    return t ? t : u"";
}

// An effects setting of 0.5 plays at 0.4; without a configuration the setting counts as 1, giving
// 0.8.
void PlaySonidoMenu(uint32_t codigo) {
    if (codigo == 0 || !g_pGestorSonidosStatic) return;
    const float volumen = 0.8f * (g_pConfiguracionJuego ? g_pConfiguracionJuego->m_volEfectosJuego : 1.0f);
    g_pGestorSonidosStatic->PlaySonido(codigo, 0, 0, 0.0f, volumen, nullptr, 1.0f, 0);
}

// True also guarantees that the configuration exists, which PlayMusicaMenu depends on when it
// reads the music volume without a test of its own.
bool IsMusicaMenu() {
    return g_pConfiguracionJuego && g_pConfiguracionJuego->m_bMusicaJuego;
}

// A music setting of 0.5 gives a stream volume of 0.2. A stream that fails to start is still
// traced, with a note, and returns 0 just as disabled music does.
uint32_t PlayMusicaMenu(const char* nombre, bool bucle) {
    if (!nombre || !IsMusicaMenu()) return 0;
    const float volumen = 0.4f * g_pConfiguracionJuego->m_volMusicaJuego;
    const uint32_t h = bucle ? PlaySonidoStreamBucle(nombre, volumen, 0) : PlaySonidoStream(nombre, volumen, 0);
    plat::Traza("Menu: musica %s%s", nombre, h ? "" : " (no suena)");
    return h;
}

// A return of 0 from DrawImagenTransparente means the picture is done; any other value falls
// through to the surface's own DrawImagen. Reversing the test would draw the picture twice or not
// at all.
void DibujaImagenMenu(CSuperficieDibujo* superficie, int32_t x, int32_t y, const CImagen* imagen) {
    if (!superficie || !imagen) return;
    if (DrawImagenTransparente(*superficie, x, y, imagen, nullptr, 1.0f) == 0) return;
    superficie->DrawImagen(x, y, imagen, 0, nullptr, 1, 0, 0, nullptr, 0, 1.0f);
}
