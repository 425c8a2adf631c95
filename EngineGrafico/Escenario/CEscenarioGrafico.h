// The drawable world of one scenario: its fixed cameras, scenery elements and their masks read from
// the scenario graphic file, six layers of drawables, the water overlay, the camera object lists
// and the switchable scenery. The renderers that draw it (CElementoGrafico) are kept in its list;
// the operations that need the renderer's class live with the renderer
// (CEscenarioGraficoRenderers.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CCamaraEscenario.h"
#include "EngineGrafico/Escenario/CCapaAgua.h"
#include "EngineGrafico/Escenario/CElementoEscenario.h"
#include "EngineGrafico/Escenario/CEstadosEscenario.h"
#include "EngineGrafico/Escenario/CFicheroEscenarioGrafico.h"
#include "EngineGrafico/Escenario/CListasObjetosCamara.h"
#include "EngineGrafico/Render/CZonaGrafica.h"
#include "utils/Contenedores/CLista.h"

class CElementoGrafico;
class CConoGrafico;
class CFuenteMosaico; // the streamed background reader
class CCurvasColor;
class CImagen;
class IRelojMeteo;
struct CTablaImagenesCamara;

class CEscenarioGrafico {
public:
    static constexpr uint32_t EST_INICIALIZADO = 0x10;
    static constexpr uint32_t TIPO_NINGUNO = 0, TIPO_FICHERO = 1, TIPO_VISTAS = 2;
    static constexpr int32_t NUM_CAPAS = 6, CAPA_NINGUNA = 6;
    static constexpr uint32_t RENDERER_OCULTO = 0x10000;

    CEscenarioGrafico();
    ~CEscenarioGrafico();
    CEscenarioGrafico(const CEscenarioGrafico&) = delete;
    CEscenarioGrafico& operator=(const CEscenarioGrafico&) = delete;

    void Init();
    // A picture scenario from its graphic file: the world passes the picture (graphic file) path,
    // its index, the water overlay path, the night water palette, the scenery-state (object) file
    // path, its background reader and whether masks load with the cameras. 0, or the reader's code.
    int32_t Load(const char* fichero, int32_t indice, const char* agua, const char* paletaNocheAgua,
                 const char* objetos, CFuenteMosaico* lectorFondo, bool cargaMascaras,
                 void* descripcion = nullptr);
    void Free();

    // Drawables.
    CDibujable* CreateDibujable(int32_t capa);
    CDibujable* CreateDibujableEnLista(CLista<CDibujable*>* lista);
    void DestroyDibujable(CDibujable* dibujable);
    void DestroyDibujableDeLista(CLista<CDibujable*>* lista, CDibujable* dibujable);
    int32_t SetCapaDibujable(CDibujable* dibujable, int32_t capa);
    // Takes a drawable of this scenario out of its layer and appends it at the end of the same layer of
    // the target (this one when null), restamped with the target's index and tag: drawn after the others
    // there, and from then on the target's to destroy. 1 when it is in none of this scenario's layers or
    // a layer is being walked; the drawable then stays where it was.
    int32_t AddDibujableAlFinal(CDibujable* dibujable, CEscenarioGrafico* destino = nullptr);
    // Layer kinds 0..5; null for others.
    CLista<CDibujable*>* GetCapa(int32_t capa);
    CLista<CDibujable*>* GetListaConos() { return &m_dibujablesConos; }
    void ActivaMarcasCapas();
    // A layer switched off is left out of every frame of this scenario's renderers; all are on at set-up
    // and stay as the developer leaves them while the scenario lives. Layers outside 0..5 read off.
    bool IsCapaEncendida(int32_t capa) const {
        return capa >= 0 && capa < NUM_CAPAS && (m_capasEncendidas & (1u << capa)) != 0;
    }
    void SetCapaEncendida(int32_t capa, bool encendida);
    void DesactivaMarcasCapa(int32_t sello);

