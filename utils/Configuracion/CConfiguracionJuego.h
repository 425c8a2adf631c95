// The player's and developers' options of "OUTPUT\ZELM3.CFG", with the per-mission memory of the last
// camera position, and the font configuration of "DATA\FONTS\FONT.CFG".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CNodoEtiqueta;
class CEscritorEtiquetas;

struct CRollingDemo {
    std::string fichero;          // FILE
    uint8_t dibujaCursor = 0;     // DRAWCURSOR
    uint8_t noDibujaTerminal = 0; // NODRAWTERMINAL
};

struct CPosicionMision {
    char mision[32] = {};
    char escenario[32] = {};
    float xyz[3] = {0, 0, 0};
    int32_t camara = 0;
    uint32_t angulo = 0; // binary angle, 2^32 a full turn
    float zoom = 0.0f;
    int32_t linea = 0;
    bool conPosicion = false;
};

// What the world view gives to remember a mission's camera.
struct CVistaMision {
    const char* escenario = nullptr;
    float xyz[3] = {0, 0, 0};
    int32_t camara = 0;
    uint32_t angulo = 0;
    float zoom = 0.0f;
};

class CConfiguracionJuego {
public:
    static constexpr const char* kFichero = "OUTPUT\\ZELM3.CFG";
    // Where an unreadable configuration is kept before defaults replace it.
    static constexpr const char* kFicheroDanado = "OUTPUT\\ZELM3.CFG.DANADO";

    CConfiguracionJuego();
    ~CConfiguracionJuego() { Free(); }
    CConfiguracionJuego(const CConfiguracionJuego&) = delete;
    CConfiguracionJuego& operator=(const CConfiguracionJuego&) = delete;

    int Init();
    void Free();
    void SetDefaults();
    int Load(); // 1 when the file cannot be loaded
    int Save(); // 0 when written

    void SetResolucion(int indice);
    int GetResolucion() const { return m_resolucion; }
    int GetAnchoPantalla() const;
    int GetAltoPantalla() const;
    void GetResolucion(int32_t tam[2]) const;
    static int GetAnchoBase() { return 800; }
    static int GetAltoBase() { return 600; }
    void SetNivel(int nivel);
    void SetZoomOutAtajo(int valor);
    float GetVolumenCanal(const char* nombre) const;
    void GetEscritorio(int32_t valores[4]) const;
    int GetPrimerRolling() const;
    int GetClaseCPU() const { return m_claseCPU; }
    void SetClaseCPU(int clase);
    const std::vector<CRollingDemo>& GetRollingDemos() const { return m_rolling; }

    void SetUltimaPosMision(const char* mision, int32_t linea);
    int32_t GetLineaMision(const char* mision) const;
    void SetPosicionMision(const char* mision, const CVistaMision& vista);
    bool HasMision(const char* mision) const;
    const char* GetEscenarioMision(const char* mision) const;
    void GetXYZMision(const char* mision, float xyz[3]) const;
    int32_t GetCamaraMision(const char* mision) const;
    uint32_t GetAnguloMision(const char* mision) const;
    float GetZoomMision(const char* mision) const;
    const std::vector<CPosicionMision>& GetPosicionesMision() const { return m_misiones; }

    bool IsCargado() const { return m_bCargado; }
    bool IsCambiado() const { return m_bCambiado; }
    void SetCambiado() { m_bCambiado = true; }

