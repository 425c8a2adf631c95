// The smoke cloud's emitter and the graphic object of particle emitters.
#include "EngineGrafico/Efectos/CEmisorNubeHumo.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "utils/CAleatorio.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Runs a smoke cloud on one particle source and draws a picture at each living particle. After
// Init, SetPosicion and Start, Paso is called once per tick; CalculaAspecto then works out the
// screen points and bounds for a camera, and the draw methods read those points back.
// CObjetoGraficoParticulas drives this from the drawing side: its Update must run for a camera
// before its draws show anything there.
int32_t CEmisorNubeHumo::Init(int32_t tamPool, int32_t enfriamiento, const CImagen* imagen, int32_t vida) {
    Free();
    // The record holds the life in 16 bits, and the draw methods divide by it, so zero and values
    // above 32767 are refused. Free has already run, so a refused Init leaves the emitter without
    // a picture.
    if (tamPool <= 0 || vida <= 0 || vida > INT16_MAX) return 1;
    m_parametros = ParametrosParticulas{};
    m_parametros.radioDisco = 15;
    m_parametros.tamPool = tamPool;
    m_parametros.porTick = 1;
    m_parametros.enfriamiento = enfriamiento;
    m_parametros.velocidad[2] = 1.0f;
    m_parametros.colorFinal[1] = 16;
    m_parametros.vida = int16_t(vida);
    m_parametros.flagsAspecto = ParametrosParticulas::COLOR_LINEAL;
    m_fuente.SetParametros(&m_parametros);
    m_imagen = imagen;
    return 0;
}

void CEmisorNubeHumo::Free() {
    m_fuente.Free();
    // The picture is borrowed: it is forgotten here, not deleted.
    m_imagen = nullptr;
}

void CEmisorNubeHumo::SetPosicion(const float* pos) {
    for (int k = 0; k < 3; ++k)
        m_parametros.origen[k] = pos[k];
}

void CEmisorNubeHumo::Paso(CAleatorio& azar) {
    // Both numbers are drawn on every step, even while emission is stopped, so the generator
    // advances here by the same amount either way.
    const uint32_t r1 = azar.Next(), r2 = azar.Next();
    // The remainder gives -2 to 2 in sixths: a draw of 9 leaves 4, then 2, so about 0.33 sideways.
    // The upward speed of 1 set by Init is left alone.
    m_parametros.velocidad[1] = float(int32_t(r1 % 5) - 2) * VELOCIDAD_LATERAL;
    m_parametros.velocidad[0] = float(int32_t(r2 % 5) - 2) * VELOCIDAD_LATERAL;
    m_fuente.Paso(azar);
}

void CEmisorNubeHumo::CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect) {
    m_fuente.CalculaAspecto(camara, proyeccion, rect);
    // An inverted rectangle means no point was added; widening it could make it look filled.
    if (!m_imagen || rect[0] > rect[2]) return;
    // The pictures reach beyond the points by their hot spot and size.
    rect[0] -= m_imagen->m_hotX;
    rect[1] -= m_imagen->m_hotY;
    // With a hot spot at 10 and a width of 32, a point at x = 100 reaches from 90 to 123.
    rect[2] += int32_t(m_imagen->m_ancho) - m_imagen->m_hotX + 1;
    rect[3] += int32_t(m_imagen->m_alto) - m_imagen->m_hotY + 1;
}

void CEmisorNubeHumo::DibujaSoftware(int32_t camara, CSuperficieDibujo* s, void* mascara) const {
    const ParametrosParticulas* p = m_fuente.GetParametros();
    if (!m_imagen || !p || !s || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    const int32_t L = p->vida;
    const uint32_t modo = sustractivo ? MODO_SUSTRACTIVO : MODO_ADITIVO;
    for (const Particula& q : m_fuente.GetParticulas()) {
        if (!q.IsViva()) continue;
        const int32_t edad = L - q.vida;
        // Half a sine wave over the life gives a strength from 0 to 31: with a life of 40, age 10
        // gives 22 and age 20 gives 31.
        const int32_t fila = std::max(0, int32_t(31.68 * std::sin(double(edad) * 3.1415 / double(L))));
        float c[2];
        const float zoom = ImagenAPantallaActual(q.pantalla[camara], c);
        s->DrawImagenEscalada(c[0], c[1], zoom, m_imagen, uint32_t(fila), nullptr, modo, 0, 0,
                              static_cast<CColeccionMascaras*>(mascara), 0, 1.0f);
    }
}

void CEmisorNubeHumo::DibujaHardware(int32_t camara, CSuperficieDibujo* s) const {
    const ParametrosParticulas* p = m_fuente.GetParametros();
    if (!m_imagen || !p || !s || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    const int32_t L = p->vida;
    const int32_t modo = sustractivo ? MODO_SUSTRACTIVO : MODO_ADITIVO;
    for (const Particula& q : m_fuente.GetParticulas()) {
        if (!q.IsViva()) continue;
        const int32_t edad = L - q.vida;
        // The same curve as an alpha: age 10 of 40 gives 180 - 1 = 179. At age 0 the subtraction
        // gives -1, which the lower limit turns into 0.
        const int32_t alfa = std::max(0, int32_t(255.0 * std::sin(double(edad) * 3.1416 / double(L))) - 1);
        const uint32_t rgb = sustractivo ? 0u : 0xFFFFFFu;
        float c[2];
        const float zoom = ImagenAPantallaActual(q.pantalla[camara], c);
        DrawImagenEfectoDispositivo(*s, m_imagen, c, zoom, modo, uint32_t(alfa) << 24 | rgb);
    }
}

void CObjetoGraficoParticulas::Update(int32_t camara, const CProyeccion* proyeccion, const float*, int32_t,
                                      const CVistaDibujo*, int32_t) {
    if (camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    // Starts inverted so that the first point sets all four sides; if it stays inverted, the
    // result is an empty rectangle.
    int32_t r[4] = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    if (m_emisor && proyeccion) m_emisor->CalculaAspecto(camara, proyeccion, r);
    // The bounds include both ends, hence the + 1: 90 to 123 is 34 wide.
    const CRectPantalla rect =
        r[0] > r[2] ? CRectPantalla{0, 0, 0, 0} : CRectPantalla{r[0], r[1], r[2] - r[0] + 1, r[3] - r[1] + 1};
    m_rect[camara] = m_rectDibujo[camara] = rect;
}

void CObjetoGraficoParticulas::DrawSoftware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*,
                                            const CVistaDibujo*, const CRectPantalla*, void* mascara) {
    // A zero width marks a camera for which the last Update found no particles.
    if (m_emisor && camara >= 0 && camara < NUM_CAMARAS_DIBUJO && m_rect[camara].ancho > 0)
        m_emisor->DibujaSoftware(camara, s, mascara);
}

void CObjetoGraficoParticulas::DrawHardware(CSuperficieDibujo* s, int32_t camara, const CProyeccion*,
                                            const CVistaDibujo*, void*) {
    if (m_emisor && camara >= 0 && camara < NUM_CAMARAS_DIBUJO && m_rect[camara].ancho > 0)
        m_emisor->DibujaHardware(camara, s);
}
