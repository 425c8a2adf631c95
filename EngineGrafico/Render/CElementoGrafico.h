// The scenario renderer: draws one graphic scenario as one world view sees it, through its view transform
// and the framing of the background picture: background, the seven drawable lists in a fixed order with
// zone culling and depth ordering, and the second pass that fits the drawn units behind the scenery masks.
// It is also the mask set into which that pass gathers the masks covering a unit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "EngineGrafico/Engine/CObjetoGrafico.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Escenario/CParteDibujable.h"
#include "EngineGrafico/Render/CEncuadre.h"
#include "EngineGrafico/Render/CVistaMosaicoFondo.h"
#include "EngineGrafico/Render/CZonaGrafica.h"

class CAmbienteVista;
class CCamaraEscenario;
class CDibujable;
class CEscenarioGrafico;
class CGrupoMascaras;
class CProyeccion;
class CSuperficieDibujo;
class CVistaFondo3D;

// What the world view asks of one frame.
struct COpcionesDibujo {
    static constexpr uint32_t SIN_SEGUNDA_PASADA = 1, SIN_FONDO = 2, SIN_DIBUJABLES = 4, SIN_OCLUSION = 8;
    uint32_t flags = 0;
};

// Two parts overlap when their screen rectangles do (half-open) and either both are cylinders or their
// silhouettes intersect.
bool PartesSolapan(const CParteDibujable& a, const CParteDibujable& b);

class CElementoGrafico : public CConjuntoMascaras {
public:
    // Render switches (the flags word).
    static constexpr uint32_t FL_MODO_FONDO = 0x3, FL_MODO_MODELOS = 0xC, FL_FONDO_2 = 0x10,
                              FL_ENSANCHA = 0x20, FL_MALLA = 0x40, FL_SUSPENDIDO = 0x10000,
                              FL_INICIALES = 0x108;
    // Pitch of a view looking straight down.
    static constexpr int32_t PITCH_CENITAL = 0x40000000;
    // The drawn-drawables list starts with room for this many and grows beyond it.
    static constexpr int32_t kDibujadosIniciales = 2048;

    CElementoGrafico();
    ~CElementoGrafico() override;
    CElementoGrafico(const CElementoGrafico&) = delete;
    CElementoGrafico& operator=(const CElementoGrafico&) = delete;

    int32_t Init(CEscenarioGrafico* escenario);
    void Free();
    void SetVista(int32_t yaw, int32_t pitch, const float* origen, const float* valoresCamara, float escala);
    void SetCamara(CCamaraEscenario* camara, bool valoresVentana);
    void SetFondo3D(CVistaFondo3D* vista);
    // Whether a 3D background view with its background is attached.
    bool HasFondo3D() const;
    void SetZoom3D(float zoom);
    float GetEscala() const;
    void PrepararFrame(int32_t indiceVista);
    // Picks the background picture the next frame shows, asking for none of its tiles: its size is then
    // known to a view that never draws.
    void EligeImagen();
    void Draw(CSuperficieDibujo* superficie, int32_t valorDibujo, const COpcionesDibujo* opciones);
    // One drawable as the 3D list pass draws it (debug pages).
    void DrawDibujable(CSuperficieDibujo* superficie, CDibujable* dibujable, int32_t detalle);

    // The view rectangle in picture pixels: the framing position rounded down, the far edges up.
    CRectPantalla GetRectPantalla() const;
    static int32_t GetNivelDetalle(float escala);

    // The world view's size of this view and the camera values its window keeps.
    void SetTamano(int32_t ancho, int32_t alto);
    void SetValoresVentana(const float* valores);
    void SetFlags(uint32_t flags) { m_flags = flags; }
    // The adaptive load level the world view measures; above 1 lets simple models skip their depth test.
    void SetNivelCarga(int32_t nivel) { m_nivelCarga = nivel; }
    int32_t GetNivelCarga() const { return m_nivelCarga; }
    void SetNumero(int32_t numero) { m_numero = numero; }
    void PedirRefrescoMosaico() { m_bRefresco = 1; }
    // Another tile view for this view (not owned; tests); null leaves none, which draws the background
    // colour.
    void SetMosaico(IVistaMosaico* mosaico);

    // The view's 3D background, weather, haze and light (not owned); null draws none of them.
    void SetAmbiente(CAmbienteVista* ambiente) { m_ambiente = ambiente; }
    CAmbienteVista* GetAmbiente() const { return m_ambiente; }

    uint32_t GetFlags() const { return m_flags; }
    CEscenarioGrafico* GetEscenario() const { return m_escenario; }
    CProyeccion* GetProyeccion() const { return m_proyeccion.get(); }
    CEncuadre* GetEncuadre() const { return m_encuadre.get(); }
    IVistaMosaico* GetMosaico() const { return m_bUsaMosaico ? m_mosaico : nullptr; }
    CCamaraEscenario* GetCamara() const { return m_camara; }
    int32_t GetIndiceVista() const { return m_indiceVista; }
    int32_t GetIndiceCamara() const;
    bool IsNoche() const { return m_bNoche != 0; }
    int32_t GetAncho() const { return m_ancho; }
    int32_t GetAlto() const { return m_alto; }
    float GetZoom3D() const { return m_zoom3D; }
    const std::vector<CGrupoMascaras*>& GetElementosVisibles() const { return m_visibles; }
    float GetMsUltimoFrame() const { return m_msFrame; }

