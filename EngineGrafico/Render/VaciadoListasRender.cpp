// Render-list flushes of a view.
#include "EngineGrafico/Render/VaciadoListasRender.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/OclusionDibujable.h"

// World to picture through the projection, then picture to screen through the framing. Without a
// projection the picture point is (0, 0), and the framing still applies to it.
void CEntornoSueloVista::Proyecta(const float mundo[3], float& x, float& y) const {
    float imagen[2] = {0.0f, 0.0f}, pantalla[2];
    if (const CProyeccion* p = m_r.GetProyeccion()) p->TransformPunto2D(imagen, mundo);
    if (const CEncuadre* e = m_r.GetEncuadre()) {
        e->ImagenAPantalla(pantalla, imagen);
        x = pantalla[0];
        y = pantalla[1];
        return;
    }
    x = imagen[0];
    y = imagen[1];
}

float CEntornoSueloVista::GetZoom() const {
    return m_r.GetEncuadre() ? m_r.GetEncuadre()->GetEscala() : 1.0f;
}

// Without depth planes every point is at depth 0.
float CEntornoSueloVista::GetProfundidadPlano(int32_t referencia, const float mundo[3]) const {
    const IProfundidadEscena* p = GetProfundidadEscena();
    return p ? p->GetProfundidad(mundo, referencia) : 0.0f;
}

// The row loses its fraction before the tile view is asked; without a tile view the level is 0.
int32_t CEntornoSueloVista::GetNivelProfundidad(float profundidad, float fila) const {
    IVistaMosaico* m = m_r.GetMosaico();
    return m ? m->GetValorAltura(profundidad, int32_t(fila)) : 0;
}

float CEntornoSueloVista::GetEscalaFondo() const {
    IVistaMosaico* m = m_r.GetMosaico();
    return m ? m->GetEscalaImagen() : 1.0f;
}

void CEntornoSueloVista::GetDesplTexturaFondo(float& u, float& v) const {
    u = v = 0.0f;
}

// -1 stands for no texture, whether the tile view or its background is missing.
int32_t CEntornoSueloVista::GetTexturaProfundidad() const {
    IVistaMosaico* m = m_r.GetMosaico();
    CMosaicoFondo* f = m ? m->GetMosaicoFondo() : nullptr;
    return f ? f->GetTexturaMascara() : -1;
}

// `nivel` is left unwritten, so a caller may read it only after a true result.
bool CEntornoSueloVista::GetNivelClave(uint32_t, uint8_t&) const {
    return false; // the scenario description lists no key levels here
}

// The flushes below all start from this, so on the software path, or before the lists are
// initialised, they do nothing.
CListasRender* GetListasRenderVista() {
    const bool dispositivo =
        CSuperficieDibujo::IsAceleracion2D() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado();
    CListasRender* l = dispositivo ? g_pDispositivoD3D->GetListasRender() : nullptr;
    return l && l->IsInicializado() ? l : nullptr;
}

void VaciaListasImagen(CSuperficieDibujo* s, const CElementoGrafico& r) {
    CListasRender* l = GetListasRenderVista();
    if (!l || !s || !r.GetEscenario()) return;
    const CRectangulo& vista = s->GetClip();
    // The target and viewport are set here because passes before may have left others; both
    // flushes then draw within the clip.
    g_pDispositivoD3D->SetRenderTarget(-1);
    g_pDispositivoD3D->SetViewport({vista.x, vista.y, vista.ancho, vista.alto}, 0.0f, 1.0f);
    // Holds a reference to the renderer, so it must not outlive this call.
    const CEntornoSueloVista entorno(r);
    const uint32_t clave = uint32_t(r.GetEscenario()->GetIndice());
    l->DrawPoligonos(vista, clave, entorno, r.GetIndiceCamara());
    l->DrawQuadsTextura(vista, clave, entorno, uint32_t(r.GetIndiceCamara()));
}

// Sets no target or viewport: the triangles go to whatever is current.
void VaciaSombras(const CElementoGrafico& r) {
    CListasRender* l = GetListasRenderVista();
    if (l && r.GetEscenario()) l->DrawPoligonos3D(uint32_t(r.GetEscenario()->GetIndice()));
}

// Takes no scenario key, unlike the other two flushes.
void VaciaTranslucidos(CSuperficieDibujo* s) {
    CListasRender* l = GetListasRenderVista();
    if (l && s) l->DrawQuads(s->GetClip());
}
