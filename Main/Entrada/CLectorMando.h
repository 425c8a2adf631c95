// The controller reader: once a frame, the raw state of the chosen joystick becomes the uniform 32-byte
// controller state by the joystick's kind, and every change of a logical button an input event.
#pragma once

#include <cstdint>

#include "Main/CLectorMandoBase.h"
#include "Plataforma/Joystick.h"
#include "utils/CRegistro32.h"

class CJoystick;
class CGestorEventosEntrada;

class CLectorMando : public CLectorMandoBase {
public:
    // The raw state of a controller of the given kind as the uniform state; kind 6 (and any unknown
    // kind) converts nothing.
    static CRegistro32 Convierte(int32_t tipo, const plat::EstadoJoystick& raw);
    // One calibrated axis: -127..128 from the raw value, its minimum, centre and maximum, and a dead
    // zone around the centre (0 for none).
    static int32_t EjeCalibrado(int32_t v, int32_t minimo, int32_t centro, int32_t maximo,
                                int32_t zonaMuerta);

    int Init() override;
    const CRegistro32* GetEstado() override;
    void Poll() override;
    // Pad inputs never count as held: the mapper fires them from their events only.
    bool IsBotonPulsado(int32_t) { return false; }

    // Where the reader takes its joystick and sends its events (the program's globals by default).
    void SetFuentes(CJoystick* joystick, CGestorEventosEntrada* despachador) {
        m_pJoystick = joystick;
        m_pDespachador = despachador;
    }

private:
    CJoystick* GetJoystick() const;
    CGestorEventosEntrada* GetDespachador() const;

    bool m_bActivo = false;
    bool m_bPrevio = false;
    CRegistro32 m_estado;
    int32_t m_ejes[4] = {};
    CJoystick* m_pJoystick = nullptr;
    CGestorEventosEntrada* m_pDespachador = nullptr;
};

extern CLectorMando* g_pLectorMando;
