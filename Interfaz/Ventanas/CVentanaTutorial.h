// The tutorial (or objectives) panel: a box at a fixed place of the screen with a caption, a heading and
// the orders of the current step; each step waits for a mission event, a time or the end of its spoken
// order, then gives way to the next. It draws through a window of its own that the command interface
// attaches to the mission's root window while the panel shows, and travels with the saved game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Interfaz/Ventanas/CPintorImagen.h"
#include "Interfaz/Ventanas/LineasTexto.h"
#include "Juego/Contratos/EscuchasEventos.h"

class CFlujoGrabacion;
class CSuperficieDibujo;
class V_Ventana;
struct CEventoEntrada;

class CVentanaTutorial {
public:
    static constexpr int32_t ID_VENTANA = 101;
    // The panel's size when its picture is missing.
    static constexpr int32_t ANCHO = 290, ALTO = 215;
    // The panel's picture and its arrows ("TutorialWnd", "FlechaUp_Ordenes", "FlechaDown_Ordenes").
    static constexpr const char* LIBRERIA = "DATA\\INTERFAZ\\TUTORIALWND.GRL";
    static constexpr int32_t MAX_PASOS = 1024, MAX_ORDENES = 256;
    static constexpr int32_t TAM_WAV = 32;
    static constexpr int32_t MAX_TEXTO = 2048;
    // No screen is larger: a panel corner or a box beyond it is a damaged file or record.
    static constexpr int32_t MAX_COORDENADA = 16384;

    struct COrden {
        uint32_t texto = 0;
        int32_t lineas = 0;
        char wav[TAM_WAV] = {};
    };
    struct CPaso {
        uint32_t evento = 0;
        bool completado = false;
        int32_t espera = -1;
        bool esperaWav = false;
        std::vector<COrden> ordenes;
        std::vector<uint32_t> consejos;
    };

    CVentanaTutorial();
    ~CVentanaTutorial();
    CVentanaTutorial(const CVentanaTutorial&) = delete;
    CVentanaTutorial& operator=(const CVentanaTutorial&) = delete;

    // The tutorial file under DATA\MISIONES\; 1 when it is missing or empty.
    int32_t Init(const char* ruta);
    void Free();
    // Attaches the panel's window to the root (or takes it away); nothing without a window.
    void SetVisible(bool visible, V_Ventana* raiz);
    void OnEvento(uint32_t codigo);
    void Update();
    void Draw(CSuperficieDibujo* s);
    // The arrows; true when the event was used.
    bool OnMouse(const CEventoEntrada& e);
    // The current step's spoken order starts once, when the step is first drawn.
    void UpdateSonido();
    void PausaSonido();
    void ReanudaSonido();
    // The saved form after the owner's presence word. 0 on success; reading replaces this panel only
    // when the whole record is sound.
    // Writing, `mostrado` (when given) stands for the shown and attached flags.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo, const bool* mostrado = nullptr);

    bool IsInicializado() const { return m_bInicializado; }
    bool IsVisible() const { return m_bVisible; }
    bool IsAdjunta() const { return m_bAdjunta; }
    bool IsLibreriaTomada() const { return m_libreria.IsTomada(); }
    V_Ventana* GetVentana() const { return m_ventana; }
    // The first step not completed; -1 when every step is.
    int32_t GetPasoActual() const;
    const std::vector<CPaso>& GetPasos() const { return AlDia().m_pasos; }
    int32_t GetPrimeraLinea() const { return AlDia().m_primeraLinea; }
    int32_t GetLineasOrdenes() const { return AlDia().m_lineasOrdenes; }
    int32_t GetLineasVisibles() const { return m_visiblesOrdenes; }
    bool IsMasTexto() const { return AlDia().m_bMasTexto; }
    bool IsParpadeo() const { return AlDia().m_bParpadeo; }
    bool IsFlechaArriba() const { return m_bArriba; }
    bool IsFlechaAbajo() const { return m_bAbajo; }
    // The orders of the current step from the first line shown, one per line.
    std::u16string GetTextoOrdenes();
    // The Help font's measures, which tests may fix.
    void SetMetricas(AvanceCaracter avance, int32_t altoLinea);
    // Whether the step's spoken order still plays; tests may stand in for the sound engine.
    using SonandoFn = bool (*)(uint32_t handle);
    void SetSonando(SonandoFn f) { m_sonando = f; }

private:
    friend class CVentanaPanelTutorial;
    void PreparaPaso();
    // Every mission event sets the current step up again, whatever its code; the events that passed
    // the interface by (none of its steps waits for their codes) are caught up with here, before
    // anything reads or changes what that set-up makes.
    const CVentanaTutorial& AlDia() const {
        if (m_eventosVistos != EventosMisionPasados()) const_cast<CVentanaTutorial*>(this)->PonAlDia();
        return *this;
    }
    void PonAlDia();
    void ParaSonido();
    void CreaVentana();
    void CalculaVisibles();
    const char16_t* Texto(uint32_t id) const;
    AvanceCaracter Avance() const;

    bool m_bInicializado = false, m_bVisible = false, m_bArriba = false, m_bAbajo = false;
    bool m_bMasTexto = false, m_bParpadeo = false, m_bAdjunta = false;
    int32_t m_pasoSonando = -1;
    int32_t m_x = 0, m_y = 0;
    uint32_t m_sonido = 0xFFFFFFFFu;
    // A restored game's handle, written again as read until a sound of this run replaces it.
    uint32_t m_sonidoGuardado = 0xFFFFFFFFu;
    int32_t m_ordenes[4] = {}, m_zonaConsejos[4] = {};
    uint32_t m_titulo = 0, m_cabeceraOrdenes = 0, m_cabeceraConsejos = 0;
    int32_t m_visiblesConsejos = 0, m_lineasOrdenes = 0, m_visiblesOrdenes = 0;
    int32_t m_cuentaParpadeo = 0, m_primeraLinea = 0;
    // The passed-by events already caught up with.
    uint32_t m_eventosVistos = EventosMisionPasados();
    // The step, box width, font and text table whose orders' lines are counted: every event sets the
    // step up again, and counting its texts again each time would cost more than the rest of the event.
    int32_t m_pasoContado = -1, m_anchoContado = 0, m_lineasContadas = 0;
    const void* m_fuenteContada = nullptr;
    const void* m_textosContados = nullptr;
    std::vector<CPaso> m_pasos;
    bool m_bHayPasos = false;
    V_Ventana* m_ventana = nullptr;
    AvanceCaracter m_avance;
    int32_t m_altoLinea = 0;
    SonandoFn m_sonando = nullptr;
    CLibreriaUsada m_libreria;
    CPintorImagen m_pintor;
};
