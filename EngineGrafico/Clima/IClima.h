// What the weather effects need of the world and of the renderer that owns them, as two small
// interfaces: the world's lightning counter, sound, ground and 2D animations, and the renderer's view.
#pragma once

#include <cstdint>

class ISueloClima;

class IMundoClima {
public:
    virtual ~IMundoClima() = default;
    // The weather manager's current lightning counter.
    virtual int32_t GetContadorRayos() const = 0;
    // The non-positional sound call: a four-character code in a scenario, a group, a volume and a factor.
    virtual void PlaySonidoEx(const char* codigo, int32_t escenario, int32_t grupo, float volumen,
                              float factor) = 0;
    // The ground of a scenario, null for none.
    virtual const ISueloClima* GetSuelo(int32_t escenario) const = 0;
    // A sound code played once at a world point of a scenario, its volume attenuated by distance (the
    // train rattle); a world without positional sound plays nothing.
    virtual void PlaySonidoEnPosicion(const char* codigo, const float* posicion, int32_t escenario,
                                      float volumen) {
        (void)codigo, (void)posicion, (void)escenario, (void)volumen;
    }
    // A 2D animation ("ANIM_2D" special object) at a world point with angle 0, radius 5, height 1, start
    // frame 0 and the named AN2 library, on drawing layer 1, added to the world's list that plays it out.
    virtual void AddAnim2D(int32_t escenario, const float* posicion, const char* libreria) = 0;
};

class IRenderClima {
public:
    virtual ~IRenderClima() = default;
    virtual void GetTamanoVista(int32_t* ancho, int32_t* alto) const = 0;
    virtual float GetEscala() const = 0;
    // The world point (x, y) under a point of the view.
    virtual void PantallaAMundo(float x, float y, float* mundo) const = 0;
    // The texture slot of the background picture view, -1 when the renderer has none.
    virtual int32_t GetTexturaFondo() const = 0;
};

// A scenario's weather clock, owned by the world and stepped by the scenario's graphics once per frame;
// the rain reads its lightning value.
class IRelojMeteo {
public:
    virtual ~IRelojMeteo() = default;
    virtual void Update() = 0;
    virtual int32_t GetRayo() const = 0;
};
