// What one view of a scenario shows besides its drawables: the 3D background and its water, rain and snow,
// the haze band and the light colour, with the scenario description's values the world hands over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "EngineGrafico/Clima/IClima.h"

class CEfectoLluvia;
class CEfectoNieve;
class CElementoGrafico;
class CFondo3D;
class CProyeccion;
class CSuperficieDibujo;
class CVistaParalelaFondo;

// The scenario description's values for a view.
struct CDatosAmbiente {
    static constexpr int32_t SIN_REFLEJO = 0xFFFFFFF;
    uint8_t colorLuz[3] = {0, 0, 0};
    float fraccionNiebla = 0.69f;
    int32_t alturaReflejo = SIN_REFLEJO;
    CFondo3D* fondo3D = nullptr; // the scenario's 3D background, not owned
    // The transform the 3D background is drawn through where the renderer's own has no view matrix (the
    // orthographic camera of the software path); not owned. Null: the renderer's camera and framing as a
    // parallel projection, so the background lies under the drawables as they are placed.
    const CProyeccion* vistaFondo = nullptr;
    IMundoClima* mundo = nullptr; // lightning, thunder and splashes; null for none
    // The camera plane's fog values for the model images under a fogged 3D background: the depth that
    // counts as no fog, the plane's fog offset and its fog scale. A scale of 0 leaves the screen-row
    // gradient alone.
    float referenciaNiebla = 0.0f, offsetNiebla = 0.0f, escalaNiebla = 0.0f;
    // The scenario's description is a moving-train scenario and the mission's clock runs: the background
    // and the models on a floor rattle.
    bool tren = false;
};

// The train rattle of a phase: -|sin(phase x 2 pi / 2^32)^3 x 0.66|, in [-0.66, 0].
float GetValorTraqueteo(uint32_t fase);

// The light colour of a view: the description's, or, when it is all zero, white for a lit scenario
// (level above 0) and (126, 89, 66) otherwise.
void GetColorLuz(const uint8_t descripcion[3], float nivelLuz, uint8_t salida[3]);
// The haze strength of a light level below 0 as the alpha of the band's top: round(-level x 255) held to
// 0..255; 0 for levels at or above 0.
uint8_t GetAlfaNiebla(float nivelLuz);
// The haze band: the surface's width, from its top down to height x fraccion, fading from `alfa` to clear
// in the colour; through the device (format 4, state block 34, one strip) or blended into the pixels.
void DrawNieblaVista(CSuperficieDibujo* s, uint8_t alfa, float fraccion, const uint8_t color[3]);
// A band of the screen from y0 to y1 over x0..x1 through the device (format 4, state block 34, one strip of
// two triangles), its top corners in `arriba` and its bottom corners in `abajo` (ARGB); false when the
// device gives no vertices.
bool DrawBandaDispositivo(float x0, float y0, float x1, float y1, uint32_t arriba, uint32_t abajo);
// A software frame's pixel that nothing was drawn on (the value the video mode's overlay skips): the
// device's picture under it shows through.
constexpr uint16_t kPixelNadaDibujado = 1;
// The same band in software: `color` (RGB565) blended into the first `filas` rows of the surface's clip
// rectangle, each row at the 0..32 weight `peso(row)` gives, clipped to the buffer (16-bit buffers only).
// Pixels still marked as nothing drawn keep the mark: the device's picture shows there.
void MezclaBandaSoftware(CSuperficieDibujo* s, int32_t filas, uint16_t color,
                         const std::function<uint32_t(int32_t)>& peso);
// A band on the software path: blended into what the software buffer holds, and drawn through the device
// (when there is one) over the picture the device holds under the pixels nothing was drawn on, so that it
// fades over the whole view as on the device path. `arriba` and `abajo` as for DrawBandaDispositivo.
void DrawBandaSoftware(CSuperficieDibujo* s, float alto, uint32_t arriba, uint32_t abajo);

class CAmbienteVista : public IRenderClima {
public:
    CAmbienteVista();
    ~CAmbienteVista() override;
    CAmbienteVista(const CAmbienteVista&) = delete;
    CAmbienteVista& operator=(const CAmbienteVista&) = delete;

    // Binds the view and makes its weather from the scenario's strengths: rain (heavy above 1.0) when the
    // third is above 0, snow when the first is. A weather kind whose library is missing stays off.
    int32_t Init(CElementoGrafico* renderer, const CDatosAmbiente& datos);
    void Free();

    // One weather step: the rain ticks (making splashes when `primero`), then the snow; only with a camera.
    void StepTiempo(bool primero);
    // The weather pass: haze, rain, snow; only with a camera.
    void DrawTiempo(CSuperficieDibujo* s);
    // The light colour of this view becomes the process-wide one.
    void SetLuzMosaico();
    // After the device made its resources again: the tile view and the water overlay restore themselves, or
    // the 3D background reloads; the weather textures too.
    void RestauraRecursos();
    // The 3D background passes into the view's surface.
    void DrawFondoOpacos(CSuperficieDibujo* s);
    void DrawFondoTranslucidos(CSuperficieDibujo* s);
    void DrawFondoAgua(CSuperficieDibujo* s);
    // The rattle the last opaque pass computed (0 outside train scenarios).
    float GetTraqueteo() const { return m_traqueteo; }
    // The tint of a model image at a screen row (from the view's top) and a depth (16-bit scale, larger
    // nearer): the fog colour with the fog's amount as 255 minus its alpha. False unless a 3D background is
    // drawn under fog (a light level above 0).
    bool GetTinteNiebla(float fila, float profundidad, uint32_t* tinte) const;

    const CDatosAmbiente& GetDatos() const { return m_datos; }
    CEfectoLluvia* GetLluvia() const { return m_lluvia.get(); }
    CEfectoNieve* GetNieve() const { return m_nieve.get(); }
    // The light colour the last view prepared set.
    static const uint8_t* GetColorLuzActual() { return s_colorLuz; }

    // IRenderClima: the view the weather falls over.
    void GetTamanoVista(int32_t* ancho, int32_t* alto) const override;
    float GetEscala() const override;
    void PantallaAMundo(float x, float y, float* mundo) const override;
    int32_t GetTexturaFondo() const override { return -1; }

private:
    const float* GetFuerzas() const;
    bool HayCamara() const;
    const CProyeccion* GetVistaFondo();
    // The rattle of the current world tick; `avanza`: the counters move and the rattle sound starts.
    float CalculaTraqueteo(bool avanza);

    CElementoGrafico* m_renderer = nullptr;
    CDatosAmbiente m_datos;
    std::unique_ptr<CEfectoLluvia> m_lluvia;
    std::unique_ptr<CEfectoNieve> m_nieve;
    std::unique_ptr<CVistaParalelaFondo> m_paralela; // made on first need
    float m_traqueteo = 0.0f;
    int32_t m_contadorTraqueteo = 0, m_secuenciaTraqueteo = 0;
    static uint8_t s_colorLuz[3];
};
