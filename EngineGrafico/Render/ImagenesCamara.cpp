// Camera pictures of picture scenarios.
#include "EngineGrafico/Render/ImagenesCamara.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Render/CElementoGrafico.h"

void DrawImagenesCamara(CSuperficieDibujo* s, const CElementoGrafico& r) {
    const CTablaImagenesCamara* tabla = r.GetEscenario() ? r.GetEscenario()->GetImagenesCamara() : nullptr;
    const CProyeccion* proyeccion = r.GetProyeccion();
    const CEncuadre* encuadre = r.GetEncuadre();
    if (!s || !tabla || !r.GetCamara() || !proyeccion || !encuadre) return;
    const int32_t camara = r.GetIndiceCamara();
    // The range test comes first because the index is used both as a shift count and to pick the
    // list.
    if (camara < 0 || camara >= CTablaImagenesCamara::NUM_CAMARAS || (tabla->sinImagenes >> camara & 1))
        return;
    const float zoom = encuadre->GetEscala();
    for (const CImagenCamara& e : tabla->listas[camara]) {
        if (!e.imagen) continue;
        // The points are on the ground, hence height 0. Each goes from world to image by the
        // projection and then from image to screen by the framing, in that order.
        const float mundo[3] = {e.x, e.y, 0.0f};
        float imagen[2], pantalla[2];
        proyeccion->TransformPunto2D(imagen, mundo);
        encuadre->ImagenAPantalla(pantalla, imagen);
        // The framing's zoom scales the picture as well as its position. No palette is passed, so
        // a paletted picture uses row 0 of its own, and no masks cut it.
        s->DrawImagenEscalada(pantalla[0], pantalla[1], zoom, e.imagen, 0, nullptr, MODO_NORMAL, 0, 0,
                              nullptr, 0, 1.0f);
    }
}
