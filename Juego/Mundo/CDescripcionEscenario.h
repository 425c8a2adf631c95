// A scenario's description: the per-scenario settings read from its entry of the base mission's
// scenario list (some keys from the mission's override entry) and its graphic scenario.
#pragma once

#include "EngineGrafico/Fondo3D/CFondo3D.h"
#include "Juego/Efectos/CGestorHuellas.h"

#include "Juego/Geometria/CControladorLimites3D.h"
#include "Juego/Geometria/CLineasRoce.h"
#include "Juego/Geometria/CRegionVisible.h"
#include "Juego/Geometria/CZonasBuceo.h"
#include "Juego/Geometria/CZonasCamaraAutomatica.h"
#include "Juego/Geometria/CZonasSombraAlternativa.h"
#include "Juego/Mundo/CMeteo.h"
#include "Juego/Mundo/CSeccionesEscenario.h"

#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CNodoEtiqueta;
class CGestorDescEscenarios;
class CGraficosEscenario;
class CSector;
class CEscenario;
class CFlujoGrabacion;
struct CRuido;
class IGestorRuidos;

class CDescripcionEscenario {
public:
    static constexpr int32_t TIPO_2D = 0;
    static constexpr int32_t TIPO_3D = 1;
    static constexpr int32_t MAX_DESTRUCCIONES = 1024;
    static constexpr float SIN_AGUA = 100000000.0f;
    // Vision-cone colours in the order of their keys.
    enum ColorVista {
        ALEMAN_CERCA,
        ALEMAN_LEJOS,
        ALEMAN_RANGO_FOCO,
        ALIADO_CERCA,
        ALIADO_LEJOS,
        ALIADO_RANGO_FOCO
    };
    static constexpr int NUM_COLORES_VISTA = 6;
    static const char* const CLAVES_COLOR_VISTA[NUM_COLORES_VISTA];

    CDescripcionEscenario() = default;
    ~CDescripcionEscenario() { Free(); }
    CDescripcionEscenario(const CDescripcionEscenario&) = delete;
    CDescripcionEscenario& operator=(const CDescripcionEscenario&) = delete;

    int32_t SetNombre(const char* nombre);
    // Reads the description; non-zero only when it was never named. Errors inside the data raise the
    // error flag and are traced, never fail the read.
    int32_t Load(CGestorDescEscenarios* gestor, const CNodoEtiqueta* nodo, const char* carpeta,
                 int32_t indice, const CNodoEtiqueta* especial);
    // After every description is read: the resonant scenarios' names become scenario numbers.
    void PostLoad(const CGestorDescEscenarios* gestor);
    void Free();
    void FreeDatos();
    // The weather clock made for the scenario (or the one read, kept), switched by the configuration's
    // weather detail and handed to the graphic scenario.
    void PreparaMeteo(bool crear);

    // The description's saved form, field by field; reading rebuilds it without the description
    // reader. The scenario (may be null) gives the sectors whose currents the state carries.
    // 0 on success; a failed read leaves the description unnamed and empty.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo, CEscenario* escenario = nullptr);
    // The graphic side's state: pending block names, decals, sector currents, weather and lights.
    int32_t SerializeEstado(int32_t bEscribe, CFlujoGrabacion* flujo, CEscenario* escenario);
    // After a read, the graphic scenario and the rub lines that the scenario's grid already points
    // at are taken from the description this one replaces (its own read lines are dropped).
    void TomaGraficos(CDescripcionEscenario& anterior);
    // After a read with nothing to take over: the rub lines into their scenario's grid.
    void InsertaLineasEnRejilla(CEscenario* escenario) { m_lineasRoce.InsertaEnRejilla(escenario); }

