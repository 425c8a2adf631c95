// The game controller the program reads: the first attached joystick, told by product as one of the
// known pads (or any pad the host knows the layout of), and the mouse's raw motion for relative mode.
#pragma once

#include <cstdint>
#include <memory>

#include "Plataforma/Joystick.h"
#include "Plataforma/Mensajes.h"

class CLienzoDebug;

class CJoystick {
public:
    // Kinds of controller: the known pads by product, then any other joystick.
    enum Tipo : int32_t {
        TIPO_NINGUNO = -1,
        TIPO_CH_PRODUCTS = 0,
        TIPO_HAT_MODIFICADOR = 1,
        TIPO_GRAVIS = 2,
        TIPO_ELECOM = 3,
        TIPO_PS2_TRANSPARENTE = 4,
        TIPO_PS2_NEGRO = 5,
        TIPO_ANONIMO = 6,
    };
    static constexpr int kNumTipos = 7;
    // The kind of a device: its product in the table; a pad whose layout the host knows reads as a
    // twin-stick pad; anything else is the anonymous joystick, whose state stays zero.
    static int32_t GetTipoDe(const plat::InfoJoystick& info);
    static const char* GetNombreTipo(int32_t tipo);

    CJoystick() = default;
    ~CJoystick() { Free(); }
    CJoystick(const CJoystick&) = delete;
    CJoystick& operator=(const CJoystick&) = delete;

    // Chooses the first attached joystick. Always 0: a player without one is the normal case.
    int Init(void* instancia, plat::HWND ventana);
    void Free();
    bool IsIniciado() const { return m_bIniciado; }

    void AcquireRaton();
    void UnacquireRaton();
    void ReadRaton(int32_t* dx, int32_t* dy, int32_t* dz);
    // 0 when the joystick's state was read, 1 without a joystick or when it cannot be read.
    int ReadJoystick(plat::EstadoJoystick* estado);

    // The developer's device page: the kind of device and, when it reads, its hats, sliders, axes and
    // pressed buttons.
    void PrintTrazas(CLienzoDebug* lienzo);

    int32_t GetTipo() const { return m_tipo; }
    bool HasJoystick() const { return m_pJoystick != nullptr; }

private:
    bool m_bIniciado = false;
    int32_t m_tipo = TIPO_NINGUNO;
    std::unique_ptr<plat::IJoystick> m_pJoystick;
};

extern CJoystick* g_pJoystick;
