// A screen's background picture from a cached menu library.
#include "Menus/CFondoImagenMenu.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/Traza.h"

// Holds one picture of a cached library as a background and draws it, as a textured quad when it
// has a texture and a device, or else onto the drawing surface. Pon drops the old background
// first, so a failed call leaves none. The library stays held until Free, because m_imagen comes
// from it; Recargar remakes only the texture.
bool CFondoImagenMenu::Pon(const char* libreria, const char* imagen, bool deAnimaciones) {
    Free();
    if (!libreria || !imagen || !g_pFactoriaGRL) return false;
    m_libreria = deAnimaciones ? g_pFactoriaGRL->LoadAnim(libreria) : g_pFactoriaGRL->Load(libreria);
    m_imagen = m_libreria ? m_libreria->GetImagen(imagen) : nullptr;
    if (!m_imagen) {
        plat::Traza("Menu: falta el fondo %s de %s", imagen, libreria);
        Free();
        return false;
    }
    m_nombre = imagen;
    Recargar();
    return true;
}

void CFondoImagenMenu::Free() {
    ReleaseImagenMenu(m_textura);
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
    m_imagen = nullptr;
    m_nombre.clear();
}

void CFondoImagenMenu::Recargar() {
    ReleaseImagenMenu(m_textura);
    if (!m_imagen) return;
    // With a negative format no texture is made, and DrawEn falls back to the surface.
    if (const int32_t formato = GetFormatoMenus(); formato >= 0)
        LoadImagenMenu(m_libreria, m_nombre.c_str(), formato, m_textura, true);
}

void CFondoImagenMenu::DrawEn(CSuperficieDibujo* superficie, int32_t x, int32_t y) const {
    if (!superficie || !m_imagen) return;
    if (TieneImagenMenu(m_textura) && g_pDispositivoD3D) {
        const CRectangulo& clip = superficie->GetClip();
        // The menu pictures' state: a screen may draw its background before its menu graphics set has.
        g_pDispositivoD3D->SetFiltroTexturas(false, false);
        g_pDispositivoD3D->ApplyEstado(40);
        g_pDispositivoD3D->SetTextureFactor(0xff000000u);
        // The quad is placed on the device rather than the surface, so the clip's origin is added
        // here. The half pixel lines the texels up with the screen's pixels.
        DrawQuadImagenMenu(m_textura, float(x + clip.x) - 0.5f, float(y + clip.y) - 0.5f,
                           float(m_textura.ancho), float(m_textura.alto), 1.0f);
        return;
    }
    DibujaImagenMenu(superficie, x + m_imagen->m_hotX, y + m_imagen->m_hotY, m_imagen);
}

int32_t CFondoImagenMenu::GetAncho() const {
    // 0 while no background is set.
    return m_imagen ? int32_t(m_imagen->m_ancho) : 0;
}

int32_t CFondoImagenMenu::GetAlto() const {
    return m_imagen ? int32_t(m_imagen->m_alto) : 0;
}
