// The pad camera: with the console interface on, the right stick pans the active world view, and with
// the camera button held it turns a freely turning view, zooms, or steps a view of fixed cameras to
// the next or previous camera once the stick comes back to the centre.
#pragma once

#include "utils/CRegistro32.h"

#include <cstdint>

// The world view the pad moves; the command interface wraps the viewer's active view in it.
class IVistaMando {
public:
    virtual ~IVistaMando() = default;
    // A 3D camera or a free-rotation state: the view turns instead of stepping its fixed cameras.
    virtual bool IsGiroLibre() const = 0;
    virtual bool Is3D() const = 0;
    virtual void Girar(int32_t angulo) = 0;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    // One tick of scrolling in the direction of (dx, dy), each -1, 0 or 1.
    virtual void Scroll(int32_t dx, int32_t dy, float velocidad) = 0;
    virtual void PasaCamara(int32_t paso) = 0;
};

class CAyudaMando {
public:
    static constexpr int32_t BOTON_INTERFAZ = 11;
    static constexpr int32_t BOTON_CAMARA = 14;
    // The camera stick's axes in the pad state.
    static constexpr int32_t EJE_VERTICAL = 2;
    static constexpr int32_t EJE_HORIZONTAL = 3;
    static constexpr float VELOCIDAD_SCROLL = 16.0f;

    int32_t Init();
    // One tick: nothing unless the console interface is on and a view exists; while the interface
    // button is held the pad leaves the camera alone.
    void Update(bool consolas, const CRegistro32& estado, IVistaMando* vista);

    bool IsPasoAtrasPendiente() const { return m_bAtras != 0; }
    bool IsPasoAdelantePendiente() const { return m_bAdelante != 0; }

private:
    void UpdateCamara(const CRegistro32& estado, IVistaMando& vista);

    uint8_t m_bInicializado = 0;
    uint8_t m_bAtras = 0;
    uint8_t m_bAdelante = 0;
};