    const char* GetNombre() const { return m_nombre ? m_nombre : ""; }
    bool IsNombrado() const { return m_bNombrado; }
    bool HasError() const { return m_bError; }
    int32_t GetIndice() const { return m_indice; }
    int32_t GetTipo() const { return m_tipo; }
    int32_t GetModoVisual() const { return m_modoVisual; }
    // Whether the scenario's water takes the ambient curve as its picture does.
    bool IsCurvaAmbienteAgua() const { return m_bCurvaAmbienteAgua; }
    CGraficosEscenario* GetGraficos() const { return m_pGraficos; }
    // The scenario's weather clock (rain, snow or fog), null for a scenario without weather.
    CMeteo* GetMeteo() const { return m_meteo.get(); }
    // The clock's kind from the weather keys: 3 heavy rain, 2 rain, 1 snow, 0 fog only; -1 no weather.
    int32_t GetTipoMeteo() const;
    // The ground decals of the scenario (an explosion's scorch), counted down by the world's tick.
    CGestorHuellas& GetHuellas() { return m_huellas; }
    const char* GetFicheroImagen() const { return m_ficheroImagen ? m_ficheroImagen : ""; }
    // The streamed background file the entry names ("CARGADINAMICA_NOCHE" at night, else
    // "CARGADINAMICA"); empty when it names none. Known from the load on, not saved.
    const char* GetFicheroFondo() const { return m_ficheroFondo ? m_ficheroFondo : ""; }
    const char* GetRutaAgua() const { return m_rutaAgua; }
    const char* GetMusica() const { return m_musica; }
    // "ESCENARIOS_RESONANTES": the scenarios this one's shots and alarms echo in (-1 until resolved).
    const std::vector<int32_t>& GetResonantes() const { return m_resonantes; }
    // "PUNTOS_INTERESANTES": the places a soldier up again after a knock-out goes to look at.
    struct CPuntoInteres {
        float pos[3] = {};
        CSector* sector = nullptr;
    };
    static constexpr int32_t MAX_PUNTOS_INTERES = 256;
    const std::vector<CPuntoInteres>& GetPuntosInteres() const { return m_puntosInteres; }
    // Echoes a new noise through its manager into every resonant scenario the world has, at the
    // centre of its first sector; the number of resonant scenarios.
    int32_t ResuenaRuido(const CRuido& ruido, IGestorRuidos& gestor) const;
    // "POS_MUSICA" (null when not given) and "MUSICA_USA_VOLUMEN_FXS".
    const float* GetPosMusica() const { return m_bPosMusica ? m_posMusica : nullptr; }
    bool IsMusicaVolumenFxs() const { return m_bMusicaVolumenFxs; }
    float GetZoomBase() const { return m_zoomBase; }
    int32_t GetEscenarioPadre() const { return m_escenarioPadre; }
    // A "3D" scenario the subjective camera may look at.
    bool IsCamaraSubjetiva() const { return (m_flagsCamara & 1u) != 0; }
    // The height levels ("ALTURA_VISION_DUMMYS_0".."_3") that windows and dummies are sorted by.
    float GetAlturaVision(int32_t i) const { return i >= 0 && i < 4 ? m_alturasVision[i] : 0.0f; }
    int32_t GetDestinoBuceo() const { return m_destinoBuceo; }
    int32_t GetDestinoSalidaBuceo() const { return m_destinoSalidaBuceo; }
    bool IsFaseTren() const { return m_bFaseTren; }
    bool IsAnimacionesTambaleo() const { return m_bAnimacionesTambaleo; }
    bool IsParedesSolidasFinalMundo() const { return m_bParedesFinalMundo; }
    bool IsParedesSolidasGolpeables() const { return m_bParedesGolpeables; }
    bool IsNocturno() const { return m_bNocturno; }
    bool IsPermiteVaho() const { return m_bPermiteVaho; }
    uint32_t GetColorFondo() const { return m_colorFondo; }
    // The override colour when the description gives it.
    bool GetColorVista(int color, uint32_t* argb) const;
    int32_t GetModoAgua() const { return m_modoAgua; }
    float GetZSuperficie(const CSector* sector, float x, float y) const;
    int32_t GetCamaraDefecto() const { return m_camaraDefecto; }
    const float* GetXYZDefecto() const { return m_xyzDefecto; }
    // "POSGIRO", the rotation pivot of a 3D scenario's camera; null when the description gives none.
    const float* GetPosGiro() const { return m_posGiro[0] != FLT_MAX ? m_posGiro : nullptr; }
    float GetNevando() const { return m_nevando; }
    float GetLloviendo() const { return m_lloviendo; }
    float GetNiebla() const { return m_niebla; }

