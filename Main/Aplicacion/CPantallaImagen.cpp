// The picture screens: the picture is read on entry, drawn over black, and let go on leaving.
#include "Main/Aplicacion/CPantallaImagen.h"

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Principal.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Entrada/CEventoEntrada.h"

// Shows one full-screen picture for as long as the screen is open. Enter sets the menus' video
// mode, loads the file named by GetFichero under the key from GetClave, and has RestoreRecursos
// make the texture that Draw paints; Leave lets it all go. A derived screen changes only the
// virtual getters and shares this path. m_imagen comes from m_libreria, so it is cleared wherever
// the library is freed.
int CPantallaAyuda::Init() {
    Free();
    m_bInicializada = true;
    return 0;
}

void CPantallaAyuda::Free() {
    ReleaseTextura();
    m_libreria.Free();
    m_imagen = nullptr;
    m_bInicializada = false;
}

void CPantallaAyuda::ReleaseTextura() {
    m_textura.Release();
}

void CPantallaAyuda::RestoreRecursos() {
    m_textura.Make(m_imagen);
}

void CPantallaAyuda::Enter() {
    // The pictures are made for the menus' 800 x 600; the game screen puts its own mode back.
    ChangeModoVideo(CConfiguracionJuego::GetAnchoBase(), CConfiguracionJuego::GetAltoBase());
    // Cleared first, so that a missing name or a failed load leaves it null, which the trace below
    // reports as a black screen.
    m_imagen = nullptr;
    const char* fichero = GetFichero();
    if (fichero && m_libreria.LoadDesdeImagen(fichero, GetClave(), nullptr) == 0)
        m_imagen = m_libreria.GetImagen(GetClave());
    plat::Traza("Imagen: %s%s", fichero ? fichero : "(ninguna)", m_imagen ? "" : " no se puede leer; pantalla negra");
    RestoreRecursos();
}

void CPantallaAyuda::Leave() {
    ReleaseTextura();
    m_libreria.Free();
    m_imagen = nullptr;
}

void CPantallaAyuda::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    const CRectangulo& clip = superficie->GetClip();
    superficie->FillRect({0, 0, clip.ancho, clip.alto}, 0xff000000u, 1);
    m_textura.Draw(superficie, m_imagen);
}

bool CPantallaAyuda::OnInput(const CEventoEntrada& evento) {
    CGestorAplicacion* app = g_pGestorAplicacion;
    // The modifiers must match exactly: Alt+Enter switches full screen, while Enter alone falls
    // through. The key counts as handled even without an application.
    if (evento.codigo == EV_TECLA_ABAJO && evento.teclaX == 13 && evento.modificadores == MOD_ALT) {
        if (app) app->SwitchPantallaCompleta();
        return true;
    }
    const bool escape = evento.codigo == EV_TECLA_ABAJO && evento.teclaX == 27 && evento.modificadores == 0;
    const bool derecho = IsSalidaRaton() && evento.codigo == EV_BOTON2_ABAJO;
    // Anything else returns false, which includes the right button where IsSalidaRaton is false.
    if (!escape && !derecho) return false;
    if (app) app->PostVolverAlJuego();
    return true;
}