    // The renderer being prepared or drawing, for the graphic objects; null between frames.
    static CElementoGrafico* GetActual() { return s_actual; }
    // The drawable being drawn and the detail level, for the graphic objects.
    static CDibujable* GetDibujableActual() { return s_dibujableActual; }
    static int32_t GetDetalleActual() { return s_detalleActual; }
    // The pitch a renderer gets at Init (the world view sets it).
    static void SetPitchDefecto(int32_t pitch) { s_pitchDefecto = pitch; }

    // The second pass of a picture frame for one drawable: the scenery masks in front of it, then its
    // software drawing through them (or its device drawing).
    void PasadaOclusion(CSuperficieDibujo* superficie, const CRectPantalla& vista, bool conOclusion,
                        CDibujable* dibujable, int32_t detalle);

private:
    struct CDibujado {
        CDibujable* dibujable;
        bool oclusion;
    };

    void DrawPicture(CSuperficieDibujo* superficie, uint32_t opciones);
    void Draw3D(CSuperficieDibujo* superficie, uint32_t opciones);
    void DrawFondo(CSuperficieDibujo* superficie);
    // The water overlay of the camera over the tile view whose corner is at (x, y), at zoom z.
    void DrawCapaAgua(CSuperficieDibujo* superficie, float x, float y, float z);
    void SeleccionaElementosVisibles(const CRectPantalla& vista);
    // The seven lists drawn this frame: the scenario's, or selected through the zones into m_temporales.
    void PreparaListas(CLista<CDibujable*>* listas[NUM_LISTAS_DIBUJO]);
    void LiberaListas();
    void DrawLista(CSuperficieDibujo* superficie, CLista<CDibujable*>* lista, const CRectPantalla& vista,
                   bool recoge, bool oclusion, int32_t detalle);
    void DrawListaRender3D(CSuperficieDibujo* superficie, CLista<CDibujable*>* lista,
                           const CRectPantalla& vista, int32_t detalle);
    // The lists of a 3D frame on the software path.
    void DrawListasSoftware3D(CSuperficieDibujo* s, CLista<CDibujable*>* listas[NUM_LISTAS_DIBUJO],
                              const CRectPantalla& vista, int32_t detalle);
    // List 0 mirrored below the scenario's reflection height, before the translucent background.
    void DrawReflejos(CSuperficieDibujo* s, CLista<CDibujable*>* lista, const CRectPantalla& vista,
                      int32_t altura, int32_t detalle);
    void DibujaPrimeraPasada(CSuperficieDibujo* superficie, CDibujable* d, int32_t detalle, bool oclusion);
    void RecogeMascaras(CDibujable* d, const CRectPantalla& caja);
    CContextoCamara GetContexto() const;
    bool IsTipoImagen() const;
    bool IsDispositivo() const;

    std::vector<CGrupoMascaras*> m_visibles;
    CEscenarioGrafico* m_escenario = nullptr;
    int32_t m_yaw = 0, m_pitch = 0;
    float m_origen[2] = {};
    std::unique_ptr<CProyeccion> m_proyeccion;
    std::unique_ptr<CEncuadre> m_encuadre;
    float m_zoom3D = 1.0f, m_invZoom3D = 1.0f;
    int32_t m_ancho = 800, m_alto = 600;
    CCamaraEscenario* m_camara = nullptr;
    CVistaFondo3D* m_vistaFondo = nullptr;
    uint32_t m_flags = 0;
    float m_anchoFondo = 0.0f, m_altoFondo = 0.0f;
    int32_t m_indiceVista = 0;
    uint8_t m_bUsaMosaico = 0;
    IVistaMosaico* m_mosaico = nullptr;
    std::unique_ptr<CVistaMosaicoFondo> m_mosaicoPropio; // made on first need over the scenario's source
    uint8_t m_bRefresco = 0;
    uint8_t m_bNoche = 0;
    int32_t m_valorDibujo = 0;
    float m_valoresVentana[3] = {};
    CLista<CDibujable*> m_temporales[NUM_LISTAS_DIBUJO];
    int32_t m_numero = 0;
    float m_msFrame = 0.0f;
    CAmbienteVista* m_ambiente = nullptr;
    int32_t m_nivelCarga = 0;

    static CElementoGrafico* s_actual;
    static CDibujable* s_dibujableActual;
    static int32_t s_detalleActual;
    static int32_t s_pitchDefecto;
    static std::vector<CDibujado> s_dibujados;
};