    // "INFO_MINI_MAPA": the scenario's minimap page; no page while its picture name is empty.
    struct CInfoMiniMapa {
        std::string grl;
        int32_t x = 0, y = 0, piso = -1;
        uint32_t angulo = 0; // binary angle
        float origen[2] = {}, destino[2] = {};
    };
    const CInfoMiniMapa& GetInfoMiniMapa() const { return m_miniMapa; }

    // "ADICIONALES": the scenarios drawn with this one, each with the region of it that shows (-1 for a
    // scenario the mission does not have).
    struct CRegionAdicional {
        int32_t escenario = -1;
        std::unique_ptr<CRegionVisible> region;
    };
    static constexpr int32_t MAX_ADICIONALES = 64;
    const std::vector<CRegionAdicional>& GetAdicionales() const { return m_adicionales; }
    // Whether the scenario is one of those drawn with this one.
    bool IsEscenarioAdicional(int32_t escenario) const;

    const CZonasBuceo& GetZonasBuceo() const { return m_zonasBuceo; }
    const CZonasSombraAlternativa& GetZonasSombraAlternativa() const { return m_zonasSombra; }
    const CZonasCamaraAutomatica& GetZonasCamaraAutomatica() const { return m_zonasCamara; }
    // The camera list, the river lines and the correspondence with another scenario.
    const CSeccionesEscenario& GetSecciones() const { return m_secciones; }
    // The first automatic-camera zone holding the sector, its fields written to the outputs given;
    // false when none does.
    bool FindCamaraAutomatica(const CSector* sector, int32_t* zona, int32_t* travelling, float* giro,
                              float* inclinacion, float* zoom, float* pos, float* peso) const;
    // The scenery's destruction states: by name (-1 without graphics or for an unknown name), and on or
    // off; the applied ones are kept and travel with the saved game.
    int32_t FindDestruccion(const char* nombre) const;
    int32_t SetDestruccion(int32_t indice, bool activa);
    const std::vector<int32_t>& GetDestrucciones() const { return m_destrucciones; }

    // The background blocks of a 3D scene, switched by name. Only a 3D description whose graphic
    // scenario has a 3D background takes them: with its block set loaded the block's bit changes in its
    // mask and the mask goes to the scene; otherwise the name waits in its list (cut to 31 characters)
    // for the scene's load.
    void ActivaBloque(const char* nombre);
    void DesactivaBloque(const char* nombre);
    void SetBloqueSinZBuffer(const char* nombre);
    // The block's index in the loaded block set (-1 when unknown or not loaded); 0 for a description
    // without a 3D background.
    int32_t FindBloque(const char* nombre) const;
    // Replaces the shown blocks' mask and hands it to the scene.
    void SetMascaraBloques(uint64_t mascara);
    // With the block set loaded: the waiting names switched on, then off, then drawn without depth
    // buffer, the lists emptied, and both masks handed to the scene.
    void AplicaBloquesPendientes();
    void FreeBloquesPendientes();
    const std::vector<std::string>& GetBloquesPorEncender() const { return m_bloquesPorEncender; }
    const std::vector<std::string>& GetBloquesPorApagar() const { return m_bloquesPorApagar; }
    const std::vector<std::string>& GetBloquesSinZBuffer() const { return m_bloquesSinZBuffer; }
    uint64_t GetMascaraBloques() const { return m_mascaraBloques; }
    uint64_t GetMascaraSinZBuffer() const { return m_mascaraSinZBuffer; }
    // A 3D description's scene: loaded from its picture file when the graphics are not loaded yet (the
    // waiting block changes then applied), and released.
    void LoadGraficosSiNo();
    void UnloadGraficos();
    // The most names a saved list may bring back.
    static constexpr int32_t MAX_BLOQUES_PENDIENTES = 1024;
    // A background change applied to the scenario: its tiles are replaced and its id kept (at most
    // MAX_CAMBIOS_YUV; a further one is applied but not kept for a restored game).
    static constexpr int32_t MAX_CAMBIOS_YUV = 8;
    void AplicaCambioYUV(int32_t id);
    const std::vector<int32_t>& GetCambiosYUV() const { return m_cambiosYUV; }
    CLineasRoce& GetLineasRoce() { return m_lineasRoce; }
    const CLineasRoce& GetLineasRoce() const { return m_lineasRoce; }
    // Null for a 2D description and for one whose type could not be read.
    const CControladorLimites3D* GetControladorLimites() const { return m_controlador.get(); }

