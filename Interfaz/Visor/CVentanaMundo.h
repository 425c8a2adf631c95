// A world view window: one scenario seen through the renderer's transform, its camera (position, zoom,
// limits, scrolling and the zoom steps between levels), the pick under the mouse every frame and the
// routing of its mouse events to the command interface.
//
// The renderer has one transform: the framing (`CEncuadre`) of the scenario's picture, its camera's
// projection from world to picture pixels. A view's "2D projection" is that framing (screen <-> picture
// point); its "3D projection" is the renderer's projection (world -> picture point).
//
// A 3D scenario has no picture: the view's 3D transform is the renderer's projection turned by the view's
// own rotation and tilt about its target, and the same framing scales and places it, so the camera's corner
// is in projected coordinates and the 3D limit rules (limit kind 3) keep it within the scenario's boxes.
// The frame is the scenario's background colour with the units' models over it. Drawn by the device, a 3D
// scene's framing is the screen itself: the picture goes by the projection alone, not the camera's corner,
// so every screen point is turned through the framing, never through the camera.
#pragma once

#include "Depuracion/Paginas/CListaPaginasVista.h"
#include "EngineGrafico/Render/CAmbienteVista.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Interfaz/Visor/CBotonVisor.h"
#include "Interfaz/Visor/CCamaraAutomatica.h"
#include "Interfaz/Visor/CCamaraVisor.h"
#include "Interfaz/Visor/CClimaVentana.h"
#include "Interfaz/Visor/CMarcoVista.h"
#include "Interfaz/Visor/CMemoriaEscenario.h"
#include "Interfaz/Visor/CSeleccionMundo.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <functional>
#include <vector>

class CVisorMundo;
class CElementoGrafico;
class CEncuadre;
class CEscenarioGrafico;
class CProyeccion;
class CFlujoGrabacion;
struct CPosicionCamara;

class CVentanaMundo : public V_Ventana {
public:
    static constexpr int32_t ID_VISTA = 100;
    // The speeds of one frame of scrolling, normal, fast and slow.
    static constexpr float PASO_SCROLL = 12.0f;

    CVentanaMundo();
    ~CVentanaMundo() override;

    // Set up on the viewer; the start position gives the scenario, the centre and the camera. 0 on success.
    int32_t Init(CVisorMundo* visor, const CPosicionCamara& inicio, int32_t id = ID_VISTA,
                 const char16_t* nombre = u"VISOR MUNDO");
    void Free();

    // Shows a scenario centred on a world point; false when the world has no such scenario.
    bool SetEscenario(int32_t escenario, const float centro[3], int32_t camara);
    // Shows a scenario as the view last left it (its default place the first time); false when the
    // world has no such scenario.
    bool SetEscenario(int32_t escenario);
    // One remembered view per scenario the view has left; a scenario left again replaces its record.
    // A null tilt or rotation keeps the defaults.
    void GuardaMemoriaEscenario(int32_t escenario, const float punto[3], int32_t camara,
                                const uint32_t* inclinacion, const uint32_t* giro, float zoom);
    // The scenario's remembered view, or its defaults (the description's default point, or a 3D
    // scenario's pivot) with valido unset.
    void GetMemoriaEscenario(int32_t escenario, CMemoriaEscenario* salida) const;
    void ClearMemoriasEscenario() { m_memorias.clear(); }
    const std::vector<CMemoriaEscenario>& GetMemoriasEscenario() const { return m_memorias; }
    // The picture point under a world point (through the 3D projection); false without a renderer.
    bool ProyectaMundo(const float mundo[3], float mapa[2]) const;
    void CentraEnPunto(const float mundo[3]);
    // Shows the scenario (switching when it is another) centred on a world point; a zoom above 0 is
    // taken under the camera's limits, -1 keeps the current one.
    void CenterPunto(int32_t escenario, const float mundo[3], int32_t camara, float zoom);
    // Whether a world point of the shown scenario projects inside the view's area.
    bool IsPuntoVisible(const float mundo[3]) const;
    void CentraEnMapa(const float mapa[2]);
    // A 3D scenario: the view turns to a rotation and tilt (binary angles) about its target, the world
    // point at its centre, and travels under the 3D rules; other scenarios keep their drawn cameras.
    void Gira(int32_t giro, int32_t inclinacion);
    bool Is3D() const { return m_b3D; }
    // A view of fixed cameras shows the next (paso 1) or previous (-1) camera of its scenario,
    // wrapping; a 3D view or a scenario with one camera stays as it is.
    void PasaCamara(int32_t paso);
    int32_t GetGiro() const { return m_giro; }
    int32_t GetInclinacion() const { return m_inclinacion; }
    // The default tilt of a 3D view, 40 degrees.
    static constexpr int32_t INCLINACION_DEFECTO = 40 * 11930464;

