// The record through which a clip other than a ".BIK" video is played: it keeps the clip's name, target
// and rectangle, decodes nothing, and never ends by itself. Also the loading screen's progress hook.
#pragma once

#include <cstdint>
#include <memory>

class CBufferPixels;
class CBufferMemoria16;

struct CRectClip {
    int32_t x = 0, y = 0, ancho = 0, alto = 0;
};

class CReproductorClip {
public:
    static constexpr uint32_t OPCION_0 = 1;
    static constexpr uint32_t OPCION_SEGUNDO_BUFFER = 4;
    static constexpr uint32_t OPCION_4 = 16;

    CReproductorClip();
    ~CReproductorClip();
    CReproductorClip(const CReproductorClip&) = delete;
    CReproductorClip& operator=(const CReproductorClip&) = delete;

    // `buffers` are the owner's two frame buffers; without a target the clip draws into the first, or
    // into the second with OPCION_SEGUNDO_BUFFER. 0 always: there is nothing to decode that could fail.
    int Open(CBufferPixels* const buffers[2], const char* nombre, CBufferPixels* destino,
             const CRectClip* rect, uint32_t opciones);
    void Close();
    void NextFrame() {}
    void Stop() {}
    bool IsTerminado() const { return m_bTerminado; }
    bool IsFinal() const { return m_bFinal; }
    bool IsAbierto() const { return m_bAbierto; }
    const char* GetNombre() const { return m_nombre; }
    CBufferPixels* GetObjetivo() const;
    CBufferPixels* GetDestino() const { return m_pDestino; }
    bool HasRect() const { return m_bRect; }
    const CRectClip& GetRect() const { return m_rect; }
    bool IsOpcion0() const { return m_bOpcion0; }
    bool IsOpcion2() const { return m_bOpcion2; }
    bool IsOpcion4() const { return m_bOpcion4; }

private:
    bool m_bAbierto = false;
    std::unique_ptr<CBufferMemoria16> m_pObjetivo; // created empty: the clip never draws into it
    CRectClip m_rect;
    bool m_bRect = false;
    bool m_bOpcion4 = false;
    bool m_bFinal = false;
    CBufferPixels* const* m_pDueno = nullptr;
    CBufferPixels* m_pDestino = nullptr;
    char m_nombre[260] = {};
    bool m_bOpcion0 = false;
    bool m_bTerminado = false;
    bool m_bOpcion2 = false;
};

// The loading screen registers where the scenario loader's progress goes while it exists.
using FuncionProgresoCarga = void (*)(int32_t porcentaje);
void SetFuncionProgresoCarga(FuncionProgresoCarga funcion);
// Passes the percentage of the current loading step to the loading screen; nothing without one.
void SetProgresoCarga(int32_t porcentaje);
