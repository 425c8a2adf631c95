// The camera gestures the command interface drives itself: the mouse wheel turns the view (a 3D view
// smoothly, with momentum; a 2D view by switching its fixed camera at most once every 16 ticks), a
// horizontal drag turns it one degree per pixel, and a drag pans its centre. The view is reached
// through the small interface below, which the world viewer gives.
#pragma once

#include <cstdint>

// The world view under the gestures.
class IVistaGestos {
public:
    virtual ~IVistaGestos() = default;
    virtual bool Is2D() const = 0;
    // A 2D view turns only in its free-rotation state.
    virtual bool IsGiroLibre() const = 0;
    virtual void Girar(uint32_t angulo) = 0;
    virtual void CambiaCamara(int32_t paso) = 0;
    virtual float GetZoom() const = 0;
    virtual void DesplazaCentro(float dx, float dy) = 0;
};

// The process-wide ring of wheel steps the input mapper fills: 20 steps, at most 19 queued.
namespace RuedaCamara {
void Vacia();
// Stores a step at the head; nothing when 19 or more are queued.
void Push(int32_t pasos);
// The oldest step; 0 when none.
int32_t Peek();
// Drops the newest step when four or more are queued, then takes the oldest; 0 when none.
int32_t Pop();
// Takes the oldest step as it is (the viewer's zoom consumes them one by one); 0 when none.
int32_t Consume();
int32_t GetNum();
} // namespace RuedaCamara

class CGestosCamara {
public:
    static constexpr int32_t ENFRIAMIENTO = 16;

    void Reset();
    // The wheel step of a tick (`camaraLibre`: the free-camera action is held, which leaves the wheel
    // to the viewer's zoom).
    void UpdateRueda(const IVistaGestos* vista, bool camaraLibre);
    // The turn of a tick on the view under the gestures.
    void UpdateGiro(IVistaGestos* vista);
    // The pan of a tick on the held drag view (none: nothing).
    void UpdateDesplazamiento(IVistaGestos* vista);
    // A drag: rotate one degree per pixel of horizontal movement (leftwards positive), or pan by both.
    void ArrastraGiro(int32_t pixeles);
    void ArrastraDesplazamiento(int32_t dx, int32_t dy) {
        m_despl[0] += dx;
        m_despl[1] += dy;
    }

    void SetTicksDesdeZoom(int32_t ticks) { m_ticksZoom = ticks; }
    int32_t GetTicksDesdeZoom() const { return m_ticksZoom; }
    uint32_t GetGiro() const { return m_giro; }
    uint32_t GetInercia() const { return m_inercia; }
    int32_t GetEnfriamiento() const { return m_enfriamiento; }

private:
    const IVistaGestos* m_vista = nullptr;
    uint32_t m_giro = 0;
    uint32_t m_inercia = 0;
    int32_t m_enfriamiento = 0;
    int32_t m_despl[2] = {};
    int32_t m_ticksZoom = 200;
    int32_t m_espera = -1;
};
