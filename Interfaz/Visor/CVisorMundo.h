// The world viewer of a running mission: six world views of which a screen layout shows one to six, the
// active view that the camera keys, scrolling and zoom act on, the pick kept under the mouse for the
// command interface, the per-frame camera step, the sound listener and the viewer's saved block.
#pragma once

#include "Interfaz/Visor/CCursorMundo.h"
#include "Interfaz/Visor/CGestorDramaticas.h"
#include "Interfaz/Visor/CSeleccionMundo.h"
#include "Interfaz/Visor/CVistaAproximacionVisor.h"
#include "Interfaz/Visor/FormatosVisor.h"
#include "Juego/Contratos/VisorMundo.h"
#include "Juego/Mision/CMision.h"

#include <cstdint>
#include <memory>
#include <vector>

class CVentanaMundo;
class CFlujoGrabacion;
class V_Ventana;
class CBicho;

class CVisorMundo : public IVisorMundo {
public:
    // The mapped actions the step reads.
    enum Accion {
        RAPIDO = 0,
        LENTO = 1,
        ZOOM_IN = 2,
        ZOOM_OUT = 3,
        ZOOM_NORMAL = 4,
        SCROLL_UP = 5,
        SCROLL_DOWN = 6,
        SCROLL_LEFT = 7,
        SCROLL_RIGHT = 8,
        CAMARA_LEFT = 9,
        CAMARA_RIGHT = 10,
        CAMARA_UP = 11,
        CAMARA_DOWN = 12
    };

    CVisorMundo() = default;
    ~CVisorMundo() override;
    CVisorMundo(const CVisorMundo&) = delete;
    CVisorMundo& operator=(const CVisorMundo&) = delete;

    // IVisorMundo. Init fails (1, a line on the trace channel naming what) when the start position names
    // no scenario of the world, or its scenario's description gives a zoom or camera out of range.
    int Init(const CPosicionCamara* inicio) override;
    void Start() override {}
    void Update() override;
    void PreparaDibujo() override;
    void Reset() override { Free(); }
    void OnResolucion(int32_t ancho, int32_t alto) override;
    void SetPausa(bool pausa) override { m_bPausa = pausa; }
    bool IsPausa() const override { return m_bPausa; }
    uint8_t GetFlag() const override { return m_flag; }
    void SetFlag(uint8_t flag) override { m_flag = flag; }
    // The active view's scenario and world centre, which the sounds and the music follow.
    const CPosicionCamara* GetCamara() const override { return m_bInicializado ? &m_camara : nullptr; }
    bool SigueBichoGuion(int32_t vista, CBicho* bicho) override;
    bool CentraGuion(int32_t vista, const float* punto, int32_t escenario) override;
    // The view's camera goes at once to a point of a scenario (switching to it when it is another) and,
    // in a 3D view, turns to the angle; the view stops following a unit. False when the view cannot
    // show that scenario.
    bool ViajaA(CVentanaMundo* vista, const float* punto, int32_t escenario, uint32_t angulo);
    bool DejaDeSeguirGuion(int32_t vista) override;
    bool SetZoomGuion(int32_t vista, float zoom) override;
    void SetFormatoGuion(int32_t formato) override { SetFormato(formato, true); }
    void PasaCamaraGuion(int32_t paso) override;
    // The active view shows the world's next or previous scenario that has ground (cyclic); not while
    // the dramatic window is up or the exchange window is open.
    void EscenarioSiguiente() { PasaEscenario(1); }
    void EscenarioAnterior() { PasaEscenario(-1); }
    void PasaEscenario(int32_t paso);

    void Free();
    bool IsInicializado() const { return m_bInicializado; }

    // Layouts.
    // The free layout (10) shows the first view alone on the rectangle given {x, y, width, height}; none
    // gives an empty one.
    void SetFormato(int32_t formato, bool ordenar, const int32_t libre[4] = nullptr);
    void AplicarFormato(int32_t formato);
    void SetFormatoLibre(const CRectangulo& rect);
    void AlinearVistas();
    int32_t GetFormato() const { return m_formato; }
    int32_t GetNumVistas() const { return m_numVistas; }

    // Views.
    CVentanaMundo* GetVista(int32_t i) const { return i >= 0 && i < MAX_VISTAS ? m_vistas[i] : nullptr; }
    CVentanaMundo* GetVistaActiva() const { return m_activa; }
    CVentanaMundo* SetVistaActiva(CVentanaMundo* vista);
    void SiguienteVista();
    CVentanaMundo* GetVistaBajoRaton() const;
    CVentanaMundo* GetVistaPorId(int32_t serie) const;
    int32_t GetEscenarioActivo() const;
    // Called by a view before it handles a mouse event: false when the event is consumed here.
    bool OnMouseVista(CVentanaMundo* vista, const CEventoEntrada& evento);

    // The pick: kept each frame, handed to the command interface.
    void SetSeleccion(const CSeleccionMundo& seleccion, int32_t escenario);
    int32_t GetSeleccion(CSeleccionMundo* salida, int32_t* escenario) const;