    // One frame of edge or key scrolling: a push the next UpdateCamara integrates.
    void ScrollIzquierda(float velocidad) { Empuja(-1, 0, velocidad); }
    void ScrollDerecha(float velocidad) { Empuja(1, 0, velocidad); }
    void ScrollArriba(float velocidad) { Empuja(0, -1, velocidad); }
    void ScrollAbajo(float velocidad) { Empuja(0, 1, velocidad); }
    // One level closer or farther, animated in the steps of the kind; nothing while a step runs.
    void ZoomIn(int32_t tipo);
    void ZoomOut(int32_t tipo);
    // The zoom around the current centre (the camera's limits apply).
    void SetZoomLimitado(float zoom);
    void ResetZoom();
    bool IsAnimandoZoom() const { return m_pasosZoom > 0; }
    // A free animated zoom from one factor to the other, 1.0522 a frame, whatever the levels; a
    // running step or animation gives way to it. Stopping leaves the zoom where it got to.
    void StartZoom(float desde, float hasta);
    void StopZoom() { m_pasosZoom = 0; }
    float GetZoomFinal() const { return m_zoomFinal; }

    // Scripted camera movements: the centre glides to a world point, a travelling also to a zoom and, in
    // a 3D view, to a turn (sentido 0 the shorter way, 1 to the right, 2 to the left) and a tilt. The
    // movement takes its ticks when they are above 0, else as many frames as the distance at the speed
    // (at least `minimo` picture pixels a frame); it is dropped when it arrives or another replaces it.
    void StartIrAPunto(const float mundo[3], float minimo, float velocidad);
    void StartTravelling(const float mundo[3], float minimo, float velocidad, int32_t giro, int32_t sentido,
                         int32_t inclinacion, float zoom, int32_t ticks);
    void StopMovimiento() { m_mov.activo = false; }
    bool IsMoviendose() const { return m_mov.activo; }
    // The 3D turn and tilt keys, smoothed: each frame the step moves a fifth of the way to the input (binary
    // angles), so a held key gathers speed and a released one glides to a stop.
    void SuavizaAnalogico(int32_t inclinacion, int32_t giro);
    // A 3D view turned by a step (binary angle).
    void Girar(int32_t paso) { Gira(int32_t(uint32_t(m_giro) + uint32_t(paso)), m_inclinacion); }

    // Per frame, from the viewer.
    void PreUpdate() {}
    void UpdateCamara();
    void UpdateSeleccion();
    // The pick at a point relative to the view's area / in screen pixels (false outside the window).
    void Pick(CSeleccionMundo* salida, int32_t x, int32_t y);
    bool PickPantalla(CSeleccionMundo* salida, int32_t sx, int32_t sy);
    bool GetPuntoMapa(float salida[2], int32_t sx, int32_t sy) const;
    // A point of the view's area to its picture point and back, through the framing the frame is drawn
    // with: a 3D scene drawn by the device is its own picture, whatever the camera's place.
    void PantallaAMapa(const float pantalla[2], float mapa[2]) const;
    void MapaAPantalla(const float mapa[2], float pantalla[2]) const;
    void ClearSeleccion();
    // The text over a screen point: the display name of the first selectable unit there, else the last
    // text of the areas there; null when nothing under the point has one.
    const char16_t* GetTooltip(int32_t sx, int32_t sy) const;

