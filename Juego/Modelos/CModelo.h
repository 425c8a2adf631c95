// The model types of figures and vehicles, made by class name, and the bone controllers through which
// they bend bones on top of the animation when the mesh is posed.
#pragma once

#include <cstdint>

#include "EngineGrafico/Mallas/CPoseMalla.h"

class CDescripcionFigura;
class CFlujoGrabacion;

// Binary angle (2^32 a turn, read signed) to radians.
inline float AnguloARadianes(int32_t b) {
    return float(double(b) * 3.14159265358979323846 / 2147483648.0);
}

// What a carrying vehicle's drawing gives a unit coupled onto it: the carrier origin C and the anchor A.
struct CPuntosPortador {
    float origen[3] = {0, 0, 0};
    float ancla[3] = {0, 0, 0};
};

// Quaternion helpers, (x, y, z, w): rotations about the model's axes and the conjugate.
void CuaternionX(float* q, float radianes);
void CuaternionY(float* q, float radianes);
void CuaternionZ(float* q, float radianes);
void ConjugaCuaternion(float* out, const float* q);

class CControlHuesos : public CControlNodos {
public:
    virtual bool IsHuesoControlado(uint32_t hueso) = 0;
    // R: the parent's rest point (zero for a root), O: the bone's own rest point.
    virtual void CalculaHueso(uint32_t hueso, CTransformNodo* nodo, const CTransformNodo* padre,
                              const float* r, const float* o);
    virtual bool IsMaterialAnimado(int32_t material) = 0;
    virtual bool HasMaterialesAnimados() = 0;
    virtual void GetDesplazamientoMaterial(int32_t /*material*/, float* /*u*/, float* /*v*/) {}
    virtual void SetActivo(bool activo) { m_bActivo = activo ? 1 : 0; }
    uint8_t IsActivo() const { return m_bActivo; }

    // The graphics library's side of the same controller.
    bool ControlaNodo(uint32_t nodo) override { return IsHuesoControlado(nodo); }
    void CalcNodo(uint32_t nodo, CTransformNodo* t, const CTransformNodo* padre, const CNodoMalla* nodoPadre,
                  const CNodoMalla* registro) override;
    bool HasDesplazamiento(int32_t material) override { return IsMaterialAnimado(material); }
    bool HasDesplazamientos() override { return HasMaterialesAnimados(); }
    void GetDesplazamiento(int32_t material, float* du, float* dv) override {
        GetDesplazamientoMaterial(material, du, dv);
    }

protected:
    uint8_t m_bActivo = 1;
};

// Gives a bone an orientation in model space: the standard composition then yields world rotation q.
void SetOrientacionAbsoluta(CTransformNodo* nodo, const CTransformNodo* padre, const float* q);

// Every operation a model type does not implement does nothing, so callers need not know the type.
class CModelo {
public:
    virtual ~CModelo() = default;
    // 0 when the model is initialised afterwards.
    virtual int32_t Init(CDescripcionFigura* /*figura*/) { return 1; }
    virtual void Free() { m_bInicializado = 0; }
    virtual CControlHuesos* GetControlHuesos() { return nullptr; }
    virtual void SetInclinacion(int32_t, int32_t) {}
    virtual void SetAlturaCarroceria(float) {}
    virtual void ActivaControlManual(bool) {}
    virtual void SetMirada(bool, const float*) {}
    virtual void SetGiroTorso(bool, int32_t) {}
    virtual void SetAnguloArticulacion(float) {}
    virtual void SetGirosArticulaciones(float, float) {}
    virtual void SetGiroFoco(float) {}
    virtual void SetInclinacionRaiz(float) {}
    virtual void SetTorsiones(float, float, float, float, float, float) {}
    virtual void SetAngulosArticulacion(float, float) {}
    virtual void SetFlexion(float, float) {}
    virtual void SetPivoteArticulacion(const float*) {}
    virtual void SetAnguloPivoteArticulacion(int32_t) {}
    virtual void QuitaPivoteArticulacion() {}
    virtual void SetPivote(const float*) {}
    virtual void SetAnguloPivote(int32_t) {}
    virtual void QuitaPivote() {}
    virtual void SetAnguloDireccion(int32_t) {}
    virtual void SetAnguloDireccionTrasera(int32_t) {}
    virtual void SetGirosRuedasMoto(int32_t, int32_t, int32_t) {}
    virtual void SetGirosRuedasCanon(int32_t, int32_t) {}
    virtual void SetGirosRuedas(int32_t, int32_t, int32_t, int32_t) {}
    virtual void SetGiroRuedas(int32_t) {}
    virtual void SetAlturasRuedasCadenas(const float*, const float*) {}
    virtual void SetAlturasRuedasMoto(const bool*, const float*) {}
    virtual void SetAlturasRuedas(const bool*, const float*) {}
    virtual void SetRecorridoCadenaIzq(float) {}
    virtual void SetRecorridoCadenaDer(float) {}
    virtual void SetElevacionCanon(float) {}
    virtual void SetGiroTorreta(float) {}
    virtual void SetRetrocesoCanon(float) {}
    virtual void SetAperturaTrampillas(float) {}
    virtual void SetAperturaEscotillaTorreta(float) {}
    virtual void SetAperturaEscotillasTraseras(float) {}
    virtual void SetAlturaRuedaIzq(int32_t, float) {}
    virtual void SetAlturaRuedaDer(int32_t, float) {}
    virtual void SetAlturaRueda(int32_t, float) {}
    virtual void SetOrientacionDummy(float, float, float) {}
    virtual void SetMaterialCadenaIzq(int32_t) {}
    virtual void SetMaterialCadenaDer(int32_t) {}
    virtual void SetAperturaPuertas(float) {}
    virtual void SetPortador(const CPuntosPortador*) {}
    virtual void QuitaPortador() {}
    virtual bool HasPortador() const { return false; }
    // Moves the initialised flag (one byte) and, when set, the type's own saved values; 0 on success.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    virtual void BindHuesos(CDescripcionFigura*) {}

    bool IsInicializado() const { return m_bInicializado != 0; }

protected:
    uint8_t m_bInicializado = 0;
};
