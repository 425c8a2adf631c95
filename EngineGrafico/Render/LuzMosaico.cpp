// Tile view lighting.
#include "EngineGrafico/Render/LuzMosaico.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/OclusionDibujable.h"

void SetLuzMosaicoVista(const CElementoGrafico& r, float nivelLuz, const uint8_t color[3],
                        const CLuzCamara& camara) {
    IVistaMosaico* mosaico = r.GetMosaico();
    const CProyeccion* proyeccion = r.GetProyeccion();
    if (!r.GetCamara() || !mosaico || !proyeccion || !color) return;
    CIluminacionMosaico i;
    i.nivel = nivelLuz;
    // The ground point under the screen's corner, and its depth for the camera.
    const float pantalla[2] = {0.0f, 0.0f};
    float imagen[2] = {0.0f, 0.0f}, mundo[3];
    // Without a framing the image point stays at (0, 0), the picture's own corner.
    if (const CEncuadre* e = r.GetEncuadre()) e->PantallaAImagen(imagen, pantalla);
    proyeccion->DesTransforma(mundo, imagen, 0.0f);
    const IProfundidadEscena* p = GetProfundidadEscena();
    // With no scene depth set, the depth is 0.
    i.profundidad = p ? p->GetProfundidad(mundo, r.GetIndiceCamara()) : 0.0f;
    const float escala = mosaico->GetEscalaImagen();
    // A record scale of 2 over a tile view scale of 4 gives 0.5. A tile view scale of 0 or less
    // would make the division meaningless, so the ratio stays 1.
    i.razon = escala > 0.0f ? camara.escalaImagen / escala : 1.0f;
    for (int k = 0; k < 3; ++k)
        i.color[k] = color[k];
    i.altoVista = float(r.GetAlto());
    i.luz[0] = camara.valores[0];
    i.luz[1] = camara.valores[1];
    mosaico->SetIluminacion(i);
    // The mark is only ever set here: a level of 0 still replaces the lighting values but doesn't
    // take the mark away.
    if (nivelLuz > 0.0f) mosaico->SetIluminado();
}
