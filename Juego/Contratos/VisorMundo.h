// What the running mission asks of the world viewer: its start camera, its step and its flags, and what a
// group script asks of its views.
#pragma once

#include <cstdint>

class CBicho;
struct CPosicionCamara;
class CFlujoGrabacion;

class IVisorMundo {
public:
    virtual ~IVisorMundo() = default;
    // Starts from the mission's camera, which outlives the viewer; 0 on success.
    virtual int Init(const CPosicionCamara* camara) = 0;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void PreparaDibujo() = 0;
    virtual void Reset() = 0;
    virtual void OnResolucion(int32_t ancho, int32_t alto) = 0;
    virtual void SetPausa(bool pausa) = 0;
    virtual bool IsPausa() const = 0;
    virtual uint8_t GetFlag() const = 0;
    virtual void SetFlag(uint8_t flag) = 0;
    // The camera whose scenario the mission's music follows; null before Init.
    virtual const CPosicionCamara* GetCamara() const = 0;
    // A group script's view orders: the local player's picture only, so nothing of them reaches the
    // simulation. Each but the layout makes view `vista` the active one first and answers false when
    // there is no such view; the camera steps act on the active view.
    virtual bool SigueBichoGuion(int32_t /*vista*/, CBicho* /*bicho*/) { return false; }
    virtual bool CentraGuion(int32_t /*vista*/, const float* /*punto*/, int32_t /*escenario*/) { return false; }
    virtual bool DejaDeSeguirGuion(int32_t /*vista*/) { return false; }
    virtual bool SetZoomGuion(int32_t /*vista*/, float /*zoom*/) { return false; }
    virtual void SetFormatoGuion(int32_t /*formato*/) {}
    virtual void PasaCamaraGuion(int32_t /*paso*/) {}
    // Its part of a saved game ("GVVI"); a non-zero flag writes. A viewer without one saves as not
    // initialised (one zero byte). 0 on success.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};