    // "TEXTURAS_MOVILES": the 3D background's textures that scroll, and "REFRACCION_AGUA": the record that
    // switches its water's refraction on (null for none). Both are read whatever the type.
    static constexpr int32_t MAX_TEXTURAS_MOVILES = 256;
    const std::vector<CTexturaMovil>& GetTexturasMoviles() const { return m_texturasMoviles; }
    const CRegistroRefraccion* GetRefraccion() const { return m_refraccion.get(); }
    // A 3D scene's background is pointed at the moving textures (every world tick, and whenever the list
    // may have moved), and takes the refraction record when its scene is loaded.
    void EntregaTexturasMoviles();
    void LoadRefraccion();

    // Draw-state bytes the descriptions manager keeps per frame.
    bool m_bGraficosCargados = false;
    bool m_bDescargable = false;
    bool m_bEnVisibles = false;
    bool m_bMostrado = false;
    int32_t m_cuentaDescarga = 0;
    int32_t m_usos = 0;

private:
    void Reset();
    void LoadClavesPlanas(const CNodoEtiqueta* nodo, const CNodoEtiqueta* especial);
    void LoadGraficos(CGestorDescEscenarios* gestor, const char* carpeta);
    // "INFO_AGUA": each record's water mesh settings handed to a picture scenario's graphics.
    void LoadInfoAgua(const CNodoEtiqueta* lista);
    int32_t Error(const char* motivo);
    int32_t SerializeCampos(int32_t e, CFlujoGrabacion* f, CEscenario* escenario);
    int32_t SerializeListas(int32_t e, CFlujoGrabacion* f);
    int32_t SerializeCola(int32_t e, CFlujoGrabacion* f, CEscenario* escenario);
    // The sections read even after an error.
    void LoadFinal(const CNodoEtiqueta* nodo, CEscenario* escenario);
    void LoadTexturasMoviles(const CNodoEtiqueta* lista);
    void LoadRegistroRefraccion(const CNodoEtiqueta* nodo);
    int32_t SerializeTexturasMoviles(int32_t e, CFlujoGrabacion* f);
    int32_t SerializeRefraccion(int32_t e, CFlujoGrabacion* f);
    std::vector<CTexturaMovil> m_texturasMoviles;
    std::unique_ptr<CRegistroRefraccion> m_refraccion;

    char* m_nombre = nullptr;
    bool m_bNombrado = false;
    bool m_bError = false;
    int32_t m_indice = -1;
    int32_t m_escenarioPadre = -1;
    int32_t m_tipo = TIPO_2D;
    std::vector<int32_t> m_destrucciones;
    std::vector<std::string> m_bloquesPorEncender, m_bloquesPorApagar, m_bloquesSinZBuffer;
    uint64_t m_mascaraBloques = ~uint64_t(0), m_mascaraSinZBuffer = 0;
    bool TieneFondo3D() const;
    bool BloquesCargados() const;
    void CambiaBloque(const char* nombre, uint64_t* mascara, bool pon, std::vector<std::string>* espera);
    std::vector<int32_t> m_cambiosYUV;
    int32_t SerializeCambiosYUV(int32_t bEscribe, CFlujoGrabacion* flujo);
    CGraficosEscenario* m_pGraficos = nullptr;
    char* m_carpeta = nullptr;
    char* m_ficheroImagen = nullptr;
    char* m_ficheroFondo = nullptr;
    CGestorHuellas m_huellas;
    char* m_rutaAgua = nullptr;
    char* m_paletaNocheAgua = nullptr;
    char* m_rutaSuperBitmaps = nullptr;

