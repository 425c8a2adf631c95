// View transforms: world points (z up) of a scenario to screen points of a view and back. The plain
// camera transform (a rotation and a screen origin) serves the software path and the pre-rendered
// backgrounds; the perspective transform serves the device path. Callers never ask which they hold.
#pragma once

#include <cstdint>

// Defines one interface for two ways of viewing a world, with neutral defaults for questions that
// make sense for just one of them. A view is set up through an Init call, which stores angles,
// matrices and the initialised flag; the const queries then work from that state without testing
// the flag, so checking IsInit is up to the caller. Screen positions are pixels in both kinds, but
// depth, origin and the second point transform have different meanings, noted at each. Angles are
// passed as binary angles, and pointers returned by the getters lead into the view itself or to a
// constant.
class CFlujoGrabacion;

// Binary angle (a full turn = 2^32) to radians.
double AnguloARadianes(int32_t angulo);

class CProyeccion {
public:
    virtual ~CProyeccion() { m_bInicializada = 0; }

    // 1: not supported by this kind.
    virtual int32_t InitCompleto(int32_t /*yaw*/, int32_t /*pitch*/, float /*zoom*/, float /*tx*/,
                                 float /*ty*/, float /*tz*/, int32_t /*ancho*/, int32_t /*alto*/,
                                 float /*fov*/, float /*aspecto*/, float /*cerca*/, float /*lejos*/,
                                 bool /*usarCerca*/) {
        return 1;
    }
    // Returns 0 when the view is ready, as InitCompleto does in the kind that supports it.
    virtual int32_t Init(int32_t yaw, int32_t pitch, const float* origen) = 0;
    virtual int32_t Init2D(int32_t yaw, int32_t pitch, const float* origen) = 0;
    // Drops only the flag; angles and matrices keep their last values.
    virtual void Free() { m_bInicializada = 0; }
    virtual const float* GetOrigen() const = 0;
    // Writes two values, width and height; 0 and 0 mean that the view has no size of its own.
    virtual void GetTamano(int32_t* tam) const { tam[0] = tam[1] = 0; }
    // Writes three floats: column, row and depth.
    virtual void TransformPunto(float* salida, const float* p) const = 0;
    // The camera kind gives the same as TransformPunto. The perspective kind stops before the
    // pixel step: -1..1 across the view, with depth 0 at the near plane and 1 at the far one.
    virtual void TransformPunto2(float* salida, const float* p) const = 0;
    virtual void TransformVector(float* salida, const float* v) const = 0;
    virtual void TransformPunto2D(float* salida, const float* p) const = 0;
    virtual void TransformPuntoEntero(int32_t* salida, const float* p) const = 0;
    // A screen point stands for a whole line in the world, so the caller gives the height z at
    // which to cut it. Reads two floats of pantalla and writes three.
    virtual void DesTransforma(float* salida, const float* pantalla, float z) const = 0;
    virtual float GetTanPitch() const = 0;
    virtual float GetCosYaw() const = 0;
    virtual float GetSinYaw() const = 0;
    virtual float GetSinPitch() const = 0;
    virtual float GetCosPitch() const = 0;
    virtual float GetPitchRadianes() const = 0;
    // Larger is further in front of the eye, but the scales differ: world units in the camera
    // kind, a non-linear 0..1 between the planes in the perspective kind. Values of the two cannot
    // be compared.
    virtual float GetProfundidad(const float* p) const = 0;
    virtual float GetAltoPantalla(float h, const float* p) const = 0;
    virtual float GetAltoVertical(float h, const float* p) const = 0;
    virtual float DeshazAltoVertical(float h, const float* p) const = 0;
    virtual void Rota2D(float* salida, const float* v) const = 0;
    virtual void GetYaw(int32_t* yaw) const = 0;
    virtual void GetPitch(int32_t* pitch) const = 0;
    virtual void GetMatriz(float* m) const = 0;
    virtual bool IsInit() const { return m_bInicializada != 0; }
    virtual void Reset() {}
    virtual void OnLoaded() {}
    // Null unless the kind has a 4x4 matrix, so the result must be tested before use.
    virtual const float* GetMatrizVista() const { return nullptr; }
    virtual void SetZoom(float /*zoom*/) {}
    virtual float GetZoom() const { return 1.0f; }
    virtual const float* GetOjo() const;
    virtual float GetFov() const { return 1.0f; }
    virtual float GetAspecto() const { return 1.0f; }
    virtual float GetCerca() const { return 1.0f; }
    virtual float GetLejos() const { return 1.0f; }
    // The default is positive, the sign that the perspective kind gives to points beyond its near
    // plane.
    virtual float DistanciaPlanoCerca(float /*x*/, float /*y*/, float /*z*/) const { return 1.0f; }
    virtual float GetDistanciaOjo() const { return 1.0f; }
    virtual void Rebuild() {}

protected:
    // Set as the last step of a setup, once all the other fields are in place.
    uint8_t m_bInicializada = 0;
};

