// The picture screens: the picture is read on entry, drawn over black, and let go on leaving.
#include "Main/Aplicacion/CPantallaImagen.h"

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/D3D/TiposD3D.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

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
    ReleaseImagenMenu(m_textura);
}

void CPantallaAyuda::RestoreRecursos() {
    ReleaseTextura();
    // A JPEG picture is 16-bit: the device takes it as a true-colour texture.
    if (m_imagen && g_pDispositivoD3D && g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_A8R8G8B8))
        LoadImagenMenu(&m_libreria, GetClave(), d3d::D3DFMT_A8R8G8B8, m_textura);
}

void CPantallaAyuda::Enter() {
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
    if (!m_imagen) return;
    if (m_textura.slot >= 0 && g_pDispositivoD3D) {
        g_pDispositivoD3D->SetFiltroTexturas(false, false);
        g_pDispositivoD3D->ApplyEstado(40);
        g_pDispositivoD3D->SetTextureFactor(0xff000000u);
        DrawQuadImagenMenu(m_textura, float(clip.x) - 0.5f, float(clip.y) - 0.5f, float(m_textura.ancho),
                           float(m_textura.alto), 1.0f);
        return;
    }
    DibujaImagenMenu(superficie, m_imagen->m_hotX, m_imagen->m_hotY, m_imagen);
}

bool CPantallaAyuda::OnInput(const CEventoEntrada& evento) {
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (evento.codigo == EV_TECLA_ABAJO && evento.teclaX == 13 && evento.modificadores == MOD_ALT) {
        if (app) app->SwitchPantallaCompleta();
        return true;
    }
    const bool escape = evento.codigo == EV_TECLA_ABAJO && evento.teclaX == 27 && evento.modificadores == 0;
    const bool derecho = IsSalidaRaton() && evento.codigo == EV_BOTON2_ABAJO;
    if (!escape && !derecho) return false;
    if (app) app->PostVolverAlJuego();
    return true;
}