    std::vector<int32_t> m_resonantes;
    std::vector<std::string> m_nombresResonantes;
    int32_t SerializeResonantes(int32_t bEscribe, CFlujoGrabacion* flujo);
    std::vector<CPuntoInteres> m_puntosInteres;
    void LoadPuntosInteres(CGestorDescEscenarios* gestor, const CNodoEtiqueta* lista);
    std::vector<CRegionAdicional> m_adicionales;
    // 1 when the list or one of its entries is malformed (it is then left out whole).
    int32_t LoadAdicionales(const CGestorDescEscenarios* gestor, const CNodoEtiqueta* lista);
    int32_t SerializeAdicionales(int32_t bEscribe, CFlujoGrabacion* flujo);
    int32_t SerializePuntosInteres(int32_t bEscribe, CFlujoGrabacion* flujo);
    char m_musica[32] = {};
    bool m_bPosMusica = false;
    float m_posMusica[3] = {};
    bool m_bMusicaVolumenFxs = false;
    bool m_bSonidoPasosAmplio = false;

    float m_zoomBase = 1.0f;
    CInfoMiniMapa m_miniMapa;
    int32_t m_zoomOutMax = -1;
    float m_maxDesplazamientoCamara = 0.0f;
    int32_t m_camaraDefecto = 1;
    float m_xyzDefecto[3] = {};
    float m_posGiro[3] = {};
    int32_t m_limite3D = 1;
    uint32_t m_flagsCamara = 0;
    bool m_bPrismaticos = false;
    float m_alturasVision[4] = {};

    int32_t m_modoVisual = 0;
    bool m_bNocturno = false;
    bool m_bSepia = false;
    bool m_bColorize = false;
    bool m_bFrio = false;
    bool m_bPermiteVaho = false;
    bool m_bFaseTren = false;
    bool m_bTraqueteo = false;
    bool m_bAnimacionesTambaleo = false;
    float m_nevando = 0.0f;
    float m_lloviendo = 0.0f;
    float m_niebla = 0.0f;
    int32_t m_primerTickLluvia = -1;
    bool m_bMeteorologiaBriefing = false;
    std::unique_ptr<CMeteo> m_meteo;
    uint8_t m_colorNiebla[3] = {};
    float m_intensidadNiebla = 0.69f;
    uint32_t m_colorFondo = 0xFF000000u;
    float m_anguloSombra = 160.0f;
    float m_elongSombra = 0.5f;
    uint32_t m_coloresVista[NUM_COLORES_VISTA] = {};
    bool m_bColorVista[NUM_COLORES_VISTA] = {};

    bool m_bParedesFinalMundo = false;
    bool m_bParedesGolpeables = false;

    float m_zSuperficie = 0.0f;
    int32_t m_modoAgua = 1;
    bool m_bDeformableAgua = false;
    bool m_bCurvaAmbienteAgua = false;
    int32_t m_alturaReflejo = 268435455;
    int32_t m_destinoBuceo = -1;
    int32_t m_destinoSalidaBuceo = -1;

    CZonasBuceo m_zonasBuceo;
    CZonasSombraAlternativa m_zonasSombra;
    CZonasCamaraAutomatica m_zonasCamara;
    CSeccionesEscenario m_secciones;
    CLineasRoce m_lineasRoce;
    std::unique_ptr<CControladorLimites3D> m_controlador;
};