    // Renderers (defined with the renderer).
    CElementoGrafico* CreateElementoGrafico();
    void DestroyElementoGrafico(CElementoGrafico* renderer);
    CLista<CElementoGrafico*>* GetRenderers() { return &m_renderers; }
    int32_t MarcaFotogramaNuevo();
    void CalculaOrdenRenderers(CCamaraEscenario** camaras, int32_t* n);
    bool HayRendererVisible();
    void DibujaDepuracion(int32_t x, int32_t y, int32_t columnas, int32_t filas);
    // Per-frame step: the water overlay, the weather phase and every renderer.
    void Update();

    // Cameras.
    uint32_t GetNumCamaras() const { return m_numCamaras; }
    CCamaraEscenario* GetCamara(int32_t i);
    int32_t GetIndiceCamara(const CCamaraEscenario* camara) const;
    int32_t PreloadCamara(int32_t i, bool mascaras);
    int32_t SetCamarasActivas(uint32_t mascara, bool cargar, bool quitaPartes, bool calculaPartes);
    void LiberaPartesCamara(int32_t i);
    // The parts of every scenery element for camera i; 1 when the camera is unknown.
    int32_t CalculaPartesElementos(int32_t i);

    // Scenery elements.
    uint32_t GetNumElementos() const { return m_numElementos; }
    CElementoEscenario* GetElemento(uint32_t i) { return i < m_numElementos ? &m_elementos[i] : nullptr; }

    // Set-up by the file reader.
    int32_t CreaCamaras(uint32_t n);
    int32_t CreaElementos(uint32_t n);
    void FreeCamarasElementos();

    uint32_t GetEstado() const { return m_estado; }
    uint32_t GetTipo() const { return m_estado & 0xF; }
    // The world marks the scenarios it shows as 3D views (TIPO_VISTAS) this way.
    void SetTipo(uint32_t tipo) { m_estado = (m_estado & ~0xFu) | (tipo & 0xF); }
    bool IsInicializado() const { return (m_estado & EST_INICIALIZADO) != 0; }
    int32_t GetIndice() const { return m_indice; }
    uint8_t GetOrdenFichero() const { return m_fichero.GetOrden(); }
    const char* GetNombreFichero() const { return m_nombreFichero.c_str(); }
    CFicheroEscenarioGrafico& GetFichero() { return m_fichero; }
    CCapaAgua& GetCapaAgua() { return m_agua; }
    CListasObjetosCamara& GetListasObjetos() { return m_objetos; }
    CEstadosEscenario& GetEstados() { return m_estados; }
    CFuenteMosaico* GetLectorFondo() const { return m_lectorFondo; }
    const char* GetPaletaNocheAgua() const { return m_paletaNocheAgua.c_str(); }
    bool GetCargaMascaras() const { return m_bCargaMascaras; }
    void* GetDescripcion() const { return m_descripcion; }

