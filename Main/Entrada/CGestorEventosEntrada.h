// The input dispatcher: the main window's listener, which turns key and mouse messages into input
// events, polls the held keys once a frame and delivers the queue; it also drives record and playback.
#pragma once

#include <cstdint>

#include "Main/Entrada/CEstadoTeclas.h"
#include "utils/Entrada/CEventoEntrada.h"

// Declares the dispatcher that the main window feeds with messages and the game loop drives
// through Update. Handlers only queue events or steer playback; Update does the polling, recording
// and delivery. The mode, the two key states and the last press of each button are the state they
// share. The recorder and player are plugged in from outside, and the start, stop and continue
// calls move between modes.
class IGrabadorEntrada;
class IReproductorEntrada;

// Owns its two key states but not the recorder or player, which must outlive their use here or be
// replaced with null.
class CGestorEventosEntrada {
public:
    // GetModo returns these values as a plain int. Playback and recording exclude each other, as
    // there is a single m_modo.
    enum Modo { MODO_DIRECTO = 0, MODO_REPRODUCCION = 1, MODO_GRABACION = 2 };

    CGestorEventosEntrada() = default;
    virtual ~CGestorEventosEntrada() { Free(); }
    // Copying is barred because two copies would delete the same key states.
    CGestorEventosEntrada(const CGestorEventosEntrada&) = delete;
    CGestorEventosEntrada& operator=(const CGestorEventosEntrada&) = delete;

    // Listener operations, called from the main window's procedure.
    virtual void OnReservado0() {}
    virtual void OnClose();
    virtual void OnReservado2() {}
    virtual void OnReservado3() {}
    virtual void OnCapturaPerdida();
    virtual void OnRatonFuera();
    // The scan word is accepted for the listener's signature, but the implementation here does not
    // use it.
    virtual void OnKeyDown(int32_t tecla, int32_t previo, int32_t palabraScan);
    virtual void OnKeyUp(int32_t tecla, int32_t previo, int32_t palabraScan);
    virtual void OnChar(int32_t caracter, int32_t previo);
    virtual void OnMouseMove(int32_t x, int32_t y);
    // Only delta feeds the event; paso is ignored.
    virtual void OnMouseWheel(int32_t x, int32_t y, int32_t delta, int32_t paso);
    virtual void OnLButtonDown(int32_t x, int32_t y);
    virtual void OnMButtonDown(int32_t x, int32_t y);
    virtual void OnRButtonDown(int32_t x, int32_t y);
    virtual void OnLButtonUp(int32_t x, int32_t y);
    virtual void OnMButtonUp(int32_t x, int32_t y);
    virtual void OnRButtonUp(int32_t x, int32_t y);
    virtual void OnLButtonDblClk(int32_t x, int32_t y);
    virtual void OnMButtonDblClk(int32_t x, int32_t y);
    virtual void OnRButtonDblClk(int32_t x, int32_t y);
    virtual void OnJoyDown(int32_t boton);
    virtual void OnJoyUp(int32_t boton);

    int Init();
    void Free();
    void Update();
    void ResetEstado(); // held buttons and key state, on every screen switch

    // The recorder and the player, when they exist (not owned).
    void SetGrabador(IGrabadorEntrada* grabador) { m_pGrabador = grabador; }
    void SetReproductor(IReproductorEntrada* reproductor) { m_pReproductor = reproductor; }
    IGrabadorEntrada* GetGrabador() const { return m_pGrabador; }
    IReproductorEntrada* GetReproductor() const { return m_pReproductor; }

    // Starting and continuing return 1 on failure. The playback start follows the same rule.
    int StartGrabacion(int32_t mision, const char* fichero, uint8_t opcionA, uint8_t opcionB, bool traza);
    void StopGrabacion();
    void SaveGrabacion(const char* copia, const char* cabecera, uint8_t opcion);
    int ContinueGrabacion(const char* copia, const char* cabecera);
    int StartReproduccion(const char* fichero, const char* prefijoCaptura, bool traza, bool absoluto);
    void StopReproduccion();
    int32_t GetMisionReproduccion() const;
    uint8_t GetOpcionAReproduccion() const;
    uint8_t GetOpcionBReproduccion() const;
    uint8_t GetOpcionAGrabacion() const;
    uint8_t GetOpcionBGrabacion() const;
    void AddTextoGrabacion(const char* texto);
    bool IsTrazaActiva() const;

    int GetModo() const { return m_modo; }
    // Null before Init and after Free. Do not keep the pointer across another Init, which replaces
    // the object.
    const CEstadoTeclas* GetEstadoTeclas() const { return m_pTeclas; }
    const CEstadoTeclas* GetEstadoBotones() const { return m_pBotones; }
    int32_t GetFramesInactivo() const { return m_framesInactivo; }
    bool IsReproduccionRapida() const { return m_bRapido; }
    // This class only sets the counter back to 0, when playback starts or changes speed and in
    // Init. Other code advances it through the setter or the pointer.
    int32_t GetContadorReproduccion() const { return m_contadorReproduccion; }
    void SetContadorReproduccion(int32_t contador) { m_contadorReproduccion = contador; }
    int32_t* GetContadorReproduccionPtr() { return &m_contadorReproduccion; }
    uint32_t GetTiempoDobleClick() const { return m_tiempoDobleClick; }

    // The program's quit request; without one the close box posts the quit message itself.
    static void SetFuncionSalir(void (*funcion)());

    // Game-pad events queued during playback wait until it ends; no more than this many are kept.
    static constexpr int kMaxPendientesReproduccion = 64;

private:
    // One stored press. valida tells whether there is one at all, since 0 is a possible value for
    // the other fields.
    struct UltimaPulsacion {
        bool valida = false;
        int64_t contador = 0;
        int32_t x = 0, y = 0;
    };

    void EventoTeclado(int32_t codigo, int32_t tecla, int32_t previo);
    // False means the mouse is not relative and x and y were not written.
    bool PosicionRelativa(int32_t* x, int32_t* y) const;
    void EventoRaton(int32_t codigo, int32_t x, int32_t y, int32_t rueda);
    void EventoEnVentana(int32_t codigo, int32_t x, int32_t y, int32_t rueda);
    void BotonAbajo(int boton, int32_t codigoSimple, int32_t codigoDoble, int32_t x, int32_t y);
    void EventoJoy(int32_t codigo, int32_t boton);
    static int32_t GetModificadores();

    int m_modo = MODO_DIRECTO;
    CEstadoTeclas* m_pTeclas = nullptr;
    CEstadoTeclas* m_pBotones = nullptr;
    // In milliseconds. This value and the one below hold until Init reads the platform's settings.
    uint32_t m_tiempoDobleClick = 500;
    float m_msPorCuenta = 0.001f;
    // Indexed 0 left, 1 middle, 2 right, so presses of different buttons never pair into a double
    // click.
    UltimaPulsacion m_ultima[3];
    // Frames since the last key or mouse activity; StopReproduccion may preset it so that the next
    // demo starts at once.
    int32_t m_framesInactivo = 0;
    bool m_bRapido = false;
    int32_t m_contadorReproduccion = 0;
    // Set by Esc during playback and read once by StopReproduccion to choose the idle time.
    bool m_bParadaUsuario = false;
    // Keeps the notice about dropped pad events to one per playback.
    bool m_bAvisoJoyDescartado = false;
    IGrabadorEntrada* m_pGrabador = nullptr;
    IReproductorEntrada* m_pReproductor = nullptr;
};

extern CGestorEventosEntrada* g_pGestorEventosEntrada;
