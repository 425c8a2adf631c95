// The lock tools: the lock pick forces a locked door, interior door or box; the key opens a door with a
// key lock. Elsewhere a click walks there; releasing button 2 stops a walk under way.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazGanzua : public CAccionInterfaz {
public:
    enum : int32_t { MODO_GANZUA = 0, MODO_LLAVE = 1 };
    static constexpr int32_t CURSOR_GANZUA_SI = 96, CURSOR_GANZUA_NO = 97, CURSOR_LLAVE_SI = 98,
                             CURSOR_LLAVE_NO = 100;

    explicit CAccionInterfazGanzua(int32_t modo) : m_modo(modo) {}
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
    // The mode as a 4-byte block behind the initialised flag.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetModo() const { return m_modo; }

private:
    int32_t m_modo;
};
