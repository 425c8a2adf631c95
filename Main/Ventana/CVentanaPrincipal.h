// The game's one window: creation as "Zelmar 3", the window procedure that splits key and mouse
// messages for the input dispatcher, per-frame cursor polling, and suspension of the video mode.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/CModoVideo.h"
#include "Plataforma/Mensajes.h"

class CGestorEventosEntrada;

class CVentanaPrincipal {
public:
    CVentanaPrincipal();
    ~CVentanaPrincipal();
    CVentanaPrincipal(const CVentanaPrincipal&) = delete;
    CVentanaPrincipal& operator=(const CVentanaPrincipal&) = delete;

    // 0 on success; 3 when a main window already exists, 1 when the window cannot be made, else the
    // video mode's code.
    int Create(const char* lineaComandos, int mostrar, const CDescModoVideo& modo,
               CGestorEventosEntrada* oyente);
    void Destroy();
    void Update();

    int GetModoVideo(CDescModoVideo* modo) const;
    bool SetModoVideo(const CDescModoVideo& modo);   // true on failure
    bool SetPantallaCompleta(bool pantallaCompleta); // true on failure
    int Suspend();
    bool Restore(); // true on failure
    void OnActivacion();
    bool ReleaseCapture();
    bool HasFoco() const;
    void SetIMEActivo();
    void SetIMEInactivo();
    bool IsModoInicializado() const;
    void SetEntradaActiva(bool activa) { m_bEntradaActiva = activa; }

    CModoVideo& GetModoVideoObjeto() { return m_modo; }
    plat::HWND GetHandle() const { return m_hwnd; }
    bool IsCreada() const { return m_bCreada; }
    void SetCierrePermitido(bool permitido) { m_bCierrePermitido = permitido; }

    plat::LRESULT WindowProc(uint32_t mensaje, plat::WPARAM wParam, plat::LPARAM lParam);

    // Sound volumes are applied again a few frames after each activation.
    static void SetFuncionRestoreSonidos(void (*funcion)());

private:
    // How the video mode sees the window it lives in.
    class CVentanaModo : public IVentanaModo {
    public:
        explicit CVentanaModo(CVentanaPrincipal* ventana) : m_pVentana(ventana) {}
        void GetInfoEscritorio(CInfoEscritorio& info) override;
        void Muestra(bool minimizada) override;
        void Coloca(int32_t x, int32_t y, int32_t ancho, int32_t alto, bool pantallaCompleta) override;
        void GetPosicion(int32_t& x, int32_t& y) override;

    private:
        CVentanaPrincipal* m_pVentana;
    };

    bool m_bCreada = false;
    CModoVideo m_modo;
    CVentanaModo m_ventanaModo{this};
    plat::HWND m_hwnd = nullptr;
    CGestorEventosEntrada* m_pOyente = nullptr;
    bool m_bCierrePermitido = true;
    bool m_bLiberandoCaptura = false;
    bool m_bRatonDentro = false;
    int32_t m_ultimoX = 0, m_ultimoY = 0;
    bool m_bTemporizadorActivo = false;
    int32_t m_framesActivacion = 0;
    bool m_bEntradaActiva = true;
};

// The live main window.
extern CVentanaPrincipal* g_pVentanaPrincipal;