    // Options, by their keys.
    uint8_t m_bCache, m_bYuvDescomprimido, m_bTooltip, m_bCirculosSeleccion, m_bInvulnerableInvisible;
    uint8_t m_bCargaDinamica;
    int32_t m_cargaDinamicaEscenarios3D;
    uint8_t m_bBichosFijaEscenarios3DEnMem, m_bGestionDinamicaVolsComp, m_bGenerarTodosVolsCompCamara;
    uint8_t m_bCargaDinamicaMasksVol, m_bCamaraVisor, m_bNoVioletas, m_bPermiteVistasAlemanes;
    uint8_t m_bMusicaJuego, m_bQualitySound, m_bSonidoDesactivado; // SONIDOS
    float m_volMusicaJuego, m_volEfectosJuego, m_volGeneral, m_volAllied;
    uint8_t m_bCompresionAnimaciones, m_bEliminaMaterialesRedundantes;
    int32_t m_zoomOutAtajoEscenarios;
    uint8_t m_bEscritorioFormatoLibre;
    int32_t m_escritorio[4];
    uint8_t m_bMargenesUnlock, m_bAvisaLimiteMascaras, m_bRollingEnVentana;
    uint8_t m_bEfectosAtmosfericos, m_bZoomGuai, m_bFrameadoAdaptativo; // DUVEK
    int32_t m_nivel;
    uint8_t m_bQuitaPintadoBichosAdaptativo;
    uint8_t m_bInfoVueltaProgramaEnRolling;
    // INFORED: trace options of network games, kept across SetDefaults.
    uint8_t m_bVolcado, m_bBichosDespiertos, m_bAliadosControlados, m_bLimitarItemDebug, m_bResumenBichos;
    uint8_t m_bTodoEnCargaPartida;
    char m_szLimitarAItem[32];
    std::vector<std::string> m_bichosAdicionales;
    uint8_t m_bProbandoRedEnUnSoloOrdenata, m_bUsarComprobacionCrc, m_bComprobarVersionDatos;
    // The file read asked for the network trace: VOLCADO itself is turned off as it is read, so the file
    // written back never asks for it again, but the network games of this run keep their trace.
    uint8_t m_bTrazaRed = 0;
    uint8_t m_bMensajeMomentaneo, m_bEjecucionLimitadaPorEsc, m_bNoEjecutarEscSoloPorPintar;
    int32_t m_numRollingInicialEnDemo;
    int32_t m_ticksMediaEstGmt;
    char m_szExpandGmt[32];
    uint8_t m_bExpandGmtIni, m_bSombreado, m_bAceleracionHardware, m_bVisAssertsComoLogs;
    int32_t m_userIdActivo;
    uint8_t m_bTooltipsEnRecuadro, m_bTooltipsEnRaton, m_bTrazaTexturasHard;

private:
    enum Tipo { T_BOOL, T_INT, T_FLOAT, T_TEXTO32, T_TIPOCPU };
    struct Campo {
        const char* clave;
        Tipo tipo;
        void* dato;
    };
    const Campo* FindCampo(const char* clave) const;
    void ReadCampo(const CNodoEtiqueta* seccion, const char* clave);
    void WriteCampo(CEscritorEtiquetas& escritor, const char* clave) const;
    void LoadMisiones(const CNodoEtiqueta* lista);
    void GuardaDanado();
    CPosicionMision* FindMision(const char* mision);
    const CPosicionMision* FindMision(const char* mision) const;

    std::vector<Campo> m_campos;
    int m_claseCPU = 0;
    int m_resolucion = 1;
    std::vector<CRollingDemo> m_rolling;
    std::vector<CPosicionMision> m_misiones;
    bool m_bCargado = false;
    bool m_bCambiado = false;
};

extern CConfiguracionJuego* g_pConfiguracionJuego;

class CConfiguracionFuentes {
public:
    static constexpr const char* kFichero = "DATA\\FONTS\\FONT.CFG";
    int Load(); // always 0
    void Free() { m_bCargado = false; }

    int32_t m_idiomaOriental = 0; // 0 bitmap fonts, 1 ideographic Unicode font, 2 Slavic Unicode font
    uint8_t m_espacioIdeograficoAlto = 0;
    uint8_t m_espacioIdeograficoBajo = 0;
    bool m_bCargado = false;
};

extern CConfiguracionFuentes* g_pConfiguracionFuentes;
