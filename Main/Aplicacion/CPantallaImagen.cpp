// The picture screens: the picture is read on entry, drawn over black, and let go on leaving.
#include "Main/Aplicacion/CPantallaImagen.h"

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/D3D/TiposD3D.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <cstring>
#include <vector>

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
    if (!m_imagen || !g_pDispositivoD3D || !g_pDispositivoD3D->IsCreado()) return;
    CGestorTexturas* pool = g_pDispositivoD3D->GetGestorTexturas();
    // A JPEG picture is 16-bit (5-6-5), as the device's 16-bit texture: its rows go into a texture of
    // power-of-two sides, at its corner.
    const auto* memoria = dynamic_cast<const CImagenMemoria*>(m_imagen);
    if (!pool || !memoria || memoria->GetBytesPixel() != 2) return;
    const uint32_t ancho = memoria->m_ancho, alto = memoria->m_alto;
    uint32_t lado = 1;
    while (lado < ancho || lado < alto) lado <<= 1;
    if (!ancho || !alto || lado > 4096) return;
    std::vector<uint16_t> pixeles(size_t(lado) * lado, 0);
    for (uint32_t y = 0; y < alto; ++y)
        std::memcpy(&pixeles[size_t(y) * lado], memoria->GetPixelsFila(y), size_t(ancho) * 2);
    const int32_t slot = pool->CreateTextura(d3d::D3DFMT_R5G6B5, lado, lado, 0, -1);
    if (slot < 0) {
        plat::Traza("Imagen: sin textura de %ux%u; se dibuja en la superficie", ancho, alto);
        return;
    }
    pool->UploadTextura(slot, pixeles.data());
    m_textura.slot = slot;
    m_textura.ancho = int32_t(ancho);
    m_textura.alto = int32_t(alto);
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