    // V_Ventana
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnMouseEnter() override { m_bRatonDentro = true; }
    void OnMouseLeave() override;
    void OnCapturaPerdida() override { m_bCaja = false; }
    // A button over the view shows its own cursor; the view shows the command interface's.
    int32_t GetCursor() const override;
    void SetRect(const CRectangulo& rect) override;
    void Destroy() override;
    // The buttons join the window system with the view.
    void SetPadre(V_Ventana* padre) override;

    // The view's picture buttons (children of the view, so they go with it): the camera button while
    // the view follows a creature (when the configuration shows it), the close and go buttons of a
    // closable view while its buttons are shown. A click tells the view the button's kind: the camera
    // button stops following and makes the view the active one; close hides the dramatic window; go
    // centres the active view where this one looks, then hides it (the viewer hides it at its next step,
    // since the click comes from a button of the window that goes).
    void OnBoton(int32_t tipo);
    CBotonVisor* GetBoton(int32_t tipo) const { return tipo >= 0 && tipo < 3 ? m_botones[tipo] : nullptr; }
    // The camera button at the right-hand corner (mirrored) instead of the left.
    void SetBotonesDerecha(bool derecha);

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo, CVisorMundo* visor);

    // The frame overlay and the flags of a dramatic window.
    void SetTipoMarco(int32_t tipo) { m_marco.SetTipo(tipo); }
    const CMarcoVista& GetMarco() const { return m_marco; }
    void SetAutoZoom(bool activo) { m_bAutoZoom = activo; }
    bool IsAutoZoom() const { return m_bAutoZoom; }
    void SetBotones(bool activo);
    bool IsBotones() const { return m_bBotones; }
    void SetCerrable(bool activo);
    const CCamaraAutomatica& GetCamaraAutomatica() const { return m_automatica; }
    // Follows a creature: the view keeps it centred and its scenario's automatic-camera zones steer
    // the zoom and the centre. Null stops following.
    void FollowBicho(CBicho* bicho);
    CBicho* GetSeguido() const { return m_seguido.Get(); }
    bool IsCerrable() const { return m_bCerrable; }

    int32_t GetSerie() const { return m_serie; }
    // A new viewer numbers its views afresh, so that a mission's saved views do not hang on the missions
    // played before it in the same run.
    static void EmpiezaSeries() { s_serie = 0; }
    int32_t GetEscenario() const { return m_escenario; }
    int32_t GetIndiceCamara() const { return m_indiceCamara; }
    // The graphic scenario the view draws (its fixed cameras), null before one is shown.
    CEscenarioGrafico* GetEscenarioGrafico() const { return m_escGrafico; }
    float GetZoom() const { return m_camara.GetZoom(); }
    const CCamaraVisor& GetCamara() const { return m_camara; }
    CCamaraVisor& GetCamara() { return m_camara; }
    // The world point at the centre of the view (the picture point when nothing is under it); false
    // when the view's ground was not met there (no scenario or transform yet, or nothing under it).
    bool GetCentro(float salida[3]) const;
    // The world point under a picture point (the picture point itself when nothing is under it), and
    // whether the ground was met.
    bool GetPuntoMundo(const float mapa[2], float salida[3]) const;
    CElementoGrafico* GetRenderer() const { return m_renderer; }
    const CProyeccion* GetProyeccion3D() const;
    const CSeleccionMundo& GetSeleccion() const { return m_seleccion; }
    bool IsOculta() const { return m_bOculta; }
    void SetOculta(bool oculta) { m_bOculta = oculta; }
    bool IsCambiada() const { return m_bCambiada; }
    void SetCambiada(bool cambiada) { m_bCambiada = cambiada; }
    int32_t GetRecencia() const { return m_recencia; }
    void SetRecencia(int32_t r) { m_recencia = r; }
    void SetActiva(bool activa) { m_bActiva = activa; }
    bool IsActiva() const { return m_bActiva; }
    void SetBorde(int32_t borde) { m_borde = borde; }
    int32_t GetBorde() const { return m_borde; }
    bool IsCaja() const { return m_bCaja; }
    // The debug pages drawn over this view.
    CListaPaginasVista& GetPaginasDebug() { return m_paginas; }
    const CListaPaginasVista& GetPaginasDebug() const { return m_paginas; }