    // With `aplicaAgua` a loaded water overlay takes the picture's colour curves (null: its plain colours).
    void SetFondo(CImagen* fondo, bool aplicaAgua, const CCurvasColor* curvas = nullptr);
    // After a device reset: the water overlay's textures made and filled again.
    void ActualizaAgua();
    CImagen* GetFondo() const { return m_fondo; }
    void SetColorFondo(int32_t color) { m_colorFondo = color; }
    int32_t GetColorFondo() const { return m_colorFondo; }
    void SetEtiqueta(int32_t etiqueta) { m_etiqueta = etiqueta; }
    int32_t GetEtiqueta() const { return m_etiqueta; }
    // The world's weather clock (stepped with the scenario, not owned; null for none) and its kind: 1 snow,
    // 2 rain, 3 heavy rain (0 fog only).
    void SetMeteo(IRelojMeteo* meteo, int32_t tipo);
    IRelojMeteo* GetMeteo() const { return m_meteo; }
    const float* GetFuerzasMeteo() const { return m_fuerzas; }
    // The second weather strength: above 0 lit with white light, below 0 a haze of that strength.
    void SetNivelLuz(float nivel) { m_fuerzas[1] = nivel; }
    float GetFaseMeteo() const { return m_faseMeteo; }
    void SetItemAgua(uint32_t vista, const char* nombre, const float* velocidad, uint8_t factorAlfa,
                     uint8_t sesgoAlfa, uint8_t refAlfa);
    // Night water: reloads the overlay from the graphic file's name with "_SUST.H2O" when asked.
    int32_t SetAguaNoche(bool recargar);
    bool GetAguaNoche() const { return m_bAguaNoche; }
    static std::string NombreAguaNoche(const char* fichero);
    // Links another scenario to be drawn with this one, as one of this scenario's zones: its seven lists,
    // used by views whose yaw lies on the closed arc desde..hasta when `rango` is set, and showing only the
    // drawables that pass the volume test (none: all). The world links them from the scenario description's
    // additional regions. False when either is not set up or the other is already linked.
    bool AddEscenarioEnlazado(CEscenarioGrafico* otro, int32_t valor, bool rango = false, uint32_t desde = 0,
                              uint32_t hasta = 0, const IVolumenZona* volumen = nullptr);
    // The zones, one per linked scenario in link order; the renderers select their lists through them.
    const CZonaGrafica* GetZonas() const { return m_zonas.empty() ? nullptr : m_zonas.data(); }
    int32_t GetNumZonas() const { return int32_t(m_zonas.size()); }
    int32_t GetContadorUpdates() const { return m_contadorUpdates; }
    // The camera pictures drawn over the background (not owned); null for none.
    void SetImagenesCamara(const CTablaImagenesCamara* tabla) { m_imagenesCamara = tabla; }
    const CTablaImagenesCamara* GetImagenesCamara() const { return m_imagenesCamara; }

private:
    // The per-frame step of the scenario's own data (water, weather, counter).
    void UpdateDatos();
    // Destroys every renderer and sight-cone display (with the renderer).
    void LiberaRenderers();
    void FreeDatos();
    void RecorreCapas(void (*funcion)(CDibujable*, int32_t), int32_t valor);

    int32_t m_indice = 0;
    uint32_t m_estado = 0;
    CImagen* m_fondo = nullptr;
    int32_t m_colorFondo = 0;
    uint32_t m_numCamaras = 0;
    int32_t m_etiqueta = 0;
    uint8_t m_bMeteo = 0;
    float m_faseMeteo = 0.0f;
    float m_fuerzas[3] = {};
    IRelojMeteo* m_meteo = nullptr;
    std::unique_ptr<CCamaraEscenario[]> m_camaras;
    CCapaAgua m_agua;
    void* m_descripcion = nullptr;
    CLista<CElementoGrafico*> m_renderers;
    CLista<CConoGrafico*> m_conos;
    CLista<CDibujable*> m_capas[NUM_CAPAS];
    CLista<CDibujable*> m_dibujablesConos;
    struct CEnlace {
        CEscenarioGrafico* escenario;
        int32_t valor;
        bool operator==(const CEnlace& o) const { return escenario == o.escenario; }
    };
    CLista<CEnlace> m_enlazados;
    std::vector<CZonaGrafica> m_zonas;
    uint32_t m_numElementos = 0;
    std::unique_ptr<CElementoEscenario[]> m_elementos;
    CFicheroEscenarioGrafico m_fichero;
    CListasObjetosCamara m_objetos;
    CEstadosEscenario m_estados;
    int32_t m_contadorUpdates = 0;
    bool m_bAguaNoche = false;
    std::string m_nombreFichero;
    std::string m_paletaNocheAgua;
    CEscenarioGrafico* m_dueno = nullptr;
    CFuenteMosaico* m_lectorFondo = nullptr;
    bool m_bCargaMascaras = true;
    const CTablaImagenesCamara* m_imagenesCamara = nullptr;
    uint32_t m_capasEncendidas = (1u << NUM_CAPAS) - 1;
};
