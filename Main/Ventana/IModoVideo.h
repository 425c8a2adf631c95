// What the main window asks of the video mode that lives inside it. The graphics library's video mode
// implements it; without one the window keeps a plain windowed mode of its own.
#pragma once

#include "Main/Ventana/CDescModoVideo.h"
#include "Plataforma/Mensajes.h"

class IModoVideo {
public:
    virtual ~IModoVideo() = default;
    virtual int Init(plat::HWND ventana, const CDescModoVideo& modo) = 0;
    virtual int Free() = 0;
    virtual bool IsInicializado() const = 0;
    virtual CDescModoVideo GetModo() const = 0;
    virtual int SetModo(const CDescModoVideo& modo) = 0;
    virtual int SetPantallaCompleta(bool pantallaCompleta) = 0;
    virtual int Suspend() = 0;
    virtual int Restore() = 0;
    virtual void OnSettingChange() = 0;
};