private:
    void Empuja(int32_t sx, int32_t sy, float velocidad);
    void UpdateScroll();
    void UpdateLimites();
    // A 3D scenario's transform: its rotation and tilt about the target; the limits projected through it.
    void SetVista3D();
    void UpdateSeguimiento();
    void UpdateMovimiento();
    void LiberaRenderer();
    // The renderer's framing set to the camera's place and zoom; null without a renderer.
    CEncuadre* Encuadra() const;
    void PasoZoom();
    CBicho* PickBicho(int32_t escenario, const int32_t punto[2]) const;
    // The nearest area under the point; with flags, only areas that have one of them.
    CAreaBase* PickArea(int32_t escenario, const int32_t punto[2], uint32_t flags = 0) const;
    void SeleccionaCaja();
    // Each area a pick may take: the viewer's own when it was given some, else the mission map's.
    void RecorreAreas(const std::function<void(CAreaBase*)>& f) const;
    CBotonVisor* CreaBoton(int32_t tipo);
    void ColocaBotones();

    static int32_t s_serie;

    CVisorMundo* m_visor = nullptr;
    int32_t m_serie = 0;
    int32_t m_escenario = -1;
    int32_t m_indiceCamara = 0;
    CEscenarioGrafico* m_escGrafico = nullptr;
    CElementoGrafico* m_renderer = nullptr;
    CClimaVentana m_clima; // before the view's weather, which reads it
    CAmbienteVista m_ambiente;
    bool m_bAmbiente = false;
    CCamaraVisor m_camara;
    // Scrolling: this frame's pushes, the integrated offsets and their limit.
    float m_empuje[2] = {}, m_desplaz[2] = {}, m_limiteScroll = 0;
    // An animated zoom step: ratio per frame (above 1 in, below 1 out), frames left and the final zoom.
    float m_ratioZoom = 1.0f, m_zoomFinal = 1.0f;
    int32_t m_pasosZoom = 0;
    CSeleccionMundo m_seleccion;
    int32_t m_puntoSeleccion[2] = {-1, -1};
    bool m_bRatonDentro = false;
    int32_t m_raton[2] = {};
    bool m_bCaja = false;
    float m_cajaInicio[2] = {}, m_cajaFin[2] = {};
    bool m_bOculta = false, m_bCambiada = false, m_bActiva = false;
    int32_t m_recencia = 0, m_borde = 0;
    CMarcoVista m_marco;
    bool m_b3D = false;
    int32_t m_giro = 0, m_inclinacion = INCLINACION_DEFECTO;
    CCamaraAutomatica m_automatica;
    CRefBicho m_seguido;
    bool m_bAutoZoom = false, m_bBotones = false, m_bCerrable = false, m_bBotonesDerecha = false;
    CBotonVisor* m_botones[3] = {};
    CListaPaginasVista m_paginas;
    struct CMovimiento {
        bool activo = false;
        float desde[2] = {}, hasta[2] = {};
        float zoomDesde = 1.0f, zoomHasta = 1.0f;
        int32_t giroDesde = 0, inclinacionDesde = 0;
        int64_t giroDelta = 0, inclinacionDelta = 0;
        int32_t paso = 0, pasos = 0;
    };
    CMovimiento m_mov;
    std::vector<CMemoriaEscenario> m_memorias;
    int32_t m_suaveInclinacion = 0, m_suaveGiro = 0;
};