    // The world cursor. SetTipoCursor keeps the kind a tool asks for (applied at once only when asked);
    // SetValorCursor shows a kind at once. Both survive a saved game and a remade cursor.
    bool SetTipoCursor(int32_t tipo, bool aplicar);
    void SetValorCursor(int32_t tipo);
    int32_t GetModoCursor() const { return m_cursor ? m_cursor->GetTipoPedido() : 0; }
    bool IsCursorVisible() const { return m_cursor && m_cursor->IsVisible(); }
    void SetPausaCursor(bool pausa) {
        if (m_cursor) m_cursor->SetVisible(!pausa);
    }
    // Once a drawn frame, from the mission's drawing.
    void DrawCursor() {
        if (m_cursor) m_cursor->Update();
    }
    const CCursorMundo* GetCursorMundo() const { return m_cursor.get(); }

    // The command interface the views talk to: the one given, else the running mission's when it
    // implements IInterfazMundo.
    void SetInterfazMundo(IInterfazMundo* interfaz) { m_interfaz = interfaz; }
    IInterfazMundo* GetInterfazMundo() const;
    // The world's areas the pick tests (the map objects' list; none until it is given).
    void SetAreas(const std::vector<CAreaBase*>* areas) { m_areas = areas; }
    const std::vector<CAreaBase*>* GetAreas() const { return m_areas; }
    void SetScrollMargenes(bool activo) { m_bScrollMargenes = activo; }
    // The 3D tilt bound in degrees the up (maxima) or down key stops at.
    float GetLimiteInclinacion(bool maxima);
    void SetCursorCamara(bool activo) { m_bCursorCamara = activo; }

    // The saved block ("GVVI"); 0 on success. A failed read leaves the viewer freed.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // The dramatic window, which the dramatic-view manager shows, moves and hides. Size mode 0 gives the
    // configured size, 3 a small 160 x 120 window, any other none; angles are binary angles.
    void ShowDramatica(int32_t escenario, int32_t modoTamano, const float punto[3], bool botones, float zoom,
                       int32_t camara, uint32_t inclinacion, uint32_t angulo, float elevacion);
    void UpdateDramatica(int32_t escenario, const float punto[3], bool autoZoom, float zoom, int32_t camara,
                         uint32_t inclinacion, uint32_t angulo);
    void HideDramatica();
    // The dramatic window goes at the viewer's next step (asked from inside its own windows).
    void PideOcultarDramatica() { m_bOcultarDramatica = true; }
    bool IsOcultarDramaticaPedido() const { return m_bOcultarDramatica; }
    // The active view stops following and looks where the view looks: its scenario, camera and centre.
    void CenterDramaticaEnActiva(const CVentanaMundo* vista);
    int32_t GetIdDramatica() const;
    CVentanaMundo* GetDramatica() const { return m_dramatica; }
    bool IsDramaticaMostrada() const { return m_bDramaticaMostrada; }
    CRectangulo GetRectDramatica() const { return m_rectDramatica; }
    void SetRectDramatica(const CRectangulo& r) { m_rectDramatica = r; }
    void SetMarcoActiva(int32_t tipo);
    void SetMarcoDramatica(int32_t tipo);
    CGestorDramaticas* GetGestorDramaticas() const { return m_gestor.get(); }
    // The game the manager asks; the running game's when none is given.
    void SetEntornoDramaticas(IEntornoDramaticas* entorno);

    // Whether a creature, or else its active dummy, is seen in one of the six views.
    bool IsBichoVisible(const CBicho* bicho) const;

private:
    void Clear();
    V_Ventana* GetRaiz() const;
    void Adjunta(CVentanaMundo* v, bool adjuntar);
    void PasoCamaraActiva();
    void UpdateOyentes();
    void UpdateCamaraSonido();
    // A new world cursor, given the kept kinds; none (with a trace line) when its animation is missing.
    void CreaCursor();

    bool m_bInicializado = false;
    CVentanaMundo* m_vistas[MAX_VISTAS] = {};
    int32_t m_numVistas = 0;
    CVentanaMundo* m_activa = nullptr;
    int32_t m_formato = 0;
    CSeleccionMundo m_seleccion;
    std::unique_ptr<CCursorMundo> m_cursor;
    int32_t m_tipoCursor = 0;
    int32_t m_valorCursor = 0;
    int32_t m_escenarioSeleccion = 0;
    bool m_bScrollMargenes = true;
    // The global parameters' tilt bounds: their indexes, found on first use (-2 before it).
    int32_t m_indiceInclinacionMax = -2, m_indiceInclinacionMin = -2;
    bool m_bCursorCamara = false;
    bool m_bPausa = false;
    uint8_t m_flag = 0;
    IInterfazMundo* m_interfaz = nullptr;
    const std::vector<CAreaBase*>* m_areas = nullptr;
    CPosicionCamara m_camara;
    int32_t m_ancho = 800, m_alto = 600;
    CVentanaMundo* m_dramatica = nullptr;
    bool m_bDramaticaMostrada = false;
    bool m_bOcultarDramatica = false;
    CRectangulo m_rectDramatica{560, 10, 230, 202};
    std::unique_ptr<IEntornoDramaticas> m_entornoJuego;
    std::unique_ptr<CGestorDramaticas> m_gestor;
    // The view approach's hold on the active view, handed down while the viewer is set up.
    std::unique_ptr<CVistaAproximacionVisor> m_aproximacion;
};
