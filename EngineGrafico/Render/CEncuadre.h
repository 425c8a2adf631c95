// The framing of a view's background picture on the screen: a position in picture pixels and a zoom, with
// the conversions between screen and picture points. The base converts nothing.
#pragma once

#include <cstdint>

class CEncuadre {
public:
    virtual ~CEncuadre() = default;
    // SetEscala(zoom), then the position.
    virtual void Init(float zoom, const float* posicion);
    virtual float GetEscala() const { return m_zoom; }
    virtual float GetInvEscala() const { return m_invZoom; }
    virtual const float* GetPosicion() const { return m_posicion; }
    // A zoom that is not a positive finite number is refused (the old one stays): the inverse divides by it.
    virtual void SetEscala(float zoom);
    virtual void PantallaAImagen(float* /*salida*/, const int32_t* /*pantalla*/) const {}
    virtual void PantallaAImagen(float* /*salida*/, const float* /*pantalla*/) const {}
    virtual void ImagenAPantalla(int32_t* /*salida*/, const float* /*imagen*/) const {}
    virtual void ImagenAPantalla(float* /*salida*/, const float* /*imagen*/) const {}

protected:
    float m_posicion[2] = {};
    float m_zoom = 1.0f, m_invZoom = 1.0f;
};

// The framing of a picture scenario: picture = screen x inverse zoom + position.
class CEncuadre2D : public CEncuadre {
public:
    void PantallaAImagen(float* salida, const int32_t* pantalla) const override;
    void PantallaAImagen(float* salida, const float* pantalla) const override;
    void ImagenAPantalla(int32_t* salida, const float* imagen) const override;
    void ImagenAPantalla(float* salida, const float* imagen) const override;
};

// The framing of a 3D scenario: the screen is the picture; its position reads as zero.
class CEncuadre3D : public CEncuadre {
public:
    void Init(const float* posicion);
    using CEncuadre::Init;
    const float* GetPosicion() const override;
    void PantallaAImagen(float* salida, const int32_t* pantalla) const override;
    void PantallaAImagen(float* salida, const float* pantalla) const override;
    void ImagenAPantalla(int32_t* salida, const float* imagen) const override;
    void ImagenAPantalla(float* salida, const float* imagen) const override;
};