// The plain camera transform: a rotation by yaw and pitch and a screen origin. Its integer, 2D and vector
// transforms are final, so the integer form reaches the point transform without a detour.
class CProyeccionCamara : public CProyeccion {
public:
    int32_t Init(int32_t yaw, int32_t pitch, const float* origen) override;
    int32_t Init2D(int32_t yaw, int32_t pitch, const float* origen) override;
    // A screen offset, added after the rotation; the perspective kind returns a world point here.
    const float* GetOrigen() const override { return m_origen; }
    void TransformPunto(float* salida, const float* p) const override;
    void TransformPunto2(float* salida, const float* p) const override { TransformPunto(salida, p); }
    void TransformVector(float* salida, const float* v) const final;
    void TransformPunto2D(float* salida, const float* p) const final;
    void TransformPuntoEntero(int32_t* salida, const float* p) const final;
    void DesTransforma(float* salida, const float* pantalla, float z) const override;
    float GetTanPitch() const override;
    float GetCosYaw() const override { return m[0][0]; }
    float GetSinYaw() const override { return m[0][1]; }
    // Init stores sine and cosine of the pitch negated in these cells, so the sign is turned back
    // here and in GetCosPitch.
    float GetSinPitch() const override { return -m[1][2]; }
    float GetCosPitch() const override { return -m[2][2]; }
    float GetPitchRadianes() const override;
    // The third component of TransformVector, without the depth offset of the origin that
    // TransformPunto adds.
    float GetProfundidad(const float* p) const override {
        return m[1][2] * p[2] - (m[1][0] * p[0] + m[1][1] * p[1]);
    }
    // This view has no perspective, so the place p does not matter: at a pitch of 30 degrees a
    // length of 100 covers 50 rows here and a height of 100 about 87 in GetAltoVertical.
    float GetAltoPantalla(float h, const float*) const override { return h * GetSinPitch(); }
    float GetAltoVertical(float h, const float*) const override { return h * GetCosPitch(); }
    float DeshazAltoVertical(float h, const float*) const override;
    void Rota2D(float* salida, const float* v) const override;
    void GetYaw(int32_t* yaw) const override { *yaw = m_yaw; }
    void GetPitch(int32_t* pitch) const override { *pitch = m_pitch; }
    void GetMatriz(float* salida) const override;

private:
    int32_t m_yaw = 0, m_pitch = 0;
    // All zero until Init, so before that every vector transforms to zero.
    float m[3][3] = {};
    float m_origen[3] = {};
};

// The perspective transform of the device path.
class CProyeccionPerspectiva : public CProyeccion {
public:
    int32_t InitCompleto(int32_t yaw, int32_t pitch, float zoom, float tx, float ty, float tz, int32_t ancho,
                         int32_t alto, float fov, float aspecto, float cerca, float lejos,
                         bool usarCerca) override;
    int32_t Init(int32_t yaw, int32_t pitch, const float* origen) override;
    int32_t Init2D(int32_t yaw, int32_t pitch, const float* origen) override;
    // The world point looked at, not a screen offset as in the camera kind.
    const float* GetOrigen() const override { return m_objetivo; }
    void GetTamano(int32_t* tam) const override {
        tam[0] = m_ancho;
        tam[1] = m_alto;
    }
    void TransformPunto(float* salida, const float* p) const override;
    void TransformPunto2(float* salida, const float* p) const override;
    void TransformVector(float* salida, const float* v) const override { TransformPunto2(salida, v); }
    void TransformPunto2D(float* salida, const float* p) const override;
    void TransformPuntoEntero(int32_t* salida, const float* p) const override;
    void DesTransforma(float* salida, const float* pantalla, float z) const override;
    float GetTanPitch() const override;
    float GetCosYaw() const override;
    float GetSinYaw() const override;
    float GetSinPitch() const override;
    float GetCosPitch() const override;
    float GetPitchRadianes() const override;
    float GetProfundidad(const float* p) const override;
    float GetAltoPantalla(float h, const float* p) const override;
    float GetAltoVertical(float h, const float* p) const override;
    float DeshazAltoVertical(float, const float*) const override { return 1.0f; }
    void Rota2D(float* salida, const float* v) const override;
    void GetYaw(int32_t* yaw) const override { *yaw = m_yaw; }
    void GetPitch(int32_t* pitch) const override { *pitch = m_pitch; }
    // Writes nothing: the caller's buffer keeps its contents. The matrix of this kind comes from
    // GetMatrizVista.
    void GetMatriz(float*) const override {}
    // View and projection in one, for row vectors in the axes (x, -z, y); a world point must be
    // swapped before it is multiplied.
    const float* GetMatrizVista() const override { return m_matriz; }
    void SetZoom(float zoom) override;
    float GetZoom() const override { return m_zoom; }
    const float* GetOjo() const override { return m_ojo; }
    float GetFov() const override { return m_fov; }
    float GetAspecto() const override { return m_aspecto; }
    float GetCerca() const override { return m_cerca; }
    float GetLejos() const override { return m_lejos; }
    float DistanciaPlanoCerca(float x, float y, float z) const override;
    // Each whole step of zoom brings the eye 300 closer: 1 gives 600, 2 gives 300 and 0.5 gives
    // 750.
    float GetDistanciaOjo() const override { return 600.0f - 300.0f * (m_zoom - 1.0f); }
    void Rebuild() override;

    // The screen size the plain Init uses.
    static int32_t s_anchoPantalla, s_altoPantalla;

private:
    int32_t m_yaw = 0, m_pitch = 0;
    // Target, angles, zoom and size are kept so that Rebuild can repeat the setup without the
    // caller.
    float m_objetivo[3] = {};
    float m_zoom = 1.0f;
    int32_t m_ancho = 0, m_alto = 0;
    // In world axes with z up, not in the swapped axes of the matrices.
    float m_ojo[3] = {};
    // A unit normal along the line of sight and the offset, so the plane equation yields a true
    // distance.
    float m_planoCerca[4] = {};
    // The field of view is an angle in radians; near and far are distances from the eye in world
    // units.
    float m_fov = 0.0f, m_aspecto = 0.0f, m_cerca = 0.0f, m_lejos = 0.0f;
    float m_matriz[16] = {};
    // The inverse of m_matriz, used to go back from the screen; both must always come from the
    // same setup.
    float m_inversa[16] = {};
};
