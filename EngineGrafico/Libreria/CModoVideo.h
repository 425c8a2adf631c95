// The display mode of the main window: the mode record, the two software frame buffers, the copy of
// the software frame into the back buffer and the presentation of each frame.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/CBufferPixels.h"

struct CDescModoVideo {
    int32_t ancho;
    int32_t alto;
    int32_t bitsPixel; // 0 while no mode is set
    uint8_t pantallaCompleta;
};

// Back-buffer pixel formats, by their device numbers.
enum FormatoBackBuffer : int32_t {
    FMT_R8G8B8 = 20,
    FMT_A8R8G8B8 = 21,
    FMT_X8R8G8B8 = 22,
    FMT_R5G6B5 = 23,
    FMT_X1R5G5B5 = 24,
    FMT_A1R5G5B5 = 25,
};

struct CDescBackBuffer {
    uint8_t* bits;
    int32_t pitch;
    int32_t formato; // a FormatoBackBuffer
    int32_t ancho;
    int32_t alto;
};

// Seam for the 3D device: what the video mode needs of it. The device wrapper plugs in through
// SetFabricaDispositivo; without one, a memory back buffer (R5G6B5) stands in and Present hands it to
// the window's presenter (Plataforma/SuperficieMemoria.h).
class IDispositivoModo {
public:
    virtual ~IDispositivoModo() = default;
    virtual int Create(const CDescModoVideo& modo, void* ventana) = 0;
    virtual void ReleaseRecursos() = 0;
    virtual int ResetDispositivo(const CDescModoVideo& modo) = 0;
    virtual int LockBackBuffer(CDescBackBuffer& descriptor) = 0;
    virtual void UnlockBackBuffer() = 0;
    virtual int Present() = 0;
};
using FabricaDispositivo = IDispositivoModo* (*)();
void SetFabricaDispositivo(FabricaDispositivo fabrica); // null: the memory back buffer

// Seam for the main window: the desktop it lives on and how to show and place it. Without one the
// video mode assumes a 32-bit desktop of 16384 x 16384 and places nothing.
struct CInfoEscritorio {
    int32_t bitsPixel;
    int32_t izquierda, arriba, derecha, abajo; // work area
    int32_t marcoAncho, marcoAlto; // what a captioned frame adds to a client area
};
class IVentanaModo {
public:
    virtual ~IVentanaModo() = default;
    virtual void GetInfoEscritorio(CInfoEscritorio& info) = 0;
    virtual void Muestra(bool minimizada) = 0;
    // Outer rectangle and style of the window.
    virtual void Coloca(int32_t x, int32_t y, int32_t ancho, int32_t alto, bool pantallaCompleta) = 0;
    virtual void GetPosicion(int32_t& x, int32_t& y) = 0;
};

class CModoVideo {
public:
    enum {
        ERR_NO_INICIALIZADO = 3,
        ERR_BUFFER1 = 9,
        ERR_BUFFER2 = 11,
        ERR_PROFUNDIDAD = 13,
        ERR_SIN_BUFFER = 20,
    };
    static constexpr int kMaxModosLista = 100;

    CModoVideo();
    ~CModoVideo();

    int Init(IVentanaModo* ventana, const CDescModoVideo& modo);
    int Free();
    int Restore();
    int ReleaseModo();
    int Suspend();
    int RefreshModo();
    int SetPantallaCompleta(bool pantallaCompleta);
    int SetModo(const CDescModoVideo& modo);
    const CDescModoVideo& GetModo() const { return m_modoActual; }
    int OnSettingChange();
    int TestVideoMode(const CDescModoVideo& modo) const;
    // Display-mode enumeration: takes a mode described by size and an RGB format.
    void AddModoPantalla(int32_t ancho, int32_t alto, int32_t bitsPixel, int32_t bitsMascaraVerde);

    int LockFrameBuffer(CDescriptorBuffer** descriptor);
    int UnlockFrameBuffer(CDescriptorBuffer** descriptor);
    int CopySuperficieABackBuffer(bool superpuesto);
    int Present();

    bool IsInicializado() const { return m_inicializado != 0; }
    IDispositivoModo* GetDispositivo() const { return m_dispositivo; }
    CBufferMemoria16& GetFrameBuffer() { return m_buffer2; }

private:
    void ReadInfoEscritorio();
    void ColocaVentana();
    void LiberaBuffers();

    struct ModoLista {
        int32_t bits, ancho, alto;
    };

    uint8_t m_inicializado;
    uint8_t m_ocupado;
    CDescModoVideo m_modoActual;
    int32_t m_bitsEscritorio;
    int32_t m_areaIzquierda, m_areaArriba;
    int32_t m_maxAnchoCliente, m_maxAltoCliente;
    CDescModoVideo m_modoPedido;
    uint8_t m_buffersIguales;
    IVentanaModo* m_ventana;
    CBufferMemoria16 m_buffer1;
    CBufferMemoria16 m_buffer2;
    IDispositivoModo* m_dispositivo;
    ModoLista m_modos[kMaxModosLista];
    int m_numModos;
};

// Converts one row of RGB565 pixels into a back-buffer format; false for a format it does not know.
bool ConvierteFila565(const uint16_t* origen, uint8_t* destino, int ancho, int32_t formato);
